// Rename tracking: which pairs a comparison keeps after an editor changed the tables (a rename, a delete, a
// change of case, records added, a supplier's item renamed), and how the pairs translate stored names.

#include "SpecTableTestKit.h"

#include "tables/further/RenameSet.h"
#include "tables/materials/SupplierItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace spectest;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs PairsOf(const DynPtrArray<String>& olds, const DynPtrArray<String>& news)
{
    Pairs pairs;
    for (int i = 0; i < olds.count(); ++i)
        pairs.emplace_back(olds.at(i) ? olds.at(i)->c_str() : "-", news.at(i) ? news.at(i)->c_str() : "-");
    return pairs;
}

class RenameSetTest : public SpecFolderTest {
protected:
    void SetUp() override
    {
        SpecFolderTest::SetUp();
        fill();
        SupplierTable& suppliers = *SuppliersOf(*db);
        for (const char* name : {"Acme", "Bolt & Co"}) {
            auto* supplier = new Supplier(name);
            for (const char* code : {"A-1", "A-2"}) {
                auto* item = new SupplierItem;
                item->code = code;
                supplier->addItem(item);
            }
            suppliers.add(supplier);
        }
    }
public:
    // The cases' edits reach the tables.
    using SpecFolderTest::materials;
    using SpecFolderTest::specs;
    // Three materials and three specifications.
    void fill()
    {
        materialtest::Fill(materials(), {materialtest::MakeMaterial("Galvanised", {{1.0}}),
                                         materialtest::MakeMaterial("Aluminium", {{1.0}}),
                                         materialtest::MakeMaterial("Stainless", {{1.0}})});
        specs().clear();
        for (const char* name : {"Low pressure", "Medium", "High"})
            specs().add(new ParameterSet(0, name));
    }
    Material& material(int i) { return *materials().materialSlot(i); }
    SupplierTable& suppliers() { return *SuppliersOf(*db); }
};

}  // namespace

TEST_F(RenameSetTest, TheComparisonKeepsOnlyRecordsThatStillExistUnderANewName)
{
    struct Case {
        const char* what;
        std::function<void(RenameSetTest&)> edit;
        Pairs materials;
        Pairs specs;
    } cases[] = {
        {"a renamed material gives one pair", [](RenameSetTest& t) { t.material(1).name = "Alu 5005"; },
         {{"Aluminium", "Alu 5005"}}, {}},
        {"a deleted record gives none, nor a shorter table",
         [](RenameSetTest& t) {
             t.materials().removeMaterial(1);
             t.specs().remove(3);
             t.specs().recordOrNull(1)->name = "LP";
         },
         {}, {{"Low pressure", "LP"}}},
        {"a change of case is no rename",
         [](RenameSetTest& t) {
             t.material(0).name = "GALVANISED";
             t.specs().recordOrNull(2)->name = "medium";
         },
         {}, {}},
        {"records added after the snapshot give no pair and leave the others",
         [](RenameSetTest& t) {
             t.materials().addMaterial(materialtest::MakeMaterial("Copper", {{1.0}}));
             t.specs().add(new ParameterSet(0, "Extra"));
             t.material(2).name = "Inox";
         },
         {{"Stainless", "Inox"}}, {}},
    };
    for (const Case& c : cases) {
        fill();
        RenameSet set;
        set.snapshotMaterials(materials());
        set.snapshotSpecs(specs());
        c.edit(*this);
        EXPECT_EQ(set.compareMaterials(materials()), int(c.materials.size())) << c.what;
        EXPECT_EQ(set.compareSpecs(specs()), int(c.specs.size())) << c.what;
        EXPECT_EQ(PairsOf(set.oldMaterials, set.newMaterials), c.materials) << c.what;
        EXPECT_EQ(PairsOf(set.oldSpecs, set.newSpecs), c.specs) << c.what;
        EXPECT_EQ(set.hasMaterialRenames(), !c.materials.empty()) << c.what;
    }
}

TEST_F(RenameSetTest, ASupplierKeepsItsEntryForARenamedItem)
{
    RenameSet set;
    set.snapshotSuppliers(suppliers());
    const_cast<SupplierItem*>(suppliers().supplierItem(2, 2, true))->code = "B-2";
    EXPECT_EQ(set.compareSuppliers(suppliers()), 1);
    ASSERT_TRUE(set.hasSupplierRenames());
    EXPECT_STREQ(set.supplierEntry(0).name.c_str(), "Bolt & Co");
    EXPECT_EQ(PairsOf(set.supplierEntry(0).items, set.newSuppliers.at(0)->items), (Pairs{{"A-2", "B-2"}}));
    EXPECT_STREQ(set.supplierEntry(5).name.c_str(), "") << "out of range: the shared empty entry";

    // A stored item name that no longer resolved finds the item by its new name; the supplier resolved.
    int supplier = 2;
    int item = -1;
    EXPECT_TRUE(set.translateSupplier(supplier, item, String("a-2"), String("BOLT & CO"), suppliers()));
    EXPECT_EQ(supplier, 2);
    EXPECT_EQ(item, 2);
    int resolved = 1;
    int resolvedItem = 1;
    EXPECT_FALSE(set.translateSupplier(resolved, resolvedItem, String("A-2"), String("Bolt & Co"), suppliers()));
}

TEST_F(RenameSetTest, TranslationsCarryNewNamesIntoStoredReferences)
{
    RenameSet set;
    set.snapshotMaterials(materials());
    set.snapshotSpecs(specs());
    material(1).name = "Alu 5005";
    specs().recordOrNull(2)->name = "Medium pressure";
    set.compareMaterials(materials());
    set.compareSpecs(specs());

    String stored("ALUMINIUM");
    EXPECT_TRUE(set.translateMaterial(stored)) << "matched ignoring case";
    EXPECT_STREQ(stored.c_str(), "Alu 5005") << "written in the new name's case";
    String other("Galvanised");
    EXPECT_FALSE(set.translateMaterial(other));
    String empty;
    EXPECT_FALSE(set.translateMaterial(empty));

    int index = 2;
    EXPECT_FALSE(set.translateSpec(index, String("Medium"), specs())) << "a resolved index is left alone";
    EXPECT_EQ(index, 2);
    int unresolved = -1;
    EXPECT_TRUE(set.translateSpec(unresolved, String("medium"), specs()));
    EXPECT_EQ(unresolved, 2);
    int unknown = -1;
    EXPECT_FALSE(set.translateSpec(unknown, String("High"), specs()));
    EXPECT_EQ(unknown, -1);
}
