// The dimension records of the round mains with branches: each record value lands in the place its class's
// layout gives it (the record numbers are 1-based; dimensions, option values and further values).

#include "items/branches/ItemClass1239.h"
#include "items/branches/ItemClass1240.h"
#include "items/branches/ItemClass1244.h"
#include "items/branches/ItemClass1245.h"
#include "items/branches/ItemClass1261.h"
#include "items/branches/ItemClass1262.h"
#include "items/branches/tests/BranchTestKit.h"

#include "items/model/DimensionRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace itemtest {
namespace {

// Drives six item classes through one table of cases, checking that takeDimensionRecord moves
// record values to the right parameters and options. A case pairs a way of making the item with
// three lists of record number and target index. The test's loop fills a new record from those
// lists, hands it to a new item and walks the same lists again to compare. The items use the
// fixture's owner, and the fixture's SetUp has installed the classes beforehand.
class BranchRecordTest : public BranchItemTest {};

TEST_F(BranchRecordTest, RecordValuesLandInTheirPlaces)
{
    struct Case {
        // The owner is passed at the call, so the lambdas capture nothing and a new item is made
        // for each turn of the loop. Unlike makeBranchItem, they don't calculate the item before
        // the record is taken.
        std::function<std::unique_ptr<Item>(ItemOwner*)> make;
        std::vector<std::pair<int, int>> dimensions;   // record dimension, parameter
        std::vector<std::pair<int, int>> intoOptions;  // record option value, option
        std::vector<std::pair<int, int>> further;      // record further value, option
    };
    const Case cases[] = {
        {[](ItemOwner* o) -> std::unique_ptr<Item> {
             auto i = std::make_unique<ItemClass1239>(1);
             i->setOwner(o);
             return i;
         },
         {{1, 0}, {5, 1}, {17, 2}, {18, 3}, {4, 4}, {11, 5}, {12, 6}, {6, 7}, {8, 8}, {19, 10}},
         {{1, ItemClass1239::MainPieces}, {2, ItemClass1239::BranchPieces}},
         {{1, ItemClass1239::MainAllowance}, {2, ItemClass1239::Branch2Allowance}, {4, ItemClass1239::BranchValue}}},
        {[](ItemOwner* o) -> std::unique_ptr<Item> {
             // Differs from 1239 in leaving dimension 8 out and in taking further value 8, stored
             // at further[7], as the main's seam.
             auto i = std::make_unique<ItemClass1240>(1);
             i->setOwner(o);
             return i;
         },
         {{1, 0}, {5, 1}, {17, 2}, {18, 3}, {4, 4}, {11, 5}, {12, 6}, {6, 7}, {19, 10}},
         {{1, ItemClass1240::MainPieces}, {2, ItemClass1240::BranchPieces}},
         {{1, ItemClass1240::MainAllowance}, {2, ItemClass1240::Branch2Allowance}, {8, ItemClass1240::MainSeam}}},
        {[](ItemOwner* o) -> std::unique_ptr<Item> {
             // Here dimensions 16, 7 and 20 reach parameters 11, 14 and 17, and the option indices
             // come partly from piecesOption and allowanceOption.
             auto i = std::make_unique<ItemClass1262>(1);
             i->setOwner(o);
             return i;
         },
         {{1, 0}, {5, 1}, {4, 4}, {11, 5}, {12, 6}, {6, 7}, {16, 11}, {7, 14}, {20, 17}},
         {{1, ItemClass1262::MainPieces}, {2, ItemClass1262::piecesOption(1)}},
         {{2, ItemClass1262::allowanceOption(0)}, {4, ItemClass1262::CollarValue}, {9, ItemClass1262::MainSeam3}}},
        {[](ItemOwner* o) -> std::unique_ptr<Item> {
             // Dimension 8 fills three parameters: 8, 9 and 11 must all read 18.
             auto i = std::make_unique<ItemClass1261>(1);
             i->setOwner(o);
             return i;
         },
         {{1, 0}, {5, 1}, {17, 2}, {18, 3}, {4, 4}, {11, 5}, {12, 6}, {6, 7}, {8, 8}, {8, 9}, {19, 10}, {8, 11}},
         {{1, ItemClass1261::MainPieces}, {2, ItemClass1261::BranchPieces}},
         {{2, ItemClass1261::MainAllowance}, {3, ItemClass1261::Branch1Allowance}, {4, ItemClass1261::OpeningValue},
          {8, ItemClass1261::MainSeam2}, {9, ItemClass1261::MainSeam3}, {10, ItemClass1261::MainSeam4}}},
        // Pattern 1 keeps the first group's opening width and edge distances hidden: they take nothing.
        {[](ItemOwner* o) -> std::unique_ptr<Item> {
             // The table leaves parameters 6, 9 and 10 out. One dimension may serve both branch
             // groups: dimension 4 puts 14 into parameters 4 and 15, and dimension 14 puts 24 into
             // 7, 13 and 24.
             auto i = std::make_unique<ItemClass1244>(1);
             i->setOwner(o);
             return i;
         },
         {{1, 0},   {5, 1},   {17, 2},  {18, 3},  {4, 4},   {11, 5},  {14, 7},  {12, 8},
          {6, 11},  {13, 12}, {14, 13}, {19, 14}, {4, 15},  {11, 16}, {12, 17}, {6, 18},
          {8, 19},  {8, 20},  {19, 21}, {16, 22}, {13, 23}, {14, 24}, {7, 25}},
         {},
         {{1, ItemClass1244::MainAllowance}, {2, ItemClass1244::Branch1Allowance},
          {3, ItemClass1244::Branch2Allowance}, {4, ItemClass1244::OpeningClearance},
          {5, ItemClass1244::BranchAllowance1}, {6, ItemClass1244::BranchAllowance2}, {8, ItemClass1244::MainSeam}}},
        {[](ItemOwner* o) -> std::unique_ptr<Item> {
             // Option values 2 and 5 both go to BranchSeams. Both are set to 1, so the expected
             // result doesn't depend on which is taken last.
             auto i = std::make_unique<ItemClass1245>(1);
             i->setOwner(o);
             return i;
         },
         {{1, 0}, {5, 1}, {17, 2}, {18, 3}, {4, 4}, {11, 5}, {12, 6}, {6, 7}, {8, 8}, {19, 9}},
         {{1, ItemClass1245::MainSeams}, {2, ItemClass1245::BranchSeams}, {4, ItemClass1245::CollarSeam},
          {5, ItemClass1245::BranchSeams}},
         {{1, ItemClass1245::MainAllowance}, {2, ItemClass1245::Branch2Allowance}, {3, ItemClass1245::OpeningValue},
          {4, ItemClass1245::CollarValue}}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Item> item = c.make(&owner);
        DimensionRecord record;
        // Each dimension gets a value of its own, so one landing in another's place shows:
        // dimension 17 is stored at index 16 as 27. A number listed twice just writes the same
        // value again.
        for (const auto& [i, n] : c.dimensions)
            record.dimensions[i - 1] = 10 + i;
        for (const auto& [i, k] : c.intoOptions)
            record.options[i - 1] = 1;
        // Further values are 2 where option values are 1, which tells the two arrays apart after
        // they have both gone into the item's options.
        for (const auto& [i, k] : c.further)
            record.further[i - 1] = 2;
        EXPECT_EQ(item->takeDimensionRecord(record), 1);
        for (const auto& [i, n] : c.dimensions)
            EXPECT_EQ(item->parameterValue(n), 10 + i) << item->classId() << " dimension " << i;
        for (const auto& [i, k] : c.intoOptions)
            EXPECT_EQ(item->optionValue(k), 1) << item->classId() << " option value " << i;
        for (const auto& [i, k] : c.further)
            EXPECT_EQ(item->optionValue(k), 2) << item->classId() << " further value " << i;
    }
}

} // namespace
} // namespace itemtest
