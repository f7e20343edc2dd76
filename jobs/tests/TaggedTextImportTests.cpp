// Tagged-text job import: the job header and where it puts the job (never outside the PROJECT folder), items
// made from their catalogue templates with the file's dimensions, options, material and connectors, the
// reports of items that failed and of sections left open, and numbers read with '.' whatever the user's
// separator.

#include "jobs/tests/JobDevelopmentKit.h"
#include "jobs/tests/JobRecordKit.h"

#include "foundation/CommonTexts.h"
#include "foundation/IniFile.h"
#include "jobs/Job.h"
#include "jobs/JobHeader.h"
#include "jobs/TaggedTextImporter.h"
#include "jobs/TaggedTextReader.h"
#include "tables/components/Splitter.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <string>

namespace jobtest {
namespace {

// The fixture lays out what an import reads from: a small database, a PROJECT folder, and a folder
// of catalogue templates that the import service is pointed to. The message boxes are collected by
// the test kit, so a test can check what the user would be told as well as the job itself.
class TaggedTextImportTest : public JobRecordTest {
protected:
    void SetUp() override
    {
        JobRecordTest::SetUp();
        db->loaded = 1;
        // Materials and gauges count from 0: "GALV" is 0, its 0.8 is gauge 0 and its 1.0 is gauge
        // 1. Any other gauge in a file, such as 2.5, has no match.
        materialtest::Fill(*MaterialsOf(*db), {materialtest::MakeMaterial("GALV", {{0.8}, {1.0}})});
        SeamsOf(*db)->add(new Seam("Pittsburgh", 8, 12));
        // Connectors count from 1, unlike materials, so "Slip" is 1 and "Flange" is 2.
        ConnectorsOf(*db)->add(new CircularConnector("Slip"));
        ConnectorsOf(*db)->add(new CircularConnector("Flange"));
        // The folder must exist and be registered under PathProject, because the paths expected of
        // a job are built on it.
        File(project().plus("/")).createFolder();
        TheProgramPaths().addPath(PathProject, project().c_str());
        File(templates()).createFolder();
        SaveTemplate("Round straight.ITM", "RS");
        TemplateFolder() = templates();
        // The lambda captures nothing and reads the folder from the static function. It therefore
        // does not depend on this fixture object, which lives for one test only.
        TheTaggedTextImportService().importFolder = [](String& path) {
            path = TemplateFolder();
            return true;
        };
    }
    void TearDown() override
    {
        // The service belongs to the whole process. A fresh default object takes the hook out, so
        // that later tests do not look into this test's folder.
        TheTaggedTextImportService() = TaggedTextImportService();
        JobRecordTest::TearDown();
    }
    static String& TemplateFolder()
    {
        static String folder;
        return folder;
    }
    String project() const { return file("PROJECT"); }
    // This path ends with a slash and project() does not: a file name can be added here directly,
    // while users of project() add "/" themselves.
    String templates() const { return file("templates/"); }
    // A round straight as the catalogue keeps it: class id 1010, its alias, its ends declared.
    void SaveTemplate(const char* name, const char* alias)
    {
        JobItem item;
        item.setItem(RoundStraight().release());
        // The saved item can be found in two ways: PATTERN_CID compares this number, PATTERN_ALIAS
        // the reference set below. Both must be set before the file is written.
        item.patternNumber = 1010;
        item.itemReference = alias;
        item.refreshFromItem(0, 0);
        ASSERT_EQ(item.saveToFile(templates().plus(name).c_str(), 0), 1);
    }
    // Each call overwrites the same drop.TXT but goes on with the fixture's job and importer. A
    // second import in a test thus adds its items after the first ones and finds the templates
    // already loaded. The result is the number of items added, those with errors included.
    int Import(const std::string& text)
    {
        const String path = file("drop.TXT");
        testkit::WriteBytes(path.c_str(), text);
        return importer.importJob(path.c_str(), job, nullptr);
    }
    // The first text goes inside the item header, the second after it, where sections such as DIMS
    // and CONNS stand. The frame takes four lines, which matters to tests that check reported line
    // numbers.
    static std::string Item(const std::string& header, const std::string& rest = "")
    {
        return "ITEM_START\nITEMHEADER_START\n" + header + "ITEMHEADER_END\n" + rest + "ITEM_END\n";
    }
    static std::string Header(const std::string& lines) { return "JOBHEADER_START\n" + lines + "JOBHEADER_END\n"; }
    // The texts of the boxes shown, with their titles.
    std::vector<std::string> Shown() const
    {
        // Each text has the form "caption: text", in the order in which the boxes came up.
        std::vector<std::string> texts;
        for (const auto& box : testkit::Messages::shown())
            texts.push_back(box.caption + ": " + box.text);
        return texts;
    }
    // Used as the message of failed checks, so that the test's output shows which boxes came up
    // instead.
    std::string AllShown() const
    {
        std::string all;
        for (const std::string& text : Shown())
            all += text + "\n";
        return all;
    }
    bool AnyShown(const std::string& part) const
    {
        for (const std::string& text : Shown())
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }
    double Dimension(const JobItem& item, int position) const
    {
        // Positions count in the item's parameter order, which is the order of the lines in a DIMS
        // section, so it is rebuilt before it is used. The job item is const, but the fitting
        // behind its pointer is not and may be changed here.
        item.item->rebuildParameterOrder(0);
        return item.item->parameterInOrder(position)->value;
    }

