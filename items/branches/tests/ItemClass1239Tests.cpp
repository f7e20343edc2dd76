// The round main with one or two branches: the branch pieces as stored in older sets (5 and 6 read as 3 and
// 4), the tap alone (871) without its main, the reducer's outlet on end 2, no branch refused and a square
// branch refused by its angle.

#include "items/branches/ItemClass1239.h"
#include "items/branches/tests/BranchTestKit.h"

#include "geometry/Part.h"
#include "items/components/RoundBranchPiece.h"
#include "foundation/Archive.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/model/tests/ItemRecordKit.h"

#include <gtest/gtest.h>

#include <string>

namespace itemtest {
namespace {

using B1239 = ItemClass1239;

// Drives ItemClass1239 from stored values to developed parts. Two tests give it older branch-piece
// values, one by setting the option and one through a record file read by an Archive, and expect
// ensureCalculated to leave current choices behind. The others take items from the fixture's
// makeBranchItem, change parameters through the references that parameterValue returns, and then
// read, check or develop them. A refusal from checkDimensions must also show in
// developFlatPattern, which is run afterwards and has to leave no parts.
class OneOrTwoTest : public BranchItemTest {};

TEST_F(OneOrTwoTest, StoredBranchPiecesReadAsTheirChoices)
{
    // The value read and the piece count are separate expectations because they part ways from 3
    // on: choice 3 means 4 pieces and choice 4 means 5. Stored 7 has no choice of its own and
    // reads as 3, the same as stored 5.
    struct Case {
        double stored, read;
        int pieces;
    } cases[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, 4}, {4, 4, 5}, {5, 3, 4}, {6, 4, 5}, {7, 3, 4}};
    for (const Case& c : cases) {
        // A new item for each stored value, since ensureCalculated rewrites the option and a
        // reused item would carry the last correction along.
        ItemClass1239 item(1);
        item.setOwner(&owner);
        item.option(B1239::BranchPieces)->value = c.stored;
        item.ensureCalculated();
        EXPECT_EQ(item.optionValue(B1239::BranchPieces), c.read) << c.stored;
        EXPECT_EQ(item.branchPieceCount(), c.pieces) << c.stored;
        EXPECT_EQ(static_cast<ChoiceOption*>(item.option(B1239::BranchPieces))->choices,
                  (std::vector<int32_t>{1132, 990, 991, 992, 4095}));
    }
}

// A first-set record written by hand from its layout (18 dimensions, options 0 to 7) holding the older
// branch-piece values 5 and 6: read back, brought up to date, they are the four pieces plain and cut.
TEST_F(OneOrTwoTest, FirstSetRecordReadsItsOlderBranchPieces)
{
    const std::string folder = std::string(BINARY_DIR) + "/items/branches/golden/";
    // CreateDirectoryA makes only the last folder of the path, so its parents must exist. It fails
    // harmlessly when the folder is already there, which is why the result is not looked at.
    CreateDirectoryA(folder.c_str(), nullptr);
    // Only the first pair names its type; the list's element type is deduced from it and {6, 4} is
    // converted to match.
    for (const auto& [stored, read] : {std::pair<double, double>{5, 3}, {6, 4}}) {
        std::vector<Bytes> p = {LengthParameter(1087, 0, 300), LengthParameter(1089, 1, 700),
                                LengthParameter(119, 2, 50), LengthParameter(77, 3, 50)};
        for (int k = 0; k < 2; ++k) {
            // Four main dimensions come first, then seven for each group: group 0 fills places 4
            // to 10 and group 1 places 11 to 17, which makes the 18 of the first set.
            const int g = 4 + 7 * k;
            p.push_back(LengthParameter(1088, g, 200));
            p.push_back(LengthParameter(1090, g + 1, 50));
            p.push_back(LengthParameter(3, g + 2, 45, {}, ParameterInput, UnitKindPlain));
            p.push_back(LengthParameter(1048, g + 3, 200));
            p.push_back(LengthParameter(967, g + 4, 0));
            p.push_back(LengthParameter(1091, g + 5, k == 0 ? 90 : 270, {}, ParameterInput, UnitKindPlain));
            p.push_back(LengthParameter(1380, g + 6, 50));
        }
        const std::vector<int32_t> allowances = {113, 114, 115};
        const std::vector<Bytes> o = {
            ChoiceOptionBlock(1127, 0, 1, {1131, 990, 991}, OptionKindChoice),
            ChoiceOptionBlock(1126, 1, stored, {1132, 990, 991, 992, 992, 4095, 4095}, OptionKindChoice),
            RangeOptionBlock(RangeOption::TypeId, 98, 2, 0, 0, 360, OptionKindNumber),
            ChoiceOptionBlock(98, 3, 0, {1694, 1695}, OptionKindChoice),
            ChoiceOptionBlock(1506, 4, 0, allowances, OptionKindChoice),
            ChoiceOptionBlock(1507, 5, 0, allowances, OptionKindChoice),
            ChoiceOptionBlock(1507, 6, 0, allowances, OptionKindChoice),
            RangeOptionBlock(RangeOption::TypeId, 1700, 7, 0, 0, 100, OptionKindNumber)};
        // The stored value is part of the name, so the two rounds write separate files; the cast
        // to int gives "5" rather than "5.000000".
        const std::string path = folder + "1239-version-1-pieces-" + std::to_string(int(stored)) + ".bin";
        archivetest::WriteFileBytes(path, ItemFile(ItemClass1239::TypeId, 1, 1, p, o));
        std::unique_ptr<Item> item;
        {
            // The inner block destroys the archive before the item is used. The failure flag has
            // to be asked for inside it, while the archive still exists.
            Archive archive(path.c_str(), ArchiveRead);
            item.reset(archive.readObjectAs<Item>());
            EXPECT_FALSE(archive.failed());
        }
        // The cast gives null both when nothing was read and when another class came back, so the
        // one assertion covers both. The unique_ptr keeps ownership; this pointer only looks.
        auto* older = dynamic_cast<ItemClass1239*>(item.get());
        ASSERT_NE(older, nullptr);
        older->setOwner(&owner);
        older->ensureCalculated();
        EXPECT_EQ(older->parameterSetVersion, ItemClass1239::CurrentVersion);
        EXPECT_EQ(older->optionValue(B1239::BranchPieces), read) << stored;
        EXPECT_EQ(static_cast<ChoiceOption*>(older->option(B1239::BranchPieces))->choices,
                  (std::vector<int32_t>{1132, 990, 991, 992, 4095}));
        // The record was written with 8 options and 18 dimensions. Bringing it up to date must add
        // the 6 options and 2 parameters that the current set has beyond those, and the result
        // must still pass the check.
        EXPECT_EQ(older->options.count(), 14);
        EXPECT_EQ(older->parameters.count(), 20);
        EXPECT_EQ(older->checkDimensions(0), DimensionsValid);
    }
}

TEST_F(OneOrTwoTest, TapAloneHasNoMain)
{
    auto item = makeBranchItem<ItemClass1239>(871);
    EXPECT_FALSE(item->isParameterActive(B1239::MainLength));
    EXPECT_FALSE(item->isOptionActive(B1239::MainPieces));
    // Without a main, the length comes from the first group's extension.
    EXPECT_EQ(item->length(), item->parameterValue(B1239::groupStart(0) + B1239::GroupExtension));
    EXPECT_EQ(item->primaryDrawFlag(), 2);
    EXPECT_EQ(item->checkDimensions(0), DimensionsValid);
    item->developFlatPattern();
    // The collar and its end's strip: no main piece.
    for (int i = 0; i < item->parts.count(); ++i)
        EXPECT_NE(std::string(item->parts.at(i)->name.c_str()), "Round duct");
    // The same class with pattern 1 is the counterpart: the draw flag goes from 2 to 1 and the
    // length is 700, no longer taken from a group.
    auto tee = makeBranchItem<ItemClass1239>(1);
    EXPECT_EQ(tee->primaryDrawFlag(), 1);
    EXPECT_EQ(tee->length(), 700);
}

TEST_F(OneOrTwoTest, ReducerOnlyForItsPattern)
{
    auto with = makeBranchItem<ItemClass1239>(890);
    // The reducer is looked at only after readDimensions, in both halves of the test, so a null
    // pointer for pattern 1 means that reading left it out.
    with->readDimensions();
    ASSERT_NE(with->reducer, nullptr);
    EXPECT_TRUE(with->isParameterActive(B1239::OutletDiameter));
    auto without = makeBranchItem<ItemClass1239>(1);
    without->readDimensions();
    EXPECT_EQ(without->reducer, nullptr);
    EXPECT_FALSE(without->isParameterActive(B1239::OutletDiameter));
}

TEST_F(OneOrTwoTest, RefusedSizes)
{
    // The answer is either a status or the number of the parameter to blame. A position of 650 is
    // answered with the first parameter of its group, not with the position itself, while a wrong
    // angle or extension is answered with its own number.
    struct Case {
        std::vector<std::pair<int, double>> values;
        int answer;
    } cases[] = {
        {{}, DimensionsValid},
        {{{B1239::groupStart(0), 0}, {B1239::groupStart(1), 0}}, DimensionsRefused},
        {{{B1239::groupStart(1) + B1239::GroupAngle, 90}}, B1239::groupStart(1) + B1239::GroupAngle},
        {{{B1239::groupStart(0) + B1239::GroupPosition, 650}}, B1239::groupStart(0)},
        {{{B1239::MainExtension1, -1}}, B1239::MainExtension1},
    };
    for (const Case& c : cases) {
        auto item = makeBranchItem<ItemClass1239>(1);
        for (const auto& [n, v] : c.values)
            item->parameterValue(n) = v;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.values.size();
        item->developFlatPattern();
        if (c.answer != DimensionsValid) {
            EXPECT_EQ(item->parts.count(), 0);
        }
    }
}

} // namespace
} // namespace itemtest
