// The part previews on the test display: stepping through a list, the label margins, zooming with a click
// and a dragged band of the real mouse, and the item parts preview dialog that shows one, driven through its
// modal loop. With SCREENSHOT_DIR set the dialog is photographed.

#include "MachineTestKit.h"

#include "controls/ScrollBar.h"
#include "controls/tests/ControlHost.h"
#include "framework/LayoutRule.h"
#include "framework/tests/ModalScript.h"
#include "geometry/Part.h"
#include "geometry/tests/PanelPartKit.h"
#include "items/model/PartPreviewHooks.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/model/windows/ItemPartsPreviewDialog.h"
#include "tables/machines/PartListPreviewView.h"
#include "tables/machines/RectangleParts.h"

#include <memory>
#include <string>

using namespace machinetest;

namespace {

// Material 1 "Galvanised" with gauges 0 (0.8) and 1 (1.25).
bool FixtureMaterials(int material, int gauge, String* name, double* thickness)
{
    if (material != 1)
        return false;
    if (name)
        *name = "Galvanised";
    if (gauge < 0 || gauge > 1)
        return false;
    if (thickness)
        *thickness = gauge == 0 ? 0.8 : 1.25;
    return true;
}

Part* NamedRectangle(double w, double h, const char* name)
{
    Part* part = MakeRectanglePart(Extent::fromBounds(0, 0, w, h), IslandOuter, "CT", 0);
    part->name = name;
    return part;
}

class PreviewOnScreen : public MachineFolderTest {
protected:
    void SetUp() override
    {
        MachineFolderTest::SetUp();
        ASSERT_EQ(db->loadAll(0), 1);
        ControlHostApp();
        OpenTestDictionary();
        InstallScrollBarHooks();
        InstallPartPreviewViews();
        ThePartPreviewHooks().materialLookup = FixtureMaterials;
        parts.insertAt(DuctPanelPart(), -1);
        parts.at(0)->name = "Side panel";
        parts.insertAt(NamedRectangle(300, 100, "Cheek"), -1);
        parts.insertAt(NamedRectangle(120, 120, ""), -1);
        parts.at(2)->jobValue1 = 0;   // its own gauge of the owner's material
    }
    void TearDown() override
    {
        ThePartPreviewHooks() = PartPreviewHooks();
        PumpMessages(5);
        MachineFolderTest::TearDown();
    }
    std::unique_ptr<PartListPreviewView> makeView(ControlHost& host)
    {
        auto view = std::make_unique<PartListPreviewView>(&host, LayoutRule::constructWithRect(IntRect(10, 10, 410, 290)),
                                                          parts, nullptr, 0, false);
        view->show(SW_SHOW);
        PumpMessages(30);
        return view;
    }

