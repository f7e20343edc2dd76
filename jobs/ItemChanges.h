#pragma once
// Changes the job item list asks of one job item before the frame takes them: a copy with another quantity
// or another measure (the frame replaces the item with it), a new specification that the item keeps only
// when it still develops, and the parts whose check reports a fault.

#include "foundation/String.h"

#include <functional>
#include <memory>
#include <vector>

class JobItem;
class JobPart;

// A copy of the item whose quantity, and every part's remaining count with it, is changed to quantity;
// null when a part would go below 0 (more pieces placed than the new quantity needs) or quantity < 1.
JobItem* NewItemWithQuantity(const JobItem& item, int quantity);
// A copy of the item sized to length and developed again; null without an item object, for a length the
// item refuses or not above 0, or when it no longer develops.
JobItem* NewItemWithMeasure(const JobItem& item, double length);
// Whether the quantity change asks the item's measure: a run costed by measure whose item takes a length.
bool AsksForMeasure(const JobItem& item);
// The item (its specification index already changed) takes the specification and develops with it; when
// it does not, it goes back to previousIndex, applied and developed again, and the answer is false.
bool TakeNewSpecification(JobItem& item, int previousIndex);
// The parts whose check reports a fault, in the item's order (each part is checked again).
std::vector<JobPart*> ItemPartCheck(JobItem& item);

// An item file that takes its specification in place, and the path it came from.
struct SpecificationFile {
    std::unique_ptr<JobItem> item;
    String path;
};
// The files that load with an item object and are not rate items (state 1); others are left out silently.
std::vector<SpecificationFile> LoadSpecificationFiles(const std::vector<String>& paths);
// Each item takes its specification and, developed with it, is written back to its path. The report has
// a line per item left as it was: "name": savedText when writing failed, "name": keptText "specification"
// when it did not develop. progress hears the count done before each item.
String ApplySpecificationsToFiles(std::vector<SpecificationFile>& files, const char* savedText, const char* keptText,
                                  const std::function<void(size_t)>& progress = nullptr);
