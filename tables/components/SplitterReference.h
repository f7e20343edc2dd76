#pragma once
// A job item's record of one splitter set of its fitting: the splitter table's record (1-based, 0 none)
// and the blades the item placed, each with the span it covers (x) and its place across the duct (y).

#include "foundation/Archive.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Splitter;

class SplitterReference : public Persistent {
public:
    static constexpr int32_t TypeId = 1170798;

    explicit SplitterReference(int32_t splitterIndex = 0) : splitterIndex(splitterIndex) {}

    int32_t typeId() const override { return TypeId; }
    // The blade count, each blade's x and y, splitterIndex, setFlag.
    int io(Archive& archive) override;
    SplitterReference* clone() const { return new SplitterReference(*this); }

    // The splitter table's record; null for 0, an empty slot or no table.
    const Splitter* record() const;
    // Its name, or empty.
    String splitterName() const;
    // Blade i's end point: (endFold2 + x, y - offset + endFold1) with the record's folds (0 without one);
    // (0, 0) for a number that is not a blade.
    Point3 bladePoint(int i, double offset) const;

    int32_t splitterIndex = 0;
    std::vector<Point3> blades;
    int32_t setFlag = 0;           // the user's choice, kept over automatic changes
};
