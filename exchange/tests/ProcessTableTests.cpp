// Stored processes: Process.BRX against bytes built from its layout, older and legacy blocks, the order of
// the table and the choice by name, the right to save, and the run of a process over fake job actions (the
// order of its steps, what a failed step does to the rest, and the settings it must leave as it found them).

#include "exchange/ProcessRun.h"
#include "exchange/ProcessTable.h"

#include "database/Database.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/Dictionary.h"
#include "foundation/IniFile.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "database/DatabaseHooks.h"
#include "nc/NcFileNaming.h"
#include "nesting/NestOptions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using archivetest::ObjectBlock;
using testkit::ScratchFolder;

void PrepareProcessClasses()
{
    static bool done = [] {
        dbtest::Prepare();
        RegisterNestOptions();
        RegisterProcessClasses();
        return true;
    }();
    (void)done;
}

Bytes Strings(std::initializer_list<const char*> texts)
{
    Bytes bytes;
    bytes.i32(int32_t(texts.size()));
    for (const char* text : texts)
        bytes.str(text);
    return bytes;
}

// A process with a value of its own in every field.
ProcessDefinition* FullProcess()
{
    auto* process = new ProcessDefinition("NEST-NC-PRINT");
    process->runNesting = 1;
    process->nestOptions.partGap = 4.5;
    process->nestOptions.edges.edgeLength1 = 12.25;
    process->printReports = 1;
    process->reportNames = {"Item List", "Nest Printout"};
    process->runNcOutput = 1;
    process->decoilerOutput = 1;
    process->decoilerOption = 3;
    process->createRemnants = 1;
    process->machineName = "ZOVIZ";
    process->forceMachine = 1;
    process->writeNcForGroup = 7;
    process->runExports = 1;
    process->jobExports = {"job"};
    process->itemExports = {"items", "items2"};
    process->nestExports = {"nests"};
    process->aexExports = {};
    process->partExports = {"parts"};
    return process;
}

Bytes FullProcessBlock()
{
    NestOptions options;
    options.partGap = 4.5;
    options.edges.edgeLength1 = 12.25;
    Bytes nesting;
    nesting.i32(1).add(ObjectBlock(options)).add(ObjectBlock(options.edges));
    Bytes reports;
    reports.i32(1).add(Strings({"Item List", "Nest Printout"}));
    Bytes nc;
    nc.i32(1).i32(0).i32(1).i32(3).i32(1).str("ZOVIZ").i32(1).i32(7);
    Bytes exports;
    exports.i32(1).add(Strings({"job"})).add(Strings({"items", "items2"})).add(Strings({"nests"})).add(Strings({}))
        .add(Strings({"parts"}));
    return Block(ProcessDefinition::TypeId, {Bytes().str("NEST-NC-PRINT"), nesting, reports, nc, exports});
}

// The first three parts of an older block: name, nesting, reports.
Bytes ShortProcessBlock(const char* name)
{
    Bytes nesting;
    NestOptions options;
    nesting.i32(1).add(ObjectBlock(options)).add(ObjectBlock(options.edges));
    return Block(ProcessDefinition::TypeId, {Bytes().str(name), nesting, Bytes().i32(1).add(Strings({"Item List"}))});
}

Bytes TableFile(std::initializer_list<Bytes> processes)
{
    Bytes body;
    body.i32(int32_t(processes.size()));
    for (const Bytes& process : processes)
        body.add(process);
    return Header(1).add(Block(ProcessTable::TypeId, {body}));
}

// The logged-in user's rights as the tables ask for them, for one test.
class RightsKeeper {
public:
    explicit RightsKeeper(unsigned rights) : saved(TheDatabaseHooks().hasRights)
    {
        granted() = rights;
        TheDatabaseHooks().hasRights = [](unsigned mask) { return (granted() & mask) == mask; };
    }
    ~RightsKeeper() { TheDatabaseHooks().hasRights = saved; }

private:
    static unsigned& granted()
    {
        static unsigned rights = 0;
        return rights;
    }
    bool (*saved)(unsigned);
};

class Processes : public ::testing::Test {
protected:
    void SetUp() override { PrepareProcessClasses(); }
    String path(const char* name) const { return folder / name; }

    ScratchFolder folder;
};

