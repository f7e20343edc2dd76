#pragma once
// One flat piece of sheet metal as the system develops, nests, cuts, prints and exports it: a list of
// islands (outline, holes, strokes) with the part's name, an origin that follows every move, the turning
// angle and mirrored state it has been given, bend lines, and the records of the editor, the cut-path
// preparation and the item that built it.
//
// Extents, pivot and area are cached: nesting asks for them at every step. Everything that changes
// geometry keeps the caches right (move) or marks them stale (invalidate).

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>

class DatabaseMerger;
class DrawOptions;
class DrawingColours;
class DxfWriter;
class ContourProgress;
class ElementTransform;
class GapSet;
class Island;
class Machine;
class PartBendList;
class PartRecord;
class PathElement;
class ViewTransform;

// Part bits of the extents flag word, above the element iterator's mask bits.
enum : uint32_t {
    PartSelectableOnly = 0x800,   // the iterator's own bit: only selectable islands take part
    PartWithRepeats = 0x1000,     // widen by the repeat strip; never part of the cache key
    PartWithoutShapes = 0x2000    // leave the editor shapes out
};

// Placement types of Part::place: the high byte turns, the low byte moves.
enum : int {
    PlaceTurnTo = 0x100,          // to the absolute angle
    PlaceTurnBy = 0x200,          // by the angle
    PlaceMinCorner = 1,           // the box's lower left corner to the target
    PlacePivot = 2,
    PlaceRelative = 3,            // by the target itself
    PlaceOrigin = 4
};

// What Part::prepare does with a part before it is nested, cut or exported.
struct PartPreparation {
    bool makeCutPaths = true;            // the allowance and notch pass on every selectable island
    int withLoopRemoval = 0;             // ... with the loops the allowances leave cut away
    bool cutNotches = false;             // the notch markers cut into the contours
    // The tool context: the machine (none: no tools) with the material and gauge its tool tables are read
    // for. A machine that writes its programs with the kerf applied gets every contour kerf-compensated.
    const Machine* machine = nullptr;
    int material = -1;
    int gauge = -1;
    int looseClosing = 0;                // the kerf compensation closes its gaps loosely
    bool reportAll = false;              // bit 1 of the answer only when every island had it
    ContourProgress* progress = nullptr; // the tool work's share of 0 to 100
    bool keepUnselectable = false;
};

// The cached box is stale (no real mask has this bit).
constexpr int32_t PartExtentStale = 0x8000;

class Part : public Persistent {
public:
    static constexpr int32_t TypeId = 600;

    Part();
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;
    ~Part() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // A deep copy; with flags bit 0x800 the islands that are not selectable stay behind.
    Part* clone(uint32_t flags = 0) const;

    // --- caches and measures
    void invalidate(bool resetPivot, bool resetArea, bool alsoIslands);
    // The box of the elements that pass the mask part of flags; see the Part bits above.
    void extents(Extent& box, uint32_t flags);
    // The signed areas of the selectable islands.
    double area();
    int islandCount() const { return islands.count(); }
    Island* island(int index) const { return islands.at(index); }
    void appendIsland(Island* island);

    // --- changing geometry
    // Offsets within the unit tolerance do nothing; the caches move with the part.
    void move(const Point3& offset);
    // record: the angle adds to the part's turning angle.
    void rotate(const Point3& centre, double angle, bool record);
    int place(const Point3& target, double angle, int type, uint32_t mask);
    // About the vertical line through the point.
    int mirror(const Point3& axisPoint, bool keepBends);
    void addBend(double offset, double angle, int32_t number, int32_t describeAll, double extra);
    void addPositionedBend(double offset, double angle, int32_t number);
    // An angle range appended to the attribute list (made when there is none).
    void addAttribute(const Point3& point, double startAngle, double endAngle);
    int setAttachmentMode(bool flag);
    void layoutShapes();
    // A clone with every element replaced by its image; leads are built again (scaled with the x scale
    // when asked).
    Part* transformedCopy(const ElementTransform& transform, bool scaleLeads) const;

    // --- comparison and search
    // mode 0: everything; other modes ignore the names and the placeholder islands, and compare islands
    // loosely.
    bool equals(const Part& other, int mode);
    bool sameAs(const Part& other) { return equals(other, 0); }
    // NoValue with all indices -1 when there is no element.
    double nearestElement(const Point3& point, int& islandIndex, int& pathIndex, int& elementIndex) const;

