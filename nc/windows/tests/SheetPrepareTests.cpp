// The machine preparation without its window: the machine and switches over a run of sheets, what OK
// writes into each sheet, and the tool condition report's entries and answers (toolpost asks for "CC01").

#include "nc/windows/tests/SheetPrepareKit.h"


namespace {

using prepare::PrepareTest;

// The constructor works out what the dialog would first show. The machine is the one shared by the
// sheets that name one, otherwise the current one; a switch on which the sheets disagree becomes
// -1.
TEST_F(PrepareTest, ARunShowsTheCommonMachineAndDifferingSwitchesAsIndeterminate)
{
    Machine& first = addMachine("M1");
    Machine& second = addMachine("M2");
    // Makes M2, index 1, the current machine, so that index 0 below can come from the sheets and
    // not from the fallback.
    db->selectMachine(1);
    Sheet& a = addSheet("A", &first, 1);
    Sheet& b = addSheet("B", &first, 1);
    Sheet& c = addSheet("C", &first, 0);
    Sheet& d = addSheet("D", nullptr, 0);

    SheetPreparation run(&job, {&a, &b, &c});
    EXPECT_EQ(run.machineIndex, 0);
    EXPECT_EQ(run.settings.prepareForCutting, -1);
    // The fixture sets neither this switch nor the next, so these are the defaults, on which the
    // three sheets agree.
    EXPECT_EQ(run.settings.addLabelMarks, 1);
    EXPECT_EQ(run.settings.commonLineLayouts, 0);

    // D was added without a machine, so it has no settings and the 0 passed for it counts for
    // nothing. Its default of 1 equals A's switch, hence 1 and not -1.
    SheetPreparation withNone(&job, {&d, &a});
    EXPECT_EQ(withNone.machineIndex, 0) << "the sheet naming no machine is not counted";
    EXPECT_EQ(withNone.settings.prepareForCutting, 1) << "D's default switch is A's";

    c.assignMachine(&job, &second, nullptr);
    SheetPreparation mixed(&job, {&a, &b, &c});
    EXPECT_EQ(mixed.machineIndex, 1) << "different machines: the current one";

    SheetPreparation one(&job, {&a});
    EXPECT_EQ(one.settings.prepareForCutting, 1) << "one sheet: its own switches";
}

// Two rules meet in apply. A sheet already on the chosen machine has just the determinate switches
// written, so A keeps 1 and B keeps 0. A sheet whose machine changes takes the settings whole, so
// C and D store the -1. The common line switch, set to 1, reaches all four.
TEST_F(PrepareTest, OkKeepsUntouchedSwitchesAndGivesChangedSheetsTheIndeterminateOne)
{
    Machine& first = addMachine("M1");
    Machine& second = addMachine("M2");
    Sheet& a = addSheet("A", &first, 1);
    Sheet& b = addSheet("B", &first, 0);
    Sheet& c = addSheet("C", &second, 1);
    Sheet& d = addSheet("D", nullptr, 0);

    SheetPreparation run(&job, {&a, &b, &c, &d});
    ASSERT_EQ(run.settings.prepareForCutting, -1);
    run.machineIndex = 0;
    run.settings.commonLineLayouts = 1;
    ASSERT_EQ(run.apply(), 1);
    EXPECT_EQ(prepareSwitchOf(a), 1) << "the same machine: not assigned again, its switch kept";
    EXPECT_EQ(prepareSwitchOf(b), 0);
    EXPECT_EQ(prepareSwitchOf(c), -1) << "a changed machine takes the settings as they are";
    EXPECT_EQ(prepareSwitchOf(d), -1);
    for (Sheet* sheet : {&a, &b, &c, &d}) {
        ASSERT_TRUE(sheet->findMachine());
        EXPECT_STREQ(sheet->findMachine()->name.c_str(), "M1");
        EXPECT_STREQ(sheet->machineSettings()->machineName.c_str(), "M1");
        EXPECT_EQ(sheet->machineSettings()->commonLineLayouts, 1) << "a set switch reaches every sheet";
    }

    // Without a machine nothing changes.
    SheetPreparation none(&job, {&a});
    // With two machines in the database index 5 names none, so apply returns 0 and leaves the
    // sheet as it was.
    none.machineIndex = 5;
    EXPECT_EQ(none.apply(), 0);
    EXPECT_EQ(prepareSwitchOf(a), 1);
}

TEST_F(PrepareTest, ReportEntriesOfferTheTablesKeysWithTheEarlierAnswer)
{
    Machine& machine = addMachine("M1");
    // A second table with the same rule, so that CC01 is asked once for each of the two tables.
    machine.toolTables.insertAt(prepare::ConditionTable("Plasma fine", "CT1#2", true));
    machine.ensureDefaultTools();   // the null tool, which has no material records
    Sheet& sheet = addSheet("A", &machine, 1);
    // The number appears on the second line of the report's header, between the machine and the
    // material.
    sheet.sheetNumber = 7;
    addAnswer(sheet, "CC01", 50);

    DynPtrArray<ToolConditionQuestion> entries;
    String header, missing;
    ASSERT_EQ(ToolConditionEntries(sheet, machine, "CC01,CC09", entries, header, missing), 1);
    ASSERT_EQ(entries.count(), 2) << "CC09 has no keys in any table; the null tool is skipped";
    EXPECT_STREQ(entries.at(0)->name.c_str(), "Island area, Plasma");
    EXPECT_STREQ(entries.at(0)->code.c_str(), "CC01, CT1");
    EXPECT_STREQ(entries.at(1)->name.c_str(), "Island area, Plasma, Plasma fine") << "the tables so far";
    EXPECT_EQ(entries.at(0)->numberChoices, (std::vector<double>{20.0, 50.0})) << "no open range offered";
    // The answer stored on the sheet is preset, in place of the default of 0.
    EXPECT_DOUBLE_EQ(entries.at(0)->answer, 50.0);
    EXPECT_EQ(std::string(header.c_str()).rfind("M1\n7\nMild Steel - 1.0", 0), 0u) << header.c_str();

    // A table without the sheet's material stops the report and names it.
    machine.toolTables.insertAt(prepare::ConditionTable("Marker", "MT1", false));
    EXPECT_EQ(ToolConditionEntries(sheet, machine, "CC01", entries, header, missing), 0);
    EXPECT_STREQ(missing.c_str(), "Marker: Mild Steel x 1.000");
    // The two entries from the first call are gone as well: a report that cannot run leaves the
    // list empty, not half filled.
    EXPECT_EQ(entries.count(), 0);
}

// The last argument of the store tells whether the report was confirmed. The result is 1 when
// answers were written and 0 when the sheet kept its own.
TEST_F(PrepareTest, AnswersReplaceEarlierOnesOnlyWhenConfirmedOrWhenThereAreNone)
{
    Machine& machine = addMachine("M1");
    Sheet& answered = addSheet("A", &machine, 1);
    Sheet& fresh = addSheet("B", &machine, 1);
    addAnswer(answered, "CC01", 20);
    DynPtrArray<ToolConditionQuestion> entries;
    String header, missing;
    // Built for B but stored into A as well; both sheets are on the same machine, so the questions
    // are the same.
    ASSERT_EQ(ToolConditionEntries(fresh, machine, "CC01", entries, header, missing), 1);
    ASSERT_EQ(entries.count(), 1);
    entries.at(0)->answer = 50;

    EXPECT_EQ(StoreToolConditions(answered, entries, false), 0);
    EXPECT_EQ(answersOf(answered), (std::vector<std::string>{"CC01=20.0"})) << "cancelled: the earlier answer";
    EXPECT_EQ(StoreToolConditions(answered, entries, true), 1);
    EXPECT_EQ(answersOf(answered), (std::vector<std::string>{"CC01=50.0"}));

    // Back to the default, as an untouched report would have it.
    entries.at(0)->answer = 0;
    EXPECT_EQ(StoreToolConditions(fresh, entries, false), 1) << "no answers yet: the defaults even when cancelled";
    EXPECT_EQ(answersOf(fresh), (std::vector<std::string>{"CC01=0.0"}));
    // The caption is the question's full name, while the answer's name stays the bare code.
    EXPECT_STREQ(SheetToolConditions(fresh).front()->caption.c_str(), "Island area, Plasma");
    // The entries are still the test's after storing, so it deletes them itself.
    entries.deleteAllObjects();
}

// Covers two reasons for not running. A machine whose plug-in has no questions ends the report
// silently; a tool table without the sheet's material ends it with one message naming both. Either
// way the result is 0 and the stored 20 stays.
TEST_F(PrepareTest, AReportThatCannotRunLeavesTheAnswersAlone)
{
    Machine& asking = addMachine("M1");
    Machine& silent = addMachine("REC", "recpost");
    asking.toolTables.insertAt(prepare::ConditionTable("Marker", "MT1", false));
    Sheet& sheet = addSheet("A", &asking, 1);
    addAnswer(sheet, "CC01", 20);

    EXPECT_STREQ(MachineQuestionList(asking).c_str(), "CC01");
    EXPECT_TRUE(MachineQuestionList(silent).isEmpty());
    // The machine passed in decides, not the one the sheet is assigned to.
    EXPECT_EQ(ToolConditionReport(&sheet, &silent, nullptr), 0) << "no questions";
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_EQ(ToolConditionReport(&sheet, &asking, nullptr), 0) << "the marker lacks Mild Steel";
    ASSERT_EQ(messages.count(), 1u);
    EXPECT_NE(messages[0].text.find("Marker: Mild Steel x 1.000"), std::string::npos) << messages[0].text;
    EXPECT_EQ(answersOf(sheet), (std::vector<std::string>{"CC01=20.0"}));
}

} // namespace
