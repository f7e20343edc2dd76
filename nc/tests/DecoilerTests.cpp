// The decoiler processor host and run, traced through recdecoiler's log of every call and block.

#include "nc/tests/DecoilerTestKit.h"

#include "database/RecordContext.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/SeamReference.h"
#include "tables/components/StiffenerReference.h"

#include <cmath>

using namespace decoilertest;


// Adds a job whose items and sheets each stand for one case of sorting, counting or skipping.
class DecoilerRunTest : public DecoilerTest {
protected:
    // Four items of two materials and three gauges, an excluded and an unmade one; two sheets.
    void fixtureJob()
    {
        // Quantity 2 with three full lengths gives 6 pieces of 1500, and the 620 remainder, being
        // over 500, gives 2 more in a second record.
        JobItem* a = addItem("A12-3", 2, Galv, 0, 1500, 3, 620, {{700, {300}}, {700, {400}}});
        a->seams.insertAt(new SeamReference(1, 0, 1), -1);
        a->connectors.insertAt(new ConnectorReference(1), -1);
        auto* stiffener = new StiffenerReference;
        stiffener->stiffenerIndex = 1;
        auto* position = new StiffenerPosition;
        position->barsW = 2;
        position->barsD = 1;
        stiffener->positions.insertAt(position, -1);
        a->stiffeners.insertAt(stiffener, -1);
        addItem("B7", 1, Galv, 0, 1200, 1, 0, {{300, {}}, {300, {}}, {300, {}}, {300, {}}});
        // The remainder equals the minimum of 500 exactly, so it is left out and noted. D9's 500.5
        // is just over it and goes.
        addItem("C-5", 1, Galv, 1, 1500, 1, 500, {{1600, {400, 800, 1200}}});
        JobItem* d = addItem("D9", 3, Alu, 0, 1000, 2, 500.5, {{900, {100, 200}}, {300, {}}});
        d->connectors.insertAt(new ConnectorReference(1), -1);
        // E1 and F1 differ from a normal item in one field each, and neither is queried, sent or
        // counted.
        addItem("E1", 1, Galv, 0, 1000, 1, 0, {{300, {}}})->excludedFromCutting = 1;
        addItem("F1", 1, Galv, 0, 1000, 1, 0, {{300, {}}})->itemType = 1;
        addSheet("S1", Galv, 0, 2000, 1000);
        addSheet("S2", Alu, 0, 1800, 900);
        settings.windowValuesB[1] = 15;   // sheet allowance
        settings.optionsC = {2};
        job.header.jobField1 = "REF-7";
        job.header.companyAddress.name = "ACME";
    }
};

TEST_F(DecoilerRunTest, TheFixtureJobIsSentInTheCallOrderWithMaterialBlocksOnlyAtChanges)
{
    fixtureJob();
    DecoilerReport report;
    String path = settings.outputPath("J100");
    EXPECT_EQ(run(path.c_str(), true, false, &report), 1);
    // No block precedes the first record. The sheets end with GALV at gauge 0, which is also what
    // A12-3 needs, so the items start without a block too.
    std::vector<LoggedCall> logged = calls();
    // Open, job, 2 sheet queries, 6 item queries (C-5's remainder is not), totals; sheets ALU before GALV
    // with a block between; items A, B (same gauge: no block), C (gauge alone changes), D (material).
    EXPECT_EQ(ProcessCodes(logged), "0 2 10 10 10 10 10 10 10 10 11 9 8 9 5 9 9 9 8 9 8 9 9 7 3 1");
    EXPECT_EQ(report.sheetsCounted, 2);
    EXPECT_EQ(report.itemsCounted, 4);
    // find gives a position counted from 1, and 0 when the text is absent, so a result above 0
    // means the note names C-5.
    EXPECT_GT(report.notes.find("C-5"), 0) << report.notes.c_str();
    EXPECT_EQ(report.notes.find("D9"), 0);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].details.find(path.c_str()), std::string::npos);

    // The eight records are S2, S1, A12-3 full and remainder, B7, C-5, D9 full and remainder; the
    // indexes below rely on this order.
    std::vector<LoggedCall> pieces = Processed(logged, DplPiece);
    ASSERT_EQ(pieces.size(), 8u);
    EXPECT_EQ(*pieces[0].texts[0], "S2");
    EXPECT_EQ(*pieces[2].texts[0], "A12-3");
    // Characters that are not digits count as zeros: A12-3 reads as 0, 1, 2, 0, 3, which is 1203.
    EXPECT_EQ(pieces[2].piece().itemNumber, 1203);
    // Full length and remainder of one straight.
    EXPECT_EQ(pieces[2].piece().pieces, 6);
    EXPECT_DOUBLE_EQ(pieces[2].piece().pieceLength, 1500);
    EXPECT_EQ(pieces[3].piece().pieces, 2);
    EXPECT_DOUBLE_EQ(pieces[3].piece().pieceLength, 620);
    // The offset test at a connector offset equal to the limit of shape 2; below it for shape 3.
    EXPECT_EQ(pieces[2].piece().shape, 2);
    EXPECT_EQ(pieces[2].piece().offsetTest, 1);
    EXPECT_EQ(pieces[6].piece().shape, 3);
    EXPECT_EQ(pieces[6].piece().offsetTest, 0);
    // 500.5 goes, as a remainder over the minimum.
    EXPECT_DOUBLE_EQ(pieces[7].piece().pieceLength, 500.5);
    std::vector<LoggedCall> blocks = Processed(logged, DplMaterial);
    ASSERT_EQ(blocks.size(), 3u);
    EXPECT_EQ(*blocks[0].texts[0], "GALV");
    // C-5 has the same material as B7 but gauge index 1, made in SetUp with number 20, so the
    // gauge alone brings on this block.
    EXPECT_EQ(blocks[1].block<DplMaterialBlock>().gaugeNumber, 20);
    EXPECT_EQ(*blocks[2].texts[0], "ALU");
    // The output file holds the plug-in's lines for the accepted records.
    EXPECT_TRUE(FileExists(path.c_str()));
    // Kept for the outside decoder.
    CopyFileA(log.c_str(), BINARY_DIR "/nc/decoiler-fixture.log", FALSE);
}

