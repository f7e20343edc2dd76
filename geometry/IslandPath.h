#pragma once
// One named stretch of an island's contour: an ordered chain of path elements with the tooling facts of
// that stretch (tool layer, role in the cutting process, compensation side, seam or connector tag).

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "foundation/WorkProgress.h"
#include "geometry/PathElement.h"

#include <cstdint>

class DatabaseMerger;
struct DxfInsertRecord;
class DxfWriter;
class Seam;
class Connector;
class NamedNotchElement;
class NotchRecord;

// Roles of a path in the cutting process.
enum : int32_t {
    ProcessContour = 0,
    ProcessLeadIn = 1,
    ProcessLeadOut = 2,
    ProcessExtension = 3,   // what the lead's overcut adds after the lead-out
    ProcessBridgeFirst = 4,
    ProcessBridgeSecond = 5,
    ProcessChainLink = 6,
    ProcessJoinedLeads = 7  // a lead-out and the next lead-in at a corner of a closed contour
};

// Kinds of tag on a path's edge.
enum : int32_t {
    ToolingNone = 0,
    ToolingConnector = 1,
    ToolingSeam = 2,
    ToolingSeamToo = 3,
    ToolingLegacy = 4,               // only met in files: with a table index it becomes a seam tag
    ToolingUnlabelledConnector = 5,
    ToolingDoubledLine = 6           // two coincident elements in opposite directions
};


// The largest number of elements one block insertion may produce. A grid that asks for more is not a
// drawing but a damaged file.
constexpr long long MaxInsertedElements = 1000000;

class IslandPath : public Persistent {
public:
    static constexpr int32_t TypeId = 603;

    explicit IslandPath(const char* name = "", int32_t directionCode = 0);
    // An empty shell with the other's name, roles and tags: link builders and the lead shaper start new
    // paths with it.
    IslandPath(const IslandPath& other);
    IslandPath& operator=(const IslandPath&) = delete;
    ~IslandPath() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // A deep copy: the settings and a clone of every element.
    IslandPath* clone() const;

    // --- the element chain
    int count() const { return elements.count(); }
    PathElement* element(int index) const { return elements.at(index); }
    void append(PathElement* element) { elements.insertAt(element, -1); }

    // --- process kind
    bool isLeadIn() const { return processKind == ProcessLeadIn; }
    bool isLeadOutOrExtension() const { return processKind == ProcessLeadOut || processKind == ProcessExtension; }
    bool isLeadPiece() const;
    bool isBridgeLink() const { return processKind == ProcessBridgeFirst || processKind == ProcessBridgeSecond; }
    bool isChainLink() const { return processKind == ProcessChainLink; }
    bool isJoinedLeads() const { return processKind == ProcessJoinedLeads; }

    // --- tooling
    bool isConnectorTag() const { return toolingMode == ToolingConnector || toolingMode == ToolingUnlabelledConnector; }
    bool isUnlabelledConnectorTag() const { return toolingMode == ToolingUnlabelledConnector; }
    bool isSeamTag() const { return toolingMode == ToolingSeam || toolingMode == ToolingSeamToo; }
    int connectorIndex() const { return isConnectorTag() ? tableIndex : 0; }
    int seamIndex() const { return isSeamTag() ? tableIndex : 0; }
    int connectorReferenceNumber() const { return isConnectorTag() ? referenceNumber : -1; }
    int seamReferenceNumber() const { return isSeamTag() ? referenceNumber : -1; }
    int connectorEnd() const { return isConnectorTag() ? subIndex : 0; }
    // Connector ends are held one less than given, so the number given comes back here.
    int tagSubIndex() const { return isConnectorTag() ? subIndex + 1 : subIndex; }
    void setTagSubIndex(int n) { subIndex = isConnectorTag() ? n - 1 : n; }
    void setSeamTag(int seamIndex, int side, int allowanceFlag, int referenceNumber, int letterNumber);
    // The end is stored as given.
    void setConnectorTag(int connectorIndex, int end, int allowanceFlag, int endSelector, int referenceNumber,
                         bool unlabelled);
    void setPathValue(double value);

