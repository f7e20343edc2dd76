// A list over a fixture job: one column of each field class that reads a job item, then one of each that
// reads a nest sheet, its layouts and a remnant; every cell is the text the field base's draw writes (all
// instances of a multi-valued field, one per line). The lines equal reports/tests/field-list.golden; the
// list this run made is kept as reports/field-list.txt in the build folder.

#include "costing/tests/ItemCostingKit.h"

#include "database/FieldElement.h"
#include "database/RecordContext.h"
#include "database/TableRegistry.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/PartGroup.h"
#include "nesting/LayoutRecords.h"
#include "nesting/NestLayout.h"
#include "nesting/NestPartList.h"
#include "nesting/RemnantRecord.h"
#include "nesting/Sheet.h"
#include "database/ToolUsageTally.h"
#include "reports/ReportFieldCatalogue.h"
#include "reports/fields/AncillaryRecordField.h"
#include "reports/tests/SilencerKit.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/AncillaryReference.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/DamperReference.h"
#include "tables/components/RolledShell.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/StiffenerPosition.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/SupportReference.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>

namespace {

// typeid on a reference to a polymorphic object gives the class of the object itself, not
// ReportField, so each row names the concrete field class. Renaming such a class, or moving it to
// another namespace, therefore changes the list.
std::string ClassOf(const ReportField& field)
{
    int status = 0;
    // With no buffer passed in, __cxa_demangle allocates the name with malloc. It is copied into a
    // std::string and then released with free, not delete. On failure the pointer is null, which
    // free accepts, and the row shows "?".
    char* readable = abi::__cxa_demangle(typeid(field).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : "?";
    std::free(readable);
    return name;
}

// The cell of one column: the field found by id in the catalogue, drawn for an element without caption
// that shows every instance.
std::string Cell(RecordContext& row, int id)
{
    ReportField* field = GetTableRegistry().find(id);
    if (!field)
        return "(no field)";
    // The row is bound to a clone, so the registered field never keeps a pointer to a context that
    // ends with the test. The unique_ptr deletes the clone when the cell is done.
    std::unique_ptr<ReportField> column(field->clone());
    column->setContext(&row);
    FieldElement element;
    element.extraFlag = 0;
    element.instanceIndex = -1;
    std::string text = column->cellText(&element).c_str();
    // Keeps a many-line cell on one line of the list: "a\r\nb" becomes "a | b". The replacement
    // holds no line break, so searching again from the same place finds the next one and the loop
    // ends.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
        text.replace(at, 2, " | ");
    return std::to_string(id) + "\t" + ClassOf(*column) + "\t" + text + "\n";
}

// Two objects are easily confused here: document is the Job that the contexts are built on, while
// the inherited job is the item set as their record.
class FieldListGoldenTest : public costtest::ItemCostingTest {
protected:
    void SetUp() override
    {
        ItemCostingTest::SetUp();
        // Emptied first so that no text stored earlier can show up in a cell; only the numbers
        // listed below have one.
        TheDictionary().clear();
        const std::pair<int, const char*> texts[] = {{38, "None"},      {65, "No"},       {66, "Yes"},
                                                     {136, "Unnamed"},  {177, "Make part"}, {12066, "Original"},
                                                     {4630, "Outer element body"}};
        for (auto [number, text] : texts)
            TheDictionary().storeText(text, number);
        // Must run before the first call of Cell, which finds its columns by id in the registry.
        RegisterReportFields(FieldGroupAll);
        document.header.name = "Tower 7";
        document.header.companyAddress.value = 2.5;
        job.quantity = 4;
        job.itemName = "Bend 1";

        const int flange = ConnectorsOf(*db)->add(new RectangularConnector("Flange"));
        const int spigot = ConnectorsOf(*db)->add(new CircularConnector("Spigot"));
        // The ends refer to the connectors by the numbers add returned. List 0 goes to
        // job.connectors and list 1 to job.secondPassConnectors, so the item gets two flanges in
        // the first and one spigot in the second.
        const struct {
            int list, record;
            double width, depth;
        } ends[] = {{0, flange, 300, 200}, {0, flange, 200, 300}, {1, spigot, 250, 0}};
        for (const auto& end : ends) {
            auto* reference = new ConnectorReference(end.record, "", end.list ? 2 : 1);
            reference->setEndSize(end.width, end.depth);
            (end.list ? job.secondPassConnectors : job.connectors).insertAt(reference);
        }
        auto* seam = new SeamReference(1, 0, 1, "Long");
        seam->cachedLength = 2500;
        seam->lengthCached = 1;
        job.seams.insertAt(seam);
        job.dampers.insertAt(new DamperReference(0, 0, "D1"));
        job.airturns.insertAt(new AirturnReference(0));
        // Two references to the same record 0, so the list of airturns has more than one instance.
        job.airturns.insertAt(new AirturnReference(0));
        auto* splitter = new SplitterReference(0);
        splitter->blades = {Point3(300, 200), Point3(250, 200)};
        job.splitters.insertAt(splitter);
        auto* stiffener = new StiffenerReference;
        stiffener->length = 2000;
        for (double at : {100.0, 900.0}) {
            auto* position = new StiffenerPosition;
            position->position = at;
            stiffener->positions.insertAt(position);
        }
        job.stiffeners.insertAt(stiffener);
        job.ancillary = new AncillaryReference;
        job.ancillary->length = 2.5;
        job.ancillary->lengthSet = 1;
        auto* run = new SupportReference;
        run->runLength = 2500;
        run->sizeA = 400;
        run->sizeB = 300;
        run->setSpacing(1000);
        job.supportReference = run;
        AddRowSilencer(*db, job);
        auto* shell = new RolledShell(250, 600, flange, 1, "S1", 20, ShellRound);
        shell->makeBlank = 0;
        job.markers.insertAt(shell);
        // Kept in a member because the nest sheet half of the test builds its layout, part entry
        // and group on this same part.
        part = addRectangle(40, 20, 2);
        // Comes last so that everything attached above is there when the costs are worked out.
        job.computeCosts(nullptr);
    }
    void TearDown() override
    {
        TheDictionary().clear();
        ItemCostingTest::TearDown();
    }
    JobPart* part = nullptr;
    Job document;
};

TEST_F(FieldListGoldenTest, OneColumnOfEachClassDrawnAsText)
{
    std::string list = "# job item\n";
    RecordContext itemRow(&document);
    itemRow.setRecord(&job);
    // The order of these ids is the order of the lines, so adding, removing or moving one changes
    // the expected list too.
    for (int id : {59, 1067, 12, 38, 29, 3, 30, 241, 262, 292, 293, 393, 482, 116, 466, 209, 213, 239, 494, 496, 499, 909, 907, 950, 379, 205,
                   123, 126, 155, 187, 189, 396, 397, 243, 244})
        list += Cell(itemRow, id);

    AncillaryUse use;
    use.kind = 4;
    use.quantity = 3;
    // Set only now, so the columns above are drawn without an ancillary use.
    itemRow.ancillaryUse = &use;
    list += Cell(itemRow, 474);

    list += "# nest sheet\n";
    Sheet plate(Galv, Gauge08, nullptr, nullptr, nullptr);
    auto* tally = new ToolUsageTally("PLASMA");
    tally->addLine("CT1", 30, 500, 3);
    tally->traverseDistance = 200;
    plate.layouts.cutPaths.extraObject = tally;
    plate.ncMachineNames.insertAt(new String("PLASMA"));
    NestLayout layout(part, Point3(100, 50), 90);
    layout.pathRuns = new PathRunList;
    layout.pathRuns->runs.insertAt(new PathRun(PathRun::Straight, 120, 0));
    layout.pathRuns->runs.insertAt(new PathRun(PathRun::Circular, 62.8, 20));
    NestPartEntry entry(part, 1);
    RemnantRecord remnant;
    remnant.materialName = "GALV";
    remnant.size = Size(1200, 800);
    remnant.count = 2;
    // The row is given the addresses of locals, so the sheet, layout, entry, remnant and group
    // must all outlive the Cell calls below.
    RecordContext sheetRow(&document);
    sheetRow.setSheet(&plate);
    sheetRow.setRecord(&job);
    sheetRow.layout = &layout;
    sheetRow.layoutIndex = 0;
    sheetRow.part = reinterpret_cast<NestPart*>(&entry);
    sheetRow.setRemnant(&remnant);
    Part whole;
    whole.name = "Cheek";
    PartGroup group;
    group.memberNumber = 1;
    group.sourcePart = &whole;
    group.members = {part};
    sheetRow.partGroup = &group;
    for (int id : {45, 50, 95, 299, 435, 375, 86, 92, 73, 94, 21, 421, 422, 5009, 801, 802, 111, 115, 487, 488})
        list += Cell(sheetRow, id);

    // Written before the golden file is opened, so this run's list exists even when the assertion
    // below stops the test. The temporary stream closes at the end of the statement. Both files
    // are opened in binary mode, so line ends are compared as they are.
    std::ofstream(BINARY_DIR "/reports/field-list.txt", std::ios::binary) << list;
    std::ifstream file(SOURCE_DIR "/reports/tests/field-list.golden", std::ios::binary);
    ASSERT_TRUE(file.good()) << "no golden list; this run's is " BINARY_DIR "/reports/field-list.txt";
    std::stringstream golden;
    golden << file.rdbuf();
    EXPECT_EQ(list, golden.str());
}

} // namespace
