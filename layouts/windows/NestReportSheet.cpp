/*
 * Runs the property sheet that edits the set-up's nest printout. RunNestReportSettings() finds the
 * definition, reads its entries, runs the sheet and writes the entries back when it was accepted.
 * The first page works on its own copies of the page frame file, the nests per page and the
 * height, and moves them into the definition in validate(); the picture and font pages are given
 * the definition's picture itself. The listing and the height apply to one nest a page, so the
 * page follows the number as it is typed.
 */
#include "layouts/windows/NestReportSheet.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/TrackBar.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "layouts/PageFrameDialog.h"
#include "layouts/PrinterDC.h"
#include "reports/PictureElements.h"
#include "reports/ReportSettings.h"
#include "reports/pages/PicturePages.h"
#include "reports/pages/TextStylePage.h"

#include <windows.h>

#include <cstdlib>

namespace {
enum : int { TextSheetTitle = 1652, TextPageCaption = 1652, TextNone = 38, TextFontCaption = 3700 };

const char* Text(int id)
{
    return TheDictionary().text(id);
}
} // namespace

// The strict comparison keeps the earlier step on a tie: 45 is 5 away from both 40 and 50 and
// gives 3, the index of 40. A height outside the table gives its first or last index.
int NestHeightStep(int percent)
{
    int best = 0;
    for (int i = 1; i < int(std::size(NestHeightSteps)); ++i)
        if (std::abs(NestHeightSteps[i] - percent) < std::abs(NestHeightSteps[best] - percent))
            best = i;
    return best;
}

int NestListingToKeep(int perPage, int chosen)
{
    return perPage == 1 ? chosen : -1;
}

String NestPageFrameStart(const char* pageFrameFile, const char* reportsFolder)
{
    if (pageFrameFile && *pageFrameFile && FileExists(pageFrameFile))
        return String(pageFrameFile);
    // The name is appended without a separator, so the folder has to end with its own.
    String path(reportsFolder ? reportsFolder : "");
    path.append("DEFAULT.CZN");
    return path;
}

NestReportPage::NestReportPage(PropertySheet* sheet, NestPrintoutKind& definition, ReportSettings& settings)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), Text(TextPageCaption)), definition(definition),
      settings(settings), pageFrame(definition.zoneFile), perPage(definition.perPage)
{
}

NestReportPage::~NestReportPage() = default;

int NestReportPage::onInit(WindowMessage&)
{
    onButton(this, &NestReportPage::onPageFrame, ItemPageFrame);
    new IntEdit(this, ItemPerPage, &perPage, 1, 16);
    onCommand(this, &NestReportPage::onPerPage, ItemPerPage);
    listing = new ComboBox(this, ItemListing);
    listing->addString(Text(TextNone), -1);
    // The listing is kept by name; the list carries each part report's place among the kinds.
    const ReportKind* kept = definition.listingReport();
    int keptIndex = 0;
    for (int i = 0; i < settings.kinds.count(); ++i) {
        const ReportKind* kind = settings.kinds.at(i);
        if (!kind || kind->typeCode != ReportTypeParts)
            continue;
        const int at = listing->addString(kind->name.c_str(), i);
        // With more than one nest a page the listing can still be found by its stored name;
        // followPerPage() then remembers its row, so going back to one nest brings it back.
        if (kind == kept || (!kept && definition.perPage != 1 && kind->name.equals(definition.listingName.c_str())))
            keptIndex = at;
    }
    chosenIndex = keptIndex;
    trackPosition = NestHeightStep(definition.nestHeight);
    height = new TrackBar(this, ItemHeight, &trackPosition, 0, steps - 1);
    firstInvalidControl();
    // The list is no bound control: its choice is made once the bound ones loaded.
    listing->setCurSel(keptIndex);
    followPerPage();
    return 1;
}

