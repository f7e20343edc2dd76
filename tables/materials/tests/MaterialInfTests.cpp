// The older material file, read from the files the host's generator built from the layout
// (make_material_inf.py).

#include "MaterialTestKit.h"

using namespace materialtest;

namespace {

class MaterialInf : public MaterialFolderTest {
protected:
    // Imports a fixture; the table keeps a facing throughout, which the import leaves alone.
    bool import(const char* name, MaterialTable& table)
    {
        String fixture = InfFixture(name);
        EXPECT_TRUE(FileExists(fixture.c_str())) << name << ": the host's generator runs before this test";
        // The 0 keeps a failure quiet; the last test of these shows the same call with 1 adding a
        // message.
        return table.importInf(fixture.c_str(), 0);
    }
};

// Pairs let a whole list of sizes be compared at once, order included, and be printed when it
// differs.
std::vector<std::pair<double, double>> Sheets(const Gauge& gauge)
{
    std::vector<std::pair<double, double>> sheets;
    for (const Size& s : gauge.sheetSizes)
        sheets.emplace_back(s.x, s.y);
    return sheets;
}

} // namespace

TEST_F(MaterialInf, BlocksOneToEightEachHoldAMaterial)
{
    MaterialTable table;
    table.addFacing(new Facing("Foil"));
    // Put there to disappear: the import replaces the materials and does not add to them.
    Fill(table, {MakeMaterial("Replaced", {{1.0}})});
    ASSERT_TRUE(import("Blocks.INF", table));
    EXPECT_EQ(Names(table), (std::vector<std::string>{"Galvanised", "", "Aluminium", "Material 4", "Material 5",
                                                      "Material 6", "Material 7", "Material 8"}))
        << "not block 0, not the tenth block or later; a nameless block keeps its number";
    EXPECT_EQ(table.facingCount(), 1) << "the facings stay";
    // The table takes the fixture's base name with the extension of its own format, not the .INF
    // it was read from.
    EXPECT_STREQ(FileNamePart(table.fileName().c_str(), false).c_str(), "Blocks.BRX");

    const Material& galvanised = *table.material(0, true);
    EXPECT_STREQ(galvanised.description.c_str(), "G90") << "texts trimmed";
    EXPECT_STREQ(galvanised.legacyLabel.c_str(), "Material No. 1");
    EXPECT_EQ(galvanised.kind, MaterialSheet);
    EXPECT_DOUBLE_EQ(galvanised.baseDensity, 7850);
    // Asserted, because the loop below dereferences three gauge slots.
    ASSERT_EQ(galvanised.gaugeCount(), 3);
    // Thickness and number together tell gauges apart, and a repeated pair just adds its sheet to
    // the gauge already made, in file order. The thickness is stored in single precision: 1.2f
    // widened is about 1.20000005, too far from a plain 1.2 for EXPECT_DOUBLE_EQ, hence the cast
    // in the table.
    struct Expected {
        double thickness;
        int number;
        std::vector<std::pair<double, double>> sheets;
    } expected[] = {
        {1.0, 20, {{2500, 1250}, {3000, 1500}, {2000, 1000}}},   // three slots of 1.0/20: one gauge
        {1.0, 0, {{2500, 1250}}},                               // 20 and 0: two gauges
        {double(1.2f), 19, {{2500, 1250}}},                     // 19.9 truncated; thickness 0 and -1 skipped
    };
    for (int i = 0; i < 3; ++i) {
        const Gauge& g = *galvanised.gaugeSlot(i);
        EXPECT_DOUBLE_EQ(g.thickness, expected[i].thickness) << i;
        EXPECT_EQ(g.gaugeNumber, expected[i].number) << i;
        EXPECT_EQ(Sheets(g), expected[i].sheets) << i;
        EXPECT_EQ(g.selectedSheet, 0);
        EXPECT_EQ(g.reservedFlag, 1);
        EXPECT_EQ(g.decoiler, 1);
    }
    // The label counts blocks from 1, so index 2 is No. 3, even with the nameless block before it.
    EXPECT_STREQ(table.material(2, true)->legacyLabel.c_str(), "Material No. 3");
    EXPECT_STREQ(table.material(2, true)->description.c_str(), "Al");
}

TEST_F(MaterialInf, AShortLastBlockBringsInNothingOfTheBlockBefore)
{
    MaterialTable table;
    ASSERT_TRUE(import("Short.INF", table));
    ASSERT_EQ(Names(table), (std::vector<std::string>{"Long enough name", "Tiny"}));
    // The first block fills 20 gauges, so anything left of it in a reused buffer would turn up as
    // gauges, density or description of the short block that follows.
    EXPECT_EQ(table.material(0, true)->gaugeCount(), 20);
    const Material& tiny = *table.material(1, true);
    EXPECT_EQ(tiny.gaugeCount(), 0);
    // What the file no longer holds reads as zero or empty; the block is still accepted for the
    // name it has.
    EXPECT_DOUBLE_EQ(tiny.baseDensity, 0);
    EXPECT_STREQ(tiny.description.c_str(), "");
}

TEST_F(MaterialInf, LengthBytesNeverReadPastTheirField)
{
    MaterialTable table;
    ASSERT_TRUE(import("Lengths.INF", table));
    ASSERT_EQ(table.materialCount(), 2);
    // A field is one length byte and then the characters: 31 bytes leave 30 for the name and 6
    // leave 5 for the description, so a length of 127 is cut to 30 and to 5.
    EXPECT_EQ(std::string(table.material(0, true)->name.c_str()), std::string(30, 'N')) << "127 on a 31-byte field";
    EXPECT_STREQ(table.material(0, true)->description.c_str(), "DDDDD") << "127 on a 6-byte field";
    // As a signed byte 200 would be negative, -56; it has to give the full 30 characters just as
    // 127 does.
    EXPECT_EQ(std::string(table.material(1, true)->name.c_str()), std::string(30, 'M')) << "200";
    EXPECT_STREQ(table.material(1, true)->description.c_str(), "ok");
}

TEST_F(MaterialInf, FilesWithoutMaterialsAndMissingFiles)
{
    MaterialTable table;
    Fill(table, {MakeMaterial("Replaced", {{1.0}})});
    // Success means that the file was read, not that it held a material.
    EXPECT_TRUE(import("Single.INF", table)) << "block 0 alone";
    EXPECT_EQ(table.materialCount(), 0);

    // Filled again because the import above emptied the table; without it the next check could not
    // show that a failed import deletes too.
    Fill(table, {MakeMaterial("Replaced", {{1.0}})});
    size_t before = messages.count();
    EXPECT_FALSE(table.importInf(path("None.INF").c_str(), 0));
    EXPECT_EQ(table.materialCount(), 0) << "the materials are deleted in every case";
    EXPECT_EQ(messages.count(), before);
    // The same failure with 1 as the second argument, which asks for the message.
    EXPECT_FALSE(table.importInf(path("None.INF").c_str(), 1));
    ASSERT_EQ(messages.count(), before + 1);
    // rfind() from position 0 tests for a beginning: the text is dictionary entry 240 and a blank
    // line, and what follows is left open.
    EXPECT_EQ(messages[before].text.rfind(std::string(TheDictionary().text(240)) + "\n\n", 0), 0u)
        << messages[before].text;
}