// A key the run does not compare by itself goes by its report field's value: here the items' lengths and
// the sheets' areas, both descending; a key without a field, and equal values, keep the job's order.
TEST_F(DecoilerRunTest, KeysOfOtherFieldsOrderByTheFieldsValues)
{
    // A report field whose value comes from a plain function over the record context, so the test
    // decides what a key sorts by. Without a context the value is 0.
    struct ValueField : ReportField {
        ValueField(int id, double (*read)(const RecordContext&))
            : ReportField(id, "", "", FieldKindPlainNumber | FieldNumeric), read(read)
        {
        }
        // The copy keeps the function pointer, so a clone reads the same value as its source.
        ReportField* clone() const override { return new ValueField(*this); }
        double numericValue(int, int, UnitCode, int) const override { return context ? read(*context) : 0.0; }
        void valueText(String& out, int, int index, UnitCode unit, int) const override
        {
            format(out, numericValue(-1, index, unit, 0), unit);
        }
        double (*read)(const RecordContext&);
    };
    // The registry is shared by the program. Emptying it first leaves just the two fields added
    // here, so key 144 has none.
    GetTableRegistry().reset();
    // The cast holds only while the context's record is a job item, so key 143 may be used for
    // sorting items but not sheets.
    GetTableRegistry().add(new ValueField(143, [](const RecordContext& c) {
        auto* item = static_cast<const JobItem*>(c.record);
        return item && item->blankList ? item->blankList->sectionLength : 0.0;
    }));
    GetTableRegistry().add(new ValueField(52, [](const RecordContext& c) { return c.sheet ? c.sheet->extentArea() : 0.0; }));
    fixtureJob();
    // A minus sign means descending. Key 144 decides nothing, then -143 sorts by section length:
    // 1500, 1500, 1200, 1000.
    settings.optionsA = {144, -143};
    // Areas of 2,000,000 and 1,620,000 put S1 first, the reverse of the order in the fixture job
    // test above.
    settings.optionsB = {-52};
    String path = settings.outputPath("J100");
    run(path.c_str(), true, false);
    // The added fields belong to this test, so they are taken out before other tests use the
    // registry.
    GetTableRegistry().reset();
    // Consecutive records with the same name are folded into one entry, as A12-3 and D9 send a
    // full length and a remainder.
    std::vector<std::string> sent;
    for (const LoggedCall& call : Processed(calls(), DplPiece))
        if (sent.empty() || sent.back() != *call.texts[0])
            sent.push_back(*call.texts[0]);
    // S1 (2000 x 1000) before S2 (1800 x 900); A12-3 and C-5 (1500 each, in the job's order), B7, D9.
    EXPECT_EQ(sent, (std::vector<std::string>{"S1", "S2", "A12-3", "C-5", "B7", "D9"}));
}