int NestReportPage::shownPerPage()
{
    BOOL valid = FALSE;
    const UINT value = GetDlgItemInt(handle(), ItemPerPage, &valid, FALSE);
    return valid ? int(value) : perPage;
}

// listingDisabled lets the swap run once per change of state. With row 2 chosen, typing 4
// remembers 2 and shows row 0, "None"; typing 5 leaves the remembered 2 alone; typing 1 puts row 2
// back. An empty field counts as the stored perPage.
void NestReportPage::followPerPage()
{
    const bool one = shownPerPage() == 1;
    if (!one && !listingDisabled) {
        chosenIndex = listing->getCurSel();
        listing->setCurSel(0);
        listingDisabled = true;
    } else if (one && listingDisabled) {
        listing->setCurSel(chosenIndex < 0 ? 0 : chosenIndex);
        listingDisabled = false;
    }
    for (int id : {int(ItemListing), int(ItemListingLabel), int(ItemHeight)})
        EnableWindow(GetDlgItem(handle(), id), one ? TRUE : FALSE);
}

int NestReportPage::onPerPage(WindowMessage& m)
{
    if (HIWORD(m.wParam) == EN_CHANGE && listing)
        followPerPage();
    return 0;
}

int NestReportPage::onPageFrame(WindowMessage&)
{
    PrinterDC printer(settings.printerProfile(definition).c_str());
    const String start = NestPageFrameStart(pageFrame.c_str(), settings.reportsFolder.c_str());
    PageFrameDialog dialog(this, start.c_str(), "DEFAULT.CZN", &printer);
    dialog.run(1);
    if (dialog.okFlag)
        pageFrame = dialog.filePath;
    return 1;
}

// The base check goes first, so a refused page leaves the definition untouched. A row's item data
// is an index into settings.kinds, -1 for "None"; with 4 nests a page it becomes -1 whatever was
// chosen, and the stored name is emptied.
int NestReportPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    definition.zoneFile = pageFrame;
    definition.perPage = perPage;
    const int index = listing->getCurSel();
    const int chosen = index >= 0 ? int(listing->itemData(index)) : -1;
    const int kept = NestListingToKeep(perPage, chosen);
    const ReportKind* kind = kept >= 0 && kept < settings.kinds.count() ? settings.kinds.at(kept) : nullptr;
    definition.listingName = kind ? kind->name : String();
    // steps has to equal the length of NestHeightSteps, since the position indexes it: 0 to 8 for
    // 9 steps.
    if (trackPosition >= 0 && trackPosition < steps)
        definition.nestHeight = NestHeightSteps[trackPosition];
    return 0;
}

NestReportSheet::NestReportSheet(Window* parent, NestPrintoutKind& definition, ReportSettings& settings)
    : PropertySheet(parent, Text(TextSheetTitle), PSH_NOAPPLYNOW, true),
      printer(std::make_unique<PrinterDC>(settings.printerProfile(definition).c_str()))
{
    page = new NestReportPage(this, definition, settings);
    addPage(page);
    addPage(new SheetPicturePage(this, definition.picture.get()));
    addPage(new TextStylePage(this, definition.picture.get(), printer.get(), Text(TextFontCaption)));
}

NestReportSheet::~NestReportSheet() = default;

int RunNestReportSettings(Window* parent, ReportSettings& settings)
{
    NestPrintoutKind* definition = nullptr;
    for (ReportKind* kind : settings.kinds)
        if (kind && kind->typeCode == ReportTypeNestPrintout) {
            definition = dynamic_cast<NestPrintoutKind*>(kind);
            break;
        }
    if (!definition)
        return 0;
    definition->readSettings();
    int accepted = 0;
    {
        NestReportSheet sheet(parent, *definition, settings);
        sheet.run(1);
        accepted = sheet.allAccepted();
    }
    if (accepted)
        definition->writeSettings();
    // The set-up is saved after a cancelled sheet too; without a nest printout this is not
    // reached.
    settings.save();
    return accepted;
}
