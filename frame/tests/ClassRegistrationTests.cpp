// The start-up's class registration: after it the registry creates the item model's classes by id.

#include "frame/RunApplication.h"

#include "foundation/Archive.h"
#include "foundation/TypeRegistry.h"
#include "items/model/ItemClasses.h"

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

namespace {

TEST(StartupRegistration, TheRegistryHoldsTheItemModelClasses)
{
    EXPECT_EQ(RegisterAllPersistentClasses(), 1);
    TypeRegistry& registry = GetTypeRegistry();

    int count = 0;
    const ParameterClassEntry* parameters = ParameterClassTable(count);
    for (int i = 0; i < count; ++i) {
        if (!parameters[i].creator)
            continue;
        std::unique_ptr<Persistent> made(registry.create(parameters[i].classId));
        ASSERT_NE(made, nullptr) << parameters[i].classId;
        EXPECT_EQ(made->typeId(), parameters[i].classId);
    }

    // Every catalogue class that has landed is created by id; the others are listed.
    const ItemClassEntry* items = ItemClassTable(count);
    std::string waiting;
    for (int i = 0; i < count; ++i) {
        int32_t id = items[i].classId;
        if (!items[i].factory) {
            EXPECT_FALSE(registry.contains(id)) << id;
            waiting += " " + std::to_string(id);
            continue;
        }
        std::unique_ptr<Persistent> made(registry.create(id));
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->typeId(), id);
    }
    std::cout << "item classes TWMAIN cannot read yet:" << waiting << "\n";
}

// The records a job item stores: the job item and its parts, splits and marks, the attachment references,
// the insulation, the revisions, the value history, the parts list and the custom fields.
TEST(StartupRegistration, TheRegistryHoldsTheJobRecords)
{
    EXPECT_EQ(RegisterAllPersistentClasses(), 1);
    for (int32_t id : {3180996, 7180996, 26069801, 101070601, 101070602, 13019901, 1170798, 27109800, 22030287,
                       2310798, 22020001, 25039901, 25019901, 1020300, 16069901, 16069902, 16069903, 19070201,
                       25020201, 25020202, 1060601, 2060601, 3060601, 4060601}) {
        std::unique_ptr<Persistent> made(GetTypeRegistry().create(id));
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->typeId(), id);
    }
}

} // namespace
