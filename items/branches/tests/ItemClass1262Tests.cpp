// The round main with four branch groups: the centred position of each type, the measures brought to the
// surface and back for all seven types, every type square to the main in both conventions, no branch at
// all refused, and the first stored set brought up to the current one.

#include "items/branches/ItemClass1262.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Archive.h"
#include "items/components/BranchTap.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/tests/ItemRecordKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace itemtest {
namespace {

using F1262 = ItemClass1262;

class FourGroupsTest : public BranchItemTest {
protected:
    std::unique_ptr<ItemClass1262> tee()
    {
        auto item = makeBranchItem<ItemClass1262>(1);
        return item;
    }
};

bool Finite1262(ItemClass1262& item)
{
    for (int c = 0; c < item.collars.count(); ++c) {
        const BranchTap* t = item.collars.at(c);
        if (!std::isfinite(t->position) || !std::isfinite(t->branchLength) || std::fabs(t->position) > 1e9)
            return false;
    }
    return true;
}

// With the defaults (group 1 tapered, no allowances, on the surface) a centred position is
// ((850 - 150) - 2 x 150 / tan 45) / 2 = 200; the other types by their own rules.
TEST_F(FourGroupsTest, CentredPositionByType)
{
    struct Case {
        int type;
        double position;
    } cases[] = {{3, 200}, {1, (700 - 150) / 2.0}, {2, (700 - 150) / 2.0}, {0, (850 - 150 * std::sqrt(2.0)) / 2},
                 {4, 2147483647.0}, {6, 2147483647.0}};
    for (const Case& c : cases) {
        auto item = tee();
        item->optionValue(F1262::typeOption(0)) = c.type;
        item->parameterValue(F1262::groupStart(0) + F1262::GroupPosition) = SpecialValueBase;
        item->readDimensions();
        EXPECT_NEAR(item->parameterValueOrFallback(F1262::groupStart(0) + F1262::GroupPosition), c.position, 1e-9) << c.type;
    }
}

TEST_F(FourGroupsTest, SurfaceAndBackRestoresEveryType)
{
    for (int type = 0; type <= 6; ++type)
        for (double angle : {45.0, 60.0, 90.0}) {
            auto item = tee();
            for (int k = 0; k < F1262::GroupCount; ++k)
                item->optionValue(F1262::typeOption(k)) = type;
            item->parameterValue(F1262::groupStart(1) + F1262::GroupAngle) = angle;
            std::vector<double> before;
            for (int n = 0; n < 32; ++n)
                before.push_back(item->parameterValue(n));
            item->radiusToThroat();
            for (int n = 0; n < 32; ++n)
                EXPECT_TRUE(std::isfinite(item->parameterValue(n)) && std::fabs(item->parameterValue(n)) < 1e9)
                    << type << " " << n;
            item->radiusToCentre();
            for (int n = 0; n < 32; ++n)
                EXPECT_NEAR(item->parameterValue(n), before[size_t(n)], 1e-9) << type << " " << angle << " " << n;
        }
}

// Every type square to the main, on the surface and on the centre line: types 0 to 3 valid with finite
// collars; a rectangular branch given on the centre line has no surface position there (the tangent's
// pole), and the check names its angle.
TEST_F(FourGroupsTest, SquareBranchOfEveryType)
{
    const int angle = F1262::groupStart(0) + F1262::GroupAngle;
    for (int centreLine : {0, 1})
        for (int type = 0; type <= 6; ++type) {
            auto item = tee();
            owner.setSettingWord(centreLine);
            item->optionValue(F1262::typeOption(0)) = type;
            item->parameterValue(angle) = 90;
            item->parameterValue(F1262::groupStart(0) + F1262::GroupLength) = 300;
            const int answer = item->checkDimensions(0);
            if (F1262::isRectangular(type) && centreLine)
                EXPECT_EQ(answer, angle) << type;
            else
                EXPECT_EQ(answer, DimensionsValid) << type << " " << centreLine;
            EXPECT_TRUE(Finite1262(*item)) << type << " " << centreLine;
            item->developFlatPattern();
            if (answer != DimensionsValid) {
                EXPECT_EQ(item->parts.count(), 0);
            }
            owner.setSettingWord(0);
        }
}

TEST_F(FourGroupsTest, NoBranchIsRefused)
{
    auto item = tee();
    for (int k = 0; k < F1262::GroupCount; ++k)
        item->parameterValue(F1262::groupStart(k)) = 0;
    EXPECT_EQ(item->checkDimensions(0), DimensionsRefused);
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 0);
}

// Main pieces 0: no main, the branches still developed; a branch at pieces choice 0 adds none but is
// still built and checked.
TEST_F(FourGroupsTest, PiecesOfMainAndBranches)
{
    auto item = tee();
    item->developFlatPattern();
    const int all = item->parts.count();
    EXPECT_GT(all, 4);
    item->optionValue(F1262::MainPieces) = 0;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), all - 1);
    for (int k = 0; k < F1262::GroupCount; ++k)
        item->optionValue(F1262::piecesOption(k)) = 0;
    item->developFlatPattern();
    EXPECT_EQ(item->parts.count(), 0);
    EXPECT_EQ(item->collars.count(), 4);
    EXPECT_EQ(item->branchPieces(0), 0);
    item->optionValue(F1262::piecesOption(0)) = 3;
    EXPECT_EQ(item->branchPieces(0), 4);
}