    LeadShaperInstalled shaper;
    LabelFixtures fixtures;
    DynPtrArray<Part> parts{true};
};

TEST_F(PreviewOnScreen, StepsRoundTheListInBothDirections)
{
    ControlHost host(IntRect(20, 20, 440, 320));
    auto view = makeView(host);
    EXPECT_EQ(view->currentIndex(), 0);
    EXPECT_STREQ(view->currentPart()->name.c_str(), "Side panel");
    EXPECT_NE(view->currentPart(), parts.at(0)) << "the view shows a copy";
    ASSERT_NE(view->drawnPart(), nullptr);
    EXPECT_NE(view->drawnPart(), view->currentPart()) << "drawn as it will be cut";

    const int forwards[] = {1, 2, 0, 1};
    for (int expected : forwards) {
        view->showNext();
        EXPECT_EQ(view->currentIndex(), expected);
    }
    view->showPartAt(0, false);
    view->showPrevious();
    EXPECT_EQ(view->currentIndex(), 2) << "before the first comes the last";
    EXPECT_STREQ(view->currentPart()->name.c_str(), "");
    EXPECT_EQ(view->showPartAt(3, false), 0);
    EXPECT_EQ(view->showPartAt(-1, false), 0);
    EXPECT_EQ(view->currentIndex(), 2) << "nothing outside the list";
}

TEST_F(PreviewOnScreen, LabelsWidenTheMargins)
{
    ControlHost host(IntRect(20, 20, 440, 320));
    auto view = makeView(host);
    ASSERT_GT(view->transform.annotationCount(), 0) << "the panel's seams and connectors are labelled";
    EXPECT_GT(view->margins.x, 8);
    EXPECT_GT(view->margins.y, 8);

    view->showNext();
    EXPECT_EQ(view->transform.annotationCount(), 0);
    EXPECT_EQ(view->margins.x, 8) << "a part without labels keeps 8 by 8";
    EXPECT_EQ(view->margins.y, 8);
    IntRect client;
    view->clientRect(client);
    const IntRect r = view->drawingRect();
    EXPECT_EQ(r.left, client.left + 8);
    EXPECT_EQ(r.bottom, client.bottom - 8);
}

// A job part as the job records hand it over: its rotation limits, its cut outline only when asked, its
// insulation outline within the extents; none clears the view and its lines.
TEST_F(PreviewOnScreen, AJobPartShowsItsRotationLimitsAndInsulationOutline)
{
    ControlHost host(IntRect(20, 20, 440, 320));
    PartPreviewView view(&host, LayoutRule::constructWithRect(IntRect(10, 10, 410, 290)), true, nullptr, false, false);
    view.show(SW_SHOW);
    PreviewJobPart jobPart;
    jobPart.outputPart = NamedRectangle(300, 100, "Cheek");
    jobPart.rotationAngle = 90;
    jobPart.rotationRange = 0;
    jobPart.insulationOutline = MakeRectanglePart(Extent::fromBounds(-20, -20, 320, 120), IslandOuter, "CT", 0);
    view.setJobPart(&jobPart, false);
    PumpMessages(10);
    EXPECT_EQ(view.content().rotationAngle, 90);
    EXPECT_EQ(view.content().rotationRange, 0);
    ASSERT_NE(view.insulationOutlinePart(), nullptr);
    EXPECT_EQ(view.content().insulationOutline, view.insulationOutlinePart());
    EXPECT_NE(view.cutOutlinePart(), nullptr);
    Extent box;
    view.insulationOutlinePart()->extents(box, 2220);
    EXPECT_EQ(box.minX(), -20);

    PreviewJobPart partItem;
    partItem.outputPart = NamedRectangle(120, 120, "Blank");
    partItem.showCutOutline = false;
    partItem.insulationOutline = MakeRectanglePart(Extent::fromBounds(0, 0, 10, 10), IslandOuter, "CT", 0);
    view.setJobPart(&partItem, false);
    EXPECT_EQ(view.cutOutlinePart(), nullptr) << "a part item shows its part as it is";
    EXPECT_EQ(view.insulationOutlinePart(), nullptr) << "no insulation outline without the cut outline";
    EXPECT_EQ(view.content().rotationRange, AngleNotSet);

    view.setJobPart(nullptr, false);
    EXPECT_EQ(view.part(), nullptr);
    PumpMessages(5);
}

TEST_F(PreviewOnScreen, AClickZoomsAboutItsPointAndABandShowsTheDraggedBox)
{
    ControlHost host(IntRect(20, 20, 440, 320));
    auto view = makeView(host);
    view->showNext();
    const double w = view->shownBox.width();

    const IntPoint click(150, 120);
    const Point3 at = view->transform.screenToWorld(click);
    const IntPoint screen = view->clientToScreen(click);
    DragMouse(screen, screen);
    EXPECT_NEAR(view->shownBox.width(), w / 2, 1e-9) << "a left click zooms in";
    EXPECT_NEAR(view->shownBox.centre().x, at.x, 1e-9);
    EXPECT_NEAR(view->shownBox.centre().y, at.y, 1e-9);

    SendMouse(0, screen.x + 3, screen.y + 3);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_RIGHTDOWN, screen.x + 3, screen.y + 3);
    PumpMessages(10);
    SendMouse(MOUSEEVENTF_RIGHTUP, screen.x + 5, screen.y + 5);
    PumpMessages(20);
    EXPECT_NEAR(view->shownBox.width(), w * 0.75, 1e-9) << "a right click within 8 pixels zooms out";

    view->showAll();
    PumpMessages(20);
    const IntPoint from(100, 60), to(220, 150);
    const Extent band = view->transform.screenRectToWorld(IntRect(from.x, from.y, to.x, to.y), false);
    DragMouse(view->clientToScreen(from), view->clientToScreen(to));
    EXPECT_NEAR(view->shownBox.min.x, band.min.x, 1e-9);
    EXPECT_NEAR(view->shownBox.max.x, band.max.x, 1e-9);
    EXPECT_NEAR(view->shownBox.min.y, band.min.y, 1e-9);
    EXPECT_NEAR(view->shownBox.max.y, band.max.y, 1e-9);
    EXPECT_NE(GetCapture(), view->handle()) << "the mouse is released";
}

// The dialog's texts and placement while it is open.
struct DialogSeen {
    std::string position, title, material, thickness, area;
    bool zoomed = false;
    int frameWidth = 0;
    int valueGap = 0;   // from the values' right edge to the client's
    double shownWidth = 0, zoomedWidth = 0;
};