    // --- sums and bulk operations over the islands
    int reverseJoinedLeads();
    // The gaps cut over all islands; -1 when an island's gaps found no place on its contour (that island is
    // left as it was, the others are cut).
    int cutGapsAtMarks();
    double length(uint32_t mask);
    void removeLeads();
    void applyDirection();
    int hasElements(uint32_t mask);
    // The seam, connector and layer indices of every island translated by the merger (a file's records
    // joining another database). 1 when every island's paths were translated.
    int remapReferences(DatabaseMerger& merger);
    // Raises the pending seam allowances of every closed island, on one contour work record
    // (ContourSeams.cpp).
    void applySeamAllowances();

    // --- tests of nesting (PartPlacement.cpp): the selectable islands; boxes widened by the set-up's
    // overlap distance
    // Inside an outline and outside its holes; useRepeat: at any piece of the repeat strip.
    bool containsPoint(const Point3& point, bool useRepeat);
    int overlaps(Part& other, double gap, bool testContainment, bool onlyKnownKinds, bool useRepeat,
                 bool skipInner);
    // The other part taken shifted by the offset; gap NoValue: the boxes are not widened.
    int overlapsAt(Part& other, const Point3& offset, double gap, bool onlyKnownKinds, bool skipInner);
    PathElement* firstElement(bool excludeLeads);
    int liesInside(Part& other, bool excludeLeads, int samples, bool useRepeat);
    // The offset along x (or y) at which the other part just clears this one.
    void slideTo(double& offset, Part& other, double distance, double gap, bool alongX);
    int placeBeside(Part& other, double distance, bool alongX);
    // Matching an equal part: on success this part takes the islands of its turned (mirrored) copy.
    int alignTo(Part* other, int mode, bool rightAnglesOnly);
    int alignMirroredTo(Part* other, int mode, bool rightAnglesOnly);

    // --- the order of the islands (PartOrdering.cpp)
    // The selectable island whose first contour element starts nearest the point (an open one may win
    // with its end, and is then reversed); NoValue with index -1 when none.
    double nearestIsland(const Point3& point, bool allowReverse, int& index);
    // Greedy cutting order from the point (none: the first island's start), the idle islands first.
    int orderIslands(const Point3* startPoint);
    // Takes out (without deleting) the islands that are missing, not selectable or without a contour
    // element; answers the list's count.
    int moveOutIdle(DynPtrArray<Island>& list);
    // Puts the list's islands back (each at its list index when asked, else at the end) and empties it.
    int appendIslands(DynPtrArray<Island>& list, bool keepIndex);
    // Holes before the contour that holds them; the parallel part's islands move alike.
    int orderByContainment(Part* parallel);
    int excludeIslandsByName(const char* names);
    int renameSmallHoles(double limit, const char* name);
    int splitDrillPaths();
    // Marks sharing a bit with the flags leave their paths: into the list when given, else deleted.
    int removeMarkedElements(uint32_t flags, DynPtrArray<PathElement>* list);
    // The flagged contour elements of every island (lines, arcs and circles marked degenerate) go through
    // the island's contour work, emptied paths with them; islands left without elements stay for the
    // caller. Answers how many there were; with countOnly nothing is removed.
    int removeFlaggedElements(bool countOnly);
    // The list's elements, in order, before the first contour element; the list is emptied.
    int insertElements(DynPtrArray<PathElement>& list);

    // --- outlines and holes (PartOutlines.cpp)
    // The outline of the area the outer islands take on a sheet, seen from one side (0 left, 1 top,
    // 2 right, 3 bottom, 5 all round); the caller owns it.
    Part* remnantOutline(int side, const Extent& sheetBox, double gap);
    // Two holes near the ends of every seam line that asks for them; answers the holes made.
    int addEndHoles();
    // A new inner island at the front: a circle, or a point when the radius is within the unit tolerance.
    int addHole(const Point3& point, double radius);
    // The outer islands with their allowances as path values, everything else gone; the cut paths are
    // made afterwards by the output preparation.
    int prepareOutline(double valueA, double valueB);
    // Clones of every selectable island's gaps in one pending set; none when there are none.
    GapSet* collectGaps();
    // A new part whose selectable islands are grown by the distance (shrunk when negative): corner style 1
    // round, 2 bevelled, else neither. Leads shorter than the lead limit are left out of the outline. Without
    // a contour of a kind the part's box grown by the distance stands for it. The caller owns it.
    Part* offsetOutline(double distance, double leadLimit, int cornerStyle);

