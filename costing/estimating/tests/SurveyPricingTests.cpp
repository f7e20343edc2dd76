// The survey's lines priced with the real costing: a candidate adapted to the surveyed sizes is priced
// with parts made for those sizes, and one that will not build at them leaves its line without an item.

#include "costing/estimating/EstimatingSurvey.h"

#include "costing/tests/ItemCostingKit.h"
#include "foundation/TypeRegistry.h"
#include "jobs/Job.h"
#include "jobs/JobClasses.h"
#include "jobs/JobPart.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A duct piece wrapped from one sheet: 2 x (width + height) around, its length long (class 35) or, for
// the bend (class 12), 1000 for each 90 degrees of its angle. Longer than 6000 it will not build.
class WrappedDuct : public Item {
public:
    static constexpr int32_t TypeId = 99417;
    WrappedDuct(int pattern = 35, double w = 400, double h = 300, double angle = 0, double length = 1000)
    {
        addParameter(new Parameter(0, w));
        addParameter(new Parameter(1, h));
        addParameter(new Parameter(2, angle));
        addParameter(new Parameter(3, length));
        patternNumber = pattern;
    }
    int32_t classId() const override { return TypeId; }
    int category() override { return 2; }
    int kind() override { return 1; }
    int checkDimensions(int) override { return parameterValue(3) > 6000 ? int(DimensionsRefused) : int(DimensionsValid); }
    void developFlatPattern() override
    {
        resetParts(1);
        const double run = patternNumber == 35 ? parameterValue(3) : parameterValue(2) / 90 * 1000;
        parts.insertAt(jobtest::RectanglePart(2 * (parameterValue(0) + parameterValue(1)), run, "Wrap"));
    }
};

class SurveyPricingTest : public costtest::ItemCostingTest {
protected:
    void SetUp() override
    {
        ItemCostingTest::SetUp();
        static bool registered = [] {
            RegisterJobClasses();
            // Copies of job items clone their item objects by class id.
            GetTypeRegistry().add([](int32_t) -> Persistent* { return new WrappedDuct; }, WrappedDuct::TypeId);
            return true;
        }();
        (void)registered;
    }
    // A catalogue item built at its own size, as the estimating folder's items are loaded.
    static std::unique_ptr<SurveyItem> CatalogueLine(int pattern, double angle, double length)
    {
        auto* item = new JobItem;
        item->itemName = pattern == 35 ? "Straight" : "Bend";
        item->setItem(new WrappedDuct(pattern, 400, 300, angle, length));
        item->item->ensureCalculated();
        item->categoryBits = 2;
        item->material = Galv;
        item->gauge = Gauge08;
        item->quantity = 1;
        item->itemType = 1;
        EXPECT_EQ(item->rebuild(), 1);
        item->computeCosts(nullptr);
        auto line = MakeSurveyItem(item, true);
        line->width = 400, line->height = 300;
        return line;
    }
    // GALV 0.8 at 8000 kg/m3 and 2.0 a kilogram: 12.80 a square metre.
    static double CostOf(double squareMetres) { return squareMetres * 0.0008 * 8000 * 2.0; }
    static double PartsArea(const JobItem& item)
    {
        double area = 0;
        for (JobPart* part : item.parts)
            if (part)
                area += part->area() / 1e6;
        return area;
    }
};

TEST_F(SurveyPricingTest, AdaptedCandidatesArePricedWithPartsOfTheSurveyedSize)
{
    EstimatingRuleGroups rules;
    ASSERT_EQ(ParseEstimatingRulesText(rules,
                                       "FROMCID=35\nTOCID=35\nTYPE=STRAIGHT\nFROMPART=BODY1\nTOPART=BODY1\n"
                                       "DIMS=TRUE\nLENGTH=TRUE\nEND\n"
                                       "FROMCID=12\nTOCID=12\nFROMPART=BODY1\nTOPART=BODY1\nANGLE=TRUE\nEND\n",
                                       nullptr),
              1);
    struct Case {
        const char* what;
        int pattern;
        double angle, length;   // surveyed
        bool built;
        double area;            // of one piece, square metres
        double committedArea;   // the committed item's: a straight runs the line's whole length
    };
    // 1400 around: the catalogue's 1000 long straight is 1.4 m2, its 90 degree bend 1.4 m2.
    const Case cases[] = {
        {"a straight three times the catalogue length", 35, 0, 3000, true, 4.2, 4.2},
        {"a bend at half the catalogue angle", 12, 45, 0, true, 0.7, 0.7},
        {"a straight too long to build", 35, 0, 9000, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SurveyList jobList, catalogue, estimate;
        catalogue.push_back(CatalogueLine(35, 0, 1000));
        catalogue.push_back(CatalogueLine(12, 90, 0));
        ASSERT_NEAR(catalogue[0]->costs[0], CostOf(1.4), 1e-6) << "the catalogue item as it was built";
        auto surveyed = std::make_unique<SurveyItem>();
        surveyed->classId = c.pattern;
        surveyed->kind = SurveyRectangular;
        surveyed->type = c.pattern == 35 ? SurveyStraight : SurveyFitting;
        surveyed->width = 400, surveyed->height = 300;
        surveyed->quantity = 1;
        surveyed->qtyLength = c.pattern == 35 ? c.length / 1000 : 1;
        SurveyPoint p;
        p.from.shape = 1;
        p.from.width = 400, p.from.height = 300;
        p.angle = c.angle;
        p.length = c.length;
        surveyed->points.push_back(p);
        ASSERT_EQ(EstimateSurveyItem(estimate, *surveyed, rules, jobList, catalogue), 1);
        ASSERT_EQ(estimate.size(), 1u);
        const SurveyItem& line = *estimate[0];
        EXPECT_EQ(line.classId, c.pattern);
        ASSERT_EQ(line.representative() != nullptr, c.built);
        if (!c.built) {
            EXPECT_EQ(line.costs[0], 0) << "a line without an item prices nothing";
            continue;
        }
        EXPECT_NEAR(PartsArea(*line.representative()), c.area, 1e-6);
        EXPECT_NEAR(line.costs[0], CostOf(c.area), 1e-6);
        EXPECT_NEAR(catalogue[c.pattern == 35 ? 0 : 1]->costs[0], CostOf(1.4), 1e-6) << "the catalogue's own kept";

        Job estimateJob;
        estimateJob.setLockingEnabled(0);
        ASSERT_EQ(CommitEstimate(estimate, estimateJob), 1);
        const JobItem& committed = *estimateJob.itemAt(0);
        EXPECT_NEAR(PartsArea(committed), c.committedArea, 1e-6);
        EXPECT_NEAR(committed.attachmentParameters.slots[0].value, CostOf(c.committedArea), 1e-6);
    }
}

}  // namespace
