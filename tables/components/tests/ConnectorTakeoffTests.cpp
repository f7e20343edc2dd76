// What a connector's joint consumes: the take-off walk over the ancillaries it names, priced, timed and
// weighed, and the older inline rates turned into an ancillary once.

#include "ComponentTestKit.h"

#include "database/CostLine.h"
#include "tables/components/AncillaryTable.h"

using namespace componenttest;

namespace {

// Pair order: price per piece, per length, weight per piece, per length, time A ..., time B ...
Ancillary* MakeAncillary(int kind, const char* name, std::initializer_list<double> pairValues)
{
    Ancillary* a = new Ancillary(kind, name);
    // Rates left out of the list stay 0. The list may hold at most RateCount numbers, as std::copy
    // doesn't check the end of the array.
    double values[RateCount] = {};
    std::copy(pairValues.begin(), pairValues.end(), values);
    a->setPairValues(values);
    return a;
}

class ConnectorTakeoff : public ComponentFolderTest {
protected:
    void SetUp() override
    {
        ComponentFolderTest::SetUp();
        AncillaryTable& table = ancillaries();
        // The order of these calls matters: Fill and the tests refer to the ancillaries by their
        // indices, 1 for Perimeter to 5 for Gasket.
        table.add(MakeAncillary(32772, "Perimeter", {0, 10, 0, 2, 0, 3, 0, 4}));
        table.add(MakeAncillary(32772, "Second", {0, 20, 0, 0, 0, 0, 0, 0}));
        table.add(MakeAncillary(2, "Corner", {1, 0, 0.5, 0, 2, 0, 1, 0}));
        table.add(MakeAncillary(1, "Bolt", {0.1, 0, 0.01, 0, 0.5, 0, 0.25, 0}));
        table.add(MakeAncillary(32769, "Gasket", {0, 3, 0, 0.1, 0, 1, 0, 5}));
    }
    AncillaryTable& ancillaries() { return *AncillariesOf(*db); }

    // 1000 x 500 with allowances 10 and 20: the perimeter ancillary, four corners, 2.5 bolts (count 5)
    // and half the perimeter of gasket.
    static void Fill(RectangularConnector& r, int drawingKind)
    {
        r.drawingKind = drawingKind;
        r.allowanceW = 10;
        r.allowanceD = 20;
        r.perimeterAncillaryOn = 1;
        r.firstAncillary = 1;
        r.secondAncillary = 2;
        r.ancillaryC = 3;
        r.ancillaryA = 4;
        r.countA = 5;
        r.ancillaryD = 5;
        r.halveLengthD = 1;
    }
};

} // namespace

