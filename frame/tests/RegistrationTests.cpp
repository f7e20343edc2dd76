// Every registration routine of the start-up, each on an empty class registry: no routine registers an id
// twice and no id belongs to two routines, so that no reader ever gets another routine's class.

#include "frame/RunApplication.h"

#include "foundation/TypeRegistry.h"
#include "layouts/PrintFont.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

TEST(Startup, NoClassIdIsRegisteredByTwoRoutines)
{
    std::vector<ClassRegistration> routines{{"framework types", &RegisterAllFrameworkTypes}};
    for (const ClassRegistration& routine : ClassRegistrations())
        routines.push_back(routine);
    TypeRegistry& registry = GetTypeRegistry();
    std::map<int32_t, std::string> owners;
    for (const ClassRegistration& routine : routines) {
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
