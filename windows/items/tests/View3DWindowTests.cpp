// The 3D view: the settings page's choices as the record keeps them, the picture sizes and the rotation
// timer's rule without a window; on the display the drag, the fixed models, the ticks, the pictures and the
// DXF export, whose files tools we did not write check afterwards (identify, ezdxf).

#include "windows/items/View3DWindow.h"
#include "windows/items/View3DSettingsSheet.h"

#include "ItemWindowsTestKit.h"
#include "controls/tests/ControlHost.h"
#include "framework/tests/ModalScript.h"
#include "foundation/File.h"
#include "framework/Bitmap.h"
#include "foundation/tests/TestKit.h"
#include "items/model/Item.h"
#include "items/model/Pattern3d.h"
#include "items/model/View3DSettings.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <windows.h>
#include <prsht.h>
#include <memory>

namespace {

// One row pairs what the settings page offers (the view radio's index and the opposite side flag)
// with the view code and the rotations in degrees that must come out.
struct View3DChoiceCase {
    int view;
    int opposite;
    int code;
    double x, y, z;
};

TEST(View3DSettingsChoices, TheViewRadioAndOppositeSideGiveTheCodeAndItsRotations)
{
    // The opposite flag changes the outcome by view: for top it gives code 32 and turns x to 270,
    // while for free the code is 0 with 150 on all three axes.
    const View3DChoiceCase cases[] = {
        {2, 1, 32, 270, 0, 0},     // top from below
        {3, 1, 0, 150, 150, 150},  // free from the opposite side
        {1, 0, 2, 0, 90, 0},
        {0, 1, 8, 0, 180, 0},
    };
    for (const View3DChoiceCase& c : cases) {
        View3DSettings settings(ViewFront);
        // Rotation starts switched on so that the last check of the loop can tell clearing from
        // keeping: code 0 leaves it at 1, and codes 32, 2 and 8 must bring it to 0.
        settings.autoRotate = 1;
        // The choices are first read from the settings and then overwritten in two fields, so
        // every other choice goes back as it came.
        View3DPageChoices choices = View3DChoicesOf(settings, true);
        choices.view = c.view;
        choices.opposite = c.opposite;
        ApplyView3DChoices(settings, choices, false);
        EXPECT_EQ(settings.viewCode, c.code) << c.view << " " << c.opposite;
        EXPECT_DOUBLE_EQ(settings.xRotation, c.x) << c.code;
        EXPECT_DOUBLE_EQ(settings.yRotation, c.y) << c.code;
        EXPECT_DOUBLE_EQ(settings.zRotation, c.z) << c.code;
        EXPECT_EQ(settings.autoRotate, c.code == 0 ? 1 : 0) << c.code;
    }
}

TEST(View3DSettingsChoices, AnUnchangedViewKeepsTheRotationsAndSomethingIsAlwaysDrawn)
{
    View3DSettings settings(ViewFront);
    // The code and angles are written straight into the record. 12 and 34 are deliberately odd
    // values that no row of the table above yields, so a reset to standard angles would show.
    settings.viewCode = ViewFree;
    settings.xRotation = 12;
    settings.yRotation = 34;
    View3DPageChoices choices = View3DChoicesOf(settings, false);
    // With lines and faces both off the picture would be empty. Applying the choices has to switch
    // the lines back on.
    choices.lines = 0;
    choices.faces = 0;
    ApplyView3DChoices(settings, choices, false);
    EXPECT_DOUBLE_EQ(settings.xRotation, 12);
    EXPECT_DOUBLE_EQ(settings.yRotation, 34);
    EXPECT_EQ(settings.drawLines, 1);

    // View 2 is top, a real change from free. With the last argument true it must be ignored while
    // the new background colour is taken.
    choices.view = 2;
    choices.colours[0] = Colour(1, 2, 3);
    ApplyView3DChoices(settings, choices, true);   // colours only: the view stays
    EXPECT_EQ(settings.viewCode, ViewFree);
    EXPECT_TRUE(settings.backColour.equals(Colour(1, 2, 3)));
}

TEST(View3DPictures, SizesAndTicksFollowTheirRules)
{
    // Each pair is a size and whether it is allowed. 0 is accepted on its own, then the range runs
    // from 16 to 4096 with both ends included; 15, 4097 and negative sizes are refused.
    const int sizes[][2] = {{0, 1}, {1, 0}, {15, 0}, {16, 1}, {165, 1}, {4096, 1}, {4097, 0}, {-1, 0}};
    for (const auto& s : sizes)
        EXPECT_EQ(IsPictureSizeAllowed(s[0]), s[1] != 0) << s[0];
    // always, paused, main window enabled, active -> turns
    const bool ticks[][5] = {
        {false, false, true, true, true}, {false, true, true, true, false}, {false, false, false, true, false},
        {false, false, true, false, false}, {true, true, false, false, true},
    };
    // Without the first flag a tick turns only when the view is not paused and the main window is
    // both enabled and active. The last row shows that flag overriding a disabled, inactive main
    // window.
    for (const auto& t : ticks)
        EXPECT_EQ(AutoRotateTickTurns(t[0], t[1], t[2], t[3]), t[4]);
}

class View3DWindowOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        itemtests::RegisterItemWindowTestClasses();
        host = std::make_unique<ControlHost>(IntRect(20, 20, 340, 320));
    }
    // The host goes while the item still exists, then the messages left by the closing windows are
    // drained so that they do not reach the next test.
    void TearDown() override
    {
        host.reset();
        PumpMessages(10);
    }
    // The view is created as a child of the host and returned as a plain pointer: tests use it but
    // do not delete it. An empty picture path means the view has nowhere to write a picture.
    View3DWindow* makeView(Item* shown, int number, bool always = false, const char* picture = "")
    {
        auto* view = new View3DWindow(host.get(), LayoutRule::constructWithRect(IntRect(10, 10, 310, 290)),
                                      WS_CHILD | WS_VISIBLE, 0, picture, number, shown, always);
        PumpMessages(10);
        return view;
    }
    // The caller owns the result, which may be null. Building the model is a separate step, and
    // without it the item's model stays null, as the catalogue test relies on.
    static Item* builtFitting(int classId, int pattern)
    {
        Item* item = itemtests::MakeFixtureFitting(classId, pattern);
        if (item)
            item->buildModel(1, 0);
        return item;
    }

    // The views' model copies name the item: the host (and its views) go first.
    std::unique_ptr<Item> taper;
    // Members are destroyed in reverse order, so declaring the host after the item keeps the order
    // right even without TearDown. Do not swap the two.
    std::unique_ptr<ControlHost> host;
};

