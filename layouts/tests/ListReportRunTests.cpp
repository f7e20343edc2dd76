// The list report's runs over the job's sheets through the record context's hooks (a fixture job of two
// sheets of three layouts), and the items absent in the job's current revision.

#include "ReportKit.h"

#include "database/ColumnSet.h"
#include "database/FilterTerm.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobRevision.h"
#include "layouts/ListReport.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/ToolTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace reportkit;

namespace {

// Stand-ins for the nesting's objects: the hooks hand them out as the opaque sheet, layout and part.
struct RunPart {
    std::string name;
    // Copies of this part on the layout. The parts report gives one row for each copy, not one for
    // each part.
    int quantity;
};
struct RunLayout {
    std::vector<RunPart> parts;
};
struct RunSheet {
    std::string name;
    std::vector<RunLayout> layouts;
    // Points into the test's database and is not owned here.
    const Machine* machine;
};

// One list for the whole process, because the hooks capture nothing and must find the sheets by
// themselves. The addresses they hand out are those of its elements, so the list must not change
// during a run.
std::vector<RunSheet>& RunSheets()
{
    static std::vector<RunSheet> sheets;
    return sheets;
}

const RunSheet* RunSheetOf(const void* p) { return static_cast<const RunSheet*>(p); }
const RunLayout* RunLayoutOf(const void* p) { return static_cast<const RunLayout*>(p); }

// What a row shows: the sheet's name, the part's name, the machine's and the tool's.
class RunField : public ReportField {
public:
    explicit RunField(int id) : ReportField(id, "Run", "", 0) {}
    ReportField* clone() const override { return new RunField(*this); }
    // The text stays empty where the record has no such object, for instance a part's name in a
    // run over sheets. The casts undo those made in the hooks; a pointer from elsewhere would be
    // misread here.
    void valueText(String& out, int, int, UnitCode, int) const override
    {
        out = "";
        if (!context)
            return;
        if (id == SheetNameField && context->sheet)
            out = RunSheetOf(context->sheet)->name.c_str();
        else if (id == PartNameField && context->part)
            out = static_cast<const RunPart*>(static_cast<const void*>(context->part))->name.c_str();
        else if (id == MachineNameField && context->machine)
            out = context->machine->name;
    }
    static constexpr int SheetNameField = 21, PartNameField = 22, MachineNameField = 23;
};

class ListReportRuns : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // SetUp runs for each test, but a local static is initialised once in the process, so the
        // machine tables are registered a single time.
        static const bool machinesRegistered = [] {
            RegisterMachineTables();
            return true;
        }();
        (void)machinesRegistered;
        // A database of the test's own holds exactly three machines, so the machine report cannot
        // pick up others. The pointers taken below stay good while it lives.
        own = std::make_unique<Database>();
        SetCurrentDatabase(own.get());
        for (const char* name : {"Plasma", "Router", "Idle"}) {
            auto* machine = new Machine();
            machine->name = name;
            MachinesOf(*own).machines.insertAt(machine);
        }
        for (int id : {RunField::SheetNameField, RunField::PartNameField, RunField::MachineNameField})
            GetTableRegistry().add(new RunField(id));
        const Machine* plasma = MachinesOf(*own).machine(0);
        const Machine* router = MachinesOf(*own).machine(1);
        // The last layout of Sheet 1 has no parts and must add no row. No sheet uses the machine
        // Idle.
        RunSheets() = {
            {"Sheet 1", {{{{"A", 2}, {"B", 1}}}, {{{"C", 1}}}, {{}}}, plasma},
            {"Sheet 2", {{{{"D", 3}}}, {{{"E", 1}, {"F", 1}}}, {{{"G", 1}}}}, router},
        };
        // The hooks are shared by the whole process. They are copied before the first one is
        // replaced, so that TearDown can put all of them back.
        saved = TheRecordContextHooks();
        RecordContextHooks& hooks = TheRecordContextHooks();
        hooks.sheetCount = [](const Job*) { return static_cast<int>(RunSheets().size()); };
        // An index out of range gives null, as in layoutAt below, instead of an address outside
        // the list.
        hooks.sheetAt = [](const Job*, int i) {
            return i >= 0 && i < static_cast<int>(RunSheets().size()) ? reinterpret_cast<Sheet*>(&RunSheets()[i]) : nullptr;
        };
        hooks.layoutCount = [](const Sheet* s) { return static_cast<int>(RunSheetOf(s)->layouts.size()); };
        hooks.layoutAt = [](const Sheet* s, int i) {
            auto& layouts = const_cast<RunSheet*>(RunSheetOf(s))->layouts;
            return i >= 0 && i < static_cast<int>(layouts.size()) ? reinterpret_cast<NestLayout*>(&layouts[i]) : nullptr;
        };
        // Finds the part for a running copy number by taking off each part's quantity in turn.
        // With A twice and B once, copies 0 and 1 are A; copy 2 becomes 0 after A and is B; copy 3
        // runs past both and gives null, which marks the end of the layout.
        hooks.partAtCopy = [](const NestLayout* l, int copy) -> NestPart* {
            for (const RunPart& part : RunLayoutOf(l)->parts) {
                if (copy < part.quantity)
                    return reinterpret_cast<NestPart*>(const_cast<RunPart*>(&part));
                copy -= part.quantity;
            }
            return nullptr;
        };
        hooks.sheetMachine = [](const Sheet* s) { return RunSheetOf(s)->machine; };
    }
    void TearDown() override
    {
        TheRecordContextHooks() = saved;
        // The fixture's database becomes current again before the test's own is destroyed, so the
        // current database is never a deleted one.
        SetCurrentDatabase(&db);
        own.reset();
        ReportFixture::TearDown();
    }
    // Runs the report with a single column of the given field and returns that column's texts. The
    // sections are replaced each time, so one report can serve several runs in a test.
    std::vector<std::string> rowsOf(ListReport& report, int kind, int fieldId)
    {
        report.sections.deleteAllObjects();
        report.sections.insertAt(new ColumnSet())->columns.insertAt(new FilterTerm(fieldId));
        report.run(kind, nullptr, 0, -1);
        std::vector<std::string> out;
        // Starts at 1 because row 0 is no record: two sheets give exactly two texts from here.
        for (int r = 1; r < report.rows.count(); ++r)
            out.push_back(report.rows.at(r)->columns.at(0)->text.c_str());
        return out;
    }

    std::unique_ptr<Database> own;
    RecordContextHooks saved;
};

