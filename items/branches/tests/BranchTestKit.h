#pragma once
// What the branch folder's tests share: the classes installed once and an item of a class made for a
// pattern in a test owner and calculated.

#include "items/branches/BranchItemClasses.h"
#include "items/model/ItemClasses.h"
#include "items/model/tests/ItemTestKit.h"

#include <memory>

namespace itemtest {

class BranchItemTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        static bool installed = [] {
            InstallBranchItemClasses();
            RegisterItemClasses();
            return true;
        }();
        (void)installed;
    }
    template <class T> std::unique_ptr<T> makeBranchItem(int pattern)
    {
        auto item = std::make_unique<T>(pattern);
        item->setOwner(&owner);
        item->ensureCalculated();
        return item;
    }

    TestOwner owner;
};

} // namespace itemtest