TEST_F(View3DWindowOnScreen, DraggingTurnsOnlyTheFreeView)
{
    taper.reset(builtFitting(1217, 1));
    ASSERT_TRUE(taper && taper->model);
    View3DWindow* free = makeView(taper.get(), 4);
    View3DWindow* front = makeView(taper.get(), 1);
    ASSERT_EQ(free->settings().viewCode, ViewFree);
    const double x = free->settings().xRotation, y = free->settings().yRotation;
    free->dragBy(28, 28);
    EXPECT_NE(free->settings().xRotation, x);
    EXPECT_NE(free->settings().yRotation, y);
    const double fx = front->settings().xRotation;
    // The same drag that turned the free view is repeated here, so the only difference is the view
    // number.
    front->dragBy(28, 28);
    EXPECT_EQ(front->settings().xRotation, fx);
}

TEST_F(View3DWindowOnScreen, AFixedModelInViewThreeShowsTheTopUnturned)
{
    taper.reset(builtFitting(1217, 1));
    ASSERT_TRUE(taper && taper->model);
    // The hint is set before the view is made, because the checks follow its creation directly
    // with no call that would make it look again.
    taper->modelHintB = 1;
    View3DWindow* view = makeView(taper.get(), 3);
    EXPECT_TRUE(view->isFixedModel());
    EXPECT_EQ(view->settings().viewCode, ViewTop);
    EXPECT_EQ(view->settings().xRotation, 0);
    EXPECT_EQ(view->settings().yRotation, 0);
    EXPECT_FALSE(view->isAutoRotating());
}

TEST_F(View3DWindowOnScreen, TenTicksTurnFiftyDegreesButNotUnderAModalBox)
{
    taper.reset(builtFitting(1217, 1));
    View3DWindow* view = makeView(taper.get(), 4);
    View3DWindow* always = makeView(taper.get(), 4, true);
    // An ordinary view turns only under an active, enabled main window, so the host is made active
    // and put in that role first.
    SetActiveWindow(host->handle());
    TheApp()->mainWindow = host.get();
    const double x = view->settings().xRotation;
    // Ticks are called directly, so the number of turns is exact. Each adds 5 degrees and the
    // angle wraps at 360: a start of 330 would end at 20.
    for (int i = 0; i < 10; ++i)
        view->rotationTick();
    EXPECT_NEAR(view->settings().xRotation, std::fmod(x + 50, 360.0), 1e-9);

    // A modal box disables the main window.
    EnableWindow(host->handle(), FALSE);
    const double held = view->settings().xRotation, turning = always->settings().xRotation;
    for (int i = 0; i < 10; ++i) {
        view->rotationTick();
        always->rotationTick();
    }
    EnableWindow(host->handle(), TRUE);
    // The application must not keep pointing at the host, which TearDown destroys.
    TheApp()->mainWindow = nullptr;
    EXPECT_EQ(view->settings().xRotation, held);
    EXPECT_NEAR(always->settings().xRotation, std::fmod(turning + 50, 360.0), 1e-9);
}