    Job job;
    // It keeps the templates it has loaded for as long as it lives. Tests that count the templates
    // or import twice rely on this; those that need a clean start make an importer of their own.
    TaggedTextImporter importer;
};

TEST_F(TaggedTextImportTest, AHeaderAndAnItemMakeANamedJobWithADevelopedItem)
{
    // The levels of PROJECTAREA become folders below PROJECT, in their order. Of the address lines
    // the first is the name, and the rest are joined with a line break to the postal address. The
    // item carries one good and one useless value side by side, such as "Flange" and "No such", to
    // show that the useless one does no harm.
    const std::string text = Header("JOB_NAME\nRiser\nPROJECTAREA_START\nSite A\nLevel 2\nPROJECTAREA_END\n"
                                    "ARCHIVE\non\nPROCESS\nNEST-NC-PRINT\nFIELD1\nF one\nJOB_REFERENCE\nR-7\n"
                                    "COMPANYADDRESS_START\nDuct Ltd\n1 Main St\nTown\nCOMPANYADDRESS_END\n") +
                             Item("PATTERN_CID\n1010\nMATERIAL\ngalv\nGAUGE\n1.0\nQUANTITY\n3\nITEM_NUMBER\nA1\n"
                                  "INSULATION_SIDE\nboth\n",
                                  "DIMS_START\n312.5\n\nDIMS_END\nCONNS_START\nFlange\nNo such\nCONNS_END\n");
    ASSERT_EQ(Import(text), 1);
    EXPECT_STREQ(job.header.path.c_str(), project().plus("/Site A/Level 2/Riser.ESJ").c_str()) << "ARCHIVE on: .ESJ";
    EXPECT_STREQ(job.header.process.c_str(), "NEST-NC-PRINT");
    EXPECT_STREQ(job.header.jobField1.c_str(), "F one");
    EXPECT_STREQ(job.header.reference.c_str(), "R-7");
    EXPECT_STREQ(job.header.companyAddress.name.c_str(), "Duct Ltd");
    EXPECT_STREQ(job.header.companyAddress.postalAddress.c_str(), "1 Main St\nTown");
    // True because this import found a header; the next test gets false from a file without one.
    EXPECT_TRUE(importer.readHeader());

    const JobItem& item = *job.itemAt(0);
    ASSERT_NE(item.item, nullptr);
    EXPECT_EQ(item.mode, 1);
    // The file says "galv" and the table "GALV", so the name is matched without regard to case.
    // The 0 is a real record here and does not mean that none was found.
    EXPECT_EQ(item.material, 0);
    EXPECT_EQ(item.gauge, 1);
    EXPECT_EQ(item.quantity, 3);
    EXPECT_EQ(item.insulation.side, InsulationNone) << "a side other than INSIDE or OUTSIDE changes nothing";
    EXPECT_STREQ(item.itemName.c_str(), "Round straight");
    EXPECT_DOUBLE_EQ(Dimension(item, 0), 312.5);
    EXPECT_DOUBLE_EQ(Dimension(item, 1), 1000.0) << "an empty DIMS line keeps the catalogue's value";
    // Parts exist already after the import, so the item was developed by it and needs no further
    // recalculation.
    EXPECT_GT(item.parts.count(), 0);
    ASSERT_GE(item.connectors.count(), 2);
    EXPECT_EQ(item.connectors.at(0)->connectorIndex, 2);
    EXPECT_EQ(item.connectors.at(0)->chosenByUser, 1);
    EXPECT_EQ(item.connectors.at(1)->chosenByUser, 0) << "a name not found leaves the end unset";
    // The unknown connector name and the odd insulation side are passed over silently; neither
    // counts as an error of the item.
    EXPECT_TRUE(Shown().empty()) << AllShown();
}

TEST_F(TaggedTextImportTest, WithoutAHeaderLineTheJobKeepsItsNameAndGetsNoItems)
{
    job.setFileName(project().plus("/Old.BXJ").c_str());
    // The item itself is good and its template exists. Only the missing header keeps it out, and
    // the job's earlier path must not be touched.
    EXPECT_EQ(Import(Item("PATTERN_CID\n1010\n")), 0);
    EXPECT_STREQ(job.header.path.c_str(), project().plus("/Old.BXJ").c_str());
    EXPECT_EQ(job.itemCount(), 0);
    EXPECT_FALSE(importer.readHeader());
}

TEST_F(TaggedTextImportTest, ItemsWithoutATemplateAreAddedAndCountedAsErrors)
{
    // A device named as the item file is never opened: the console would never end the read.
    EXPECT_EQ(Import(Header("JOB_NAME\nJ\n") + Item("PATTERN_ALIAS\nrs\n") + Item("PATTERN_REF\nRS\n") +
                     Item("ITEMFILE\nCON\n") + Item("ITEMFILE\nC:\\nowhere\\NUL.txt\n")),
              4);
    EXPECT_NE(job.itemAt(0)->item, nullptr) << "the alias is compared without regard to case";
    EXPECT_EQ(job.itemAt(1)->item, nullptr);
    // Each failed item is named, by its place and what named its template, with why it failed.
    const std::string notFound = DictionaryText(9974);
    // Whole texts are compared, so the counts (3 failed of 4), the order and the reason given for
    // each item are all fixed here.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Information: 3/4 item(s) added had errors\nItem 2 (RS): " + notFound +
                                                "\nItem 3 (CON): " + notFound + "\nItem 4 (C:\\nowhere\\NUL.txt): " +
                                                notFound});
    // Only the template that was found is kept; the three failed searches leave nothing in the
    // list.
    EXPECT_EQ(importer.templates.count(), 1);
}

// A panel whose catalogue item takes one splitter set.
class SplitterPanel : public PanelItem {
public:
    // The type is registered under this id and classId answers the same one, so a panel saved to a
    // file can be made again when the template is loaded. The two must stay equal.
    static constexpr int32_t TypeId = 99402;
    // With one splitter set the refresh declares one splitter reference, which the file's
    // SPLITTERS section can then fill.
    SplitterPanel() { splitterSets = 1; }
    int32_t classId() const override { return TypeId; }
};