TEST_F(ConnectorTakeoff, PriceTimesAndWeightOfOneJoint)
{
    // The first perimeter length is 2 x (1.01 + 0.52) = 3.06 m, allowances included, while the
    // gasket takes half the bare perimeter, 1.5 m. Price and times count 2 whole bolts, but weight
    // counts all 2.5: 2.5 x 0.01 = 0.025. The gasket's time B rate of 5 adds nothing to the
    // expected time B, which is 3.06 x 4 + 4 x 1 + 2 x 0.25.
    struct Case {
        const char* what;
        int drawingKind;
        // Swapping exchanges the lengths of the two perimeter ancillaries: the first gets 2.02 m
        // at 10 = 20.2 and the second 1.04 m at 20 = 20.8. Corners, bolts and gasket stay at 4 +
        // 0.2 + 4.5 = 8.7.
        bool swapSides;
        double price, timeA, timeB, weight;
    } cases[] = {
        // Unsplit: 3.06 m of perimeter at 10, 4 corners at 1, 2 whole bolts (of 2.5) at 0.1, 1.5 m gasket at 3.
        {"unsplit", 0, false, 30.6 + 4 + 0.2 + 4.5, 9.18 + 8 + 1 + 1.5, 12.24 + 4 + 0.5, 6.12 + 2 + 0.025 + 0.15},
        // Split: half a joint of each pair of sides, 2 x 0.52 m of the first and 2 x 1.01 m of the second.
        {"split", 2, false, 10.4 + 40.4 + 8.7, 3.12 + 10.5, 4.16 + 4.5, 2.08 + 2.175},
        {"split, sides swapped", 2, true, 20.2 + 20.8 + 8.7, 6.06 + 10.5, 8.08 + 4.5, 4.04 + 2.175},
    };
    for (const Case& c : cases) {
        RectangularConnector r("R");
        Fill(r, c.drawingKind);
        CostLine detail("Joint");
        EXPECT_NEAR(r.ancillaryCost(1000, 500, c.swapSides, &detail), c.price, 1e-9) << c.what;
        EXPECT_NEAR(r.ancillaryTotal1(1000, 500, c.swapSides, nullptr), c.timeA, 1e-9) << c.what;
        EXPECT_NEAR(r.ancillaryTotal2(1000, 500, c.swapSides, nullptr), c.timeB, 1e-9) << c.what;
        EXPECT_NEAR(r.ancillaryTotal3(1000, 500, c.swapSides, nullptr), c.weight, 1e-9) << c.what;
        // The four terms are perimeter, corners, bolts and gasket. A split drawing adds a fifth
        // for the second ancillary.
        EXPECT_EQ(detail.childCount(), c.drawingKind ? 5 : 4) << c.what << ": a line for every term";
    }

    RectangularConnector r("R");
    Fill(r, 0);
    AncillaryTotals totals;
    // Two joints double each amount: 2 x 3.06 = 6.12 m, 2 x 4 = 8 corners, 2 x 2.5 = 5 bolts and 2
    // x 1.5 = 3 m of gasket.
    r.addAncillaryUsage(1000, 500, 2, false, totals);
    ASSERT_EQ(totals.count(), 4);
    EXPECT_EQ(totals.row(0).index, 1);
    EXPECT_NEAR(totals.row(0).length, 6.12, 1e-9);
    EXPECT_EQ(totals.row(1).index, 3);
    EXPECT_EQ(totals.row(1).count, 8);
    EXPECT_EQ(totals.row(2).count, 5) << "the bolts as counted, not in whole pieces";
    EXPECT_NEAR(totals.row(3).length, 3, 1e-9);

    // A plain Connector names no ancillary, so its cost is 0 and its look-up still answers a
    // record, the one named None.
    Connector none;
    EXPECT_EQ(none.ancillaryCost(1000, 500, false, nullptr), 0);
    EXPECT_STREQ(r.ancillaryARecord().name.c_str(), "Bolt");
    EXPECT_STREQ(r.ancillaryRecord(true).name.c_str(), "Second");
    EXPECT_STREQ(none.ancillaryCRecord().name.c_str(), "None");
}

TEST_F(ConnectorTakeoff, OlderRatesBecomeAnAncillaryOnce)
{
    auto* first = new RectangularConnector("Flange");
    // The twin is of another class but has the same name and rates, so it must share the ancillary
    // made for the first.
    auto* twin = new CircularConnector("Flange");
    auto* plain = new CircularConnector("Plain");
    for (Connector* c : {static_cast<Connector*>(first), static_cast<Connector*>(twin)}) {
        double rates[6] = {1, 2, 3, 4, 5, 6};
        std::copy(std::begin(rates), std::end(rates), c->legacyRates);
        connectors().add(c);
    }
    connectors().add(plain);
    EXPECT_TRUE(connectors().convertLegacyRates(&ancillaries()));
    // The set-up filled indices 1 to 5, so the new ancillary gets 6.
    EXPECT_EQ(first->firstAncillary, 6);
    EXPECT_EQ(twin->firstAncillary, 6) << "the same rates find the same ancillary";
    EXPECT_EQ(plain->firstAncillary, 0);
    // The conversion leaves the older rates at zero, and a second call then answers false.
    for (double rate : first->legacyRates)
        EXPECT_EQ(rate, 0);
    const Ancillary& made = ancillaries().record(6);
    EXPECT_EQ(made.kind, 32772);
    EXPECT_STREQ(made.name.c_str(), "Flange");
    // The older rates 1 to 6 go to values 4, 5, 2, 6, 3 and 7 in that order. Values 0 and 1 have
    // no older rate and stay 0.
    const double expected[RateCount] = {0, 0, 3, 5, 1, 2, 4, 6};
    for (int i = 0; i < RateCount; ++i)
        EXPECT_EQ(made.values[i], expected[i]) << "rate " << i;
    EXPECT_FALSE(connectors().convertLegacyRates(&ancillaries())) << "once";

    Seam* seam = seamtest::MakeSeam("S", 1, 1);
    seam->ancillary = 5;
    seams().add(seam);
    EXPECT_STREQ(seams().record(1).ancillaryRecord(false)->name.c_str(), "Gasket");
    // The table holds this very object, so a change through the pointer shows in record(1).
    seam->ancillary = 9;
    // For an index without an ancillary the flag decides the answer: true gives null, false gives
    // a record named None*.
    EXPECT_EQ(seams().record(1).ancillaryRecord(true), nullptr);
    EXPECT_STREQ(seams().record(1).ancillaryRecord(false)->name.c_str(), "None*");
}
