#pragma once
// The part editor's snap points and the choice among them, apart from the window: the canvas keeps one of
// these and hands it the part, the pointer and the view's scale. Rebuilding collects the points of the
// part's elements and boxes; the dynamic search adds those that follow the pointer (grid, nearest point,
// tangent, intersections); the near search chooses the one in use.

#include "editor/SnapPoint.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class Island;
class Part;
class PathElement;

// What the dynamic search looks at besides the snap state.
struct SnapQuery {
    Point3 current;                    // the pointer's world point
    double radius = 0;                 // the world length of the pick radius
    bool gridShown = false;
    Point3 gridSpacing{100, 100, 0};
    Part* workingPart = nullptr;       // not owned
    Island* previewIsland = nullptr;   // not owned; searched after the part
    PathElement* rubberLine = nullptr; // not owned: a line under construction, whose start tangents start from
    bool shiftHeld = false;            // intersections only of the two nearest elements, on their extensions
    double tolerance = 0.001;
};

class SnapState {
public:
    SnapState();
    ~SnapState();
    SnapState(const SnapState&) = delete;
    SnapState& operator=(const SnapState&) = delete;

    // With snapMaskMode a kind is offered while its bit is set; without, only the kind equal to the mask.
    bool kindEnabled(int kind) const;
    void clearPoints();
    // The snap point in use, or none.
    SnapPoint* chosen() const;

    // The points of the part (and the reference part, when scanned): ends, middles, quadrants and centres
    // of elements, marks, the corners and centre of each island's contour box, and the box of kinds 7 and 8
    // given by the caller. stopAtIslands: the running step takes no element points (only the box's).
    void addPartPoints(Part* working, Part* reference, const Extent& partBox, bool stopAtIslands);
    // Grid points around the pointer, the nearest point on an element within reach (a tangent point instead
    // on a circle while a line is being drawn), and the intersections of the nearest elements. With update
    // the existing grid and nearest points move; without, new ones are added. 0 when the mask is 0.
    int findDynamic(const SnapQuery& query, bool update);
    // The near list (always beginning with index 0) and the nearest enabled point within the radius; a
    // nearest-point snap only wins when no other enabled kind is in reach. Answers the near list's length.
    int findNearCursor(const Point3& current, double radius, double tolerance);

    DynPtrArray<SnapPoint> snapPoints;        // owned
    std::vector<int> nearSnapIndices;          // indices into snapPoints near the pointer
    std::vector<int> snapKindBits;             // 0, 1, 2, 4 ... 16384: the mask bit of each kind
    int currentSnapIndex = -1;                 // index into nearSnapIndices; -1 none
    int markIndex = -1;                        // index into snapPoints of the mark pointed at; -1 none
    int32_t snapMask = 0;
    int32_t snapMaskSaved = 0;
    bool snapMaskMode = true;                  // the mask is a bit set; else a single kind number
    int32_t pickRadius = 10;                   // pixels
    int32_t markCounter = 0;                   // marks found by the last rebuild
    // The dynamic and near searches walk the whole list instead of the index they keep of the points that
    // follow the pointer and of the grid of the others (for comparison with the index).
    bool plainSearch = false;

    // Whoever removes points from the list outside this class, or moves one that is not a pointer point
    // or the picked items' box, says so here (appends are noticed).
    void pointsChanged()
    {
        dynamicIndexed = false;
        cellsValid = false;
    }

private:
    void addElementPoints(PathElement* element, Island* owner, int islandIndex, bool recordIsland);
    void addIslandBoxPoints(Island* island);
    ElementSnapPoint* add(int kind, const Point3& p, PathElement* element, Island* island, int tag = 0);
    // The nearest elements of the last dynamic search, nearest first.
    std::vector<PathElement*> nearElements;

    // The points of the pointer-following kinds, in list order, so that a pointer move need not walk the
    // hundreds of thousands of fixed ones. It holds while the list still looks as it was left: the same
    // length (or longer, when others appended), the same point at each indexed slot and at the last one.
    struct IndexedPoint {
        int index;
        SnapPoint* point;
    };
    std::vector<IndexedPoint> dynamicPoints;
    bool dynamicIndexed = false;
    int indexedCount = 0;
    SnapPoint* indexedLast = nullptr;
    int32_t indexedLastKind = SnapNone;
    void updateDynamicIndex();
    int indexRescans = 0;
    // The other points (which stay where they are) in the cells of a grid, for the near search.
    std::unordered_map<long long, std::vector<int>> fixedCells;
    std::vector<int> uncelled;  // fixed points too far out for a cell: looked at on every search
    double cellSize = 1;
    double cellOriginX = 0, cellOriginY = 0;
    bool cellsValid = false;
    int celledCount = 0;
    int cellsRescans = -1;
    int lastFixedIndex = -1;
    void updateCells();
    void addToCells(int index, SnapPoint* s);
    void noteIndexed();
    // The slots the dynamic search looks at, in list order: the indexed ones, or every slot.
    std::vector<int> dynamicSlots() const;
};

// The grid points around a point: for each axis the nearest multiple of the step and its neighbour on the
// other side of the point, in the order (kx, ky), (jx, ky), (jx, jy), (kx, jy).
void GridPointsAround(const Point3& p, const Point3& step, Point3 out[4]);
