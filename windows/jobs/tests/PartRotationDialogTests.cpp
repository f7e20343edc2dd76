// Turning the parts the part check chose: the goals on a rectangle drawn turned, the angle and limit given
// to free and restricted parts, parts with pieces on sheets left alone, and the dialog driven to OK.

#include "windows/jobs/PartRotationDialog.h"

#include "controls/tests/ControlHost.h"
#include "framework/MessageBox.h"
#include "framework/tests/ModalScript.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/PartRotationChoice.h"
#include "jobs/PartRotator.h"
#include "tables/machines/ColourTable.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/RectangleParts.h"
#include "database/Database.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <memory>

namespace {

// A 200 x 100 rectangle drawn 30 degrees round: its own angle is 0, its box is not its sides.
JobPart* AddTurnedRectangle(JobItem& item)
{
    Part* geometry = MakeRectanglePart(Extent::fromBounds(0, 0, 200, 100), IslandOuter, "CT", 0);
    geometry->rotate(Point3(100, 50, 0), 30, false);
    auto* part = new JobPart(&item, geometry, 0, 0, 1, 1, 0);
    part->number = ++item.partCount;
    item.parts.insertAt(part);
    return part;
}

// The box of the part drawn turned by the angle.
Extent TurnedBoxAt(const JobPart& part, double angle)
{
    std::unique_ptr<Part> copy(part.geometry->clone());
    copy->rotate(Point3(100, 50, 0), angle, false);
    Extent box;
    copy->extents(box, MaskSelectableAll);
    return box;
}

TEST(PartRotationDialog, TheGoalsTurnTheChosenSideOfATurnedRectangleToTheAim)
{
    JobItem item;
    JobPart* part = AddTurnedRectangle(item);
    const struct {
        int goal;
        double aim;
    } cases[] = {{PartRotator::GoalShortSide, 100}, {PartRotator::GoalLongSide, 200}, {PartRotator::GoalLongSide, 210}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.aim);
        const double angle = PartGoalAngle(*part, c.goal, c.aim);
        const Extent box = TurnedBoxAt(*part, angle);
        const double side = c.goal == PartRotator::GoalShortSide ? std::min(box.width(), box.height())
                                                                  : std::max(box.width(), box.height());
        // The search halves its step down to about a degree: a side within a few millimetres.
        EXPECT_NEAR(side, c.aim, 4.0) << angle;
    }
}

TEST(PartRotationDialog, FreePartsTakeASetAngleRestrictedOnesAFixedOneAndPlacedOnesKeepTheirs)
{
    JobItem item;
    JobPart* free = AddTurnedRectangle(item);
    JobPart* restricted = AddTurnedRectangle(item);
    JobPart* placed = AddTurnedRectangle(item);
    placed->placed = 1;
    placed->setSetAngle(12);

    PartRotationChoice choice;
    choice.angle = 90;
    EXPECT_EQ(ApplyPartRotation({free, placed}, choice), (std::vector<JobPart*>{placed}));
    EXPECT_EQ(free->rotationStep, 360);
    EXPECT_EQ(free->setAngle, 90);
    EXPECT_EQ(free->outputAngle(), 90);
    EXPECT_EQ(placed->setAngle, 12);
    EXPECT_EQ(placed->rotationStep, 360);

    const struct {
        int limit;
        double step;
    } limits[] = {{PartRotationChoice::LimitFixed, 0}, {PartRotationChoice::LimitStep, 30}};
    for (const auto& l : limits) {
        SCOPED_TRACE(l.limit);
        choice.limit = l.limit;
        choice.step = 30;
        choice.angle = 45;
        EXPECT_TRUE(ApplyPartRotation({restricted}, choice).empty());
        EXPECT_EQ(restricted->rotationStep, l.step);
        EXPECT_EQ(restricted->fixedAngle, 45);
        EXPECT_FALSE(restricted->hasSetAngle());
        EXPECT_EQ(restricted->outputAngle(), 45);
    }
}

TEST(PartRotationDialog, NinetyTypedAndOkTurnsThePartsAndNamesThePlacedOne)
{
    ControlHostApp();
    OpenTestDictionary();
    // The preview draws on the colour table's sheet colour.
    RegisterMachineTables();
    ColoursOf(GetDatabase()).supplyDefaults();
    ControlHost host(IntRect(20, 20, 600, 420));
    JobItem item;
    item.itemName = "Plate";
    JobPart* free = AddTurnedRectangle(item);
    JobPart* placed = AddTurnedRectangle(item);
    placed->placed = 2;
    PartRotationDialog dialog(&host, {free, placed});
    ModalScript script;
    script
        .then([] {
            HWND shown = ShownThreadDialog(nullptr);
            if (!shown || !GetDlgItem(shown, PartRotationDialog::ItemAngle))
                return false;
            SetDlgItemTextA(shown, PartRotationDialog::ItemAngle, "90");
            SaveScreenshot("part-rotation-dialog");
            ClickItem(shown, IDOK);
            return true;
        });
    // The box that names the placed part answers itself and is kept.
    String told;
    const bool wasUnattended = SetUnattended(true, &told);
    script.start();
    dialog.run(1);
    script.stop();
    SetUnattended(wasUnattended, nullptr);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(dialog.accepted);
    EXPECT_EQ(free->outputAngle(), 90);
    EXPECT_EQ(placed->outputAngle(), 0);
    EXPECT_EQ(dialog.keptParts(), (std::vector<JobPart*>{placed}));
    EXPECT_NE(std::string(told.c_str()).find("Item Plate, Part 2"), std::string::npos) << told.c_str();
}

}  // namespace