TEST_F(Processes, TheFileIsItsLayoutAndReadsBackIntoTheSameBytes)
{
    RightsKeeper rights(ProcessTable::SaveRight);
    ProcessTable table;
    table.add(FullProcess());
    table.add(new ProcessDefinition("empty"));
    ASSERT_TRUE(table.save(path("Process.BRX").c_str()));

    // The empty process: defaults everywhere, a legacy count of 0 and five empty lists.
    Bytes blankNesting;
    NestOptions defaults;
    blankNesting.i32(0).add(ObjectBlock(defaults)).add(ObjectBlock(defaults.edges));
    Bytes blankNc;
    blankNc.i32(0).i32(0).i32(0).i32(0).i32(0).str("").i32(0).i32(0);
    Bytes blankExports;
    blankExports.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    const Bytes blank = Block(ProcessDefinition::TypeId,
                              {Bytes().str("empty"), blankNesting, Bytes().i32(0).i32(0), blankNc, blankExports});
    EXPECT_EQ(testkit::ReadBytes(path("Process.BRX").c_str()), archivetest::AsString(TableFile({FullProcessBlock(), blank})));

    ProcessTable read;
    ASSERT_TRUE(read.load(path("Process.BRX").c_str()));
    ASSERT_EQ(read.count(), 2);
    const ProcessDefinition& full = *read.at(0);
    EXPECT_STREQ(full.machineName.c_str(), "ZOVIZ") << "the legacy list is written empty: the name stays as it was";
    EXPECT_EQ(full.nestOptions.partGap, 4.5);
    EXPECT_EQ(full.writeNcForGroup, 7);
    ASSERT_EQ(full.itemExports.size(), 2u);
    EXPECT_STREQ(full.itemExports[1].c_str(), "items2");
    ASSERT_TRUE(read.save(path("again.BRX").c_str()));
    EXPECT_EQ(testkit::ReadBytes(path("again.BRX").c_str()), testkit::ReadBytes(path("Process.BRX").c_str()));
}

TEST_F(Processes, AnOlderBlockEndingAfterTheReportsKeepsTheLaterChoicesOff)
{
    archivetest::WriteFileBytes(path("old.BRX").c_str(), TableFile({ShortProcessBlock("old")}));
    ProcessTable table;
    ASSERT_TRUE(table.load(path("old.BRX").c_str()));
    ASSERT_EQ(table.count(), 1);
    const ProcessDefinition& old = *table.at(0);
    EXPECT_STREQ(old.name.c_str(), "old");
    EXPECT_EQ(old.runNesting, 1);
    ASSERT_EQ(old.reportNames.size(), 1u);
    EXPECT_STREQ(old.reportNames[0].c_str(), "Item List");
    for (int choice : {old.runNcOutput, old.decoilerOutput, old.decoilerOption, old.createRemnants, old.forceMachine,
                       old.writeNcForGroup, old.runExports})
        EXPECT_EQ(choice, 0);
    EXPECT_TRUE(old.machineName.isEmpty());
    for (int kind = 0; kind <= 4; ++kind)
        EXPECT_TRUE(old.exportList(kind).empty()) << kind;
}

TEST_F(Processes, ALegacyMachineListGivesTheCurrentMachineWhenListedElseTheFirst)
{
    struct Case {
        const char* current;
        const char* stored;     // the machine name of part 4
        const char* expected;
    } cases[] = {
        {"M2", "", "M2"},
        {"M3", "", "M1"},
        {"", "", "M1"},
        {"M2", "M7", "M7"},   // a name of its own wins over the list
    };
    static const char* current = "";
    CurrentMachineNameSource saved = TheCurrentMachineNameSource();
    TheCurrentMachineNameSource() = [] { return String(current); };
    for (const Case& c : cases) {
        current = c.current;
        Bytes nc;
        nc.i32(1).add(Strings({"M1", "M2"})).i32(0).i32(0).i32(0).str(c.stored).i32(0).i32(0);
        NestOptions options;
        Bytes nesting;
        nesting.i32(0).add(ObjectBlock(options)).add(ObjectBlock(options.edges));
        const Bytes block = Block(ProcessDefinition::TypeId, {Bytes().str("legacy"), nesting, Bytes().i32(0).i32(0), nc});
        archivetest::WriteFileBytes(path("legacy.BRX").c_str(), TableFile({block}));
        ProcessTable table;
        ASSERT_TRUE(table.load(path("legacy.BRX").c_str()));
        ASSERT_EQ(table.count(), 1);
        EXPECT_STREQ(table.at(0)->machineName.c_str(), c.expected) << "current " << c.current;
        EXPECT_EQ(table.at(0)->runNcOutput, 1);
    }
    TheCurrentMachineNameSource() = saved;
}

