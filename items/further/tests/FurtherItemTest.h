#pragma once
// The fixture of the further fittings' class tests: the classes installed once, each item made for a
// pattern with the kit's owner and calculated.

#include "items/model/tests/ModelTestKit.h"

#include "items/further/FurtherItemClasses.h"
#include "items/model/ItemClasses.h"

#include <memory>

class FurtherItemTest : public itemtest::ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        static const bool installed = [] {
            InstallFurtherItemClasses();
            RegisterItemClasses();
            return true;
        }();
        (void)installed;
    }
    template <class T> std::unique_ptr<T> make(int pattern)
    {
        auto item = std::make_unique<T>(pattern);
        item->setOwner(&owner);
        item->ensureCalculated();
        return item;
    }
    itemtest::TestOwner owner;
};
