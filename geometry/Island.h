#pragma once
// One contour of a flat part: its outline (kind 2), a hole (kind 1), or an open stroke (kind 0), made of
// island paths whose elements, read in order across the paths, form one chain. Besides the geometry it
// carries what cutting needs of the contour as a whole: the lead settings last applied, the layer, the
// uncut gaps, and cached values (area, boxes per element mask, closure) that nesting asks for often.
//
// Orientation: outlines run clockwise (their element area terms sum to a positive value), holes
// counter-clockwise.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "geometry/ElementIterator.h"
#include "geometry/IslandPath.h"
#include "geometry/Lead.h"

#include <cstdint>

class Colour;
class DatabaseMerger;
class DrawOptions;
class DrawingColours;
class DxfWriter;
class Gap;
class GapSet;
class ViewTransform;

enum : int32_t { IslandOpen = 0, IslandInner = 1, IslandOuter = 2 };

// The cached box is stale.
constexpr int32_t ExtentStale = 0x8000;

// A place on an island's contour found by a query.
class ContourHit {
public:
    ContourHit(const ElementIterator& position, const Point3& point, void* reference)
        : position(position), point(point), reference(reference) {}

    ElementIterator position;
    Point3 point;
    void* reference;   // the caller's; not owned
};

class Island : public Persistent {
public:
    static constexpr int32_t TypeId = 602;

    explicit Island(int32_t kind = IslandOpen);
    Island(const Island&) = delete;
    Island& operator=(const Island&) = delete;
    ~Island() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // A deep copy; the label is not copied.
    Island* clone() const;
    bool sameAs(const Island& other, bool loose) const;

    // --- paths
    int pathCount() const { return paths.count(); }
    IslandPath* path(int index) const { return paths.at(index); }
    void appendPath(IslandPath* path);

    // --- geometry caches
    void invalidate(bool areaToo);
    // The box of the elements that pass the mask; cached per mask.
    void extents(Extent& box, uint32_t mask);
    // Clockwise positive; 0 for open islands.
    double signedArea();
    // Each element's end meets the next one's start (the last the first) within the geometry tolerance.
    bool isClosed(bool recompute = false);
    // Answers whether the island was known closed before.
    bool setClosed(bool closed);
    double length(uint32_t mask);
    bool hasElements(uint32_t mask);

    // --- orientation
    // The island runs against the standard orientation of its kind.
    bool needsReversal();
    // The island runs against the orientation its compensation side asks for.
    bool needsReversalForDirection();
    void orient();
    void applyDirection();

    // --- transformations
    void move(const Point3& offset);
    void rotate(const Point3& centre, double angle);
    // About the vertical line through the point; leads and gaps follow.
    bool mirror(const Point3& axisPoint);
    // Reverses the whole travel direction; with reapplyLeads the leads are built again for it.
    bool reverse(bool reapplyLeads);

    // --- leads
    // Builds the lead paths for the settings (which take custom shapes' lengths); answers whether a lead
    // was built, or true when the settings ask for none.
    bool applyLeads(Lead& settings);
    bool removeLeads();
    bool reapplyLeads();
    int removeLeadInPaths();
    int removeLeadOutPaths();
    double removeExtensionPaths();
    int removeJoinedLeadPaths();

    // --- paths and names
    // The first contour path not named "NT0"; "NT0" when none.
    String primaryName();
    // The same over every path, lead paths included.
    String primaryNameAll();
    bool isUntooled() { return primaryNameAll().equalsNoCase("NT0"); }
    void renamePaths(const char* text);
    int directionCode();
    void setDirectionCode(int value);
    bool hasBridgeLink() const;
    bool hasChainLink() const;
    void setPathValue(double value, bool force);
    int reverseJoinedLeads();
    void removeElementsOfKind(int kind);
    void resetNamedNotches();
    // Every path's seam or connector index, then the layer, translated by the merger (a file's records
    // joining another database; built-in layers pass unchanged). True when every path's translation
    // succeeded; the layer's does not count.
    bool remapTableIndices(DatabaseMerger& merger);
    // Removes empty element slots; paths that lost slots and are then empty go when asked. Answers the
    // number of slots removed.
    int purgeEmptyPaths(bool deleteEmpty);
    // Deletes the elements from one position to the other, both included.
    int removeElementRange(const ElementIterator& from, const ElementIterator& to, bool purge, bool deleteEmpty);

