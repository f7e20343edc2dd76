// The survey's sheet on the test display: its three lists lined up by size groups, and the scrolling that
// the other lists follow unless Shift is held.

#include "costing/estimating/EstimatingSurveyDialog.h"
#include "costing/estimating/SurveyRows.h"
#include "costing/estimating/tests/SurveyTestKit.h"

#include "controls/PropertySheet.h"
#include "controls/ReportListView.h"
#include "controls/tests/ControlHost.h"
#include "database/tests/DatabaseTestKit.h"
#include "framework/tests/ModalScript.h"
#include "jobs/Job.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

class EstimatingSurveyOnScreenTest : public dbtest::DatabaseFolderTest {
protected:
    // The dictionary must be open before a sheet is built, since the group headings take their
    // words from it.
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        ControlHostApp()->loadImageCache();
        OpenTestDictionary();
        messages.listen();
    }
    // Changes the calling thread's key table, where the high bit 0x80 means held down. The whole
    // table is read first so that the other keys keep their state.
    static void SetShift(bool down)
    {
        BYTE keys[256];
        GetKeyboardState(keys);
        keys[VK_SHIFT] = down ? 0x80 : 0;
        SetKeyboardState(keys);
    }
};

TEST_F(EstimatingSurveyOnScreenTest, GroupsStandLevelAndScrollingIsShared)
{
    Job open;
    std::unique_ptr<PropertySheet> sheet = MakeSurveySheet(nullptr, open, "", "");
    EstimatingSurveyDialog& dialog = *SurveyPageOf(*sheet);
    // 400x300 and 300x400 are one size turned, so the job's and the estimate's line share a group.
    // The survey's widths run from 500 to 1950 in steps of 50, which adds 30 groups of one line
    // each.
    dialog.survey.jobList.push_back(surveytest::Line(35, 400, 300, 2));
    dialog.survey.estimateList.push_back(surveytest::Line(35, 300, 400, 1));
    for (int i = 0; i < 30; ++i)
        dialog.survey.surveyList.push_back(surveytest::Line(12, 500 + 50 * i, 200, i + 1));
    // The steps run while the sheet is in its modal loop; the first checks that the sheet is up
    // before the second uses its windows.
    ModalScript script;
    script.then([] { return ShownThreadSheet(nullptr) != nullptr; })
        .then([&] {
            SaveScreenshot("estimating-survey");
            // The sheet opens large enough for the whole page: the right-hand list and the Save button lie
            // inside its client area.
            HWND shown = ShownThreadSheet(nullptr);
            RECT client{};
            GetClientRect(shown, &client);
            // GetWindowRect answers in screen coordinates, so the client area is mapped to the
            // screen too; the count of 2 converts both corners of the rectangle.
            MapWindowPoints(shown, nullptr, reinterpret_cast<POINT*>(&client), 2);
            for (int item : {int(EstimatingSurveyDialog::ItemSurveyList), int(EstimatingSurveyDialog::ItemSave)}) {
                RECT r{};
                GetWindowRect(GetDlgItem(dialog.handle(), item), &r);
                EXPECT_TRUE(r.right <= client.right && r.bottom <= client.bottom) << "item " << item;
            }
            ReportListView* job = dialog.list(SurveyJobList);
            ReportListView* estimate = dialog.list(SurveyEstimateList);
            ReportListView* survey = dialog.list(SurveySurveyList);
            // 31 groups, each level in the three lists; the groups only in the survey have their heading
            // and an empty row in the first two.
            EXPECT_EQ(job->rowCount(), 62);
            EXPECT_EQ(estimate->rowCount(), 62);
            EXPECT_EQ(survey->rowCount(), 62);
            // Groups go by their larger side, so the 400 group takes rows 0 and 1, and row 2 is
            // the heading of 500x200, a size only the survey has. Row 3 then holds the survey's
            // line, and an empty row without data in the job's list.
            EXPECT_STREQ(job->row(2)->cellText(1).c_str(), survey->row(2)->cellText(1).c_str());
            EXPECT_STREQ(estimate->row(2)->cellText(1).c_str(), survey->row(2)->cellText(1).c_str());
            EXPECT_FALSE(job->row(2)->cellText(1).isEmpty());
            EXPECT_EQ(job->row(3)->data, nullptr);
            EXPECT_NE(survey->row(3)->data, nullptr);

            SendMessageA(estimate->handle(), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
            SendMessageA(estimate->handle(), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
            EXPECT_EQ(estimate->verticalPosition(), 2);
            EXPECT_EQ(job->verticalPosition(), 2);
            EXPECT_EQ(survey->verticalPosition(), 2);
            // SendMessage returns only once the scroll has been handled, so Shift can be released
            // straight after it. Left down, it would also affect the steps that follow.
            SetShift(true);
            SendMessageA(estimate->handle(), WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), 0);
            SetShift(false);
            EXPECT_EQ(estimate->verticalPosition(), 3);
            EXPECT_EQ(job->verticalPosition(), 2) << "Shift leaves the others";
            EXPECT_EQ(survey->verticalPosition(), 2);
            SaveScreenshot("estimating-survey-scrolled");

            // A larger sheet: the lists share the growth, the Save button keeps to the bottom.
            auto rectOf = [&](int item) {
                RECT r{};
                GetWindowRect(GetDlgItem(dialog.handle(), item), &r);
                return r;
            };
            // Both rectangles are taken before the move, because the checks compare differences
            // and not fixed positions.
            const RECT listBefore = rectOf(EstimatingSurveyDialog::ItemSurveyList);
            const RECT saveBefore = rectOf(EstimatingSurveyDialog::ItemSave);
            RECT frame{};
            GetWindowRect(shown, &frame);
            MoveWindow(shown, frame.left, frame.top, frame.right - frame.left + 300, frame.bottom - frame.top + 150,
                       TRUE);
            const RECT listAfter = rectOf(EstimatingSurveyDialog::ItemSurveyList);
            const RECT saveAfter = rectOf(EstimatingSurveyDialog::ItemSave);
            // The right-hand list's edge moves by the full 300: 100 from each of the two lists
            // beside it and 100 from its own growth. The margin of 4 pixels leaves room for
            // rounding the thirds.
            EXPECT_NEAR(listAfter.right - listBefore.right, 300, 4);
            EXPECT_NEAR((listAfter.right - listAfter.left) - (listBefore.right - listBefore.left), 100, 4);
            EXPECT_NEAR(listAfter.bottom - listBefore.bottom, 150, 4);
            EXPECT_NEAR(saveAfter.top - saveBefore.top, 150, 4);
            EXPECT_EQ(saveAfter.left, saveBefore.left);
            SaveScreenshot("estimating-survey-larger");
            // Cancel closes the sheet; without it run would not return and the test would hang.
            ClickItem(ShownThreadSheet(nullptr), IDCANCEL);
            return true;
        });
    // The script must be started before run, which blocks until the sheet closes. The check of
    // finished afterwards matters because the expectations sit inside the steps, and a step that
    // never ran would report nothing.
    script.start();
    sheet->run(1);
    EXPECT_TRUE(script.finished());
}

}  // namespace
