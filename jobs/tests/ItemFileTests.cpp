// Item files: the records an item uses travel with it into another installation; the file is written
// again byte for byte; the summary read; cut files; the picture's stored path; the parts as DXF drawings.

#include "jobs/tests/JobRecordKit.h"

#include "jobs/ItemFile.h"

namespace jobtest {
namespace {

// The accessors take the database as an argument, so one test can fill the shop's tables and then
// look into a second installation's with the same calls.
class ItemFileTest : public JobRecordTest {
protected:
    MaterialTable& materials(Database& database) { return *MaterialsOf(database); }
    SeamTable& seams(Database& database) { return *static_cast<SeamTable*>(database.member(MemberSeams)); }
    ConnectorTable& connectors(Database& database) { return *ConnectorsOf(database); }
    // The callers pass the new material straight to addMaterial and never delete it. Gauge index 0
    // is 0.8 and index 1 is 1.0.
    static Material* Sheet(const char* name)
    {
        auto* material = new Material(MaterialSheet);
        material->name = name;
        material->addGauge(new Gauge(0.8, 0));
        material->addGauge(new Gauge(1.0, 0));
        return material;
    }
    // The shop's records: the item uses the third of each.
    void FillShop(Database& database)
    {
        // The order of the names matters, since the item refers to records by number: Galv is
        // material 2, counted from 0, while Pittsburgh and Flange are seam 3 and connector 3,
        // counted from 1.
        for (const char* name : {"Alu", "Steel", "Galv"})
            materials(database).addMaterial(Sheet(name));
        for (const char* name : {"S1", "S2", "Pittsburgh"})
            seams(database).add(new Seam(name, 8, 12));
        for (const char* name : {"C1", "C2", "Flange"})
            connectors(database).add(new RectangularConnector(name));
    }
    // A developed round straight that names the shop's Galv 1.0, Pittsburgh and Flange.
    static std::unique_ptr<JobItem> Straight()
    {
        auto item = std::make_unique<JobItem>();
        item->setItem(RoundStraight().release());
        item->mode = 1;
        item->material = 2;
        item->gauge = 1;
        item->quantity = 4;
        item->itemNumber = "R-1";
        item->extraText = "Riser";
        item->seams.insertAt(new SeamReference(3, 2, 1, "Long"));
        item->connectors.insertAt(new ConnectorReference(3, "Inlet", 1, 1));
        // The part gets the same pair as the item, material 2 and gauge 1, and a back pointer to
        // the item, so it must not outlive it.
        item->parts.insertAt(new JobPart(item.get(), RectanglePart(1256.6, 1200), 2, 1, 1, 4, 0));
        return item;
    }
    std::vector<uint8_t> Bytes(const String& path) { return archivetest::ReadFileBytes(path.c_str()); }
};

TEST_F(ItemFileTest, RecordsTravelWithTheItemIntoAnotherInstallation)
{
    FillShop(*db);
    const String path = file("Straight.ITM");
    auto item = Straight();
    ASSERT_EQ(item->saveToFile(path.c_str(), 0), 1);
    const std::vector<uint8_t> first = Bytes(path);
    // The second save runs on the same object, so an index the first save had changed and not put
    // back could show up as a difference between the two files.
    ASSERT_EQ(item->saveToFile(file("Again.ITM").c_str(), 0), 1);
    EXPECT_EQ(Bytes(file("Again.ITM")), first) << "saved again from the same installation";
    EXPECT_EQ(item->material, 2) << "the item in memory names the shop's records again";
    EXPECT_EQ(item->seams.at(0)->seamIndex, 3);

    // The second installation has only another material and another seam.
    Database second;
    second.nameTimingTables();
    materials(second).addMaterial(Sheet("Black"));
    seams(second).add(new Seam("Button", 6, 10));
    // From here on loading resolves records against the second installation. It is a local of this
    // test, so the fixture's database has to be made current again before the function ends.
    SetCurrentDatabase(&second);
    // The first round brings Galv in beside Black, which makes two materials; the second must find
    // it there and leave the count at two. The seams go from Button alone to two in the same way.
    for (int round = 0; round < 2; ++round) {
        JobItem loaded;
        ASSERT_EQ(loaded.loadFromFile(path.c_str(), 0, 0, true), 1);
        // The lookup uses the index in the loaded item, not the one saved: the shop's Galv was
        // material 2, which would be past the end of a table of two.
        const Material* material = materials(second).material(loaded.material, true);
        ASSERT_NE(material, nullptr);
        EXPECT_STREQ(material->name.c_str(), "Galv");
        EXPECT_STREQ(material->origin.c_str(), "Straight");
        const Seam& seam = seams(second).record(loaded.seams.at(0)->seamIndex);
        EXPECT_STREQ(seam.name.c_str(), "Pittsburgh");
        EXPECT_STREQ(seam.origin.c_str(), "Straight");
        EXPECT_STREQ(connectors(second).record(loaded.connectors.at(0)->connectorIndex).name.c_str(), "Flange");
        EXPECT_EQ(loaded.quantity, 4);
        ASSERT_NE(loaded.item, nullptr);
        // Loaded twice, the records came in once.
        EXPECT_EQ(materials(second).materialCount(), 2) << "round " << round;
        EXPECT_EQ(seams(second).count(false), 2) << "round " << round;
    }

    // The summary read gives the texts and an item object of the right type but no parts, although
    // the file holds one.
    JobItem summary;
    ASSERT_EQ(summary.loadSummaryFromFile(path.c_str(), 0, 0), 1);
    EXPECT_STREQ(summary.itemNumber.c_str(), "R-1");
    EXPECT_STREQ(summary.extraText.c_str(), "Riser");
    ASSERT_NE(summary.item, nullptr);
    EXPECT_EQ(summary.item->typeId(), item->item->typeId());
    EXPECT_EQ(summary.parts.count(), 0);
    SetCurrentDatabase(db);
}

TEST_F(ItemFileTest, AFileCutInsideTheItemFailsAndOneEndingAfterItLoads)
{
    FillShop(*db);
    const String path = file("Cut.ITM");
    auto item = Straight();
    ASSERT_EQ(item->saveToFile(path.c_str(), 0), 1);
    const std::vector<uint8_t> whole = Bytes(path);

    // Where the item block ends: the header, then the block's total length.
    uint32_t itemLength = 0;
    const size_t headerSize = archivetest::Header(2).size();
    // The block's length is stored four bytes after the header and counts from the byte behind
    // itself. A length of 100 therefore puts the end at headerSize + 108.
    memcpy(&itemLength, whole.data() + headerSize + 4, 4);
    const size_t itemEnd = headerSize + 8 + itemLength;
    // Something has to follow the item block, or the cut at itemEnd would remove nothing and prove
    // nothing.
    ASSERT_LT(itemEnd, whole.size());

    struct Case {
        size_t length;
        // Ten bytes short of the end breaks the item and must fail. A cut exactly at the end, or
        // three bytes into what follows, leaves the item whole and must load.
        int loads;
    } cases[] = {{itemEnd - 10, 0}, {itemEnd, 1}, {itemEnd + 3, 1}};
    for (const Case& c : cases) {
        archivetest::Bytes cut;
        cut.raw(whole.data(), c.length);
        archivetest::WriteFileBytes(path.c_str(), cut);
        JobItem loaded;
        EXPECT_EQ(loaded.loadFromFile(path.c_str(), 0, 0, true), c.loads) << c.length;
    }
    // The item block's first part length zeroed: the fields are there, their length is not. Refused, never
    // a default item.
    archivetest::Bytes zeroed;
    zeroed.raw(whole.data(), whole.size());
    std::memset(&zeroed.v[headerSize + 8], 0, 4);
    archivetest::WriteFileBytes(path.c_str(), zeroed);
    JobItem loaded;
    EXPECT_EQ(loaded.loadFromFile(path.c_str(), 0, 0, true), 0);
    EXPECT_EQ(Bytes(path), zeroed.v) << "the file is left as it was";
}

TEST_F(ItemFileTest, ThePicturePathIsStoredAsShortAsItCanBe)
{
    const String items = file("Items");
    const String images = file("Images");
    File(items.plus("/")).createFolder();
    File(images.plus("/")).createFolder();
    // The images folder has to be known as a program path before the cases run, as the Shared.bmp
    // case is shortened against it.
    TheProgramPaths().addPath(PathImages, images.c_str());
    const String itemPath = items.plus("/Elbow.ITM");
    // Empty files will do, as the test looks at paths and not at pictures.
    for (const char* picture : {"Items/Elbow.bmp", "Items/Other.bmp", "Images/Shared.bmp", "Own.bmp"})
        CreateEmptyFile(file(picture).c_str());
    File(file("Far/")).createFolder();
    const String outside = file("Far/Elsewhere.bmp");
    CreateEmptyFile(outside.c_str());

    // Here picture is the path chosen, stored the text kept in the item, and found the full path
    // that text must lead back to. A picture named like the item in the same folder stores
    // nothing, another one in that folder gets "./", one in the images or database folder keeps
    // its bare name, and one elsewhere keeps its full path.
    struct Case {
        String picture;
        const char* stored;
        String found;
    } cases[] = {
        {items.plus("/Elbow.bmp"), "", items.plus("/Elbow.bmp")},
        {items.plus("/Other.bmp"), "./Other.bmp", items.plus("/Other.bmp")},
        {images.plus("/Shared.bmp"), "Shared.bmp", images.plus("/Shared.bmp")},
        {file("Own.bmp"), "Own.bmp", file("Own.bmp")},   // the database folder
        {outside, outside.c_str(), outside},
    };
    for (const Case& c : cases) {
        JobItem item;
        item.setIconPath(c.picture.c_str(), itemPath.c_str());
        EXPECT_STREQ(item.storedIconPath.c_str(), c.stored) << c.picture.c_str();
        // The way back matters as much as the short form: the stored text is resolved again from
        // the item's path and must reach the chosen file.
        EXPECT_EQ(item.iconPath(itemPath.c_str()).comparePath(c.found.c_str()), 0) << c.picture.c_str();
    }

    // A calculated collection's items fall back on the collection's picture.
    const String calculated = file("Fans.CAL");
    File(calculated.plus("/")).createFolder();
    CreateEmptyFile(calculated.plus("/Fans.bmp").c_str());
    JobItem member;
    member.setItem(RoundStraight().release());
    member.setNamesFromPath(calculated.plus("/Fan1.ITM").c_str(), false);
    EXPECT_EQ(member.isInCollection(false, true), 1);
    EXPECT_EQ(member.isInCollection(true, false), 0);
    // The folder itself has the CAL extension, and the picture found is named after it, Fans.bmp,
    // not after the member Fan1.
    EXPECT_EQ(member.iconPath("").comparePath(calculated.plus("/Fans.bmp").c_str()), 0);
    EXPECT_TRUE(JobItem().iconPath(items.plus("/Missing.ITM").c_str()).isEmpty());
    EXPECT_STREQ(ItemFileExtension(true).c_str(), "*.ITM");
    EXPECT_STREQ(CalFileExtension(false).c_str(), ".CAL");
}

TEST_F(ItemFileTest, PartsAreExportedAsOneDrawingEach)
{
    const String folder = String(BINARY_DIR "/jobs/dxf/");
    File(folder).createFolder();
    JobItem one;
    one.parts.insertAt(new JobPart(&one, RectanglePart(400, 300), -1, -1, 1, 1, 0));
    // The result is the number of drawings written. A single part takes the base name as it is,
    // while several get a suffix counted from 1, so three parts give base-1 to base-3.
    EXPECT_EQ(one.exportPartsDxf(folder.plus("base").c_str(), 0), 1);
    EXPECT_TRUE(FileExists(folder.plus("base.DXF").c_str()));
    JobItem three;
    for (double w : {100.0, 200.0, 300.0})
        three.parts.insertAt(new JobPart(&three, RectanglePart(w, 50), -1, -1, 1, 1, 0));
    EXPECT_EQ(three.exportPartsDxf(folder.plus("base").c_str(), 0), 3);
    for (const char* name : {"base-1.DXF", "base-2.DXF", "base-3.DXF"})
        EXPECT_TRUE(FileExists(folder.plus(name).c_str())) << name;
}

} // namespace
} // namespace jobtest
