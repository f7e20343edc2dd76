// The look-ups of materials and gauges: their answers for absent records, their tolerances and
// tie-breaks, the texts, and weight and price.

#include "MaterialTestKit.h"

#include "items/model/ItemModelHooks.h"

#include <thread>

using namespace materialtest;

namespace {

// Fills the current database's table with one of each awkward case, so the tests can name records
// by the numbers in the list below. Slot 1 is a real gap: it keeps Wool at 2 and the second
// Galvanised at 3.
class MaterialLookup : public MaterialFolderTest {
protected:
    void SetUp() override
    {
        MaterialFolderTest::SetUp();
        // 0 Galvanised: 1.0 (two sizes), an empty slot, 1.2 without sizes; 1 empty; 2 Wool (insulation);
        // 3 a second Galvanised with 2.0; 4 Bare without gauges.
        Material* galvanised = MakeMaterial("Galvanised", {{1.0, 20}, {-1}, {1.2, 18}});
        galvanised->gaugeSlot(0)->sheetSizes = {Size(2500, 1250), Size(3000, 1500)};
        Fill(materials(), {galvanised, nullptr, MakeMaterial("Wool", {{25}}, MaterialInsulation),
                           MakeMaterial("GALVANISED", {{2.0, 14}}), MakeMaterial("Bare", {})});
    }
};

} // namespace

TEST_F(MaterialLookup, AbsentRecordsReadAsFixedObjects)
{
    EXPECT_STREQ(materials().material(1, false)->name.c_str(), "Unknown");
    EXPECT_EQ(materials().material(1, true), nullptr);
    // Compares addresses, not contents: numbers below and above the range lead to the same object.
    EXPECT_EQ(materials().material(-1, false), materials().material(99, false)) << "one fixed undefined material";
    EXPECT_EQ(materials().material(99, false)->gaugeCount(), 0);
    EXPECT_EQ(materials().materialSlot(-5), nullptr);
    EXPECT_EQ(materials().gauge(0, 1), nullptr);
    EXPECT_EQ(materials().gauge(1, 0), nullptr);

    const Material& galvanised = *materials().material(0, true);
    // Gauges follow the same rule: an empty slot and an index past the end share one gauge of
    // thickness 0.
    EXPECT_EQ(galvanised.gaugeOrEmpty(1, false), galvanised.gaugeOrEmpty(7, false));
    EXPECT_DOUBLE_EQ(galvanised.gaugeOrEmpty(1, false)->thickness, 0);
    EXPECT_EQ(galvanised.gaugeOrEmpty(1, true), nullptr);

    // Worker threads read the same fixed objects; nothing is renamed while they look.
    const Material* seen = nullptr;
    // seen is written by the worker and read after join(), so it needs no lock. 42 is out of range
    // and 1 is an empty slot; both must give the one object on either thread.
    std::thread worker([&] { seen = materials().material(42, false); });
    worker.join();
    EXPECT_EQ(seen, materials().material(1, false));
}

