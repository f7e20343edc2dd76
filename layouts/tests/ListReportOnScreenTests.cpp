// The prompt for a report's placeholders before it runs: Cancel runs nothing, OK puts the answers in
// place and keeps them for the next run; a field with named values is asked with a list.

#include "ReportKit.h"

#include "controls/tests/ControlHost.h"
#include "database/ColumnSet.h"
#include "database/FilterDialog.h"
#include "database/ReportPrompt.h"
#include "framework/tests/ModalScript.h"
#include "jobs/Job.h"
#include "layouts/ListReport.h"

#include <windows.h>

using namespace reportkit;

namespace {

// A number field with named values, asked with a list.
class KindField : public ItemField {
public:
    KindField() : ItemField(KindId, "Kind", FieldKindPlainNumber | FieldNumeric) {}
    ReportField* clone() const override { return new KindField(*this); }
    int choiceCount() const override { return 3; }
    // The index is the stored number, so 1 reads Bend. An index outside 0 to 2 gives an empty text
    // instead of reading past the array.
    void choiceText(String& out, int index) const override
    {
        static const char* names[] = {"Duct", "Bend", "Tee"};
        out = index >= 0 && index < 3 ? names[index] : "";
    }
    static constexpr int KindId = 7;
};

class ListReportOnScreen : public ReportFixture {
protected:
    // Declared before the report, which takes its address when constructed; the job is also
    // destroyed after it.
    Job job;
    ListReport report{&job};
    // The answers carried from one run to the next. The array holds plain pointers, and TearDown
    // deletes the objects.
    DynPtrArray<ReportPrompt> kept;

    void SetUp() override
    {
        ControlHostApp();
        OpenTestDictionary();
        ReportFixture::SetUp();
        GetTableRegistry().add(new KindField());
        // Name and kind number of each item. The job holds the item itself and no copy, so the
        // fields can still be set after addItem.
        for (auto [name, number] : {std::pair{"ab", 0}, std::pair{"xy", 1}, std::pair{"abc", 2}}) {
            auto* item = new JobItem();
            job.addItem(item, false, false);
            item->itemName = name;
            item->patternNumber = number;
        }
        report.title = "Cut list";
        auto* section = report.sections.insertAt(new ColumnSet());
        auto* name = section->columns.insertAt(new FilterTerm(NameField));
        // The star stays outside the placeholder: the answer AB gives #1=AB*, names beginning with
        // AB. The second column excludes the kind chosen.
        name->filterText = "#1=<Name>*";
        auto* kind = section->columns.insertAt(new FilterTerm(KindField::KindId));
        kind->filterText = "#7!<Kind>";
    }
    void TearDown() override
    {
        kept.deleteAllObjects();
        ReportFixture::TearDown();
    }
    // #32770 is the window class of Windows dialogs. This is null until the prompt is up, so the
    // scripts can wait on it.
    HWND dialog() const { return FindThreadWindow("#32770"); }
};

TEST_F(ListReportOnScreen, CancelOnThePromptRunsNothing)
{
    ModalScript script;
    script.then([&] { return dialog() != nullptr; }).then([&] {
        SendMessageA(GetDlgItem(dialog(), IDCANCEL), BM_CLICK, 0, 0);
        return true;
    });
    // The script has to be started before promptAndRun, which does not return until the dialog
    // closes. A step that returns false is tried again; true moves on to the next.
    script.start();
    // -1 means cancelled, apart from 0, which a run without matches could give.
    EXPECT_EQ(report.promptAndRun(nullptr, ReportKindItems, kept), -1);
    EXPECT_FALSE(script.timedOut());
    EXPECT_EQ(report.rows.count(), 0) << "nothing printed with a raw placeholder";
    EXPECT_STREQ(report.sections.at(0)->columns.at(0)->filterText.c_str(), "#1=<Name>*");
    EXPECT_EQ(kept.count(), 0);
}

TEST_F(ListReportOnScreen, TheAnswersReplaceThePlaceholdersAndAreOfferedAgain)
{
    bool listLine = false, editLine = false;
    ModalScript script;
    script.then([&] { return dialog() != nullptr; })
        .then([&] {
            HWND h = dialog();
            char className[32] = "";
            // Each filter line takes two control ids, so the entries are at FirstLine + 1 and + 3.
            // The class name tells whether a field was given an edit box or a list.
            GetClassNameA(GetDlgItem(h, FilterDialog::FirstLine + 1), className, sizeof className);
            editLine = lstrcmpiA(className, "Edit") == 0;
            GetClassNameA(GetDlgItem(h, FilterDialog::FirstLine + 3), className, sizeof className);
            listLine = lstrcmpiA(className, "ComboBox") == 0;
            SetDlgItemTextA(h, FilterDialog::FirstLine + 1, "AB");
            // Selects the second entry, Bend. The filter receives it as the number #1 and not as
            // the text shown.
            SendDlgItemMessageA(h, FilterDialog::FirstLine + 3, CB_SETCURSEL, 1, 0);
            SaveScreenshot("filter-dialog");
            SendMessageA(GetDlgItem(h, IDOK), BM_CLICK, 0, 0);
            return true;
        });
    script.start();
    // ab and abc match AB whatever the case, and their kinds are 0 and 2; xy fails the name
    // filter.
    EXPECT_EQ(report.promptAndRun(nullptr, ReportKindItems, kept), 2) << "names from AB, not of kind 1";
    EXPECT_FALSE(script.timedOut());
    EXPECT_TRUE(editLine);
    EXPECT_TRUE(listLine);
    EXPECT_STREQ(report.sections.at(0)->columns.at(0)->filterText.c_str(), "#1=AB*");
    EXPECT_STREQ(report.sections.at(0)->columns.at(1)->filterText.c_str(), "#7!#1");
    ASSERT_EQ(kept.count(), 2);
    EXPECT_STREQ(kept.at(1)->value.c_str(), "#1");

    // The next run of a fresh template offers the answers kept.
    report.sections.at(0)->columns.at(0)->filterText = "#1=<Name>*";
    // The first run wrote its answers into the filters, so the placeholders must be put back or
    // there would be nothing to ask.
    report.sections.at(0)->columns.at(1)->filterText = "#7!<Kind>";
    // Neither a valid index nor the -1 a list without a selection reports, so a script that never
    // got here shows up.
    int shownChoice = -2;
    std::string caption;
    ModalScript again;
    again.then([&] { return dialog() != nullptr; }).then([&] {
        HWND h = dialog();
        shownChoice = int(SendDlgItemMessageA(h, FilterDialog::FirstLine + 3, CB_GETCURSEL, 0, 0));
        char text[128] = "";
        GetWindowTextA(h, text, sizeof text);
        caption = text;
        // OK is pressed without typing anything: two rows again show that the name's answer was
        // offered as well as the kind.
        SendMessageA(GetDlgItem(h, IDOK), BM_CLICK, 0, 0);
        return true;
    });
    again.start();
    EXPECT_EQ(report.promptAndRun(nullptr, ReportKindItems, kept), 2);
    EXPECT_FALSE(again.timedOut());
    EXPECT_EQ(shownChoice, 1);
    EXPECT_EQ(caption, "Enter Filter(s) for \"Cut list\"");
}

}
