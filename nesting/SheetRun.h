#pragma once
// One sheet being filled by automatic nesting: the sheet's usable outline as free-space rasters (one per
// separate region), the placements made so far, and the operations that take a placement out of the free
// space, split the free space into its regions, and repeat a finished layout on an identical sheet.

#include "foundation/IntGeometry.h"
#include "foundation/Point3.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestRaster.h"

#include <cstdint>
#include <memory>
#include <vector>

class NestGroup;
class Part;
class Sheet;

struct SheetPlacement {
    PartCandidate* candidate = nullptr;   // not owned
    int32_t quad = 0;
    PartCandidate* second = nullptr;      // not owned; pairing passes only
    int32_t secondQuad = 0;
    RasterPosition cell{0, 0};
    Point3 world{double(NoCell), double(NoCell)};
    double values[2] = {0, 0};
    Extent box;
    std::vector<int32_t> freeIndices;     // per copy: the free raster it went into; -1 once replaced
    int32_t copies = 1;
    int32_t pitch = 0;

    bool hasWorldPosition() const { return world.x != double(NoCell); }
};

class SheetRun : public NestCandidate {
public:
    // The usable outline and the occupied parts of the sheet (copied; each occupied part grown by the gap).
    SheetRun(NestGroup* group, double gap, const Part& outline, const std::vector<const Part*>& occupied,
             int machineKind = 0);
    // The sheet's usable outline (the sheet's own with one strip or strips by layout, else its first
    // strip) and its occupied parts; the layouts go to the sheet when committed.
    SheetRun(NestGroup* group, double gap, Sheet& sheet, int machineKind = 0);
    ~SheetRun() override;
    SheetRun(const SheetRun&) = delete;
    SheetRun& operator=(const SheetRun&) = delete;

    // Builds free raster 0 (split into regions when occupied parts cut it); 1. 0, with no free space, for a
    // cell whose sheet raster would leave the 32-bit cell range.
    int InitRemnantSheet(double cellSize);
    int recordPlacement(const SheetPlacement& placement, bool split, int64_t minimumArea);
    int subtractPlacement(const SheetPlacement& placement);
    bool splitRegions(int k, int64_t minimumArea);
    int64_t smallestFreeArea() const;
    bool repeatOn(SheetRun& other);
    bool isEquivalent(const SheetRun& other, bool strict) const;
    IntRect freeBox(int k) const;
    // The placements as nest layouts on the sheet; answers the layouts added.
    int commit();
    Sheet* sheetInWork() const { return sheet; }
    NestGroup* groupInWork() const { return group; }

    int freeCount() const { return int(free.size()); }
    NestRaster* freeRaster(int k) const { return k >= 0 && k < freeCount() ? free[size_t(k)].get() : nullptr; }
    const std::vector<std::unique_ptr<SheetPlacement>>& placementList() const { return placements; }
    const Part* outlinePart() const { return outline.get(); }
    const Part* innerOutlinePart() const { return inner.get(); }
    bool hasObstacles() const { return !obstacles.empty(); }
    // The sheet's occupied parts, each grown by the gap (not turned to the machine).
    const std::vector<std::unique_ptr<Part>>& obstacleParts() const { return obstacles; }

    double cellSize = 1.0;
    int32_t orientationMode = 1;
    int32_t machineKind = 0;
    double gap = 0;
    bool layoutMode = false;              // strips by layout: a placement's copies count when repeating
    int32_t rectangular = 0;
    IntRect usableCellBox;
    int32_t smallestPartCells[2] = {0, 0};
    int32_t grownPartCells[2] = {0, 0};

private:
    NestGroup* group = nullptr;           // not owned
    Sheet* sheet = nullptr;               // not owned
    std::vector<std::unique_ptr<SheetPlacement>> placements;
    std::vector<std::unique_ptr<NestRaster>> free;
    std::unique_ptr<Part> outline;
    std::unique_ptr<Part> inner;
    std::vector<std::unique_ptr<Part>> obstacles;
};
