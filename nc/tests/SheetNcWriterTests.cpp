// Sheets written through recpost, which records every call it receives: the order of a program's calls,
// numbering, overwriting, renamed sheets and cancelled programs, and the contours' cutting.

#include "controls/ProgressBox.h"
#include "controls/StaticText.h"
#include "controls/tests/ControlHost.h"
#include "database/DatabaseTableType.h"
#include "database/Setup.h"
#include "database/ToolUsageTally.h"
#include "framework/tests/ModalScript.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/LineElement.h"
#include "geometry/TextElement.h"
#include "cutpaths/CutPath.h"
#include "geometry/ElementIterator.h"
#include "geometry/IslandPath.h"
#include "jobs/JobItem.h"
#include "nc/NcFileNaming.h"
#include "nc/NcProgramReader.h"
#include "nc/SheetNcWriter.h"
#include "geometry/IslandLineCut.h"
#include "nc/tests/NcTestKit.h"
#include "nesting/LayoutRecords.h"
#include "nesting/NestLayout.h"
#include "nesting/NestOptions.h"
#include "nesting/Sheet.h"
#include "nesting/tests/NestingTestKit.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineGroups.h"
#include "tables/machines/ToolTable.h"
#include "tables/machines/tests/MachineTestKit.h"

#include "geometry/MarkElement.h"
#include "geometry/ScribeFont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <tuple>
#include <string>
#include <vector>

namespace {

std::vector<std::string> WriterTraceLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The calls of a trace by name, without the position and feed questions that follow every move.
std::vector<std::string> WriterCallNames(const std::vector<std::string>& lines)
{
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        std::string name = line.substr(0, line.find(' '));
        if (name != "PPLPos" && name != "PPLCurrentFeed")
            names.push_back(name);
    }
    return names;
}

int WriterCount(const std::vector<std::string>& lines, const std::string& prefix)
{
    int n = 0;
    for (const std::string& line : lines)
        n += line.compare(0, prefix.size(), prefix) == 0;
    return n;
}

class SheetNcWriterTest : public nesttest::NestingTest {
protected:
    String cnc;
    std::string tracePath;
    std::unique_ptr<NcFileNaming> naming;
    Machine* rec = nullptr;

    void SetUp() override
    {
        NestingTest::SetUp();
        cnc = folder / "cnc";
        TheProgramPaths().addPath(PathCnc, cnc.c_str());
        File(cnc.plus("/").c_str()).createFolder();
        rec = &addMachine("REC");
        tracePath = std::string(folder.path.c_str()) + "calls.trc";
        SetEnvironmentVariableA("RECPOST_TRACE", tracePath.c_str());
        SetEnvironmentVariableA("RECPOST_APPEND", "1");
        naming = std::make_unique<NcFileNaming>(folder.path.c_str(), 0);
        naming->nextSheetNumber = 100;
    }
    void TearDown() override
    {
        SetEnvironmentVariableA("RECPOST_TRACE", nullptr);
        SetEnvironmentVariableA("RECPOST_APPEND", nullptr);
        SetEnvironmentVariableA("RECPOST_PASSES", nullptr);
        naming.reset();
        NestingTest::TearDown();
    }

    Machine& addMachine(const char* name)
    {
        auto& machines = MachinesOf(*db);
        Machine* machine = nctest::RecpostMachine(name);
        machine->ncDecimals = 2;
        machines.machines.insertAt(machine);
        return *machine;
    }

    // A sheet of the job named by its outline, with one part per side given, placed along x.
    Sheet& addSheet(const char* name, std::initializer_list<double> sides, Machine* machine = nullptr)
    {
        auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, name), nullptr, nullptr);
        double x = 10;
        for (double side : sides) {
            EXPECT_GT(sheet->layouts.addLayout(addPart(1, side), Point3(x, 10), 0, true, 1, 0, 1), 0);
            x += side + 10;
        }
        sheet->assignMachine(&job, machine ? machine : rec, nullptr);
        job.sheets.insertAt(sheet);
        return *sheet;
    }

    std::vector<Sheet*> allSheets()
    {
        std::vector<Sheet*> list;
        for (JobSheet* sheet : job.sheets)
            list.push_back(static_cast<Sheet*>(sheet));
        return list;
    }

    int runAll(SheetNcWriter& writer)
    {
        std::atomic<int> cancel{0};
        return writer.run(&cancel, nullptr);
    }

    std::vector<std::string> trace() const { return WriterTraceLines(tracePath); }
    String cncPath(const char* name) const { return cnc.plus("/").plus(name); }
    bool ncFile(const char* name) const { return FileExists(cncPath(name).c_str()); }
};

TEST(ProgramNumberOfFile, DigitsOfTheNameWithoutTheExtension)
{
    struct Case {
        const char* path;
        int32_t number;
    } cases[] = {
        {"S0012", 12},
        {"A12B3", 123},
        {"C:/cnc/0012.B3", 12},      // not 123: the extension's digit is not read
        {"C:/cnc/NONE.B3", 0},
        {"C:/cnc.7/99999999999.B3", -1}, // no number rather than a wrapped one
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgramNumberOfFile(c.path), c.number) << c.path;
}

// The whole program of one sheet in the order the plug-in must hear it.
TEST_F(SheetNcWriterTest, ProgramCallsComeInTheirOrder)
{
    addSheet("OLD", {100});
    SheetNcWriter writer(&job, allSheets(), naming.get(), false);
    ASSERT_TRUE(writer.prepareMachines(nullptr, false));
    EXPECT_EQ(runAll(writer), 0);
    EXPECT_EQ(writer.sheetsWritten, 1);
    EXPECT_TRUE(ncFile("100.NC"));
    const std::vector<std::string> expected = {
        "Create", "PPLSheetRange", "PPLFileCreate", "PPLUserResponses", "PPLSuppressRemarks", "PPLInitialise",
        "PPLActiveFeatures", "PPLActivateLathe", "PPLMainUnit", "PPLProgramStart", "PPLSetDecimalPlaces",
        "PPLRemark", "PPLAtCorner", "PPLSetHome", "PPLAt", "PPLMetricUnits", "PPLAbsoluteMotion",
        // the square: height points, part start, traverse, tool, pass question, down, four sides, up, off
        "PPLHeightFreeze", "PPLHeightThaw", "PPLRounding", "PPLVaporise", "PPLPierceSize", "PPLPartStart", "PPLTraverseTo", "PPLToolSelect",
        "PPLMoreToolPasses", "PPLToolLower", "PPLSetKerf", "PPLSlowCorner", "PPLLineTo", "PPLSlowCorner",
        "PPLLineTo", "PPLSlowCorner", "PPLLineTo", "PPLSlowCorner", "PPLLineTo", "PPLToolRaise", "PPLToolOff",
        // the end of the sheet
        "PPLToolDeselect", "PPLToolRaise", "PPLToolOff", "PPLProgramEnd", "PPLFileClose", "Destroy"};
    EXPECT_EQ(WriterCallNames(trace()), expected);
}

TEST_F(SheetNcWriterTest, OriginRemarkPerCornerAndRemarkLines)
{
    machinetest::TestMaterialTable materials({{"Mild Steel", {{1.5, 16}}}});
    const char* const origins[] = {"ORIGIN=BOTTOM LEFT", "ORIGIN=TOP LEFT", "ORIGIN=BOTTOM RIGHT",
                                   "ORIGIN=TOP RIGHT"};
    rec->remarkItems = {11, -13, 14};
    for (int corner = 0; corner < 4; ++corner) {
        DeleteFileA(tracePath.c_str());
        rec->homeCorner = corner;
        Sheet& sheet = addSheet("S", {50});
        sheet.materialIndex = 0;
        sheet.gaugeIndex = 0;
        SheetNcWriter writer(&job, {&sheet}, naming.get(), false);
        runAll(writer);
        const std::vector<std::string> lines = trace();
        EXPECT_EQ(WriterCount(lines, std::string("PPLRemark \"") + origins[corner]), 1) << corner;
        // 11 alone, then 13 and 14 joined by one blank.
        ASSERT_EQ(WriterCount(lines, "PPLRemark"), 3);
        EXPECT_EQ(WriterCount(lines, "PPLRemark \"" + std::string(DictionaryText(37)) + "=REC\""), 1);
        EXPECT_EQ(WriterCount(lines, "PPLRemark \"" + std::string(DictionaryText(134)) + "=Mild Steel " +
                                         DictionaryText(122) + "=1.500\""),
                  1);
    }
}

// A single part's program starts where its first contour starts, measured from the corner of all its
// contours: the home moves by that much.
TEST_F(SheetNcWriterTest, SinglePartHomeFollowsTheFirstContourStart)
{
    auto* item = new JobItem;
    auto* disc = new Part;
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT");
    path->append(new CircleElement(25, 25, 25, 0, 0));
    island->appendPath(path);
    disc->appendIsland(island);
    auto* part = new JobPart(item, disc, 0, 0, 1, 1, 0);
    item->parts.insertAt(part);
    job.items.insertAt(item);
    SheetNcWriter::Questions questions;
    questions.notice = [](const char*, const char*, unsigned) {};
    questions.savePath = [&](String& path, const char*) {
        path = cncPath("7.NC");
        return true;
    };
    int written = 0;
    std::unique_ptr<Sheet> sheet = WriteSheetNc(part, false, naming.get(), false, &questions, &written);
    ASSERT_EQ(written, 1);
    EXPECT_EQ(WriterCount(trace(), "PPLSetHome [50 25]"), 1) << "the start (50, 25) less the corner (0, 0)";
}

// A nested sheet shifted to a machine origin picked on it starts from that point, not the plug-in's corner.
TEST_F(SheetNcWriterTest, HomeAtAPickedOrigin)
{
    Sheet& sheet = addSheet("", {40});
    SheetNcWriter corner(&job, {&sheet}, naming.get(), false);
    runAll(corner);
    EXPECT_EQ(WriterCount(trace(), "PPLSetHome [120 30]"), 0);
    DeleteFileA(tracePath.c_str());
    sheet.originShifted = 1;
    sheet.originPoint = Point3(120, 30);
    SheetNcWriter picked(&job, {&sheet}, naming.get(), false);
    picked.questions.overwrite = [](const char*, int& answer, int&) { answer = 6; };
    runAll(picked);
    EXPECT_EQ(WriterCount(trace(), "PPLSetHome [120 30]"), 1);
}

// The tool condition answers the sheet was prepared with reach the plug-in as one text.
TEST_F(SheetNcWriterTest, ToolConditionAnswersAsOneText)
{
    Sheet& sheet = addSheet("", {40});
    auto* text = new ToolConditionValue;
    text->text = "GAS";
    text->useText = 1;
    auto* number = new ToolConditionValue;
    number->value = 2.5;
    sheet.layouts.cutPaths.extraRecords.insertAt(text);
    sheet.layouts.cutPaths.extraRecords.insertAt(number);
    SheetNcWriter writer(&job, {&sheet}, naming.get(), false);
    writer.questions.notice = [](const char*, const char*, unsigned) {};
    runAll(writer);
    const std::string expected = std::string("PPLUserResponses [] \"GAS,") + number->valueText().c_str() + "\"";
    EXPECT_EQ(WriterCount(trace(), expected), 1) << expected;
}

