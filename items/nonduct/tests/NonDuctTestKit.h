#pragma once
// The fixture of the non-duct items' tests: the classes installed once, and new calculated items of a class
// with parameter and option values set, owned by a test job item.

#include "items/model/tests/ModelTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "items/model/ItemClasses.h"
#include "items/model/Option.h"
#include "items/nonduct/NonDuctItemClasses.h"

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace nonducttest {

class NonDuctItemTest : public itemtest::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        static bool installed = [] {
            InstallNonDuctItemClasses();
            RegisterItemClasses();
            return true;
        }();
        (void)installed;
    }
    std::unique_ptr<Item> make(int32_t classId, int pattern, std::initializer_list<std::pair<int, double>> values,
                               std::initializer_list<std::pair<int, double>> optionValues = {})
    {
        std::unique_ptr<Item> item(MakeItemOfClass(classId, pattern));
        if (!item)
            return item;
        item->setOwner(&owner);
        item->ensureCalculated();
        for (const auto& [n, value] : values)
            item->parameter(n)->value = value;
        for (const auto& [k, value] : optionValues)
            item->option(k)->value = value;
        return item;
    }

    // The bytes of the item (or part) stored alone in a file of the test's folder.
    std::vector<uint8_t> stored(const char* name, Persistent* item)
    {
        String file = path(name);
        {
            Archive archive(file.c_str(), ArchiveWrite);
            EXPECT_EQ(archive.writeObject(item), 1);
            EXPECT_EQ(archive.close(), 1);
        }
        return archivetest::ReadFileBytes(file.c_str());
    }

    itemtest::TestOwner owner;
};

} // namespace nonducttest
