#pragma once
// The dimensions and labels a drafter puts on a flat part in the part editor. They are not part geometry:
// the part keeps them in its shape list, stores them with it and draws them over it. Each holds its
// measured points, a cached outline of lines and arcs (extension lines, dimension line or arc, arrowheads,
// leaders) and its text as scribe-font strokes. The outline and the strokes are never stored: they are
// rebuilt after reading, by refreshText and by the first paint.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "geometry/PartRecord.h"

#include <cstdint>
#include <vector>

class ArcElement;
class LineElement;
class Part;
class PathElement;
class TextElement;

// The drawing sizes of the shapes. The database's set-up holds the default one; each shape keeps a copy.
class ShapeAppearance : public Persistent {
public:
    static constexpr int32_t TypeId = 11039901;

    // Metric or imperial sizes by the database's units.
    ShapeAppearance();
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    ShapeAppearance* clone() const;
    void assign(const ShapeAppearance& other);

    double overshoot = 20.0;
    double gap = 5.0;
    double arrowLength = 20.0;
    double textHeight = 50.0;
    int32_t arrowKind = 1;          // 0 none, 1 closed, 2 open; the shapes always build closed arrowheads
    int32_t reservedValue = 10;     // stored only
    int32_t textWidthSetting = 6;   // 1 to 11
    int32_t labelFrame = 0;         // non-zero: labels get a rectangle around their box
};

// What a shape's text is applied from: the text, where it stands, its size and angle (degrees).
struct ShapeTextStyle {
    String text;
    double x = 0;
    double y = 0;
    double height = 5.0;
    double widthFactor = 1.0;
    double angle = 0;
};

class EditorShape : public PartRecord {
public:
    static constexpr int32_t TypeId = 11033301;
    enum : int32_t { KindPlain = 0, KindLinear = 1, KindAligned = 2, KindRadial = 4, KindAngular = 6, KindLabel = 8 };
    // Sizes of a shape without appearance.
    static constexpr double BuiltInArrowLength = 10.0;
    static constexpr double BuiltInOvershoot = 5.0;
    static constexpr double BuiltInGap = 20.0;

    EditorShape();
    EditorShape(const Point3& first, const Point3& second);
    EditorShape(const EditorShape&) = delete;
    EditorShape& operator=(const EditorShape&) = delete;
    ~EditorShape() override;

    int32_t typeId() const override { return TypeId; }
    // The common fields, then the end of the block; the kinds write theirs first and then call this.
    int io(Archive& archive) override;
    PartRecord* clone() const override;

    // Appends the arrowheads and dimension pieces of a straight dimension line to the outline. Answers
    // 0 when the shape draws no dimension line.
    virtual int addDimensionLine(PathElement& line);
    // Rebuilds the outline when needed and draws it and the text; answers how many things were drawn
    // (0 while the shape is erased or its text was never built).
    virtual int paint(ViewTransform& view);
    // The rubber-band drawing while the user drags: the last picture is drawn again to erase it in the
    // not-XOR mode, the shape follows the point and is drawn anew.
    void preview(ViewTransform& view, const Point3& point);
    // Follows the cursor; answers whether anything changed.
    virtual int trackPoint(const Point3&) { return 0; }
    // Builds the text strokes on the first call; answers the build count.
    virtual int refreshText();

    void setAppearance(const ShapeAppearance& values);
    // With an appearance the dimension kinds take its text height and width; labels size their own text.
    void setTextStyle(const ShapeTextStyle& style, bool appearanceSize = true);
    // The box of outline and text, cached until refresh.
    Extent extents(bool refresh);
    void erase() { visible = 0; }

    double arrowLength() const;
    double overshootLength() const;
    double gapLength() const;
    Point3 textPosition() const { return anchor.plus(textOffset.toPoint()); }
    // The text at the anchor plus offset in the dimension text size (the appearance's height).
    void applyDimensionText(const String& text);

    // --- the part's view of its records
    bool isLaidOut() const override { return textBuildCount > 0; }
    void layout() override { refreshText(); }
    void computeBox() override { extents(true); }
    Extent box() const override;
    void draw(ViewTransform& view) override { paint(view); }

