#include "jobs/ItemChanges.h"

#include "foundation/Archive.h"
#include "foundation/File.h"
#include "items/model/Item.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/materials/ParameterSet.h"

#include <cmath>
#include <memory>

JobItem* NewItemWithQuantity(const JobItem& item, int quantity)
{
    if (quantity < 1)
        return nullptr;
    auto copy = std::make_unique<JobItem>();
    copy->copyFrom(item, true);
    if (!copy->changeQuantity(quantity - item.quantity, nullptr))
        return nullptr;
    return copy.release();
}

bool AsksForMeasure(const JobItem& item)
{
    if (!item.item || !item.isMeasuredPattern() || !item.costByMeasure())
        return false;
    // Some items of a run's pattern keep a length of their own: their count is what changes.
    JobItem probe;
    probe.copyFrom(item, true);
    return probe.item && probe.item->setSize(item.itemObjectMeasure()) != 0;
}

JobItem* NewItemWithMeasure(const JobItem& item, double length)
{
    if (!item.item || !std::isfinite(length) || !(length > 0))
        return nullptr;
    auto copy = std::make_unique<JobItem>();
    copy->copyFrom(item, true);
    if (!copy->item || !copy->item->setSize(length))
        return nullptr;
    copy->applySpecification(1);
    if (!copy->recalculate(1, 0, 0))
        return nullptr;
    return copy.release();
}

bool TakeNewSpecification(JobItem& item, int previousIndex)
{
    if (!item.item)
        return false;
    item.applySpecification(1);
    if (item.recalculate(1, 0, 0))
        return true;
    // Back to what it had: a failed development leaves the parts, the specification's sizes go back.
    item.specificationIndex = previousIndex;
    item.applySpecification(1);
    item.recalculate(1, 0, 0);
    return false;
}

std::vector<JobPart*> ItemPartCheck(JobItem& item)
{
    std::vector<JobPart*> found;
    for (JobPart* part : item.parts) {
        if (!part || !part->geometry)
            continue;
        // The answer is 1 (checked) plus a bit per fault.
        if ((part->check(false) & ~1) != 0)
            found.push_back(part);
    }
    return found;
}

std::vector<SpecificationFile> LoadSpecificationFiles(const std::vector<String>& paths)
{
    std::vector<SpecificationFile> files;
    for (const String& path : paths) {
        auto item = std::make_unique<JobItem>();
        // Quietly: a file that cannot be read is simply not offered.
        if (!item->loadFromFile(path.c_str(), ArchiveIgnoreAll, 0, false) || !item->item || item->isState1())
            continue;
        files.push_back(SpecificationFile{std::move(item), path});
    }
    return files;
}

String ApplySpecificationsToFiles(std::vector<SpecificationFile>& files, const char* savedText, const char* keptText,
                                  const std::function<void(size_t)>& progress)
{
    String report;
    for (size_t i = 0; i < files.size(); ++i) {
        if (progress)
            progress(i);
        JobItem& item = *files[i].item;
        // A catalogue item carries no name of its own: the file gives it one.
        String name = item.fullName();
        if (name.isEmpty()) {
            name = FileNamePart(files[i].path.c_str(), false);
            CutExtension(name);
        }
        item.applySpecification(1);
        if (!item.recalculate(1, 0, 0))
            report.appendFormat("\"%s\": %s \"%s\"\n", name.c_str(), keptText,
                                item.specification().displayName().c_str());
        // The report names a file that could not be written; no box of its own for each.
        else if (!item.saveToFile(files[i].path.c_str(), ArchiveIgnoreAll))
            report.appendFormat("\"%s\": %s\n", name.c_str(), savedText);
    }
    return report;
}
