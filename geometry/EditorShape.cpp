/*
 * Builds, stores, measures and draws the shapes that annotate a drawing, dimensions above all. A
 * shape keeps its defining points, an optional appearance and an optional text, and from these it
 * derives two drawable parts: an outline of path elements and the text's strokes. setTextStyle
 * makes or moves the strokes, while extensionLine and addTwoArrows supply lines and arrows for the
 * outline. drawAll and extents then walk both parts. The extents are cached, so code that changes
 * either part has to clear extentsValid. The derived parts are not stored: after a read they are
 * dropped, and refreshText makes the strokes again.
 */
#include "geometry/EditorShape.h"

#include "database/Units.h"
#include "foundation/ArchiveLists.h"
#include "foundation/Trig.h"
#include "foundation/TypeRegistry.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/ArcElement.h"
#include "geometry/DrawingColours.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ScribeFont.h"
#include "geometry/TextElement.h"
#include "geometry/ViewTransform.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

// ------------------------------------------------------------------------------------------------
// Appearance

ShapeAppearance::ShapeAppearance()
{
    // The members' own defaults serve metric units. Otherwise these four sizes are replaced, and
    // the remaining settings keep their defaults.
    if (!UnitsAreMetric()) {
        overshoot = 1.0;
        gap = 0.2;
        arrowLength = 1.0;
        textHeight = 2.0;
    }
}

int ShapeAppearance::io(Archive& archive)
{
    // One sequence serves reading and writing, so the order and types of these calls are the
    // stored layout; a field moved or inserted here would misread existing data.
    archive.ioDouble(overshoot);
    archive.ioDouble(gap);
    archive.ioDouble(arrowLength);
    archive.ioInt(arrowKind);
    archive.ioInt(reservedValue);
    archive.ioInt(textWidthSetting);
    archive.ioInt(labelFrame);
    archive.ioDouble(textHeight);
    return archive.endBlock();
}

ShapeAppearance* ShapeAppearance::clone() const
{
    auto* copy = new ShapeAppearance;
    copy->assign(*this);
    return copy;
}

// clone and EditorShape::setAppearance both copy through here, so a new field has to be added here
// as well as in io.
void ShapeAppearance::assign(const ShapeAppearance& other)
{
    overshoot = other.overshoot;
    gap = other.gap;
    arrowLength = other.arrowLength;
    textHeight = other.textHeight;
    arrowKind = other.arrowKind;
    reservedValue = other.reservedValue;
    textWidthSetting = other.textWidthSetting;
    labelFrame = other.labelFrame;
}

// ------------------------------------------------------------------------------------------------
// Number texts

String FormatDimensionNumber(double value, bool angle)
{
    int shown = 1, precision = 3;
    CurrentUnits().decimals(&shown, &precision);
    // Lengths keep at least `shown` decimals and get at most `precision`; angles keep none and get
    // at most `shown`; both are capped at 6. With shown 1 and precision 3, a length of 12.5
    // becomes "12.500" and then "12.5", 12 becomes "12.0", and an angle of 90 becomes "90.0" and
    // then "90".
    int low = angle ? 0 : std::min(shown, 6);
    int high = std::min(angle ? shown : precision, 6);
    high = std::max(high, low);
    if (!std::isfinite(value))
        value = 0;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", high, value);
    // Zeros past the minimum go, and the point with them when no decimals remain.
    char* point = std::strchr(text, '.');
    if (point) {
        char* last = text + std::strlen(text) - 1;
        // Stopping at point + low protects the minimum decimals. With low 0 the loop can end on
        // the point itself, which the next test then removes.
        while (last > point + low && *last == '0')
            *last-- = 0;
        if (last == point)
            *last = 0;
    }
    // A value that rounds to nothing shows no sign.
    if (text[0] == '-' && std::strspn(text + 1, "0.") == std::strlen(text + 1))
        std::memmove(text, text + 1, std::strlen(text));
    return String(text);
}

// ------------------------------------------------------------------------------------------------
// The base shape

EditorShape::EditorShape() = default;

// The anchor starts halfway between the two points, and the pointer starts on the anchor.
EditorShape::EditorShape(const Point3& first, const Point3& second)
    : firstPoint(first), secondPoint(second)
{
    anchor = first.interpolate(second, 0.5);
    pointer = anchor;
}

EditorShape::~EditorShape()
{
    delete textElement;
    delete textGeometry;
    delete appearance;
}

