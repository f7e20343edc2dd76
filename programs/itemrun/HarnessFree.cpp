/*
 * Runs a named build operation on a free item and then stamps it with the matching table row's
 * pattern number and ONorm code. Nothing on the item changes unless a row matches.
 */
#include "programs/itemrun/HarnessFree.h"

#include "items/nonduct/ItemClass1263.h"

#include <iterator>

namespace {

// The combinations the item windows create.
const struct {
    const char* name;
    // Null builds nothing: the item only gets the row's codes.
    void (ItemClass1263::*build)();
    int pattern;
    int onorm;
} FreeRows[] = {
    {"rectangular-end", &ItemClass1263::buildRectangularEnd, 837, 5},
    {"round-end", &ItemClass1263::buildRoundEnd, 837, 0},
    {"oval-end", &ItemClass1263::buildOvalEnd, 837, 0},
    {"rectangular-straight", &ItemClass1263::buildRectangularStraight, 838, 0},
    {"round-straight", &ItemClass1263::buildRoundStraight, 838, 0},
    {"oval-straight", &ItemClass1263::buildOvalStraight, 838, 0},
    {"rectangular-straight", &ItemClass1263::buildRectangularStraight, 166, 93},
    {"round-straight", &ItemClass1263::buildRoundStraight, 166, 0},
    {"oval-straight", &ItemClass1263::buildOvalStraight, 166, 0},
    {"none", nullptr, 999, 90},
};

} // namespace

const char* FreeOperationNames()
{
    return "rectangular-end, round-end, oval-end (837), rectangular-straight, round-straight, oval-straight "
           "(838, 166), none (999)";
}

bool RunFreeOperation(const std::string& name, bool unitOption, Item& item, std::string& error)
{
    auto* free = dynamic_cast<ItemClass1263*>(&item);
    if (!free) {
        error = "--free needs class 1263";
        return false;
    }
    for (const auto& row : FreeRows) {
        // The name alone is not enough, since the straight shapes occur twice:
        // rectangular-straight gets the code 0 with pattern 838 but 93 with pattern 166.
        if (name != row.name || item.patternNumber != row.pattern)
            continue;
        if (row.build)
            (free->*row.build)();
        // Written after the build, so the row's values stand whatever the build operation set.
        item.patternNumber = row.pattern;
        item.onormCode = row.onorm;
        if (unitOption)
            free->addUnitOption();
        return true;
    }
    error = "--free " + name + " with pattern " + std::to_string(item.patternNumber) +
            " is not one the item windows make: " + FreeOperationNames();
    return false;
}
