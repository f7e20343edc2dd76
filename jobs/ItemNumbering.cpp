#include "jobs/ItemNumbering.h"

#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobRevision.h"

#include <algorithm>

ItemNumbering::ItemNumbering(Job& job) : job(job)
{
    for (JobItem* item : job.items)
        if (item && !item->isUnnumbered() && item->isPresentInRevision(job.currentRevision)) {
            items.push_back(item);
            remembered.push_back({item->groupNumber, item->sequenceNumber});
        }
}

bool ItemNumbering::groupTaken(int group) const
{
    return std::any_of(items.begin(), items.end(), [group](const JobItem* item) { return item->groupNumber == group; });
}

int ItemNumbering::presetGroup(const std::vector<JobItem*>& selected)
{
    for (const JobItem* item : selected)
        if (item && item->groupNumber > 0)
            return item->groupNumber;
    return 1;
}

void ItemNumbering::setGroup(const std::vector<JobItem*>& selected, int group, bool makeRoom)
{
    if (makeRoom)
        for (JobItem* item : items)
            if (item->groupNumber >= group)
                ++item->groupNumber;
    for (JobItem* item : selected)
        if (item)
            item->groupNumber = group;
}

void ItemNumbering::renumber(JobItem* item, int newNumber)
{
    const int oldNumber = item ? item->sequenceNumber : 0;
    if (!item || newNumber < 1 || newNumber == oldNumber)
        return;
    for (JobItem* other : items)
        if (other != item && other->sequenceNumber > oldNumber)
            --other->sequenceNumber;
    for (JobItem* other : items)
        if (other != item && other->sequenceNumber >= newNumber)
            ++other->sequenceNumber;
    item->sequenceNumber = newNumber;
}

void ItemNumbering::commit()
{
    for (size_t i = 0; i < items.size(); ++i)
        remembered[i] = {items[i]->groupNumber, items[i]->sequenceNumber};
    JobRevision* revision = job.currentRevisionRecord();
    if (!revision)
        return;
    revision->itemNumbers.resize(size_t(job.itemCount()), 0);
    for (int i = 0; i < job.itemCount(); ++i)
        if (const JobItem* item = job.itemAt(i); item && std::find(items.begin(), items.end(), item) != items.end())
            revision->itemNumbers[size_t(i)] = item->sequenceNumber;
}

void ItemNumbering::restore()
{
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->groupNumber = remembered[i].group;
        items[i]->sequenceNumber = remembered[i].number;
    }
}