TEST_F(TaggedTextImportTest, AnItemTakesTheGaugeConnectorsAndSplitterOfTheSpecificationItNames)
{
    static bool registered = (RegisterSpecTable(), RegisterType<SplitterPanel>(SplitterPanel::TypeId), true);
    (void)registered;
    SpecTable& specs = *SpecificationsOf(*db);
    // A namesake without round rows comes first: the import takes the one that fits the item.
    auto* rectangular = new ParameterSet(0, "Low pressure");
    // At first this row has only the category, 2 for rectangular. That is enough for the round
    // item to pass over the first "Low pressure" and take the second.
    ParameterList* rect = rectangular->insertList(-1);
    rect->value(1000) = 2;
    specs.add(rectangular);
    auto* round = new ParameterSet(0, "Low pressure");
    ParameterList* row = round->insertList(-1);
    row->value(1000) = 4;
    row->value(3000) = 0;
    row->value(1001) = 5000;
    row->value(3001) = 1;
    row->value(2000) = 2;
    specs.add(round);
    SplittersOf(*db)->add(new Splitter("Blades"));
    SplittersOf(*db)->add(new Splitter("Turning vanes"));

    // The specification and the splitter are written in another case than in their tables and must
    // still be found. GAUGE is left out on purpose of the check below, as a gauge in the file
    // would win.
    const std::string text = Header("JOB_NAME\nSpec\n") +
                             Item("PATTERN_CID\n1010\nMATERIAL\ngalv\nSPEC\nLOW PRESSURE\n",
                                  "SPLITTERS_START\nturning vanes\nSPLITTERS_END\n");
    ASSERT_EQ(Import(text), 1);
    const JobItem& item = *job.itemAt(0);
    ASSERT_NE(item.item, nullptr);
    // Specifications count from 1, so 2 is the round one.
    EXPECT_EQ(item.specificationIndex, 2);
    EXPECT_EQ(item.gauge, 1) << "the specification's gauge: the file gave none";
    ASSERT_EQ(item.connectors.count(), 2);
    EXPECT_EQ(item.connectors.at(0)->connectorIndex, 2);
    // The row has no 2003, so the second end takes the 2 of 2000 as well.
    EXPECT_EQ(item.connectors.at(1)->connectorIndex, 2);

    // A template that takes a splitter set keeps the splitter the file names, over the specification's.
    round->list(0)->value(3005) = 1;
    rect->value(3000) = 0;
    rect->value(1001) = 5000;
    rect->value(3001) = 1;
    rect->value(2000) = 1;
    rect->value(3005) = 1;
    JobItem panel;
    panel.setItem(new SplitterPanel);
    panel.itemReference = "Panel";
    panel.refreshFromItem(0, 0);
    ASSERT_EQ(panel.saveToFile(templates().plus("Panel.ITM").c_str(), 0), 1);
    const std::string itemFile = "ITEMFILE\n" + std::string(templates().plus("Panel.ITM").c_str()) + "\n";
    ASSERT_EQ(Import(Header("JOB_NAME\nSpec\n") + Item(itemFile + "MATERIAL\ngalv\nSPEC\nLow pressure\n",
                                                   "SPLITTERS_START\nturning vanes\nSPLITTERS_END\n")),
              1);
    // The job still holds the round item of the first import at 0, so the panel is at 1.
    const JobItem& withSplitter = *job.itemAt(1);
    ASSERT_NE(withSplitter.item, nullptr);
    EXPECT_EQ(withSplitter.specificationIndex, 1) << "the first of the name with rectangular rows";
    EXPECT_EQ(withSplitter.gauge, 1);
    ASSERT_EQ(withSplitter.splitters.count(), 1);
    EXPECT_EQ(withSplitter.splitters.at(0)->splitterIndex, 2) << "the file's splitter";
    EXPECT_EQ(withSplitter.connectors.at(0)->connectorIndex, 1);

    // A gauge the file gives stays.
    ASSERT_EQ(Import(Header("JOB_NAME\nSpec\n") + Item("PATTERN_CID\n1010\nMATERIAL\ngalv\nGAUGE\n0.8\nSPEC\nLow pressure\n")), 1);
    // Gauge 0 is the file's 0.8, where the row would have given 1. The file's value blocks only
    // the gauge: the connector below still comes from the specification.
    EXPECT_EQ(job.itemAt(2)->gauge, 0);
    EXPECT_EQ(job.itemAt(2)->connectors.at(0)->connectorIndex, 2);
}

TEST_F(TaggedTextImportTest, TwoItemsOfOneItemFileLoadItOnce)
{
    // The file names "Round straight.txt", but the folder holds only "Round straight.ITM", so the
    // template is found although the extension differs.
    const std::string itemFile = "ITEMFILE\n" + std::string(templates().plus("Round straight.txt").c_str()) + "\n";
    ASSERT_EQ(Import(Header("JOB_NAME\nJ\n") + Item(itemFile) + Item(itemFile)), 2);
    EXPECT_EQ(importer.templates.count(), 1);
    EXPECT_NE(job.itemAt(0)->item, nullptr);
    EXPECT_NE(job.itemAt(1)->item, nullptr);
    // Were the fitting shared, a dimension set on one item would change the other, and both would
    // try to free it.
    EXPECT_NE(job.itemAt(0)->item, job.itemAt(1)->item) << "each item owns its own copy";
}