TEST_F(SheetNcWriterTest, RangeNumbersAutoReloadAndJobNumbers)
{
    rec->autoLoad = 1;
    for (int i = 0; i < 4; ++i)
        addSheet("", {40});
    SheetNcWriter writer(&job, allSheets(), naming.get(), false);
    runAll(writer);
    const std::vector<std::string> lines = trace();
    ASSERT_GE(WriterCount(lines, "PPLSheetRange"), 4);
    EXPECT_EQ(WriterCount(lines, "PPLSheetRange [101 104]"), 1) << "the numbering moved on for the first sheet";
    EXPECT_EQ(WriterCount(lines, "PPLAutoReload 101 0"), 1);
    EXPECT_EQ(WriterCount(lines, "PPLAutoReload 0 0"), 1) << "the last sheet names no next program";
    for (const char* name : {"100.NC", "101.NC", "102.NC", "103.NC"})
        EXPECT_TRUE(ncFile(name)) << name;
    EXPECT_EQ(naming->nextSheetNumber, 104);

    // From the job's block: a sheet that has number 57 keeps it; one without takes the next of the block.
    DeleteFileA(tracePath.c_str());
    job.sheets.deleteAllObjects();
    job.header.ncFirst = 200;
    job.header.ncLast = 204;
    Sheet& numbered = addSheet("57", {40});
    numbered.sheetNumber = 57;
    Sheet& fresh = addSheet("", {40});
    SheetNcWriter fromJob(&job, allSheets(), naming.get(), true);
    runAll(fromJob);
    EXPECT_TRUE(ncFile("57.NC"));
    EXPECT_TRUE(ncFile("205.NC"));
    EXPECT_EQ(job.header.ncLast, 205);
    EXPECT_EQ(fresh.sheetNumber, 205);
    EXPECT_STREQ(fresh.name().c_str(), "205");
    EXPECT_EQ(naming->nextSheetNumber, 104) << "the file numbering is not used";
}

// Only the sheets that will be cut are made ready for a machine: a sheet with parts on each other keeps no
// machine, and with it no cut order or tool offsets, while the sheet beside it is offered for preparing.
TEST_F(SheetNcWriterTest, ASheetThatWillBeRefusedIsNotMadeReadyForAMachine)
{
    auto* onTop = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, "ONTOP"), nullptr, nullptr);
    EXPECT_GT(onTop->layouts.addLayout(addPart(1, 200), Point3(10, 10), 0, true, 1, 0, 1), 0);
    EXPECT_GT(onTop->layouts.addLayout(addPart(1, 200), Point3(110, 60), 0, true, 1, 0, 1), 0);
    job.sheets.insertAt(onTop);
    auto* clean = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, "CLEAN"), nullptr, nullptr);
    EXPECT_GT(clean->layouts.addLayout(addPart(1, 200), Point3(10, 10), 0, true, 1, 0, 1), 0);
    job.sheets.insertAt(clean);
    SheetNcWriter writer(&job, allSheets(), naming.get(), false);
    std::vector<Sheet*> offered;
    writer.questions.prepare = [&](Window*, Job*, std::vector<Sheet*>& sheets, int first) {
        offered = sheets;
        for (Sheet* sheet : sheets)
            sheet->assignMachine(&job, rec, nullptr);
        return first >= 0;
    };
    ASSERT_TRUE(writer.prepareMachines(nullptr, true));
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0], clean);
    EXPECT_EQ(onTop->findMachine(), nullptr) << "the refused sheet is left as it was";
    EXPECT_NE(clean->findMachine(), nullptr);
}

// The last look before a sheet is cut: a sheet with a part moved onto another, off the sheet, or strip
// copies a pitch shorter than the part, is not written and the notice names the sheet and both parts; the sheets around it are written, and parts that
// only touch (a common line) or lie in another's hole pass. The refused sheets keep their layouts.
TEST_F(SheetNcWriterTest, ASheetWithPartsOnEachOtherOrOffTheSheetIsNotWritten)
{
    auto named = [&](const char* item, double side, double hole = 0) {
        JobPart* part = addPart(1, side, hole);
        part->owner->itemName = item;
        return part;
    };
    auto sheetOf = [&](const char* name, std::initializer_list<std::pair<JobPart*, Point3>> placed) -> Sheet& {
        auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, name), nullptr, nullptr);
        for (const auto& [part, at] : placed)
            EXPECT_GT(sheet->layouts.addLayout(part, at, 0, true, 1, 0, 1), 0);
        sheet->assignMachine(&job, rec, nullptr);
        job.sheets.insertAt(sheet);
        return *sheet;
    };
    Sheet& touching = sheetOf("TOUCHING", {{named("Left", 100), Point3(10, 10)}, {named("Right", 100), Point3(110, 10)},
                                           {named("Frame", 300, 200), Point3(300, 10)}, {named("Inside", 100), Point3(400, 110)}});
    Sheet& onTop = sheetOf("ONTOP", {{named("Cheek", 200), Point3(10, 10)}, {named("Other cheek", 200), Point3(110, 60)}});
    Sheet& off = sheetOf("OFF", {{named("Back", 100), Point3(950, 10)}});
    // Two copies of a strip layout a pitch apart that is shorter than the part.
    Sheet& strip = sheetOf("STRIP", {});
    EXPECT_GT(strip.layouts.addLayout(named("Strip", 100), Point3(10, 10), 0, true, 2, 60, 0), 0);
    Sheet& last = addSheet("LAST", {50});
    const Point3 before = onTop.layoutAt(1)->position;
    std::vector<std::string> notices;
    SheetNcWriter writer(&job, allSheets(), naming.get(), false);
    writer.questions.notice = [&](const char* text, const char* caption, unsigned) {
        if (std::string(caption) == DictionaryText(274) && std::strstr(text, DictionaryText(10803)))
            notices.emplace_back(text);
    };
    EXPECT_EQ(runAll(writer), 0);
    EXPECT_EQ(writer.sheetsWritten, 2);
    EXPECT_EQ(WriterCount(trace(), "PPLProgramStart"), 2);
    EXPECT_TRUE(ncFile("100.NC")) << "the touching parts' sheet";
    EXPECT_TRUE(ncFile("101.NC")) << "the sheet after the refused ones";
    EXPECT_FALSE(ncFile("102.NC"));
    ASSERT_EQ(notices.size(), 1u);
    const std::string& text = notices[0];
    EXPECT_EQ(text.find(DictionaryText(10803)), 0u) << text;
    EXPECT_NE(text.find("(ONTOP): Cheek - 1"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(DictionaryText(10801)) + " Other cheek - 1"), std::string::npos) << text;
    EXPECT_NE(text.find("(OFF): Back - 1"), std::string::npos) << text;
    EXPECT_NE(text.find(DictionaryText(10800)), std::string::npos) << text;
    EXPECT_NE(text.find("(STRIP): Strip - 1/0 " + std::string(DictionaryText(10801)) + " Strip - 1/0"), std::string::npos)
        << text;
    for (const char* sound : {"TOUCHING", "LAST", "Left", "Right", "Frame", "Inside"})
        EXPECT_EQ(text.find(sound), std::string::npos) << sound << ": " << text;
    EXPECT_EQ(onTop.layouts.count(), 2);
    EXPECT_TRUE(onTop.layoutAt(1)->position.equals(before)) << "nothing is moved";
    (void)touching, (void)off, (void)strip, (void)last;
}

// A file that cannot be created is said once and the sheet skipped; a sheet without parts leaves no file.
TEST_F(SheetNcWriterTest, UnwritableFileAndEmptySheetLeaveNoProgram)
{
    Sheet& full = addSheet("", {40});
    Sheet& empty = addSheet("", {});
    rec->ncPrefix = "missing-folder/";
    const std::string before = full.name().c_str();
    std::vector<std::string> captions;
    SheetNcWriter writer(&job, {&full}, naming.get(), false);
    writer.questions.notice = [&](const char*, const char* caption, unsigned) { captions.emplace_back(caption); };
    EXPECT_EQ(runAll(writer), 0);
    ASSERT_EQ(captions.size(), 1u) << "the file, once";
    EXPECT_EQ(captions[0], DictionaryText(544));
    EXPECT_EQ(WriterCount(trace(), "PPLProgramStart"), 0);
    EXPECT_EQ(std::string(full.name().c_str()), before) << "the sheet keeps its name";

    rec->ncPrefix = "";
    captions.clear();
    DeleteFileA(tracePath.c_str());
    SheetNcWriter none(&job, {&empty}, naming.get(), false);
    none.questions.notice = [&](const char*, const char* caption, unsigned) { captions.emplace_back(caption); };
    runAll(none);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions[0], DictionaryText(555));
    EXPECT_EQ(WriterCount(trace(), "PPLFileErase"), 1);
    EXPECT_FALSE(ncFile("101.NC"));
}

TEST_F(SheetNcWriterTest, GroupMachinesEachWriteTheProgram)
{
    Machine& second = addMachine("REC2");
    Machine& third = addMachine("REC3");
    second.ncPrefix = "two/";
    third.ncPrefix = "three/";
    File(cncPath("two/").c_str()).createFolder();
    File(cncPath("three/").c_str()).createFolder();
    auto* group = new MachineGroup("Line");
    group->machineNames = {String("REC2"), String("REC"), String("REC3")};
    MachineGroupsOf(*db).add(group);
    addSheet("", {40});
    SheetNcWriter writer(&job, allSheets(), naming.get(), false);
    runAll(writer);
    EXPECT_TRUE(ncFile("100.NC"));
    EXPECT_TRUE(ncFile("two/100.NC"));
    EXPECT_TRUE(ncFile("three/100.NC"));
    EXPECT_EQ(writer.sheetsWritten, 3) << "the progress counts one sheet times three machines";
    EXPECT_EQ(WriterCount(trace(), "PPLFileCreate"), 3);

    naming->writeNcForGroup = 0;
    SheetNcWriter alone(&job, allSheets(), naming.get(), false);
    runAll(alone);
    EXPECT_EQ(alone.sheetsWritten, 1);
}

// The range run as the main frame starts it: the work of a progress box, on its worker thread, with the
// status and the bar reaching the box.
TEST_F(SheetNcWriterTest, RangeRunsOnTheProgressBoxWorkerOnScreen)
{
    ControlHostApp();
    OpenTestDictionary();
    for (int i = 0; i < 3; ++i)
        addSheet("", {40});
    SheetNcWriter writer(&job, allSheets(), naming.get(), false);
    writer.questions.notice = [](const char*, const char*, unsigned) {};
    ControlHost host;
    // Every status text as it reaches the box (a fast run may close the box before any timer tick): heard
    // ahead of the box's own handler, which is added as the box opens.
    class RecordingBox : public ProgressBox {
    public:
        RecordingBox(Window* owner, SheetNcWriter* writer) : ProgressBox(owner, writer, &SheetNcWriter::run, 0) {}
        int onInit(WindowMessage& m) override
        {
            const int answer = ProgressBox::onInit(m);
            addHandler(this, &RecordingBox::onText, MsgProgressText);
            return answer;
        }
        int onText(WindowMessage& m)
        {
            if (m.wParam == 1 && m.lParam)
                texts.push_back(reinterpret_cast<const char*>(m.lParam));
            return 0;
        }
        std::vector<std::string> texts;
    } box(&host, &writer);
    const std::vector<std::string>& statuses = box.texts;
    box.run(1);
    EXPECT_EQ(box.resultCode(), 0);
    EXPECT_EQ(writer.sheetsWritten, 3);
    for (const char* name : {"100.NC", "101.NC", "102.NC"})
        EXPECT_TRUE(ncFile(name)) << name;
    EXPECT_DOUBLE_EQ(box.progressBar()->percentage(), 100);
    ASSERT_FALSE(statuses.empty());
    EXPECT_TRUE(std::any_of(statuses.begin(), statuses.end(),
                            [](const std::string& text) { return text.find("REC") != std::string::npos; }))
        << "each sheet's status names its machine";
}

