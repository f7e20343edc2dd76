/*
 * Paints a cell in one colour taken from a job header or a cost record, chosen by the field's id.
 * colour starts from white and replaces it only when the whole chain of lookups succeeds, so draw
 * always has a colour to fill with.
 */
#include "reports/fields/ColourField.h"

#include "database/Database.h"
#include "database/TextStyle.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "tables/materials/CostTable.h"

#include <windows.h>

Colour ColourField::colour() const
{
    Colour colour(255, 255, 255);
    const Job* owner = job();
    const auto* item = static_cast<const JobItem*>(contextObject());
    switch (id) {
    case 333:
        if (owner)
            colour = Colour::fromValue(uint32_t(owner->header.colour));
        break;
    case 334:
        // An index of 0 or past the table gives the none record.
        if (item)
            if (CostTable* costs = CostsOf(GetDatabase()))
                if (const CostRecord* record = costs->record(item->costIndex, false))
                    colour = record->colour;
        break;
    // Needs both the job and the item, since the job finds the header that the item came from.
    case 358:
        if (owner && item)
            if (const JobHeader* source = owner->sourceHeaderOfItem(*item))
                colour = Colour::fromValue(uint32_t(source->colour));
        break;
    default:
        break;
    }
    return colour;
}

bool ColourField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    if (placeholder)
        return ReportField::draw(dc, rect, element);
    const Colour fill = colour();
    Brush brush(fill);
    dc.fillRect(rect, &brush);
    // Without a frame from the element, the edge is drawn in the fill colour. The hollow brush
    // limits this call to the outline.
    if (!element || !element->frame) {
        Pen pen(fill, 0, 1);
        Brush* hollow = Brush::constructStock(NULL_BRUSH);
        dc.pushPen(&pen);
        dc.pushBrush(hollow);
        dc.rectangle(rect);
        // Both objects are popped, in reverse order, before they are destroyed, so the device
        // context never keeps a deleted pen or brush.
        dc.popBrush();
        dc.popPen();
        delete hollow;
    }
    return true;
}
