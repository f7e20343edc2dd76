#pragma once
// A single line of text on a flat part (kind 8): part labels, marking texts, texts read from DXF. It lives in
// an island path like any other element, so it moves, turns and mirrors with the part; the screen shows it in
// Arial and the machines get it as strokes of the scribe font. Its box is the text's length by its height,
// centred on the baseline.

#include "geometry/PathElement.h"

class TextElement : public PathElement {
public:
    static constexpr int32_t TypeId = 618;

    TextElement();
    // A placed text; the element is not degenerate.
    TextElement(const char* text, double x, double y, double height, int32_t alignment, double angle,
                double widthFactor);

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    const char* connectorText() const override { return text.c_str(); }
    void computeExtent() override;
    PathElement* clone() const override;
    // The crossings of the box's four sides with the other element.
    int intersect(PathElement& other, Point3* first, Point3* second, int bounded) override;
    Point3 startPoint() const override;
    Point3 endPoint() const override;
    Point3 midPoint() const override;
    void setStartPoint(const Point3& p) override;
    void setEndPoint(const Point3& p) override;
    bool trimStart(const Point3&) override { return true; }
    bool trimEnd(const Point3&) override { return true; }
    void move(const Point3& offset) override;
    void rotate(const Point3& about, double angle) override;
    PathElement* offsetCopy(double) const override { return clone(); }
    // The anchor moves; the text keeps reading the same way.
    int mirrorX(double axis) override;
    int reverse() override { return 0; }
    Point3 closestPoint(const Point3&) const override { return startPoint(); }
    double length() override;
    bool isCircular() const override { return false; }
    int appendScreenPoints(ViewTransform& view, IntPointArray& points, const Extent* clip) override;
    void draw(ViewTransform& view, const Extent* clip, const Point3* offset) override;

    // Scales the scribe glyphs (100 units high) to the text's height and places them at the anchor.
    ElementTransform scribePlacement() const;
    // Line i of a block of n lines centred on the anchor, line 0 on top, pitch 1.2 heights.
    void shiftToLine(int index, int count);
    // The length before width factor and height: the Arial width of the text per unit of height.
    static double relativeWidth(const char* text);

    String text;
    double x = 0;
    double y = 0;
    double height = 0;
    int32_t alignment = 0;   // -1 starts at the anchor, 1 ends there, else centred
    double angle = 0;        // degrees
    double widthFactor = 1.0;
    int32_t lengthOverride = -1;   // not stored: not -1 fixes the length at ten unit tolerances

private:
    // The offset from the anchor along the baseline of the start (which 0) or the end (1).
    double alongAnchor(int which);
    Point3 alongBaseline(double d) const;
};
