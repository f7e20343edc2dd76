/*
 * Condenses a repeated job item into a small record and builds the full item back from it. The
 * constructor takes the values over from a job item, and io passes them through the archive in one
 * fixed order. expand copies the source item first and then lays the link's own values over that
 * copy, so whatever the link does not hold comes from the source.
 */
#include "jobs/JobItemLink.h"

#include "items/model/Item.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/JobRevision.h"

JobItemLink::JobItemLink(const JobItem& item)
    : itemNumberText(item.itemNumber), quantity(item.quantity), costIndex(item.costIndex), costName(item.storedCostName),
      notes(item.notes), extraText(item.extraText), orderNumber(item.orderNumber), pallet(item.pallet)
{
    // For other items measure stays 0; expand makes the same test, so that 0 never becomes a
    // length.
    if (item.item && item.isMeasuredPattern() && item.costByMeasure())
        measure = item.item->length();
    if (item.revisionHistory)
        revisionHistory = item.revisionHistory->clone();
}

JobItemLink::~JobItemLink()
{
    delete revisionHistory;
}

int JobItemLink::io(Archive& archive)
{
    archive.ioString(itemNumberText);
    archive.ioInt(quantity);
    archive.ioDouble(measure);
    archive.ioInt(costIndex);
    archive.ioString(costName);
    archive.ioString(pallet);
    archive.ioString(notes);
    archive.ioString(extraText);
    archive.ioString(orderNumber);
    return archive.endBlock();
}

JobItem* JobItemLink::expand(const JobItem& source) const
{
    JobItem* copy = new JobItem;
    copy->assign(source);
    // The group number stays the source's: the writer links only items whose group numbers agree.
    copy->itemNumber = itemNumberText;
    // A measured run costed by measure is the link's own length (an archive written elsewhere may link it).
    if (copy->item && copy->isMeasuredPattern() && copy->costByMeasure())
        copy->item->setSize(measure);
    copy->costIndex = costIndex;
    copy->quantity = quantity;
    // Only the difference in quantity is added: source 10, link 15 and perItem 2 add 10 to
    // remaining.
    for (JobPart* part : copy->parts)
        if (part)
            part->remaining += (quantity - source.quantity) * part->perItem;
    copy->storedCostName = costName;
    copy->notes = notes;
    copy->extraText = extraText;
    copy->orderNumber = orderNumber;
    copy->pallet = pallet;
    // The copy gets its own clone, because the link's destructor deletes the link's history.
    delete copy->revisionHistory;
    copy->revisionHistory = revisionHistory ? revisionHistory->clone() : nullptr;
    return copy;
}
