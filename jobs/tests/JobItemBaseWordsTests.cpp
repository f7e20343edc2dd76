// What the job item asks of the item base beyond its development: whether the item wants a length record,
// which end takes the remembered connector size, the first-build flag; the measure a link gives the copy it
// expands; and the length record's division taken again before any development.

#include "jobs/tests/JobDevelopmentKit.h"

#include "items/rectangular/ItemClass1223.h"
#include "jobs/JobItemLink.h"
#include "jobs/SpecApplication.h"
#include "tables/components/DuctSplit.h"
#include "tables/further/SpecTable.h"

#include <gtest/gtest.h>

#include <memory>

namespace jobtest {
namespace {

// Two ends on parameters 0, 1 and 2, 3; the words the test gives it.
class TwoEndItem : public PanelItem {
public:
    TwoEndItem()
    {
        addParameter(new Parameter(2, 250));
        addParameter(new Parameter(3, 150));
    }
    int needsLengthRecord() override { return wantsLengthRecord; }
    int defaultConnectorIndex() override { return defaultEnd; }
    void declareConnectors() override
    {
        declareConnector(0, 1, 1, 0, "Inlet", 1);
        declareConnector(2, 3, 1, 0, "Outlet", 1);
    }

    int wantsLengthRecord = 0;
    int defaultEnd = 0;
};

class BaseWordsTest : public JobDevelopmentTest {
protected:
    TwoEndItem* holdTwoEnds()
    {
        auto* item = new TwoEndItem;
        item->ensureCalculated();
        job.setItem(item);
        job.redeclareAttachments();
        return item;
    }
};

}  // namespace

TEST_F(BaseWordsTest, ItemBaseWords)
{
    PanelItem base;
    EXPECT_EQ(base.needsLengthRecord(), 0);
    EXPECT_EQ(base.defaultConnectorIndex(), 0);
    EXPECT_EQ(base.firstBuild, 1) << "a made item has not been built";

    // Neither a measured run nor category 0x20: the item's own word decides.
    TwoEndItem* item = holdTwoEnds();
    job.syncLengthRecord();
    EXPECT_EQ(job.blankList, nullptr);
    item->wantsLengthRecord = 1;
    job.syncLengthRecord();
    EXPECT_NE(job.blankList, nullptr);
    item->wantsLengthRecord = 0;
    job.syncLengthRecord();
    EXPECT_EQ(job.blankList, nullptr);

    // The default end is the one remembered for a negative index and the one the size goes to.
    item->defaultEnd = 1;
    job.connectorRef(0, 0)->endWidth = 600;
    job.connectorRef(0, 0)->endDepth = 400;
    job.connectorRef(1, 0)->endWidth = 320;
    job.connectorRef(1, 0)->endDepth = 180;
    job.rememberConnectorSize(-1);
    EXPECT_EQ(takeoff().rememberedConnectorWidth, 320);
    EXPECT_EQ(takeoff().rememberedConnectorHeight, 180);
    job.rememberConnectorSize(0);
    EXPECT_EQ(takeoff().rememberedConnectorWidth, 600);
    takeoff().rememberedConnectorWidth = 500;
    takeoff().rememberedConnectorHeight = 350;
    item->parameter(3)->locked.value = 1;
    job.applyRememberedConnectorSize();
    EXPECT_EQ(item->parameterValue(2), 500);
    EXPECT_EQ(item->parameterValue(3), 150) << "a locked parameter keeps its value";
    EXPECT_EQ(item->parameterValue(0), 600) << "the other end is left alone";
    EXPECT_EQ(item->parameterValue(1), 400);

    // The job item's build clears the first-build flag; a refresh without a build leaves it.
    EXPECT_EQ(item->firstBuild, 1);
    ASSERT_EQ(job.recalculate(0, 0, 0), 1);
    EXPECT_EQ(item->firstBuild, 1);
    ASSERT_EQ(job.recalculate(1, 0, 0), 1);
    EXPECT_EQ(item->firstBuild, 0);
}

// A link read back expands into a copy with the link's length where the copy is a measured run costed by
// measure, and leaves any other copy's length as its source's.
TEST_F(BaseWordsTest, ALinksMeasureGoesOnlyToARunCostedByMeasure)
{
    job.setItem(RoundStraight().release());
    job.item->setSize(3000);
    ASSERT_TRUE(job.isMeasuredPattern());
    ASSERT_TRUE(job.costByMeasure());
    const double sourceLength = job.item->length();
    JobItem shorter;
    shorter.assign(job);
    shorter.item->setSize(1500);
    shorter.quantity = 2;
    const JobItemLink written(shorter);
    EXPECT_DOUBLE_EQ(written.measure, 1500);

    const String file = path("LINK.BIN");
    {
        Archive archive(file.c_str(), ArchiveWrite);
        archive.writeObject(const_cast<JobItemLink*>(&written));
        ASSERT_EQ(archive.close(), 1);
    }
    Archive archive(file.c_str(), ArchiveRead);
    std::unique_ptr<JobItemLink> link(archive.readObjectAs<JobItemLink>());
    ASSERT_NE(link, nullptr);
    std::unique_ptr<JobItem> copy(link->expand(job));
    EXPECT_DOUBLE_EQ(copy->item->length(), 1500);
    EXPECT_EQ(copy->quantity, 2);
    EXPECT_DOUBLE_EQ(job.item->length(), sourceLength) << "the source keeps its own";

    job.attachmentParameters.byMeasure = 0;
    std::unique_ptr<JobItem> byPiece(link->expand(job));
    EXPECT_DOUBLE_EQ(byPiece->item->length(), sourceLength) << "costed by the piece: no measure to take";
}

// A standard section of 1200 on a 3000 straight: two full sections and 600 as soon as the specification
// gives the length, the same division the development then makes.
TEST_F(BaseWordsTest, RefreshExtraReference)
{
    static bool registered = (RegisterSpecTable(), true);
    (void)registered;
    takeoff().straightAnyLength = 0;
    auto* straight = new ItemClass1223(35);
    straight->ensureCalculated();
    straight->setSize(3000);
    job.setItem(straight);
    ASSERT_EQ(job.refreshFromItem(0, 0), 1);
    ASSERT_NE(job.blankList, nullptr) << "a measured run keeps its length record";

    ParameterSet specification(0, "LP");
    ParameterList* row = specification.insertList(-1);
    for (auto [id, value] : {std::pair{1000, 2.0}, {3000, 0.0}, {1001, 5000.0}, {3004, 1200.0}})
        row->value(id) = value;
    applyToJobItem(specification, job);
    EXPECT_DOUBLE_EQ(job.blankList->sectionLength, 1200);
    EXPECT_EQ(job.blankList->fullSections, 2);
    EXPECT_DOUBLE_EQ(job.blankList->remainder, 600);

    // Without a specification the refresh runs too.
    job.blankList->fullSections = 0;
    job.blankList->remainder = 0;
    EXPECT_EQ(job.applySpecification(0), 0);
    EXPECT_EQ(job.blankList->fullSections, 2);
    EXPECT_DOUBLE_EQ(job.blankList->remainder, 600);

    ASSERT_TRUE(straight->validate(0, 1));
    ASSERT_TRUE(straight->buildParts(0, nullptr));
    EXPECT_EQ(job.blankList->fullSections, 2) << "what the development divides";
    EXPECT_DOUBLE_EQ(job.blankList->remainder, 600);
}

}  // namespace jobtest
