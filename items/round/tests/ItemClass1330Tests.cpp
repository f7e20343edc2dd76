// The round in-line component: the upgrade and each pattern's options, the casing oversize (its special
// value, the size convention's sign), the rings of symbol 4, the upright pattern, and no parts.

#include "items/round/ItemClass1330.h"

#include "items/model/Def3DEllipse.h"
#include "items/model/Def3DFace.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/round/tests/RoundTestKit.h"

#include <windows.h>

#include <algorithm>
#include <memory>
#include <string>

namespace itemtest {
namespace {

class RoundInlineTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    std::unique_ptr<ItemClass1330> make(int pattern) { return MakeRoundItem<ItemClass1330>(owner, pattern); }
    TestOwner owner;
};

TEST_F(RoundInlineTest, EachPatternOffersItsOptionsAndTheCasingItsSize)
{
    auto item = make(1);
    EXPECT_EQ(item->parameterSetVersion, ItemClass1330::CurrentVersion);
    EXPECT_EQ(item->options.count(), 4);
    EXPECT_EQ(item->kind(), ItemKindModelOnly);
    EXPECT_EQ(item->category(), CategoryRound);
    EXPECT_EQ(make(2522)->category(), CategoryRoundAlternative);
    EXPECT_TRUE(item->isOptionActive(1));
    for (int k : {0, 2, 3})
        EXPECT_FALSE(item->isOptionActive(k)) << k;
    auto symbol = make(ItemClass1330::SymbolPattern);
    EXPECT_TRUE(symbol->isOptionActive(0));
    EXPECT_TRUE(symbol->isOptionActive(3));
    EXPECT_FALSE(symbol->isParameterActive(3));
    EXPECT_EQ(static_cast<ChoiceOption*>(symbol->option(3))->choices.size(), 5u);
    EXPECT_EQ(symbol->option(3)->label, 500);
    EXPECT_TRUE(make(ItemClass1330::MarkPattern)->isOptionActive(2));
    // The oversize: as given, as long as L at its special value, an undersize for 522 with sizes 2.
    const struct {
        int pattern;
        double c, convention, want;
    } sizes[] = {{1, 50, 0, 50}, {1, SpecialValueBase, 0, 50}, {1, 20, 1, 20}, {522, 20, 1, -20}, {2522, 20, 0, 20}};
    for (const auto& s : sizes) {
        auto it = make(s.pattern);
        it->parameter(2)->value = 50;
        it->parameter(3)->value = s.c;
        it->option(1)->value = s.convention;
        it->readDimensions();
        EXPECT_DOUBLE_EQ(it->c, s.want) << s.pattern << " " << s.c;
        if (s.c >= SpecialValueBase)
            EXPECT_DOUBLE_EQ(it->parameter(3)->fallback, s.want) << "shown in place of the special value";
    }
}

TEST_F(RoundInlineTest, RingsAtEveryHalfUnitOfTheCasing)
{
    EXPECT_EQ(ItemClass1330::RingCount(50, 25), 4) << "three rings";
    EXPECT_EQ(ItemClass1330::RingCount(12, 25), 0);
    EXPECT_EQ(ItemClass1330::RingCount(1e12, 25), ItemClass1330::MostRings);
    auto item = make(ItemClass1330::SymbolPattern);
    item->option(3)->value = 4;
    ASSERT_EQ(item->buildModel(0, 0), 1);
    int arcs = 0;
    for (const Def3D* e : item->model->entities)
        if (const auto* arc = dynamic_cast<const Def3DArc*>(e))
            arcs += arc->style == 63;
    EXPECT_EQ(arcs, 3 * 2);
}

TEST_F(RoundInlineTest, PatternFiveThirtyStandsUprightOnAFullDisc)
{
    auto item = make(ItemClass1330::UprightPattern);
    ASSERT_EQ(item->buildModel(0, 0), 1);
    double low = 1e9, high = -1e9;
    for (const Def3DFace* face : item->model->faces)
        for (const Point3D& p : face->corners) {
            EXPECT_LE(p.x * p.x + p.y * p.y, 200.0 * 200.0);
            low = std::min(low, p.z);
            high = std::max(high, p.z);
        }
    // No first spigot: the faces run from the first end face at E up to the second spigot's end.
    EXPECT_NEAR(low, 50, 1e-9);
    EXPECT_NEAR(high, 150, 1e-9);
    item->buildParts(0, nullptr);
    EXPECT_EQ(item->parts.count(), 0);
}

// The first set: four dimensions and two options. The current plain component hides the tick lines and
// both symbols, and gives the oversize its special value.
Bytes RoundInlineRecord1330(bool current)
{
    const int32_t hidden = OptionKindInactive;
    const std::vector<int32_t> special = current ? std::vector<int32_t>{553} : std::vector<int32_t>{};
    std::vector<Bytes> parameters = {LengthParameter(76, 0, 300), LengthParameter(1380, 1, 50),
                                     LengthParameter(120, 2, 50), LengthParameter(967, 3, 50, special)};
    std::vector<Bytes> options = {ChoiceOptionBlock(16, 0, 0, {3980, 3981, 3982}, current ? hidden : OptionKindChoice),
                                  ChoiceOptionBlock(16, 1, 0, {175, 176}, OptionKindChoice)};
    if (current) {
        options.push_back(ChoiceOptionBlock(16, 2, 0, {3980, 4307, 4308}, hidden));
        options.push_back(ChoiceOptionBlock(500, 3, 0, {38, 237, 4050, 4051, 1920}, hidden));
    }
    return ItemFile(1330, 1, current ? ItemClass1330::CurrentVersion : 1, parameters, options);
}

TEST_F(RoundInlineTest, AFirstSetRecordUpgradesToTheCurrentRecordByteForByte)
{
    const std::string folder = std::string(BINARY_DIR) + "/items/round/golden/";
    CreateDirectoryA(folder.c_str(), nullptr);
    const Bytes older = RoundInlineRecord1330(false), current = RoundInlineRecord1330(true);
    EXPECT_EQ(UpgradeBesideGolden(folder, "1330-version-1", "1330-version-4", older, current), current.v);
}

} // namespace
} // namespace itemtest
