#pragma once
// A part that was split into several job parts for cutting, as one report row sees it: which member of
// the group the current part is, the job item, the whole part before the split and the members. The
// group owns nothing; whoever reports the group keeps the objects alive for the row.

#include <cstdint>
#include <memory>
#include <vector>

class JobItem;
class JobPart;
class Part;

struct PartGroup {
    int32_t memberNumber = 0;              // from 1
    const JobItem* item = nullptr;
    const Part* sourcePart = nullptr;      // the whole part the members were cut from
    std::vector<const JobPart*> members;
};

// The group of a section of a split part: the item's sections under the same split root in the item's part
// order, the whole part and the section's place among them. None for a part that was never split.
std::shared_ptr<const PartGroup> PartGroupOf(const JobPart& part);

// Report rows get the group of their job part from here.
void InstallPartGroupContext();