    // --- the tag's table records (the seam look-ups of GeometryHooks.h)
    // The seam table's record of seamIndex: its none record for an untagged path or an index without a
    // record; null only while there is no seam table.
    const Seam* seamRecord() const;
    // The connector table's record of connectorIndex: its none record for an untagged path or an index
    // without a record; null only while there is no connector table.
    const Connector* connectorRecord() const;
    // Seam tags: the seam's allowance of the tagged side. Connector tags: the connector's allowance of the
    // stored end, or its second allowance value when useConnectorAllowanceB is set. Untagged paths: 0.
    // With withPathValue the path's own value is added.
    double allowance(bool withPathValue) const;
    // Seam tags: the seam's notch value of the tagged side (the notch elements' depth on it); 0 otherwise.
    double seamNotchValue() const;
    // Seam tags whose seam carries its corner notch.
    bool hasSeamDrawing() const;
    // The second allowance value of the tag's connector record, whatever the tag; 0 without a record.
    double connectorAllowanceB() const;
    // The third allowance value of the tag's connector record (0 when the second is to be used instead,
    // and for untagged paths).
    double connectorAllowanceC() const;
    // For a named notch element of this path: the first notch record of the path's connector record when
    // the element's end selector is set, else the second; null without an element or a connector record.
    const NotchRecord* connectorNotchRecord(const NamedNotchElement* element) const;
    // The tag's table index translated by the merger (a file's records joining another database): answers
    // the merger's result, true for an untagged path.
    bool remapTableIndex(DatabaseMerger& merger);

    // Cuts the path at every step along its lines, arcs and circles (evenSteps: into whole steps, the
    // step made to fit). The slot index of the element that starts each piece goes to indices (0 first
    // with evenSteps, the element count last with addEnd). Answers the length after the last division.
    double divide(double& step, CursorList<int>& indices, bool evenSteps, bool addEnd);

    // Whether two neighbouring paths can be merged into one (the names compare exactly).
    bool sameSettings(const IslandPath& other) const;
    // Same slot count, the tags (all of them unless loose) and every element sameAs its counterpart.
    bool sameAs(const IslandPath& other, bool loose) const;
    bool equals(const IslandPath& other) const { return sameAs(other, false); }

    // --- geometry: only lines, circles and arcs have a length
    double length() const;
    // The point at a distance along the path, and the element's left normal there when asked.
    bool pointAt(double distance, Point3& point, double* angle) const;
    // Of the first line, arc, circle or connector element; the no point when there is none.
    Point3 startPoint() const;
    // Of the last line, arc or circle; the no point when there is none.
    Point3 endPoint() const;
    // The smallest element distance, NoValue with index -1 when the path is empty.
    double nearestElement(const Point3& point, int& index) const;
    void move(const Point3& offset);
    // Mirrors about the vertical line through the point; the elements reverse, and so does their order.
    void mirrorElements(const Point3& axisPoint);
    // Reverses the elements of the slot range and their order; 0 when the range is empty.
    int reverseElements(int first, int last);
    // Joined-lead paths turn round whole; answers the element count then, else 0.
    int reverseIfJoinedLeads();
    // Deletes the lines, arcs and circles shorter than the unit tolerance; answers how many.
    int removeShortElements(WorkProgress* progress);
    // Offsets every element sideways (the sign picks the side) and, when asked, closes the corners that
    // opened. Answers 0.
    int offsetPath(double distance, int repairCorners);
    // Appends to the list a transformed copy of every element for each grid place of the insertion, the
    // path's basePoint going to the place. Answers 0 and appends nothing when the grid's counts are not
    // plausible (negative, or more copies than MaxInsertedElements), else 1.
    int insertBlockCopies(DynPtrArray<PathElement>& target, const DxfInsertRecord& insert) const;
    // On the writer's layer for the path's name (DxfWriter.cpp).
    void writeDxf(DxfWriter& writer) const;
    // Every element drawn with the same arguments; the labels of every element (IslandDrawing.cpp).
    void drawElements(ViewTransform& view, const Extent* clip, const Point3* offset);
    void drawLabels(ViewTransform& view, int mode);

    Point3 basePoint;   // a DXF block's base point; neither stored nor copied
    String name;        // tool layer: "CT", "MT", "PT", "BT", "DT", "TT", "NT" ...; "NT0" none
    DynPtrArray<PathElement> elements;   // owned, in travel order
    int32_t mirrored = 0;
    int32_t processKind = ProcessContour;
    int32_t directionCode = 0;   // compensation side: 0 none, 1 left, 2 right
    int32_t toolingMode = ToolingNone;
    int32_t tableIndex = 0;      // 1-based seam (modes 2, 3) or connector (1, 5) record; 0 none
    int32_t subIndex = 0;        // seam side, or connector end less one
    int32_t referenceNumber = -1;
    int32_t allowanceFlag = 0;
    double pathValue = 0;
    double valueA = 0;           // kept, copied and stored only
    double valueB = 0;
    int32_t endSelector = 0;
    int32_t letterNumber = 0;    // 1 = "a" after the side mark of a seam label
    int32_t endHoleRequest = 0;
    int32_t shortEdge = 0;       // not stored
    int32_t useConnectorAllowanceB = 0;   // not stored
    int32_t notchConnection = 0;  // not stored: a plain notch at either end joins the neighbour's raised edge

    // The slot of the path's first plain notch, when it joins its neighbour (notchConnection) and its
    // allowance is still pending; -1 otherwise.
    int firstPlainNotchIndex() const;

private:
    void copyTagsFrom(const IslandPath& other);
    void resetStoredTags();
};
