// The material dialog's and the gauge list's rules without their windows: the material first shown, new
// materials, renames, the gauge columns and sort keys, and the sheet-size rows.

#include "MaterialTestKit.h"

#include "foundation/Dictionary.h"
#include "tables/materials/MaterialEditing.h"

#include <memory>

using materialtest::Fill;
using materialtest::MakeMaterial;

namespace {

class MaterialEditingTest : public materialtest::MaterialFolderTest {};

TEST_F(MaterialEditingTest, NewMaterialsCopyGaugesButNotTheDensityAndRenamesIgnoreCase)
{
    Fill(materials(), {MakeMaterial("Felt", {{25}}, MaterialInsulation), MakeMaterial("Galv", {{0.8}, {1.0}})});
    EXPECT_EQ(PreselectedMaterial(materials(), MaterialSheet, -1), 1) << "the first of the kind";
    EXPECT_EQ(PreselectedMaterial(materials(), MaterialInsulation, -1), 0);
    EXPECT_EQ(PreselectedMaterial(materials(), MaterialSheet, 0), 0) << "an index asked for is kept";

    Material* galv = materials().materialSlot(1);
    galv->baseDensity = 7850;
    galv->description = "Galvanised";
    std::unique_ptr<Material> copy(MakeNewMaterial(galv, MaterialSheet));
    EXPECT_EQ(copy->gaugeCount(), 2);
    EXPECT_EQ(copy->baseDensity, 0);
    EXPECT_STREQ(copy->name.c_str(), DictionaryText(136));
    EXPECT_STREQ(copy->legacyLabel.c_str(), DictionaryText(38));
    EXPECT_EQ(galv->gaugeCount(), 2) << "the shown material keeps its own";

    std::unique_ptr<Material> blank(MakeNewMaterial(nullptr, MaterialInsulation));
    EXPECT_EQ(blank->gaugeCount(), 0);
    EXPECT_EQ(blank->kind, MaterialInsulation);

    EXPECT_FALSE(RenameMaterial(*galv, "GALV")) << "letter case alone";
    EXPECT_FALSE(RenameMaterial(*galv, ""));
    EXPECT_STREQ(galv->name.c_str(), "Galv");
    EXPECT_TRUE(RenameMaterial(*galv, "Galv Z275"));
    EXPECT_STREQ(galv->name.c_str(), "Galv Z275");

    // Deleting leaves an empty slot; a later material keeps its index.
    materials().removeMaterial(0);
    EXPECT_EQ(materials().materialSlot(0), nullptr);
    EXPECT_EQ(materials().materialSlot(1), galv);
}

TEST_F(MaterialEditingTest, GaugeListColumnsSortKeysAndTheNewGaugesSlot)
{
    EXPECT_EQ(GaugeColumnCount(MaterialSheet), 6);
    EXPECT_EQ(GaugeColumnCount(MaterialInsulation), 12);

    std::unique_ptr<Material> galv(MakeMaterial("Galv", {{0.8}, {-1}, {1.2}}));
    Gauge* sized = galv->gaugeSlot(2);
    sized->sheetSizes = {Size(2000, 1000), Size(2500, 1250)};
    sized->selectedSheet = 1;
    EXPECT_EQ(GaugeSortKey(*galv->gaugeSlot(0), 3, MaterialSheet), 0) << "no sheet sizes sort as area 0";
    EXPECT_EQ(GaugeSortKey(*sized, 3, MaterialSheet), 2500.0 * 1250.0) << "the preferred sheet";
    EXPECT_EQ(GaugeSortKey(*sized, 0, MaterialSheet), 1.2);

    // The new gauge goes into the empty slot, below a gauge that already exists.
    EXPECT_EQ(galv->addGauge(new Gauge(1.0, 0)), 1);
}

TEST_F(MaterialEditingTest, RemovingASheetSizeMovesTheSelectionUpNeverBelowZero)
{
    struct Case {
        int selected;
        int removed;
        int expected;
    } cases[] = {
        {2, 2, 1},   // the selected one
        {2, 0, 1},   // one before it
        {0, 1, 0},   // one after it
        {0, 0, 0},   // the first while the first is selected
    };
    for (const Case& c : cases) {
        Gauge gauge(1.0, 0);
        for (int i = 0; i < 3; ++i)
            gauge.sheetSizes.emplace_back(1000.0 + i, 500.0);
        gauge.selectedSheet = c.selected;
        ASSERT_TRUE(RemoveSheetSize(gauge, c.removed));
        EXPECT_EQ(gauge.selectedSheet, c.expected) << c.selected << " removing " << c.removed;
        EXPECT_EQ(gauge.sheetSizes.size(), 2u);
    }
    Gauge empty(1.0, 0);
    EXPECT_FALSE(RemoveSheetSize(empty, 0));
    EXPECT_EQ(AppendSheetSize(empty), 0);
    EXPECT_EQ(empty.sheetSizes[0].x, 0);
}

}  // namespace
