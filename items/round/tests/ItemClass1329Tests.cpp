// The grille box: the upgrade and each pattern's options, the blade count held to its limits, slanted
// blades turning the height (and the length) over, the spigot's end and the top diagonals of pattern 996.

#include "items/round/ItemClass1329.h"

#include "items/model/Def3DLine.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/Pattern3d.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/round/tests/RoundTestKit.h"

#include <windows.h>

#include <cmath>
#include <memory>
#include <string>

namespace itemtest {
namespace {

// Makes grille boxes of several patterns and checks the options they offer, the working sizes, the
// drawn model and the stored record. A test sets option values on an item first and then calls
// readDimensions, length, buildModel or buildParts, whose results must follow those values. The
// last test builds the expected record by hand and compares it byte for byte with an upgraded
// record and with a newly made item.
class GrilleBoxTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        InstallRoundClassesOnce();
    }
    std::unique_ptr<ItemClass1329> make(int pattern) { return MakeRoundItem<ItemClass1329>(owner, pattern); }
    // Counts a line only when its mask equals the given one exactly, so a line that merely shares
    // a bit is left out, as is a line of another style.
    static int linesOfMask(const Pattern3d& model, int mask)
    {
        int n = 0;
        for (const Def3D* e : model.entities)
            if (const auto* line = dynamic_cast<const Def3DLine*>(e))
                n += line->viewMask == mask && line->style == 63;
        return n;
    }
    // Lives in the fixture, so it outlasts the items, which are local to the test bodies.
    TestOwner owner;
};

TEST_F(GrilleBoxTest, EachPatternOffersItsOwnOptionsAndSizes)
{
    auto item = make(1);
    EXPECT_EQ(item->parameterSetVersion, ItemClass1329::CurrentVersion);
    EXPECT_EQ(item->options.count(), 3);
    EXPECT_EQ(item->kind(), ItemKindModelOnly);
    EXPECT_EQ(item->category(), CategoryRectangular);
    EXPECT_FALSE(item->isParameterActive(3));
    EXPECT_EQ(static_cast<ChoiceOption*>(item->option(0))->choices.size(), 4u);
    auto plain = make(ItemClass1329::PlainPattern);
    EXPECT_FALSE(plain->isOptionActive(0));
    EXPECT_TRUE(plain->isOptionActive(2));
    auto spigot = make(ItemClass1329::SpigotPattern);
    // Compared for equality, so a further category bit would fail here as well as a missing one.
    EXPECT_EQ(spigot->category(), CategoryRectangular | CategoryRound);
    EXPECT_TRUE(spigot->isParameterActive(3));
    EXPECT_FALSE(spigot->isOptionActive(2));
    EXPECT_EQ(static_cast<ChoiceOption*>(spigot->option(0))->choices.size(), 3u);
}

TEST_F(GrilleBoxTest, TheBladeCountStaysWithinItsLimitsAndSlantsTurnTheHeight)
{
    const struct {
        double stored;
        int count;
    } counts[] = {{3, 3}, {0, 0}, {20, 20}, {50, 20}, {-4, 0}, {2.7, 2}};
    for (const auto& c : counts) {
        auto item = make(1);
        item->option(2)->value = c.stored;
        item->readDimensions();
        EXPECT_EQ(item->bladeCount, c.count) << c.stored;
    }
    auto item = make(1);
    EXPECT_DOUBLE_EQ(item->length(), 100);
    item->option(0)->value = ItemClass1329::BladesSlanted;
    // The same item is asked again with no readDimensions in between, so length must follow the
    // changed option by itself.
    EXPECT_DOUBLE_EQ(item->length(), -100);
    EXPECT_DOUBLE_EQ(item->parameter(2)->value, 100) << "only the working value turns over";
    // n + 1 slanted blades, one face each.
    ASSERT_EQ(item->buildModel(0, 0), 1);
    auto none = make(1);
    none->option(2)->value = 0;
    ASSERT_EQ(none->buildModel(0, 0), 1);
    // Subtracting the bladeless box cancels the faces both models share. The default count of 3
    // leaves 3 + 1 = 4.
    EXPECT_EQ(item->model->faces.count() - none->model->faces.count(), 4);
}

