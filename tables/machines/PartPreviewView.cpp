/*
 * Shows one part with its cut and insulation outlines, rotation lines and labels, and zooms by
 * mouse. setPart and setJobPart both lead to showPart, which takes the part, builds the outlines,
 * measures box and margins and refreshes the content record. Painting runs from paint through
 * drawContent to DrawPreviewContent, which draws from that record and the view's transform. Button
 * down, move and up make one drag, whose state is kept in dragButton, anchor, corner and
 * bandShown.
 */
#include "tables/machines/PartPreviewView.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/Trig.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "tables/machines/ColourTable.h"

#include <windows.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The zoom cursors of the previews (the program's resources).
constexpr int ZoomInCursor = 1005;
constexpr int ZoomOutCursor = 1006;
// A press and release closer than this is a click, not a band.
constexpr int BandThreshold = 8;
constexpr double ClickZoomFactor = 0.25;

// Label samples by what the labels show: names, offsets, or only numbers.
const char* MarginSample(const DisplayFlags& flags)
{
    // The longest sample is tested first, so when several kinds of label are on, the margins suit
    // the longest kind.
    if (flags.showSeamNames || flags.showConnectorNames)
        return "XXXXXXXX";
    if (flags.showConnectorOffsets)
        return "XXX.X";
    return "XX";
}

// Previews keep the leads on the cut outline while the takeoff settings ask for them.
bool KeepLeadsOnPreviews()
{
    return GetDatabase().takeoff().previewFlag != 0;
}

// One pen pushed on the view's context while a line or a part is drawn.
class PenScope {
public:
    // The pen is a member, so it still exists when the destructor takes it off the context.
    PenScope(DrawContext* dc, Colour colour, int style) : dc(dc), pen(colour, style, 1) { dc->pushPen(&pen); }
    ~PenScope() { dc->popPen(); }
    // A copy would pop the context's pen a second time.
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    DrawContext* dc;
    Pen pen;
};

void DrawWorldLine(ViewTransform& view, const Extent& box, double angle, Colour colour, int style)
{
    Point3 from, to;
    // No line is drawn when the angle gives no two places on the border of the box.
    if (!RotationLineInBox(box, angle, UnitTolerance(), from, to))
        return;
    DrawContext* dc = view.drawContext;
    PenScope pen(dc, colour, style);
    dc->line(view.worldToScreen(from), view.worldToScreen(to));
}

bool Near(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

} // namespace

// Cuts the line through the centre of the box, at an angle in degrees, off at the sides. For a box
// from (0, 0) to (4, 2) and 45 degrees the centre is (2, 1): the bottom is met at x = 1 and the
// top at x = 3, while the left gives y = -1 and the right y = 3, both off their sides. The answer
// runs from (1, 0) to (3, 2).
bool RotationLineInBox(const Extent& box, double angle, double t, Point3& from, Point3& to)
{
    const Point3 c = box.centre();
    Extent wide = box;
    wide.inflate(t);
    // Upright and level lines are taken directly, as the cosine of 90 degrees does not come out as
    // exactly 0 in floating point. Here t is a tolerance in degrees, below it is a length.
    if (Near(angle, 90, t) || Near(angle, 270, t)) {
        if (!wide.contains(c))
            return false;
        from = Point3(c.x, box.min.y, 0);
        to = Point3(c.x, box.max.y, 0);
        return true;
    }
    if (Near(angle, 0, t) || Near(angle, 360, t)) {
        if (!wide.contains(c))
            return false;
        from = Point3(box.min.x, c.y, 0);
        to = Point3(box.max.x, c.y, 0);
        return true;
    }
    const double dx = std::cos(angle * DegreesToRadians), dy = std::sin(angle * DegreesToRadians);
    std::vector<Point3> crossings;
    auto add = [&](const Point3& p) {
        // Through a corner the line meets two sides at one place: that place counts once.
        for (const Point3& q : crossings)
            if (Near(p.x, q.x, t) && Near(p.y, q.y, t))
                return;
        crossings.push_back(p);
    };
    // The sides in the order bottom, left, top, right: a horizontal side at its y, a vertical one at its
    // x; each crossing must lie on its side (widened by t).
    struct Side {
        bool horizontal;
        double at;
    };
    const Side sides[] = {{true, box.min.y}, {false, box.min.x}, {true, box.max.y}, {false, box.max.x}};
    for (const Side& side : sides) {
        // The tests of dy and dx keep a side parallel to the line from causing a division by zero.
        if (side.horizontal && dy != 0) {
            const double x = c.x + (side.at - c.y) / dy * dx;
            if (x >= box.min.x - t && x <= box.max.x + t)
                add(Point3(x, side.at, 0));
        } else if (!side.horizontal && dx != 0) {
            const double y = c.y + (side.at - c.x) / dx * dy;
            if (y >= box.min.y - t && y <= box.max.y + t)
                add(Point3(side.at, y, 0));
        }
    }
    // One place alone makes no line, as when the box has shrunk to a point and every crossing
    // falls together.
    if (crossings.size() < 2)
        return false;
    from = crossings[0];
    to = crossings[1];
    return true;
}