    // --- output preparation (PartPreparation.cpp)
    // Allowances raised and named notches and corner elements resolved on every selectable island (mirrored
    // first and back when asked), then the checker's preparation when asked. Answers the part.
    Part* prepareCutPaths(int withLoopRemoval);
    // A copy with allowances raised and notches cut; this part is left as it was. The caller owns it.
    Part* preparedCopy() const;
    // Unselectable islands gone unless kept, the cut paths and notches as asked, then the tool work of the
    // machine on every island. Answers the OR of the tool work's result bits (0 without tools).
    int prepare(const PartPreparation& how);
    // The islands in the order the prepared part would be cut in: every hole before the contour around it.
    int orderForOutput(bool makeCutPaths, bool cutNotches);

    // --- DXF output
    // Writes the part alone into a new file; without keepLeads the lead paths are left out (the part itself
    // is not changed). Answers 1 when the file is in place.
    int writeDxf(const char* fileName, bool keepLeads);
    // Into a writer that is already open (several parts to one file).
    void writeDxfTo(DxfWriter& writer, bool keepLeads);

    // --- drawing (PartDrawing.cpp); the caches are left as they were
    // A draw-options record of the view, clip box, tool colours and these switches, drawn; unused has no
    // effect.
    void draw(ViewTransform* view, const Extent* clip, const DrawingColours* colourTable, int showLeads,
              int secondSwitch, int unused, int mask);
    // The islands from the last to the first, without fill; with the second switch the editor's shapes in
    // the "PC_DM" colour. useOwnRepeat: the part's own strip repeats for the record's.
    void drawWith(DrawOptions& options, bool useOwnRepeat);
    // The element labels of every island; answers the last island's answer.
    int drawLabels(ViewTransform& view, int mode);

    int32_t extentsMask = PartExtentStale;
    double cachedArea = 0;
    int32_t areaValid = 0;
    int32_t pivotValid = 0;
    int32_t included = 1;          // the remnant outline of a sheet uses only parts with 1
    Extent cachedBox;
    Point3 pivot;                  // turning centre: the box centre when set, then it follows the part
    Point3 origin;                 // moves, turns and mirrors with the geometry
    int32_t number = -1;
    int32_t mirrored = 0;
    double angle = 0;              // accumulated recorded turns; not normalised
    String name;
    DynPtrArray<Island> islands;   // owned; the cutting order once ordered; a slot may be empty
    PartBendList* bends = nullptr;       // owned, or none
    PartRecord* attributes = nullptr;    // owned, or none
    DynPtrArray<PartRecord> shapes;      // owned: the editor's dimensions and labels
    PartRecord* attachment = nullptr;    // owned, or none
    double auxValue = 0;           // the item's preferred angle, or a strip setting; compared within 0.01
    int32_t auxFlag = 0;
    int32_t jobValue1 = -1;
    int32_t scratchIndex = -1;     // not copied
    int32_t jobValue2 = -2;
    int32_t repeatCount = 1;       // equal pieces produced as a strip
    double repeatPitch = 0;        // y distance between them
    int32_t checkWhenPrepared = 0;
    int32_t mirrorWhenPrepared = 0;
    int32_t tagA = 0;
    int32_t tagB = 0;

private:
    bool shapesLaidOut() const;
    void writeIslands(DxfWriter& writer) const;
};

// Several parts moved, turned, mirrored and drawn together.
class PartList : public Persistent {
public:
    static constexpr int32_t TypeId = 604;

    PartList() = default;
    PartList(const PartList&) = delete;
    PartList& operator=(const PartList&) = delete;
    ~PartList() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Clones of the parts; name, angle and mirrored state keep their defaults.
    PartList* clone() const;
    void extents(Extent& box, uint32_t mask);
    double area();
    void invalidate(bool resetPivot);
    int count() const { return parts.count(); }
    Part* part(int index) const { return parts.at(index); }

    void move(const Point3& offset);
    // About the list's pivot.
    void rotate(double angle);
    void mirror();
    // An empty slot when none is given.
    int add(Part* part);
    // Takes the part out without deleting it.
    int removeAt(int index);
    int deleteAt(int index);
    // Every part with one draw-options record; the list's caches are left as they were (PartDrawing.cpp).
    void draw(ViewTransform* view, const Extent* clip, const DrawingColours* colourTable, int showGaps);

    int32_t extentsMask = PartExtentStale;
    int32_t pivotValid = 0;
    Extent cachedBox;
    Point3 pivot;
    String name;
    int32_t mirrored = 0;
    double angle = 0;
    DynPtrArray<Part> parts;   // owned; a slot may be empty
};