TEST_F(MaterialLookup, DescribeAndLookup)
{
    // Each part is left out when its index names nothing: gauge -1 drops the thickness, and sheet
    // 2 of a gauge with sheets 0 and 1 drops the size. Material -1 means a deliberate none and has
    // a text, while the empty slot 1 has none.
    struct Case {
        int material, gauge, sheet;
        bool showNumbers;
        const char* text;
    } cases[] = {
        {-1, -1, -1, false, "None"},
        {0, -1, -1, false, "Galvanised"},
        {1, 0, 0, false, ""},
        {0, 0, -1, false, "Galvanised x 1.0"},
        {0, 0, 1, false, "Galvanised x 1.0 - 3000.0 x 1500.0"},
        {0, 0, 2, false, "Galvanised x 1.0"},
        {0, 0, 0, true, "Galvanised x 20 - 2500.0 x 1250.0"},
        {2, 0, -1, true, "Wool x 25.0"},   // no gauge number: the thickness
    };
    for (const Case& c : cases) {
        // describe() reads this option at each call to choose between thickness and gauge number,
        // so it is set before the call and for each case.
        db->setup().reportOption2590 = c.showNumbers;
        EXPECT_STREQ(materials().describe(c.material, c.gauge, c.sheet).c_str(), c.text)
            << c.material << "/" << c.gauge << "/" << c.sheet;
    }
    db->setup().reportOption2590 = 1;
    materials().gauge(0, 0)->origin = "JOB1";
    // The argument can hold back the number: false gives the thickness even with the option still
    // on.
    EXPECT_STREQ(materials().gauge(0, 0)->labelWithOrigin(false).c_str(), "1.0 {JOB1}");
    EXPECT_STREQ(materials().gauge(0, 0)->labelWithOrigin(true).c_str(), "20 {JOB1}");
    db->setup().reportOption2590 = 0;

    // The two marks show which results lookup() writes. An empty material writes neither, an empty
    // gauge of Galvanised writes the name and leaves the thickness at -1, and a real gauge writes
    // both.
    String name("untouched");
    double thickness = -1;
    EXPECT_FALSE(materials().lookup(1, 0, &name, &thickness));
    EXPECT_STREQ(name.c_str(), "untouched");
    EXPECT_FALSE(materials().lookup(0, 1, &name, &thickness));
    EXPECT_STREQ(name.c_str(), "Galvanised") << "the name is set for an existing material";
    EXPECT_DOUBLE_EQ(thickness, -1);
    EXPECT_TRUE(materials().lookup(0, 2, &name, &thickness));
    EXPECT_DOUBLE_EQ(thickness, 1.2);
    EXPECT_DOUBLE_EQ(MaterialThickness(0, 2), 1.2) << "the item model reads the table";
    // An absent material has thickness 0 here, where lookup() would leave its result alone.
    EXPECT_DOUBLE_EQ(MaterialThickness(1, 0), 0);
}

TEST_F(MaterialLookup, SheetSizes)
{
    // There are two different fallbacks: a missing record gives 3000 x 1500, whereas a gauge that
    // exists but has no sizes gives 0 x 0.
    struct Case {
        int material, gauge, selected;
        double x, y;
    } cases[] = {
        {1, 0, 0, 3000, 1500},   // absent material
        {0, 1, 0, 3000, 1500},   // absent gauge
        {0, 2, 0, 0, 0},         // a gauge without sizes
        {0, 0, 1, 3000, 1500},   // the selected size
        {0, 0, 5, 2500, 1250},   // a selection out of range: the first
        {0, 0, -1, 2500, 1250},
    };
    for (const Case& c : cases) {
        // The selection is set on Galvanised's first gauge in each case, but counts only in the
        // last three, which ask for that gauge.
        if (Gauge* g = materials().gauge(0, 0))
            g->selectedSheet = c.selected;
        Size size = materials().sheetSize(c.material, c.gauge);
        EXPECT_DOUBLE_EQ(size.x, c.x) << c.material << "/" << c.gauge << "/" << c.selected;
        EXPECT_DOUBLE_EQ(size.y, c.y) << c.material << "/" << c.gauge << "/" << c.selected;
    }
}

TEST_F(MaterialLookup, FindingAGaugeByThicknessAndNumber)
{
    // A failed search still reports what it got to: 0/-1 when the name fits but no thickness is
    // near, and -1/-1 when no material of that name has gauges. The tolerance lies between 0.0005,
    // accepted, and 0.0006, refused.
    struct Case {
        const char* name;
        double thickness;
        bool found;
        int material, gauge;
    } cases[] = {
        {"galvanised", 1.0005, true, 0, 0},    // 0.0005 away
        {"galvanised", 1.2006, false, 0, -1},  // 0.0006 away: the material is set all the same
        {"Galvanised", 2.0, true, 3, 0},       // the first namesake has nothing near: the second is searched
        {"Galvanised", 1.9996, true, 3, 0},
        {"Bare", 1.0, false, -1, -1},          // a material without gauges
        {"Nothing", 1.0, false, -1, -1},
    };
    for (const Case& c : cases) {
        // 7 is neither a result expected below nor the -1 of a failure, so an index left unwritten
        // is noticed.
        int m = 7;
        int g = 7;
        EXPECT_EQ(materials().findGauge(c.name, c.thickness, m, g), c.found) << c.name << " " << c.thickness;
        EXPECT_EQ(m, c.material) << c.name << " " << c.thickness;
        EXPECT_EQ(g, c.gauge) << c.name << " " << c.thickness;
    }
    // Ties go to the first gauge met.
    Fill(materials(), {MakeMaterial("Tie", {{0.5}, {1.5}}), MakeMaterial("Tie", {{1.0}})});
    int m = -1;
    int g = -1;
    // The result is the distance. Both gauges of the first Tie are 0.5 away, and the search must
    // go on to its namesake to find 0.
    EXPECT_DOUBLE_EQ(materials().findNearestGauge("tie", 1.0, m, g), 0) << "the second material holds it exactly";
    EXPECT_EQ(m, 1);
    Fill(materials(), {MakeMaterial("Tie", {{0.5}, {1.5}})});
    // 0.5 and 1.5 are equally far from 1.0, exactly so in binary, and a later gauge must be
    // nearer, not just as near, to replace the first.
    EXPECT_DOUBLE_EQ(materials().findNearestGauge("tie", 1.0, m, g), 0.5);
    EXPECT_EQ(g, 0);

    Fill(materials(), {MakeMaterial("Steel", {{1.0, 20}}), MakeMaterial("steel", {{1.5, 16}, {2.0, 16}})});
    // The first Steel has no number 16, so its namesake is searched; there both gauges have it and
    // the first is taken, whatever the thickness.
    EXPECT_TRUE(materials().findByGaugeNumber("STEEL", 16, m, g));
    EXPECT_EQ(m, 1);
    EXPECT_EQ(g, 0);
    EXPECT_FALSE(materials().findByGaugeNumber("Steel", 12, m, g));
    // Unlike a thickness that is not found, a number that is not found clears the material too.
    EXPECT_EQ(m, -1);
    EXPECT_EQ(g, -1);
}