// The job still holds both sheets; the false passed to run is what keeps them out.
TEST_F(DecoilerRunTest, WithoutSheetsNoSheetQueryAndNoSheetCountAreSent)
{
    fixtureJob();
    String path = settings.outputPath("J100");
    run(path.c_str(), false, false);
    EXPECT_EQ(ProcessCodes(calls()), "0 2 10 10 10 10 10 10 11 9 9 9 8 9 8 9 9 7 3 1");
    DplTotalsBlock totals = Processed(calls(), DplTotals).at(0).block<DplTotalsBlock>();
    // Two records each for A12-3 and D9, one each for B7 and C-5. Records are counted here, not
    // items.
    EXPECT_EQ(totals.total, 6);
    EXPECT_EQ(totals.sheets, 0);
}

TEST_F(DecoilerRunTest, RemaindersGoOnlyWhenAllowedAndLongerThanTheMinimum)
{
    // The full length makes one record in each case, so a second one can only be the remainder. A
    // remainder of 500 is not longer than the minimum, 900 fails because remainders are not
    // allowed, and 0 means there is none, so nothing is noted.
    struct Case {
        int allowed;
        double remainder;
        int records;
        bool noted;
    } cases[] = {{1, 500, 1, true}, {1, 500.5, 2, false}, {0, 900, 1, true}, {1, 0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remainder);
        // The items and the log of the previous case both go, or the record count would add up
        // over the cases.
        job.items.deleteAllObjects();
        DeleteFileA(log.c_str());
        settings.windowChoice = c.allowed;
        addItem("R1", 1, Galv, 0, 1000, 1, c.remainder, {{300, {}}});
        DecoilerReport report;
        String path = settings.outputPath("J100");
        run(path.c_str(), false, true, &report);
        EXPECT_EQ(int(Processed(calls(), DplPiece).size()), c.records);
        EXPECT_EQ(report.notes.find("R1") > 0, c.noted);
    }
}

TEST_F(DecoilerRunTest, CustomStraightsGoOnlyToAProcessorThatTakesThem)
{
    JobItem* item = addItem("K1", 1, Galv, 0, 1000, 1, 0, {{500, {}}, {600, {200}}});
    item->blankList->customStraight = 1;
    // The 4 is repeated in seam1 of the second piece only, and below just that piece's record
    // reports an attached seam.
    item->seams.insertAt(new SeamReference(1, 0, 4), -1);
    item->blankList->pieces.at(1)->seam1 = 4;
    item->blankList->pieces.at(1)->seamKind1 = 1;
    String path = settings.outputPath("J100");
    for (const char* answer : {"0", "1"}) {
        SCOPED_TRACE(answer);
        DeleteFileA(log.c_str());
        // Must be set before the run, whose plug-in answers from it whether it takes custom
        // straights.
        SetEnvironmentVariableA("RECDECOILER_CUSTOM", answer);
        DecoilerReport report;
        run(path.c_str(), false, true, &report);
        std::vector<LoggedCall> pieces = Processed(calls(), DplPiece);
        if (*answer == '0') {
            // The refusal is an error in the report and in its message, and no piece record is
            // sent at all.
            EXPECT_TRUE(pieces.empty());
            EXPECT_GT(report.errors.find("custom straight"), 0);
            EXPECT_GT(report.message.find("errors"), 0);
            continue;
        }
        ASSERT_EQ(pieces.size(), 2u);
        // A flat piece is kind 129 with its length; a piece with one bend 130 with its two legs.
        EXPECT_EQ(pieces[0].piece().shape, 129);
        EXPECT_DOUBLE_EQ(pieces[0].piece().offset1, 500);
        EXPECT_DOUBLE_EQ(pieces[0].piece().offset2, 0);
        EXPECT_EQ(pieces[0].piece().seamAttached, 0);
        EXPECT_EQ(pieces[1].piece().shape, 130);
        // The girth of 600 is bent at 200, which leaves a second leg of 400.
        EXPECT_DOUBLE_EQ(pieces[1].piece().offset2, 400);
        EXPECT_EQ(pieces[1].piece().seamAttached, 1);
        EXPECT_DOUBLE_EQ(pieces[1].piece().seamAllowance0, 12);
        // The girth of 600 plus the seam allowance of 12.
        EXPECT_DOUBLE_EQ(pieces[1].piece().totalLength, 612);
        EXPECT_EQ(*pieces[1].texts[1], "PITTS");
        // The query of a custom item carries shape 0.
        EXPECT_EQ(Processed(calls(), DplQuery).at(0).piece().shape, 0);
    }
}

