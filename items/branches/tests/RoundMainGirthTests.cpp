// The developed edges of the skewed, mitred, tapered and inclined round mains against their girths: the
// paths tagged with an end, over every part, are as long as that end's circle (less the chords' shortfall).
// A wrong seam split, a piece drawn twice or left out, or halves joined at the wrong edge change the sums.

#include "items/branches/ItemClass1244.h"
#include "items/branches/ItemClass1245.h"
#include "items/branches/ItemClass1261.h"
#include "items/branches/ItemClass1344.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/ItemOwner.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace itemtest {
namespace {

class RoundMainGirthTest : public BranchItemTest {
protected:
    void SetUp() override
    {
        BranchItemTest::SetUp();
        // Every end a reference, so that the development tags its edges.
        for (int n = 1; n <= 7; ++n)
            owner.connectors[{n, 0}] = ConnectorReferenceFacts{};
    }
};

// The total length of the outline paths tagged with each end, over every part.
std::map<int, double> EndEdgeLengths(Item& item)
{
    std::map<int, double> out;
    for (int p = 0; p < item.parts.count(); ++p)
        for (int i = 0; i < item.parts.at(p)->islandCount(); ++i) {
            const Island* island = item.parts.at(p)->island(i);
            for (int k = 0; island && k < island->pathCount(); ++k) {
                const IslandPath* path = island->path(k);
                if (path->connectorReferenceNumber() > 0)
                    out[path->connectorReferenceNumber()] += path->length();
            }
        }
    return out;
}

TEST_F(RoundMainGirthTest, EndEdgesGoRoundTheirEnds)
{
    struct Case {
        const char* name;
        std::function<std::unique_ptr<Item>()> make;
        std::map<int, double> girths;   // end, the diameter of its circle
    };
    auto made = [this](auto item, std::function<void(Item&)> set) -> std::unique_ptr<Item> {
        item->setOwner(&owner);
        item->ensureCalculated();
        set(*item);
        return item;
    };
    const Case cases[] = {
        // The collars' ends: each branch's circle in one piece and in two.
        {"skewed", [&] { return made(std::make_unique<ItemClass1344>(1), [](Item&) {}); }, {{3, 100}, {4, 100}}},
        {"skewed, collars in two",
         [&] { return made(std::make_unique<ItemClass1344>(1), [](Item& i) { i.optionValue(1) = 2; }); },
         {{3, 100}, {4, 100}}},
        // Each mitred stub's end (the second of its two ends), as one strip and as two surfaces.
        {"mitred, one piece",
         [&] { return made(std::make_unique<ItemClass1261>(1), [](Item& i) { i.optionValue(1) = 1; }); },
         {{4, 250}, {6, 250}}},
        {"mitred, two surfaces",
         [&] { return made(std::make_unique<ItemClass1261>(1), [](Item& i) { i.optionValue(1) = 2; }); },
         {{4, 250}, {6, 250}}},
        // The inclined collars cut in one, two and eight.
        {"inclined, one seam",
         [&] { return made(std::make_unique<ItemClass1245>(1), [](Item& i) { i.optionValue(1) = 1; }); },
         {{3, 150}, {4, 150}}},
        {"inclined, two seams",
         [&] { return made(std::make_unique<ItemClass1245>(1), [](Item& i) { i.optionValue(1) = 2; }); },
         {{3, 150}, {4, 150}}},
        {"inclined, eight seams",
         [&] { return made(std::make_unique<ItemClass1245>(1), [](Item& i) { i.optionValue(1) = 6; }); },
         {{3, 150}, {4, 150}}},
        // Directly developed: both main ends' full circles (the halves' shares and the strip between) and
        // the branch end, once per piece.
        {"tapered 81", [&] { return made(std::make_unique<ItemClass1244>(81), [](Item&) {}); },
         {{1, 300}, {2, 300}, {3, 200}}},
        {"tapered 379", [&] { return made(std::make_unique<ItemClass1244>(379), [](Item&) {}); },
         {{1, 300}, {2, 300}, {3, 400}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Item> item = c.make();
        ASSERT_EQ(item->checkDimensions(0), DimensionsValid) << c.name;
        item->developFlatPattern();
        const std::map<int, double> found = EndEdgeLengths(*item);
        for (const auto& [end, diameter] : c.girths) {
            const auto at = found.find(end);
            ASSERT_NE(at, found.end()) << c.name << " end " << end;
            const double girth = Pi * diameter;
            // The chords of at least 24 segments fall short of the circle by under 0.3%.
            EXPECT_LE(at->second, girth * (1 + 1e-9)) << c.name << " end " << end;
            EXPECT_GE(at->second, girth * 0.997) << c.name << " end " << end;
        }
    }
}

} // namespace
} // namespace itemtest