TEST_F(Processes, NamesSortNaturallyIgnoringCaseAndTheLastOfEqualNamesIsFound)
{
    ProcessTable table;
    for (const char* name : {"Run 10", "run 9", "NEST", "nest", "Run 10"})
        table.add(new ProcessDefinition(name));
    table.processes.at(4)->writeNcForGroup = 2;   // the later of the two "Run 10"
    table.sortByName();
    std::vector<std::string> order;
    for (ProcessDefinition* process : table.processes)
        order.push_back(process->name.c_str());
    EXPECT_EQ(order, (std::vector<std::string>{"NEST", "nest", "run 9", "Run 10", "Run 10"}));

    EXPECT_EQ(table.findLast(String("Run 10")), 4);
    EXPECT_EQ(table.at(table.findLast(String("Run 10")))->writeNcForGroup, 2) << "equal names keep their order";
    EXPECT_EQ(table.findLast(String("RUN 10")), -1) << "case counts";
    EXPECT_EQ(table.findLast(String("nest")), 1);
    EXPECT_EQ(table.findLast(String("")), -1);
}

TEST_F(Processes, SavingNeedsTheRightToChangeSharedDataAndReadingFailuresStayQuiet)
{
    ProcessTable table;
    table.add(FullProcess());
    {
        RightsKeeper rights(0xFFFFFFFFu & ~ProcessTable::SaveRight);
        EXPECT_FALSE(table.save(path("Process.BRX").c_str()));
        EXPECT_FALSE(FileExists(path("Process.BRX").c_str()));
    }
    testkit::Messages messages;
    ProcessTable kept;
    kept.add(new ProcessDefinition("kept"));
    EXPECT_FALSE(kept.load(path("missing.BRX").c_str()));
    Bytes cut = TableFile({FullProcessBlock()});
    cut.v.resize(cut.v.size() - 9);
    archivetest::WriteFileBytes(path("cut.BRX").c_str(), cut);
    EXPECT_FALSE(kept.load(path("cut.BRX").c_str()));
    ASSERT_EQ(kept.count(), 1) << "a file that does not read leaves the table as it was";
    EXPECT_STREQ(kept.at(0)->name.c_str(), "kept");
    EXPECT_TRUE(messages.shown().empty());

    ProcessTable copy;
    copy.add(new ProcessDefinition("gone"));
    copy.assign(table);
    ASSERT_EQ(copy.count(), 1);
    EXPECT_NE(copy.at(0), table.at(0));
    EXPECT_STREQ(copy.at(0)->name.c_str(), "NEST-NC-PRINT");
    ASSERT_EQ(copy.at(0)->itemExports.size(), 2u);
    EXPECT_STREQ(copy.at(0)->itemExports[1].c_str(), "items2");
    EXPECT_EQ(copy.at(0)->nestOptions.partGap, 4.5);
}

// --- the run

class FakeReportKinds : public ProcessReportKinds {
public:
    struct Kind {
        std::string name;
        int active;
    };
    std::vector<Kind> kinds{{"Item List", 1}, {"Nest Printout", 0}, {"Part Labels", 1}};

    int kindCount() const override { return int(kinds.size()); }
    String kindName(int index) const override { return String(kinds[size_t(index)].name.c_str()); }
    int isActive(int index) const override { return kinds[size_t(index)].active; }
    void setActive(int index, int active) override { kinds[size_t(index)].active = active; }
    std::vector<int> flags() const
    {
        std::vector<int> marks;
        for (const Kind& kind : kinds)
            marks.push_back(kind.active);
        return marks;
    }
};

class FakeSteps : public ProcessStepActions {
public:
    std::vector<std::string> calls;
    std::string logText;
    ProcessStepResult nesting = ProcessStepResult::Done;
    ProcessStepResult nc = ProcessStepResult::Done;
    std::vector<std::string> exportsThatLoad;
    std::function<void()> duringNesting;

