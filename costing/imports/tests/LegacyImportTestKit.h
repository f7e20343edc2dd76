#pragma once
// What the legacy import tests share: a scratch database with materials, the older numbered material list
// and a seam, the classes registered, and the fixtures that make_legacy_fixtures.py wrote from the
// layouts.

#include "geometry/GeometryClasses.h"
#include "jobs/JobClasses.h"
#include "tables/components/SeamTable.h"
#include "tables/components/tests/SeamTableTestKit.h"
#include "tables/materials/tests/MaterialTestKit.h"

#include <string>

namespace legacytest {

inline std::string Fixture(const char* name)
{
    return std::string(SOURCE_DIR "/costing/imports/tests/fixtures/") + name;
}

class LegacyImportTest : public materialtest::MaterialFolderTest {
protected:
    void SetUp() override
    {
        MaterialFolderTest::SetUp();
        static bool registered = [] {
            RegisterGeometryClasses();
            RegisterJobClasses();
            RegisterSeamTable();
            return true;
        }();
        (void)registered;
        db->loaded = 1;
        materialtest::Fill(materials(), {materialtest::MakeMaterial("GALV", {{0.8}, {1.0}}),
                                         materialtest::MakeMaterial("STEEL", {{26.0}, {0.55, 26}})});
        materialtest::Fill(*OldMaterialsOf(*db), {materialtest::MakeMaterial("GALV", {{0.8}})});
        seamtest::Fill(*SeamsOf(*db), {seamtest::MakeSeam("PITTS", 5, 6)});
    }
};

}  // namespace legacytest