TEST_F(TaggedTextImportTest, AnUnknownSectionInsideAnItemIsSkippedWhole)
{
    // Were the section not skipped whole, its DIMS block would set the diameter and its QUANTITY the count.
    const std::string unknown = "EXTRA_START\nDIMS_START\n500\nDIMS_END\nQUANTITY\n9\nEXTRA_END\nWHATEVER\nQUANTITY\n";
    // The lines behind EXTRA_END are unknown too, and the QUANTITY there stands outside the item
    // header. Neither may change the 2 given in the header.
    ASSERT_EQ(Import(Header("JOB_NAME\nJ\n") + Item("PATTERN_CID\n1010\nQUANTITY\n2\n", unknown)), 1);
    EXPECT_EQ(job.itemAt(0)->quantity, 2);
    // 400 is the template's own diameter; 500 here would mean that the DIMS block of the unknown
    // section was read.
    EXPECT_DOUBLE_EQ(Dimension(*job.itemAt(0), 0), 400.0);
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TaggedTextImportTest, AMissingEndLineIsReportedWithTheLineItsSectionBeganOnAndTheItemStillAdded)
{
    ASSERT_EQ(Import(Header("JOB_NAME\nJ\n") + "ITEM_START\nITEMHEADER_START\nPATTERN_CID\n1010\nITEMHEADER_END\n"), 1);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("drop.TXT"), std::string::npos);
    EXPECT_NE(Shown()[0].find("Line 5, ITEM_START: " + std::string(DictionaryText(4256)) + " \"ITEM_END\""),
              std::string::npos)
        << Shown()[0];
    EXPECT_STREQ(testkit::Messages::shown()[0].caption.c_str(), "Section Not Closed");
    EXPECT_NE(job.itemAt(0)->item, nullptr);
}

// Sections opened again and again without an end: one box names them, each with its line, and says what is
// wrong (the archive's "Fewer bytes could be read than the file promised" said something else entirely).
TEST_F(TaggedTextImportTest, SectionsThatAreNeverClosedAreNamedWithTheirLines)
{
    // These are again four lines, so the first two ITEM_START lines are 5 and 6, and the box must
    // name both. With 20000 starts, a reader that went one call deeper for each would put the
    // stack under heavy load.
    std::string items = Header("JOB_NAME\nJ\n");
    for (int i = 0; i < 20000; ++i)
        items += "ITEM_START\n";
    EXPECT_EQ(Import(items), 1) << "the first, which names no template";
    // The first box is about the sections, the second about the one item that was added without a
    // template.
    ASSERT_EQ(Shown().size(), 2u) << AllShown();
    EXPECT_STREQ(testkit::Messages::shown()[0].caption.c_str(), "Section Not Closed");
    EXPECT_NE(Shown()[0].find("Line 6, ITEM_START:"), std::string::npos) << Shown()[0];
    EXPECT_NE(Shown()[0].find("Line 5, ITEM_START:"), std::string::npos);
    EXPECT_EQ(Shown()[0].find("Fewer bytes"), std::string::npos);

    // Emptied so that the count below covers the second import alone.
    testkit::Messages::shown().clear();
    std::string headers;
    for (int i = 0; i < 100000; ++i)
        headers += "JOBHEADER_START\n";
    // There are five times as many starts, now of the header. No item follows, so nothing is added
    // and a single box remains.
    EXPECT_EQ(Import(headers), 0);
    ASSERT_EQ(Shown().size(), 1u) << AllShown();
    EXPECT_NE(Shown()[0].find("Line 1, JOBHEADER_START: "), std::string::npos) << Shown()[0];
    EXPECT_NE(Shown()[0].find("\"JOBHEADER_END\""), std::string::npos);
}

// Numbers are read whole: the exponent a spreadsheet writes is read, a number with anything after it is no
// number, and a quantity must be a count the field holds. Such an item is left out, its line and field told
// (in one box for the file: the hot folder's log takes it), and the other items are imported.
TEST_F(TaggedTextImportTest, AnItemWhoseNumberIsNoneOrWhoseQuantityIsOutOfRangeIsLeftOut)
{
    // The long quantities test the range in two ways: 99999999999999999999 does not fit into 64
    // bits, and 4294967297 is 2^32 + 1, which would turn into a harmless looking 1 if it were cut
    // to 32 bits. The last case shows that quotes around a number are allowed: "7" is 7 and
    // "3.15e2" is 315.
    struct Case {
        std::string header;
        std::string rest;
        const char* told;   // null: read
    } cases[] = {
        {"QUANTITY\n-5\n", "", "QUANTITY: \"-5\" is not a whole number from 1 to 2147483647"},
        {"QUANTITY\n0\n", "", "QUANTITY: \"0\""},
        {"QUANTITY\n99999999999999999999\n", "", "QUANTITY: \"99999999999999999999\""},
        {"QUANTITY\n\n", "", "QUANTITY: \"\""},
        {"QUANTITY\n4294967297\n", "", "QUANTITY: \"4294967297\""},
        {"GAUGE\n1,0\n", "", "GAUGE: \"1,0\" is not a number"},
        {"WIRE_GAUGE\n1e308\n", "", "WIRE_GAUGE: \"1e308\""},
        {"", "DIMS_START\n12mm\nDIMS_END\n", "DIMS_START: \"12mm\" is not a number"},
        {"", "OPTIONS_START\nword\nOPTIONS_END\n", "OPTIONS_START: \"word\""},
        {"QUANTITY\n\"7\"\n", "DIMS_START\n\"3.15e2\"\n1250\nDIMS_END\n", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header + c.rest);
        testkit::Messages::shown().clear();
        // Each case gets its own job and importer, so itemAt(0) is the first item of this file and
        // not of an earlier case. The local importer hides the fixture's.
        Job own;
        TaggedTextImporter importer;
        // The faulty item comes first and a good one follows. The good one has an empty first DIMS
        // line, so its 1.5e3 belongs to the second dimension.
        const std::string text = Header("JOB_NAME\nJ\n") + Item("PATTERN_CID\n1010\n" + c.header, c.rest) +
                                 Item("PATTERN_CID\n1010\nQUANTITY\n2\n", "DIMS_START\n\n1.5e3\nDIMS_END\n");
        const String path = file("drop.TXT");
        testkit::WriteBytes(path.c_str(), text);
        const int added = importer.importJob(path.c_str(), own, nullptr);
        if (!c.told) {
            // Only the case without a text to look for adds both items; its quantity and both
            // dimensions are checked, and no box may appear.
            ASSERT_EQ(added, 2);
            EXPECT_EQ(own.itemAt(0)->quantity, 7);
            EXPECT_DOUBLE_EQ(Dimension(*own.itemAt(0), 0), 315.0);
            EXPECT_DOUBLE_EQ(Dimension(*own.itemAt(0), 1), 1250.0);
            EXPECT_TRUE(Shown().empty()) << AllShown();
            continue;
        }
        ASSERT_EQ(added, 1) << "the other item is imported";
        // The quantity 2 marks the good item and proves that the faulty one was left out and not
        // added with a default.
        EXPECT_EQ(own.itemAt(0)->quantity, 2);
        EXPECT_DOUBLE_EQ(Dimension(*own.itemAt(0), 1), 1500.0) << "1.5e3, not 1.5";
        ASSERT_EQ(Shown().size(), 1u) << AllShown();
        EXPECT_STREQ(testkit::Messages::shown()[0].caption.c_str(), "Lines Left Out");
        EXPECT_NE(Shown()[0].find(path.c_str()), std::string::npos);
        EXPECT_NE(Shown()[0].find(c.told), std::string::npos) << Shown()[0];
    }
}

