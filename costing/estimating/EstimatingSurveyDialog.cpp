/*
 * Shows a finished survey run on a property page with three lists, for job, estimate and survey,
 * and saves the estimate job to a file. RunEstimatingSurveyCommand asks for the survey file, makes
 * the sheet, calls runSurvey on its page and only then opens it, because onInit fills rows and
 * totals from the results. From then on the page answers messages: a size change moves the
 * controls from their recorded places, a scroll in one list takes the others along, and the button
 * saves.
 */
#include "costing/estimating/EstimatingSurveyDialog.h"

#include "costing/estimating/SurveyRows.h"
#include "controls/PropertySheet.h"
#include "controls/ReportListView.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/CommonDialogs.h"
#include "jobs/Job.h"

#include <windows.h>

#include <algorithm>

namespace {

enum : int { TextCid = 9362, TextDescription = 9363, TextAngle = 9364, TextQtyLength = 9365, TextCost = 9366,
             TextSection = 9367, TextQty = 9368, TextLength = 9369, TextEstimateTotal = 9371,
             TextManufacturingTotal = 9372, TextCaption = 9373, TextSaveTitle = 9374, TextSaveFilter = 9375,
             TextBoxTitle = 9376, TextSaved = 9377, TextNotSaved = 9378, TextNoSuchSurvey = 9380, TextOpenTitle = 4186 };

// Money with two decimals and thousands grouping.
String MoneyText(double value)
{
    String plain;
    // The sign is dropped so that it does not count as a digit in the grouping, and is put back at
    // the end: -1234567.5 becomes 1234567.50, then 1,234,567.50, then -1,234,567.50.
    plain.format("%.2f", std::fabs(value));
    std::string digits(plain.c_str());
    const size_t point = digits.find('.');
    std::string grouped;
    for (size_t i = 0; i < point; ++i) {
        // The difference point - i is the number of whole digits still to come, so a comma goes
        // before each full group of three. In 123456 that happens at i = 3, and i > 0 prevents a
        // leading comma.
        if (i > 0 && (point - i) % 3 == 0)
            grouped += ',';
        grouped += digits[i];
    }
    grouped += digits.substr(point);
    if (value < 0)
        grouped.insert(grouped.begin(), '-');
    return String(grouped.c_str());
}

// How each control follows the page: its left and right edges move by these thirds of the growth in width,
// its top and bottom by the whole growth in height where set.
struct SurveyAnchor {
    int id, leftThirds, rightThirds;
    bool topFollows, bottomFollows;
};
// With 300 of extra width the first list grows by 100, the second moves by 100 and grows by 100,
// and the third moves by 200 and grows by 100. The save button only moves down. baseRects uses the
// same indexes, and the loops over both count to 6.
const SurveyAnchor Anchors[6] = {
    {EstimatingSurveyDialog::ItemJobTotal, 0, 1, false, false},
    {EstimatingSurveyDialog::ItemEstimateTotal, 1, 2, false, false},
    {EstimatingSurveyDialog::ItemJobList, 0, 1, false, true},
    {EstimatingSurveyDialog::ItemEstimateList, 1, 2, false, true},
    {EstimatingSurveyDialog::ItemSurveyList, 2, 3, false, true},
    {EstimatingSurveyDialog::ItemSave, 0, 0, true, true},
};

}  // namespace

// A list that tells the dialog when it was scrolled.
class SurveyListView : public ReportListView {
public:
    SurveyListView(EstimatingSurveyDialog* dialog, int itemId) : ReportListView(dialog, itemId), owner(dialog) {}

    int onMessage(WindowMessage& m) override
    {
        // The base class scrolls first, so that followScroll reads the new position. The following
        // flag holds back the messages follow() sends itself, which would otherwise make the lists
        // chase each other.
        const int answer = ReportListView::onMessage(m);
        if ((m.message == WM_VSCROLL || m.message == WM_MOUSEWHEEL) && !following)
            owner->followScroll(this);
        return answer;
    }
    // Moves to the other's position line by line, as the bar's arrows do.
    void follow(int position)
    {
        following = true;
        // Starting from the top means the position can be reached by stepping down alone. The loop
        // also ends after that many steps, for a list too short to get there.
        SendMessageA(handle(), WM_VSCROLL, MAKEWPARAM(SB_TOP, 0), 0);
        for (int i = 0; i < position && verticalPosition() < position; ++i)
            SendMessageA(handle(), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
        following = false;
    }

private:
    EstimatingSurveyDialog* owner;
    bool following = false;
};

EstimatingSurveyDialog::EstimatingSurveyDialog(PropertySheet* sheet, const Job& openJob, const char* surveyPath,
                                               const char* savePath)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(TextCaption)),
      surveyPath(surveyPath ? surveyPath : ""),
      savePath(savePath ? savePath : ""), openJob(openJob)
{
}

