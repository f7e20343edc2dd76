#include "foundation/ItemWindowRequest.h"

#include <gtest/gtest.h>

namespace {
// Only their addresses are used: the record never looks inside.
alignas(8) char jobStorage[8];
alignas(8) char itemStorage[8];
Job* const someJob = reinterpret_cast<Job*>(jobStorage);
JobItem* const someItem = reinterpret_cast<JobItem*>(itemStorage);
}

TEST(ItemWindowRequest, ConstructedAndAssigned)
{
    ItemWindowRequest member(nullptr, -1);
    EXPECT_EQ(member.item, nullptr);
    EXPECT_TRUE(member.path.isEmpty());
    EXPECT_EQ(member.path.growthStep(), 32);
    EXPECT_EQ(member.kind, 0);
    EXPECT_EQ(member.editable, 1);
    EXPECT_EQ(member.confirmReplace, 0);
    EXPECT_EQ(member.job, nullptr);
    EXPECT_EQ(member.commandMask, -1);

    ItemWindowRequest request(someJob, ItemWindowRequest::RequestCommandMask);
    request.item = someItem;
    request.kind = 4;
    request.path = "C:/catalogue/elbow.itm";
    request.editable = 0;
    member = request;
    EXPECT_EQ(member.item, someItem);
    EXPECT_EQ(member.job, someJob);
    EXPECT_EQ(member.kind, 4);
    EXPECT_EQ(member.editable, 0);
    EXPECT_EQ(member.commandMask, -8193);
    EXPECT_TRUE(member.path.equals(request.path));
    request.path = "changed";
    EXPECT_STREQ(member.path.c_str(), "C:/catalogue/elbow.itm");

    member = member;
    EXPECT_EQ(member.kind, 4);
    EXPECT_STREQ(member.path.c_str(), "C:/catalogue/elbow.itm");
}

TEST(ItemWindowRequest, CommandBitFourDecidesCommand7776)
{
    struct Case {
        int32_t mask;
        bool enabled;
    };
    for (Case c : {Case{-8193, true}, Case{-1, true}, Case{0x4, true}, Case{~0x4, false}, Case{0, false}}) {
        ItemWindowRequest request(nullptr, c.mask);
        EXPECT_EQ(request.allowsCommand7776(), c.enabled) << c.mask;
    }
}