// A damaged start or end line of an item loses that item and no other, and says so with the item's line:
// before, a damaged start dropped the item without a word and a damaged end took the next item's lines.
TEST_F(TaggedTextImportTest, AnItemWhoseStartOrEndLineIsDamagedIsNamedAndTheOthersImported)
{
    const std::string good = Item("PATTERN_CID\n1010\nQUANTITY\n2\n");
    // Its quantity is 5 where the good items have 2, so a damaged item that slipped in, or whose
    // lines ran into a neighbour, would show up in the checks.
    const std::string body = "ITEMHEADER_START\nPATTERN_CID\n1010\nQUANTITY\n5\nITEMHEADER_END\n";
    struct Case {
        std::string damaged;
        const char* caption;
        const char* told;
    } cases[] = {
        {"ITEM_STRT\n" + body + "ITEM_END\n", "Lines Left Out", "Line 13, \"ITEM_STRT\""},
        {"ITEM START\n" + body + "ITEM_END\n", "Lines Left Out", "Line 13, \"ITEM START\""},
        {"ITEM_START\n" + body + "ITEM_EN\n", "Section Not Closed", "Line 13, ITEM_START:"},
        {"ITEM_START\n" + body, "Section Not Closed", "Line 13, ITEM_START:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        testkit::Messages::shown().clear();
        Job own;
        TaggedTextImporter importer;
        const String path = file("drop.TXT");
        testkit::WriteBytes(path.c_str(), Header("JOB_NAME\nJ\n") + good + c.damaged + good);
        // The damaged item stands between two good ones, and just those two are added. In the last
        // two cases its end is missing, so the next ITEM_START has to be taken as the start of a
        // new item and not as part of the open one.
        ASSERT_EQ(importer.importJob(path.c_str(), own, nullptr), 2);
        EXPECT_EQ(own.itemAt(0)->quantity, 2);
        EXPECT_EQ(own.itemAt(1)->quantity, 2) << "the item after the damaged one is its own";
        ASSERT_EQ(Shown().size(), 1u) << AllShown();
        EXPECT_STREQ(testkit::Messages::shown()[0].caption.c_str(), c.caption);
        EXPECT_NE(Shown()[0].find(path.c_str()), std::string::npos);
        EXPECT_NE(Shown()[0].find(c.told), std::string::npos) << Shown()[0];
    }
}

// A JOB_NAME of one blank names no job: the box says so, not the job's name from before.
TEST_F(TaggedTextImportTest, AnEmptyJobNameIsToldAsEmpty)
{
    // The job has a name before the import, so a message that used the current name instead of the
    // file's empty one would contain "New5".
    job.setFileName(project().plus("/New5.BXJ").c_str());
    EXPECT_EQ(Import(Header("JOB_NAME\n \n")), 0);
    ASSERT_EQ(Shown().size(), 1u);
    EXPECT_NE(Shown()[0].find("gives an empty job name"), std::string::npos) << Shown()[0];
    EXPECT_EQ(Shown()[0].find("New5"), std::string::npos) << Shown()[0];
    // An empty name still leaves the job with a path below PROJECT.
    EXPECT_TRUE(PathLiesInside(job.header.path.c_str(), project().c_str()));
}

TEST_F(TaggedTextImportTest, AnOptionTheItemRefusesFailsTheConversion)
{
    // Option 1 refuses 400, while a later test sets the same option to 12.5 without trouble. The
    // item is added all the same, so the result is 1 and the failure shows only in the boxes.
    ASSERT_EQ(Import(Header("JOB_NAME\nJ\n") + Item("PATTERN_CID\n1010\n", "OPTIONS_START\n400\nOPTIONS_END\n")), 1);
    EXPECT_TRUE(AnyShown("- Option 1 (")) << AllShown();
    EXPECT_TRUE(AnyShown("can not have value of 400.000000"));
    EXPECT_TRUE(AnyShown("1/1 item(s) added had errors")) << AllShown();
    // The reason follows the item after ": ". It is another text than the one for a template that
    // was not found.
    EXPECT_TRUE(AnyShown(std::string(": ") + DictionaryText(9975))) << "why: " << AllShown();
}

TEST_F(TaggedTextImportTest, AMaterialWithoutTheGaugeIsListedAfterTheImport)
{
    // GALV has gauges 0.8 and 1.0 only, so 2.5 matches neither. The item keeps its material, gets
    // -1 as gauge and is listed with its number and the template's name.
    const std::string item = Item("PATTERN_CID\n1010\nMATERIAL\nGALV\nGAUGE\n2.5\nITEM_NUMBER\nB7\n");
    ASSERT_EQ(Import(Header("JOB_NAME\nJ\n") + item), 1);
    EXPECT_EQ(job.itemAt(0)->material, 0);
    EXPECT_EQ(job.itemAt(0)->gauge, -1);
    EXPECT_TRUE(AnyShown(std::string("1 ") + DictionaryText(1619) + "\nB7 (Round straight)")) << AllShown();
}

TEST_F(TaggedTextImportTest, APartItemTakesTheTemplatesPartsInItsMaterialAndQuantity)
{
    {
        // The panel lives in a block of its own and is gone before the import starts, so what the
        // import knows of it can come only from the saved file.
        JobItem panel;
        panel.categoryBits = JobCategoryPartItem;
        panel.itemReference = "PANEL";
        panel.quantity = 1;
        panel.material = 0;
        panel.gauge = 0;
        // The part is needed twice per item; the quantity of the item in the file multiplies this.
        panel.parts.insertAt(new JobPart(&panel, RectanglePart(200, 100), 0, 0, 2, 2, 0));
        ASSERT_EQ(panel.saveToFile(templates().plus("Panel.ITM").c_str(), 0), 1);
    }
    const std::string item = Item("PATTERN_ALIAS\nPanel\nMATERIAL\nGALV\nGAUGE\n1.0\nQUANTITY\n3\nGAUGE_RANGE\n0.5\n");
    ASSERT_EQ(Import(Header("JOB_NAME\nJ\n") + item), 1);
    const JobItem& made = *job.itemAt(0);
    // A part item has no fitting. Here a null is normal and no failure, as the empty list of boxes
    // at the end confirms.
    EXPECT_EQ(made.item, nullptr);
    ASSERT_EQ(made.parts.count(), 1);
    const JobPart& part = *made.parts.at(0);
    // The part must point to the new item and not to the template it was copied from, or it would
    // read its data from the wrong one.
    EXPECT_EQ(part.owner, &made);
    EXPECT_EQ(part.material, 0);
    EXPECT_EQ(part.gauge, 1);
    EXPECT_EQ(part.remaining, 6) << "two per item, three items";
    EXPECT_DOUBLE_EQ(part.gaugeAddition, 0.5) << "the gauge range goes to the parts";
    // The importer's own copy of the template is fetched again to show that the import worked on
    // copies. Had it multiplied the template's part in place, remaining would be 6 here, and the
    // next item made from it would start from that.
    const JobItem* kept = importer.findTemplate(0, "panel", LookupAlias, false);
    ASSERT_NE(kept, nullptr);
    EXPECT_NE(kept->parts.at(0), &part);
    EXPECT_EQ(kept->parts.at(0)->remaining, 2) << "the template's own parts are left as they were";
    EXPECT_TRUE(Shown().empty()) << AllShown();
}

// The user's separator is ',' (as the prefix's Control Panel\International says); the file's "12.5" is still
// 12.5, and the process-wide separator is never changed, so a worker formatting numbers meanwhile is safe.
TEST_F(TaggedTextImportTest, NumbersReadWithAPointWhateverTheUsersSeparator)
{
    // The value is read before anything is changed and must be there, because it is what the
    // setting is put back to.
    char saved[8] = {};
    ASSERT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved, sizeof(saved)), 0);
    ASSERT_TRUE(SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, ","));
    char stored[8] = {};
    DWORD size = sizeof(stored);
    // The setting is read back in two ways, from the registry and through the locale call. Both
    // results are only stored here and checked after the setting has been restored, since a
    // failing ASSERT would leave the test at once.
    RegGetValueA(HKEY_CURRENT_USER, "Control Panel\\International", "sDecimal", RRF_RT_REG_SZ, nullptr, stored, &size);
    char decimal[8] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, decimal, sizeof(decimal));
    // The prefix is shared with the other test programs: back at once.
    SetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, saved);
    EXPECT_STREQ(stored, ",");
    ASSERT_STREQ(decimal, ",");

    // This separator is shared by the whole process, so it is put back right after the import,
    // again before the first ASSERT.
    const char before = TheLocaleChars().decimal;
    TheLocaleChars().decimal = decimal[0];   // as the application takes it from the user's locale
    // The first item has only numbers with a point and is imported. The second has "1,5" and is
    // left out, so one item is added although ',' is the separator in force.
    const int added = Import(Header("JOB_NAME\nJ\n") + Item("PATTERN_CID\n1010\n", "OPTIONS_START\n12.5\nOPTIONS_END\n"
                                                                               "DIMS_START\n2.5e2\nDIMS_END\n") +
                             Item("PATTERN_CID\n1010\n", "DIMS_START\n1,5\nDIMS_END\n"));
    // Read before the old value is put back; otherwise the check would only see the test's own
    // restoring.
    const char after = TheLocaleChars().decimal;
    TheLocaleChars().decimal = before;
    ASSERT_EQ(added, 1);
    EXPECT_EQ(after, ',') << "the separator is never touched";
    ASSERT_NE(job.itemAt(0)->item, nullptr);
    EXPECT_DOUBLE_EQ(job.itemAt(0)->item->option(0)->value, 12.5);
    EXPECT_DOUBLE_EQ(Dimension(*job.itemAt(0), 0), 250.0);
    EXPECT_TRUE(AnyShown("DIMS_START: \"1,5\" is not a number")) << "the user's ',' is no separator of the file";
}

