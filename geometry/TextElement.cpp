/*
 * Measures, places, stores and draws one line of text as a box around its baseline. The Arial
 * width gives the length, the alignment turns it into a start and an end, and the four corners
 * built from these serve the extent, the intersections and the screen outline. The extent is
 * cached under extentValid, so a change to text, size, angle or alignment must clear that mark,
 * while a plain move shifts the box along.
 */
#include "geometry/TextElement.h"

#include "foundation/IntGeometry.h"
#include "foundation/LogFont.h"
#include "foundation/Trig.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/GeometryHooks.h"
#include "geometry/LineElement.h"
#include "geometry/ViewTransform.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <mutex>

TextElement::TextElement()
{
    kind = KindConnector;
}

// A null text becomes the empty string, which has length 0.
TextElement::TextElement(const char* text, double x, double y, double height, int32_t alignment, double angle,
                         double widthFactor)
    : text(text ? text : ""), x(x), y(y), height(height), alignment(alignment), angle(angle), widthFactor(widthFactor)
{
    kind = KindConnector;
    setDegenerate(false);
}

int TextElement::io(Archive& archive)
{
    if (archive.isReading())
        extentValid = 0;
    archive.ioString(text);
    archive.ioDouble(x);
    archive.ioDouble(y);
    archive.ioDouble(height);
    archive.ioInt(alignment);
    archive.ioDouble(angle);
    archive.ioDouble(widthFactor);
    archive.endFixedPart();
    ioBase(archive);
    return archive.endBlock();
}

namespace {

// One screen context with the measuring face, made on first use and kept: making them per text cost
// most of the time. Workers measure too, so one at a time.
struct ArialMeasure {
    ArialMeasure()
    {
        dc.begin();
        // Only the ratio of width to height is taken from this face, so its size affects the
        // rounding of the measure and not its scale.
        font = Font::constructFromFace("Arial", IntPoint(68, 100), FW_NORMAL, 0, 0, 0, 1, 0, 1);
        dc.pushFont(font);
    }
    DrawContext dc;
    Font* font = nullptr;
    std::mutex lock;
};

} // namespace

double TextElement::relativeWidth(const char* text)
{
    if (!text || !*text)
        return 0;
    static ArialMeasure* measure = new ArialMeasure();   // kept for the program's life
    // The context and its font are shared by all threads, so the lock is held until the measure is
    // taken.
    std::lock_guard<std::mutex> hold(measure->lock);
    if (!measure->dc.hdc())
        return 0;
    IntPoint size = measure->dc.textExtent(text);
    return size.y > 0 ? double(size.x) / size.y : 0;
}

// A relative width of 2.5 at height 10 and width factor 0.8 gives a length of 20.
double TextElement::length()
{
    if (lengthOverride != -1)
        return 10 * UnitTolerance();
    return relativeWidth(text.c_str()) * height * widthFactor;
}

Point3 TextElement::alongBaseline(double d) const
{
    return Point3(x + d * cosd(angle), y + d * sind(angle));
}

// For a length of 20, start and end lie at 0 and 20 with alignment -1, at -20 and 0 with alignment
// 1, and at -10 and 10 otherwise.
double TextElement::alongAnchor(int which)
{
    double l = length();
    if (alignment == -1)
        return which ? l : 0;
    if (alignment == 1)
        return which ? 0 : -l;
    return which ? l / 2 : -l / 2;
}

Point3 TextElement::startPoint() const
{
    return alongBaseline(const_cast<TextElement*>(this)->alongAnchor(0));
}

Point3 TextElement::endPoint() const
{
    return alongBaseline(const_cast<TextElement*>(this)->alongAnchor(1));
}

Point3 TextElement::midPoint() const
{
    Point3 a = startPoint(), b = endPoint();
    return Point3(a.x / 2 + b.x / 2, a.y / 2 + b.y / 2);
}

// The whole text moves until its start meets the point; length and angle stay, so the end moves as
// well.
void TextElement::setStartPoint(const Point3& p)
{
    Point3 s = startPoint();
    move(Point3(p.x - s.x, p.y - s.y));
    extentValid = 0;
}

void TextElement::setEndPoint(const Point3& p)
{
    Point3 e = endPoint();
    move(Point3(p.x - e.x, p.y - e.y));
    extentValid = 0;
}

namespace {

// The four corners of a text's box: upper start, upper end, lower end, lower start.
void TextBoxCorners(const TextElement& element, Point3 corners[4])
{
    Point3 s = element.startPoint(), e = element.endPoint();
    // Half the height, at right angles to the baseline: at angle 0 and height 10 this is (0, 5).
    double ux = element.height * 0.5 * cosd(element.angle + 90), uy = element.height * 0.5 * sind(element.angle + 90);
    corners[0] = Point3(s.x + ux, s.y + uy);
    corners[1] = Point3(e.x + ux, e.y + uy);
    corners[2] = Point3(e.x - ux, e.y - uy);
    corners[3] = Point3(s.x - ux, s.y - uy);
}

} // namespace

void TextElement::computeExtent()
{
    if (extentValid)
        return;
    Point3 c[4];
    TextBoxCorners(*this, c);
    // The extent is parallel to the axes even when the text is turned: a text 20 long and 10 high
    // at 90 degrees gives a box 10 wide and 20 high.
    double x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Point3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    extent = Extent::fromBounds(x0, y0, x1, y1);
    extentValid = 1;
}

