// The ends of branch groups that the user adds one at a time: declared with the item's first declaration
// when added before it was placed, declared to the job item as they are added afterwards, and kept, with
// what the user chose for them, by a refresh of the job item.

#include "jobs/tests/JobDevelopmentKit.h"

#include "items/branches/ItemClass1302.h"

#include <gtest/gtest.h>

namespace jobtest {
namespace {

TEST_F(JobDevelopmentTest, AddedBranchEndsSurviveARefresh)
{
    auto* tee = new ItemClass1302(1);
    tee->ensureCalculated();
    tee->addBranchGroup(0);
    job.setItem(tee);
    ASSERT_EQ(job.refreshFromItem(0, 0), 1);
    ASSERT_EQ(job.connectorCount(0), 3) << "the main's two ends and the group's";
    tee->addBranchGroup(2);
    ASSERT_EQ(job.connectorCount(0), 4);
    EXPECT_EQ(tee->connectorPairs.size(), 4u);
    ConnectorReference* added = job.connectorRef(3, 0);
    ASSERT_NE(added, nullptr);
    added->connectorIndex = 5;
    added->chosenByUser = 1;
    ASSERT_EQ(job.refreshFromItem(0, 0), 1);
    ASSERT_EQ(job.connectorCount(0), 4);
    EXPECT_EQ(job.connectorRef(3, 0), added) << "the reference itself is kept";
    EXPECT_EQ(job.connectorRef(3, 0)->connectorIndex, 5);
    EXPECT_EQ(tee->connectorPairs.size(), 4u);
}

} // namespace
} // namespace jobtest
