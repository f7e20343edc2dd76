#pragma once
// The path element: the one piece of flat-part geometry. Island paths own ordered lists of elements;
// islands, parts, nests, cut paths and the NC output reach geometry only through these operations.
//
// A kind that has nothing to say about a question inherits the base's answer: the no point, the no value,
// length 0, false or none. Callers test for those answers rather than for the kind.

#include "foundation/Archive.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>

template <class T> class DynPtrArray;
template <class T> class CursorList;
class ViewTransform;
class DrawingColours;
class ElementIterator;
class IntPointArray;
class Pen;
class DxfWriter;

// The answer to every geometric question without an answer.
constexpr double NoValue = 2147483647.0;
inline Point3 NoPoint() { return Point3(NoValue, NoValue, 0); }
inline bool IsNoPoint(const Point3& p) { return p.x == NoValue && p.y == NoValue; }
// Passed to PathElement::radius to read the radius without changing it.
constexpr double KeepRadius = -2147483647.0;

// Element kinds; each kind's constructor sets it and files identify the kind by the class id instead.
enum : int32_t {
    KindBase = 0,
    KindLine = 1,
    KindRectangle = 2,
    KindCircle = 3,
    KindArc = 4,
    KindEllipse = 5,
    KindEllipseArc = 6,
    KindPoint = 7,
    KindConnector = 8,
    KindNotch = 9,
    KindNamedNotch = 10,
    KindPlaceholder = 11,
    KindMark = 12,
    KindSpline = 13
};

// Bits of the element's flag word; the other bits are free for callers.
enum : uint32_t {
    ElementZeroLength = 1,   // degenerate: skipped by drawing and the screen polyline
    ElementNotchPiece = 2    // made by notch cutting; the cut-path geometry looks for it
};

// Ray directions of the inside tests.
enum : int { RayUp = 0, RayDown = 1, RayRight = 2, RayLeft = 3 };

// The text shown at an element's middle point ("M", "F*", " (DRIVE)" ... from older part files).
class ElementLabel : public Persistent {
public:
    static constexpr int32_t TypeId = 141096;

    ElementLabel() = default;
    explicit ElementLabel(const String& text) : text(text) {}

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    String text;
};

// Scale about an origin, rotation about the world origin, then translation: the argument of every
// transformed copy of elements, paths, islands and parts.
class ElementTransform {
public:
    String text;   // the elements do not read it
    double originX = 0;
    double originY = 0;
    double scaleX = 1;
    double scaleY = 1;
    double angle = 0;   // degrees
    int32_t countA = 0;   // the array copy's counts; the elements ignore them
    int32_t countB = 0;
    double targetX = 0;
    double targetY = 0;

    // Fills the record for a scaling about a point: the scale's x and y are the two factors.
    void setScaleAbout(const Point3& scale, const Point3& centre);
    // The image of a point.
    Point3 map(const Point3& p) const;
    bool scalesDiffer() const { return scaleX != scaleY; }
};

class PathElement;

// Collects, over the elements a caller feeds to PathElement::rayHit, the nearest crossing of a ray.
class RayHit {
public:
    double prevDistance = -2147483647.0;
    PathElement* prevElement = nullptr;   // not owned
    double distance = -2147483647.0;      // -2147483647: no crossing yet
    PathElement* element = nullptr;       // not owned; none when the point lies off the material side
    int32_t tie = 0;
    int32_t fresh = 1;

    bool hasCrossing() const { return distance != -2147483647.0; }
};

// The switches that island and part drawings pass down to their paths and elements.
class DrawOptions {
public:
    DrawOptions(ViewTransform* view, const Extent* clip, const DrawingColours* colourTable)
        : view(view), clip(clip), colourTable(colourTable) {}

    ViewTransform* view;          // not owned
    const Extent* clip;           // none: draw everything
    // The tool colours: the shop's colour table's "TC" keys without their prefix ("CT_O", "MT", "ST" ...).
    const DrawingColours* colourTable;   // not owned, or none
    int32_t showLeads = 1;
    int32_t secondSwitch = 1;
    int32_t showGaps = 1;
    int32_t mask = 1025;
    int32_t repeatCount = 1;
    double repeatStep = 0;        // y distance between repeats
    Pen* extraPen = nullptr;      // not owned, or none
};