TEST_F(GrilleBoxTest, PatternNineNinetySixDrawsDiagonalsOnTopAndNoBlades)
{
    const struct {
        int style;
        int lines;
    } styles[] = {{0, 2}, {1, 2}, {2, 1}};
    for (const auto& s : styles) {
        auto item = make(ItemClass1329::SpigotPattern);
        item->option(0)->value = s.style;
        ASSERT_EQ(item->buildModel(0, 0), 1);
        EXPECT_EQ(linesOfMask(*item->model, 64), s.lines) << s.style;
        // The first diagonal runs corner to corner over the top.
        const Def3DLine* first = nullptr;
        // Keeps the first match in entity order, so the order of drawing matters; the ends of a
        // second diagonal are not checked.
        for (const Def3D* e : item->model->entities)
            if (const auto* line = dynamic_cast<const Def3DLine*>(e); line && line->viewMask == 64 && !first)
                first = line;
        ASSERT_NE(first, nullptr);
        // The expected ends fit a top 600 across, half either side of y = 0, and rest on the
        // default sizes.
        EXPECT_NEAR(first->from.y, 300, 1e-9);
        EXPECT_NEAR(first->to.x, 600, 1e-9);
        EXPECT_NEAR(first->to.y, -300, 1e-9);
        EXPECT_NEAR(first->to.z, 50, 1e-9);
    }
    auto item = make(ItemClass1329::SpigotPattern);
    item->buildParts(0, nullptr);
    EXPECT_EQ(item->parts.count(), 0);
}

// The first set had no blade count; the upgrade hides the spigot of a box without one and offers the
// slanted blades. The files go beside each other for cmp.
Bytes GrilleRecord1329(bool current)
{
    const int32_t spigot = current ? ParameterHidden : ParameterInput;
    std::vector<Bytes> parameters = {LengthParameter(50, 0, 600), LengthParameter(1, 1, 600),
                                     LengthParameter(197, 2, 100),
                                     LengthParameter(76, 3, current ? 0 : 250, {}, spigot),
                                     LengthParameter(1380, 4, current ? 0 : 50, {}, spigot)};
    std::vector<int32_t> styles = {4052, 4053, 4054};
    if (current)
        styles.push_back(4429);
    std::vector<Bytes> options = {
        ChoiceOptionBlock(16, 0, 0, styles, OptionKindChoice),
        ChoiceOptionBlock(4056, 1, 1, {1190, 4055}, OptionKindChoice)};
    // The new option starts at 3 with limits 0 and 20, the same limits the blade count test relies
    // on.
    if (current)
        options.push_back(RangeOptionBlock(IntegerOption::TypeId, 1920, 2, 3, 0, 20, OptionKindInteger));
    // The version is a literal 2, so raising CurrentVersion also means bringing this expected
    // record up to date.
    return ItemFile(1329, 1, current ? 2 : 1, parameters, options);
}

TEST_F(GrilleBoxTest, AFirstSetRecordUpgradesToTheCurrentRecordByteForByte)
{
    const std::string folder = std::string(BINARY_DIR) + "/items/round/golden/";
    // Creates just the last folder of the path, so its parents must exist already. The result is
    // ignored because the call also reports failure when the folder is there from an earlier run.
    CreateDirectoryA(folder.c_str(), nullptr);
    const Bytes older = GrilleRecord1329(false), current = GrilleRecord1329(true);
    EXPECT_EQ(UpgradeBesideGolden(folder, "1329-version-1", "1329-version-2", older, current), current.v);
    // A new item writes the same record.
    auto fresh = make(1);
    const std::string made = folder + "1329-version-2.made";
    {
        Archive archive(made.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(fresh.get()), 1);
        // The archive is closed, and its scope left, before the file is read back, so the
        // comparison sees the complete record.
        ASSERT_EQ(archive.close(), 1);
    }
    EXPECT_EQ(archivetest::ReadFileBytes(made), GrilleRecord1329(true).v);
}

} // namespace
} // namespace itemtest