void DrawPreviewContent(ViewTransform& view, const PreviewContent& content, const ColourTable& colours,
                        const Extent* clip, const Extent& box)
{
    ViewDrawingScope scope(view);
    DrawContext* dc = scope.context();
    if (!dc)
        return;
    std::unique_ptr<ColourTable> tools(colours.subTable("TC"));
    if (content.part) {
        if (content.cutOutline) {
            {
                // The inner block ends this pen before the cut outline is drawn over the part in
                // the tool colours.
                PenScope grey(dc, colours.colourByName("NC_UR"), PS_SOLID);
                content.part->draw(&view, clip, nullptr, 1, 1, 0, 1025);
            }
            content.cutOutline->draw(&view, clip, tools.get(), 1, 1, 0, 1025);
        } else {
            content.part->draw(&view, clip, tools.get(), 1, 1, 0, 1025);
        }
    }
    if (content.insulationOutline) {
        PenScope insulation(dc, colours.colourByName("PSK_INSUL"), PS_SOLID);
        content.insulationOutline->draw(&view, clip, nullptr, 1, 1, 0, 1025);
    }
    if (!content.showLines)
        return;
    // The range decides what is drawn. Angle 90 with range 15 gives a solid line at 90 and dotted
    // ones at 105 and 75; range 0 gives the solid line alone.
    if (content.rotationRange != AngleNotSet) {
        const Colour selection = colours.colourByName("TC_SL");
        DrawWorldLine(view, box, content.rotationAngle, selection, PS_SOLID);
        if (content.rotationRange != 0) {
            DrawWorldLine(view, box, content.rotationAngle + content.rotationRange, selection, PS_DOT);
            DrawWorldLine(view, box, content.rotationAngle - content.rotationRange, selection, PS_DOT);
        }
    } else if (content.secondAngle != AngleNotSet) {
        DrawWorldLine(view, box, content.secondAngle, colours.colourByName("MP_HI"), PS_SOLID);
    }
}

// ------------------------------------------------------------------------------------------------

PartPreviewView::PartPreviewView(Window* parent, LayoutRule* rule, bool cutOutlineOption, Part* part, bool ownsPart,
                                 bool prepare, unsigned exStyle)
    : DrawingView(parent, rule, WS_CHILD | WS_CLIPSIBLINGS, exStyle), withCutOutline(cutOutlineOption)
{
    // Previews show the connectors' offsets besides the record's defaults.
    displayFlags.showConnectorOffsets = 1;
    zoomInCursor = Cursor::constructFromResource(ResourceRef(ZoomInCursor));
    zoomOutCursor = Cursor::constructFromResource(ResourceRef(ZoomOutCursor));
    setBackgroundColour(ColoursOf(GetDatabase()).colourByName("NC_SH"), false);
    // Comes last because showPart reads the display flags changed above when it collects the
    // labels and chooses the margins.
    if (part)
        setPart(part, ownsPart, nullptr, false, prepare);
}

