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

} // namespace itemtest