class PathElement : public Persistent {
public:
    static constexpr int32_t TypeId = 610;

    PathElement() = default;
    PathElement(const PathElement&) = delete;
    PathElement& operator=(const PathElement&) = delete;
    ~PathElement() override;

    int32_t typeId() const override { return TypeId; }
    // The bare base stores its base record alone.
    int io(Archive& archive) override;

    // World polyline: a line appends its end point only, a curve its points from the start on.
    virtual void appendPoints(CursorList<Point3>& points) const;
    // The same, each point a separate Point3 that the list owns.
    virtual void appendPointCopies(DynPtrArray<Point3>& points) const;
    // Recomputes the cached box only while it is not valid.
    virtual void computeExtent();
    // New element of the transform's image (kinds may change under unequal scales); the caller owns it.
    virtual PathElement* transformedCopy(const ElementTransform& transform) const;
    virtual PathElement* clone() const;
    // Same kind, and start, end and middle points match within the unit tolerance.
    virtual bool sameAs(const PathElement& other) const;
    // An end point has exactly this coordinate: axes 0, 1 and 4 compare x; 2, 3 and 5 compare y.
    virtual bool touchesCoordinate(double value, int axis);
    // Whether the point lies right of the element's travel where the ray from it crosses the element.
    virtual bool pointOnRight(const Point3& p, int direction);
    // The coordinate along the ray's axis of the nearest crossing with the ray's line, or NoValue.
    virtual double coordinateAt(const Point3& p, int direction);
    // Crossings with another element, see ElementIntersection; bounded = 1: on both elements only.
    virtual int intersect(PathElement& other, Point3* first, Point3* second, int bounded);
    virtual bool containsPoint(const Point3& p);
    virtual Point3 startPoint() const;
    virtual void setStartPoint(const Point3& p);
    // Moves the start to the point; answers whether the element kept its sense (changed either way).
    virtual bool trimStart(const Point3& p);
    virtual Point3 endPoint() const;
    virtual Point3 midPoint() const;
    virtual Point3 centre() const;
    // Sets the radius unless given KeepRadius; answers the radius then held.
    virtual double radius(double newRadius = KeepRadius);
    virtual void setEndPoint(const Point3& p);
    virtual bool trimEnd(const Point3& p);
    // Directions of travel at the start and at the end, [0, 360).
    virtual double startAngle() const;
    virtual double endAngle() const;
    virtual void move(const Point3& offset);
    virtual void rotate(const Point3& about, double angle);
    // Parallel copy, d to the left of the direction of travel (negative: to the right).
    virtual PathElement* offsetCopy(double d) const;
    virtual void offsetSideways(double d);
    // Contribution to the signed area of a closed path: clockwise paths sum to +area.
    virtual double areaTerm();
    // Mirrors about the vertical line at x and reverses, so a mirrored, reordered path keeps its turning.
    virtual int mirrorX(double x);
    // Exchanges start and end; curves answer their new clockwise flag.
    virtual int reverse();
    virtual Point3 closestPoint(const Point3& p) const;
    // From the start to the projection of the point (keepFirst) or from there to the end; none when the
    // piece would be shorter than the unit tolerance.
    virtual PathElement* pieceTo(const Point3& p, int keepFirst);
    virtual PathElement* pieceAtDistance(double distance, int keepFirst);
    virtual double length();
    // Inserts replacement elements at ++index each; true from the kinds that replace themselves.
    virtual bool expandInto(DynPtrArray<PathElement>& list, int& index, int segments) const;
    // Direction of the left-hand normal at the point.
    virtual double normalAngle(const Point3& p) const;
    virtual bool isCircular() const { return kind == KindCircle || kind == KindArc; }
    // +1 left of the travel (inside a counter-clockwise circle), -1 right, 0 on a circle or arc.
    virtual int sideOfPoint(const Point3& p) const;
    // Settles the derived values and the zero-length bit after a change of the defining values.
    virtual void update() {}
    // Foot of the perpendicular on the element's full line or circle; false when there is none.
    virtual bool perpendicularFoot(const Point3& p, Point3& out) const;
    // Hands the element to the writer's entity for its kind; kinds without one write nothing.
    virtual void writeDxf(DxfWriter& writer) const;
    // Whether the element is to be dropped from its path (the element list and its index in it) before a
    // drawing is checked; no kind asks to be.
    virtual bool shouldDrop(const DynPtrArray<PathElement>& /*list*/, int /*index*/) const { return false; }
    // The text of a connector element (kind 8); none from every other kind.
    virtual const char* connectorText() const { return nullptr; }
    // Replaces that text (a recognised prefix cut off); the kinds without a text ignore it.
    virtual void setConnectorText(const char* /*text*/) {}