TEST_F(SheetNcWriterTest, OverwriteAnswersForAllFiles)
{
    for (int i = 0; i < 3; ++i)
        addSheet("", {40});
    for (const char* name : {"100.NC", "101.NC", "102.NC"})
        CreateEmptyFile(cncPath(name).c_str());
    struct Case {
        int answer;
        int toAll;
        int questions;
        int written;
        int cancelled;
    } cases[] = {
        {6, 1, 1, 3, 0}, // Yes to all: asked once, every file written
        {7, 1, 1, 0, 1}, // No to all: the first is skipped and the run ends
        {7, 0, 3, 0, 0}, // No, one by one
    };
    for (const Case& c : cases) {
        DeleteFileA(tracePath.c_str());
        naming->nextSheetNumber = 100;
        int asked = 0;
        SheetNcWriter writer(&job, allSheets(), naming.get(), false);
        writer.questions.overwrite = [&](const char*, int& answer, int& toAll) {
            ++asked;
            answer = c.answer;
            toAll = c.toAll;
        };
        EXPECT_EQ(runAll(writer), c.cancelled);
        EXPECT_EQ(asked, c.questions);
        EXPECT_EQ(WriterCount(trace(), "PPLFileCreate"), c.written);
    }
}

// A renamed sheet's old program goes only after the new one is in place, and only by a bare name.
TEST_F(SheetNcWriterTest, OldProgramGoesAfterTheNewOneAndOnlyByABareName)
{
    Sheet& sheet = addSheet("OLD1", {40});
    sheet.setName("OLD1", false, rec);
    CreateEmptyFile(cncPath("OLD1.NC").c_str());
    {
        // A cancelled program: no file of the new name, the old one and the old name kept.
        SheetNcWriter writer(&job, {&sheet}, naming.get(), false);
        writer.sheet = &sheet;
        ASSERT_TRUE(writer.loadPlugin(rec, false));
        sheet.acquirePartList(5, rec, nullptr);
        std::atomic<int> cancel{1};
        EXPECT_EQ(writer.ncProgramStart(&cancel, "100", writer.ncFilePath("100"), true, true), 0);
        sheet.releaseList();
        EXPECT_FALSE(ncFile("100.NC"));
        EXPECT_TRUE(ncFile("OLD1.NC"));
        EXPECT_STREQ(sheet.name().c_str(), "OLD1");
    }
    SheetNcWriter writer(&job, {&sheet}, naming.get(), false);
    runAll(writer);
    EXPECT_TRUE(ncFile("100.NC"));
    EXPECT_FALSE(ncFile("OLD1.NC"));
    EXPECT_STREQ(sheet.name().c_str(), "100");
    EXPECT_EQ(sheet.sheetNumber, 100);

    // A name from elsewhere that climbs out of the NC folder deletes nothing.
    CreateEmptyFile((folder / "outside.NC").c_str());
    sheet.setName("../outside", false, rec);
    SheetNcWriter again(&job, {&sheet}, naming.get(), false);
    runAll(again);
    EXPECT_TRUE(FileExists((folder / "outside.NC").c_str()));
    EXPECT_STREQ(sheet.name().c_str(), "101");
}

TEST_F(SheetNcWriterTest, SinglePartNumbersFromTheChosenFileWithoutItsExtension)
{
    rec->ncExtension = "B3";
    JobPart* part = addPart(1, 80);
    SheetNcWriter::Questions questions;
    questions.notice = [](const char*, const char*, unsigned) {};
    questions.savePath = [&](String& path, const char* extension) {
        EXPECT_STREQ(extension, "B3");
        path = cncPath("0012.B3");
        return true;
    };
    int written = 0;
    std::unique_ptr<Sheet> sheet = WriteSheetNc(part, false, naming.get(), false, &questions, &written);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(ncFile("0012.B3"));
    EXPECT_EQ(WriterCount(trace(), "PPLProgramStart [12 "), 1);
    EXPECT_EQ(sheet->sheetNumber, 12);

    questions.savePath = [](String&, const char*) { return false; };
    DeleteFileA(tracePath.c_str());
    EXPECT_EQ(WriteSheetNc(part, false, naming.get(), false, &questions, &written), nullptr);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(WriterCount(trace(), "PPLFileCreate"), 0) << "a cancelled choice writes nothing";
}

} // namespace

namespace {

// Contours of one sheet: a fixture that places hand-made parts and reads what reached the plug-in.
class NcPartPathsTest : public SheetNcWriterTest {
protected:
    ToolTable& cutting() { return *rec->toolTable(0); }
    static void setTool(ToolTable& table, const char* code, double value)
    {
        table.tools.insertAt(new Tool(code, code, value, ToolKindNumber));
    }
    // The machine writes through one of the installation's plug-ins, cutting at 3000 a minute.
    void usePlugin(const char* name, const char* plugin)
    {
        rec->name = name;
        rec->pluginPath = nctest::PluginPath(plugin);
        rec->ncExtension = "B3";
        setTool(cutting(), "TI03", 3000);
    }

    JobPart* addShape(std::initializer_list<Island*> islands)
    {
        auto* item = new JobItem;
        item->itemName = "Item";
        auto* part = new JobPart(item, new Part, 0, 0, 1, 9, 0);
        for (Island* island : islands)
            part->geometry->appendIsland(island);
        part->number = 1;
        item->parts.insertAt(part);
        job.items.insertAt(item);
        return part;
    }

    // One sheet, each shape placed once at x, 100 (angle, copies and pitch as given), written.
    // prepared: cut in the machine's order (holes before the contours round them), as nesting leaves it.
    std::vector<std::string> writeShapes(std::vector<std::tuple<JobPart*, double, double, int, double>> places,
                                         SheetNcWriter** keep = nullptr, bool prepared = false,
                                         const std::function<void(Sheet&)>& edit = {})
    {
        DeleteFileA(tracePath.c_str());
        job.sheets.deleteAllObjects();
        auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(1000, 500, ""), nullptr, nullptr);
        for (auto& [part, x, angle, copies, pitch] : places)
            EXPECT_GT(sheet->layouts.addLayout(part, Point3(x, 100), angle, false, copies, pitch, 0), 0);
        sheet->assignMachine(&job, rec, nullptr);
        sheet->edgeSettings.applied = edgeOptions ? 1 : 0;
        sheet->edgeSettings.edgeLength1 = edgeLength1;
        if (prepared)
            sheet->prepareCutting(rec);
        if (edit)
            edit(*sheet);
        job.sheets.insertAt(sheet);
        writer = std::make_unique<SheetNcWriter>(&job, allSheets(), naming.get(), false);
        writer->questions.notice = [](const char*, const char*, unsigned) {};
        runAll(*writer);
        if (keep)
            *keep = writer.get();
        return trace();
    }

    static Island* Rectangle(double w, double h)
    {
        return PolygonIsland(IslandOuter, {Point3(0, 0), Point3(0, h), Point3(w, h), Point3(w, 0)}, 1);
    }
    static Island* Round(double diameter, int clockwise = 1, int kerf = 0)
    {
        auto* island = new Island(IslandOuter);
        auto* path = new IslandPath("CT", kerf);
        path->append(new CircleElement(diameter / 2, diameter / 2, diameter / 2, 0, clockwise));
        island->appendPath(path);
        return island;
    }

    std::unique_ptr<SheetNcWriter> writer;
    bool edgeOptions = false;   // the sheets written have their edge options applied
    double edgeLength1 = 0;     // ... with this first edge length
};

TEST_F(NcPartPathsTest, SmallContoursHolesAndPierces)
{
    // A 3 by 4 contour is cut only when the smallest contour is below both sides.
    setTool(cutting(), "TI21", 5);
    EXPECT_EQ(WriterCount(writeShapes({{addShape({Rectangle(3, 4)}), 10, 0, 1, 0}}), "PPLLineTo"), 0);
    cutting().tools.deleteAllObjects();
    setTool(cutting(), "TI21", 4);
    EXPECT_EQ(WriterCount(writeShapes({{addShape({Rectangle(3, 4)}), 10, 0, 1, 0}}), "PPLLineTo"), 4);

    // A hole of 6 below the table's limit of 8 becomes a centre mark of the marking tool.
    cutting().tools.deleteAllObjects();
    setTool(cutting(), "TI74", 1);
    setTool(cutting(), "TI06", 8);
    auto* marker = new ToolTable("Marker");
    marker->stem = "MT1";
    rec->toolTables.insertAt(marker);
    std::vector<std::string> lines = writeShapes({{addShape({Round(6)}), 10, 0, 1, 0}});
    EXPECT_EQ(WriterCount(lines, "PPLToolSelect \"MT1\""), 1);
    EXPECT_EQ(WriterCount(lines, "PPLPierce 13 103"), 1);
    EXPECT_EQ(WriterCount(lines, "PPLAnticlockwiseArcTo") + WriterCount(lines, "PPLClockwiseArcTo"), 0);

    // A pierce of 10 is larger than a hole of 8: one pierce at its centre, no contour.
    cutting().tools.deleteAllObjects();
    setTool(cutting(), "TI06", 10);
    lines = writeShapes({{addShape({Round(8)}), 10, 0, 1, 0}});
    EXPECT_EQ(WriterCount(lines, "PPLPierce "), 1);
    EXPECT_EQ(WriterCount(lines, "PPLPierce 14 104"), 1);
    EXPECT_EQ(WriterCount(lines, "PPLClockwiseArcTo"), 0);
}

TEST_F(NcPartPathsTest, CirclesAndArcsBelowTheResolution)
{
    std::vector<std::string> lines = writeShapes({{addShape({Round(50)}), 10, 0, 1, 0}});
    EXPECT_EQ(WriterCount(lines, "PPLClockwiseArcTo"), 2) << "two half circles";
    EXPECT_EQ(WriterCount(lines, "PPLClockwiseCircle"), 0);
    // The same for a machine that writes whole circles: one call.
    DeleteFileA(tracePath.c_str());
    job.sheets.deleteAllObjects();
    Sheet& sheet = addSheet("", {});
    EXPECT_GT(sheet.layouts.addLayout(addShape({Round(50)}), Point3(10, 100), 0, false, 1, 0, 0), 0);
    sheet.assignMachine(&job, rec, nullptr);
    SheetNcWriter whole(&job, allSheets(), naming.get(), false);
    whole.questions.notice = [](const char*, const char*, unsigned) {};
    rec->ncSwitches.fullCircles = 1;
    runAll(whole);
    rec->ncSwitches.fullCircles = 0;
    lines = trace();
    EXPECT_EQ(WriterCount(lines, "PPLClockwiseCircle"), 1);
    EXPECT_EQ(WriterCount(lines, "PPLClockwiseArcTo"), 0);

    // With a kerf side the circle starts and ends on straight stubs of 1: stub, one arc, stub.
    lines = writeShapes({{addShape({Round(50, 1, 1)}), 10, 0, 1, 0}});
    EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 2);
    EXPECT_EQ(WriterCount(lines, "PPLClockwiseArcTo"), 1);

    // An arc of radius 0.00001 between two lines is below three decimals: not written.
    auto* island = new Island(IslandOpen);
    auto* path = new IslandPath("CT");
    path->append(new LineElement(0, 0, 10, 0));
    path->append(new ArcElement(10, 0.00001, 0.00001, 270, 90, 0));
    path->append(new LineElement(10, 0.00002, 0, 20));
    island->appendPath(path);
    lines = writeShapes({{addShape({island}), 10, 0, 1, 0}});
    EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 2);
    EXPECT_EQ(WriterCount(lines, "PPLAnticlockwiseArcTo") + WriterCount(lines, "PPLClockwiseArcTo"), 0);
}

