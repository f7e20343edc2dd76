// The cutting-sequence and element-end modes with real mouse input: clicks place islands in their cutting
// order, the right button places every island up to the one clicked, a full round starts again; an end
// dragged with the right button takes its neighbour's end with it, and every release leaves an undo step.

#include "EditorTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace editortest;

namespace {

void SequenceClick(PartCanvas& canvas, const Point3& world, bool right)
{
    const IntPoint p = ScreenPointOf(canvas, world);
    SendMouse(0, p.x, p.y);
    PumpMessages(20);
    SendMouse(right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN, p.x, p.y);
    PumpMessages(10);
    SendMouse(right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP, p.x, p.y);
    PumpMessages(30);
}

class SequenceOnScreen : public MouseModeTest {
protected:
    // Four 100 x 100 squares in a row, 50 apart, their x telling them apart; in the given mode.
    PartCanvas& open(int mode)
    {
        auto* part = new Part;
        for (int i = 0; i < 4; ++i)
            part->appendIsland(KitRectangle(150.0 * i, 0, 100, 100));
        return openPart(part, "sequence", mode);
    }
    // The squares in part order, by their left edge over 150.
    std::string order() const
    {
        std::string s;
        for (Island* island : editor->canvas->workingPart->islands) {
            Extent box;
            island->invalidate(true);
            island->extents(box, MaskContour);
            s += std::to_string(static_cast<int>(box.minX() / 150));
        }
        return s;
    }
    // On the left edge of square n.
    static Point3 onSquare(int n) { return Point3(150.0 * n, 50); }
};

}  // namespace

TEST_F(SequenceOnScreen, ClicksPlaceIslandsInOrderAndAPlacedOneStaysWhereItIs)
{
    PartCanvas& c = open(ModeSequence);
    ASSERT_EQ(order(), "0123");
    SequenceClick(c, onSquare(2), false);
    EXPECT_EQ(order(), "2013");
    SequenceClick(c, onSquare(3), false);
    EXPECT_EQ(order(), "2301");
    // Placed already: nothing moves, though the click has its undo step.
    const int steps = c.undoHistory.count();
    SequenceClick(c, onSquare(2), false);
    EXPECT_EQ(order(), "2301");
    EXPECT_EQ(c.selection.count(), 2);
    EXPECT_EQ(c.undoHistory.count(), steps + 1);
    // The last two placed make a full round: the labels start the next one.
    SequenceClick(c, onSquare(1), false);
    SequenceClick(c, onSquare(0), false);
    EXPECT_EQ(order(), "2310");
    c.invalidate();
    c.update();
    PumpMessages(30);
    EXPECT_EQ(c.selection.count(), 0) << "a new round";
    SequenceClick(c, onSquare(0), false);
    EXPECT_EQ(order(), "0231");
}

TEST_F(SequenceOnScreen, TheRightButtonPlacesEveryIslandUpToTheClickedOne)
{
    PartCanvas& c = open(ModeSequence);
    SequenceClick(c, onSquare(2), true);
    EXPECT_EQ(c.selection.count(), 3);
    EXPECT_EQ(order(), "0123") << "their order stays";
    for (int n = 0; n < 3; ++n)
        EXPECT_GE(c.selectionIndexOf(c.workingPart->island(n)), 0) << n;
    EXPECT_LT(c.selectionIndexOf(c.workingPart->island(3)), 0);
}

TEST_F(SequenceOnScreen, EveryReleaseInTheElementEndModeLeavesAnUndoStepAndADragMovesBothEnds)
{
    PartCanvas& c = open(ModeElementEnds);
    int steps = c.undoHistory.count();
    // A left click far from any gap closes nothing, and still records its step.
    SequenceClick(c, Point3(125, 200), false);
    EXPECT_EQ(c.undoHistory.count(), ++steps);
    // The top left corner of square 0 dragged with the right button to (20, 130).
    const IntPoint a = ScreenPointOf(c, Point3(0, 100));
    SendMouse(0, a.x + 2, a.y);
    PumpMessages(20);
    SendMouse(MOUSEEVENTF_RIGHTDOWN, a.x + 2, a.y);
    PumpMessages(20);
    SendMouse(0, a.x, a.y);
    PumpMessages(20);
    SendMouse(MOUSEEVENTF_RIGHTUP, a.x, a.y);
    PumpMessages(20);
    EXPECT_EQ(c.undoHistory.count(), ++steps) << "a press and release on the spot";
    DragBetween(c, Point3(0, 100), Point3(20, 130), true);
    EXPECT_EQ(c.undoHistory.count(), ++steps);
    const Point3 corner(20, 130);
    const double pixel = 1.5 * c.pixelLength(1);
    Island* square = nullptr;
    for (Island* island : c.workingPart->islands) {
        Extent box;
        island->invalidate(true);
        island->extents(box, MaskContour);
        if (box.minX() < 50)
            square = island;
    }
    ASSERT_NE(square, nullptr);
    // KitRectangle runs up the left side first: its end and the top's start moved together.
    PathElement* left = square->path(0)->elements.at(0);
    PathElement* top = square->path(0)->elements.at(1);
    EXPECT_NEAR(left->endPoint().x, corner.x, pixel);
    EXPECT_NEAR(left->endPoint().y, corner.y, pixel);
    EXPECT_NEAR(top->startPoint().x, corner.x, pixel);
    EXPECT_NEAR(top->startPoint().y, corner.y, pixel);
    EXPECT_NEAR(left->startPoint().y, 0, 1e-9) << "the far ends stay";
    c.undo(0, 1);
    EXPECT_EQ(c.workingPart->island(0)->path(0)->elements.at(0)->endPoint().y, 100);
}
