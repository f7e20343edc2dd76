#pragma once
// The rectangle strategies: parts placed as their bounding boxes, without the cell raster. The corner
// strategy puts each box at the first free spot next to the boxes placed before (above first, then to the
// right); the edge strategy first tries the kept corners and edges of the sheet, with the sheet's edge
// allowances applied to its free area.

#include "foundation/Point3.h"
#include "foundation/String.h"
#include "nesting/NestOptions.h"
#include "nesting/NestStrategy.h"

#include <memory>
#include <optional>
#include <vector>

class CandidateCursor;

struct PlacedBox {
    Extent box;
    Extent part;              // the part box alone; empty for a box given without one
    void* above = nullptr;    // not owned: the caller's regions above and right of the box
    void* right = nullptr;
    String text;
    String letterLabel;
    String numberLabel;
};

struct CornerTry {
    Extent box;               // the part box with its gap allowance
    Point3 point;             // lower-left corner of the part box
    int32_t quad = 0;
    Extent part;              // the part box itself
};

// The next label of a text ending in a number (B99 -> B100) or in capital letters (ZZ -> AAA); a text not
// ending so gets "1" or "A" appended.
String NextNumberLabel(const String& text);
String NextLetterLabel(const String& text);
bool AddPlacedBox(std::vector<std::unique_ptr<PlacedBox>>& list, const Extent& box, void* above, void* right,
                  const String& text);

class CornerStrategy : public NestStrategy {
public:
    CornerStrategy() : CornerStrategy(StrategyKindCorner) {}
    int run(SheetRun& sheetRun, const NestOptions& options, const NestStopFlag* stop, bool isDefault) override;
    String displayName() const override;
    bool needsRaster() const override { return false; }

    virtual std::optional<CornerTry> tryFreeAreaCorners(const Extent& partBox, int32_t quad);
    virtual bool placeOne(CandidateCursor& cursor);

    std::optional<CornerTry> tryAt(const Point3& point, const Extent& partBox, int32_t quad) const;
    std::optional<CornerTry> tryAlongEdges(const Extent& partBox, int32_t quad) const;
    std::optional<CornerTry> tryNextToPlaced(const Extent& partBox, int32_t quad) const;
    void placeAll();

    Point3 chosenPoint;
    Extent freeArea;
    int32_t chosenQuad = 0;
    std::vector<std::unique_ptr<PlacedBox>> placedBoxes;
    int32_t placedCount = 0;
    SheetEdgeOptions edgeSettings;
    double gap = 0;

protected:
    explicit CornerStrategy(int32_t kind) : NestStrategy(kind) {}
    // Binds the run and sets up the edge settings and the free area; false when the sheet carries parts.
    bool prepareSheet(SheetRun& sheetRun, const NestOptions& options, const NestStopFlag* stop, bool isDefault);
    // Whether a side (0 left, 1 right, 2 top, 3 bottom) stays where it is.
    bool sideKept(int side) const { return edgeSettings.sideA[side] != 0; }
    double tolerance() const;
};

class EdgeStrategy : public CornerStrategy {
public:
    EdgeStrategy() : CornerStrategy(StrategyKindEdge) {}
    int run(SheetRun& sheetRun, const NestOptions& options, const NestStopFlag* stop, bool isDefault) override;
    String displayName() const override;
};
