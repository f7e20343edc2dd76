// The reducing tee with added branch groups: a new object without groups, each type's defaults, the
// chooser's command adding a group (and a cancel adding none), the measures carried between the two
// conventions, the percentage left unset, the cone's length, a record claiming far more groups than it
// holds, and branches off the cone refused and not drawn.

#include "items/branches/ItemClass1302.h"
#include "items/branches/tests/BranchTestKit.h"

#include "foundation/Archive.h"
#include "foundation/String.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "items/components/ConeBranchTap.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/Option.h"
#include "items/model/OptionChoice.h"
#include "items/model/Parameter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace itemtest {
namespace {

using T1302 = ItemClass1302;

int Picked1302 = 0;
int Asked1302 = 0;

bool Choose1302(const char*, const char*, const int* messages, int& selection)
{
    ++Asked1302;
    int count = 0;
    while (messages[count] != EndOfOptionMessages)
        ++count;
    if (Picked1302 < 0 || Picked1302 >= count)
        return false;
    selection = Picked1302;
    return true;
}

class ReducingTeeTest : public BranchItemTest {
protected:
    void TearDown() override
    {
        TheItemModelHooks().chooseOption = nullptr;
        BranchItemTest::TearDown();
    }
    // A reducer from 400 to 250 over 850.
    std::unique_ptr<T1302> tee()
    {
        auto item = makeBranchItem<T1302>(1);
        item->parameterValue(ReducingMain::Diameter1) = 400;
        item->parameterValue(ReducingMain::Diameter2) = 250;
        return item;
    }
    static double groupValue(T1302& item, int i, int j) { return item.parameterValue(T1302::groupStart(i) + j); }
};

TEST_F(ReducingTeeTest, GroupsComeWithTheirTypesDefaults)
{
    owner.setting = 1;   // centre-line measures: the defaults stand as given
    auto item = tee();
    EXPECT_EQ(item->groupCount(), 0);
    EXPECT_EQ(item->parameters.count(), 5);
    EXPECT_EQ(item->options.count(), 5);
    struct Case {
        int type;
        double diameter, length, position, offset;
        int offsetLabel;
    } cases[] = {{0, 200, 500, 400, 0, 967}, {1, 200, 500, 400, 0, 967}, {2, 400, 800, 200, 0, 967},
                 {3, 200, 500, 400, 15, 4035}};
    for (const Case& c : cases) {
        item->addBranchGroup(c.type);
        const int i = item->groupCount() - 1;
        EXPECT_EQ(item->classInts[0], i + 1);
        EXPECT_DOUBLE_EQ(groupValue(*item, i, T1302::BranchDiameter), c.diameter) << c.type;
        EXPECT_DOUBLE_EQ(groupValue(*item, i, T1302::BranchLength), c.length) << c.type;
        EXPECT_DOUBLE_EQ(groupValue(*item, i, T1302::BranchPosition), c.position) << c.type;
        EXPECT_DOUBLE_EQ(groupValue(*item, i, T1302::BranchOffset), c.offset) << c.type;
        EXPECT_EQ(item->parameter(T1302::groupStart(i) + T1302::BranchOffset)->label, c.offsetLabel) << c.type;
        EXPECT_DOUBLE_EQ(item->optionValue(T1302::groupStart(i) + T1302::BranchType), c.type);
        EXPECT_FALSE(item->isParameterActive(T1302::groupStart(i) + T1302::BranchHeight)) << "hidden";
        EXPECT_EQ(item->parameter(T1302::groupStart(i))->group, i + 1);
    }
    EXPECT_EQ(item->parameters.count(), 5 + 4 * 8);
    EXPECT_EQ(item->options.count(), 5 + 4 * 8);
    // Each group declared its end and its seam as it came: two main ends and one seam before them.
    EXPECT_EQ(item->connectorPairs.size(), 4u);
    int seams = 0;
    for (const std::string& call : owner.calls)
        seams += call.rfind("addSeam", 0) == 0 ? 1 : 0;
    EXPECT_EQ(seams, 4);
    EXPECT_EQ(item->redeclaresAttachments(), 1) << "the main's ends are not declared yet";
    item->connectorPairs.clear();
    item->declareConnectors();
    EXPECT_EQ(item->connectorPairs.size(), 6u);
    EXPECT_EQ(item->redeclaresAttachments(), 0) << "every end declared: a refresh keeps them";
}

TEST_F(ReducingTeeTest, TheCommandAddsTheChosenTypeAndACancelNothing)
{
    owner.setting = 1;
    TheItemModelHooks().chooseOption = Choose1302;
    auto item = tee();
    String label;
    EXPECT_EQ(item->valueFor(label), 1);
    EXPECT_STREQ(label.c_str(), "Add");
    Asked1302 = 0;
    Picked1302 = 2;
    item->optionDialog();
    Picked1302 = -1;
    item->optionDialog();
    EXPECT_EQ(Asked1302, 2);
    ASSERT_EQ(item->groupCount(), 1);
    EXPECT_DOUBLE_EQ(groupValue(*item, 0, T1302::BranchDiameter), 400);
    EXPECT_DOUBLE_EQ(groupValue(*item, 0, T1302::BranchLength), 800);
    EXPECT_DOUBLE_EQ(groupValue(*item, 0, T1302::BranchPosition), 200);
    EXPECT_EQ(item->parameters.count(), 13);
}

// Surface and back: each given position and length comes back; a type-1 group is left as it is and a
// position not given stays not given.
TEST_F(ReducingTeeTest, MeasuresBetweenTheConventions)
{
    for (int type = 0; type < 4; ++type)
        for (double angle : {45.0, 60.0, 90.0})
            for (double position : {300.0, SpecialValueBase}) {
                owner.setting = 1;
                auto item = tee();
                item->addBranchGroup(type);
                item->parameterValue(T1302::groupStart(0) + T1302::BranchAngle) = angle;
                item->parameterValue(T1302::groupStart(0) + T1302::BranchPosition) = position;
                const double length = groupValue(*item, 0, T1302::BranchLength);
                item->radiusToThroat();
                const double surfaceLength = groupValue(*item, 0, T1302::BranchLength);
                const double surfacePosition = groupValue(*item, 0, T1302::BranchPosition);
                EXPECT_TRUE(std::isfinite(surfaceLength) && std::isfinite(surfacePosition));
                if (type == 1 || position == SpecialValueBase) {
                    EXPECT_DOUBLE_EQ(surfacePosition, position) << type << " " << angle;
                }
                if (type == 1) {
                    EXPECT_DOUBLE_EQ(surfaceLength, length);
                } else {
                    EXPECT_LT(surfaceLength, length) << type << " " << angle << ": shorter from the surface";
                }
                item->radiusToCentre();
                EXPECT_EQ(groupValue(*item, 0, T1302::BranchPosition) == SpecialValueBase, position == SpecialValueBase);
                if (position != SpecialValueBase) {
                    EXPECT_NEAR(groupValue(*item, 0, T1302::BranchPosition), position, 1e-6) << type << " " << angle;
                    EXPECT_NEAR(groupValue(*item, 0, T1302::BranchLength), length, 1e-6) << type << " " << angle;
                }
            }
}

// Centre-line inputs reach the components as the surface values the conversion stores: the same foot and
// length whether the job item measures to the centre lines or the values were converted first.
TEST_F(ReducingTeeTest, CentreLineInputsBuildWhatTheirSurfaceValuesBuild)
{
    for (int type : {0, 2, 3}) {
        owner.setting = 1;
        auto centre = tee();
        centre->addBranchGroup(type);
        centre->parameterValue(T1302::groupStart(0) + T1302::BranchPosition) = 350;
        centre->readDimensions();
        ASSERT_EQ(centre->branches.size(), 1u) << type;
        const double foot = centre->branches[0].piece->foot, length = centre->branches[0].piece->length;
        centre->radiusToThroat();
        owner.setting = 0;
        centre->readDimensions();
        ASSERT_EQ(centre->branches.size(), 1u);
        EXPECT_NEAR(centre->branches[0].piece->foot, foot, 1e-9) << type;
        EXPECT_NEAR(centre->branches[0].piece->length, length, 1e-9) << type;
    }
}

// The percentage not given (message 44): the outlet and every branch diameter stay the user's inputs;
// given (and the database asking for percentages), they follow the inlet.
TEST_F(ReducingTeeTest, PercentageNotGivenKeepsTheDiametersInputs)
{
    auto item = tee();
    item->addBranchGroup(0);
    item->addBranchGroup(2);
    EXPECT_EQ(item->optionValue(ReducingMain::Percentage), SpecialValueBase);
    item->readDimensions();
    for (int n : {int(ReducingMain::Diameter2), T1302::groupStart(0), T1302::groupStart(1)})
        EXPECT_TRUE(item->isParameterInput(n)) << n;
    EXPECT_DOUBLE_EQ(item->parameterValue(ReducingMain::Diameter2), 250);

    takeoff().percentageDimensions = 1;
    item->optionValue(ReducingMain::Percentage) = 50;
    item->readDimensions();
    EXPECT_DOUBLE_EQ(item->parameterValue(ReducingMain::Diameter2), 200);
    EXPECT_EQ(item->parameter(ReducingMain::Diameter2)->state, ParameterCalculated);
    ASSERT_EQ(item->branches.size(), 2u);
    EXPECT_DOUBLE_EQ(item->branches[0].piece->d, 200) << "half the inlet";
    takeoff().percentageDimensions = 0;
}

TEST_F(ReducingTeeTest, LengthIsTheConesLength)
{
    auto item = tee();
    item->parameterValue(ReducingMain::Length) = 920;
    EXPECT_DOUBLE_EQ(item->length(), 920);
}

// A stored record whose count claims a million groups reads back with the groups it holds.
TEST_F(ReducingTeeTest, ACountBeyondTheRecordIsClamped)
{
    auto item = tee();
    item->addBranchGroup(0);
    item->addBranchGroup(3);
    item->classInts[0] = 1000000;
    const std::string path = std::string(BINARY_DIR) + "/items/branches/tee-1302-count.bin";
    {
        Archive archive(path.c_str(), ArchiveWrite);
        ASSERT_EQ(archive.writeObject(item.get()), 1);
        ASSERT_EQ(archive.close(), 1);
    }
    std::unique_ptr<Item> read;
    {
        Archive archive(path.c_str(), ArchiveRead);
        read.reset(archive.readObjectAs<Item>());
        EXPECT_FALSE(archive.failed());
    }
    auto* back = dynamic_cast<T1302*>(read.get());
    ASSERT_NE(back, nullptr);
    back->setOwner(&owner);
    EXPECT_EQ(back->groupCount(), 2);
    back->readDimensions();
    EXPECT_EQ(back->branches.size(), 2u);
    back->classInts[0] = -5;
    EXPECT_EQ(back->groupCount(), 0);
}

// A branch beyond the cone's end, one lying along it, and a cylinder: refused, and the development draws
// the rest without a number that is none.
TEST_F(ReducingTeeTest, BranchesOffTheConeAreRefusedAndNotDrawn)
{
    struct Case {
        int type;
        double angle, position;
        int answer;
    } cases[] = {{0, 45, 300, DimensionsValid}, {0, 45, 2000, DimensionsRefused}, {2, 45, 2000, DimensionsRefused},
                 {3, 0, 300, DimensionsRefused}, {1, 180, 300, DimensionsRefused}};
    for (const Case& c : cases) {
        auto item = tee();
        item->addBranchGroup(c.type);
        item->parameterValue(T1302::groupStart(0) + T1302::BranchAngle) = c.angle;
        item->parameterValue(T1302::groupStart(0) + T1302::BranchPosition) = c.position;
        EXPECT_EQ(item->checkDimensions(0), c.answer) << c.type << " " << c.position;
        item->developFlatPattern();
        ASSERT_GE(item->parts.count(), 1);
        if (c.answer != DimensionsValid)
            EXPECT_EQ(item->parts.count(), 1) << "the main alone";
        else
            EXPECT_GT(item->parts.count(), 1);
        for (Part* part : item->parts) {
            Extent e;
            part->extents(e, MaskContour);
            EXPECT_TRUE(std::isfinite(e.min.x) && std::isfinite(e.max.y)) << c.type;
        }
    }
    auto cylinder = tee();
    cylinder->parameterValue(ReducingMain::Diameter2) = 400;
    cylinder->addBranchGroup(0);
    EXPECT_EQ(cylinder->checkDimensions(0), ReducingMain::Diameter1);
    cylinder->developFlatPattern();
    EXPECT_GE(cylinder->parts.count(), 1);
}

} // namespace
} // namespace itemtest