EstimatingSurveyDialog::~EstimatingSurveyDialog()
{
    for (SurveyListView*& view : lists) {
        delete view;
        view = nullptr;
    }
}

ReportListView* EstimatingSurveyDialog::list(int which) const
{
    return which >= 0 && which < 3 ? lists[which] : nullptr;
}

bool EstimatingSurveyDialog::runSurvey(const char* rulesPath, const std::vector<JobItem*>& catalogue)
{
    return RunEstimatingSurvey(survey, surveyPath.c_str(), openJob, rulesPath, catalogue);
}

int EstimatingSurveyDialog::onInit(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    // The order job, estimate, survey is shared with rows.lists and with the constants that which
    // is compared to, so it must not change here alone.
    const int ids[3] = {ItemJobList, ItemEstimateList, ItemSurveyList};
    for (int which = 0; which < 3; ++which) {
        SurveyListView* view = lists[which] = new SurveyListView(this, ids[which]);
        // Hides the member survey inside this loop; the run's lists are read after it.
        const bool survey = which == SurveySurveyList;
        view->insertColumn(0, dictionary.text(TextCid), 40, -1);
        view->insertColumn(1, dictionary.text(TextDescription), 100, -1);
        view->insertColumn(2, dictionary.text(TextAngle), 40, 1);
        view->insertColumn(3, dictionary.text(survey ? TextQty : TextQtyLength), survey ? 40 : 60, -1);
        view->insertColumn(4, dictionary.text(survey ? TextLength : TextCost), survey ? 80 : 60, survey ? -1 : 1);
        view->insertColumn(5, dictionary.text(TextSection), 100, -1);
    }
    const SurveyRows rows = BuildSurveyRows(survey.jobList, survey.estimateList, survey.surveyList);
    for (int which = 0; which < 3; ++which) {
        SurveyListView* view = lists[which];
        view->holdRedraws(true);
        for (const SurveyRow& row : rows.lists[which]) {
            auto* shown = new ReportTextRow(nullptr, "", -1, const_cast<SurveyItem*>(row.line));
            // The heading stands in the wide description column.
            if (row.heading) {
                shown->setCellText(1, row.text.c_str());
                shown->textColour = 0x800000;
            }
            if (row.line) {
                const std::vector<String> cells = SurveyRowTexts(*row.line, which);
                for (int column = 0; column < int(cells.size()); ++column)
                    shown->setCellText(column, cells[size_t(column)].c_str());
                // Red marks an estimate line that has no job item to stand for it.
                if (which == SurveyEstimateList && !row.line->representative())
                    shown->textColour = RGB(255, 0, 0);
            }
            shown->owner = view;
            view->insertRow(shown, view->rowCount());
        }
        view->holdRedraws(false);
    }
    const String sign = CurrentUnits().unitName(UnitCode(0x40000));
    String total;
    total.format(dictionary.text(TextEstimateTotal), sign.c_str(), MoneyText(SurveyListTotal(survey.jobList)).c_str());
    SetDlgItemTextA(handle(), ItemJobTotal, total.c_str());
    total.format(dictionary.text(TextManufacturingTotal), sign.c_str(),
                 MoneyText(SurveyListTotal(survey.estimateList)).c_str());
    SetDlgItemTextA(handle(), ItemEstimateTotal, total.c_str());
    onButton(this, &EstimatingSurveyDialog::onSave, ItemSave);
    // The starting sizes are kept because layOut works from them each time. Moving from the
    // current places would add up the rounding of the thirds with every resize.
    GetClientRect(handle(), &baseClient);
    for (int i = 0; i < 6; ++i) {
        HWND control = GetDlgItem(handle(), Anchors[i].id);
        GetWindowRect(control, &baseRects[i]);
        // GetWindowRect answers in screen coordinates, while MoveWindow expects those of the
        // parent's client area. The rectangle is converted as its two corner points.
        MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&baseRects[i]), 2);
    }
    return 1;
}

int EstimatingSurveyDialog::onMessage(WindowMessage& m)
{
    if (m.message == WM_SIZE)
        layOut();
    return CaptionedDialog::onMessage(m);
}

void EstimatingSurveyDialog::layOut()
{
    HWND h = handle();
    // A width of 0 tells that onInit has not recorded the sizes yet; WM_SIZE can arrive before
    // that.
    if (!h || baseClient.right == 0)
        return;
    RECT client{};
    GetClientRect(h, &client);
    // Growth is cut off at 0, so in a page smaller than at the start the controls keep their
    // original places and sizes.
    const int dx = std::max(0L, client.right - baseClient.right);
    const int dy = std::max(0L, client.bottom - baseClient.bottom);
    for (int i = 0; i < 6; ++i) {
        const SurveyAnchor& a = Anchors[i];
        const RECT& r = baseRects[i];
        const int left = r.left + dx * a.leftThirds / 3, right = r.right + dx * a.rightThirds / 3;
        const int top = r.top + (a.topFollows ? dy : 0), bottom = r.bottom + (a.bottomFollows ? dy : 0);
        MoveWindow(GetDlgItem(h, a.id), left, top, right - left, bottom - top, TRUE);
    }
}