TEST_F(NcPartPathsTest, CopiesMoveUpForATopHomeCornerBetweenTorchCalls)
{
    rec->startCorner = CornerTopLeft;
    setTool(cutting(), "TI34", 10); // the table allows ten torches
    JobPart* part = addShape({Rectangle(40, 30)});
    auto firstTraverseY = [](const std::vector<std::string>& lines) {
        for (const std::string& line : lines)
            if (line.rfind("PPLTraverseTo ", 0) == 0)
                return std::stod(line.substr(line.rfind(' ') + 1));
        return -1.0;
    };
    const double single = firstTraverseY(writeShapes({{part, 10, 0, 1, 0}}));
    std::vector<std::string> lines = writeShapes({{part, 10, 0, 3, 100}});
    EXPECT_NEAR(firstTraverseY(lines) - single, 200, 1e-6);
    const std::vector<std::string> names = WriterCallNames(lines);
    const auto torches = std::find(names.begin(), names.end(), "PPLMultipleTorches");
    const auto cut = std::find(names.begin(), names.end(), "PPLLineTo");
    EXPECT_TRUE(torches < cut) << "the torches are set before the contour";
    EXPECT_EQ(WriterCount(lines, "PPLMultipleTorches 3 100 \"CT\""), 1);
    EXPECT_EQ(WriterCount(lines, "PPLMultipleTorches 1 "), 1) << "reset after the last part";
}

TEST_F(NcPartPathsTest, PassesAsTheControllerAsksUpToTheBound)
{
    JobPart* part = addShape({Rectangle(40, 30)});
    SetEnvironmentVariableA("RECPOST_PASSES", "1,1,0");
    std::vector<std::string> lines = writeShapes({{part, 10, 0, 1, 0}});
    EXPECT_EQ(WriterCount(lines, "PPLMoreToolPasses [1]"), 1);
    EXPECT_EQ(WriterCount(lines, "PPLMoreToolPasses [2]"), 1);
    EXPECT_EQ(WriterCount(lines, "PPLMoreToolPasses [3]"), 1);
    EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 12) << "the contour three times";

    SetEnvironmentVariableA("RECPOST_PASSES", "always");
    SheetNcWriter* kept = nullptr;
    lines = writeShapes({{part, 10, 0, 1, 0}}, &kept);
    EXPECT_EQ(WriterCount(lines, "PPLMoreToolPasses"), SheetNcWriter::MaximumPasses);
    EXPECT_EQ(kept->passLimitHits, 1);
    EXPECT_EQ(WriterCount(lines, "PPLProgramEnd"), 1) << "the program still ends";
}

// Height control off over the lead-in's first 4 and the lead-out's last 4, frozen over the last 3 and
// thawed for the last 2: the elements are cut where the positions fall.
TEST_F(NcPartPathsTest, HeightControlPositionsAlongTheLeads)
{
    setTool(cutting(), "TI103", 4);
    setTool(cutting(), "TI17", 3);
    setTool(cutting(), "TI18", 2);
    auto* island = new Island(IslandOuter);
    auto* in = new IslandPath("CT");
    in->processKind = ProcessLeadIn;
    in->append(new LineElement(-10, 0, 0, 0));
    island->appendPath(in);
    island->appendPath(LinePath({Point3(0, 0), Point3(0, 50), Point3(50, 50), Point3(50, 0), Point3(0, 0)}, false));
    auto* out = new IslandPath("CT");
    out->processKind = ProcessLeadOut;
    out->append(new LineElement(0, 0, 0, -10));
    island->appendPath(out);
    // The island goes to the writer as it is (a layout would lay its own leads).
    std::unique_ptr<Island> owned(island);
    Sheet& sheet = addSheet("", {40});
    SheetNcWriter writer(&job, {&sheet}, naming.get(), false);
    writer.sheet = &sheet;
    ASSERT_TRUE(writer.loadPlugin(rec, false));
    std::atomic<int> cancel{0};
    EXPECT_EQ(writer.emitIsland(&cancel, *island, "LEADS"), 1);
    writer.unloadPlugin();
    std::vector<std::string> names;
    for (const std::string& name : WriterCallNames(trace()))
        if (name.find("Height") != std::string::npos || name.find("Lead") != std::string::npos ||
            name == "PPLLineTo")
            names.push_back(name);
    const std::vector<std::string> expected = {
        "PPLHeightFreeze", "PPLHeightThaw", "PPLLeadInStart", "PPLDoHeightDisable", "PPLLineTo",
        "PPLDoHeightEnable", "PPLLineTo", "PPLLeadInEnd", "PPLLineTo", "PPLLineTo", "PPLLineTo", "PPLLineTo",
        "PPLLeadOutStart", "PPLLineTo", "PPLDoHeightDisable", "PPLDoHeightEnable", "PPLLineTo",
        "PPLDoHeightFreeze", "PPLLineTo", "PPLDoHeightThaw", "PPLLineTo", "PPLLeadOutEnd"};
    EXPECT_EQ(names, expected);
}

// A text on the marking layer: without strokes of a scribe font the plug-in gets the text itself, at the
// text's start, with the marking tool's height.
TEST_F(NcPartPathsTest, MarkingTextsReachThePlugin)
{
    auto* marker = new ToolTable("Marker");
    marker->stem = "MT1";
    setTool(*marker, "TI22", 5);
    rec->toolTables.insertAt(marker);
    auto* island = new Island(IslandOpen);
    auto* path = new IslandPath("MT1");
    path->append(new TextElement("AB12", 20, 30, 8, 0, 0, 1));
    island->appendPath(path);
    const std::vector<std::string> lines = writeShapes({{addShape({Rectangle(100, 60), island}), 10, 0, 1, 0}});
    EXPECT_EQ(WriterCount(lines, "PPLToolSelect \"MT1\""), 1);
    ASSERT_EQ(WriterCount(lines, "PPLText \"AB12\""), 1);
    for (const std::string& line : lines) {
        if (line.rfind("PPLText ", 0) == 0) {
            EXPECT_NE(line.find(" 5 0 "), std::string::npos) << "height 5 at angle 0: " << line;
        }
    }
}

// A controller that asks for corners of radius 5: a 100 square is cut as four sides of 90 and four
// quarter arcs, the last of them ending on a straight stub (the kerf side is given back on a line).
TEST_F(NcPartPathsTest, CornersRoundedWhenTheControllerAsks)
{
    SetEnvironmentVariableA("RECPOST_ROUNDING", "5");
    SheetNcWriter* kept = nullptr;
    const std::vector<std::string> lines = writeShapes({{addShape({Rectangle(100, 100)}), 10, 0, 1, 0}}, &kept);
    SetEnvironmentVariableA("RECPOST_ROUNDING", nullptr);
    EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 4 + 1);
    EXPECT_EQ(WriterCount(lines, "PPLClockwiseArcTo") + WriterCount(lines, "PPLAnticlockwiseArcTo"), 4);
    ToolUsageTally* tally = static_cast<Sheet*>(job.sheets.at(0))->usage();
    ASSERT_TRUE(tally->selectByName("CT1"));
    // The stub's chord is a little shorter than the arc it stands for.
    EXPECT_NEAR(tally->distances[size_t(tally->currentLine())], 4 * 90 + 2 * 3.14159265358979 * 5, 0.01);
}

TEST_F(NcPartPathsTest, UsageSumsPerToolEqualTheHandSums)
{
    setTool(cutting(), "TI03", 6000);
    setTool(cutting(), "TI27", 2);
    SheetNcWriter* kept = nullptr;
    writeShapes({{addShape({Rectangle(100, 100)}), 10, 0, 1, 0}, {addShape({Rectangle(50, 50)}), 200, 0, 1, 0}},
                &kept);
    ToolUsageTally* tally = static_cast<Sheet*>(job.sheets.at(0))->usage();
    ASSERT_NE(tally, nullptr);
    ASSERT_TRUE(tally->selectByName("CT1"));
    const int line = tally->currentLine();
    EXPECT_NEAR(tally->distances[size_t(line)], 400 + 200, 1e-9);
    // Feed 6000 a minute: 600 takes 6 s, and each of the two tool downs 2 s.
    EXPECT_NEAR(tally->times[size_t(line)], 6 + 2 * 2, 1e-9);
    EXPECT_EQ(tally->counts[size_t(line)], 2);
    EXPECT_EQ(tally->traverseCount, 2);
    // From home (0, 0) to the first square's start, then on to the second's: both starts read from the
    // traverses the plug-in heard.
    std::vector<Point3> starts;
    for (const std::string& text : trace())
        if (text.rfind("PPLTraverseTo ", 0) == 0) {
            double x = 0;
            double y = 0;
            std::sscanf(text.c_str(), "PPLTraverseTo %lf %lf", &x, &y);
            starts.push_back(Point3(x, y));
        }
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NEAR(tally->traverseDistance, Point3().distanceTo(starts[0]) + starts[0].distanceTo(starts[1]), 1e-6);
}

// A contour whose path begins with a mark (a match mark has no start point of its own): the torch goes to
// the first cut element's start, never to the no-value point.
TEST_F(NcPartPathsTest, ATraverseGoesToTheFirstCutElementPastAMark)
{
    auto* island = new Island(IslandOuter);
    auto* path = new IslandPath("CT", 0);
    path->append(new MarkElement(Point3(20, 0), "", 0, 0));
    const Point3 corners[] = {Point3(40, 0), Point3(0, 0), Point3(0, 30), Point3(40, 30), Point3(40, 0)};
    for (int i = 0; i + 1 < 5; ++i)
        path->append(new LineElement(corners[i].x, corners[i].y, corners[i + 1].x, corners[i + 1].y));
    island->appendPath(path);
    std::vector<Point3> starts;
    for (const std::string& text : writeShapes({{addShape({island}), 10, 0, 1, 0}}))
        if (text.rfind("PPLTraverseTo ", 0) == 0) {
            double x = 0;
            double y = 0;
            std::sscanf(text.c_str(), "PPLTraverseTo %lf %lf", &x, &y);
            starts.push_back(Point3(x, y));
        }
    ASSERT_FALSE(starts.empty());
    for (const Point3& p : starts) {
        EXPECT_LT(std::fabs(p.x), 1000) << p.x;
        EXPECT_LT(std::fabs(p.y), 1000) << p.y;
    }
    // The first line's start, placed at 10, 100.
    EXPECT_NEAR(starts[0].x, 50, 1e-6);
    EXPECT_NEAR(starts[0].y, 100, 1e-6);
}