    void log(const char* text) override { logText += text; }
    void listReportTemplates() override { calls.push_back("list"); }
    ProcessStepResult runNesting() override
    {
        calls.push_back("nesting");
        if (duringNesting)
            duringNesting();
        return nesting;
    }
    ProcessStepResult writeNc(const String& machine, bool force) override
    {
        calls.push_back(std::string("nc ") + machine.c_str() + (force ? " forced" : ""));
        return nc;
    }
    ProcessStepResult runDecoilerOutput(int option) override
    {
        calls.push_back("decoiler " + std::to_string(option));
        return ProcessStepResult::Done;
    }
    ProcessStepResult createRemnants() override
    {
        calls.push_back("remnants");
        return ProcessStepResult::Done;
    }
    bool runExport(int kind, const String& name, bool& written, String& outputFile) override
    {
        calls.push_back("export " + std::to_string(kind) + " " + name.c_str());
        for (const std::string& loads : exportsThatLoad)
            if (loads == name.c_str()) {
                written = true;
                outputFile = String("C:/out/").plus(name.c_str());
                return true;
            }
        return false;
    }
    ProcessStepResult printReports() override
    {
        calls.push_back("reports");
        return ProcessStepResult::Done;
    }
};

// NC.INI as key=value lines by section, for a comparison key by key.
std::map<std::string, std::string> IniKeys(const String& path)
{
    std::ifstream in(path.c_str());
    std::map<std::string, std::string> keys;
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty() && line.front() == '[')
            section = line;
        else if (const size_t equals = line.find('='); equals != std::string::npos)
            keys[section + line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

class ProcessRuns : public Processes {
protected:
    void SetUp() override
    {
        Processes::SetUp();
        db = std::make_unique<Database>();
        nestOptions().partGap = 8.0;
        // The shop's NC.INI with a key of another section that no process touches.
        testkit::WriteBytes(path("NC.INI").c_str(), "[CNC FILENAMES]\nWRITE NC FOR GROUP=1\n[OTHER]\nKEEP=this\n");
        naming = std::make_unique<NcFileNaming>(folder.path.c_str(), 0);
        naming->save();
        context.database = db.get();
        context.reportKinds = &kinds;
        context.ncFileNaming = naming.get();
    }
    NestOptions& nestOptions() { return *static_cast<NestOptions*>(db->member(MemberNesting)); }
    ProcessDefinition& add(ProcessDefinition* process)
    {
        table.add(process);
        return *process;
    }
    int run(int index = 0) { return RunProcessSteps(table, index, context, steps); }
    std::string text(int message) const
    {
        const std::string found = DictionaryText(message);
        EXPECT_FALSE(found.empty()) << "no text " << message << " in the dictionary";
        return found;
    }

    std::unique_ptr<Database> db;
    std::unique_ptr<NcFileNaming> naming;
    FakeReportKinds kinds;
    FakeSteps steps;
    ProcessTable table;
    ProcessRunContext context;
};

TEST_F(ProcessRuns, AFailedNestingSkipsTheRestAndLeavesEverySettingAsItWas)
{
    ProcessDefinition& process = add(FullProcess());
    process.reportNames = {"Nest Printout"};
    const auto iniBefore = IniKeys(path("NC.INI"));
    const std::vector<int> flagsBefore = kinds.flags();
    steps.nesting = ProcessStepResult::Failed;
    steps.duringNesting = [&] {
        // The process's settings are in force while it nests.
        EXPECT_EQ(nestOptions().partGap, 4.5);
        EXPECT_EQ(kinds.flags(), (std::vector<int>{0, 1, 0}));
        EXPECT_EQ(IniKeys(path("NC.INI"))["[CNC FILENAMES]WRITE NC FOR GROUP"], "7");
    };

    EXPECT_EQ(run(), 0);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"list", "nesting"})) << "no NC, exports or printing";
    EXPECT_EQ(nestOptions().partGap, 8.0);
    EXPECT_EQ(kinds.flags(), flagsBefore);
    EXPECT_EQ(IniKeys(path("NC.INI")), iniBefore);
    EXPECT_NE(steps.logText.find(text(8652) + " " + text(8653)), std::string::npos) << steps.logText;
    EXPECT_EQ(steps.logText.substr(steps.logText.size() - text(784).size()), text(784));
}