std::string ItemText(HWND dialog, int id)
{
    return WindowText(GetDlgItem(dialog, id));
}

DialogSeen RunDialog(ItemPartsPreviewDialog& dialog, const std::vector<int>& presses, const char* screenshot)
{
    DialogSeen seen;
    ModalScript script;
    script.then([&] { return dialog.handle() != nullptr && IsWindowVisible(dialog.handle()); })
        .then([&] {
            HWND h = dialog.handle();
            for (int id : presses)
                ClickItem(h, id);
            seen.position = ItemText(h, 2537);
            seen.title = WindowText(h);
            seen.material = ItemText(h, 2540);
            seen.thickness = ItemText(h, 2539);
            seen.area = ItemText(h, 2536);
            seen.zoomed = IsZoomed(h) != 0;
            RECT client, frame, value;
            GetClientRect(h, &client);
            GetWindowRect(GetDlgItem(h, 2526), &frame);
            GetWindowRect(GetDlgItem(h, 2534), &value);
            MapWindowPoints(nullptr, h, reinterpret_cast<POINT*>(&value), 2);
            seen.frameWidth = frame.right - frame.left;

            seen.valueGap = client.right - value.right;
            // The dialog's zoom commands reach the preview.
            seen.shownWidth = dialog.preview()->view()->shownBox.width();
            SendMessageA(h, WM_COMMAND, MAKEWPARAM(CmdZoomIn, 0), 0);
            seen.zoomedWidth = dialog.preview()->view()->shownBox.width();
            SendMessageA(h, WM_COMMAND, MAKEWPARAM(CmdShowAll, 0), 0);
            if (screenshot)
                SaveScreenshot(screenshot);
            return true;
        })
        .then([&] {
            ClickItem(dialog.handle(), IDCANCEL);
            return true;
        });
    script.start();
    dialog.run(1);
    EXPECT_FALSE(script.timedOut());
    return seen;
}

TEST_F(PreviewOnScreen, TheDialogStepsThroughThePartsWithTheirValues)
{
    ControlHost host(IntRect(20, 20, 440, 320));
    itemtest::TestOwner owner;
    owner.material = {1, 1};
    struct Case {
        std::vector<int> presses;
        const char* position;
        const char* title;
        const char* thickness;
    } cases[] = {
        {{}, " 1 / 3", "Side panel", " 1.25000"},
        {{2524, 2524, 2524}, " 1 / 3", "Side panel", " 1.25000"},
        {{2525}, " 3 / 3", "", " 0.80000"},
        {{2524}, " 2 / 3", "Cheek", " 1.25000"},
    };
    for (const Case& c : cases) {
        ItemPartsPreviewDialog dialog(&host, parts, &owner, 0);
        const DialogSeen seen = RunDialog(dialog, c.presses, c.presses.empty() ? "item_parts_preview" : nullptr);
        EXPECT_EQ(seen.position, c.position);
        EXPECT_EQ(seen.title, c.title) << c.position;
        EXPECT_EQ(seen.material, "Galvanised") << "the owner's material";
        EXPECT_EQ(seen.thickness, c.thickness) << c.position;
        EXPECT_FALSE(seen.zoomed);
        EXPECT_NEAR(seen.zoomedWidth, seen.shownWidth / 2, 1e-9);
    }
    // The cheek's 300 x 100 mm: 0.03 square metres.
    ItemPartsPreviewDialog cheek(&host, parts, &owner, 0);
    EXPECT_EQ(RunDialog(cheek, {2524}, nullptr).area, "      0.030");

    // Without a material both texts are empty.
    owner.material = {-1, -1};
    ItemPartsPreviewDialog bare(&host, parts, &owner, 0);
    const DialogSeen seen = RunDialog(bare, {}, nullptr);
    EXPECT_EQ(seen.material, "");
    EXPECT_EQ(seen.thickness, "");
}

TEST_F(PreviewOnScreen, WithThePreviewOptionTheDialogOpensMaximised)
{
    ControlHost host(IntRect(20, 20, 440, 320));
    itemtest::TestOwner owner;
    ItemPartsPreviewDialog normal(&host, parts, &owner, 0);
    const DialogSeen small = RunDialog(normal, {}, nullptr);

    db->takeoff().previewOption = 1;
    ItemPartsPreviewDialog maximised(&host, parts, &owner, 0);
    const DialogSeen large = RunDialog(maximised, {}, "item_parts_preview_maximised");
    EXPECT_TRUE(large.zoomed);
    EXPECT_GT(large.frameWidth, small.frameWidth + 100) << "the drawing area grows";
    EXPECT_EQ(large.valueGap, small.valueGap) << "the values keep to the right edge";
}

} // namespace
