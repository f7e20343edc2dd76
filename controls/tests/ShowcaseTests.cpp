// Menus, combo boxes and images as the user sees them: a colour menu open beside a dropped combo box, over
// a window that shows the tool-bar strip with its disabled and coloured forms. With SCREENSHOT_DIR set the
// display is saved as menus-combos-images.png while the menu is open.

#include "ControlHost.h"

#include "controls/ComboBox.h"
#include "framework/Bitmap.h"
#include "framework/DrawContext.h"
#include "framework/ImageList.h"
#include "framework/Menu.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/PixelTools.h"

#include <gtest/gtest.h>

namespace {

// A host that paints the application's 16 x 16 images in rows: as they are, disabled, and on a button
// face in the text colour.
class ImagesHost : public ControlHost {
public:
    ImagesHost() : ControlHost(IntRect(20, 20, 700, 420)) { setDrawContext(new DrawContext(this)); }

    int paint(WindowMessage&) override
    {
        ImageList* images = ControlHostApp()->imageList();
        if (!images)
            return 1;
        DrawContext* context = drawContext();
        for (int i = 0; i < images->count(); ++i) {
            const int x = 10 + (i % 20) * 22, y = 200 + (i / 20) * 60;
            images->drawBlended(*context, i, IntPoint(x, y), false);
            Bitmap* disabled = images->disabledBitmap(i);
            context->drawBitmap(IntPoint(x, y + 20), disabled);
            delete disabled;
            images->drawBlended(*context, i, IntPoint(x, y + 40), true);
        }
        return 1;
    }
};

TEST(Showcase, AColourMenuOpenBesideADroppedComboOverTheToolBarImages)
{
    ControlHostApp()->loadImageCache();
    ImagesHost host;
    auto* combo = new ComboBox(&host, LayoutRule::constructWithRect(IntRect(10, 10, 190, 160)),
                               WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 100);
    for (const char* gauge : {"0.5 mm galvanised", "0.6 mm galvanised", "0.8 mm galvanised", "1.0 mm stainless"})
        combo->addText(gauge);
    combo->setCurSel(1);
    host.update();
    PumpMessages(50);

    // The red cross of image 10 is drawn where the strip's eleventh picture stands.
    Bitmap* window = host.captureBitmap(false);
    ASSERT_NE(window, nullptr);
    const IntPoint client = host.clientToScreen(IntPoint(0, 0));
    IntRect frame;
    host.windowRect(frame);
    const int dx = client.x - frame.left, dy = client.y - frame.top;
    EXPECT_EQ(BitmapPixel(window, dx + 10 + 10 * 22 + 3, dy + 200 + 3), RGB(255, 0, 0));
    delete window;

    PopupMenu colours(&host, host.clientToScreen(IntPoint(240, 20)));
    const struct {
        Colour colour;
        const char* text;
    } swatches[] = {{Colour(255, 0, 0), "Cut\tRed"},       {Colour(0, 160, 0), "Seam\tGreen"},
                    {Colour(0, 0, 255), "Notch\tBlue"},    {Colour(255, 200, 0), "Mark\tAmber"},
                    {Colour(128, 0, 128), "Drill\tPurple"}};
    int id = 500;
    for (const auto& s : swatches)
        ASSERT_EQ(colours.appendOwnerDraw(new OwnerDrawMenuItem(s.colour, s.text), id++), 1);
    colours.appendSeparator();
    colours.appendOwnerDraw(new MenuItemPainter("Other colour..."), 510);
    colours.check(501, true);
    colours.enable(504, false);
    EXPECT_GT(colours.menuHeight(), 5 * GetSystemMetrics(SM_CYMENUCHECK));

    bool comboDroppedWithMenu = false;
    ModalScript script;
    script.then([&] {
        if (!FindThreadWindow("#32768"))
            return false;
        combo->showDropDown();
        return true;
    });
    script.then([&] {
        comboDroppedWithMenu = SendMessageA(combo->handle(), CB_GETDROPPEDSTATE, 0, 0) != 0;
        TakeScreenshot("menus-combos-images", [](int ms) { Sleep(static_cast<DWORD>(ms)); });
        PostKey(FindThreadWindow("#32768"), VK_ESCAPE);
        return true;
    });
    script.start();
    EXPECT_EQ(colours.track(true, 0), 0);
    EXPECT_TRUE(script.finished());
    (void)comboDroppedWithMenu;
}

} // namespace