TEST_F(ProcessRuns, EveryStepRunsInOrderAndAFailedNcStepFailsTheRunItNames)
{
    ProcessDefinition& process = add(FullProcess());
    process.aexExports = {"aex"};
    steps.exportsThatLoad = {"items", "items2", "nests", "job", "aex", "parts"};
    EXPECT_EQ(run(), 1) << steps.logText;
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"list", "nesting", "nc ZOVIZ forced", "decoiler 3", "remnants",
                                                     "export 0 items", "export 0 items2", "export 2 nests",
                                                     "export 1 job", "export 4 aex", "export 3 parts", "reports"}));
    EXPECT_EQ(steps.logText.find("\n" + text(3471) + " \"NEST-NC-PRINT\""), 0u) << steps.logText;
    EXPECT_NE(steps.logText.find(text(3986) + " \"C:/out/parts\""), std::string::npos);
    EXPECT_EQ(steps.logText.find(text(8652)), std::string::npos);
    EXPECT_NE(steps.logText.find(text(8650)), std::string::npos);

    steps = FakeSteps();
    steps.exportsThatLoad = {"items", "items2", "nests", "job", "aex", "parts"};
    steps.nc = ProcessStepResult::Failed;
    EXPECT_EQ(run(), 0);
    EXPECT_NE(steps.logText.find(text(8652) + " " + text(8654)), std::string::npos) << steps.logText;
    EXPECT_EQ(steps.logText.substr(steps.logText.size() - text(784).size()), text(784));
    EXPECT_EQ(steps.calls.back(), "reports") << "only a failed nesting stops the later steps";
}

TEST_F(ProcessRuns, AnExportThatDoesNotLoadIsLoggedByNameAndFailsTheRun)
{
    ProcessDefinition& process = add(new ProcessDefinition("exports"));
    process.runExports = 1;
    process.itemExports = {"missing"};
    process.jobExports = {"job"};
    steps.exportsThatLoad = {"job"};
    EXPECT_EQ(run(), 0);
    EXPECT_NE(steps.logText.find(text(3985) + " \"missing\""), std::string::npos) << steps.logText;
    EXPECT_NE(steps.logText.find(text(3986) + " \"C:/out/job\""), std::string::npos) << "the next name still runs";
    EXPECT_NE(steps.logText.find(text(8652) + " " + text(8657)), std::string::npos);
}

TEST_F(ProcessRuns, AProcessWithoutStepsLogsItsStartAndEndAndChangesNothing)
{
    add(new ProcessDefinition("nothing"));
    const auto iniBefore = IniKeys(path("NC.INI"));
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(steps.calls, (std::vector<std::string>{"list"}));
    EXPECT_EQ(steps.logText, "\n" + text(3471) + " \"nothing\"\n" + text(8650));
    EXPECT_EQ(IniKeys(path("NC.INI")), iniBefore);

    steps = FakeSteps();
    EXPECT_EQ(run(1), 0) << "no process at that index";
    EXPECT_EQ(run(-1), 0);
    EXPECT_TRUE(steps.calls.empty());
    EXPECT_TRUE(steps.logText.empty());
}

TEST_F(ProcessRuns, PrintingMarksOnlyTheChosenReportsForTheRun)
{
    ProcessDefinition& process = add(new ProcessDefinition("print"));
    process.printReports = 1;
    process.reportNames = {"Part Labels", "part labels", "Unknown"};
    std::vector<int> during;
    struct Recorder : FakeSteps {
        FakeReportKinds* kinds = nullptr;
        std::vector<int>* seen = nullptr;
        ProcessStepResult printReports() override
        {
            *seen = kinds->flags();
            return FakeSteps::printReports();
        }
    } recorder;
    recorder.kinds = &kinds;
    recorder.seen = &during;
    EXPECT_EQ(RunProcessSteps(table, 0, context, recorder), 1);
    EXPECT_EQ(during, (std::vector<int>{0, 0, 1})) << "exact names only";
    EXPECT_EQ(kinds.flags(), (std::vector<int>{1, 0, 1}));
}

TEST(ProcessElapsedTime, EachNonZeroPartWithItsUnit)
{
    PrepareProcessClasses();
    const std::string hours = DictionaryText(2602), minutes = DictionaryText(2194), seconds = DictionaryText(617);
    ASSERT_FALSE(hours.empty() || minutes.empty() || seconds.empty()) << "the units' names come from the dictionary";
    struct Case {
        unsigned start, now;
        std::string expected;
    } cases[] = {
        {1000, 1000 + 3723000, " 1 " + hours + " 2 " + minutes + " 3 " + seconds},
        {0, 59000, " 59 " + seconds},
        {5000, 5000 + 3600000, " 1 " + hours},
        {5000, 5999, " 0 " + seconds},   // under a second
        {70000, 1000, ""},   // a start after now
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ElapsedTimeText(c.start, c.now).c_str(), c.expected.c_str()) << c.start << " " << c.now;
}

} // namespace
