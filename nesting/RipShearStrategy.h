#pragma once
// The rip-shear strategy: every part is nested as its bounding box, boxes stacked the way a guillotine
// shear cuts sheet stock. Each placement records a rip (a vertical cut at the box's right edge across the
// free region it went into) and a shear (a horizontal cut along the box's top) as sheet annotations named
// in sequence 1, 1A, 2 and so on. Works without the nesting raster.

#include "nesting/CornerStrategy.h"

#include <memory>
#include <optional>
#include <vector>

class CandidateCursor;

// A placed box with the free regions it leaves above and to its right, and its names.
struct RipRegion {
    Extent placed;
    std::optional<Extent> above;   // none once used
    std::optional<Extent> right;
    String name;
    String letterName;
    String digitName;
};

class RipShearStrategy : public CornerStrategy {
public:
    RipShearStrategy() : CornerStrategy(StrategyKindRipShear) {}
    int run(SheetRun& sheetRun, const NestOptions& options, const NestStopFlag* stop, bool isDefault) override;
    String displayName() const override;

    // The box at the usable area's lower corner, while the sheet is empty; names it "1".
    std::optional<CornerTry> tryAtSheetCorner(const Extent& box, int32_t quad);
    std::optional<CornerTry> tryAboveRegions(const Extent& box, int32_t quad);
    // With lowOnesOut, corners lower than the part gap are passed over.
    std::optional<CornerTry> tryRightRegions(const Extent& box, int32_t quad, bool lowOnesOut);
    // The box with its lower corner at the position, inside the free region (within the tolerance); mode 1
    // the sheet corner, 2 above a box, 3 right of one. The region is used up by a placement.
    std::optional<CornerTry> placeBox(const Extent& box, int32_t quad, const Point3& position,
                                      std::optional<Extent>& freeRegion, int mode);
    bool placeOne(CandidateCursor& cursor, bool placedThisPass);

    String currentName;
    Extent usable;
    std::optional<Extent> usableRegion;
    std::vector<std::unique_ptr<RipRegion>> regions;

private:
    // A line of the layout brought into the machine's orientation about the usable area's centre.
    Point3 toMachine(const Point3& point) const;
    bool ripLineKnown(const Point3& a, const Point3& b) const;
    int machineKind = 0;
};
