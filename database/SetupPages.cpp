/*
 * Lets the user edit the installation-wide set-up on four property sheet pages. A page copies its
 * share of the Setup record into its own members when constructed, onInit binds the dialog
 * controls to those copies, and validate hands them back through the page's store and then saves
 * the record. Until that happens the record is untouched. The pages share one Setup by reference,
 * but a page's copies hold what the record had when that page was constructed. In onInit the
 * controls are bound first, then greyed by the user's rights, and the follow methods come last
 * because they settle the fields that depend on a check box.
 */
#include "database/SetupPages.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/FolderBrowseDialog.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/FontEnumerator.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>
#include <string>

namespace {

constexpr int GeneralCaption = 1442;
constexpr int GeometryCaption = 1443;
constexpr int PrintCaption = 4679;
constexpr int ItemsCaption = 11400;
enum : int {
    TextDigitizerConfigured = 11420, TextNoDigitizer = 11421, TextDigitizerUnconfigured = 11422,
    TextDxfFolderPrompt = 11423, TextKeepNames = 3265, TextNumberNames = 3266, TextListNames = 4248
};
// The digitizer setting of each entry of the page's choice.
constexpr int DigitizerSettings[] = {0, -1, 2};
// The largest 32-bit signed integer, given as the upper limit of the number fields, so that a
// whole number an IntEdit accepts still fits the int it is bound to.
constexpr double LargestNumber = 2147483647.0;

// A drop-down list bound to an index, filled with dictionary texts (or plain ones).
ComboBox* IndexCombo(Window* page, int item, int* value, std::initializer_list<int> messages)
{
    // The position of a message in the list is the number kept in the set-up: with {348, 349},
    // choosing the text of 349 gives 1. Reordering a list therefore changes what stored set-ups
    // mean; new choices belong at the end.
    auto* combo = new ComboBox(page, item, value);
    for (int message : messages)
        combo->addText(TheDictionary().text(message));
    combo->load();
    return combo;
}

ComboBox* DecimalsCombo(Window* page, int item, int* value)
{
    // The index is one less than the digits shown: a stored 0 stands for "1" and a stored 2 for
    // "3".
    auto* combo = new ComboBox(page, item, value);
    for (const char* text : {"1", "2", "3"})
        combo->addText(text);
    combo->load();
    return combo;
}

} // namespace

// ---- common

SetupPage::SetupPage(PropertySheet* sheet, int templateId, int captionMessage, Setup& record)
    : CaptionedDialog(sheet, ResourceRef(templateId), TheDictionary().text(captionMessage)), setup(record)
{
}

// A non-zero answer of the base class is passed on at once, so a refused page changes neither the
// record nor the file. Otherwise store has to run before save, because save writes the Setup
// object and knows nothing of the page's copies. Each page that passes writes the whole set-up,
// including what other pages stored before it.
int SetupPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    store();
    // Refused without the right to change tables: the record on disk stays as it was.
    setup.save();
    // Whether the file was written does not count here: the record in memory has the new values
    // either way.
    return 0;
}

void SetupPage::enableItems(std::initializer_list<int> items, bool on)
{
    // An id without a control in the dialog is skipped.
    for (int item : items)
        if (HWND control = GetDlgItem(handle(), item))
            EnableWindow(control, on ? TRUE : FALSE);
}

bool SetupPage::itemChecked(int item) const
{
    // Asks the button itself rather than the bound member, so that the follow methods get the new
    // state directly in a click handler. They need the box to show its stored value first, hence
    // their place at the end of onInit.
    return IsDlgButtonChecked(handle(), item) == BST_CHECKED;
}

bool SetupPage::mayChange()
{
    // The right that Setup::save also asks for, so the controls greyed by it are those whose
    // change could not be written.
    return UserHasRights(RightChangeTables);
}

// ---- general

SetupGeneralPage::SetupGeneralPage(PropertySheet* sheet, Setup& record, int openingMode, unsigned openingOptions)
    : SetupPage(sheet, TemplateId, GeneralCaption, record), mode(openingMode), options(openingOptions),
      unitSystem(record.unitSystem), displayDecimals(record.displayDecimals),
      secondaryDecimals(record.secondaryDecimals), reportOption(record.reportOption2590),
      option2592(record.option2592), matchMode(record.matchMode), autoSave(record.autoSave),
      autoSaveInterval(record.autoSaveInterval), jobOption(record.compactArchiveJobs),
      folderOption(record.folderOption3093)
{
}