PartPreviewView::~PartPreviewView()
{
    // A view destroyed in the middle of a drag still holds the mouse capture.
    if (GetCapture() == handle())
        ReleaseCapture();
    clearOutlines();
    if (ownsShown)
        delete shownSource;
    shownSource = nullptr;
    if (ownsLabelFont)
        delete labelFont;
    delete zoomInCursor;
    delete zoomOutCursor;
}

void PartPreviewView::clearOutlines()
{
    // The pointers are set to null as well, since showPart fills them again only when there is an
    // outline to show.
    delete cutOutline;
    cutOutline = nullptr;
    delete insulationOutline;
    insulationOutline = nullptr;
}

Part* PartPreviewView::setPart(Part* newPart, bool owns, const JobItem* item, bool keepBox, bool prepare)
{
    return showPart(newPart, owns, item, keepBox, prepare, nullptr);
}

// Takes over the output part and the insulation outline, but not the record that carries them. The
// angles are reset first, so that an empty preview keeps no lines from the part before.
void PartPreviewView::setJobPart(const PreviewJobPart* jobPart, bool keepBox)
{
    drawn.rotationAngle = 0;
    drawn.rotationRange = AngleNotSet;
    drawn.secondAngle = AngleNotSet;
    drawn.showLines = true;
    if (!jobPart || !jobPart->outputPart) {
        // The insulation outline was handed over too, so without a part to go with it, it is
        // deleted here.
        if (jobPart)
            delete jobPart->insulationOutline;
        setPart(nullptr, false, nullptr, keepBox, false);
        return;
    }
    // This setting stays in force for later calls of setPart.
    withCutOutline = jobPart->showCutOutline;
    drawn.rotationAngle = jobPart->rotationAngle;
    drawn.rotationRange = jobPart->rotationRange;
    drawn.secondAngle = jobPart->secondAngle;
    showPart(jobPart->outputPart, true, jobPart->jobItem, keepBox, true, jobPart->insulationOutline);
}

Part* PartPreviewView::showPart(Part* newPart, bool owns, const JobItem* item, bool keepBox, bool prepare,
                                Part* insulation)
{
    // The caller gets back only a part the view did not own; for an owned one the answer is null,
    // as that part is deleted here unless the same one is shown again.
    Part* previous = ownsShown ? nullptr : shownSource;
    if (ownsShown && shownSource != newPart)
        delete shownSource;
    clearOutlines();
    shownSource = newPart;
    ownsShown = newPart && owns;
    jobItem = item;
    // Insulation is shown only together with a cut outline. In the other case it is deleted below,
    // because ownership came with the call.
    insulationOutline = withCutOutline && newPart ? insulation : nullptr;
    if (insulation && !insulationOutline)
        delete insulation;

    if (withCutOutline && newPart) {
        // The seam holes belong to the part as it is cut. The outline is the part's copy as cut; the
        // cut-path preparation that shapes it further joins with the output preparation.
        if (prepare)
            newPart->addEndHoles();
        // The order matters: cloning after addEndHoles gives the outline the holes too, and
        // cloning before removeLeads lets it keep the leads that the part beneath loses. A part
        // that is not owned keeps its leads, and so does its outline.
        cutOutline = newPart->clone();
        if (ownsShown) {
            newPart->removeLeads();
            if (!KeepLeadsOnPreviews())
                cutOutline->removeLeads();
        }
    }

    Extent box;
    if (newPart) {
        newPart->extents(box, 2220);
        // The box takes in the outlines as well, so that leads kept on the cut outline are not
        // left outside it.
        for (Part* outline : {cutOutline, insulationOutline}) {
            if (!outline)
                continue;
            Extent more;
            outline->extents(more, 2220);
            box = box.united(more);
        }
    }

    // These margins hold when there are no labels; with labels, the extent of a sample text
    // replaces them.
    margins = IntPoint(8, 8);
    transform.clearAnnotations();
    if (newPart && annotationsOn) {
        if (transform.collectAnnotations(newPart, jobItem, displayFlags, true) > 0) {
            if (DrawContext* dc = drawContext()) {
                dc->begin();
                // The sample is measured in the font the labels are drawn with, otherwise the
                // margins would suit another text size.
                if (labelFont)
                    dc->pushFont(labelFont);
                margins = dc->textExtent(MarginSample(displayFlags));
                if (labelFont)
                    dc->popFont();
                dc->end();
            }
        }
        if (displayFlags.showPartCaption)
            transform.setCaption(newPart);
    }
    // clearOutlines has deleted what the record pointed to, so it must be refreshed before
    // anything draws from it.
    refreshContent();
    setExtents(box, keepBox, nullptr);
    return previous;
}

