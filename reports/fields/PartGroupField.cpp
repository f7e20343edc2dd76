#include "reports/fields/PartGroupField.h"

#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/PartGroup.h"

const JobItem* PartGroupField::groupItem() const
{
    const PartGroup* group = partGroup();
    if (group && group->item)
        return group->item;
    return static_cast<const JobItem*>(contextObject());
}

double PartGroupField::numericValue(int id, int, UnitCode, int) const
{
    if (id == -1)
        id = this->id;
    const PartGroup* group = partGroup();
    if (!group || id != 111)
        return 0;
    return group->memberNumber;
}

void PartGroupField::valueText(String& out, int id, int, UnitCode, int) const
{
    out = "";
    if (id == -1)
        id = this->id;
    const PartGroup* group = partGroup();
    if (!group)
        return;
    switch (id) {
    case 111:
        // Counted against the group's own members: the item's highest part number counts a part split in
        // three as one, so the second section would read "2/1".
        if (!group->members.empty())
            out.appendFormat("%i/%i", int(group->memberNumber), int(group->members.size()));
        else if (const JobItem* item = groupItem())
            out.appendFormat("%i/%i", int(group->memberNumber), int(item->partCount));
        return;
    case 115:
        if (group->sourcePart)
            out = group->sourcePart->name;
        return;
    default: return;
    }
}