    // --- layers and visibility
    void setLayer(int32_t n) { layer = n; }
    // 0 to 4: layer -n.
    bool setBuiltInLayer(int n);
    bool layerShown() const;
    bool layerLocked() const;
    bool isDrawable();
    bool isSelectable();
    // Nesting and the part code pass placeholder islands over.
    bool isPlaceholder();

    // --- geometric queries
    // The distance to the nearest contour element, whose position goes to position; NoValue when none.
    double distanceTo(const Point3& point, ElementIterator* position, bool stopEarly);
    double nearestPathElement(const Point3& point, int& pathIndex, int& elementIndex) const;
    // On the material side: inside an outline, outside a hole.
    bool containsPoint(const Point3& point, const Point3* offset);
    // Whether the element crosses the contour (lead paths counting by the clearance); the crossings go
    // to hits when given.
    bool elementCrossings(PathElement& element, double clearance, DynPtrArray<ContourHit>* hits,
                          const char* layerFilter, const Point3* offset);
    bool crossesIsland(Island& other, double clearance, DynPtrArray<ContourHit>* hits, const char* layerFilter,
                       const Point3* offsetOther, const Point3* offsetThis);
    // crossesIsland walks every pair of elements instead of a box tree of the other's: the answers the tree
    // is checked against, and the benchmark's figure before it.
    static bool plainCrossingSearch;
    // The other island lies wholly inside this closed, selectable one.
    bool encloses(Island& other, bool anyLayer);
    // Moves the position past paths whose tool layer is not in the filter; true when it ran out of paths.
    bool skipToFilteredPath(ElementIterator& position, const char* layerFilter);

    // --- leads by layer, start point and splitting (IslandStart.cpp)
    // The lead the tool defaults give the layer of the first contour path; none removes the leads.
    void applyLayerLeads();
    // The distance to the nearest place where cutting may start; NoValue when there is no element.
    double nearestStartCandidate(const Point3& point, ElementIterator& position);
    // Splits the element at the position, and its path, so that a new path begins at the point. forward:
    // the position ends on the element that starts at the point; otherwise on the one that ends there.
    bool splitAt(ElementIterator& position, const Point3& point, bool forward);
    // Makes the element at the position the first of a closed island; turns an open island round when the
    // position lies in its second half.
    bool rotateStart(ElementIterator& position, bool keepOffset);
    bool rotateStartAt(int pathIndex, int elementIndex, bool keepOffset);
    // Starts the island at the point of its contour nearest to the point (an element end within the snap
    // distance wins).
    // A given position on another island, or on none, is refused: the start would land on the wrong contour.
    bool moveStartTo(const Point3& point, ElementIterator* position, bool keepOffset, double snapDistance);

    // --- single leads, as the sheet's lead tool edits them (IslandLeads.cpp). A lead is a lead-in path,
    // counted in travel order.
    int leadCount() const;
    // The lead whose elements pass nearest the point, closer than the tolerance; -1 none.
    int leadAt(const Point3& point, double tolerance) const;
    // Removes that lead-in; once no lead-in is left the lead-out, overcut and loops go too and the record
    // is cleared. False for an index out of range.
    bool removeLead(int index);
    // Starts the cut at the point of the position's element with a lead-in of the length (a line when the
    // record names no kind). None when the position lies on another island or is invalid, or the length
    // is not above 0; otherwise the last element of the new lead-in.
    PathElement* addLead(const Point3& point, double length, const ElementIterator& position);
    // The lead-in addLead would build, the island left as it was; the caller owns it. None as addLead.
    IslandPath* previewLead(const Point3& point, double length, const ElementIterator& position) const;
    // The lead dialog's values: both lengths, the kind of both leads (0 none), and whether a lead-out is
    // cut too. The leads are built again.
    bool setLeadSettings(double length, int setting, int flag);
    // After a change of direction code: the travel direction follows it and the caches are dropped.
    void refreshCut();

