// The values the item parts preview shows of a part: name, size, area in the larger square unit, place in
// the list, and the material and gauge thickness, the owner's where the part keeps its owner's.

#include "ItemTestKit.h"

#include "database/Setup.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "items/model/PartPreviewHooks.h"
#include "items/model/PartPreviewTexts.h"

#include <gtest/gtest.h>

#include <memory>

using namespace itemtest;

namespace {

// Material 1 "Galvanised" with gauges 0 (0.8) and 1 (1.25); material 3 "Stainless" without gauges.
bool FixtureMaterials(int material, int gauge, String* name, double* thickness)
{
    const char* names[] = {nullptr, "Galvanised", nullptr, "Stainless"};
    if (material < 0 || material > 3 || !names[material])
        return false;
    if (name)
        *name = names[material];
    const double gauges[] = {0.8, 1.25};
    if (material != 1 || gauge < 0 || gauge > 1)
        return false;
    if (thickness)
        *thickness = gauges[gauge];
    return true;
}

// A w x h rectangle, clockwise, named.
Part* Panel(double w, double h, const char* name)
{
    auto* path = new IslandPath("CT", 0);
    path->append(new LineElement(0, 0, 0, h));
    path->append(new LineElement(0, h, w, h));
    path->append(new LineElement(w, h, w, 0));
    path->append(new LineElement(w, 0, 0, 0));
    auto* island = new Island(IslandOuter);
    island->appendPath(path);
    auto* part = new Part();
    part->appendIsland(island);
    part->name = name;
    return part;
}

class PartPreviewTextsTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        ThePartPreviewHooks().materialLookup = FixtureMaterials;
    }
    void TearDown() override
    {
        ThePartPreviewHooks() = PartPreviewHooks();
        ItemTest::TearDown();
    }
};

TEST_F(PartPreviewTextsTest, SizeAndAreaInTheUnitsOfTheDatabase)
{
    struct Case {
        int unitSystem;
        double w, h;
        const char* width;
        const char* area;
    } cases[] = {
        {0, 2000, 500, "   2000.000", "      1.000"},   // 1,000,000 mm² a square metre
        {0, 100, 50, "    100.000", "      0.005"},
        {1, 24, 12, "     24.000", "      2.000"},     // 144 square inches a square foot
        {1, 6, 6, "      6.000", "      0.250"},
    };
    for (const Case& c : cases) {
        db->setup().unitSystem = c.unitSystem;
        std::unique_ptr<Part> part(Panel(c.w, c.h, "Side"));
        const PartPreviewTexts t = PreviewTextsOf(*part, *part, 1, 3, nullptr);
        EXPECT_STREQ(t.width.c_str(), c.width);
        EXPECT_STREQ(t.area.c_str(), c.area) << c.w << " x " << c.h << (c.unitSystem ? " inches" : " mm");
        EXPECT_STREQ(t.title.c_str(), "Side");
        EXPECT_STREQ(t.position.c_str(), " 2 / 3");
    }
    // The area is the drawn part's: its outline as cut.
    std::unique_ptr<Part> part(Panel(24, 12, "Side")), drawn(Panel(12, 12, "Side"));
    EXPECT_STREQ(PreviewTextsOf(*part, *drawn, 0, 1, nullptr).area.c_str(), "      1.000");
    EXPECT_STREQ(PreviewTextsOf(*part, *drawn, 0, 1, nullptr).height.c_str(), "     12.000");
}

TEST_F(PartPreviewTextsTest, MaterialAndGaugeOfThePartOrItsOwner)
{
    TestOwner owner;
    owner.material = {1, 1};
    struct Case {
        const char* what;
        int gauge, material;   // the part's jobValue1 and jobValue2
        bool withOwner;
        const char* materialText;
        const char* thicknessText;
    } cases[] = {
        {"the owner's pair", -1, -2, true, "Galvanised", " 1.25000"},
        {"its own pair", 0, 1, true, "Galvanised", " 0.80000"},
        {"its own gauge of the owner's material", 0, -2, true, "Galvanised", " 0.80000"},
        {"a material without that gauge", 0, 3, true, "Stainless", ""},
        {"no material", 0, 7, true, "", ""},
        {"no owner to ask", -1, -2, false, "", ""},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Part> part(Panel(10, 10, ""));
        part->jobValue1 = c.gauge;
        part->jobValue2 = c.material;
        const PartPreviewTexts t = PreviewTextsOf(*part, *part, 0, 1, c.withOwner ? &owner : nullptr);
        EXPECT_STREQ(t.material.c_str(), c.materialText) << c.what;
        EXPECT_STREQ(t.thickness.c_str(), c.thicknessText) << c.what;
        EXPECT_STREQ(t.title.c_str(), "") << "an empty name gives an empty title";
    }
    // Without the material table's look-up both texts stay empty.
    ThePartPreviewHooks().materialLookup = nullptr;
    std::unique_ptr<Part> part(Panel(10, 10, "Top"));
    const PartPreviewTexts t = PreviewTextsOf(*part, *part, 0, 1, &owner);
    EXPECT_TRUE(t.material.isEmpty());
    EXPECT_TRUE(t.thickness.isEmpty());
}

} // namespace
