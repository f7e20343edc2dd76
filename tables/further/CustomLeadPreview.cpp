/*
 * Paints a single lead over an x axis through the world origin. Each paint works on a fresh copy
 * of the lead, mirrored or plain, so drawing leaves the caller's object unchanged. Positions and
 * sizes come from the view's transform: the drawing rectangle is mapped back to world units, and
 * the arrow size and the mirror line are derived from that visible range.
 */
#include "tables/further/CustomLeadPreview.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/GeometryHooks.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/PathElement.h"
#include "tables/machines/CustomLead.h"

#include <windows.h>

#include <memory>

namespace {

constexpr int LeadPreviewInsetUnits = 8;
constexpr double LeadPreviewArrowShare = 0.025;

// A pen pushed on the context while the preview draws with it.
class LeadPreviewPen {
public:
    // The context is given the address of the member pen, which is why the class can't be copied.
    // The destructor's body runs before the members are destroyed, so the pen is popped while it
    // still exists.
    LeadPreviewPen(DrawContext* dc, Colour colour) : dc(dc), pen(colour, PS_SOLID, 1) { dc->pushPen(&pen); }
    ~LeadPreviewPen() { dc->popPen(); }
    LeadPreviewPen(const LeadPreviewPen&) = delete;
    LeadPreviewPen& operator=(const LeadPreviewPen&) = delete;

private:
    DrawContext* dc;
    Pen pen;
};

}  // namespace

CustomLead* MirroredLeadCopy(const CustomLead& lead, double x)
{
    auto* copy = new CustomLead(lead);
    if (copy->path)
        for (PathElement* element : copy->path->elements)
            if (element)
                element->mirrorX(x);   // mirrors and reverses: the element is traversed the other way
    return copy;
}

CustomLeadPreview::CustomLeadPreview(Window* parent, LayoutRule* rule)
    : DrawingView(parent, rule, WS_CHILD | WS_CLIPSIBLINGS, WS_EX_TRANSPARENT)
{
}

void CustomLeadPreview::setLead(CustomLead* lead)
{
    shown = lead;
}

IntRect CustomLeadPreview::drawingRect() const
{
    IntRect r = clientArea();
    // The inset is in dialog units, which MapDialogRect can convert only with the parent dialog's
    // handle; without it 12 pixels are used.
    RECT inset{0, 0, LeadPreviewInsetUnits, LeadPreviewInsetUnits};
    HWND dialog = handle() ? GetParent(handle()) : nullptr;
    if (!dialog || !MapDialogRect(dialog, &inset))
        inset = RECT{0, 0, 12, 12};
    r.left += inset.right;
    r.top += inset.bottom;
    r.right -= inset.right;
    r.bottom -= inset.bottom;
    // A window smaller than its two insets gives an empty rectangle, not an inverted one.
    if (r.right < r.left)
        r.right = r.left;
    if (r.bottom < r.top)
        r.bottom = r.top;
    return r;
}

int CustomLeadPreview::paint(WindowMessage&)
{
    if (!shown)
        return 1;
    DrawContext* dc = drawContext();
    dc->begin();
    const Extent visible = transform.screenRectToWorld(drawingRect(), true);
    const double arrow = (visible.maxX() - visible.minX()) * LeadPreviewArrowShare;
    const int mode = dc->setBkMode(TRANSPARENT);
    {
        LeadPreviewPen black(dc, Colour(0, 0, 0));
        LineElement axis(visible.minX(), 0, visible.maxX(), 0);
        axis.draw(transform, nullptr, nullptr);
        axis.drawArrowHead(transform, arrow, nullptr);
    }
    // Mirroring about the middle of the visible range keeps the picture in view: with x from -10
    // to 30 the line is at 10, and the attach point at 0 lands at 20.
    std::unique_ptr<CustomLead> copy(asStored ? new CustomLead(*shown)
                                              : MirroredLeadCopy(*shown, (visible.minX() + visible.maxX()) / 2));
    if (copy->path) {
        {
            LeadPreviewPen red(dc, Colour(255, 0, 0));
            copy->path->drawElements(transform, nullptr, nullptr);
            for (PathElement* element : copy->path->elements)
                if (element)
                    element->drawArrowHead(transform, arrow, nullptr);
        }
        const Colour text = dc->setTextColor(Colour(0, 0, 0));
        int number = 0;
        for (PathElement* element : copy->path->elements) {
            // Counted before the skip, so a label matches its element's position in the path:
            // lengths 5, 0 and 3 give the labels 1 and 3.
            ++number;
            if (!element || element->length() <= 0)
                continue;
            String label;
            label.format("%i", number);
            dc->textOut(transform.worldToScreen(element->midPoint()), label.c_str());
        }
        dc->setTextColor(text);
    }
    dc->setBkMode(mode);
    dc->end();
    return 1;
}
