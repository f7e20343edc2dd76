// A DXF drawing made into a part job item: part-data blocks split it into parts with their quantities and
// materials, layer records decide which islands stay and what tools they take, the confirmer is asked only
// for more than one layer, and a cancelled or damaged reading leaves no job item.

#include "exchange/DxfImport.h"

#include "exchange/dxf/tests/DxfReaderTestKit.h"
#include "exchange/tests/ImportTestKit.h"
#include "geometry/GeometryClasses.h"
#include "jobs/JobClasses.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/further/LayerTable.h"
#include "tables/machines/MachineTables.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <string>

namespace {

// Each test writes a drawing to a file and takes a DxfImport through its calls in order. read()
// returns 0 or an error code, and makeJobItem() turns what was read into a job item.
// resolveLayerTools, confirmLayerTools and applyLayerTools then settle the tool of each layer, and
// only the last of them is expected to change the islands.
class DxfImportTest : public importtest::ImportFolderTest {};

// Answers the layer question without a window and records how often it was asked and how many
// layers it was shown. Setting answer to false plays a user who cancels.
class ImportConfirmerCount : public DxfLayerConfirmer {
public:
    bool confirm(DynPtrArray<LayerToolAssignment>& layers, Part&, const char*) override
    {
        ++calls;
        shownLayers = layers.count();
        return answer;
    }
    int calls = 0;
    int shownLayers = 0;
    bool answer = true;
};

// A block of one square (side, at x) with a part-data insertion naming material, thickness and quantity.
std::string ImportPartBlock(const char* name, double x, double side, const char* material, const char* thickness,
                            const char* quantity)
{
    // A DXF file is made of group codes and values: 8 is the layer, 10 and 20 the start, 11 and 21
    // the end. Here each pair is written on one line for short, so the text has to go through
    // DxfPairs before it is a drawing.
    auto line = [](double x1, double y1, double x2, double y2) {
        return "0 LINE\n8 CUT\n10 " + std::to_string(x1) + "\n20 " + std::to_string(y1) + "\n11 " +
               std::to_string(x2) + "\n21 " + std::to_string(y2) + "\n";
    };
    // The four lines run round the square, each starting where the one before ended, so they close
    // into one outline. The part data follows as attributes of an insertion inside the same block,
    // which ties it to that outline.
    return std::string("0 BLOCK\n2 ") + name + "\n10 0\n20 0\n" + line(x, 0, x + side, 0) +
           line(x + side, 0, x + side, side) + line(x + side, side, x, side) + line(x, side, x, 0) +
           "0 INSERT\n2 CR-PD\n66 1\n10 0\n20 0\n"
           "0 ATTRIB\n2 brxpd1\n1 " + material + "\n0 ATTRIB\n2 BRXPD2\n1 " + thickness +
           "\n0 ATTRIB\n2 BRXPD3\n1 " + quantity + "\n0 ATTRIB\n2 BRXPD4\n1 note\n0 SEQEND\n0 ENDBLK\n";
}

TEST_F(DxfImportTest, PartDataBlocksBecomePartsWithTheirQuantitiesAndMaterials)
{
    // CR-PD is empty but must be defined, because each part block inserts it, and an insertion of
    // an unknown block makes the reading fail.
    const std::string drawing = "0 SECTION\n2 BLOCKS\n0 BLOCK\n2 CR-PD\n0 ENDBLK\n" +
                                ImportPartBlock("P1", 0, 100, "galv", "0.8", "3") +
                                ImportPartBlock("P2", 0, 50, "ALU", "1.0", "5") +
                                ImportPartBlock("P3", 0, 70, "STAINLESS", "1.5", "2") +
                                "0 ENDSEC\n0 SECTION\n2 ENTITIES\n"
                                "0 INSERT\n2 P1\n10 0\n20 0\n0 INSERT\n2 P2\n10 500\n20 0\n"
                                "0 INSERT\n2 P3\n10 1000\n20 0\n0 ENDSEC\n0 EOF\n";
    DxfImport import(DxfWriteTestFile("partdata.dxf", DxfPairs(drawing)).c_str(), true);
    ASSERT_EQ(import.read(nullptr, nullptr), 0);
    ASSERT_EQ(import.makeJobItem(), 1);
    JobItem* item = import.jobItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(item->patternNumber, 998);
    EXPECT_TRUE(item->isPartItem());
    // The item is named after the file, partdata.dxf without its extension.
    EXPECT_STREQ(item->itemName.c_str(), "partdata");
    ASSERT_EQ(item->parts.count(), 3);
    struct Expected {
        const char* name;
        int perItem;
        int material;
        int gauge;
    };
    // Material and gauge are positions in the shop's tables, with -1 for not found. STAINLESS is
    // not there, so P3 has neither, yet it keeps its quantity of 2.
    const Expected expected[] = {{"P1", 3, 0, 0}, {"P2", 5, 1, 0}, {"P3", 2, -1, -1}};
    for (int i = 0; i < 3; ++i) {
        JobPart* part = item->parts.at(i);
        EXPECT_STREQ(part->geometry->name.c_str(), expected[i].name);
        EXPECT_EQ(part->perItem, expected[i].perItem) << expected[i].name;
        EXPECT_EQ(part->material, expected[i].material) << expected[i].name;
        EXPECT_EQ(part->gauge, expected[i].gauge) << expected[i].name;
    }
    // The material the shop lacks is told, with its thickness.
    EXPECT_NE(std::string(import.statusText().c_str()).find("STAINLESS 1.5"), std::string::npos)
        << import.statusText().c_str();
    // The caller owns the item from here on. The import must let go of it, or both would delete
    // it.
    std::unique_ptr<JobItem> taken(import.takeJobItem());
    EXPECT_EQ(import.jobItem(), nullptr);
}

TEST_F(DxfImportTest, LayersThatAreOffLoseTheirIslands)
{
    // A negative colour in group 62 is how DXF marks a layer as off, so NEG and NEGON are off in
    // the drawing. KEEP and OFFL have no layer record at all.
    const std::string drawing =
        "0 SECTION\n2 TABLES\n0 TABLE\n2 LAYER\n0 LAYER\n2 NEG\n62 -5\n0 LAYER\n2 NEGON\n62 -2\n0 ENDTAB\n0 ENDSEC\n"
        "0 SECTION\n2 ENTITIES\n"
        "0 CIRCLE\n8 KEEP\n10 0\n20 0\n40 5\n"
        "0 CIRCLE\n8 OFFL\n10 20\n20 0\n40 5\n"
        "0 CIRCLE\n8 NEG\n10 40\n20 0\n40 5\n"
        "0 CIRCLE\n8 NEGON\n10 60\n20 0\n40 5\n"
        "0 TEXT\n8 KEEP\n1 A\n10 0\n20 0\n40 3\n"
        "0 ENDSEC\n0 EOF\n";
    DxfImport import(DxfWriteTestFile("layers.dxf", DxfPairs(drawing)).c_str(), true);
    // The setup is returned by reference and filled before read(), so the records are in place for
    // the whole import.
    DxfReadSetup& values = import.readSetup();
    values.toolNumbers[0] = values.toolNumbers[1] = values.toolNumbers[2] = 1;
    // The drawing does not switch OFFL off; this import record does, through the -1.
    auto* off = new LayerToolAssignment("OFFL", "CT2", "Cut", -1);
    off->recordKind = LayerKindImport;
    values.layerList.insertAt(off, -1);
    // Off in the drawing, but the shop's import record for it is on: it keeps its island.
    auto* on = new LayerToolAssignment("NEGON", "CT2", "Cut", 3);
    on->recordKind = LayerKindImport;
    values.layerList.insertAt(on, -1);
    // Goes into layerTable, not layerList. NEGON's island must end up with the CT5 of this record
    // and not with the CT2 of its own import record.
    auto* cut = new LayerToolAssignment("", "CT5", "Cut", 7);
    values.layerTable.insertAt(cut, -1);
    ASSERT_EQ(import.read(nullptr, nullptr), 0);
    ASSERT_EQ(import.makeJobItem(), 1);
    import.resolveLayerTools(nullptr);
    ImportConfirmerCount confirmer;
    volatile int cancel = 0;
    import.confirmLayerTools(&cancel, &confirmer);
    EXPECT_EQ(confirmer.calls, 1);
    // KEEP, OFFL, NEG and NEGON: layers that are off are shown to the confirmer too.
    EXPECT_EQ(confirmer.shownLayers, 4);
    import.applyLayerTools();
    Part* part = import.jobItem()->parts.at(0)->geometry;
    int islands = 0;
    // Entries of the array can be null, so the islands are counted one by one instead of taking
    // its length.
    for (Island* island : part->islands)
        if (island) {
            ++islands;
            EXPECT_EQ(island->path(0)->count(), 1);
        }
    EXPECT_EQ(islands, 3);   // KEEP's circle and text, NEGON's circle; OFFL and NEG are gone
    // NEGON took the layer table's record through its import record: "CT5" and the table position.
    int onTableLayer = 0;
    for (Island* island : part->islands)
        if (island && island->layer == 1) {
            ++onTableLayer;
            EXPECT_STREQ(island->path(0)->name.c_str(), "CT5");
        }
    EXPECT_EQ(onTableLayer, 1);

    // One layer: nobody is asked.
    const std::string single = "0 SECTION\n2 ENTITIES\n0 CIRCLE\n8 ONE\n10 0\n20 0\n40 5\n0 ENDSEC\n0 EOF\n";
    DxfImport lone(DxfWriteTestFile("single.dxf", DxfPairs(single)).c_str(), true);
    ASSERT_EQ(lone.read(nullptr, nullptr), 0);
    lone.makeJobItem();
    lone.resolveLayerTools(nullptr);
    ImportConfirmerCount unasked;
    lone.confirmLayerTools(&cancel, &unasked);
    EXPECT_EQ(unasked.calls, 0);
    // A cancelled dialog sets the caller's flag.
    confirmer.answer = false;
    import.confirmLayerTools(&cancel, &confirmer);
    // The flag was still 0 after the earlier calls, so the 1 comes from the confirmer's refusal.
    EXPECT_EQ(cancel, 1);
}

// Cancels the reading at its first progress report (after 501 lines).
class ImportCancelAtProgress : public DxfProgress {
public:
    // Keeps a reference to the very flag whose address read() is given, so setting it in
    // setPosition stops the reading under way.
    explicit ImportCancelAtProgress(volatile int& flag) : flag(flag) {}
    void pushStage(int total) override { stageTotal = total; }
    void setPosition(int position) override
    {
        lastPosition = position;
        flag = 1;
    }
    // Counted to show that a cancelled reading still closes its stage, and does so once.
    void popStage() override { ++pops; }
    volatile int& flag;
    int stageTotal = 0;
    int lastPosition = 0;
    int pops = 0;
};

TEST_F(DxfImportTest, CancelledAndDamagedReadingsLeaveNoJobItem)
{
    // A cancel half-way discards the part being filled.
    std::string circles = "0 SECTION\n2 ENTITIES\n";
    // A circle is five pairs, ten lines of the file, so 300 of them make 3000 lines. The first
    // report after 501 lines therefore comes with most of the drawing still unread.
    for (int i = 0; i < 300; ++i)
        circles += "0 CIRCLE\n8 A\n10 " + std::to_string(i * 20) + "\n20 0\n40 5\n";
    const std::string many = DxfPairs(circles + "0 ENDSEC\n0 EOF\n");
    volatile int halfway = 0;
    ImportCancelAtProgress progress(halfway);
    DxfImport stopped(DxfWriteTestFile("halfway.dxf", many).c_str(), true);
    // A cancel gives the same code as a damaged file, so the result alone does not tell them
    // apart.
    EXPECT_EQ(stopped.read(&halfway, &progress), DxfDamaged);
    // Progress is counted in bytes of the file. A last position above 0 and below the total shows
    // that the reading stopped part of the way through.
    EXPECT_EQ(progress.stageTotal, static_cast<int>(many.size()));
    EXPECT_GT(progress.lastPosition, 0);
    EXPECT_LT(progress.lastPosition, static_cast<int>(many.size()));
    EXPECT_EQ(progress.pops, 1);
    EXPECT_EQ(stopped.makeJobItem(), 0);
    EXPECT_EQ(stopped.jobItem(), nullptr);

    const std::string fine = DxfPairs("0 SECTION\n2 ENTITIES\n0 CIRCLE\n8 A\n10 0\n20 0\n40 5\n0 ENDSEC\n0 EOF\n");
    // The drawing is whole, so only the flag, set before the reading starts, can make it fail.
    volatile int cancel = 1;
    DxfImport cancelled(DxfWriteTestFile("cancel.dxf", fine).c_str(), true);
    EXPECT_EQ(cancelled.read(&cancel, nullptr), DxfDamaged);
    EXPECT_EQ(cancelled.makeJobItem(), 0);
    EXPECT_EQ(cancelled.jobItem(), nullptr);
    EXPECT_FALSE(cancelled.isConverted());

    struct Case {
        const char* name;
        std::string content;
        int error;
    };
    // The first case has lost its end, the EOF record included. The second is complete but inserts
    // X, which no block defines, and gets a code of its own.
    const Case cases[] = {
        {"cut short", fine.substr(0, fine.size() / 2), DxfDamaged},
        {"unknown block", DxfPairs("0 SECTION\n2 ENTITIES\n0 INSERT\n2 X\n0 ENDSEC\n0 EOF\n"), DxfUnknownBlock},
    };
    for (const Case& c : cases) {
        DxfImport import(DxfWriteTestFile("damaged.dxf", c.content).c_str(), true);
        EXPECT_EQ(import.read(nullptr, nullptr), c.error) << c.name;
        EXPECT_EQ(import.makeJobItem(), 0) << c.name;
        EXPECT_EQ(import.jobItem(), nullptr) << c.name;
        // A failed import must also leave a text that can be shown to the user.
        EXPECT_FALSE(import.statusText().isEmpty()) << c.name;
    }
    // ezdxf's drawing cut short at 10, 50 and 99 per cent of its bytes (made before this program runs).
    for (const char* cut : {"cut_10", "cut_50", "cut_99"}) {
        DxfImport import((std::string(BINARY_DIR) + "/exchange/dxf/fixtures/" + cut + ".dxf").c_str(), true);
        // Even with 99 per cent of the bytes present the drawing counts as damaged, and the parts
        // already read are not offered.
        EXPECT_EQ(import.read(nullptr, nullptr), DxfDamaged) << cut;
        EXPECT_EQ(import.makeJobItem(), 0) << cut;
        EXPECT_EQ(import.jobItem(), nullptr) << cut;
    }
    DxfImport missing((DxfTestFolder() + "/absent.dxf").c_str(), true);
    // A file that cannot be opened has its own code, apart from a damaged one, and the message
    // names the file.
    EXPECT_EQ(missing.read(nullptr, nullptr), DxfFileNotOpened);
    missing.makeJobItem();
    EXPECT_NE(std::string(missing.statusText().c_str()).find("absent.dxf!"), std::string::npos);
}

}  // namespace