TEST_F(NcPartPathsTest, RepeatedPartsCallTheirSubroutine)
{
    struct Case {
        const char* features;
        double angle;
        int repeated; // the second layout calls the first one's subroutine
    } cases[] = {
        {"FT8", 90, 1},
        {"FT8", 45, 0},
        {"FT6", 45, 1},
    };
    for (const Case& c : cases) {
        rec->enabledFeatures = c.features;
        JobPart* part = addShape({Rectangle(100, 40)});
        std::vector<std::string> lines = writeShapes({{part, 10, 0, 1, 0}, {part, 400, c.angle, 1, 0}});
        std::vector<std::string> starts;
        for (const std::string& line : lines)
            if (line.rfind("PPLPartStart", 0) == 0)
                starts.push_back(line);
        ASSERT_EQ(starts.size(), 2u) << c.features << " " << c.angle;
        // Values: width, height, start x, y, angle, index, reference x, y.
        double v[8] = {};
        std::sscanf(starts[1].c_str(), "PPLPartStart [%lf %lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3],
                    &v[4], &v[5], &v[6], &v[7]);
        if (c.repeated) {
            EXPECT_EQ(v[5], 0) << c.features << " " << c.angle;
            EXPECT_NEAR(v[4], c.angle, 1e-6) << "the turn from the first layout to this one";
            EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 4) << "no geometry for the repeat";
        } else {
            EXPECT_EQ(v[5], -1) << c.features << " " << c.angle;
            EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 8);
        }
        EXPECT_EQ(WriterCount(lines, "PPLSubroutineEnd"), 1);
    }
}

} // namespace

namespace {

// A cut start moved on the sheet as the sheet view moves it (the island's start, then its cut path's) is where
// the program written through zovizpost cuts from: read back, one of its cuts starts there.
TEST_F(NcPartPathsTest, AMovedCutStartIsWhereTheZovizProgramCutsFrom)
{
    usePlugin("ZOVIZ", "zovizpost");
    Point3 moved, kept;
    writeShapes({{addPart(1, 100), 20, 0, 1, 0}, {addPart(1, 100), 200, 0, 1, 0}}, nullptr, true, [&](Sheet& sheet) {
        LayoutGroup& group = sheet.layouts;
        std::unique_ptr<PartList> parts(group.buildCutPathParts(OutputCaches, nullptr, 0.0));
        // The same point of the other square, whose start stays: no cut starts there.
        CutPath* other = group.cutPaths.pathAt(1);
        ASSERT_NE(other, nullptr);
        ElementIterator same(MaskSelectableContour, other->island);
        ASSERT_EQ(same.seek(2), 1);
        kept = same.element()->midPoint();
        CutPath* path = group.cutPaths.pathAt(0);
        ASSERT_NE(path, nullptr);
        ASSERT_NE(path->island, nullptr);
        ElementIterator it(MaskSelectableContour, path->island);
        ASSERT_EQ(it.seek(2), 1);
        moved = it.element()->midPoint();
        ASSERT_TRUE(path->island->moveStartTo(moved, &it, false, 0.001));
        ElementIterator first(MaskSelectableContour, path->island);
        path->setStart(first.element()->startPoint(), path->objects.at(0), 1);
        group.clearCutPathIslands();
    });
    const String program = cncPath("100.B3");
    ASSERT_TRUE(FileExists(program.c_str()));
    NcProgramReader reader(rec, false);
    std::vector<String> lines;
    ASSERT_TRUE(NcProgramReader::readProgramLines(program.c_str(), lines));
    reader.parseText(lines, nullptr, false);
    const int elements = reader.buildElements();
    ASSERT_GT(elements, 8);
    double nearest = 1e9, nearestKept = 1e9;
    for (int i = 0; i < elements; ++i) {
        nearest = std::min(nearest, reader.element(i)->startPoint().distanceTo(moved));
        nearestKept = std::min(nearestKept, reader.element(i)->startPoint().distanceTo(kept));
    }
    EXPECT_LT(nearest, 0.01) << "a cut starts at (" << moved.x << ", " << moved.y << ")";
    EXPECT_GT(nearestKept, 1.0) << "the other square's cut does not start at its side's middle";
}

// A hand-made sheet for the installation's zoviz machine, written through zovizpost: squares with square
// and round holes and a disc. The program, the contours in machine coordinates and the tally's cut length
// go to the build folder for the outside readers; the project's own reader reads the program back here.
TEST_F(NcPartPathsTest, ZovizSheetReadsBackAsItWasCut)
{
    usePlugin("ZOVIZ", "zovizpost");
    std::vector<std::tuple<JobPart*, double, double, int, double>> places = {
        {addPart(1, 100, 40), 20, 0, 1, 0},
        {addPart(1, 150), 150, 0, 1, 0},
        {addShape({Rectangle(200, 80), Round(30, 0)}), 330, 0, 1, 0},
        {addShape({Round(60)}), 560, 0, 1, 0},
    };
    // A hole inside the last rectangle: move the round one into it.
    places[2] = {addShape({Rectangle(200, 80), [] {
                               Island* hole = Round(30, 0);
                               hole->kind = IslandInner;
                               hole->move(Point3(20, 25));
                               return hole;
                           }()}),
                 330, 0, 1, 0};
    writeShapes(places, nullptr, true);
    Sheet& sheet = *static_cast<Sheet*>(job.sheets.at(0));
    ASSERT_STREQ(sheet.name().c_str(), "100");
    const String program = cncPath("100.B3");
    ASSERT_TRUE(FileExists(program.c_str()));
    ToolUsageTally* tally = sheet.usage();
    ASSERT_NE(tally, nullptr);
    double tallyCut = 0;
    for (double d : tally->distances)
        tallyCut += d;

    // The contours as they were cut: the layouts' islands, on a sheet whose outline lies at the origin.
    sheet.acquirePartList(5, rec, nullptr);
    std::vector<std::vector<Point3>> contours;
    std::vector<Island*> islands;
    for (CutPath* cut : sheet.layouts.cutPaths.paths) {
        if (!cut || !cut->island)
            continue;
        islands.push_back(cut->island);
        std::vector<Point3> points;
        for (IslandPath* path : cut->island->paths)
            for (PathElement* element : path->elements)
                nctest::FlattenElement(*element, points);
        contours.push_back(points);
    }
    ASSERT_EQ(contours.size(), 6u) << "two outlines with holes, an outline and a disc";

    // The project's reader: every cut element on a contour, the total as the tally.
    NcProgramReader reader(rec, false);
    std::vector<String> lines;
    ASSERT_TRUE(NcProgramReader::readProgramLines(program.c_str(), lines));
    reader.parseText(lines, nullptr, false);
    const int elements = reader.buildElements();
    ASSERT_GT(elements, 10);
    EXPECT_NEAR(reader.totalLength(), tallyCut, tallyCut * 0.001);
    EXPECT_DOUBLE_EQ(reader.lengthAtLine(int(lines.size()) - 1), reader.totalLength());
    int onContour = 0;
    for (int i = 0; i < elements; ++i) {
        PathElement* element = reader.element(i);
        if (element->kind == KindLine && element->length() > 0) {
            double nearest = 1e9;
            for (Island* island : islands)
                nearest = std::min(nearest, island->distanceTo(element->midPoint(), nullptr, false));
            onContour += nearest <= 0.001 + 1e-9;
        }
    }
    EXPECT_GE(onContour, 12) << "the square sides are cut where the contours lie";
    // The part of what was read: a contour for every cut, which shapely holds against the cut contours.
    int material = -1, gauge = -1, quantity = 1;
    std::unique_ptr<Part> readPart(reader.makePart(material, gauge, quantity, false, 1));
    ASSERT_NE(readPart, nullptr);
    EXPECT_EQ(readPart->islandCount(), 6);
    nctest::WritePartSegments(*readPart, BINARY_DIR "/nc/zoviz-sheet.part-segments");
    sheet.releaseList();

    nctest::WriteForOutsideReaders(program, BINARY_DIR "/nc/zoviz-sheet", contours, tallyCut);
}

} // namespace

namespace {

// The end points of a word-address program's moves in machine coordinates: relative moves added up from
// the machine position of the program's start.
std::vector<Point3> ZovizMovePoints(const std::vector<String>& lines, Point3 start)
{
    std::vector<Point3> points;
    bool relative = false;
    Point3 at = start;
    for (const String& text : lines) {
        const std::string line = text.c_str();
        if (line.find("G91") != std::string::npos)
            relative = true;
        if (line.find("G90") != std::string::npos)
            relative = false;
        if (line.rfind("G00", 0) != 0 && line.rfind("G01", 0) != 0 && line.rfind("G02", 0) != 0 &&
            line.rfind("G03", 0) != 0)
            continue;
        auto word = [&](char letter, double current) {
            const size_t p = line.find(letter, 3);
            if (p == std::string::npos)
                return current;
            const double value = std::atof(line.c_str() + p + 1);
            return relative ? current + value : value;
        };
        at = Point3(word('X', at.x), word('Y', at.y));
        points.push_back(at);
    }
    return points;
}

// A 3000 by 1500 sheet with one 100 by 100 square at (100, 200), written for every home corner, in absolute
// and in relative coordinates, without and with a shop origin of (10, 20). Through zovizpost the square's
// corners are written where the home corner's rule puts them by hand (the home corner the machine's zero;
// for corners 1 and 2 machine x along the drawing's y), moved by the shop origin in the machine's axes,
// every cut on the table. The word-address, ESSI (p57post) and user-defined (userpost) programs all read
// back through their plug-in to the square. The programs are left in nc/home-corners for outside readers.
TEST_F(NcPartPathsTest, EveryHomeCornerCutsTheSquareOnTheTable)
{
    usePlugin("CORNERS", "zovizpost");
    JobPart* part = addShape({Rectangle(100, 100)});
    struct Case {
        int corner;
        double machine[4][2];   // the square's corners, the origin at the home corner
    } cases[] = {
        {0, {{100, 200}, {200, 200}, {200, 300}, {100, 300}}},
        {1, {{1300, 100}, {1300, 200}, {1200, 200}, {1200, 100}}},
        {2, {{200, 2900}, {200, 2800}, {300, 2800}, {300, 2900}}},
        {3, {{2900, 1300}, {2800, 1300}, {2800, 1200}, {2900, 1200}}},
    };
    const double square[4][2] = {{100, 200}, {200, 200}, {200, 300}, {100, 300}};
    const String kept = BINARY_DIR "/nc/home-corners";
    CreateDirectoryA(kept.c_str(), nullptr);
    for (const char* plugin : {"zovizpost", "p57post", "userpost"}) {
        rec->pluginPath = nctest::PluginPath(plugin);
        if (std::strcmp(plugin, "userpost") == 0)
            nctest::CopyUserPostConfig(*rec, "rs274");
        const bool wordAddress = std::strcmp(plugin, "zovizpost") == 0;
        for (const Case& c : cases)
            for (int mode : {0, 1})
                for (double shift : {0.0, 1.0}) {
                    const double ox = 10 * shift, oy = 20 * shift;
                    const std::string name = std::string(plugin) + "-corner" + std::to_string(c.corner) +
                                             (mode ? "-relative" : "-absolute") + (shift ? "-origin" : "");
                    rec->homeCorner = c.corner;
                    rec->startCorner = c.corner;
                    rec->coordinateMode = mode;
                    rec->originX = ox;
                    rec->originY = oy;
                    job.sheets.deleteAllObjects();
                    auto* sheet = new Sheet(-1, -1, nesttest::SheetOutline(3000, 1500, ""), nullptr, nullptr);
                    ASSERT_GT(sheet->layouts.addLayout(part, Point3(100, 200), 0, false, 1, 0, 0), 0);
                    sheet->assignMachine(&job, rec, nullptr);
                    job.sheets.insertAt(sheet);
                    SheetNcWriter writer(&job, allSheets(), naming.get(), false);
                    writer.questions.notice = [](const char*, const char*, unsigned) {};
                    writer.questions.overwrite = [](const char*, int& answer, int&) { answer = 6; };
                    runAll(writer);
                    const String program = cncPath((std::string(sheet->name().c_str()) + ".B3").c_str());
                    std::vector<String> lines;
                    ASSERT_TRUE(NcProgramReader::readProgramLines(program.c_str(), lines)) << name;
                    CopyFileA(program.c_str(), kept.plus("/").plus(name.c_str()).plus(".B3").c_str(), FALSE);

                    if (wordAddress) {
                        // The program starts at the home corner: the machine's zero less the shop origin.
                        const std::vector<Point3> points = ZovizMovePoints(lines, Point3(-ox, -oy));
                        ASSERT_FALSE(points.empty()) << name;
                        for (const auto& corner : c.machine) {
                            const Point3 expected(corner[0] - ox, corner[1] - oy);
                            const bool written = std::any_of(points.begin(), points.end(), [&](const Point3& p) {
                                return std::fabs(p.x - expected.x) < 0.006 && std::fabs(p.y - expected.y) < 0.006;
                            });
                            EXPECT_TRUE(written) << name << ": no move to (" << expected.x << ", " << expected.y << ")";
                        }
                        const bool crosswise = c.corner == 1 || c.corner == 2;
                        for (const Point3& p : points) {
                            EXPECT_GE(p.x, -ox - 0.006) << name;
                            EXPECT_GE(p.y, -oy - 0.006) << name;
                            EXPECT_LE(p.x, (crosswise ? 1500 : 3000) - ox + 0.006) << name;
                            EXPECT_LE(p.y, (crosswise ? 3000 : 1500) - oy + 0.006) << name;
                        }
                    }

                    // Read back through the plug-in's parser, the square's corners are its elements' ends.
                    NcProgramReader reader(rec, false);
                    reader.parseText(lines, nullptr, false);
                    const int elements = reader.buildElements();
                    ASSERT_GT(elements, 3) << name;
                    for (const auto& corner : square) {
                        bool met = false;
                        for (int i = 0; i < elements && !met; ++i) {
                            PathElement* element = reader.element(i);
                            if (element->kind == KindLine && element->length() > 1)
                                met = element->endPoint().distanceTo(Point3(corner[0], corner[1])) < 0.006;
                        }
                        EXPECT_TRUE(met) << name << ": read back without (" << corner[0] << ", " << corner[1] << ")";
                    }
                }
    }
}

} // namespace