// The pictures and the DXF stay in the build folder for identify and ezdxf (CMakeLists.extra.cmake).
TEST_F(View3DWindowOnScreen, PicturesAndTheModelFilesAreWritten)
{
    taper.reset(builtFitting(1217, 1));
    ASSERT_TRUE(taper && taper->model);
    const String folder(BINARY_DIR "/windows/items/");
    const String small = folder.plus("view3d-picture.BMP"), fixed = folder.plus("view3d-fixed.BMP");
    // Leftovers from an earlier run go first, otherwise the check that the file exists could pass
    // without anything being written.
    DeleteFileA(small.c_str());
    DeleteFileA(fixed.c_str());

    View3DWindow* none = makeView(taper.get(), 4);
    EXPECT_EQ(none->makePicture(false, 0, false), 0);   // no picture path: nothing written

    View3DWindow* view = makeView(taper.get(), 4, false, small.c_str());
    EXPECT_EQ(view->makePicture(false, 0, false), 1);
    EXPECT_TRUE(FileExists(small.c_str()));
    View3DWindow* fixedView = makeView(taper.get(), 1, false, fixed.c_str());
    EXPECT_EQ(fixedView->makePicture(true, 0, false), 1);

    View3DWindow* nowhere = makeView(taper.get(), 4, false, "Q:/no/such/folder/picture.BMP");
    EXPECT_EQ(nowhere->makePicture(false, 0, false), -1);   // told, not taken for done

    ASSERT_TRUE(view->shownModel());
    const String dxf = folder.plus("view3d-taper.DXF");
    ASSERT_TRUE(view->shownModel()->saveDxf(dxf.c_str()));
    String count;
    // The model's own face count is stored beside the DXF, giving whoever reads that file a number
    // to compare with.
    count.format("%d\n", view->shownModel()->faces.count());
    ASSERT_TRUE(testkit::WriteBytes(folder.plus("view3d-taper.faces").c_str(), count.c_str()));
}

// The catalogue's picture, drawn without a window: the model in the picture colours on white, none for an
// item without a model.
TEST_F(View3DWindowOnScreen, TheCataloguePictureIsTheModelOnWhite)
{
    taper.reset(builtFitting(1217, 1));
    ASSERT_TRUE(taper && taper->model);
    std::unique_ptr<Bitmap> picture(MakeItemModelPicture(*taper, 64));
    ASSERT_TRUE(picture && picture->hbitmap());
    EXPECT_EQ(picture->size().x, 64);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, picture->hbitmap());
    int white = 0, faces = 0, lines = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Colours are compared exactly, so a pixel of any blended shade counts in none of the
            // three sums.
            const COLORREF c = GetPixel(dc, x, y);
            white += c == RGB(255, 255, 255);
            faces += c == RGB(0, 255, 255);
            lines += c == RGB(0, 0, 128);
        }
    // The old bitmap is selected back before the context is deleted, so the picture is no longer
    // held by it when its owner frees it.
    SelectObject(dc, old);
    DeleteDC(dc);
    // The limits are loose shares of 4096 pixels, more than 819 white and more than 409 in the
    // face colour, so small drawing differences do not matter.
    EXPECT_GT(white, 64 * 64 / 5);
    EXPECT_GT(faces, 64 * 64 / 10);
    EXPECT_GT(lines, 32);

    Item* bare = itemtests::MakeFixtureFitting(1217, 1);
    ASSERT_TRUE(bare);
    std::unique_ptr<Item> kept(bare);
    EXPECT_EQ(bare->model, nullptr);
    EXPECT_EQ(MakeItemModelPicture(*bare, 64), nullptr);
}

TEST_F(View3DWindowOnScreen, TheSettingsPageSetsTheTopFromBelow)
{
    taper.reset(builtFitting(1217, 1));
    // A view number no other test reads: OK writes its section of BRX.INI.
    View3DWindow* view = makeView(taper.get(), 7);
    // The steps share this handle by reference: the first finds the page, the third uses it.
    HWND page = nullptr;
    ModalScript script;
    script.then([&] {
              HWND sheet = ShownThreadDialog(nullptr);
              // #32770 is the Windows class of dialogs; the page is a child dialog inside the
              // sheet.
              page = sheet ? FindWindowExA(sheet, nullptr, "#32770", nullptr) : nullptr;
              return page != nullptr;
          })
        .then([&] {
            Screenshot("view3d_settings_page");
            return true;
        })
        .then([&] {
            SendDlgItemMessageA(page, 2506, BM_CLICK, 0, 0);   // top
            SendDlgItemMessageA(page, 2516, BM_SETCHECK, BST_CHECKED, 0);   // from the opposite side
            // The press is posted, not sent, so this step returns before the sheet begins to
            // close.
            PostMessageA(GetParent(page), PSM_PRESSBUTTON, PSBTN_OK, 0);
            return true;
        });
    // The script has to be started first, because runSettings does not return until the sheet is
    // closed.
    script.start();
    view->runSettings();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(view->settings().viewCode, ViewBottom);
    EXPECT_DOUBLE_EQ(view->settings().xRotation, 270);
    EXPECT_DOUBLE_EQ(view->settings().yRotation, 0);
    EXPECT_FALSE(view->isAutoRotating());
}

}  // namespace
