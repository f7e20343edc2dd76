#pragma once
// What the material tests share: a scratch database folder with its own current database, the material
// classes and the real merger installed, materials and gauges made in one line, and the paths of the
// host-built older files and of the golden files left for cmp.

#include "database/DatabaseMerger.h"
#include "database/Setup.h"
#include "database/ValueTable.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "tables/materials/MaterialTable.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace materialtest {

class MaterialFolderTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        static bool registered = [] {
            RegisterMaterialTable();
            return true;
        }();
        (void)registered;
        InstallDatabaseMerger();
    }
    static MaterialTable& materials(Database& database) { return *MaterialsOf(database); }
    MaterialTable& materials() { return materials(*db); }
    void useImperial(bool imperial) { db->setup().unitSystem = imperial ? 1 : 0; }
};

// A material-folder test with one more table registered (once per program) and the database loaded.
template <void (*Register)()>
class RegisteredTableTest : public MaterialFolderTest {
protected:
    void SetUp() override
    {
        MaterialFolderTest::SetUp();
        static const bool registered = (Register(), true);
        (void)registered;
        db->loaded = 1;
    }
};

struct GaugeSpec {
    double thickness;
    int number = 0;
    const char* origin = "";
};

// A material with gauges; a thickness below 0 leaves that gauge slot empty.
inline Material* MakeMaterial(const char* name, std::initializer_list<GaugeSpec> gauges, int kind = MaterialSheet,
                              const char* origin = "")
{
    Material* material = new Material(kind);
    material->name = name;
    material->origin = origin;
    for (const GaugeSpec& spec : gauges) {
        Gauge* gauge = nullptr;
        if (spec.thickness >= 0) {
            gauge = new Gauge(spec.thickness, spec.number);
            gauge->origin = spec.origin;
        }
        material->gauges.insertAt(gauge, -1);
    }
    return material;
}

// Fills the material list slot for slot; a null material leaves the slot empty.
inline void Fill(MaterialTable& table, std::initializer_list<Material*> list)
{
    while (table.materialCount() > 0)
        table.removeMaterial(table.materialCount() - 1);
    std::vector<int> empty;
    for (Material* material : list) {
        int index = table.addMaterial(material ? material : new Material);
        if (!material)
            empty.push_back(index);
    }
    for (int index : empty)
        table.removeMaterial(index);
}

inline std::vector<std::string> Names(const MaterialTable& table)
{
    std::vector<std::string> names;
    for (int i = 0; i < table.materialCount(); ++i)
        names.push_back(table.materialSlot(i) ? table.materialSlot(i)->name.c_str() : "");
    return names;
}

// The folder where the host's generator left the older material files.
inline String InfFixture(const char* name)
{
    String path(BINARY_DIR "/tables/materials/inf/");
    path.append(name);
    return path;
}

// A slot list as stored: the count, then per slot 1 for an empty one (a null block) or 0 and the block.
inline archivetest::Bytes Slots(std::initializer_list<const archivetest::Bytes*> blocks)
{
    archivetest::Bytes list;
    list.i32(int32_t(blocks.size()));
    for (const archivetest::Bytes* block : blocks) {
        list.i32(block ? 0 : 1);
        if (block)
            list.add(*block);
    }
    return list;
}

// A value table's block as it writes it (its layout is its own to test).
inline archivetest::Bytes TableBlock(const ValueTable& table)
{
    ValueTable copy(table);
    return archivetest::ObjectBlock(copy);
}

// A golden file and the file written after reading it, for the cmp step after the tests.
inline std::string GoldenPath(const char* name, const char* extension)
{
    static bool made = [] {
        CreateDirectoryA(BINARY_DIR "/tables/materials/golden", nullptr);
        return true;
    }();
    (void)made;
    return std::string(BINARY_DIR "/tables/materials/golden/") + name + extension;
}

} // namespace materialtest