PathElement* TextElement::clone() const
{
    auto* copy = new TextElement(text.c_str(), x, y, height, alignment, angle, widthFactor);
    copy->lengthOverride = lengthOverride;
    copyBaseTo(copy);
    return copy;
}

// Only the first two crossings are handed out, but all are counted, so the answer can exceed the
// number of points filled in. A crossing at a corner may count for both sides that meet there.
int TextElement::intersect(PathElement& other, Point3* first, Point3* second, int bounded)
{
    Point3 c[4];
    TextBoxCorners(*this, c);
    int total = 0;
    for (int i = 0; i < 4; ++i) {
        LineElement side(c[i].x, c[i].y, c[(i + 1) % 4].x, c[(i + 1) % 4].y);
        Point3 a, b;
        int n = side.intersect(other, &a, &b, bounded);
        for (int k = 0; k < n; ++k) {
            const Point3& p = k == 0 ? a : b;
            if (total == 0 && first)
                *first = p;
            else if (total == 1 && second)
                *second = p;
            ++total;
        }
    }
    return total;
}

void TextElement::move(const Point3& offset)
{
    x += offset.x;
    y += offset.y;
    // Size and angle stay the same, so a valid box remains valid and extentValid is left alone.
    extent.offset(offset);
}

void TextElement::rotate(const Point3& about, double by)
{
    RotatePoint(x, y, about, by);
    // The sum is not brought back into one turn here; draw normalises it for the font.
    angle += by;
    extentValid = 0;
}

int TextElement::mirrorX(double axis)
{
    x = 2 * axis - x;
    extentValid = 0;
    return 0;
}

// The glyphs are 100 units high, so a height of 5 gives a scale of 0.05. The width factor acts
// along the baseline only.
ElementTransform TextElement::scribePlacement() const
{
    ElementTransform t;
    t.scaleX = widthFactor * height * 0.01;
    t.scaleY = height * 0.01;
    t.angle = angle;
    t.targetX = x;
    t.targetY = y;
    return t;
}

void TextElement::shiftToLine(int index, int count)
{
    // Three lines of height 10 shift by 12, 0 and -12 at right angles to the baseline.
    double d = ((count - 1) * 0.5 - index) * height * 1.2;
    move(Point3(d * cosd(angle + 90), d * sind(angle + 90)));
}

// Answers 0 only when the clip box excludes the text; a degenerate element adds nothing but still
// answers 1.
int TextElement::appendScreenPoints(ViewTransform& view, IntPointArray& points, const Extent* clip)
{
    if (isDegenerate())
        return 1;
    computeExtent();
    if (clip && !extent.intersects(*clip))
        return 0;
    Point3 c[4];
    TextBoxCorners(*this, c);
    // An array already in use continues from its last point, so the first corner is added only to
    // an empty one. The outline closes on that corner either way.
    if (points.isEmpty())
        points.addPoint(view.worldToScreen(c[0]));
    points.addPoint(view.worldToScreen(c[1]));
    points.addPoint(view.worldToScreen(c[2]));
    points.addPoint(view.worldToScreen(c[3]));
    points.addPoint(view.worldToScreen(c[0]));
    return 1;
}

void TextElement::draw(ViewTransform& view, const Extent* clip, const Point3* offset)
{
    if (isDegenerate())
        return;
    ViewDrawingScope scope(view);
    DrawContext* dc = scope.context();
    if (!dc)
        return;
    computeExtent();
    if (clip) {
        // The offset applies to this drawing alone, so a copy of the box is shifted and the
        // element keeps its own.
        Extent box(extent);
        if (offset)
            box.offset(*offset);
        if (!box.intersects(*clip))
            return;
    }
    double hs = std::fabs(view.toDeviceY(height * 1.4));
    double a = NormaliseAngle(angle);
    // The font takes its angle in tenths of a degree: 12.34 becomes 123. Exact right angles get
    // one tenth more, so 90 becomes 901.
    int escapement = int(std::trunc(a * 10));
    if (a == 0 || a == 90 || a == 180 || a == 270)
        ++escapement;
    Font* font = Font::constructFromFace("Arial", IntPoint(int(std::trunc(hs * widthFactor * 0.4)), int(std::trunc(hs))),
                                         FW_NORMAL, 0, 0, 0, escapement, 0, 1);
    if (!font || font->logFont().lfHeight == 0) {
        delete font;
        return;
    }
    int previousMode = dc->setBkMode(TRANSPARENT);
    dc->pushFont(font);
    // The text is drawn from its start whatever the alignment, because startPoint has already
    // worked that in.
    Point3 p = startPoint();
    if (offset)
        p = Point3(p.x + offset->x, p.y + offset->y);
    double up = height * 0.84;
    Point3 topLeft(p.x + up * cosd(angle + 90), p.y + up * sind(angle + 90));
    dc->textOut(view.worldToScreen(topLeft), text.c_str());
    // The font must leave the context before it is deleted, as GDI does not allow deleting a font
    // that is still selected.
    dc->popFont();
    delete font;
    dc->setBkMode(previousMode);
}