TEST_F(MaterialLookup, AMaterialsOwnGaugeSearch)
{
    Material steel;
    // An index of -1 appends, so the slots are 0 empty, 1 with 2.0 and 2 with 1.0. The search has
    // to step over the null.
    steel.gauges.insertAt(nullptr, -1);
    steel.gauges.insertAt(new Gauge(2.0, 0), -1);
    steel.gauges.insertAt(new Gauge(1.0, 0), -1);
    // Without any, the gauge must lie within about 0.0001: 0.00009 passes and 0.00011 does not.
    // With it, distance has no limit: 1.5 is 0.5 from both gauges and goes to slot 1, met first.
    struct Case {
        double thickness;
        bool any;
        int gauge;
    } cases[] = {{1.00011, false, -1}, {1.00009, false, 2}, {1.00011, true, 2}, {1.5, true, 1}, {0.2, false, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(steel.nearestGauge(c.thickness, c.any), c.gauge) << c.thickness << " any " << c.any;

    // The 9 shows that the call adds to what the list holds: it returns the 2 it added, and true
    // sorts the whole list, the 9 included.
    std::vector<double> values{9};
    EXPECT_EQ(steel.thicknesses(values, true), 2);
    EXPECT_EQ(values, (std::vector<double>{1.0, 2.0, 9.0}));
    // Filling the gap keeps the other gauges at their indices; with no gap left the next one is
    // appended as 3.
    EXPECT_EQ(steel.addGauge(new Gauge(3.0, 0)), 0) << "the last empty slot";
    EXPECT_EQ(steel.addGauge(new Gauge(4.0, 0)), 3);
    EXPECT_TRUE(steel.removeGauge(3));
    // A slot already gone is refused, and the count is back from 4 to 3, as removing the last
    // gauge shortens the list.
    EXPECT_FALSE(steel.removeGauge(3));
    EXPECT_EQ(steel.gaugeCount(), 3);

    // The distance of 0.0005 would be too much for nearestGauge() above; this comparison is wider.
    // The number 7 against 0 makes the full comparison fail.
    Gauge wanted(1.0005, 7);
    EXPECT_EQ(steel.findGauge(wanted, false), 2) << "within the units' tolerance";
    EXPECT_EQ(steel.findGauge(wanted, true), -1) << "full: the gauge number too";
}

TEST_F(MaterialLookup, WeightAndPrice)
{
    Material steel(MaterialSheet);
    steel.baseDensity = 8000;
    steel.gauges.insertAt(new Gauge(1.0, 0), -1);
    steel.gauges.insertAt(new Gauge(2.0, 0), -1);
    steel.gaugeSlot(0)->weightPerArea = 7.85;
    steel.gaugeSlot(0)->price = 2;
    // Weight per area over thickness in metres: 7.85 / 0.001 = 7850, which takes precedence over
    // the material's 8000.
    EXPECT_NEAR(steel.density(0), 7850, 1e-9) << "7.85 kg/m² at 1 mm";
    EXPECT_DOUBLE_EQ(steel.density(1), 8000) << "no weight per area: the material's density";
    EXPECT_DOUBLE_EQ(steel.density(5), 8000);
    // Areas are in square millimetres, so 1.0e6 is one square metre.
    EXPECT_NEAR(steel.weight(0, 1.0e6), 7.85, 1e-9) << "1 m² of 1 mm";
    // The weight times the price: 7.85 x 2 = 15.7. The sheet below is 2 m² and so costs twice
    // that.
    EXPECT_NEAR(steel.cost(0, 1.0e6), 15.7, 1e-9) << "sheet: price per weight";
    EXPECT_NEAR(steel.costOfSheet(0, Size(2000, 1000)), 31.4, 1e-9);
    // A missing gauge weighs and costs nothing, although density() falls back to the material for
    // it.
    EXPECT_DOUBLE_EQ(steel.weight(7, 1.0e6), 0);
    EXPECT_DOUBLE_EQ(steel.cost(7, 1.0e6), 0);

    Material wool(MaterialInsulation);
    wool.gauges.insertAt(new Gauge(25, 0), -1);
    wool.gaugeSlot(0)->price = 3;
    // 2.0e6 mm² are 2 m², at 3 each 6; no weight enters into it.
    EXPECT_NEAR(wool.cost(0, 2.0e6), 6, 1e-9) << "insulation: price per area";

    // Switched last, as the metric sums above depend on the units. Areas are now square inches:
    // 288 / 144 = 2 ft².
    useImperial(true);
    Material imperial(MaterialInsulation);
    imperial.gauges.insertAt(new Gauge(1, 0), -1);
    imperial.gaugeSlot(0)->price = 2;
    EXPECT_NEAR(imperial.cost(0, 288), 4, 1e-9) << "2 ft² at 2 per ft²";
}

TEST_F(MaterialLookup, SelectionsKindsAndNames)
{
    // Slot 1 of Galvanised is empty, so the pair is repaired within its material before another
    // material is considered.
    int m = 0;
    int g = 1;
    EXPECT_TRUE(materials().validateSelection(m, g));
    EXPECT_EQ(g, 0) << "the material's first gauge";
    m = 4;
    g = 0;
    EXPECT_TRUE(materials().validateSelection(m, g)) << "a material without gauges: the first sheet material's";
    EXPECT_EQ(m, 0);
    EXPECT_EQ(g, 0);
    // Wool is insulation, yet its pair is left alone: the sheet materials matter just as a
    // fallback, not as a condition.
    m = 2;
    g = 0;
    EXPECT_TRUE(materials().validateSelection(m, g));
    EXPECT_EQ(m, 2) << "a valid pair stays";

    EXPECT_EQ(materials().firstOfKind(false, MaterialInsulation), 2);
    EXPECT_EQ(materials().firstOfKind(true, 5), -1);
    std::vector<String> names;
    // Both spellings of Galvanised and Bare count: neither equal names nor missing gauges leave a
    // material out, but the empty slot 1 does.
    EXPECT_EQ(materials().namesOfKind(names, MaterialSheet), 3);
    EXPECT_STREQ(names[2].c_str(), "Bare");
    EXPECT_EQ(materials().findByName("galvanised"), 0);
    EXPECT_EQ(materials().materialByName("BARE"), materials().materialSlot(4));
    // An empty name finds nothing, not the empty slot.
    EXPECT_EQ(materials().findByName(""), -1);
    Material wanted;
    wanted.name = "galvanised  ";
    EXPECT_EQ(materials().findMatching(wanted), 0) << "natural order, case and blanks aside";
    wanted.kind = MaterialInsulation;
    EXPECT_EQ(materials().findMatching(wanted), -1) << "another kind";

    // The fourth entry is for side 3, one past the last side, which gives an empty text.
    const char* sides[] = {"None", "Inside", "Outside", ""};
    for (int side = 0; side < 4; ++side)
        EXPECT_STREQ(MaterialTable::insulationSideText(side).c_str(), sides[side]);

    Fill(materials(), {});
    m = 3;
    g = 3;
    // With nothing to fall back on both indices are cleared, so the 3/3 passed in cannot be used
    // by mistake.
    EXPECT_FALSE(materials().validateSelection(m, g)) << "an empty table";
    EXPECT_EQ(m, -1);
    EXPECT_EQ(g, -1);
}