void PartPreviewView::refreshContent()
{
    drawn.part = shownSource;
    drawn.cutOutline = cutOutline;
    drawn.insulationOutline = insulationOutline;
}

void PartPreviewView::setRotationLimits(double angle, double range, bool redraw)
{
    drawn.rotationAngle = angle;
    drawn.rotationRange = range;
    if (redraw)
        invalidate();
}

// The second angle shows only while the rotation range is AngleNotSet, as DrawPreviewContent looks
// at the range first.
void PartPreviewView::setSecondAngle(double angle, bool redraw)
{
    drawn.secondAngle = angle;
    if (redraw)
        invalidate();
}

// Giving the same font again does not delete it but only settles anew who owns it. The margins are
// not measured here, so a new font counts for them from the next part shown.
void PartPreviewView::setFont(Font* font, bool owns)
{
    if (ownsLabelFont && labelFont != font)
        delete labelFont;
    labelFont = font;
    ownsLabelFont = font && owns;
}

IntRect PartPreviewView::drawingRect() const
{
    IntRect r = DrawingView::drawingRect();
    // Each direction gives up its margins only if something remains. With a margin of 8 a width of
    // 17 shrinks to 1, while 16 stays whole.
    if (r.width() > 2 * margins.x) {
        r.left += margins.x;
        r.right -= margins.x;
    }
    if (r.height() > 2 * margins.y) {
        r.top += margins.y;
        r.bottom -= margins.y;
    }
    return r;
}

int PartPreviewView::paint(WindowMessage& m)
{
    const auto* ps = reinterpret_cast<const PAINTSTRUCT*>(m.lParam);
    IntRect update;
    // Only the rectangle to be repainted becomes the clip; without a paint record the whole client
    // area is used.
    if (ps)
        update = IntRect(ps->rcPaint.left, ps->rcPaint.top, ps->rcPaint.right, ps->rcPaint.bottom);
    else
        clientRect(update);
    drawContent(transform.screenRectToWorld(update, true));
    return 1;
}

void PartPreviewView::drawContent(const Extent& clip)
{
    const ColourTable& colours = ColoursOf(GetDatabase());
    DrawPreviewContent(transform, drawn, colours, &clip, extents);
    if (transform.annotationCount() == 0 && transform.caption.isEmpty())
        return;
    DrawContext* dc = drawContext();
    dc->begin();
    // The former mode and colours are kept and put back below, so that the label settings do not
    // leak into later drawing on this context.
    const int mode = dc->setBkMode(TRANSPARENT);
    const Colour background = dc->setBkColor(colours.colourByName("NC_SH"));
    const Colour text = dc->setTextColor(colours.colourByName("TC_SL"));
    if (labelFont)
        dc->pushFont(labelFont);
    transform.drawAnnotations();
    if (labelFont)
        dc->popFont();
    dc->setTextColor(text);
    dc->setBkColor(background);
    dc->setBkMode(mode);
    dc->end();
}

