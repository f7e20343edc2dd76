/*
 * Draws the airturn the report row names as a small picture: an outline with a bent mark for each
 * vane placed, and captions for length, pitch, vane height and vane count. When there is no part
 * yet, draw has layout build one; it then fits the part into the cell through the view and writes
 * the captions over the cell. Both work from the same costing measures, which depend on the item's
 * insulation, so the context object must be a job item. Without an airturn, layout leaves no part
 * and numericValue gives -1.
 */
#include "reports/fields/AirturnPictureField.h"

#include "costing/ReferenceCosts.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ViewTransform.h"
#include "jobs/JobItem.h"
#include "reports/fields/PictureRules.h"
#include "tables/components/AirturnReference.h"
#include "tables/further/AirturnTable.h"
#include "tables/machines/RectangleParts.h"
#include "database/TextStyle.h"

namespace {
enum : int { MsgAirturnLength = 120, MsgAirturnPitch = 1587, MsgAirturnVaneHeight = 50 };

String AirturnCaption(int message, const char* separator, double value)
{
    String out;
    out.appendFormat("%s%s%s", TheDictionary().text(message), separator, DisplayNumber(value).c_str());
    return out;
}
}

AirturnPictureField::AirturnPictureField(int id, const char* caption, const char* name, int typeFlags)
    : JobField(id, caption, name, typeFlags), view(std::make_unique<ViewTransform>())
{
}

// A copy starts without drawing data.
AirturnPictureField::AirturnPictureField(const AirturnPictureField& other)
    : JobField(other), view(std::make_unique<ViewTransform>())
{
}

AirturnPictureField::~AirturnPictureField() = default;

const AirturnReference* AirturnPictureField::airturn() const
{
    // The context is tested first, so a non-null result also tells callers that there is a job
    // item to read.
    return contextObject() ? airturnReference() : nullptr;
}

double AirturnPictureField::numericValue(int, int, UnitCode, int) const
{
    const AirturnReference* reference = airturn();
    if (!reference)
        return -1;
    const auto* item = static_cast<const JobItem*>(contextObject());
    return AirturnCosting::measures(*reference, &item->insulation).vanes;
}

void AirturnPictureField::layout()
{
    view->clearAnnotations();
    // Cleared before the early return, so that no part of an earlier airturn stays behind when the
    // row names none.
    vanes.reset();
    const AirturnReference* reference = airturn();
    if (!reference)
        return;
    const auto* item = static_cast<const JobItem*>(contextObject());
    const AirturnCosting::Measures set = AirturnCosting::measures(*reference, &item->insulation);
    const Airturn* record = reference->airturnIndex != 0 ? AirturnRecordOrNull(reference->airturnIndex) : nullptr;
    const double length = set.length;
    // The table keeps no vane height: the picture gives the vanes a tenth of the run.
    const double height = length * 0.1;
    // The outline is made before the size test, so an airturn without vanes still has a bare
    // rectangle to show.
    vanes.reset(MakeRectanglePart(Extent::fromBounds(0, 0, length, height), IslandOuter, "", 0));
    if (!(length > 0) || set.vanes <= 0)
        return;
    const AirturnVanes placed = AirturnPictureVanes(length, set.vanes, record ? record->vanePitch : 0);
    const double s = placed.pitch;
    for (int i = 0; i < placed.count; i++) {
        auto* path = new IslandPath("MT", 0);
        // The mark bends at mid-height and leaves a tenth of the height free at each end. With
        // length 600, so height 60, and s 40 it runs from (-4, 6) through (4, 30) to (-4, 54).
        path->append(new LineElement(-s / 10, height / 10, s / 10, height / 2));
        path->append(new LineElement(s / 10, height / 2, -s / 10, 9 * height / 10));
        auto* island = new Island(IslandOpen);
        island->appendPath(path);
        island->move(Point3(placed.firstX + i * s, 0));
        vanes->appendIsland(island);
    }
}

bool AirturnPictureField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    if (placeholder)
        return ReportField::draw(dc, rect, element);
    const AirturnReference* reference = airturn();
    if (!reference)
        return false;
    if (!vanes)
        layout();
    if (!vanes)
        return false;
    const auto* item = static_cast<const JobItem*>(contextObject());
    const AirturnCosting::Measures set = AirturnCosting::measures(*reference, &item->insulation);
    const Airturn* record = reference->airturnIndex != 0 ? AirturnRecordOrNull(reference->airturnIndex) : nullptr;
    const IntPoint x = dc.textExtent("X");
    const IntPoint labelRoom = dc.textExtent("XXX.XX");
    // Keeps room for a caption at the left and for a line of text at the top and bottom.
    IntRect inner(rect.left + labelRoom.x, rect.top + x.y, rect.right, rect.bottom - x.y);
    Pen pen(Colour(0, 0, 0), 0, 1);
    dc.pushPen(&pen);
    if (view->fitPart(vanes.get(), &dc, inner, 2)) {
        view->drawPart(vanes.get());
        view->drawAnnotations();
    }
    // Popped whether or not the part fitted, as pen is a local and must not stay on the stack
    // after draw returns. The captions follow in both cases.
    dc.popPen();
    const Colour text = element ? element->textColour : Colour(0, 0, 0);
    const Colour back = element ? element->backColour : Colour(255, 255, 255);
    dc.drawWrappedText(rect, AirturnCaption(MsgAirturnLength, "=", set.length).c_str(), 0, 2, &text, &back);
    // The pitch of the table record, or 0 without one; the marks are spaced by placed.pitch
    // instead.
    dc.drawWrappedText(rect, AirturnCaption(MsgAirturnPitch, "=", record ? record->vanePitch : 0).c_str(), 0, 1,
                       &text, &back);
    // The same tenth of the length as in layout: change both together, or the caption no longer
    // matches the drawing.
    dc.drawWrappedText(rect, AirturnCaption(MsgAirturnVaneHeight, "=\n", set.length * 0.1).c_str(), 2, 0, &text,
                       &back);
    String count;
    count.appendFormat("x%i", set.vanes);
    dc.drawWrappedText(rect, count.c_str(), 1, 2, &text, &back);
    return true;
}