    int32_t textBuildCount = 0;
    Point3 extentsLow;
    Point3 extentsHigh;
    DynPtrArray<PathElement> outline{true, 32};
    int32_t kind = KindPlain;
    Point3 firstPoint;
    Point3 secondPoint;
    Point3 anchor;
    Point3 pointer;
    PolarVector textOffset;
    int32_t previewed = 0;
    int32_t extentsValid = 0;
    int32_t visible = 1;
    TextElement* textElement = nullptr;   // owned
    Part* textGeometry = nullptr;         // owned
    ShapeAppearance* appearance = nullptr;   // owned

protected:
    // Whether paint rebuilds the outline first.
    bool needsRebuild() const { return previewed || outline.isEmpty(); }
    // Draws the outline and the text.
    int drawAll(ViewTransform& view);
    // Copies what every kind's clone takes over.
    void copyCommonTo(EditorShape& copy) const;
    void append(PathElement* element);
    // A line from the dimension line's end to the measured point, overshooting the one and short of the other.
    LineElement* extensionLine(const Point3& from, const Point3& to) const;
    // Moves text element and strokes.
    void moveText(const Point3& shift);
    // The three lines of an arrowhead at the point, pointing there in the direction.
    static void arrowHead(const Point3& tip, double direction, double length, LineElement* lines[3]);
    // Steps 1 to 6 shared by straight and curved dimension lines; curved gives the arc's own rules.
    int addTwoArrows(PathElement& line, double direction, bool forceInside, bool curved, const Point3& axisPoint);
};

class LinearDimension : public EditorShape {
public:
    static constexpr int32_t TypeId = 11033302;

    LinearDimension();
    // The measured box from two corners.
    LinearDimension(const Point3& corner1, const Point3& corner2);
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    PartRecord* clone() const override;
    int paint(ViewTransform& view) override;
    int trackPoint(const Point3& p) override;

    bool measuresWidth() const;

    double halfWidth = 0;
    double halfHeight = 0;
    Point3 boxLow;
    Point3 boxHigh;

protected:
    void copyLinearTo(LinearDimension& copy) const;
};

class AlignedDimension : public LinearDimension {
public:
    static constexpr int32_t TypeId = 11033303;

    AlignedDimension();
    AlignedDimension(const Point3& first, const Point3& second);
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    PartRecord* clone() const override;
    int paint(ViewTransform& view) override;
    int trackPoint(const Point3& p) override;

    double measuredLength = 0;
};

class AngularDimension : public EditorShape {
public:
    static constexpr int32_t TypeId = 11033304;

    AngularDimension();
    AngularDimension(const Point3& first, const Point3& second, const Point3& vertex, double radius);
    ~AngularDimension() override;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    PartRecord* clone() const override;
    int addDimensionLine(PathElement& arc) override;
    int paint(ViewTransform& view) override;
    int trackPoint(const Point3& p) override;

    // The arc about the anchor from the first point's direction to the second's.
    void rebuildArc(double radius);

    ArcElement* dimensionArc = nullptr;   // owned
    double sweptAngle = 0;
};

class RadialDimension : public EditorShape {
public:
    static constexpr int32_t TypeId = 11033305;

    RadialDimension();
    // A copy of the picked arc or circle.
    explicit RadialDimension(const PathElement& measured);
    ~RadialDimension() override;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    PartRecord* clone() const override;
    int addDimensionLine(PathElement& leader) override;
    int paint(ViewTransform& view) override;
    int trackPoint(const Point3& p) override;

    Point3 centre() const;

    PathElement* measured = nullptr;   // owned
    double radius = 0;
    int32_t inside = 0;
};

class TextLabel : public EditorShape {
public:
    static constexpr int32_t TypeId = 18033301;

    TextLabel();
    TextLabel(const char* text, const Point3& corner1, const Point3& corner2, double rotation, const Point3& pointer);
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    PartRecord* clone() const override;
    int addDimensionLine(PathElement&) override { return 0; }
    int paint(ViewTransform& view) override;
    int trackPoint(const Point3& p) override;
    int refreshText() override;

    // Fits, wraps, turns and frames the text in the box.
    void layout(const char* newText, const Point3& newPointer, double newHeight, double newAngle);
    // Moves the line's text from its last space on to the front of the carry-over; false without a space.
    static bool breakAtSpace(String& line, String& carry);
    // Moves the line's last three characters to the front of the carry-over when it is longer than 4.
    static bool breakTail(String& line, String& carry);
    // The lines of the last layout (for the tests and the editor's text listing).
    const std::vector<String>& lines() const { return laidOutLines; }

    String text;
    double textHeight = 0;
    double rotation = 0;

private:
    std::vector<String> laidOutLines;
};

// Registers the shapes and the appearance with the archive readers (with the geometry classes).
void RegisterEditorShapeClasses();
// A length or angle as a dimension shows it: a plain number with the units' decimals.
String FormatDimensionNumber(double value, bool angle);
