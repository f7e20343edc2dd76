#pragma once
// One chop line of a nest sheet: a straight line across (parallel to x) or along (parallel to y) the sheet
// at a position, and the pieces of it that lie in the skeleton and are cut so that the skeleton comes off
// the table in parts. The sheet keeps its chop lines in its cut path list.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"

#include <cstdint>

class LineElement;

class ChopLine : public Persistent {
public:
    static constexpr int32_t TypeId = 8029902;

    ChopLine() = default;
    ChopLine(double position, bool across) : position(position), across(across ? 1 : 0) {}
    ChopLine(const ChopLine&) = delete;
    ChopLine& operator=(const ChopLine&) = delete;
    ~ChopLine() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    ChopLine* clone() const;
    // Not computed, no segments.
    void reset();

    double position = 0;      // y of a line across, x of a line along
    int32_t across = 1;
    int32_t computed = 0;     // 1: the segments are up to date
    DynPtrArray<LineElement> segments;   // owning
};