void PartPreviewView::drawBand(const IntPoint& a, const IntPoint& b)
{
    DrawContext* dc = drawContext();
    dc->begin();
    // With this mode, drawing the same rectangle a second time restores the pixels beneath. One
    // function therefore both shows and removes the band, provided the caller passes the same two
    // corners again.
    const int rop = dc->setRop2(R2_NOTXORPEN);
    Pen pen(Colour(255, 0, 0), PS_DOT, 1);
    std::unique_ptr<Brush> hollow(Brush::constructStock(NULL_BRUSH));
    dc->pushPen(&pen);
    dc->pushBrush(hollow.get());
    // The corners are put in order because a drag may run up or to the left.
    dc->rectangle(IntRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)));
    dc->popBrush();
    dc->popPen();
    dc->setRop2(rop);
    dc->end();
}

namespace {

IntPoint MousePoint(const WindowMessage& m)
{
    // The coordinates are signed: with the capture held, the pointer may be left of or above the
    // view. A low word of 65531 then means -5.
    return IntPoint(static_cast<short>(LOWORD(m.lParam)), static_cast<short>(HIWORD(m.lParam)));
}

bool BeyondThreshold(const IntPoint& a, const IntPoint& b)
{
    // One direction is enough. A distance of 8 is still a click, 9 makes a band.
    return std::abs(a.x - b.x) > BandThreshold || std::abs(a.y - b.y) > BandThreshold;
}

} // namespace

int PartPreviewView::onButtonDown(WindowMessage& m)
{
    // While one button drags, pressing the other is ignored, so the anchor stays where the drag
    // began.
    if (dragButton || (m.message != WM_LBUTTONDOWN && m.message != WM_RBUTTONDOWN))
        return 0;
    setFocus();
    dragButton = m.message == WM_LBUTTONDOWN ? 1 : 2;
    anchor = corner = MousePoint(m);
    bandShown = false;
    // With the capture, the moves and the release still arrive when the pointer leaves the view.
    SetCapture(handle());
    Window::setCursor(dragButton == 1 ? zoomInCursor : zoomOutCursor, false);
    return 1;
}

int PartPreviewView::onMouseMove(WindowMessage& m)
{
    if (!dragButton)
        return 0;
    const IntPoint p = MousePoint(m);
    // The old band must be removed while corner still holds the place where it was drawn.
    if (bandShown)
        drawBand(anchor, corner);
    bandShown = false;
    corner = p;
    if (BeyondThreshold(anchor, p)) {
        drawBand(anchor, corner);
        bandShown = true;
    }
    return 1;
}

int PartPreviewView::onButtonUp(WindowMessage& m)
{
    const int button = m.message == WM_LBUTTONUP ? 1 : m.message == WM_RBUTTONUP ? 2 : 0;
    // Only the button that began the drag can end it.
    if (!dragButton || button != dragButton)
        return 0;
    // The band goes before the zoom changes the picture; drawn over a new picture, it would appear
    // instead of vanishing.
    if (bandShown)
        drawBand(anchor, corner);
    bandShown = false;
    const IntPoint p = MousePoint(m);
    // Saved here because dragButton is cleared before the zoom is chosen.
    const bool zoomIn = dragButton == 1;
    dragButton = 0;
    Cursor arrow(IDC_ARROW);
    Window::setCursor(&arrow, false);
    ReleaseCapture();
    // A band shows its box whichever button drew it; the button decides between zooming in and out
    // only for a click, which zooms about the point clicked.
    if (BeyondThreshold(anchor, p)) {
        const IntRect band(std::min(anchor.x, p.x), std::min(anchor.y, p.y), std::max(anchor.x, p.x), std::max(anchor.y, p.y));
        showBox(transform.screenRectToWorld(band, false));
    } else {
        const Point3 at = transform.screenToWorld(p);
        if (zoomIn)
            DrawingView::zoomIn(&at, ClickZoomFactor);
        else
            DrawingView::zoomOut(&at, ClickZoomFactor);
    }
    return 1;
}