TEST_F(DecoilerRunTest, ARefusedRecordKeepsItsItemOutOfTheCount)
{
    // The 600 remainder gives A1 two records, while B1 has one.
    addItem("A1", 1, Galv, 0, 1000, 1, 600, {{300, {}}});
    addItem("B1", 1, Galv, 0, 1000, 1, 0, {{300, {}}});
    SetEnvironmentVariableA("RECDECOILER_REFUSE", "A1");
    DecoilerReport report;
    String path = settings.outputPath("J100");
    run(path.c_str(), false, true, &report);
    // Only B1 counts in the report, though the count block sent to the plug-in still says 2.
    EXPECT_EQ(report.itemsCounted, 1);
    EXPECT_EQ(Processed(calls(), DplItemCount).at(0).block<DplCountBlock>().count, 2);
}

TEST_F(DecoilerRunTest, NothingToSendDeletesTheOutputFileAndSaysSoUnlessUnattended)
{
    // The one item is excluded and the job has no sheets, so the run has nothing to send even
    // though sheets are asked for.
    addItem("E1", 1, Galv, 0, 1000, 1, 0, {{300, {}}})->excludedFromCutting = 1;
    String path = settings.outputPath("J100");
    for (bool unattended : {false, true}) {
        // Messages pile up over runs; without this the unattended pass would still see the first
        // one.
        shown.clear();
        DecoilerReport report;
        EXPECT_EQ(run(path.c_str(), true, unattended, &report), 0);
        EXPECT_TRUE(report.nothing);
        EXPECT_FALSE(FileExists(path.c_str()));
        ASSERT_EQ(shown.size(), unattended ? 0u : 1u);
        if (!unattended) {
            EXPECT_EQ(shown[0].text, TheDictionary().text(682));
        }
    }
}