namespace {

// One part with a square and a round hole, built the way the part checker leaves it (the outline clockwise,
// the holes anticlockwise) and the other way round, as parts from keyed sheet texts, imports or a
// benchmark come; prepared for the zoviz machine as a nest run prepares its sheets and written: in both
// programs both holes are cut before the outline round them.
TEST_F(NcPartPathsTest, HolesAreCutBeforeTheirOutlineWhicheverWayTheyRun)
{
    usePlugin("ZOVIZ", "zovizpost");
    for (bool checkerWay : {true, false}) {
        const std::string name = checkerWay ? "outline clockwise" : "outline anticlockwise";
        Island* outline = PolygonIsland(IslandOuter, SquareCorners(0, 0, 200, checkerWay));
        Island* square = PolygonIsland(IslandInner, SquareCorners(30, 30, 40, !checkerWay));
        Island* round = Round(50, checkerWay ? 0 : 1);
        round->kind = IslandInner;
        round->move(Point3(120, 120));
        // The holes first in the part, as a drawing often lists them: the order is the preparation's.
        JobPart* part = addShape({outline, square, round});
        writeShapes({{part, 100, 0, 1, 0}}, nullptr, true);
        Sheet& sheet = *static_cast<Sheet*>(job.sheets.at(0));
        std::vector<String> lines;
        ASSERT_TRUE(NcProgramReader::readProgramLines(cncPath((std::string(sheet.name().c_str()) + ".B3").c_str()).c_str(), lines));
        // Each cut from its tool on to its tool off, by the width of what it cut.
        std::vector<double> widths;
        double minX = 0, maxX = 0;
        bool cutting = false;
        for (const String& text : lines) {
            const std::string line = text.c_str();
            if (line == "M04") {
                cutting = true;
                minX = 1e9;
                maxX = -1e9;
            } else if (line == "M03" && cutting) {
                cutting = false;
                widths.push_back(maxX - minX);
            } else if (cutting && line.rfind("G0", 0) == 0 && line.find('X') != std::string::npos) {
                const double x = std::atof(line.c_str() + line.find('X') + 1);
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
        }
        ASSERT_EQ(widths.size(), 3u) << name;
        EXPECT_NEAR(widths.back(), 200, 1) << name << ": the outline is cut last";
        EXPECT_LT(widths[0], 60) << name;
        EXPECT_LT(widths[1], 60) << name;
    }
}

} // namespace

// Parts nested over the sheet's edge, written with the sheet's edge options applied: only what lies on the
// sheet is cut, half the kerf inside its edge, and the tool is lifted over an edge it meets.
namespace {

struct Move {
    std::string call;
    double x, y;
};

// The end points of the moves the plug-in was asked for.
std::vector<Move> TrimMoves(const std::vector<std::string>& lines)
{
    std::vector<Move> moves;
    for (const std::string& line : lines) {
        std::istringstream in(line);
        Move move;
        in >> move.call;
        if (move.call != "PPLLineTo" && move.call != "PPLTraverseTo" && move.call != "PPLClockwiseArcTo" &&
            move.call != "PPLAnticlockwiseArcTo")
            continue;
        if (in >> move.x >> move.y)
            moves.push_back(move);
    }
    return moves;
}

class SheetEdgeTrimTest : public NcPartPathsTest {
protected:
    // The reach of the moves: the smallest and largest x and y any move goes to.
    static Extent Reach(const std::vector<Move>& moves)
    {
        Extent box = Extent::fromBounds(1e9, 1e9, -1e9, -1e9);
        for (const Move& move : moves) {
            box.minX() = std::min(box.minX(), move.x);
            box.minY() = std::min(box.minY(), move.y);
            box.maxX() = std::max(box.maxX(), move.x);
            box.maxY() = std::max(box.maxY(), move.y);
        }
        return box;
    }
    // A slot with round ends: straight sides of the length from the origin along x, ends of the radius.
    static Island* Slot(double length, double radius)
    {
        auto* slot = new Island(IslandOuter);
        auto* path = new IslandPath("CT");
        path->append(new LineElement(0, 0, length, 0));
        path->append(new ArcElement(length, radius, radius, 270, 90, 0));
        path->append(new LineElement(length, 2 * radius, 0, 2 * radius));
        path->append(new ArcElement(0, radius, radius, 90, 270, 0));
        slot->appendPath(path);
        slot->orient();
        return slot;
    }
    static Island* Shifted(Island* island, double dx, double dy)
    {
        island->move(Point3(dx, dy));
        return island;
    }
    static int CountAt(const std::vector<Move>& moves, const char* call, double x)
    {
        int n = 0;
        for (const Move& move : moves)
            n += move.call == call && std::fabs(move.x - x) < 1e-6;
        return n;
    }
};

// One small sheet written for a machine with one of its settings changed: a long plate leaving a free strip
// of 400 at the right, and a disc. The rows say what each setting changes in the program or the sheet.
class MachineSettingsOutput : public NcPartPathsTest {
protected:
    // The first line of the trace that begins so, -1 when none.
    static int FirstLine(const std::vector<std::string>& lines, const std::string& prefix, int from = 0)
    {
        for (int i = from; i < int(lines.size()); ++i)
            if (lines[size_t(i)].compare(0, prefix.size(), prefix) == 0)
                return i;
        return -1;
    }
    // The cut of a rip along the sheet at x, up to the sheet's top.
    static std::string RipLine(double x)
    {
        char text[64];
        std::snprintf(text, sizeof text, "PPLLineTo %g 500", x);
        return text;
    }
};

TEST_F(MachineSettingsOutput, EachSettingChangesWhatItNames)
{
    // Marks are cut as the strokes of the installation's font (recpost writes no texts itself).
    auto* font = static_cast<ScribeFont*>(db->member(MemberScribeFont));
    ASSERT_NE(font, nullptr);
    if (font->count() == 0) {
        ASSERT_GT(font->load(SOURCE_DIR "/geometry/fonts/SCRIBE.FNT"), 0);
    }
    auto* marker = new ToolTable("Marker");
    marker->stem = "MT1";
    setTool(*marker, "TI22", 5);
    rec->toolTables.insertAt(marker);
    const double edge = InstalledNestOptions().edgeMargin + InstalledNestOptions().partGap;
    const double gap = InstalledNestOptions().partGap;
    using Check = std::function<void(const std::vector<std::string>&, Sheet&)>;
    // prepared: as nesting leaves a sheet (aligned, ripped, the contours given their kerf side).
    const struct {
        const char* what;
        bool prepared;
        std::function<void(Machine&)> set;
        Check check;
    } rows[] = {
        {"aligned to the nesting corner", true, [](Machine&) {},
         [&](const std::vector<std::string>&, Sheet& sheet) {
             EXPECT_NEAR(sheet.layoutsExtent(true).minX(), edge, 1e-9);
             EXPECT_NEAR(sheet.layoutsExtent(true).minY(), edge, 1e-9);
         }},
        {"align off", true, [](Machine& m) { m.alignToCorner = 0; },
         [](const std::vector<std::string>&, Sheet& sheet) {
             EXPECT_NEAR(sheet.layoutsExtent(true).minX(), 10, 1e-9) << "the layouts stay where they were";
             EXPECT_NEAR(sheet.layoutsExtent(true).minY(), 100, 1e-9);
         }},
        {"rip along, limit 300", true,
         [](Machine& m) {
             m.alignToCorner = 0;
             m.rip.ripX = 1;
             m.rip.ripXAtRight = 1;
             m.rip.ripXLimit = 300;
         },
         [&](const std::vector<std::string>& lines, Sheet& sheet) {
             ASSERT_NE(sheet.ripPart(), nullptr);
             EXPECT_EQ(sheet.ripPart()->islandCount(), 1);
             // The rip's "CT" line is cut along the strip's edge, up the sheet; its closing "NT0" path is not.
             EXPECT_EQ(WriterCount(lines, RipLine(600 + gap)), 1) << RipLine(600 + gap);
             EXPECT_EQ(WriterCount(lines, "PPLLineTo 1000 "), 0);
         }},
        {"rip along, limit 450", true,
         [](Machine& m) {
             m.alignToCorner = 0;
             m.rip.ripX = 1;
             m.rip.ripXAtRight = 1;
             m.rip.ripXLimit = 450;
         },
         [&](const std::vector<std::string>& lines, Sheet& sheet) {
             EXPECT_EQ(sheet.ripPart() ? sheet.ripPart()->islandCount() : 0, 0) << "the strip is narrower";
             EXPECT_EQ(WriterCount(lines, RipLine(600 + gap)), 0);
         }},
        {"half arcs", false, [](Machine&) {},
         [](const std::vector<std::string>& lines, Sheet&) {
             EXPECT_EQ(WriterCount(lines, "PPLClockwiseArcTo"), 2);
             EXPECT_EQ(WriterCount(lines, "PPLClockwiseCircle"), 0);
         }},
        {"whole circles", false, [](Machine& m) { m.ncSwitches.fullCircles = 1; },
         [](const std::vector<std::string>& lines, Sheet&) {
             EXPECT_EQ(WriterCount(lines, "PPLClockwiseArcTo"), 0);
             EXPECT_EQ(WriterCount(lines, "PPLClockwiseCircle"), 1);
         }},
        {"no traverse speed", false, [](Machine&) {},
         [](const std::vector<std::string>&, Sheet& sheet) {
             ASSERT_NE(sheet.usage(), nullptr);
             EXPECT_GT(sheet.usage()->traverseDistance, 0);
             EXPECT_EQ(sheet.usage()->traverseTime, 0);
         }},
        {"traverse speed 6000", false, [](Machine& m) { m.ncSwitches.traverseSpeed = 6000; },
         [](const std::vector<std::string>&, Sheet& sheet) {
             ASSERT_NE(sheet.usage(), nullptr);
             EXPECT_GT(sheet.usage()->traverseDistance, 0);
             EXPECT_NEAR(sheet.usage()->traverseTime, sheet.usage()->traverseDistance * 60 / 6000, 1e-9);
         }},
        {"marks with their part", false, [](Machine&) {},
         [](const std::vector<std::string>& lines, Sheet&) {
             const int firstContour = FirstLine(lines, "PPLToolSelect \"CT1\"");
             const int firstMark = FirstLine(lines, "PPLToolSelect \"MT1\"");
             ASSERT_TRUE(firstContour >= 0 && firstMark >= 0);
             EXPECT_LT(firstMark, firstContour) << "the plate's mark comes with the plate";
             EXPECT_GE(FirstLine(lines, "PPLToolSelect \"MT1\"", firstContour), 0) << "the disc's with the disc";
         }},
        {"mark everything first", false, [](Machine& m) { m.ncSwitches.markAllFirst = 1; },
         [](const std::vector<std::string>& lines, Sheet&) {
             const int firstContour = FirstLine(lines, "PPLToolSelect \"CT1\"");
             ASSERT_GE(firstContour, 0);
             EXPECT_GE(FirstLine(lines, "PPLToolSelect \"MT1\""), 0);
             EXPECT_LT(FirstLine(lines, "PPLToolSelect \"MT1\"", firstContour), 0) << "no mark after a contour";
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Machine saved;
        saved.assign(*rec);
        row.set(*rec);
        JobPart* plate = addShape({Rectangle(540, 60)});
        JobPart* disc = addShape({Round(50)});
        const std::vector<std::string> lines =
            writeShapes({{plate, 10, 0, 1, 0}, {disc, 550, 0, 1, 0}}, nullptr, row.prepared, [](Sheet& sheet) {
                const char* names[] = {"P1", "P2"};
                for (int i = 0; i < 2; ++i)
                    sheet.layouts.layout(i)->addMark(LayoutMark::Label, new TextElement(names[i], 5, 5, 8, 0, 0, 1),
                                                     0);
            });
        row.check(lines, *static_cast<Sheet*>(job.sheets.at(0)));
        rec->alignToCorner = saved.alignToCorner;
        rec->rip = saved.rip;
        rec->ncSwitches = saved.ncSwitches;
    }
}

// A machine group writes one sheet once per machine, each program with its machine's own switches.
TEST_F(MachineSettingsOutput, EachMachineOfAGroupWritesWithItsOwnSwitches)
{
    Machine& whole = addMachine("WHOLE");
    whole.ncPrefix = "whole/";
    whole.ncSwitches.fullCircles = 1;
    File(cncPath("whole/").c_str()).createFolder();
    auto* group = new MachineGroup("Line");
    group->machineNames = {String("WHOLE"), String("REC")};
    MachineGroupsOf(*db).add(group);
    const std::vector<std::string> lines = writeShapes({{addShape({Round(50)}), 10, 0, 1, 0}});
    // The programs one after the other: the group's other machine first, the sheet's own last.
    std::vector<std::vector<std::string>> programs;
    for (const std::string& line : lines) {
        if (line.rfind("PPLFileCreate", 0) == 0)
            programs.emplace_back();
        if (!programs.empty())
            programs.back().push_back(line);
    }
    ASSERT_EQ(programs.size(), 2u);
    EXPECT_NE(programs[0][0].find("whole/"), std::string::npos) << programs[0][0];
    EXPECT_EQ(WriterCount(programs[0], "PPLClockwiseCircle"), 1);
    EXPECT_EQ(WriterCount(programs[1], "PPLClockwiseCircle"), 0);
    EXPECT_EQ(WriterCount(programs[1], "PPLClockwiseArcTo"), 2);
}

// Home at the sheet origin: a single part's program moves the part's outline to (0, 0).
TEST_F(MachineSettingsOutput, HomeAtSheetOriginMovesASinglePartsOutline)
{
    for (int home : {0, 1}) {
        SCOPED_TRACE(home);
        rec->ncSwitches.homeAtSheetOrigin = home;
        auto* item = new JobItem;
        auto* disc = new Part;
        auto* island = new Island(IslandOuter);
        auto* path = new IslandPath("CT");
        path->append(new CircleElement(125, 75, 25, 0, 0));
        island->appendPath(path);
        disc->appendIsland(island);
        auto* part = new JobPart(item, disc, 0, 0, 1, 1, 0);
        item->parts.insertAt(part);
        job.items.insertAt(item);
        SheetNcWriter::Questions questions;
        questions.notice = [](const char*, const char*, unsigned) {};
        questions.overwrite = [](const char*, int& answer, int&) { answer = 6; };
        questions.savePath = [&](String& file, const char*) {
            file = cncPath("7.NC");
            return true;
        };
        int written = 0;
        std::unique_ptr<Sheet> sheet = WriteSheetNc(part, false, naming.get(), false, &questions, &written);
        ASSERT_EQ(written, 1);
        const Extent outline = sheet->extent(false);
        EXPECT_NEAR(outline.minX(), home ? 0 : 100, 1e-9);
        EXPECT_NEAR(outline.minY(), home ? 0 : 50, 1e-9);
    }
}

} // namespace

TEST_F(SheetEdgeTrimTest, OnlyWhatLiesOnTheSheetIsCut)
{
    // The sheet is 1000 by 500 from the origin; parts are placed by their lower left corner.
    JobPart* wide = addShape({Rectangle(100, 40)});
    std::vector<Move> moves = TrimMoves(writeShapes({{wide, -30, 0, 1, 0}}));
    EXPECT_TRUE(moves.empty()) << "without the edge options a part over the edge is not cut: the sheet is refused";

    edgeOptions = true;
    moves = TrimMoves(writeShapes({{wide, -30, 0, 1, 0}}));
    EXPECT_NEAR(Reach(moves).minX(), 0.5, 1e-6) << "half a millimetre inside the edge without a kerf";
    EXPECT_EQ(CountAt(moves, "PPLLineTo", 0.5), 1) << "the cut ends at the edge, which it does not follow";
    EXPECT_EQ(WriterCount(trace(), "PPLToolLower"), 1);

    // Half the cutting tool's kerf when that is larger.
    setTool(cutting(), "TI04", 3);
    moves = TrimMoves(writeShapes({{wide, -30, 0, 1, 0}}));
    EXPECT_NEAR(Reach(moves).minX(), 1.5, 1e-6);
    cutting().tools.deleteAllObjects();

    // Across the sheet from edge to edge: two cuts, the tool lifted and taken over between them.
    std::vector<std::string> lines = writeShapes({{addShape({Rectangle(1100, 40)}), -50, 0, 1, 0}});
    moves = TrimMoves(lines);
    EXPECT_NEAR(Reach(moves).minX(), 0.5, 1e-6);
    EXPECT_NEAR(Reach(moves).maxX(), 999.5, 1e-6);
    EXPECT_EQ(WriterCount(lines, "PPLToolLower"), 2);
    EXPECT_EQ(WriterCount(lines, "PPLToolRaise"), 3) << "after each cut, and the program's own";
    EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 2) << "the two long sides";

    // Over a corner: two sides of the part are left, and the edges are not cut.
    lines = writeShapes({{addShape({Shifted(Rectangle(100, 40), 0, 380)}), 950, 0, 1, 0}});
    moves = TrimMoves(lines);
    EXPECT_NEAR(Reach(moves).maxX(), 999.5, 1e-6);
    EXPECT_NEAR(Reach(moves).maxY(), 499.5, 1e-6);
    EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 2);