// The first stored set: 32 parameters and 20 options; the steps add the rectangular heights (100), options
// 20 and 21 (0), and option 17 offers the same pieces as the others.
TEST_F(FourGroupsTest, FirstSetGainsTheLaterSteps)
{
    const std::string folder = std::string(BINARY_DIR) + "/items/branches/golden/";
    CreateDirectoryA(folder.c_str(), nullptr);
    std::vector<Bytes> p = {LengthParameter(1087, 0, 300), LengthParameter(1089, 1, 850), LengthParameter(119, 2, 0),
                            LengthParameter(77, 3, 0)};
    const double d[] = {150, 100, 100, 100}, a[] = {45, 45, 90, 45}, at[] = {200, 50, 375, 550},
                 turn[] = {90, 270, 270, 270};
    for (int k = 0; k < 4; ++k) {
        const int g = 4 + 7 * k;
        p.push_back(LengthParameter(1088, g, d[k]));
        p.push_back(LengthParameter(1090, g + 1, 150));
        p.push_back(LengthParameter(3, g + 2, a[k], {}, ParameterInput, UnitKindPlain));
        p.push_back(LengthParameter(1048, g + 3, at[k]));
        p.push_back(LengthParameter(967, g + 4, 0));
        p.push_back(LengthParameter(1091, g + 5, turn[k], {}, ParameterInput, UnitKindPlain));
        p.push_back(LengthParameter(1047, g + 6, 0));
    }
    const int32_t range = RangeOption::TypeId;
    const std::vector<int32_t> allowances = {113, 114, 115};
    std::vector<Bytes> o = {ChoiceOptionBlock(1127, 0, 1, {1131, 990, 991, 1125, 992}, OptionKindChoice),
                            RangeOptionBlock(range, 1128, 1, 0, 0, 360, OptionKindNumber),
                            RangeOptionBlock(range, 1129, 2, 0, 0, 360, OptionKindNumber),
                            RangeOptionBlock(range, 1130, 3, 0, 0, 360, OptionKindNumber),
                            RangeOptionBlock(range, 98, 4, 0, 0, 360, OptionKindNumber),
                            ChoiceOptionBlock(1506, 5, 0, allowances, OptionKindChoice)};
    const double types[] = {3, 2, 0, 1}, pieces[] = {2, 1, 1, 1};
    for (int k = 0; k < 4; ++k) {
        o.push_back(ChoiceOptionBlock(2607, 3 * k + 6, types[k], {2608, 2610, 2609, 2611}, OptionKindChoice));
        o.push_back(ChoiceOptionBlock(1507, 3 * k + 7, 0, allowances, OptionKindChoice));
        // The last group's pieces were stored with the main's choices.
        o.push_back(ChoiceOptionBlock(1126, 3 * k + 8, pieces[k],
                                      k == 3 ? std::vector<int32_t>{1132, 990, 991, 1125, 992}
                                             : std::vector<int32_t>{1132, 990, 991, 992},
                                      OptionKindChoice));
    }
    o.push_back(RangeOptionBlock(range, 1733, 18, 0, -100, 100, OptionKindNumber));
    o.push_back(RangeOptionBlock(range, 1700, 19, 0, 0, 100, OptionKindNumber));
    const std::string path = folder + "1262-version-1.bin";
    archivetest::WriteFileBytes(path, ItemFile(F1262::TypeId, 1, 1, p, o));
    std::unique_ptr<Item> older;
    {
        Archive archive(path.c_str(), ArchiveRead);
        older.reset(archive.readObjectAs<Item>());
        EXPECT_FALSE(archive.failed());
    }
    auto* item = dynamic_cast<ItemClass1262*>(older.get());
    ASSERT_NE(item, nullptr);
    item->ensureCalculated();
    EXPECT_EQ(item->parameterSetVersion, F1262::CurrentVersion);
    ASSERT_EQ(item->parameters.count(), 36);
    ASSERT_EQ(item->options.count(), 22);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(item->parameter(F1262::heightOf(k))->value, 100);
        EXPECT_EQ(item->parameter(F1262::groupStart(k))->group, k + 1);
        EXPECT_EQ(item->option(F1262::typeOption(k))->group, k + 1);
        EXPECT_EQ(static_cast<ChoiceOption*>(item->option(F1262::typeOption(k)))->choices.size(), 7u);
    }
    EXPECT_EQ(item->parameter(F1262::MainLength)->group, 0);
    EXPECT_EQ(item->option(F1262::EndTaper)->value, 0);
    EXPECT_EQ(item->option(F1262::ShoeSeamStart)->value, 0);
    EXPECT_EQ(static_cast<ChoiceOption*>(item->option(F1262::piecesOption(3)))->choices,
              (std::vector<int32_t>{1132, 990, 991, 992}));
    // What it writes then is what a new item writes.
    ItemClass1262 fresh(1);
    fresh.ensureCalculated();
    auto bytes = [&](Item& i, const std::string& name) {
        {
            Archive archive((folder + name).c_str(), ArchiveWrite);
            EXPECT_EQ(archive.writeObject(&i), 1);
            EXPECT_EQ(archive.close(), 1);
        }
        return archivetest::ReadFileBytes(folder + name);
    };
    EXPECT_EQ(bytes(*item, "1262-upgraded.bin"), bytes(fresh, "1262-new.bin"));
}

} // namespace
} // namespace itemtest
