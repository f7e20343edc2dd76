/*
 * Draws a notch's two sides for the screen and for print. NotchPreviewExtent gives one box
 * covering both sides, a transform is fitted to that box with a margin, and DrawNotchPreview draws
 * one side through it. The printed item does all this in one call on its own copies, while the
 * view is given its notch and shared box beforehand and draws them when asked to paint.
 */
#include "tables/components/NotchPreview.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/LineElement.h"
#include "geometry/ViewTransform.h"
#include "tables/components/Notch.h"
#include "tables/components/Seam.h"

#include <windows.h>

namespace {

enum : int { TextNotchPreviewSideM = 175, TextNotchPreviewSideF = 176 };

// A pen pushed on the context while the preview draws with it.
class NotchPreviewPen {
public:
    // The context gets the address of the member pen, so the pen has to live until the destructor
    // has popped it; the destructor's body runs before its members are destroyed.
    NotchPreviewPen(DrawContext* dc, Colour colour) : dc(dc), pen(colour, PS_SOLID, 1)
    {
        if (dc)
            dc->pushPen(&pen);
    }
    ~NotchPreviewPen()
    {
        if (dc)
            dc->popPen();
    }
    // A copy would pop a second time for a single push.
    NotchPreviewPen(const NotchPreviewPen&) = delete;
    NotchPreviewPen& operator=(const NotchPreviewPen&) = delete;

private:
    DrawContext* dc;
    Pen pen;
};

void NotchPreviewLine(ViewTransform& view, const Point3& from, const Point3& to)
{
    LineElement line(from.x, from.y, to.x, to.y);
    view.drawObject(&line);
}

}  // namespace

Extent NotchPreviewExtent(const Notch& notch, const Seam* seam)
{
    Extent box = notch.extent(seam, 0).united(notch.extent(seam, 1));
    // A notch without steps or lead still gets a picture: a unit box round the origin.
    if (box.max.x - box.min.x <= 0)
        box.max.x = box.min.x + 1;
    // Each axis is checked by itself: a notch that is 5 wide and 0 high gets a box of 5 by 1, so
    // the fit does not have to scale a size of zero.
    if (box.max.y - box.min.y <= 0)
        box.max.y = box.min.y + 1;
    return box;
}

void DrawNotchPreview(ViewTransform& view, const Notch& notch, const Seam* seam, int side, const Extent& box)
{
    DrawContext* dc = view.drawContext;
    {
        // The inner block ends the red pen's life after the base line, so it is popped before the
        // black one is pushed.
        NotchPreviewPen red(dc, Colour(255, 0, 0));
        NotchPreviewLine(view, Point3(box.min.x, 0, 0), Point3(box.max.x, 0, 0));
    }
    NotchPreviewPen black(dc, Colour(0, 0, 0));
    // Follows the same path as Notch::extent, from the origin over the lead to each step's end, so
    // the drawing stays within the box taken from it.
    Point3 at = notch.leadVector(seam, side).toPoint();
    NotchPreviewLine(view, Point3(), at);
    for (int i = 0; i < notch.pointCount(side); ++i) {
        const Point3 next = at.plus(notch.point(i, side));
        NotchPreviewLine(view, at, next);
        at = next;
    }
    // Transparent text leaves the lines behind it visible; the former mode is put back at the end,
    // since the context belongs to the caller.
    const int oldMode = dc ? dc->setBkMode(TRANSPARENT) : 0;
    view.drawText(Point3(box.min.x, box.max.y, 0),
                  TheDictionary().text(side == 0 ? TextNotchPreviewSideM : TextNotchPreviewSideF), 2, 2);
    String end;
    // After the loop, at is the end of the last step, or of the lead when there are no steps.
    end.format("%s, %s", DisplayNumber(at.x).c_str(), DisplayNumber(at.y).c_str());
    // Below the end point and towards the box's middle, so that the text stays inside the picture.
    view.drawText(at, end.c_str(), at.x > (box.min.x + box.max.x) / 2 ? 1 : 2, 2);
    if (dc)
        dc->setBkMode(oldMode);
}

NotchPictureItem::NotchPictureItem(const Notch& shown, const Seam* withSeam)
    : notch(shown.clone()), seam(withSeam ? withSeam->clone() : nullptr)
{
}

void NotchPictureItem::operator()(DrawContext* output, const IntRect& area) const
{
    if (!output || !notch)
        return;
    const Extent box = NotchPreviewExtent(*notch, seam.get());
    Extent widened = box;
    widened.inflate((box.max.x - box.min.x) / 10);
    // Both halves use the same middle, so they meet without a gap: an area from 0 to 101 is split
    // at 50 into widths of 50 and 51.
    const int middle = (area.left + area.right) / 2;
    const IntRect halves[2] = {IntRect(area.left, area.top, middle, area.bottom),
                               IntRect(middle, area.top, area.right, area.bottom)};
    for (int side = 0; side < 2; ++side) {
        ViewTransform view;
        view.fit(output, halves[side], widened);
        // The drawing gets the box without its margin, so the base line ends where the notch does
        // and not at the edge of the picture.
        DrawNotchPreview(view, *notch, seam.get(), side, box);
    }
}

NotchPreviewView::NotchPreviewView(Window* parent, LayoutRule* rule, int side)
    : DrawingView(parent, rule, WS_CHILD | WS_CLIPSIBLINGS, WS_EX_TRANSPARENT), shownSide(side)
{
}

// Keeps both pointers, so notch and seam must outlive their use here. Nothing is refitted or
// repainted until showExtent is called.
void NotchPreviewView::setNotch(const Notch* notch, const Seam* withSeam)
{
    shown = notch;
    seam = withSeam;
}

void NotchPreviewView::showExtent(const Extent& shared)
{
    box = shared;
    // A tenth of the width round the box, as the printed picture has it.
    Extent widened = shared;
    widened.inflate((shared.max.x - shared.min.x) / 10);
    setExtents(widened, false, nullptr);
    // Before the window exists there is nothing to invalidate, but the box and extents are already
    // kept for the first paint.
    if (handle())
        InvalidateRect(handle(), nullptr, TRUE);
}

int NotchPreviewView::paint(WindowMessage&)
{
    if (!shown)
        return 1;
    DrawContext* dc = drawContext();
    dc->begin();
    DrawNotchPreview(transform, *shown, seam, shownSide, box);
    dc->end();
    return 1;
}
