// Every registration routine of the start-up, each on an empty class registry: no routine registers an id
// twice and no id belongs to two routines, so that no reader ever gets another routine's class.

#include "frame/RunApplication.h"

#include "database/PersistentClasses.h"
#include "foundation/TypeRegistry.h"
#include "geometry/GeometryClasses.h"
#include "items/model/ItemClasses.h"
#include "layouts/DocumentClasses.h"
#include "layouts/PrintFont.h"
#include "tables/components/AttachmentParameters.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/SeamTable.h"
#include "tables/machines/MachineTables.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(Startup, NoClassIdIsRegisteredByTwoRoutines)
{
    struct Routine {
        const char* name;
        void (*run)();
    };
    const Routine routines[] = {
        {"framework types", &RegisterAllFrameworkTypes},
        {"geometry", &RegisterGeometryClasses},
        {"parameters", &RegisterParameterClasses},
        {"documents", &RegisterDocumentClasses},
        {"items", &RegisterItemClasses},
        {"database", &RegisterPersistentClasses},
        {"machines", &RegisterMachineTables},
        {"materials", &RegisterMaterialTable},
        {"suppliers", &RegisterSupplierTable},
        {"costs", &RegisterCostTable},
        {"times", &RegisterTimeTables},
        {"seams", &RegisterSeamTable},
        {"attachment parameters", &RegisterAttachmentParameters},
        {"item attachments", &RegisterItemAttachments},
    };
    TypeRegistry& registry = GetTypeRegistry();
    std::map<int32_t, std::string> owners;
    for (const Routine& routine : routines) {
        SCOPED_TRACE(routine.name);
        registry.clear();
        routine.run();
        std::vector<int32_t> ids = registry.ids();
        EXPECT_EQ(size_t(registry.count()), ids.size()) << "an id registered twice by one routine";
        for (int32_t id : ids) {
            auto [at, fresh] = owners.emplace(id, routine.name);
            // The print font is readable before the dictionary opens, and is a document class as well.
            bool printFont = id == PrintFont::TypeId && at->second == "framework types" &&
                             std::string(routine.name) == "documents";
            EXPECT_TRUE(fresh || printFont) << id << " is registered by " << at->second << " too";
        }
    }
    EXPECT_GT(owners.size(), 100u);
    registry.clear();
    RegisterAllFrameworkTypes();
    RegisterAllPersistentClasses();
}

}
