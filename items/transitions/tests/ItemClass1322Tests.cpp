// The round breeches: the layout of its outlets, the developed halves keeping the surface's true lengths,
// and the marks only the first half carries.

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/MarkElement.h"
#include "geometry/Part.h"
#include "foundation/Archive.h"
#include "items/model/DevelopmentRails.h"
#include "items/model/Option.h"
#include "items/model/tests/ItemRecordKit.h"
#include "items/transitions/ItemClass1322.h"
#include "items/transitions/tests/BodyItemTestKit.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace itemtest {
namespace {

class RoundBreechesTest : public ItemTest {
protected:
    std::unique_ptr<ItemClass1322> laidOut(int pattern, const BodyValues& values)
    {
        auto item = MakeBodyItem<ItemClass1322>(pattern, owner, values);
        item->readDimensions();
        item->placeOutletCentres();
        return item;
    }
    TestOwner owner;
};

// Equal middle outlets (pattern 89) and no middle outlets centre the crotch on x = 0; a flush leg 1 starts
// its outer side at the main's side; pattern 86 aims leg 1's axis at the main's centre.
TEST_F(RoundBreechesTest, LayoutOfTheOutlets)
{
    auto two = laidOut(ItemClass1322::TwoMiddlePattern, {{3, 110}, {4, 110}, {6, 30}});
    EXPECT_NEAR(two->K1.x, -(1.5 * 30 + 110), 1e-9);
    EXPECT_NEAR(two->K2.x, -two->K1.x, 1e-9);
    EXPECT_NEAR(two->C3.x, -two->C4.x, 1e-9);
    EXPECT_NEAR(two->K1.y, 300, 1e-9);
    auto none = laidOut(1, {});
    EXPECT_NEAR(none->K1.x, -20, 1e-9);
    EXPECT_NEAR(none->K2.x, 20, 1e-9);
    auto flush = laidOut(1, {});
    flush->option(ItemClass1322::FlushLeg)->value = 1;
    flush->placeOutletCentres();
    const Point3D outer = flush->C1.polarXY(flush->R[1], flush->A1 + 180);
    EXPECT_NEAR(outer.x, -100, 1e-9);
    auto centred = laidOut(ItemClass1322::CentredLegPattern, {});
    EXPECT_NEAR(VectorAngle(centred->C1.y, centred->C1.x, false, 0), 22.5 + 90, 1e-9);
    // The leg's end circle reaches y = L at its inner rim.
    EXPECT_NEAR(centred->K1.y, 300, 1e-9);
}

// Laid flat, every triangle between the rings keeps its sides: the rungs, both rails' steps and the
// diagonals equal their lengths in space.
TEST_F(RoundBreechesTest, DevelopmentKeepsTrueLengths)
{
    for (int pattern : {1, int(ItemClass1322::OneMiddlePattern), int(ItemClass1322::TwoMiddlePattern)}) {
        auto item = laidOut(pattern, {});
        std::vector<Point3D> a, b;
        item->buildRings(48, a, b);
        ASSERT_EQ(a.size(), b.size()) << pattern;
        const Rails rails = LayOutRails(a, b, 0, int(a.size()) - 1, RailSteps(), item->unitScale());
        const double tol = 1e-9 * 300;
        auto flat = [](const Point3& p, const Point3& q) { return std::hypot(q.x - p.x, q.y - p.y); };
        for (size_t k = 1; k < a.size(); ++k) {
            EXPECT_NEAR(flat(rails.a[k], rails.b[k]), a[k].distanceTo(b[k]), tol) << pattern << " rung " << k;
            EXPECT_NEAR(flat(rails.a[k - 1], rails.a[k]), a[k - 1].distanceTo(a[k]), tol) << pattern << " " << k;
            EXPECT_NEAR(flat(rails.b[k - 1], rails.b[k]), b[k - 1].distanceTo(b[k]), tol) << pattern << " " << k;
            EXPECT_NEAR(flat(rails.b[k - 1], rails.a[k]), b[k - 1].distanceTo(a[k]), tol) << pattern << " " << k;
        }
    }
}

// Option 3 turns the outlets' end marks of the first half only; the second half is the first's mirror
// image, of the same area.
TEST_F(RoundBreechesTest, OnlyTheFirstHalfCarriesTheEndMarkAngle)
{
    auto item = MakeBodyItem<ItemClass1322>(1, owner, {});
    item->option(ItemClass1322::FirstHalfMarkAngle)->value = 30;
    ASSERT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    ASSERT_GE(item->parts.count(), 2);
    std::vector<double> found[2];
    for (int half = 0; half < 2; ++half) {
        Island* outline = item->parts.at(half)->islands.at(0);
        for (IslandPath* path : outline->paths)
            for (PathElement* element : path->elements)
                if (auto* mark = dynamic_cast<MarkElement*>(element))
                    found[half].push_back(mark->value);
    }
    EXPECT_NE(std::find(found[0].begin(), found[0].end(), 120.0), found[0].end());
    EXPECT_EQ(std::find(found[1].begin(), found[1].end(), 120.0), found[1].end());
    EXPECT_NE(std::find(found[1].begin(), found[1].end(), 90.0), found[1].end());
    EXPECT_NEAR(item->parts.at(0)->islands.at(0)->signedArea(), item->parts.at(1)->islands.at(0)->signedArea(),
                1e-6);
}

// The database's marking setting for connector paths adds the square marks at both side seams, the main
// end and the legs' outer corners: eight to each half, the angled marks staying as they were.
TEST_F(RoundBreechesTest, MarkingSettingAddsTheSquareMarks)
{
    auto marks = [&](int setting) {
        takeoff().groupingOptionA = setting;
        auto item = MakeBodyItem<ItemClass1322>(1, owner, {});
        EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
        item->developFlatPattern();
        std::vector<int> counts;
        for (int half = 0; half < 2 && half < item->parts.count(); ++half) {
            int count = 0;
            for (IslandPath* path : item->parts.at(half)->islands.at(0)->paths)
                for (PathElement* element : path->elements)
                    count += dynamic_cast<MarkElement*>(element) != nullptr;
            counts.push_back(count);
        }
        return counts;
    };
    const std::vector<int> off = marks(0), on = marks(1);
    takeoff().groupingOptionA = 0;
    ASSERT_EQ(off.size(), 2u);
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0] - off[0], 8);
    EXPECT_EQ(on[1] - off[1], 8);
}