int EditorShape::io(Archive& archive)
{
    archive.ioDouble(textOffset.angle);
    archive.ioDouble(textOffset.length);
    archive.ioPoint3(pointer);
    IoOptional(archive, textElement);
    archive.ioPoint3(anchor);
    archive.ioPoint3(firstPoint);
    archive.ioPoint3(secondPoint);
    // Stored twice by every writer there has been; the later copy is the one that counts.
    archive.ioPoint3(pointer);
    archive.ioInt(kind);
    IoOptional(archive, appearance);
    archive.ioInt(visible);
    // Everything derived from the stored fields is reset. The build count goes back to 0 so that
    // the next refreshText builds the strokes, and previewed to 0 so that the next preview does
    // not try to erase a picture it never drew.
    if (archive.isReading()) {
        // Strokes belong to the text read, which they never do after a read: rebuilt by refreshText.
        delete textGeometry;
        textGeometry = nullptr;
        outline.deleteAllObjects();
        textBuildCount = 0;
        extentsValid = 0;
        previewed = 0;
    }
    return archive.endBlock();
}

// Copies the defining state only: outline, strokes and cached extents are left out and have to be
// built for the copy. The copy must be another object, because its appearance is deleted before
// this shape's is read.
void EditorShape::copyCommonTo(EditorShape& copy) const
{
    copy.textOffset = textOffset;
    copy.anchor = anchor;
    copy.firstPoint = firstPoint;
    copy.secondPoint = secondPoint;
    copy.pointer = pointer;
    copy.kind = kind;
    copy.visible = visible;
    delete copy.appearance;
    copy.appearance = appearance ? appearance->clone() : nullptr;
    delete copy.textElement;
    copy.textElement = nullptr;
    // Shapes of the kinds KindPlain and KindLabel hand over no text element; the copy is left with
    // none.
    if (textElement && kind != KindPlain && kind != KindLabel)
        copy.textElement = static_cast<TextElement*>(textElement->clone());
}

PartRecord* EditorShape::clone() const
{
    auto* copy = new EditorShape(firstPoint, secondPoint);
    copyCommonTo(*copy);
    return copy;
}

// This and the two methods below fall back to the built-in size only when there is no appearance
// at all; a zero set in an appearance counts as zero.
double EditorShape::arrowLength() const
{
    return appearance ? appearance->arrowLength : BuiltInArrowLength;
}

double EditorShape::overshootLength() const
{
    return appearance ? appearance->overshoot : BuiltInOvershoot;
}

double EditorShape::gapLength() const
{
    return appearance ? appearance->gap : BuiltInGap;
}

// The values are copied into an appearance the shape owns. Strokes and outline already built keep
// their sizes until they are built again.
void EditorShape::setAppearance(const ShapeAppearance& values)
{
    if (!appearance)
        appearance = new ShapeAppearance;
    appearance->assign(values);
}

void EditorShape::setTextStyle(const ShapeTextStyle& style, bool appearanceSize)
{
    double height = style.height, factor = style.widthFactor;
    if (appearance && appearanceSize) {
        height = appearance->textHeight;
        // The slider enters in whole steps, which keeps the factor 1 over its whole range.
        factor = (appearance->textWidthSetting - 6) / 10 + 1;
        // The division drops its fraction, so settings from -13 to -4 arrive here as 0, which
        // would leave the text without width. A height of 2 then gives a factor of 0.1. A setting
        // of 15 still gives 1, and 16 gives 2.
        if (factor == 0)
            factor = height * 0.05;
    }
    // A different text discards element and strokes together, since the strokes were made from the
    // old element. An equal text keeps its element, with the height, angle and width factor it was
    // made with.
    if (!textElement || !textElement->text.equals(style.text)) {
        delete textGeometry;
        textGeometry = nullptr;
        delete textElement;
        textElement = new TextElement(style.text.c_str(), style.x, style.y, height, 0, style.angle, factor);
    }
    // Strokes are missing after a text change or a read; they are made at the element's own
    // placement.
    if (!textGeometry) {
        ElementTransform placement = textElement->scribePlacement();
        textGeometry = InstalledScribeFont().makeTextPart(textElement->text.c_str(), textElement->alignment, &placement);
    } else {
        // The shift is measured from the element's old position, so it has to be taken before x
        // and y are overwritten.
        Point3 shift(style.x - textElement->x, style.y - textElement->y);
        textGeometry->move(shift);
        textElement->x = style.x;
        textElement->y = style.y;
        textElement->extentValid = 0;
    }
    extentsValid = 0;
}

void EditorShape::applyDimensionText(const String& text)
{
    Point3 at = textPosition();
    ShapeTextStyle style;
    style.text = text;
    style.x = at.x;
    style.y = at.y;
    setTextStyle(style);
}

// Only the first call after the count was 0 applies the text; later calls just count. A result of
// 1 therefore tells the caller that the text was applied in this call.
int EditorShape::refreshText()
{
    if (++textBuildCount == 1)
        applyDimensionText(textElement ? textElement->text : String());
    return textBuildCount;
}