    // A disc over the bottom edge stays an arc, cut from edge to edge above it.
    lines = writeShapes({{addShape({Shifted(Round(60), 0, -130)}), 500, 0, 1, 0}});
    moves = TrimMoves(lines);
    EXPECT_GE(WriterCount(lines, "PPLClockwiseArcTo") + WriterCount(lines, "PPLAnticlockwiseArcTo"), 1);
    EXPECT_NEAR(Reach(moves).minY(), 0.5, 1e-6);

    // Wholly off the sheet: nothing is cut.
    lines = writeShapes({{addShape({Rectangle(50, 50)}), 1100, 0, 1, 0}});
    EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 0);
    EXPECT_EQ(WriterCount(lines, "PPLToolLower"), 0);

    // A side lying on the trimming line is the sheet's edge: the other three are cut.
    lines = writeShapes({{addShape({Rectangle(100, 40)}), 899.5, 0, 1, 0}});
    moves = TrimMoves(lines);
    EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 3);
    EXPECT_NEAR(Reach(moves).maxX(), 999.5, 1e-6);

    // Edges drawn in by 2 move the cutting contour by 2 with the kerf offset, on the cutting tool's table.
    edgeLength1 = -2;
    lines = writeShapes({{addShape({Rectangle(100, 40)}), 200, 0, 1, 0}});
    edgeLength1 = 0;
    moves = TrimMoves(lines);
    EXPECT_NEAR(Reach(moves).width(), 104, 1e-6);
    EXPECT_EQ(WriterCount(lines, "PPLToolSelect \"CT1\""), 1);
    EXPECT_EQ(rec->toolTables.count(), 1) << "the offset's own table is gone";

    // With the extra cut on, the layout's runs are those of the trimmed contour, each with the edge length
    // added, and a second program builds them again.
    NestOptions& options = InstalledNestOptions();
    const NestOptions kept(options);
    options.extraCut.on = 1;
    options.extraCut.angle = 10;
    options.edges.edgeLength1 = 5;
    writeShapes({{wide, -30, 0, 1, 0}});
    for (int program = 0; program < 2; ++program) {
        if (program == 1) {
            SheetNcWriter again(&job, allSheets(), naming.get(), false);
            again.questions.notice = [](const char*, const char*, unsigned) {};
            again.questions.overwrite = [](const char*, int& answer, int&) { answer = 6; };
            runAll(again);
        }
        NestLayout* layout = static_cast<Sheet*>(job.sheets.at(0))->layouts.layout(0);
        ASSERT_NE(layout->pathRuns, nullptr);
        ASSERT_EQ(layout->pathRuns->runs.count(), 4) << "three sides and the uncut edge";
        const double lengths[] = {69.5 + 5, 40 + 5, 69.5 + 5, 40};
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(layout->pathRuns->runs.at(i)->length, lengths[i], 1e-6) << i;
    }
    options.copy(kept);

    // In inches the cut keeps 0.02 inside the edge, and a round end over it stays an arc.
    GetDatabase().setup().unitSystem = 1;
    lines = writeShapes({{addShape({Slot(3, 1)}), 0.5, 0, 1, 0}});
    GetDatabase().setup().unitSystem = 0;
    moves = TrimMoves(lines);
    EXPECT_NEAR(Reach(moves).minX(), 0.02, 1e-9);
    EXPECT_EQ(WriterCount(lines, "PPLClockwiseArcTo") + WriterCount(lines, "PPLAnticlockwiseArcTo"), 3)
        << "the two ends of the arc the edge cuts, and the whole one";
}

