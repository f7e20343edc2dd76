#pragma once
// A body item of the pattern, owned by the test's owner, brought up to date, with the given dimensions set;
// the folder's classes installed for the tests that read records.

#include "items/model/ItemClasses.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/transitions/TransitionItemClasses.h"

#include <memory>
#include <utility>
#include <vector>

namespace itemtest {

// The folder's classes installed and registered once a process, for the tests that read records.
inline void InstallTransitionClassesOnce()
{
    static bool installed = [] {
        InstallTransitionItemClasses();
        RegisterItemClasses();
        return true;
    }();
    (void)installed;
}

using BodyValues = std::vector<std::pair<int, double>>;

template <class BodyItem>
std::unique_ptr<BodyItem> MakeBodyItem(int pattern, TestOwner& owner, const BodyValues& values)
{
    auto item = std::make_unique<BodyItem>(pattern);
    item->setOwner(&owner);
    item->ensureCalculated();
    for (const auto& [n, value] : values)
        item->parameter(n)->value = value;
    return item;
}

} // namespace itemtest
