// The names of Duplicate's copies checked against the job: a copy named as another item (case ignored), or
// as another copy, is found; counting on gives each a name of its own and leaves free names alone.

#include "windows/jobs/DuplicateItemsDialog.h"

#include "jobs/Job.h"
#include "jobs/JobItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

JobItem* AddNamed(Job& job, const char* name)
{
    auto* item = new JobItem;
    item->itemName = name;
    job.items.insertAt(item, -1);
    return item;
}

std::vector<std::string> NamesOf(const std::vector<JobItem*>& items)
{
    std::vector<std::string> names;
    for (const JobItem* item : items)
        names.push_back(item->itemName.c_str());
    return names;
}

TEST(DuplicateNameCheck, ClashingCopiesAreFoundAndCountedOnUntilFree)
{
    Job job;
    job.setLockingEnabled(0);
    AddNamed(job, "Elbow");
    AddNamed(job, "Tee1");
    AddNamed(job, "Cap");
    JobItem* likeElbow = AddNamed(job, "ELBOW");
    JobItem* free = AddNamed(job, "Reducer");
    JobItem* tee = AddNamed(job, "Tee");
    JobItem* firstTwin = AddNamed(job, "Twin");
    JobItem* secondTwin = AddNamed(job, "Twin");
    JobItem* elsewhere = new JobItem;   // not in the job: never looked at
    elsewhere->itemName = "Cap";
    const std::vector<JobItem*> copies{likeElbow, free, tee, firstTwin, secondTwin, elsewhere};

    const std::vector<JobItem*> clashing = ClashingCopyNames(job, copies);
    EXPECT_EQ(clashing, (std::vector<JobItem*>{likeElbow, firstTwin, secondTwin}));
    EXPECT_TRUE(ClashingCopyNames(job, {free, tee}).empty());

    GiveFreeNames(job, clashing);
    // The Elbow copy keeps its own case; of the twins the first is counted on and the second is then free.
    EXPECT_EQ(NamesOf(clashing), (std::vector<std::string>{"ELBOW1", "Twin1", "Twin"}));
    EXPECT_TRUE(ClashingCopyNames(job, copies).empty());
    EXPECT_EQ(std::string(free->itemName.c_str()), "Reducer");

    // "Tee1" is taken too: counting goes on past it.
    JobItem* anotherTee = AddNamed(job, "tee");
    GiveFreeNames(job, {anotherTee});
    EXPECT_EQ(std::string(anotherTee->itemName.c_str()), "tee2");
    delete elsewhere;
    job.reset();
}

}  // namespace