// A dropped file chooses the job's place: whatever it asks, the job lies under PROJECT, and a name or level
// that is not plain gives a default name in the PROJECT folder, said in a box (the unattended run's log).
TEST_F(TaggedTextImportTest, HostileNamesAndAreasKeepTheJobInsideTheProjectFolder)
{
    // 300 characters are more than the 260 of the usual Windows path limit, so the name fails by
    // its length and not by its characters.
    const std::string longName(300, 'x');   // a plain name, but no file could have that path
    struct Case {
        const char* name;
        const char* area;   // one level, or null for none
    } cases[] = {
        {"..\\..\\x", nullptr}, {"../../x", nullptr}, {"x", ".."}, {"x", "C:"}, {"x", "\\\\srv\\s"}, {"x", "CON"},
        {"CON", nullptr},       {"nul.txt", nullptr}, {"x.", nullptr}, {"x", "."},  {"", nullptr},     {"x", "a/../.."},
        {"C:\\Windows\\x", nullptr}, {"x", "COM1"}, {"x", "a:b"}, {longName.c_str(), nullptr},
    };
    for (const Case& c : cases) {
        // A new job and a new importer for each case, so that no name or path from the case before
        // can be mistaken for the default one.
        Job hostile;
        testkit::Messages::shown().clear();
        std::string lines = std::string("JOB_NAME\n") + c.name + "\n";
        if (c.area)
            lines += std::string("PROJECTAREA_START\n") + c.area + "\nPROJECTAREA_END\n";
        const String path = file("drop.TXT");
        testkit::WriteBytes(path.c_str(), Header(lines).c_str());
        TaggedTextImporter own;
        own.importJob(path.c_str(), hostile, nullptr);
        const std::string where = hostile.header.path.c_str();
        SCOPED_TRACE(std::string(c.name) + " in " + (c.area ? c.area : "(none)") + " -> " + where);
        EXPECT_TRUE(PathLiesInside(where.c_str(), project().c_str()));
        // Lying inside is not enough: the folder must be PROJECT itself. When either the name or
        // the level is refused, none of the area is used.
        EXPECT_EQ(FolderPart(where.c_str(), false).comparePath(project().plus("/").c_str()), 0);
        EXPECT_EQ(hostile.header.name.find(DictionaryText(TextNewRecord)), 1);
        // A single box tells both that the name was replaced and where the job now is.
        ASSERT_EQ(Shown().size(), 1u);
        EXPECT_EQ(testkit::Messages::shown()[0].caption, DictionaryText(8561));
        EXPECT_NE(Shown()[0].find(where), std::string::npos) << "the box names the job's real place";
    }
    // Plain names pass untouched and quietly.
    testkit::Messages::shown().clear();
    // Blanks, brackets and a dot inside the name are allowed; only a dot at its end, as in "x."
    // above, is not. No ARCHIVE line is given, so the extension is .BXJ, and the 0 only says that
    // the file has no items.
    ASSERT_EQ(Import(Header("JOB_NAME\nDuct 7 (rev. 2)\nPROJECTAREA_START\nBlock B\nPROJECTAREA_END\n")), 0);
    EXPECT_STREQ(job.header.path.c_str(), project().plus("/Block B/Duct 7 (rev. 2).BXJ").c_str());
    EXPECT_TRUE(Shown().empty());
}