    // --- gaps (IslandGaps.cpp)
    void setGaps(double width, int32_t count, int32_t atEnds, const Lead* leadTemplate);
    // -1 nothing to lay out, -2 no element, 0 done.
    int layoutGaps();
    void relayoutGaps();
    void addGap(const Point3& centre, double width, ElementIterator* position);
    // The gap for a centre on the contour; the caller owns it. None without an element.
    Gap* makeGap(const Point3& centre, double width, ElementIterator* position);
    Gap* cutGap(const Point3& start, const Point3& end, const ElementIterator& startPosition,
                const ElementIterator& endPosition);
    int findGapNear(const Point3& point, double distance);
    bool removeGap(int index);
    bool removeGapNear(const Point3& point, double distance);
    void restoreGaps();
    void dropStrayGaps();
    void shareGaps(Island& other, bool check);
    // Each stitch as its centre and width where it lies now, none left to be laid out: a contour that is
    // about to change keeps its stitches in their places.
    void pinGaps();
    // After the other island's contour joined this one: its stitches join these (both lists kept), each laid
    // out again on the joined contour, and its lead settings are taken when this island has none. The other
    // keeps nothing of them.
    void mergeLeadRecords(Island& other);
    void markGaps();
    // Turns the gap marks into uncut "NT0" stretches; answers how many marks became gaps, or -1 when a gap
    // found no place along the contour: the contour is then left as it was.
    int cutGapsAtMarks();
    void buildGapLeadTemplates(const Lead& settings);
    // A placed copy of the lead-in (which 1) or lead-out (2) template; the caller owns it. None without it.
    IslandPath* placeGapLead(ElementIterator* position, const Point3& point, int which);

    // --- DXF: every path on its layer (DxfWriter.cpp)
    void writeDxf(DxfWriter& writer) const;

    // --- drawing (IslandDrawing.cpp)
    // A draw-options record of these switches (the second switch 1, no repeats), drawn.
    void draw(ViewTransform* view, const Extent* clip, const DrawingColours* colourTable, int showLeads, int showGaps,
              int mask);
    // The paths in the colours of their tool layers (or the layer's colour), the gaps in the "ST" colour
    // three pixels wide, repeats a step apart; the cached box is left as it was.
    void drawWithOptions(const DrawOptions& options);
    // The element labels of every path; answers 1.
    int drawLabels(ViewTransform& view, int mode);
    // The colour of the island's layer record, when the draw mask asks for layer colours; false without a
    // record, so the island keeps its tool colours.
    bool layerColour(int mask, Colour& colour);

    int32_t extentMask = ExtentStale;
    int32_t closureState = 0;          // 0 not known, 1 open, 2 closed
    IslandPath* gapLeadIn = nullptr;   // owned; the lead templates of the gaps
    IslandPath* gapLeadOut = nullptr;  // owned
    double cachedArea = 0;
    int32_t areaValid = 0;
    int32_t reversed = 0;              // ran against the standard orientation when its direction was applied
    Extent cachedExtents;
    String label;
    Lead lead;                         // the settings last applied
    int32_t mirrored = 0;
    DynPtrArray<IslandPath> paths;     // owned, in travel order
    int32_t kind = IslandOpen;
    int32_t keepFlag = 1;
    int32_t startOffset = 0;           // not stored
    int32_t splitStart = 0;            // not stored
    int32_t layer = 0;                 // > 0 layer table record; 0 none; -1 to -4 built-in
    GapSet* gaps = nullptr;            // owned, or none
    int32_t holeMark = 0;              // not stored
    int32_t checkMark = 1;

private:
    uint32_t crossingMask(double clearance) const;
    int removePathsOfKind(int processKind);
    String firstNameNotNT0(uint32_t mask);
};

// Keeps an island's cached box and its mask, and puts them back when a query or a drawing computed another.
class ExtentKeeper {
public:
    explicit ExtentKeeper(Island& island) : island(island), mask(island.extentMask), box(island.cachedExtents) {}
    ~ExtentKeeper()
    {
        if (island.extentMask != mask) {
            island.extentMask = mask;
            island.cachedExtents = box;
        }
    }
    ExtentKeeper(const ExtentKeeper&) = delete;
    ExtentKeeper& operator=(const ExtentKeeper&) = delete;

private:
    Island& island;
    int32_t mask;
    Extent box;
};

// The start point of the first and the end point of the last element that passes the mask; (0, 0) when
// none passes.
void ElementStartPoint(Island& island, Point3& point, uint32_t mask);
void ElementEndPoint(Island& island, Point3& point, uint32_t mask);
