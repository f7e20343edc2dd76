#pragma once
// What the import tests share: a scratch database folder, loaded, with the classes of parts, machines,
// layers and job items registered and the materials the drawings and lists name.

#include "geometry/GeometryClasses.h"
#include "jobs/JobClasses.h"
#include "tables/further/LayerTable.h"
#include "tables/machines/MachineTables.h"
#include "tables/materials/tests/MaterialTestKit.h"

namespace importtest {

class ImportFolderTest : public materialtest::MaterialFolderTest {
protected:
    void SetUp() override
    {
        MaterialFolderTest::SetUp();
        static bool registered = [] {
            RegisterGeometryClasses();
            RegisterMachineTables();
            RegisterLayerTable();
            RegisterJobClasses();
            return true;
        }();
        (void)registered;
        db->loaded = 1;
        materialtest::Fill(materials(), {materialtest::MakeMaterial("GALV", {{0.8}, {1.0}}),
                                         materialtest::MakeMaterial("ALU", {{1.0}})});
    }
};

}  // namespace importtest
