/*
 * Finds the split group of a job part for report rows by gathering the item's sections through
 * OversizeGroup, and installs that lookup as a record context hook.
 */
#include "jobs/PartGroup.h"

#include "database/RecordContext.h"
#include "jobs/JobPart.h"
#include "jobs/LabelPieces.h"

#include <algorithm>

std::shared_ptr<const PartGroup> PartGroupOf(const JobPart& part)
{
    PartRef* root = OversizeGroup::splitRootOf(&part);
    if (!root || !part.owner)
        return nullptr;
    // With -1 the group holds every section under the root, so the part's index plus 1 is its
    // member number: index 2 is member 3.
    const OversizeGroup split(part.owner, root, -1);
    const auto at = std::find(split.sections.begin(), split.sections.end(), &part);
    if (at == split.sections.end())
        return nullptr;
    auto group = std::make_shared<PartGroup>();
    group->memberNumber = int32_t(at - split.sections.begin()) + 1;
    group->item = part.owner;
    group->sourcePart = split.wholePart();
    group->members.assign(split.sections.begin(), split.sections.end());
    return group;
}

void InstallPartGroupContext()
{
    TheRecordContextHooks().partGroupOf = [](const JobPart* part) {
        return part ? PartGroupOf(*part) : std::shared_ptr<const PartGroup>();
    };
}
