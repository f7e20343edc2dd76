// The TrueType text dialog on the test display with DejaVu Sans loaded privately: its controls change the
// outlines through the messages a user's edits send, the coarse preview gives way to full quality after the
// timer's second, OK hands over outlines at the chosen quality, Cancel takes them back. The islands OK made
// of "AB" are written out for shapely (check_text_islands.py).

#include "EditorTestKit.h"
#include "TextIslandKit.h"

#include "controls/ScrollBar.h"
#include "editor/TextDialog.h"
#include "foundation/LogFont.h"
#include "framework/tests/ModalScript.h"
#include "framework/tests/Screenshot.h"

#include <commctrl.h>

using namespace editortest;
using namespace texttest;

namespace {

constexpr const char* DialogFontFile = "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSans.ttf";

class TextDialogOnScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        Prepare();
        // As the program does at start-up: the track bars' moves reach their objects.
        InstallScrollBarHooks();
        ASSERT_GT(AddFontResourceExA(DialogFontFile, FR_PRIVATE, nullptr), 0) << "DejaVu Sans (fonts-dejavu-core)";
        settings.faceName = "DejaVu Sans";
        settings.text = "AB";
        host = std::make_unique<ControlHost>(IntRect(20, 20, 700, 520));
    }
    void TearDown() override
    {
        output.deleteAllObjects();
        host.reset();
        PumpMessages(10);
        RemoveFontResourceExA(DialogFontFile, FR_PRIVATE, nullptr);
    }
    std::unique_ptr<TextDialog> open()
    {
        auto dialog = std::make_unique<TextDialog>(host.get(), &output, &settings);
        dialog->run(0);
        // Run modeless so the test can drive it; a modal run shows it itself.
        ShowWindow(dialog->handle(), SW_SHOW);
        PumpMessages(20);
        return dialog;
    }
    static void setText(TextDialog& dialog, const char* text)
    {
        SetWindowTextA(GetDlgItem(dialog.handle(), TextDialog::ItemText), text);
        PumpMessages(5);
    }
    static void moveBar(TextDialog& dialog, int id, int position)
    {
        HWND bar = GetDlgItem(dialog.handle(), id);
        SendMessageA(bar, TBM_SETPOS, TRUE, position);
        SendMessageA(dialog.handle(), WM_HSCROLL, MAKEWPARAM(TB_THUMBPOSITION, position), reinterpret_cast<LPARAM>(bar));
        PumpMessages(5);
    }
    static void click(TextDialog& dialog, int id)
    {
        SendMessageA(GetDlgItem(dialog.handle(), id), BM_CLICK, 0, 0);
        PumpMessages(5);
    }
    Extent boxOf(int from, int to) const { return IslandsBox(output, from, to); }
    // The preview's pixels that are not its background, once it has painted.
    static int inkedPixels(TextDialog& dialog)
    {
        HWND panel = dialog.previewPanel()->handle();
        RedrawWindow(panel, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
        PumpMessages(20);
        RECT r{};
        GetClientRect(panel, &r);
        BITMAPINFO info{};
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* bits = nullptr;
        HDC screen = GetDC(panel);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP picture = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HGDIOBJ old = SelectObject(memory, picture);
        BitBlt(memory, 0, 0, r.right, r.bottom, screen, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* pixel = static_cast<const uint32_t*>(bits);
        const uint32_t background = pixel[0];
        int inked = 0;
        for (long i = 0; i < long(r.right) * r.bottom; ++i)
            inked += pixel[i] != background ? 1 : 0;
        SelectObject(memory, old);
        DeleteObject(picture);
        DeleteDC(memory);
        ReleaseDC(panel, screen);
        return inked;
    }
    int segments() const
    {
        int n = 0;
        for (const Island* island : output)
            n += island->path(0)->count();
        return n;
    }

    TextSettings settings;
    DynPtrArray<Island> output;
    std::unique_ptr<ControlHost> host;
};

TEST(TrueTypeFaceList, OnlyTrueTypeEntriesAreOffered)
{
    DynPtrArray<EnumeratedFont> fonts;
    auto entry = [&](uint32_t type, const char* face) {
        auto* font = new LogFont;
        font->setFaceName(face);
        fonts.insertAt(new EnumeratedFont(type, font, nullptr));
    };
    entry(1, "System");     // raster
    entry(2, "Modern");     // vector
    EXPECT_TRUE(TrueTypeFaces(fonts).empty()) << "a machine without TrueType fonts offers none";
    entry(EnumeratedFont::TrueTypeFont, "DejaVu Sans");
    EXPECT_EQ(TrueTypeFaces(fonts), std::vector<std::string>{"DejaVu Sans"});
    fonts.deleteAllObjects();
}

TEST_F(TextDialogOnScreen, ACoarsePreviewAtOnceAndTheChosenQualityAfterASecond)
{
    settings.quality = 6;
    auto dialog = open();
    ASSERT_NE(dialog->handle(), nullptr);
    const auto& faces = dialog->faces();
    ASSERT_NE(std::find(faces.begin(), faces.end(), "DejaVu Sans"), faces.end());
    EXPECT_EQ(faces[static_cast<size_t>(settings.fontIndex)], "DejaVu Sans") << "the settings' face is chosen";
    HWND fontList = GetDlgItem(dialog->handle(), TextDialog::ItemFont);
    EXPECT_EQ(static_cast<int>(SendMessageA(fontList, CB_GETCURSEL, 0, 0)), settings.fontIndex);

    ASSERT_EQ(dialog->islandsMade(), 5) << "A: outline and counter; B: outline and two counters";
    EXPECT_EQ(dialog->previewPart()->islandCount(), 5);

    // A change draws the coarse outlines at once; the dialog's own timer builds them at full quality once
    // its counter passes 10 ticks of 100 ms (a loaded machine only makes it later).
    setText(*dialog, "ABA");
    const DWORD changed = GetTickCount();
    EXPECT_EQ(dialog->outlineQuality(), 1);
    EXPECT_EQ(dialog->islandsMade(), 7);
    const int coarse = segments();
    auto pumpWhile = [](auto busy, DWORD limitMs) {
        const DWORD from = GetTickCount();
        while (busy() && GetTickCount() - from < limitMs) {
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
                TranslateMessage(&msg);
                DispatchMessageA(&msg);
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
        }
    };
    pumpWhile([&] { return dialog->outlineQuality() == 1; }, 20000);
    EXPECT_GE(GetTickCount() - changed, 900u) << "not before the counter passes 10";
    ASSERT_EQ(dialog->outlineQuality(), 6);
    EXPECT_GT(segments(), coarse);
    const int full = segments();
    pumpWhile([] { return true; }, 600);
    EXPECT_EQ(segments(), full) << "built once at full quality";
    EXPECT_EQ(dialog->islandsMade(), 7);
    EXPECT_GT(inkedPixels(*dialog), 200) << "the preview shows the outlines";
    TakeScreenshot("editor-truetype-dialog", [](int ms) { PumpMessages(ms); });
    dialog->close();
}

TEST_F(TextDialogOnScreen, WidthStepsDirectionsAndStacking)
{
    auto dialog = open();
    ASSERT_EQ(dialog->islandsMade(), 5);
    auto widthOfA = [&] { return boxOf(0, 2).width(); };
    moveBar(*dialog, TextDialog::ItemWidth, 20);
    ASSERT_EQ(settings.widthStep, 20);
    const double cell50 = widthOfA();
    // The letters scale with the cell: 250 and 10 against 50, within the font's rounding of small cells.
    moveBar(*dialog, TextDialog::ItemWidth, 40);
    EXPECT_NEAR(widthOfA() / cell50, 5.0, 0.25);
    moveBar(*dialog, TextDialog::ItemWidth, 0);
    EXPECT_NEAR(widthOfA() / cell50, 0.2, 0.05);
    moveBar(*dialog, TextDialog::ItemWidth, 15);

    EXPECT_GT(boxOf(2, 5).min.x, boxOf(0, 2).max.x) << "left to right";
    click(*dialog, TextDialog::ItemReversed);
    ASSERT_EQ(settings.reversed, 1);
    EXPECT_LT(boxOf(2, 5).max.x, boxOf(0, 2).min.x) << "right to left";
    click(*dialog, TextDialog::ItemStacked);
    EXPECT_LE(boxOf(2, 5).max.y, boxOf(0, 2).min.y) << "stacked and reversed: the second under the first";
    click(*dialog, TextDialog::ItemReversed);
    EXPECT_GE(boxOf(2, 5).min.y, boxOf(0, 2).max.y) << "stacked: the second on top";

    // Nothing to draw: an empty text, a single space, no TrueType face.
    for (const char* text : {"", " "}) {
        setText(*dialog, text);
        EXPECT_EQ(dialog->islandsMade(), 0) << "'" << text << "'";
        EXPECT_EQ(dialog->previewPart()->islandCount(), 0);
        EXPECT_EQ(inkedPixels(*dialog), 0) << "an empty preview";
    }
    setText(*dialog, "AB");
    ASSERT_EQ(dialog->islandsMade(), 5);
    dialog->offerFaces({});
    dialog->regenerate(true);
    EXPECT_EQ(SendMessageA(GetDlgItem(dialog->handle(), TextDialog::ItemFont), CB_GETCOUNT, 0, 0), 0);
    EXPECT_EQ(dialog->islandsMade(), 0);
    dialog->close();
}

TEST_F(TextDialogOnScreen, OkHandsOverFullQualityOutlinesAndCancelTakesThemBack)
{
    settings.quality = 12;
    {
        auto dialog = open();
        setText(*dialog, "AB");
        ASSERT_EQ(dialog->outlineQuality(), 1);
        const int coarse = segments();
        ASSERT_GT(coarse, 0);
        // OK at once, long before the timer's full pass.
        ClickItem(dialog->handle(), IDOK);
        PumpMessages(10);
        EXPECT_EQ(dialog->accepted, 1);
        ASSERT_EQ(output.count(), 5);
        EXPECT_GT(segments(), coarse) << "cut at the chosen quality";
        EXPECT_EQ(dialog->previewPart()->islandCount(), 0) << "the preview lets go of them";
    }
    ASSERT_EQ(output.count(), 5) << "the caller's islands outlive the dialog";
    EXPECT_STREQ(settings.text.c_str(), "AB");
    EXPECT_STREQ(settings.faceName.c_str(), "DejaVu Sans");
    CreateDirectoryA(BINARY_DIR "/editor", nullptr);
    CreateDirectoryA(BINARY_DIR "/editor/glyphs", nullptr);
    EXPECT_TRUE(WriteTextIslands(BINARY_DIR "/editor/glyphs/AB.dialog.islands", output));

    // The next run starts from the last choices; Cancel leaves the caller's list as it found it.
    {
        auto dialog = open();
        EXPECT_EQ(output.count(), 10);
        ClickItem(dialog->handle(), IDCANCEL);
        PumpMessages(10);
        EXPECT_EQ(output.count(), 5);
    }
    {
        settings.text = "";
        auto dialog = open();
        ClickItem(dialog->handle(), IDOK);
        PumpMessages(10);
        EXPECT_EQ(dialog->accepted, 0) << "an empty text is not accepted";
        EXPECT_EQ(output.count(), 5);
    }
}

}  // namespace