TEST_F(TaggedTextImportTest, ADamagedFileEndsWithWhatItCouldReadAndSaysWhatWasMissing)
{
    // The array holds a zero byte in the middle. The string is therefore built with an explicit
    // length, sizeof less the closing zero, or "more" and its line break would be lost.
    const char binary[] = "\x01\x02\xff garbage\0more\n";
    const std::string damaged = std::string(binary, sizeof binary - 1) + "JOBHEADER_START\nJOB_NAME\nHalf";
    // The rubbish in front is skipped until JOBHEADER_START. "Half" is the last line, has no line
    // break and is still read as the name.
    ASSERT_EQ(Import(damaged), 0);
    EXPECT_STREQ(job.header.path.c_str(), project().plus("/Half.BXJ").c_str());
    EXPECT_TRUE(AnyShown("\"JOBHEADER_END\"")) << AllShown();
    testkit::Messages::shown().clear();
    // The file breaks off after PATTERN_CID, with two sections open. Both are reported, and the
    // item is added without a fitting.
    ASSERT_EQ(Import(Header("JOB_NAME\nJ\n") + "ITEM_START\nITEMHEADER_START\nPATTERN_CID\n"), 1);
    EXPECT_EQ(job.itemAt(0)->item, nullptr) << "an empty class id finds nothing";
    EXPECT_TRUE(AnyShown("\"ITEMHEADER_END\"")) << AllShown();
    EXPECT_TRUE(AnyShown("\"ITEM_END\""));
}