TEST_F(SheetEdgeTrimTest, APartOverTheEdgeRepeatsOnlyOneCutTheSame)
{
    // With subroutines, the trimmed copy of a part is no repeat of the whole one; two copies trimmed alike are.
    rec->enabledFeatures = "FT6";
    edgeOptions = true;
    JobPart* part = addShape({Rectangle(100, 40)});
    auto repeatIndex = [](const std::vector<std::string>& lines, size_t which) {
        std::vector<std::string> starts;
        for (const std::string& line : lines)
            if (line.rfind("PPLPartStart", 0) == 0)
                starts.push_back(line);
        double v[8] = {};
        if (which < starts.size())
            std::sscanf(starts[which].c_str(), "PPLPartStart [%lf %lf %lf %lf %lf %lf %lf %lf", &v[0], &v[1], &v[2],
                        &v[3], &v[4], &v[5], &v[6], &v[7]);
        return v[5];
    };
    std::vector<std::string> lines = writeShapes({{part, 400, 0, 1, 0}, {part, -30, 0, 1, 0}});
    EXPECT_EQ(repeatIndex(lines, 1), -1);
    EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 4 + 3);
    EXPECT_NEAR(Reach(TrimMoves(lines)).minX(), 0.5, 1e-6);

    lines = writeShapes({{part, -30, 0, 1, 0}, {part, 400, 0, 1, 0}});
    EXPECT_EQ(repeatIndex(lines, 1), -1);
    lines = writeShapes({{part, -30, 0, 1, 0}, {addShape({Shifted(Rectangle(100, 40), 0, 200)}), -30, 0, 1, 0}});
    EXPECT_EQ(repeatIndex(lines, 1), 0) << "both trimmed alike";
    EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 3);
}

TEST_F(SheetEdgeTrimTest, TheToolIsLiftedOverAnUncutGap)
{
    // A square whose right side holds an uncut stretch of 10 between two cut ones.
    auto* island = new Island(IslandOuter);
    island->appendPath(LinePath({Point3(0, 0), Point3(0, 40), Point3(40, 40), Point3(40, 25)}, false, "CT"));
    auto* gap = new IslandPath("NT0");
    gap->append(new LineElement(40, 25, 40, 15));
    island->appendPath(gap);
    island->appendPath(LinePath({Point3(40, 15), Point3(40, 0), Point3(0, 0)}, false, "CT"));
    const std::vector<std::string> lines = writeShapes({{addShape({island}), 10, 0, 1, 0}});
    const std::vector<Move> moves = TrimMoves(lines);
    EXPECT_EQ(WriterCount(lines, "PPLToolLower"), 2);
    EXPECT_EQ(WriterCount(lines, "PPLLineTo"), 5);
    int across = 0;
    for (size_t i = 1; i < moves.size(); ++i)
        across += moves[i].call == "PPLTraverseTo" && std::fabs(moves[i - 1].y - 125) < 1e-6 &&
                  std::fabs(moves[i].y - 115) < 1e-6;
    EXPECT_EQ(across, 1) << "taken over the gap, not cut through it";

    // Two cut paths that meet are one cut, also in the program's first contour.
    auto* joined = new Island(IslandOuter);
    joined->appendPath(LinePath({Point3(0, 0), Point3(0, 40), Point3(40, 40)}, false, "CT"));
    joined->appendPath(LinePath({Point3(40, 40), Point3(40, 0), Point3(0, 0)}, false, "CT"));
    EXPECT_EQ(WriterCount(writeShapes({{addShape({joined}), 10, 0, 1, 0}}), "PPLToolLower"), 1);
}

// A sheet of parts over its edges for the installation's zoviz machine, written through zovizpost with the
// edge options applied: a square with a hole over the left edge, a disc over the bottom, a rectangle over
// the top right corner, a slot whose arc end runs over the right edge and a square on the sheet. The program,
// the cut stretches of the trimmed contours and the tally's cut length go to the build folder for the
// outside readers, which also hold every move to the sheet.
TEST_F(SheetEdgeTrimTest, ZovizEdgeSheetStaysOnTheSheet)
{
    usePlugin("ZOVIZ", "zovizpost");
    edgeOptions = true;
    writeShapes({{addPart(1, 100, 40), -30, 0, 1, 0},
                 {addShape({Shifted(Round(80), 0, -140)}), 300, 0, 1, 0},
                 {addShape({Shifted(Rectangle(120, 60), 0, 360)}), 920, 0, 1, 0},
                 {addShape({Slot(60, 20)}), 940, 0, 1, 0},
                 {addPart(1, 80), 500, 0, 1, 0}},
                nullptr, true);
    Sheet& sheet = *static_cast<Sheet*>(job.sheets.at(0));
    const String program = cncPath("100.B3");
    ASSERT_TRUE(FileExists(program.c_str()));
    double tallyCut = 0;
    for (double d : sheet.usage()->distances)
        tallyCut += d;

    // The stretches cut: each trimmed contour's paths but the uncut edges, one line each.
    sheet.acquirePartList(5, rec, nullptr);
    const Extent inner = Extent::fromBounds(0.5, 0.5, 999.5, 499.5);
    std::vector<std::vector<Point3>> stretches;
    int trimmed = 0;
    for (CutPath* cut : sheet.layouts.cutPaths.paths) {
        if (!cut || !cut->island)
            continue;
        DynPtrArray<Island> pieces(true);
        if (TrimIslandToBox(*cut->island, inner, pieces))
            ++trimmed;
        else
            pieces.insertAt(cut->island->clone(), -1);
        for (Island* piece : pieces)
            for (IslandPath* cutPath : piece->paths) {
                if (cutPath->name.equalsNoCase("NT0") || cutPath->count() == 0)
                    continue;
                std::vector<Point3> points;
                for (PathElement* element : cutPath->elements)
                    nctest::FlattenElement(*element, points);
                stretches.push_back(points);
            }
    }
    sheet.releaseList();
    EXPECT_EQ(trimmed, 5) << "the four parts over an edge and the hole of the first";

    nctest::WriteForOutsideReaders(program, BINARY_DIR "/nc/zoviz-edge-sheet", stretches, tallyCut);
}

// Three copies 150 apart driven by one path on a 1000 by 500 sheet, the third reaching over the top edge (or,
// from a top home corner, the first copy over the bottom). Every torch's copy stays on the sheet: the path
// is trimmed short by twice the pitch. For the bottom-left corner the program is also read back through
// zovizpost's word-address moves.
TEST_F(SheetEdgeTrimTest, EveryTorchsCopyStaysOnTheSheet)
{
    setTool(cutting(), "TI34", 10);
    edgeOptions = true;
    struct Case {
        int corner;
        double y;        // where the driving path's part lies
    } cases[] = {{CornerBottomLeft, 80}, {CornerTopLeft, -120}};
    for (const Case& c : cases) {
        rec->startCorner = rec->homeCorner = c.corner;
        // Placed at y 100: the driving copy spans 180 to 220 (bottom left), or -20 to 20 moved up by 300
        // for the top corner.
        JobPart* part = addShape({Shifted(Rectangle(100, 40), 0, c.y)});
        const std::vector<Move> moves = TrimMoves(writeShapes({{part, 200, 0, 3, 150}}));
        ASSERT_FALSE(moves.empty()) << c.corner;
        const Point3 offset = SheetTableOffset(*static_cast<Sheet*>(job.sheets.at(0)), *rec);
        const bool top = c.corner == CornerTopLeft; // the other copies lie below the driving one
        const Extent reach = Reach(moves);
        for (int k = 0; k < 3; ++k) {
            const double shift = (top ? -k : k) * 150.0;
            EXPECT_GE(reach.minY() - offset.y + shift, 0.5 - 1e-6) << c.corner << " copy " << k;
            EXPECT_LE(reach.maxY() - offset.y + shift, 499.5 + 1e-6) << c.corner << " copy " << k;
        }
        EXPECT_NEAR(top ? reach.minY() - offset.y : reach.maxY() - offset.y, top ? 300.5 : 199.5, 1e-6)
            << "trimmed no further than the edge the copies reach";
    }

    // Read back from the word-address program: the three copies' cut extents on the sheet.
    usePlugin("TORCHES", "zovizpost");
    rec->startCorner = rec->homeCorner = CornerBottomLeft;
    writeShapes({{addShape({Shifted(Rectangle(100, 40), 0, 80)}), 200, 0, 3, 150}});
    std::vector<String> lines;
    const String program = cncPath(static_cast<Sheet*>(job.sheets.at(0))->name().plus(".B3").c_str());
    ASSERT_TRUE(NcProgramReader::readProgramLines(program.c_str(), lines));
    const std::vector<Point3> points = ZovizMovePoints(lines, Point3());
    double top = -1e9, bottom = 1e9;
    for (const Point3& p : points)
        if (p.x > 150 && p.x < 350) { // the part's own moves, not the home or park moves
            top = std::max(top, p.y);
            bottom = std::min(bottom, p.y);
        }
    ASSERT_LT(bottom, top);
    EXPECT_GE(bottom, 0.5 - 0.006);
    EXPECT_LE(top + 2 * 150, 499.5 + 0.006) << "the third torch's copy";
}

// A 100 by 40 rectangle written through zovizpost and read back by the project's reader, in a metric and an
// imperial installation, with the machine in the installation's units (no setting of its own) and set to the
// other unit: every program reads back at the size it was cut, in the installation's units.
TEST_F(NcPartPathsTest, ProgramsReadBackAtTheirSizeInEitherUnits)
{
    usePlugin("UNITS", "zovizpost");
    struct Case {
        int imperial;      // the installation's unit system
        int forced;        // the machine has its own unit setting: the other unit
        const char* units; // the program's units word
    } cases[] = {{0, 0, "G71"}, {1, 0, "G70"}, {0, 1, "G70"}, {1, 1, "G71"}};
    for (const Case& c : cases) {
        const std::string name = std::string(c.imperial ? "imperial" : "metric") + (c.forced ? " forced" : "");
        GetDatabase().setup().unitSystem = c.imperial;
        rec->unitsForced = c.forced;
        rec->ncUnits = c.imperial ? 2 : 1;
        writeShapes({{addShape({Rectangle(100, 40)}), 20, 0, 1, 0}});
        const String program = cncPath(static_cast<Sheet*>(job.sheets.at(0))->name().plus(".B3").c_str());
        std::vector<String> lines;
        ASSERT_TRUE(NcProgramReader::readProgramLines(program.c_str(), lines)) << name;
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const String& line) { return line.find(c.units) > 0; }))
            << name << ": written in " << c.units;
        NcProgramReader reader(rec, false);
        reader.parseText(lines, nullptr, false);
        reader.buildElements();
        int material = -1, gauge = -1, quantity = 1;
        std::unique_ptr<Part> read(reader.makePart(material, gauge, quantity, false, 1));
        ASSERT_NE(read, nullptr) << name;
        Extent cut;
        read->extents(cut, MaskNoLeads);
        EXPECT_NEAR(cut.width(), 100, 0.02) << name;
        EXPECT_NEAR(cut.height(), 40, 0.02) << name;
        EXPECT_NEAR(cut.minX(), 20, 0.02) << name;
        EXPECT_NEAR(cut.minY(), 100, 0.02) << name;
    }
    GetDatabase().setup().unitSystem = 0;
    rec->unitsForced = 0;
}