int SetupGeneralPage::onInit(WindowMessage&)
{
    IndexCombo(this, ItemUnitSystem, &unitSystem, {348, 349});
    DecimalsCombo(this, ItemDisplayDecimals, &displayDecimals);
    DecimalsCombo(this, ItemSecondaryDecimals, &secondaryDecimals);
    new CheckBox(this, ItemReportOption, &reportOption);
    new CheckBox(this, ItemOption2592, &option2592);
    new RadioGroup(this, ItemMatchGroup, ItemMatchByName, ItemMatchByValue, &matchMode);
    auto* autoSaveBox = new CheckBox(this, ItemAutoSave, &autoSave);
    autoSaveBox->onCommand(this, &SetupGeneralPage::onAutoSaveClicked, ItemAutoSave, BN_CLICKED);
    new IntEdit(this, ItemAutoSaveInterval, &autoSaveInterval, 0, LargestNumber);
    new CheckBox(this, ItemJobOption, &jobOption);
    new CheckBox(this, ItemFolderOption, &folderOption);
    firstInvalidControl();

    // Hidden boxes stay bound, so store writes their values back as they came.
    const bool shown = (options & SetupShowJobOptions) != 0;
    for (int item : {ItemJobOption, ItemFolderOption})
        ShowWindow(GetDlgItem(handle(), item), shown ? SW_SHOW : SW_HIDE);
    // The automatic-saving box is not in this list and stays usable without the right; its
    // interval is left to followAutoSave.
    if (!mayChange())
        enableItems({ItemUnitSystem, ItemDisplayDecimals, ItemSecondaryDecimals, ItemReportOption, ItemOption2592,
                     ItemMatchByName, ItemMatchByValue, ItemJobOption, ItemFolderOption},
                    false);
    // In any other mode the page is for looking only: every child window is greyed, labels
    // included.
    if (mode != SetupFullEdit)
        for (HWND child = GetWindow(handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            EnableWindow(child, FALSE);
    // Has to follow both greying steps, since it sets the interval field on or off by itself.
    followAutoSave();
    return 1;
}

int SetupGeneralPage::onAutoSaveClicked(WindowMessage&)
{
    followAutoSave();
    return 0;
}

void SetupGeneralPage::followAutoSave()
{
    // All three conditions are repeated here because this call can also enable: without the test
    // of mode, a ticked box would make the interval editable again on a page opened for looking
    // only.
    enableItems({ItemAutoSaveInterval}, itemChecked(ItemAutoSave) && mode == SetupFullEdit && mayChange());
}

void SetupGeneralPage::store()
{
    // Units is a view of this record, so a new unit system or number of decimals counts for Units
    // made from it from here on.
    setup.unitSystem = unitSystem;
    setup.displayDecimals = displayDecimals;
    setup.secondaryDecimals = secondaryDecimals;
    setup.reportOption2590 = reportOption;
    setup.option2592 = option2592;
    setup.matchMode = matchMode;
    setup.autoSave = autoSave;
    setup.autoSaveInterval = autoSaveInterval;
    setup.compactArchiveJobs = jobOption;
    setup.folderOption3093 = folderOption;
}

// ---- geometry

SetupGeometryPage::SetupGeometryPage(PropertySheet* sheet, Setup& record)
    : SetupPage(sheet, TemplateId, GeometryCaption, record), editorOption(record.editorOption3331),
      checkGaps(record.checkGaps), dxfOption1(record.dxfImportOption1), dxfOption2(record.dxfImportOption2),
      dxfOption3(record.dxfImportOption3), requestOption(record.requestOption3366),
      geometryTolerance(record.geometryTolerance), checkTolerance(record.checkTolerance),
      overlapDistance(record.overlapDistance)
{
}

int SetupGeometryPage::onInit(WindowMessage&)
{
    new CheckBox(this, ItemEditorOption, &editorOption);
    auto* gaps = new CheckBox(this, ItemCheckGaps, &checkGaps);
    gaps->onCommand(this, &SetupGeometryPage::onCheckGapsClicked, ItemCheckGaps, BN_CLICKED);
    int low = 0, high = 0;
    // Taken from the record, not from the general page's copies: a choice of decimals still
    // pending there has no effect on these fields. Only the upper figure is used.
    Units(setup).secondaryDecimals(&low, &high);
    // Each keeps its value's full precision while its text is unchanged.
    for (NumberEdit* field :
         {new NumberEdit(this, ItemGeometryTolerance, &geometryTolerance, 1, high, Units::smallDistance(), LargestNumber),
          new NumberEdit(this, ItemCheckTolerance, &checkTolerance, 1, high, 10 * Units::smallDistance(), LargestNumber),
          new NumberEdit(this, ItemOverlapDistance, &overlapDistance, 1, high, 0, LargestNumber)})
        field->setKeepExact(true);
    IndexCombo(this, ItemDxfOption1, &dxfOption1, {1979, 3426, 43});
    IndexCombo(this, ItemDxfOption2, &dxfOption2, {1979, 3426, 43});
    // Two choices only, so this option is stored as 0 or 1, while the two above can also be 2.
    IndexCombo(this, ItemDxfOption3, &dxfOption3, {1979, 3426});
    new CheckBox(this, ItemRequestOption, &requestOption);
    firstInvalidControl();
    if (!mayChange())
        enableItems({ItemEditorOption, ItemCheckGaps, ItemRequestOption, ItemDxfOption1, ItemDxfOption2,
                     ItemDxfOption3},
                    false);
    // The three number fields are missing from the list above because this call covers them, with
    // the same test of the user's right.
    followCheckGaps();
    return 1;
}

int SetupGeometryPage::onCheckGapsClicked(WindowMessage&)
{
    followCheckGaps();
    return 0;
}

void SetupGeometryPage::followCheckGaps()
{
    // Greying does not clear anything: with the box off, store still writes the three distances,
    // and they are there again when it is ticked.
    enableItems({ItemGeometryTolerance, ItemCheckTolerance, ItemOverlapDistance},
                itemChecked(ItemCheckGaps) && mayChange());
}

// Keeps the check tolerance from being smaller than the geometry tolerance by raising the former,
// never by lowering the latter. With a geometry tolerance of 0.5 and a check tolerance of 0.1, the
// check tolerance becomes 0.5. Setup::settleValues applies the same floor when a set-up is read,
// so the saved value reads back unchanged in this respect.
void SetupGeometryPage::raiseCheckTolerance()
{
    // While an entry is invalid the two numbers are not compared, as one of them may still have to
    // be corrected.
    if (invalidControl())
        return;
    if (checkTolerance < geometryTolerance) {
        checkTolerance = geometryTolerance;
        firstInvalidControl();
    }
}

int SetupGeometryPage::onKillActive(int direction)
{
    // A 0 from the base class means the page may not be left, so the tolerance is adjusted only
    // once its entries have been accepted.
    if (!SetupPage::onKillActive(direction))
        return 0;
    raiseCheckTolerance();
    return 1;
}

void SetupGeometryPage::store()
{
    // Done again here, before the copies go to the record, so that storing does not depend on the
    // page having been left through onKillActive.
    raiseCheckTolerance();
    setup.editorOption3331 = editorOption;
    setup.checkGaps = checkGaps;
    setup.geometryTolerance = geometryTolerance;
    setup.checkTolerance = checkTolerance;
    setup.overlapDistance = overlapDistance;
    setup.dxfImportOption1 = dxfOption1;
    setup.dxfImportOption2 = dxfOption2;
    setup.dxfImportOption3 = dxfOption3;
    setup.requestOption3366 = requestOption;
}

// ---- printing

SetupPrintPage::SetupPrintPage(PropertySheet* sheet, Setup& record)
    : SetupPage(sheet, TemplateId, PrintCaption, record), printFont(record.printFont),
      option2975(record.printOption2975), option3095(record.printOption3095), option3214(record.printOption3214),
      option2976(record.reportOption2976), option3076(record.reportOption3076), printChoice(record.printChoice),
      labels(record.switches.labels), printAfterNc(record.printAfterNc)
{
}

int SetupPrintPage::onInit(WindowMessage&)
{
    auto* fonts = new ComboBox(this, ItemPrintFont, &printFont);
    {
        // One entry per family; vertical forms ('@') are no print fonts.
        DynPtrArray<EnumeratedFont> found(true, 64);
        FontEnumerator enumerator;
        LogFont all;
        enumerator.enumerate(found, all);
        // The set drops repeated names, as a family can be enumerated several times, and sorts
        // them. The comparison is by bytes, so names differing only in case count as two and
        // capitals sort before small letters.
        std::set<std::string> faces;
        for (EnumeratedFont* font : found)
            if (font && font->logFont) {
                const String face = font->logFont->faceName();
                if (!face.isEmpty() && face.firstChar() != '@')
                    faces.insert(face.c_str());
            }
        // A font that is not installed here stays the choice until the user makes another.
        if (!printFont.isEmpty())
            faces.insert(printFont.c_str());
        // The names are added only after the current font has joined the set, so that it stands in
        // its sorted place and not twice.
        for (const std::string& face : faces)
            fonts->addText(face.c_str());
    }
    auto* printLabels = new CheckBox(this, ItemPrintLabels, &option3095);
    printLabels->onCommand(this, &SetupPrintPage::onPrintLabelsClicked, ItemPrintLabels, BN_CLICKED);
    new CheckBox(this, ItemPrintOption2975, &option2975);
    new CheckBox(this, ItemPrintOption3214, &option3214);
    new CheckBox(this, ItemReportOption2976, &option2976);
    new CheckBox(this, ItemReportOption3076, &option3076);
    new RadioGroup(this, ItemLabelGroup, ItemLabelCentre, ItemLabelStart, &printChoice);
    new CheckBox(this, ItemNestLabels, &labels.nestLabelsWithParts);
    new CheckBox(this, ItemItemLabels, &labels.itemLabelsWithParts);
    new CheckBox(this, ItemLabelPerJobItem, &labels.itemLabelPerJobItem);
    new CheckBox(this, ItemSkipFillParts, &labels.skipFillPartLabels);
    new CheckBox(this, ItemPrintAfterNc, &printAfterNc);
    firstInvalidControl();
    if (!mayChange())
        enableItems({ItemPrintFont, ItemPrintOption2975, ItemPrintLabels, ItemPrintOption3214, ItemReportOption2976,
                     ItemReportOption3076, ItemNestLabels, ItemItemLabels, ItemLabelPerJobItem, ItemSkipFillParts,
                     ItemPrintAfterNc},
                    false);
    // Settles the label position buttons, which the list above leaves out: they need both the
    // ticked labels box and the right.
    followPrintLabels();
    return 1;
}

int SetupPrintPage::onPrintLabelsClicked(WindowMessage&)
{
    followPrintLabels();
    return 0;
}

void SetupPrintPage::followPrintLabels()
{
    enableItems({ItemLabelGroup, ItemLabelCentre, ItemLabelStart}, itemChecked(ItemPrintLabels) && mayChange());
}

void SetupPrintPage::store()
{
    setup.printFont = printFont;
    setup.printOption2975 = option2975;
    setup.printOption3095 = option3095;
    setup.printOption3214 = option3214;
    setup.reportOption2976 = option2976;
    setup.reportOption3076 = option3076;
    setup.printChoice = printChoice;
    // Goes back as a whole, so members of labels without a control on this page return as they
    // were when the page was constructed.
    setup.switches.labels = labels;
    setup.printAfterNc = printAfterNc;
}

// ---- items

SetupItemsPage::SetupItemsPage(PropertySheet* sheet, Setup& record)
    : SetupPage(sheet, TemplateId, ItemsCaption, record), windows(record.switches.itemWindows),
      view(record.switches.itemsView), adding(record.switches.adding),
      digitizerIndex(digitizerIndexOf(record.switches.itemWindows.digitizerSetting))
{
}

int SetupItemsPage::digitizerSettingOf(int index)
{
    // An index outside the table, such as the -1 of a list without a selection, gives setting 0.
    return index >= 0 && index < int(std::size(DigitizerSettings)) ? DigitizerSettings[index] : 0;
}

int SetupItemsPage::digitizerIndexOf(int setting)
{
    // Finds the list entry of a stored setting: -1 is at index 1 and 2 at index 2. A setting not
    // in the table shows as the first entry, and store then writes 0 in its place.
    for (int i = 0; i < int(std::size(DigitizerSettings)); ++i)
        if (DigitizerSettings[i] == setting)
            return i;
    return 0;
}

int SetupItemsPage::onInit(WindowMessage&)
{
    // The first entry names std::pair and so fixes the element type; the others must fit it. The
    // pointers lead into the page's own copies, which live as long as the page, so the boxes can
    // stay bound after the loop.
    for (auto [item, field] : {std::pair{ItemLockedOptions, &windows.showLockedOptions},
                               {ItemKeepValueOptions, &windows.showKeepValueOptions},
                               {ItemLockedParameters, &windows.showLockedParameters},
                               {ItemAddItems, &windows.addItemsSwitch}, {ItemSounds, &windows.playItemSounds},
                               {ItemDxfExport, &windows.automaticDxfExport}, {ItemPartCheck, &view.automaticPartCheck},
                               {ItemNumberNames, &adding.autoNumberNames},
                               {ItemNumberReferences, &adding.numberReferences},
                               {ItemNumberReferencesToo, &adding.numberReferencesToo},
                               {ItemDefaultMaterials, &adding.defaultMaterials}})
        new CheckBox(this, item, field);
    auto* saveAfter = new CheckBox(this, ItemSaveAfter, &adding.saveAfterItems);
    saveAfter->onCommand(this, &SetupItemsPage::onSaveAfterClicked, ItemSaveAfter, BN_CLICKED);
    new IntEdit(this, ItemSaveAfterCount, &adding.saveAfterItemsCount, 0, LargestNumber);
    new EditBox(this, ItemDxfFolder, &windows.dxfFolder);
    onButton(this, &SetupItemsPage::onBrowseClicked, ItemDxfBrowse);
    // The texts must stay in the order of DigitizerSettings, as the position chosen here is looked
    // up in that table.
    IndexCombo(this, ItemDigitizer, &digitizerIndex, {TextDigitizerConfigured, TextNoDigitizer, TextDigitizerUnconfigured});
    // Brings a stored number outside the three choices to the nearest one, so that the list has an
    // entry to show: 7 becomes 2 and -1 becomes 0. The corrected number is what store writes back.
    view.duplicateNaming = std::clamp(view.duplicateNaming, 0, 2);
    IndexCombo(this, ItemNaming, &view.duplicateNaming, {TextKeepNames, TextNumberNames, TextListNames});
    firstInvalidControl();
    if (!mayChange())
        enableItems({ItemLockedOptions, ItemKeepValueOptions, ItemLockedParameters, ItemAddItems, ItemSounds,
                     ItemDxfExport, ItemDxfFolder, ItemDxfBrowse, ItemDigitizer, ItemNaming, ItemPartCheck,
                     ItemNumberNames, ItemNumberReferences, ItemNumberReferencesToo, ItemSaveAfter,
                     ItemSaveAfterCount, ItemDefaultMaterials},
                    false);
    // Comes after the greying, although the count is in that list too: the call tests the right
    // itself and so cannot enable the field for a user without it.
    followSaveAfter();
    return 1;
}

int SetupItemsPage::onSaveAfterClicked(WindowMessage&)
{
    followSaveAfter();
    return 0;
}

void SetupItemsPage::followSaveAfter()
{
    enableItems({ItemSaveAfterCount}, itemChecked(ItemSaveAfter) && mayChange());
}

int SetupItemsPage::onBrowseClicked(WindowMessage&)
{
    // Starts from the text in the field, which may be newer than windows.dxfFolder. The buffer is
    // zeroed, so an empty field gives an empty start folder; longer text is cut to MAX_PATH - 1
    // characters.
    char typed[MAX_PATH] = {};
    GetDlgItemTextA(handle(), ItemDxfFolder, typed, MAX_PATH);
    FolderBrowseDialog dialog(this, TheDictionary().text(TextDxfFolderPrompt), typed);
    dialog.run(1);
    // An empty answer leaves the typed folder alone. A chosen one goes into the field only, and
    // reaches the record by the same way as typed text.
    if (!dialog.folder().isEmpty())
        SetDlgItemTextA(handle(), ItemDxfFolder, dialog.folder().c_str());
    return 0;
}

void SetupItemsPage::store()
{
    // The list is bound to digitizerIndex, not to the setting, so the index has to be translated
    // before windows is copied to the record; afterwards the record would get the old setting.
    windows.digitizerSetting = digitizerSettingOf(digitizerIndex);
    setup.switches.itemWindows = windows;
    setup.switches.itemsView = view;
    setup.switches.adding = adding;
}
