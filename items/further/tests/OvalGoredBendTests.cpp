// The oval gored bends: what the harness cases cannot reach: a record stored with its first two dimensions
// the other way round, the pieces per gore, the depths taken from the widths, the refusals by index.

#include "items/further/tests/FurtherItemTest.h"

#include "foundation/Archive.h"
#include "items/components/SegmentedBend.h"
#include "items/further/OvalGoredBends.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

class OvalGoredBendTest : public FurtherItemTest {};

TEST_F(OvalGoredBendTest, SwappedFirstDimensionsComeBackInPlace)
{
    const std::string path = std::string(BINARY_DIR) + "/items/further/1251-swapped.bin";
    {
        ItemClass1251 stored(1);
        // Written with W and D in each other's places: index 1 first, holding D.
        std::swap(stored.parameters.at(0)->value, stored.parameters.at(1)->value);
        stored.parameters.at(0)->orderKey = 1;
        stored.parameters.at(1)->orderKey = 0;
        Archive archive(path.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(&stored), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    std::unique_ptr<Item> item;
    {
        Archive archive(path.c_str(), ArchiveRead);
        item.reset(archive.readObjectAs<Item>());
        ASSERT_FALSE(archive.failed());
    }
    ASSERT_NE(item, nullptr);
    item->ensureCalculated();
    EXPECT_EQ(item->parameter(0)->orderKey, 0);
    EXPECT_EQ(item->parameterValue(0), 600);
    EXPECT_EQ(item->parameterValue(1), 400);
    EXPECT_EQ(item->parameterSetVersion, ItemClass1251::CurrentVersion);
    EXPECT_EQ(item->options.count(), 7);
    EXPECT_EQ(item->parameters.count(), 8);
    std::remove(path.c_str());
}

// One piece per gore, two, four (the third choice): the gores apart give pieces x gores parts.
TEST_F(OvalGoredBendTest, PiecesPerGore)
{
    const struct {
        double choice;
        int parts;
    } cases[] = {{0, 4}, {1, 8}, {2, 16}};
    for (const auto& c : cases) {
        auto item = make<ItemClass1251>(1);
        item->option(3)->value = 1;
        item->option(6)->value = c.choice;
        item->developFlatPattern();
        EXPECT_EQ(item->parts.count(), c.parts) << c.choice;
    }
}

TEST_F(OvalGoredBendTest, ChecksAndDepthsFromWidths)
{
    const struct {
        int pattern, index;
        double value;
        int answer;
    } cases[] = {{1, 0, 1, 0},  {1, 3, 0, 3},   {1, 3, 181, 3}, {1, 4, -100, 4}, {1, 5, -100, 5},
                 {365, -1, 0, 0}, {1, -1, 0, DimensionsValid}};
    for (const auto& c : cases) {
        auto item = make<ItemClass1251>(c.pattern);
        if (c.index >= 0)
            item->parameter(c.index)->value = c.value;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.pattern << " " << c.index;
    }
    // 365 on end: a branch wider than the flat is refused, one that fits passes.
    auto upright = make<ItemClass1251>(365);
    upright->parameter(0)->value = 200;
    upright->parameter(1)->value = 400;
    EXPECT_EQ(upright->optionValue(0), 3);
    EXPECT_EQ(upright->checkDimensions(0), DimensionsValid);
    upright->parameter(6)->value = 250;
    EXPECT_EQ(upright->checkDimensions(0), 6);

    auto reducing = make<ItemClass1314>(1);
    reducing->parameter(1)->value = 1000000;
    reducing->parameter(3)->value = 1000000;
    reducing->readDimensions();
    EXPECT_EQ(reducing->D1, reducing->W1);
    EXPECT_EQ(reducing->D2, reducing->W2);
    EXPECT_EQ(reducing->parameterValueOrFallback(1), 400);
    EXPECT_DOUBLE_EQ(reducing->R, 500 - 200);
    reducing->parameter(4)->value = 210;
    EXPECT_EQ(reducing->checkDimensions(0), 4);
}

} // namespace