    // --- drawing (ElementDrawing.cpp): through the view's context, with its current pen
    // Appends the screen polyline; the list drops a point equal to its last, and the start point goes in
    // only when the list is empty, so a chain shares its joints. 0 when the clip box (if any) misses the
    // element, else 1; degenerate elements append nothing.
    virtual int appendScreenPoints(ViewTransform& view, IntPointArray& points, const Extent* clip);
    // With an offset every coordinate moves by it first (a part drawn at a position); with a clip box the
    // element's box so moved must meet it. Degenerate elements draw nothing.
    virtual void draw(ViewTransform& view, const Extent* clip, const Point3* offset);
    // The label's text centred on the middle point.
    void drawLabel(ViewTransform& view);
    // Two strokes of the size back from the end point at 150 degrees either side of the end direction;
    // nothing for a size within the unit tolerance.
    void drawArrowHead(ViewTransform& view, double size, const Extent* clip);

    // 1 when a bit that was clear got set.
    int setFlag(uint32_t bits);
    // 1 when any of the bits was set; all bits: clearFlag(~0u).
    int clearFlag(uint32_t bits);
    bool hasFlag(uint32_t bits) const { return (flags & bits) != 0; }
    bool isDegenerate() const { return hasFlag(ElementZeroLength); }
    // Copies flags, lead marker and (as a separate copy) the label; every kind's clone ends with it.
    void copyBaseTo(PathElement* target) const;
    // The angle from the reversed incoming direction to the next element's outgoing one; 0 without next.
    double turnAngleTo(const PathElement* next, bool clockwise) const;
    double distanceTo(const Point3& p) const;
    // The start point, unless the end point is strictly nearer.
    Point3 nearerEnd(const Point3& p) const;
    // Mirrors (and reverses) about the line through the point at the given direction.
    void mirrorAboutLine(const Point3& p, double angle);
    // Moves the end (atEnd) or the start outwards along the end direction.
    void extend(double distance, int atEnd);
    // The same with the end direction given: what endAngle answers once the box is computed.
    void extendAlong(double distance, int atEnd, double direction);
    void extendBoth(double distance);
    // Offers this element's crossing of the ray from the point to the record; 1 when it took it.
    int rayHit(const Point3& p, int direction, RayHit& hit);
    // The stretch of this element that also lies on the other element, in this element's direction.
    PathElement* overlapWith(const PathElement& other, double tolerance);
    // A circle or arc as a chain of lines whose chords stay within the tolerance of the curve, appended to
    // the list in the element's direction; answers how many. Other kinds, a tolerance not between 0 and
    // twice the radius, and one so fine that it would ask for 100000 lines or more, give none.
    int polygonise(double tolerance, DynPtrArray<PathElement>& lines) const;

    // The element at the iterator, unless it is shorter than minLength and its neighbour in the direction
    // (the next or previous element the iterator's filter passes) is longer: then the short element is
    // deleted (its slot emptied) and the iterator ends on that neighbour, which is the answer. With makeCopy
    // the answer is a clone the caller owns. NotchCutting.cpp.
    static PathElement* neighbourAtLeast(ElementIterator& iterator, bool forward, bool makeCopy, double minLength);

    // Gives the element a label with this text; none removes it.
    void setLabel(const char* text);

    int32_t kind = KindBase;
    ElementLabel* label = nullptr;        // owned
    uint32_t flags = ElementZeroLength;
    int32_t extentValid = 0;
    Extent extent;
    int32_t leadMarker = 0;   // 1: lead geometry of an imported part; stored and copied, not read here
    // Kind 8: the job item attribute its text was recognised as (-1 none); copied, not stored.
    int32_t textAttribute = -1;

protected:
    // The base record that every kind but the text mark writes after its own fields; no endBlock.
    void ioBase(Archive& archive);
    // Sets or clears the zero-length bit.
    void setDegenerate(bool degenerate);
};