// Element and strokes move together, because setTextStyle works out its shift from the element's
// position and would misplace strokes that had not followed.
void EditorShape::moveText(const Point3& shift)
{
    if (textElement)
        textElement->move(shift);
    if (textGeometry)
        textGeometry->move(shift);
    extentsValid = 0;
}

// Answers the cached box unless it is stale. With refresh the boxes of the strokes and the outline
// elements are invalidated first, for when elements were changed directly.
Extent EditorShape::extents(bool refresh)
{
    if (refresh) {
        if (textGeometry)
            textGeometry->invalidate(false, false, true);
        for (PathElement* element : outline)
            if (element)
                element->extentValid = 0;
        extentsValid = 0;
    }
    if (!extentsValid) {
        Extent box;
        if (textGeometry)
            textGeometry->extents(box, MaskSelectableAll);
        for (PathElement* element : outline) {
            if (!element)
                continue;
            element->computeExtent();
            // The first box is taken as it is, so that an empty starting box does not take part in
            // the union.
            box = box.isEmpty() ? element->extent : box.united(element->extent);
        }
        extentsLow = box.min;
        extentsHigh = box.max;
        extentsValid = 1;
    }
    Extent result;
    result.min = extentsLow;
    result.max = extentsHigh;
    return result;
}

Extent EditorShape::box() const
{
    // The cast only lets the cache be filled; the shape itself does not change.
    return const_cast<EditorShape*>(this)->extents(false);
}

// The outline holds the very pointer passed in, not a copy. The cached extents are not cleared
// here; addTwoArrows does that once after its last append.
void EditorShape::append(PathElement* element)
{
    if (element)
        outline.insertAt(element, -1);
}

// Answers how many elements were drawn, outline and text strokes together.
int EditorShape::drawAll(ViewTransform& view)
{
    int n = 0;
    for (PathElement* element : outline)
        if (element) {
            view.drawObject(element);
            ++n;
        }
    if (textGeometry) {
        for (Island* island : textGeometry->islands)
            if (island)
                for (int i = 0; i < island->pathCount(); ++i)
                    for (PathElement* element : island->path(i)->elements)
                        if (element) {
                            view.drawObject(element);
                            ++n;
                        }
    }
    return n;
}

int EditorShape::paint(ViewTransform&)
{
    return 0;
}

// Moves the tracked picture by drawing it in a mix that undoes itself: painting the same lines a
// second time brings back what was beneath them.
void EditorShape::preview(ViewTransform& view, const Point3& point)
{
    DrawContext* dc = view.drawContext;
    int oldRop = 0;
    Colour colour(255, 255, 255);
    if (const DrawingColours* table = TheGeometryHooks().colourTable ? TheGeometryHooks().colourTable() : nullptr) {
        // The highlight shows against the canvas's background only as their difference in the XOR mix.
        Colour highlight = table->colourByName("TC_SL"), background = table->colourByName("NC_SH");
        // The mix yields NOT (screen XOR pen), so this pen turns the background into the
        // highlight. For one channel with highlight 200 and background 50 the pen is 5: the first
        // pass turns 50 into 200, the second turns 200 back into 50.
        colour = Colour(highlight.red() ^ background.red() ^ 255, highlight.green() ^ background.green() ^ 255,
                        highlight.blue() ^ background.blue() ^ 255);
    }
    Pen pen(colour, 0, 1);
    if (dc) {
        oldRop = dc->setRop2(R2_NOTXORPEN);
        dc->pushPen(&pen);
    }
    // The old picture has to be erased before trackPoint changes the shape, or the lines painted
    // would not match those on screen. The first call has nothing to erase.
    if (previewed)
        paint(view);
    else
        previewed = 1;
    trackPoint(point);
    paint(view);
    // The pen is a local object, so it must leave the context before this method returns.
    if (dc) {
        dc->popPen();
        dc->setRop2(oldRop);
    }
}

LineElement* EditorShape::extensionLine(const Point3& from, const Point3& to) const
{
    auto* line = new LineElement(from.x, from.y, to.x, to.y);
    if (from.distanceTo(to) > 0) {
        if (overshootLength() != 0)
            line->extend(overshootLength(), 0);
        if (gapLength() != 0)
            line->extend(-gapLength(), 1);
    }
    return line;
}

void EditorShape::arrowHead(const Point3& tip, double direction, double length, LineElement* lines[3])
{
    Point3 a = tip.offsetPolar(length, direction - 175), b = tip.offsetPolar(length, direction + 175);
    lines[0] = new LineElement(tip.x, tip.y, a.x, a.y);
    lines[1] = new LineElement(tip.x, tip.y, b.x, b.y);
    lines[2] = new LineElement(a.x, a.y, b.x, b.y);
}