// The same report runs three times, so each run must start without the rows of the one before. The
// parts add up over both sheets to 2 + 1 + 1 + 3 + 1 + 1 + 1 = 10 rows, in the order of sheets,
// layouts and parts.
TEST_F(ListReportRuns, SheetsPartsAndMachinesEachGiveTheirRows)
{
    Job job;
    ListReport report(&job);
    EXPECT_EQ(rowsOf(report, ReportKindSheets, RunField::SheetNameField), (std::vector<std::string>{"Sheet 1", "Sheet 2"}));
    EXPECT_EQ(rowsOf(report, ReportKindParts, RunField::PartNameField),
              (std::vector<std::string>{"A", "A", "B", "C", "D", "D", "D", "E", "F", "G"}))
        << "each placed part once per copy";
    EXPECT_EQ(rowsOf(report, ReportKindMachines, RunField::MachineNameField), (std::vector<std::string>{"Plasma", "Router"}))
        << "one row per machine used, none for the idle one";
}

TEST_F(ListReportRuns, AnItemAbsentInTheCurrentRevisionIsListedOnlyWhenAsked)
{
    Job job;
    for (const char* name : {"Kept", "Removed"}) {
        auto* item = new JobItem();
        item->itemName = name;
        job.addItem(item, false, false);
    }
    job.currentRevision = 1;
    JobItem* removed = job.itemAt(1);
    removed->revisionHistory = new RevisionHistory();
    // The entry's revision equals the job's current one, which makes the item absent now. The item
    // Kept gets no history here and counts as present.
    removed->revisionHistory->add(new RevisionEntry(1, RevisionRemoved));
    // Checked first, so that a wrong fixture is not taken for a fault in the report's filter.
    ASSERT_TRUE(removed->isAbsentInRevision(1));
    ListReport report(&job);
    // The same job and report serve both rounds; only the flag changes, and the removed item comes
    // back in its place after Kept.
    for (const bool include : {false, true}) {
        SCOPED_TRACE(include);
        report.includeAbsent = include ? 1 : 0;
        EXPECT_EQ(rowsOf(report, ReportKindItems, NameField),
                  include ? (std::vector<std::string>{"Kept", "Removed"}) : (std::vector<std::string>{"Kept"}));
    }
}

} // namespace