TEST(TaggedTextImportNames, PlainLevelsAndPathsInsideAFolder)
{
    // "CONSOLE" and "COM0" only resemble device names, so a check by the first letters would
    // refuse them wrongly.
    for (const char* plain : {"Job 1", "a.b", "Level-2", "CONSOLE", "COM0"})
        EXPECT_TRUE(IsPlainPathLevel(plain)) << plain;
    // A device name is refused in any case and with an extension, as in "con.bxj". \xB9, \xB2 and
    // \xB3 are the superscript digits 1, 2 and 3 in the Western code page, which Windows accepts
    // as port numbers after COM and LPT.
    for (const char* bad :
         {"", ".", "..", "x..y", " x", "x ", "x.", "a/b", "a\\b", "C:", "CON", "con.bxj", "LPT9", "a*b", "a?b",
          "COM\xB9", "COM\xB2", "COM\xB3", "LPT\xB9", "lpt\xB2.bxj", "LPT\xB3"})
        EXPECT_FALSE(IsPlainPathLevel(bad)) << bad;
    EXPECT_TRUE(PathLiesInside("C:/p/q/x.BXJ", "C:/p/"));
    // Case, the kind of slash and a missing slash at the end of the folder make no difference.
    EXPECT_TRUE(PathLiesInside("c:\\P\\x.BXJ", "C:/p"));
    EXPECT_FALSE(PathLiesInside("C:/p/../x.BXJ", "C:/p/"));
    // "C:/pq" begins with the same letters as "C:/p", so the comparison has to end at a whole
    // level. The folder itself does not count as lying inside, as the next line shows.
    EXPECT_FALSE(PathLiesInside("C:/pq/x.BXJ", "C:/p/"));
    EXPECT_FALSE(PathLiesInside("C:/p", "C:/p/"));
}

TEST(TaggedTextImportNames, MeasureItemFilesAnswerTheFirstFileOfACategory)
{
    MeasureItemFiles files;
    // The second argument is a set of category bits. For 0x4 both b.ITM and c.ITM would fit, and
    // the one added first is the answer.
    files.add("a.ITM", 0x2);
    files.add("b.ITM", 0x4);
    files.add("c.ITM", 0x4);
    JobItem round;
    round.categoryBits = 0x4;
    JobItem oval;
    oval.categoryBits = 0x8;
    EXPECT_STREQ(files.fileFor(round).c_str(), "b.ITM");
    // A category without a file gives an empty name, which the caller has to expect.
    EXPECT_TRUE(files.fileFor(oval).isEmpty());
}

// An older part file's items, as the legacy item source hands them over.
class FakeLegacySource : public LegacyItemSource {
public:
    // 1 reports a header that was read; the importer then goes on to the items.
    int readHeader(JobHeader* header) override
    {
        header->reference = "OLD";
        return 1;
    }
    // Each call hands over a new item for the caller to keep, and null tells that there are no
    // more.
    JobItem* readNextItem() override
    {
        if (next >= Items().size())
            return nullptr;
        const Made& made = Items()[next++];
        auto* item = new JobItem;
        item->itemNumber = made.number;
        item->categoryBits = made.category;
        item->patternNumber = made.pattern;
        // These are the dimensions the older file gives. The first differs from the 400 of the
        // template, so the test can see that the file's value is the one used.
        item->parameterValues = {300, 1000};
        return item;
    }
    struct Made {
        const char* number;
        int category;
        int pattern;
    };
    // The list is static because the source is created inside the open hook, where the test has no
    // object to fill. The test sets it before the import.
    static std::vector<Made>& Items()
    {
        static std::vector<Made> items;
        return items;
    }
    // The position belongs to the object, so a newly opened source starts again from the first
    // item.
    size_t next = 0;
};

TEST_F(TaggedTextImportTest, OlderItemsAreMadeFromTheirTemplatesOrKeptAsErrorsAndPartItemsDropped)
{
    FakeLegacySource::Items() = {
        {"R1", JobCategoryRound, 1010},       // made from the round straight template
        {"P1", JobCategoryPartItem, 998},     // neither converted nor of a duct category: dropped
        {"N1", JobCategoryRound, 4711},       // no template
        {"E", 0, 0},                          // no category: the reading ends
        {"late", JobCategoryRound, 1010},
    };
    // The hook takes the place of the reader for older files and ignores the path, so no "old.out"
    // has to exist.
    TheLegacyItemSourceService().open = [](const char*) -> LegacyItemSource* { return new FakeLegacySource; };
    DynPtrArray<JobItem> list(true);
    // R1 and N1 make the 2: a failed item counts, a dropped part item does not. "late" is not
    // reached, because the item without a category before it ends the reading.
    EXPECT_EQ(importer.importLegacyItems("old.out", list, nullptr), 2);
    // TearDown resets only the tagged-text service, so this hook is taken out here, before the
    // first check that could end the test. The last import below needs it gone as well.
    TheLegacyItemSourceService() = LegacyItemSourceService();
    ASSERT_EQ(list.count(), 2);
    EXPECT_STREQ(list.at(0)->itemNumber.c_str(), "R1");
    ASSERT_NE(list.at(0)->item, nullptr);
    EXPECT_EQ(list.at(0)->patternNumber, 1010);
    EXPECT_DOUBLE_EQ(list.at(0)->parameterValues.at(0), 300);
    EXPECT_DOUBLE_EQ(list.at(0)->parameterValues.at(1), 1000);
    EXPECT_NE(list.at(0)->itemType, 0);
    EXPECT_GT(list.at(0)->parts.count(), 0);
    EXPECT_STREQ(list.at(1)->itemNumber.c_str(), "N1");
    // The item without a template is kept with what the file said, and can be told from R1 by its
    // null fitting and an itemType of 0.
    EXPECT_EQ(list.at(1)->item, nullptr);
    EXPECT_EQ(list.at(1)->itemType, 0);
    // P1 appears in neither number: one failed of the two that were added.
    EXPECT_EQ(Shown(), std::vector<std::string>{"Information: 1/2 item(s) added had errors"});

    // Without a reader installed nothing is read.
    EXPECT_EQ(importer.importLegacyItems("old.out", list, nullptr), 0);
}

} // namespace
} // namespace jobtest
