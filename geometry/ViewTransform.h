#pragma once
// The one mapping from flat world geometry (parts, islands, elements, sheets, in the database's length
// units, y up) to the integer pixels of a drawing context (y down) and back. Every picture of a part goes
// through it: views, the part editor, nest pictures, previews, printed pictures and labels.
//
// Scales are physical: the transform keeps how many world units one millimetre of the device shows and
// turns millimetres into pixels by the device's own resolution, so a picture fitted on the screen and on a
// printer keeps its proportions.
//
// Beside the mapping it carries the edge labels of the part it shows (seam and connector marks), a
// caption, and optionally the part itself. The mapping (ViewTransform.cpp) and the labels' texts
// (PathAnnotation.cpp) need no window; the drawing operations are in ViewTransformDrawing.cpp.

#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>
#include <functional>
#include <vector>

class DisplayFlags;
class DrawContext;
class Island;
class IslandPath;
class JobItem;
class Part;
class PartList;
class PathElement;
class ViewTransform;

// One edge label beside an island path: its text lines, top to bottom, anchored at the point half-way
// along the path, where the path's left normal points.
class PathAnnotation {
public:
    PathAnnotation(IslandPath* path, const Point3& position, double angle)
        : path(path), position(position), angle(angle) {}

    // Same tooling mode of their paths and the same lines.
    bool sameAs(const PathAnnotation& other) const;
    // Takes the other's place into account: the midpoint of the two positions and the angle half-way
    // between the two normals the shorter way round.
    void mergeWith(const PathAnnotation& other);

    // One text of the label with its top-left pixel.
    struct PlacedText {
        String text;
        IntPoint at;
    };
    // Where the lines go beside the anchor's screen point; measure gives a text's extent in pixels. An
    // almost horizontal edge (normal within 10 degrees of up or down) gets one line joined by blanks.
    std::vector<PlacedText> layout(const ViewTransform& view, const std::function<IntPoint(const char*)>& measure) const;
    // In the context's current font and colours (ViewTransformDrawing.cpp).
    void draw(ViewTransform& view) const;

    DynPtrArray<String> lines{true};   // owned
    IslandPath* path = nullptr;        // not owned
    Point3 position;
    double angle = 0;                  // degrees: the path's left normal at the anchor
};

// The label of one path for the switches, or none when the path's tooling and the switches give no line
// or the path has no point half-way along it. The caller owns it.
PathAnnotation* BuildPathAnnotation(IslandPath& path, const JobItem* jobItem, const DisplayFlags& flags);

// Flip modes of ViewTransform::setFlipMode.
enum : int { FlipNone = 1, FlipBoth = 2, FlipXOnly = 3, FlipYOnly = 7 };

class ViewTransform {
public:
    ViewTransform() = default;
    // A transform that shows the part (not owned).
    explicit ViewTransform(Part* part) : part(part) {}
    ~ViewTransform();
    ViewTransform(const ViewTransform&) = delete;
    ViewTransform& operator=(const ViewTransform&) = delete;

    // --- fitting
    // 1 neither axis flipped, 2 both, 3 x only, any other y only (the default). With refit and a context,
    // fits the last rectangle and box again.
    void setFlipMode(int mode, bool refit);
    // Attaches the context (not owned) and fits the box into the rectangle, centred, keeping the aspect.
    // A null context changes nothing.
    void fit(DrawContext* context, const IntRect& pixelRect, const Extent& worldBox);
    // Fits the part's contours into the rectangle less a margin of marginPercent of its width at each side
    // and of its height at top and bottom (the rectangle is changed in place). 0 without part or context.
    int fitPart(Part* part, DrawContext* context, IntRect& pixelRect, int marginPercent);

    // --- mapping
    // Pixel offsets of world coordinates, without origin and rounding.
    double toDeviceX(double x) const;
    double toDeviceY(double y) const;
    // Halves round up, so a negative device coordinate is truncated towards zero.
    IntPoint worldToScreen(double x, double y) const;
    IntPoint worldToScreen(const Point3& p) const { return worldToScreen(p.x, p.y); }
    // A pixel offset (not a position) as a world offset.
    double screenToWorldX(double dx) const;
    double screenToWorldY(double dy) const;
    Point3 screenToWorld(const IntPoint& p) const;
    // Normalised under the flips: left <= right, top <= bottom; grow adds a pixel at right and bottom.
    IntRect rectToScreen(const Extent& box, bool grow) const;
    // grow first widens the rectangle by a pixel at every side; the box comes out normalised.
    Extent screenRectToWorld(const IntRect& rect, bool grow) const;

