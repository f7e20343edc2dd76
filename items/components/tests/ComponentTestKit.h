#pragma once
// The pattern component tests' fixture: the drawing tests' owner and records, and an owner item that
// answers round.

#include "items/model/tests/DrawingTestKit.h"

namespace itemtest {

class RoundItem : public Item {
public:
    using Item::Item;
    int category() override { return CategoryRound; }
};

using ComponentTest = DrawingTest;

// The part's outline: its first island of kind 2; none without one.
inline Island* OutlineIsland(const Part& part)
{
    for (Island* island : part.islands)
        if (island && island->kind == IslandOuter)
            return island;
    return nullptr;
}

} // namespace itemtest