void EstimatingSurveyDialog::followScroll(SurveyListView* scrolled)
{
    // With Shift held down a list scrolls by itself, so that the lists can be set against each
    // other.
    if (GetKeyState(VK_SHIFT) & 0x8000)
        return;
    const int position = scrolled->verticalPosition();
    for (SurveyListView* view : lists)
        if (view && view != scrolled && view->verticalPosition() != position)
            view->follow(position);
}

int EstimatingSurveyDialog::onSave(WindowMessage&)
{
    Dictionary& dictionary = TheDictionary();
    String folder = FolderPart(savePath.isEmpty() ? openJob.header.path.c_str() : savePath.c_str(), false);
    String name = FileNamePart(openJob.header.path.c_str(), true);
    String proposal;
    proposal.format("%ssvy_%s", folder.c_str(), name.c_str());
    // A preset answer takes the place of the file dialog, so that saving can run without a user.
    String chosen = saveAnswerForTests;
    if (chosen.isEmpty()) {
        const char* filters[] = {dictionary.text(TextSaveFilter), "*.esj", nullptr};
        SaveFileDialog dialog(this, dictionary.text(TextSaveTitle), proposal.c_str(), filters, 1);
        if (!dialog.chosen)
            return 1;
        chosen = dialog.fileName();
    }
    // The extension is cut and set again, so that house.esj becomes house.ESJ and does not get a
    // second one.
    CutExtension(chosen);
    chosen.append(".ESJ");
    // Kept even if the save below does not succeed; it gives the folder for the next proposal and
    // goes back to the command's caller.
    savePath = chosen;
    // An estimate without items is not written and is reported as not saved. The pointer is tested
    // first because the later conditions use it.
    const bool saved = survey.estimateJob && survey.estimateJob->itemCount() > 0 &&
                       survey.estimateJob->save(handle(), chosen.c_str(), false) != 0;
    FoundationMessage(dictionary.text(saved ? TextSaved : TextNotSaved), dictionary.text(TextBoxTitle),
                      HookOk | (saved ? HookIconInformation : HookIconError));
    return 1;
}

std::unique_ptr<PropertySheet> MakeSurveySheet(Window* owner, const Job& openJob, const char* surveyPath,
                                               const char* savePath)
{
    auto sheet = std::make_unique<PropertySheet>(owner, TheDictionary().text(TextCaption), PSH_NOAPPLYNOW, true);
    sheet->addPage(new EstimatingSurveyDialog(sheet.get(), openJob, surveyPath, savePath));
    sheet->setFitsLargestPage(true);
    return sheet;
}

// The cast relies on the first page being this dialog, as MakeSurveySheet sets it up, so pass only
// sheets made there.
EstimatingSurveyDialog* SurveyPageOf(const PropertySheet& sheet)
{
    return sheet.pageCount() > 0 ? static_cast<EstimatingSurveyDialog*>(sheet.firstPage()) : nullptr;
}

int RunEstimatingSurveyCommand(Window* owner, const Job& openJob, String& lastSurvey, String& lastSave,
                               const char* startFolder, const std::vector<JobItem*>& catalogue)
{
    Dictionary& dictionary = TheDictionary();
    const char* filters[] = {"Job (*.BXJ)", "*.bxj", nullptr};
    OpenFileDialog choose(owner, dictionary.text(TextOpenTitle), lastSurvey.isEmpty() ? startFolder : lastSurvey.c_str(),
                          filters, 1);
    if (!choose.chosen)
        return 0;
    lastSurvey = choose.fileName();
    // A name typed into the open dialog need not exist; a damaged file is refused by the job's reader, which
    // says why itself.
    if (!FileExists(lastSurvey.c_str())) {
        String text;
        text.format(dictionary.text(TextNoSuchSurvey), lastSurvey.c_str());
        FoundationMessage(text.c_str(), dictionary.text(TextBoxTitle), HookOk | HookIconError);
        return 0;
    }
    std::unique_ptr<PropertySheet> sheet = MakeSurveySheet(owner, openJob, lastSurvey.c_str(), lastSave.c_str());
    EstimatingSurveyDialog* page = SurveyPageOf(*sheet);
    String rules(WorkingFolder());
    rules.append("estrules.cfg");
    // Has to come before the sheet runs, since the page reads the results when it opens. On false
    // no window appears and lastSave keeps its value.
    if (!page->runSurvey(rules.c_str(), catalogue))
        return 0;
    sheet->run(1);
    // Copied while the sheet still exists, as the page is reached through it.
    lastSave = page->savePath;
    return 1;
}