    // --- drawing (ViewTransformDrawing.cpp); nothing without a context or object
    void drawPart(Part* part);
    void drawObject(PathElement* element);
    // hAlign 0 centred on the point, 1 right end there, else left end; vAlign 0 centred, 1 bottom, else top.
    void drawText(const Point3& worldPoint, const char* text, int hAlign, int vAlign);
    // An ellipse of the radius in device millimetres, crossed when asked.
    void drawMarker(const Point3& worldPoint, double radiusMm, bool cross);
    void drawIslandStartMarker(Island* island, double radiusMm);
    // The start markers of the outer islands.
    void drawOuterStartMarkers(Part* part, double radiusMm);
    // A filled arrow head at the distance along the element (from its end when asked), sizeMm device
    // millimetres long.
    void drawArrow(PathElement* element, double distance, bool fromEnd, double sizeMm);
    // The island's direction, offsetMm device millimetres from the start of its outline.
    void drawIslandArrow(Island* island, double offsetMm, double sizeMm);
    void drawPartListArrows(PartList* partList, double offsetMm, double sizeMm);
    // Transforms with a part: fits its extents for the mask, draws its drawable islands and answers the
    // screen rectangle of its extents; all zero without context or part.
    IntRect fitAndDrawPart(DrawContext* context, const IntRect& pixelRect, uint32_t extentsMask);
    // Transforms with a part: fits the world box, draws the part clipped to the rectangle and answers the
    // screen rectangle of the part's extents; all zero without context or part.
    IntRect drawPartInBox(DrawContext* context, const IntRect& pixelRect, const Extent& worldBox);

    // --- edge labels and caption
    // The labels of every path of the part, in island and path order; with merge, a label equal to the one
    // before it joins that one. The job item (may be null) gives reference numbers their meaning. Answers
    // the number of labels added.
    int collectAnnotations(Part* part, const JobItem* jobItem, const DisplayFlags& flags, bool merge);
    // The same labels, only on seam paths whose seam carries its drawing, never merged.
    int collectSeamDrawingAnnotations(Part* part, const JobItem* jobItem, const DisplayFlags& flags);
    // The part's bend description, centred on its contours; 1 when a caption was set.
    int setCaption(Part* part);
    void drawAnnotations();
    void clearAnnotations();
    int annotationCount() const { return annotations.count(); }
    PathAnnotation* annotation(int index) const { return annotations.at(index); }

    DrawContext* drawContext = nullptr;   // not owned; null while not attached
    // Scales that no fit has set yet stand at 1, so an unfitted mapping is harmless.
    double unitsPerDeviceMm = 1;
    double pixelsPerMmX = 1;
    double pixelsPerMmY = 1;
    int32_t originX = 0;
    int32_t originY = 0;
    int32_t flipX = 0;
    int32_t flipY = 1;
    IntRect pixelRect;
    Extent worldBox;
    DynPtrArray<PathAnnotation> annotations{true};   // owned
    String caption;
    Point3 captionPosition;
    Part* part = nullptr;                 // not owned

private:
    int addAnnotations(Part* part, const JobItem* jobItem, const DisplayFlags& flags, bool merge, bool seamDrawingsOnly);
};

// The drawing routine of circles, arcs, ellipses and elliptical arcs: chords of about five pixels (4 to
// 1000 of them) from startAngle to endAngle in the given sense (full: the whole turn), each chord drawn
// only when its box meets the clip box.
void DrawEllipticArc(ViewTransform& view, const Point3& centre, double startAngle, double endAngle, bool clockwise,
                     double rotation, double rx, double ry, const Extent* clip, bool full);

// Holds the view's context begun while drawing; the context is the caller's.
class ViewDrawingScope {
public:
    explicit ViewDrawingScope(const ViewTransform& view);
    // The context itself, before any fit has attached it (null: nothing).
    explicit ViewDrawingScope(DrawContext* context);
    ~ViewDrawingScope();
    ViewDrawingScope(const ViewDrawingScope&) = delete;
    ViewDrawingScope& operator=(const ViewDrawingScope&) = delete;
    DrawContext* context() const { return dc; }

private:
    DrawContext* dc;
};