TEST_F(DecoilerRunTest, OutputPathsFollowTheSettingsAndRefuseJobNamesThatLeaveTheFolder)
{
    // The path is now built on the program's CNC folder, not on settings.outputFolder.
    settings.outputToCnc = 1;
    String cnc;
    ProgramPaths::pathString(cnc, PathCnc);
    // String positions count from 1. The folder is brought to backslashes with one at the end, so
    // that adding a file name gives the path expected from the function.
    for (int i = 1; i <= cnc.length(); ++i)
        if (*cnc.at(i) == '/')
            *cnc.at(i) = '\\';
    if (cnc.lastChar() != '\\')
        cnc.appendChar('\\');
    // An empty extension leaves no point behind the name. Names with a separator or made of two
    // points are refused, and the problem text must quote the name.
    struct Case {
        const char* job;
        const char* extension;
        const char* file;   // null: refused
    } cases[] = {{"J100", "dat", "J100.dat"}, {"J100", "", "J100"}, {"..\\x", "dat", nullptr},
                 {"a/b", "dat", nullptr}, {"..", "dat", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        settings.outputExtension = c.extension;
        String path, problem;
        bool usable = DecoilerOutputPathFor(settings, c.job, path, problem);
        EXPECT_EQ(usable, c.file != nullptr);
        if (c.file)
            EXPECT_STREQ(path.c_str(), cnc.plus(c.file).c_str());
        else
            EXPECT_GT(problem.find(c.job), 0);
    }
}

// --- the plug-in host

TEST_F(DecoilerTest, OnlyADecoilerThatAnswersMoreThanTwoIsCreated)
{
    // created says whether BADDECOILER_LOG read "Create" afterwards, which is separate from valid:
    // recdecoiler is valid, yet leaves that variable alone.
    struct Case {
        const char* file;
        bool valid;
        bool created;
    } cases[] = {{"recdecoiler.DPL", true, false}, {"bad/twodecoiler.DPL", false, false},
                 {"bad/noisbrxdecoiler.DPL", false, false}, {"bad/textfile.dpl", false, false},
                 {"bad/missing.DPL", false, false}, {"bad/noprocessdecoiler.DPL", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Removed for each file, so a "Create" left by one cannot be taken for the next.
        SetEnvironmentVariableA("BADDECOILER_LOG", nullptr);
        {
            // The inner block ends the plug-in object before the variable is read.
            DecoilerPlugin plugin(DecoilerPath(c.file).c_str());
            EXPECT_EQ(plugin.isValid(), c.valid);
        }
        // Starts out empty, so a variable that was not set compares unequal to "Create".
        char created[16] = "";
        GetEnvironmentVariableA("BADDECOILER_LOG", created, sizeof created);
        EXPECT_EQ(std::string(created) == "Create", c.created);
    }
    // No path binds nothing, not the program's own exports.
    DecoilerPlugin none("");
    EXPECT_FALSE(none.isDecoiler());
    // With nothing bound, a query is answered with 0.
    EXPECT_EQ(none.retrieve(DplCustomStraights, 0), 0);
}

TEST_F(DecoilerTest, AnUnusablePlugInIsRefusedWithItsPathAndOneWithoutProcessOpensNothing)
{
    // Gives the run something to send, so the answer 0 comes from the plug-in and not from an
    // empty job.
    addItem("A1", 1, Galv, 0, 1000, 1, 0, {{300, {}}});
    String path = settings.outputPath("J100");
    for (const char* file : {"bad/twodecoiler.DPL", "bad/textfile.dpl", "bad/noprocessdecoiler.DPL"}) {
        SCOPED_TRACE(file);
        settings.pluginFile = DecoilerPath(file);
        shown.clear();
        DecoilerReport report;
        EXPECT_EQ(run(path.c_str(), false, true, &report), 0);
        EXPECT_TRUE(report.refused);
        EXPECT_EQ(report.itemsCounted, 0);
        // Refusals are shown even unattended, with the path of what could not be used.
        ASSERT_EQ(shown.size(), 1u);
        // The file without Process loads, so the failure comes at opening the output and the
        // message names the output path. The other two fail as plug-ins and are named themselves.
        const char* named = std::strstr(file, "noprocess") ? path.c_str() : settings.pluginFile.c_str();
        EXPECT_NE(shown[0].text.find(named), std::string::npos) << shown[0].text;
        EXPECT_FALSE(FileExists(path.c_str()));
    }
}

TEST_F(DecoilerTest, TheRetrieveAnswersAndTheNameComeFromThePlugIn)
{
    DecoilerPlugin plugin(settings.pluginFile.c_str());
    ASSERT_TRUE(plugin.isValid());
    EXPECT_STREQ(plugin.name().c_str(), "Recording decoiler");
    // The recorder's answer while the variable is unset, as SetUp leaves it.
    EXPECT_EQ(plugin.retrieve(DplSeamOption1Count, 0), 3);
    SetEnvironmentVariableA("RECDECOILER_SEAM_COUNT", "-1");
    // Made after the variable changed, so a different answer shows that the value comes from the
    // plug-in.
    DecoilerPlugin free(settings.pluginFile.c_str());
    EXPECT_EQ(free.retrieve(DplSeamOption1Count, 0), -1);
}

TEST_F(DecoilerTest, FindingPlugInsListsTheUsableDplFilesOfTheConfiguredFolderOnly)
{
    String plugins = folder / "plugins/";
    CreateDirectoryA(plugins.c_str(), nullptr);
    // FileNamePart drops the "bad/" part, so all four files land side by side in one folder.
    for (const char* file : {"recdecoiler.DPL", "namedecoiler.DPL", "bad/twodecoiler.DPL", "bad/textfile.dpl"})
        ASSERT_TRUE(CopyFileA(DecoilerPath(file).c_str(), plugins.plus(FileNamePart(file, false).c_str()).c_str(), FALSE));
    // A working decoiler under another extension, which the search must pass over.
    ASSERT_TRUE(CopyFileA(DecoilerPath("recdecoiler.DPL").c_str(), plugins.plus("other.VPL").c_str(), FALSE));
    // Takes the path of the configured plug-in and searches the folder it lies in.
    std::vector<DecoilerPluginEntry> found = FindDecoilerPlugins(plugins.plus("recdecoiler.DPL").c_str());
    ASSERT_EQ(found.size(), 2u);
    // The order matches the file names, namedecoiler before recdecoiler, and not the names shown.
    EXPECT_STREQ(found[0].name.c_str(), "Second decoiler");
    EXPECT_STREQ(found[1].name.c_str(), "Recording decoiler");
}

// "ABC" is three zeros and so 0, and a number too large for 32 bits stops at INT32_MAX instead of
// wrapping round.
TEST(DecoilerItemNumber, NonDigitsReadAsZero)
{
    struct Case {
        const char* name;
        int32_t number;
    } cases[] = {{"A12-3", 1203}, {"", 0}, {"ABC", 0}, {"7", 7}, {"99999999999", INT32_MAX}};
    for (const Case& c : cases)
        EXPECT_EQ(DecoilerItemNumber(c.name), c.number) << c.name;
}