// Version 1 held option 0 only; version 2 adds the flush leg, version 3 the crotch marks' two angles. Pattern
// 1 hides the middle outlets' diameters and extensions, and every extension shows the special value's text.
Bytes BreechesRecord(int32_t version)
{
    const double values[] = {200, 150, 100, 125, 125, 300, 40, 22.5, 22.5, 50, 50, 50, 50, 50};
    const int32_t labels[] = {96, 1702, 1701, 76, 76, 197, 120, 1183, 1182, 1713, 1715, 1714, 1380, 1380};
    std::vector<Bytes> parameters;
    for (int32_t n = 0; n < 14; ++n) {
        const bool current = version == ItemClass1322::CurrentVersion;
        const bool hidden = current && (n == 3 || n == 4 || n == 12 || n == 13);
        const std::vector<int32_t> special = current && n >= 9 ? std::vector<int32_t>{553} : std::vector<int32_t>{};
        // A hidden dimension is stored as 0.
        parameters.push_back(LengthParameter(labels[n], n, hidden ? 0 : values[n], special,
                                             hidden ? ParameterHidden : ParameterInput,
                                             n == 7 || n == 8 ? UnitKindPlain : UnitKindLength));
    }
    std::vector<Bytes> options = {ChoiceOptionBlock(3948, 0, 0, {65, 66}, OptionKindChoice)};
    if (version >= 2)
        options.push_back(ChoiceOptionBlock(1124, 1, 0, {65, 66}, OptionKindChoice));
    if (version >= 3) {
        options.push_back(RangeOptionBlock(RangeOption::TypeId, 108, 2, 0, 0, 45, OptionKindNumber));
        options.push_back(RangeOptionBlock(RangeOption::TypeId, 4035, 3, 0, 0, 45, OptionKindNumber));
    }
    return ItemFile(ItemClass1322::TypeId, 1, version, parameters, options);
}

// The first record read, brought up to date and written again is the current one; CTest compares the two
// files with cmp.
TEST_F(RoundBreechesTest, FirstRecordUpgradesToTheCurrentOne)
{
    InstallTransitionClassesOnce();
    const std::string folder = std::string(BINARY_DIR) + "/items/transitions/golden/";
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string older = folder + "1322-version-1.bin", golden = folder + "1322-version-3.golden",
                      written = folder + "1322-version-3.rewritten";
    archivetest::WriteFileBytes(older, BreechesRecord(1));
    archivetest::WriteFileBytes(golden, BreechesRecord(ItemClass1322::CurrentVersion));
    std::unique_ptr<Item> item;
    {
        Archive archive(older.c_str(), ArchiveRead);
        item.reset(archive.readObjectAs<Item>());
        ASSERT_FALSE(archive.failed());
    }
    ASSERT_NE(dynamic_cast<ItemClass1322*>(item.get()), nullptr);
    item->ensureCalculated();
    EXPECT_EQ(item->parameterSetVersion, ItemClass1322::CurrentVersion);
    EXPECT_EQ(item->parameters.count(), 14);
    EXPECT_EQ(item->options.count(), 4);
    {
        Archive archive(written.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(item.get()), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    const Bytes current = BreechesRecord(ItemClass1322::CurrentVersion);
    EXPECT_EQ(archivetest::ReadFileBytes(written), current.v);
}

TEST_F(RoundBreechesTest, ChecksNameTheDimension)
{
    struct Case {
        int parameter;
        double value;
        int answer;
    } cases[] = {{7, 80, DimensionsValid}, {7, 80.5, 7}, {8, -1, 8}, {6, 4, 6}, {6, 5, DimensionsValid},
                 {13, -1, DimensionsValid}, {11, -1, 11}};
    for (const Case& c : cases) {
        auto item = MakeBodyItem<ItemClass1322>(1, owner, {{c.parameter, c.value}});
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.parameter << " " << c.value;
    }
}

} // namespace
} // namespace itemtest
