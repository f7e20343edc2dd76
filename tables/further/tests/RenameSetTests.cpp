// Rename tracking, as one table of cases: which pairs a comparison keeps after an editor changed the
// tables (a rename, a delete, a change of case, records added, a supplier's item renamed), and how the
// pairs translate the names a job stores.

#include "SpecTableTestKit.h"

#include "tables/further/RenameSet.h"
#include "tables/materials/SupplierItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace spectest;

namespace {

// "old>new" per pair, joined by ", ".
std::string PairsOf(const DynPtrArray<String>& olds, const DynPtrArray<String>& news)
{
    std::string text;
    for (int i = 0; i < olds.count(); ++i) {
        if (!text.empty())
            text += ", ";
        text += std::string(olds.at(i) ? olds.at(i)->c_str() : "-") + ">" + (news.at(i) ? news.at(i)->c_str() : "-");
    }
    return text;
}

class RenameSetTest : public SpecFolderTest {
public:
    // Three materials, three specifications, two suppliers of two items each.
    void fill()
    {
        materialtest::Fill(materials(), {materialtest::MakeMaterial("Galvanised", {{1.0}}),
                                         materialtest::MakeMaterial("Aluminium", {{1.0}}),
                                         materialtest::MakeMaterial("Stainless", {{1.0}})});
        specs().clear();
        for (const char* name : {"Low pressure", "Medium", "High"})
            specs().add(new ParameterSet(0, name));
        suppliers().clear();
        for (const char* name : {"Acme", "Bolt & Co"}) {
            auto* supplier = new Supplier(name);
            for (const char* code : {"A-1", "A-2"}) {
                auto* item = new SupplierItem;
                item->code = code;
                supplier->addItem(item);
            }
            suppliers().add(supplier);
        }
    }
    // Snapshots of every table, the edit, the comparisons.
    void track(RenameSet& set, const std::function<void()>& edit)
    {
        fill();
        set.snapshotMaterials(materials());
        set.snapshotSpecs(specs());
        set.snapshotSuppliers(suppliers());
        edit();
        set.compareMaterials(materials());
        set.compareSpecs(specs());
        set.compareSuppliers(suppliers());
    }
    Material& material(int i) { return *materials().materialSlot(i); }
    ParameterSet& spec(int i) { return *specs().recordOrNull(i); }
    SupplierTable& suppliers() { return *SuppliersOf(*db); }
};

}  // namespace

TEST_F(RenameSetTest, PairsAndTranslations)
{
    struct Case {
        const char* what;
        std::function<std::string(RenameSet&)> run;
        const char* expected;
    } cases[] = {
        {"renaming material 2 of three gives one pair",
         [this](RenameSet& set) {
             track(set, [this] { material(1).name = "Alu 5005"; });
             return PairsOf(set.oldMaterials, set.newMaterials);
         },
         "Aluminium>Alu 5005"},
        {"a deleted record, or a shorter table, gives no pair",
         [this](RenameSet& set) {
             track(set, [this] {
                 materials().removeMaterial(1);
                 specs().remove(3);
                 spec(1).name = "LP";
             });
             return PairsOf(set.oldMaterials, set.newMaterials) + " | " + PairsOf(set.oldSpecs, set.newSpecs);
         },
         " | Low pressure>LP"},
        {"a change of letter case gives no pair",
         [this](RenameSet& set) {
             track(set, [this] {
                 material(0).name = "GALVANISED";
                 spec(2).name = "medium";
             });
             return PairsOf(set.oldMaterials, set.newMaterials) + " | " + PairsOf(set.oldSpecs, set.newSpecs) +
                    (set.hasMaterialRenames() || set.hasSpecRenames() ? " renames" : "");
         },
         " | "},
        {"records added after the snapshot give no pair and leave the others",
         [this](RenameSet& set) {
             track(set, [this] {
                 materials().addMaterial(materialtest::MakeMaterial("Copper", {{1.0}}));
                 specs().add(new ParameterSet(0, "Extra"));
                 material(2).name = "Inox";
             });
             return PairsOf(set.oldMaterials, set.newMaterials) + " | " + PairsOf(set.oldSpecs, set.newSpecs);
         },
         "Stainless>Inox | "},
        {"a supplier keeps its name and one item's new name: its entry with one item pair",
         [this](RenameSet& set) {
             track(set, [this] { suppliers().recordOrNull(2)->itemOrNull(2)->code = "B-2"; });
             int supplier = 2;
             int item = -1;
             const bool translated = set.translateSupplier(supplier, item, String("a-2"), String("BOLT & CO"), suppliers());
             return std::string(set.supplierEntry(0).name.c_str()) + ": " +
                    PairsOf(set.supplierEntry(0).items, set.newSuppliers.at(0)->items) + " | " +
                    std::to_string(set.oldSuppliers.count()) + " | " + (translated ? "item " : "no ") +
                    std::to_string(item) + " of " + std::to_string(supplier);
         },
         "Bolt & Co: A-2>B-2 | 1 | item 2 of 2"},
        {"translateSpec on an index that resolved does nothing, even for a name in the set",
         [this](RenameSet& set) {
             track(set, [this] { spec(2).name = "Medium pressure"; });
             int resolved = 2;
             int unresolved = -1;
             int unknown = -1;
             const bool a = set.translateSpec(resolved, String("Medium"), specs());
             const bool b = set.translateSpec(unresolved, String("medium"), specs());
             const bool c = set.translateSpec(unknown, String("High"), specs());
             return std::to_string(a) + std::to_string(resolved) + " " + std::to_string(b) +
                    std::to_string(unresolved) + " " + std::to_string(c) + std::to_string(unknown);
         },
         "02 12 0-1"},
        {"translateMaterial matches ignoring case and writes the new name's case",
         [this](RenameSet& set) {
             track(set, [this] { material(1).name = "Alu 5005"; });
             String stored("ALUMINIUM");
             String other("Galvanised");
             String empty;
             const bool a = set.translateMaterial(stored);
             const bool b = set.translateMaterial(other);
             const bool c = set.translateMaterial(empty);
             return std::to_string(a) + std::to_string(b) + std::to_string(c) + " " + stored.c_str() + " " +
                    other.c_str();
         },
         "100 Alu 5005 Galvanised"},
    };
    for (const Case& c : cases) {
        RenameSet set;
        EXPECT_EQ(c.run(set), c.expected) << c.what;
    }
    EXPECT_STREQ(RenameSet().supplierEntry(5).name.c_str(), "") << "out of range: the shared empty entry";
}