int EditorShape::addDimensionLine(PathElement& line)
{
    line.computeExtent();
    return addTwoArrows(line, line.endAngle(), false, false, anchor);
}

// Works out one arrow and its half of the line at the line's end, then mirrors them across the
// axis through axisPoint at the text offset's angle to get the other half. The line passed in is
// only measured and cloned.
int EditorShape::addTwoArrows(PathElement& line, double t, bool forceInside, bool curved, const Point3& axisPoint)
{
    const double L = arrowLength();
    const Point3 T = line.endPoint();
    const double l = line.length();
    double E = 0, h = 0;
    bool outside = false, notFitting = false;
    if (textElement) {
        double a = textOffset.angle, w = textElement->length();
        h = textElement->height;
        // E is the room the text takes along the line. With width 20, height 3 and an offset angle
        // of 90 degrees it is 20, so a line shorter than 20 does not fit the text. With arrows of
        // length 3, each half needs 10 + 1.5 + 3, so below 29 the arrows go outside.
        E = std::sqrt(std::pow(w * sind(a), 2) + std::pow(h * cosd(a), 2));
        if (l < E)
            outside = notFitting = true;
    }
    if (l / 2 < E / 2 + h / 2 + L)
        outside = true;

    LineElement* arrow[3];
    arrowHead(T, t, L, arrow);
    Point3 M = arrow[2]->midPoint();
    std::unique_ptr<PathElement> piece(line.clone());
    // Leaves the stretch from the line's middle to the arrow's base. If either cut fails there is
    // no such stretch, and the arrow goes outside.
    if (!piece->trimEnd(M) || !piece->trimStart(line.midPoint()))
        outside = true;
    if (forceInside)
        outside = false;

    if (!outside) {
        // Half the text and half its height are kept free from the middle on. A curved piece no
        // longer than that stays whole.
        double d = E / 2 + h / 2;
        if (curved) {
            if (d < piece->length())
                if (PathElement* rest = piece->pieceAtDistance(d, 0))
                    piece.reset(rest);
        } else if (d != 0) {
            piece->extend(-d, 0);
        }
    } else {
        // The arrow turns round to point at the line's end from beyond it, with a short tail behind it.
        for (LineElement* side : arrow) {
            if (curved)
                side->mirrorAboutLine(T, anchor.angleTo(T));
            else
                side->rotate(T, 180);
        }
        // Taken after the turn, so the tail continues from where the arrow's base now lies.
        Point3 base = arrow[2]->midPoint();
        // The half from the base to the tip, mirrored across the base: it starts at its outer end.
        Point3 outer = base.plus(base.minus(T).times(0.5));
        piece.reset(new LineElement(outer.x, outer.y, base.x, base.y));
        // Only a text standing on the line's middle is moved out; one placed elsewhere stays.
        if (notFitting && textElement && Point3(textElement->x, textElement->y).distanceTo(line.midPoint()) < 1e-6) {
            Point3 tailEnd = piece->startPoint();
            Point3 byStart = tailEnd.minus(textElement->startPoint());
            Point3 byEnd = tailEnd.minus(textElement->endPoint());
            double s = std::hypot(byStart.x, byStart.y), e = std::hypot(byEnd.x, byEnd.y);
            // The text goes beyond the tail, on the side the arrow lies. For a line from 0 to 10
            // with text from -5 to 15 the tail ends near 14.5, so s is 19.5 and e 0.5, and the
            // text's start moves to the tail. Were the line's end at 0, e would exceed s + l and
            // the text's end would move there.
            moveText(e > s + l ? byEnd : byStart);
        }
    }

    // Clones go in first because the originals are mirrored next and then handed to the outline
    // themselves.
    for (LineElement* side : arrow)
        append(side->clone());
    append(piece->clone());
    double axis = textOffset.angle;
    for (LineElement* side : arrow) {
        side->mirrorAboutLine(axisPoint, axis);
        append(side);
    }
    piece->mirrorAboutLine(axisPoint, axis);
    append(piece.release());
    extentsValid = 0;
    return 1;
}

// ------------------------------------------------------------------------------------------------
// Registration

void RegisterEditorShapeClasses()
{
    // Each class is entered under its own TypeId; a new shape class needs its line here too.
    RegisterType<ShapeAppearance>(ShapeAppearance::TypeId);
    RegisterType<EditorShape>(EditorShape::TypeId);
    RegisterType<LinearDimension>(LinearDimension::TypeId);
    RegisterType<AlignedDimension>(AlignedDimension::TypeId);
    RegisterType<AngularDimension>(AngularDimension::TypeId);
    RegisterType<RadialDimension>(RadialDimension::TypeId);
    RegisterType<TextLabel>(TextLabel::TypeId);
}
