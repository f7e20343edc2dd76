// The rectangular bodies with openings and take-offs: 1320's openings added through the option chooser
// (without asking when there is no body), their shapes from the special values, the stored count taken from
// the dimensions when read, old pattern numbers; and the version-1 records of 1247 and 1320 upgraded.

#include "items/model/ItemModelHooks.h"
#include "items/model/OptionChoice.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/components/RectanglePanel.h"
#include "items/round/ItemClass1231.h"
#include "items/round/ItemClass1247.h"
#include "items/round/ItemClass1320.h"
#include "items/round/tests/RoundTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>
#include <string>

namespace itemtest {
namespace {

class RectangularStraightsTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    static std::string recordPath(const std::string& name)
    {
        return std::string(BINARY_DIR) + "/items/round/" + name;
    }
    static std::unique_ptr<Item> readBack(const std::string& path)
    {
        Archive archive(path.c_str(), ArchiveRead);
        std::unique_ptr<Item> item(archive.readObjectAs<Item>());
        EXPECT_FALSE(archive.failed()) << path;
        return item;
    }
    TestOwner owner;
};

int StraightsPicked = -1;
int StraightsAsked = 0;

bool StraightsChoose(const char*, const char*, const int* messages, int& selection)
{
    ++StraightsAsked;
    int count = 0;
    while (messages[count] != EndOfOptionMessages)
        ++count;
    if (StraightsPicked < 0 || StraightsPicked >= count)
        return false;
    selection = StraightsPicked;
    return true;
}

TEST_F(RectangularStraightsTest, OpeningsLandOnTheChosenFaceOrOnTheEndPanelWithoutAsking)
{
    TheItemModelHooks().chooseOption = StraightsChoose;
    auto item = MakeRoundItem<ItemClass1320>(owner, ItemClass1320::ListPattern);
    StraightsAsked = 0;
    StraightsPicked = 3;
    item->optionDialog();
    StraightsPicked = -1;   // cancelled: nothing is added
    item->optionDialog();
    EXPECT_EQ(StraightsAsked, 2);
    ASSERT_EQ(item->openingCount(), 1);
    EXPECT_EQ(item->classInts, (std::vector<int32_t>{1}));
    EXPECT_EQ(item->parameters.count(), 9);
    EXPECT_EQ(item->options.count(), 7);
    EXPECT_DOUBLE_EQ(item->option(3)->value, 3);
    item->readDimensions();
    ASSERT_EQ(item->openings.count(), 1);
    EXPECT_EQ(item->openings.at(0)->code, 1) << "the back face";

    item->option(0)->value = ItemClass1320::EndPanelOnly;
    item->optionDialog();
    EXPECT_EQ(StraightsAsked, 2) << "no body: added at once";
    EXPECT_DOUBLE_EQ(item->option(7)->value, 4);
    item->readDimensions();
    EXPECT_EQ(item->openings.at(1)->code, 4);
}

TEST_F(RectangularStraightsTest, OpeningShapesFromTheirSpecialValues)
{
    TheItemModelHooks().chooseOption = StraightsChoose;
    StraightsPicked = 1;
    auto item = MakeRoundItem<ItemClass1320>(owner, ItemClass1320::ListPattern);
    struct Case { double w, h, r; double length, width, radius; } cases[] = {
        {150, 1000000, 0, 150, 150, 75},        // height not given: round, the width the diameter
        {200, 100, 1000000, 200, 100, 0},       // radius not given: sharp
        {200, 100, 1000001, 200, 100, 50},      // half the smaller side: a flat oval
        {200, 100, 20, 200, 100, 20},           // a radius of its own
        {120, 120, 60, 120, 120, 60},           // square with half its side: round
    };
    for (const Case& c : cases) {
        item->optionDialog();
        const int p0 = ItemClass1320::FirstOpeningParameter + ItemClass1320::OpeningParameters * (item->openingCount() - 1);
        item->parameter(p0)->value = c.w;
        item->parameter(p0 + 1)->value = c.h;
        item->parameter(p0 + 2)->value = c.r;
    }
    item->readDimensions();
    ASSERT_EQ(item->openings.count(), int(std::size(cases)));
    for (int i = 0; i < item->openings.count(); ++i) {
        const SlotOpening* o = item->openings.at(i);
        EXPECT_DOUBLE_EQ(o->length, cases[i].length) << i;
        EXPECT_DOUBLE_EQ(o->width, cases[i].width) << i;
        EXPECT_DOUBLE_EQ(o->cornerRadius, cases[i].radius) << i;
    }
}

// A record whose stored count says more openings than its dimensions hold reads back with the count the
// dimensions give, and develops only those; an unknown pattern number becomes the list's.
TEST_F(RectangularStraightsTest, TheStoredCountFollowsTheDimensions)
{
    TheItemModelHooks().chooseOption = StraightsChoose;
    StraightsPicked = 0;
    auto item = MakeRoundItem<ItemClass1320>(owner, 77);
    EXPECT_EQ(item->patternNumber, ItemClass1320::ListPattern);
    item->optionDialog();
    item->optionDialog();
    item->classInts.assign(1, 9);
    const std::string path = recordPath("straights-count.bin");
    {
        Archive archive(path.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(item.get()), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    std::unique_ptr<Item> read = readBack(path);
    ASSERT_NE(read, nullptr);
    read->ensureCalculated();
    EXPECT_EQ(read->classInts, (std::vector<int32_t>{2}));
    auto* list = dynamic_cast<ItemClass1320*>(read.get());
    ASSERT_NE(list, nullptr);
    list->readDimensions();
    EXPECT_EQ(list->openings.count(), 2);
}

TEST_F(RectangularStraightsTest, VersionOneRecordsUpgrade)
{
    std::vector<Bytes> parameters;
    for (int n = 0; n < 18; ++n)
        parameters.push_back(LengthParameter(50, n, 100));
    std::vector<Bytes> options = {ChoiceOptionBlock(1050, 0, 0, {1055, 1051, 1052, 1053, 1054, 1131}, OptionKindChoice)};
    for (int k = 1; k <= 3; ++k)
        options.push_back(ChoiceOptionBlock(1507, k, 0, {113, 114, 115}, OptionKindChoice));
    options.push_back(RangeOptionBlock(RangeOption::TypeId, 1733, 4, 0, -100, 100, OptionKindNumber));
    options.push_back(RangeOptionBlock(RangeOption::TypeId, 1700, 5, 0, 0, 100, OptionKindNumber));
    const std::string tees = recordPath("straights-1247-version-1.bin");
    archivetest::WriteFileBytes(tees, ItemFile(1247, 1, 1, parameters, options));
    std::unique_ptr<Item> tee = readBack(tees);
    ASSERT_NE(tee, nullptr);
    tee->ensureCalculated();
    EXPECT_EQ(tee->parameterSetVersion, ItemClass1247::CurrentVersion);
    EXPECT_EQ(tee->parameters.count(), 18);
    EXPECT_EQ(tee->options.count(), 8);

    const std::string lists = recordPath("straights-1320-version-1.bin");
    archivetest::WriteFileBytes(lists, ItemFile(1320, 861, 1, {LengthParameter(50, 0, 600), LengthParameter(1, 1, 400),
                                                               LengthParameter(120, 2, 800)},
                                                {}, 0, 0, {3}));
    std::unique_ptr<Item> list = readBack(lists);
    ASSERT_NE(list, nullptr);
    list->ensureCalculated();
    EXPECT_EQ(list->classInts, (std::vector<int32_t>{0}));
}

// The spigot collars of 1231 go to the job item as strips as wide as the spigots and as round as the openings:
// every opening's on a developed body or the end cap, only the end opening's without a body, none for a
// sharp rectangular opening or a spigot of no length.
TEST_F(RectangularStraightsTest, SpigotOpeningsLeaveTheirCollarsToTheJobItem)
{
    struct Case {
        const char* name;
        int pattern;
        std::vector<std::pair<int, double>> parameters;
        std::vector<std::pair<int, double>> options;
        std::vector<std::pair<double, double>> strips; // diameter and width
    };
    const Case cases[] = {
        {"three round openings", 1, {{6, 40}, {10, 30}, {14, 20}, {15, 0}, {19, 0}}, {{2, 7}},
         {{300, 40}, {200, 30}, {200, 20}}},
        {"all sizes 0", 1, {{3, 0}, {7, 0}, {11, 0}, {15, 0}, {19, 0}, {6, 40}}, {}, {}},
        {"no spigot length", 1, {{6, 0}, {10, 0}, {14, 0}, {18, 0}, {22, 0}}, {}, {}},
        {"end cap", 31, {{6, 25}}, {}, {{300, 25}}},
        {"end panel only", 26, {{6, 25}, {10, 30}, {14, 30}, {18, 30}, {22, 30}}, {{8, 1}}, {{300, 25}}},
        {"sharp rectangle", 382, {{6, 25}, {23, 200}, {24, 0}}, {}, {}},
        {"rounded rectangle", 382, {{6, 25}, {23, 200}, {24, 50}}, {}, {{100, 25}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestOwner caseOwner;
        auto item = MakeRoundItem<ItemClass1231>(caseOwner, c.pattern);
        for (const auto& [n, v] : c.parameters)
            item->parameter(n)->value = v;
        for (const auto& [n, v] : c.options)
            item->option(n)->value = v;
        item->developFlatPattern();
        ASSERT_EQ(caseOwner.stripRecords.size(), c.strips.size());
        for (size_t i = 0; i < c.strips.size(); ++i) {
            const ConnectorStrip& strip = caseOwner.stripRecords[i];
            EXPECT_NEAR(strip.diameter, c.strips[i].first, 1e-9) << i;
            EXPECT_NEAR(strip.width, c.strips[i].second, 1e-9) << i;
            EXPECT_EQ(strip.referenceNumber, 0);
            EXPECT_EQ(strip.mode, 2);
            EXPECT_NEAR(strip.value, item->optionValue(2), 1e-12);
        }
    }
}

} // namespace
} // namespace itemtest
