// Pens, brushes, icons, cursors, fonts and resource references; bitmaps, .bmp files and bitmap displays.

#include "DrawingTestKit.h"

#include "foundation/Hooks.h"
#include "framework/DibImage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Records the messages the foundation would show.
struct MessageRecorder {
    // The list is a function-local static because the hook is a plain function pointer with no
    // object to write to. Every recorder therefore shares it.
    static std::vector<std::string>& texts()
    {
        static std::vector<std::string> list;
        return list;
    }
    // Joins caption and text with a bar, so one comparison checks both; a null pointer becomes an
    // empty string. Answering AnswerOk straight away lets the calling code carry on with no dialog
    // waiting for a user.
    static int record(const char* text, const char* caption, unsigned)
    {
        texts().push_back(std::string(caption ? caption : "") + "|" + (text ? text : ""));
        return AnswerOk;
    }
    decltype(FoundationHooks::message) previous;
    // The old hook is saved before it is replaced, and the list is emptied so that messages from
    // an earlier test are not counted in this one.
    MessageRecorder() : previous(TheFoundationHooks().message)
    {
        texts().clear();
        TheFoundationHooks().message = &record;
    }
    // Puts back the hook that was found, so recorders must end in the reverse order of their
    // creation. The recorded texts stay until the next recorder clears them.
    ~MessageRecorder() { TheFoundationHooks().message = previous; }
};

// A file that can't be opened gives an empty vector, the same as an empty file, so callers check
// the size before indexing.
std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        // An int rather than a char, so that a 0xFF byte in the file stays distinct from EOF.
        int c;
        while ((c = std::fgetc(f)) != EOF)
            bytes.push_back(uint8_t(c));
        std::fclose(f);
    }
    return bytes;
}

// Reads four bytes, lowest first, as .bmp headers store them: 4E 00 00 00 gives 78. There is no
// bounds check, so at + 3 must lie inside the vector. Each byte is widened before its shift to
// keep the arithmetic unsigned.
uint32_t U32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

// A bottom-up DIB section of the depth with distinct colours per pixel (depth 1: a two-colour table).
HBITMAP MakeSection(int w, int h, int bits, void** pixels)
{
    // BITMAPINFO declares room for a single colour, so this layout adds the second entry a 1-bit
    // image needs. Zeroing leaves biCompression at BI_RGB and biClrUsed at 0, which means the full
    // table for the depth.
    struct {
        BITMAPINFOHEADER header;
        RGBQUAD colours[2];
    } info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = w;
    // A positive height makes the section bottom-up: the first row in memory is the lowest row of
    // the picture.
    info.header.biHeight = h;
    info.header.biPlanes = 1;
    info.header.biBitCount = WORD(bits);
    // RGBQUAD lists blue, green, red, so the 255 in third place is the red one.
    info.colours[0] = RGBQUAD{0, 0, 255, 0}; // red
    info.colours[1] = RGBQUAD{255, 0, 0, 0}; // blue
    return CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, pixels, nullptr, 0);
}

// Differs for each pixel of the 3 by 2 image and keeps each channel within a byte: (0, 0) gives
// 10, 20, 3 and (2, 1) gives 90, 120, 24. A swapped row, column or channel therefore shows up.
Colour PixelColour(int x, int y)
{
    return Colour(40 * x + 10, 100 * y + 20, 7 * (x + y) + 3);
}

TEST(GdiObjects, PensAreCosmeticUpToWidthOneAndGeometricBeyond)
{
    Pen thin(Red, PS_DASH, 1);
    EXPECT_EQ(GetObjectType(thin.handle), DWORD(OBJ_PEN));
    EXPECT_EQ(thin.style & PS_GEOMETRIC, 0);
    Pen wide(Red, PS_SOLID, 2);
    // GDI reports OBJ_EXTPEN for geometric pens made with ExtCreatePen and OBJ_PEN for simple
    // ones, so the object type tells which kind was created, independently of the wrapper's style
    // field.
    EXPECT_EQ(GetObjectType(wide.handle), DWORD(OBJ_EXTPEN));
    EXPECT_EQ(wide.style & PS_TYPE_MASK, PS_GEOMETRIC);
    EXTLOGPEN record{};
    ASSERT_GT(GetObjectA(wide.handle, sizeof record, &record), 0);
    EXPECT_EQ(record.elpWidth, 2u);
    EXPECT_EQ(record.elpColor, Red.value);
}

TEST(GdiObjects, BorrowedHandlesOutliveTheirWrappers)
{
    HGDIOBJ stock = GetStockObject(GRAY_BRUSH);
    // The wrapper is destroyed at once; the stock brush must still be a live GDI object
    // afterwards.
    delete Brush::constructStock(GRAY_BRUSH);
    EXPECT_EQ(GetObjectType(stock), DWORD(OBJ_BRUSH));

    Icon* exclamation = Icon::constructSystem(MB_ICONEXCLAMATION, true);
    HICON shared = exclamation->hicon();
    ASSERT_NE(shared, nullptr);
    // LoadIconA hands out the same shared handle for a system icon on each call, so comparing
    // handles is enough to identify the icon.
    EXPECT_EQ(shared, LoadIconA(nullptr, IDI_EXCLAMATION)) << "the exclamation icon";
    EXPECT_EQ(exclamation->size().x, GetSystemMetrics(SM_CXICON)) << "at the system's icon size";
    delete exclamation;
    ICONINFO info{};
    EXPECT_TRUE(GetIconInfo(shared, &info)) << "a shared icon is never destroyed";
    // GetIconInfo creates new colour and mask bitmaps for its caller, who has to delete them; the
    // icon itself is unaffected.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);

    auto* arrow = new Cursor(IDC_ARROW);
    HCURSOR cursor = arrow->hcursor();
    ASSERT_NE(cursor, nullptr);
    delete arrow;
    EXPECT_EQ(LoadCursorA(nullptr, IDC_ARROW), cursor);
    EXPECT_TRUE(GetIconInfo(cursor, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}

TEST(GdiObjects, SystemIconsByMessageBoxStyleOrNumber)
{
    // A code is either a message box style or an icon number. The question case carries MB_YESNO
    // as well, so the icon bits must be separated from the button bits; MB_OK has no icon bits and
    // gives a null handle.
    struct Case { int code; bool fromStyle; const char* expected; } cases[] = {
        {MB_ICONHAND, true, IDI_HAND},
        {MB_ICONQUESTION | MB_YESNO, true, IDI_QUESTION},
        {MB_ICONASTERISK, true, IDI_ASTERISK},
        {MB_OK, true, nullptr},
        {32516, false, IDI_ASTERISK},
        {0, false, nullptr},
    };
    for (const Case& c : cases) {
        std::unique_ptr<Icon> icon(Icon::constructSystem(c.code, c.fromStyle));
        HANDLE expected = c.expected ? LoadIconA(nullptr, c.expected) : nullptr;
        EXPECT_EQ(icon->handle, expected) << c.code;
        // Holds for the null handles too: a system icon is marked borrowed whether or not one was
        // found.
        EXPECT_EQ(icon->borrowed, 1);
    }
    std::unique_ptr<Icon> none(Icon::constructSystem(0, false));
    EXPECT_TRUE(none->size().equals(IntPoint()));
}

TEST(GdiObjects, OwnedIconsAreDestroyed)
{
    // CopyIcon makes a private icon, unlike the shared one it copies, so the wrapper may own and
    // destroy it.
    HICON copy = CopyIcon(LoadIconA(nullptr, IDI_HAND));
    delete Icon::constructFromHandle(copy, true);
    ICONINFO info{};
    // The call fails on a destroyed handle and so creates no bitmaps that would need deleting.
    EXPECT_FALSE(GetIconInfo(copy, &info));
}

TEST(GdiObjects, ResourceReferencesFallBackOnTheProgramsOwnModule)
{
    ResourceRef missing(5, "no-such-module-anywhere.dll");
    HINSTANCE own = GetModuleHandleA(nullptr);
    EXPECT_EQ(missing.instance(), own);
    // Each successful call to instance() counts one use, even when the module is already known, so
    // two calls need two releases.
    EXPECT_EQ(missing.instance(), own);
    EXPECT_EQ(missing.useCount(), 2);
    missing.release();
    missing.release();
    EXPECT_EQ(missing.useCount(), 0);
    EXPECT_EQ(GetModuleHandleA(nullptr), own) << "the program's module is never freed";

    ResourceRef library(3, "gdiplus.dll");
    HINSTANCE loaded = library.instance();
    ASSERT_NE(loaded, nullptr);
    EXPECT_NE(loaded, own);
    // The copy is made while the original holds its module, which shows that the use count is not
    // carried over. The copy has nothing to release.
    ResourceRef copy(library);
    EXPECT_EQ(copy.useCount(), 0) << "a copy takes name and id only";
    EXPECT_EQ(copy.id, 3);
    library.release();
    EXPECT_EQ(library.useCount(), 0);

    // An id of -1 refers to no resource: the instance is null, without the fallback to the
    // program's module, and no use is counted.
    ResourceRef none(-1);
    EXPECT_EQ(none.instance(), nullptr);
    EXPECT_EQ(none.useCount(), 0);
}

TEST(GdiObjects, FontsFromAFaceKeepTheirFields)
{
    std::unique_ptr<Font> font(Font::constructFromFace("DejaVu Sans", IntPoint(7, -15), 700, FF_SWISS, VARIABLE_PITCH,
                                                       FontItalic | FontStrikeOut, 0, 0, ANSI_CHARSET));
    ASSERT_TRUE(font->isValid());
    LogFont record = font->logFont();
    EXPECT_STREQ(record.faceName().c_str(), "DejaVu Sans");
    EXPECT_EQ(record.lfWidth, 7);
    EXPECT_EQ(record.lfHeight, -15);
    EXPECT_EQ(record.lfWeight, 700);
    EXPECT_EQ(record.lfItalic, 1);
    EXPECT_EQ(record.lfUnderline, 0);
    EXPECT_EQ(record.lfStrikeOut, 1);
    EXPECT_EQ(record.lfPitchAndFamily, FF_SWISS | VARIABLE_PITCH);

    // A LOGFONT face field has 32 characters including the terminator, so a name of 40 is cut to
    // 31.
    const std::string longFace(40, 'F');
    std::unique_ptr<Font> cut(Font::constructFromFace(longFace.c_str(), IntPoint(0, 10), 400));
    EXPECT_EQ(cut->logFont().faceName().length(), 31) << "the record keeps its terminator";

    std::unique_ptr<Font> borrowed(Font::constructFromHandle(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))));
    borrowed.reset();
    EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), DWORD(OBJ_FONT));
    // The braces matter: with parentheses, Font empty(LogFont()) would declare a function instead
    // of an object.
    Font empty{LogFont()};
    EXPECT_TRUE(empty.isValid());
}

TEST(Bitmaps, ALoadFailureIsReportedOnlyWhenAsked)
{
    MessageRecorder messages;
    std::unique_ptr<Bitmap> quiet(Bitmap::constructFromFile("no-such-picture.bmp", false, false));
    EXPECT_FALSE(quiet->isValid());
    // Checked before the second load, so that the single message found later can only come from
    // that one.
    EXPECT_TRUE(MessageRecorder::texts().empty());
    std::unique_ptr<Bitmap> loud(Bitmap::constructFromFile("no-such-picture.bmp", true, true));
    ASSERT_EQ(MessageRecorder::texts().size(), 1u);
    EXPECT_EQ(MessageRecorder::texts()[0], "Can't open bitmap file|no-such-picture.bmp");
    EXPECT_TRUE(loud->size().equals(IntPoint()));
}

TEST(Bitmaps, A24BitImageWritesAndReadsBackIdentical)
{
    void* pixels = nullptr;
    HBITMAP section = MakeSection(3, 2, 24, &pixels);
    ASSERT_NE(section, nullptr);
    auto* bytes = static_cast<uint8_t*>(pixels);
    // The top row lies last in memory: pixel (2, 0) starts at byte 1 * 12 + 2 * 3 = 18, and pixel
    // (0, 1) at byte 0.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            // Rows are bottom-up and padded to 12 bytes; pixels are blue, green, red.
            uint8_t* p = bytes + (1 - y) * 12 + x * 3;
            const Colour c = PixelColour(x, y);
            p[0] = uint8_t(c.blue());
            p[1] = uint8_t(c.green());
            p[2] = uint8_t(c.red());
        }
    // The bitmap owns the section from here on, and bytes points into that section's memory, so
    // the bitmap must live until the last comparison below.
    std::unique_ptr<Bitmap> bitmap(Bitmap::constructFromHandle(section, true, true));
    // Left for the check by a reader we did not write.
    const std::string path = BINARY_DIR "/framework/dib_3x2.bmp";
    ASSERT_EQ(bitmap->saveAs(path.c_str(), 0), 1);

    const std::vector<uint8_t> file = ReadAll(path);
    // File header, info header and pixels: two rows of 9 colour bytes, each padded to 12. It is an
    // assertion because the fixed offsets read below need all 78 bytes.
    ASSERT_EQ(file.size(), 14u + 40u + 24u);
    EXPECT_EQ(file[0], 'B');
    EXPECT_EQ(file[1], 'M');
    EXPECT_EQ(U32(file, 2), 78u) << "file size";
    EXPECT_EQ(U32(file, 10), 54u) << "pixel offset";
    EXPECT_EQ(U32(file, 14), 40u) << "header size";
    EXPECT_EQ(file[28], 24) << "bits per pixel";
    EXPECT_EQ(U32(file, 34), 24u) << "image size";
    // Only the 9 colour bytes of each row are compared here; the 3 padding bytes are left out.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(file[54 + size_t(y) * 12 + size_t(x)], bytes[y * 12 + x]) << "row " << y << " byte " << x;

    std::unique_ptr<Bitmap> back(Bitmap::constructFromFile(path.c_str(), true, false));
    ASSERT_TRUE(back->isValid());
    EXPECT_TRUE(back->size().equals(IntPoint(3, 2)));
    DIBSECTION loaded{};
    // GetObjectA fills a whole DIBSECTION only for a DIB section. For other bitmaps it returns the
    // smaller size of a BITMAP, and bmBits could not be read.
    ASSERT_EQ(GetObjectA(back->handle, sizeof loaded, &loaded), int(sizeof loaded));
    EXPECT_EQ(loaded.dsBm.bmBitsPixel, 24);
    EXPECT_EQ(std::memcmp(loaded.dsBm.bmBits, bytes, 24), 0);
}

TEST(Bitmaps, DeepBitmapsAreWrittenAt24Bits)
{
    void* pixels = nullptr;
    HBITMAP section = MakeSection(3, 2, 32, &pixels);
    auto* quads = static_cast<uint32_t*>(pixels);
    // Even the largest value, 0x00102030 * 6 = 0x0060C120, leaves the top byte zero, so the 24
    // bits in the file can be compared with the whole quad.
    for (int i = 0; i < 6; ++i)
        quads[i] = 0x00102030u * uint32_t(i + 1);
    std::unique_ptr<Bitmap> bitmap(Bitmap::constructFromHandle(section, true, true));
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "dib-32-" + std::to_string(GetCurrentProcessId()) + ".bmp";
    ASSERT_EQ(bitmap->saveAs(path.c_str(), 0), 1);
    const std::vector<uint8_t> file = ReadAll(path);
    ASSERT_EQ(file.size(), 78u);
    EXPECT_EQ(file[28], 24);
    EXPECT_EQ(U32(file, 34), 24u);
    for (int i = 0; i < 6; ++i) {
        // Rows in the file are 12 bytes, as in the 32-bit section, and both run bottom-up. Pixel 4
        // is row 1, column 1, at 54 + 12 + 3 = 69.
        const size_t at = 54 + size_t(i / 3) * 12 + size_t(i % 3) * 3;
        // Reads four bytes and masks off the one beyond the pixel. For the last pixel that is
        // bytes 72 to 75, still inside the 78.
        EXPECT_EQ(U32(file, at) & 0xFFFFFF, quads[i]) << "pixel " << i;
    }
    DeleteFileA(path.c_str());
}

TEST(Bitmaps, OnlyInfoHeadersAreWrittenAndAFailureLeavesTheOldFile)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    const std::string path = std::string(temp) + "dib-core-" + std::to_string(GetCurrentProcessId()) + ".bmp";
    FILE* f = std::fopen(path.c_str(), "wb");
    std::fputs("good old file", f);
    std::fclose(f);

    // Room for the core header, two 3-byte colours and two 1-bit rows padded to 4 bytes. The block
    // is complete, so the refusal below is due to the kind of header and not to missing data.
    HGLOBAL core = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPCOREHEADER) + 6 + 8);
    auto* header = static_cast<BITMAPCOREHEADER*>(GlobalLock(core));
    header->bcSize = sizeof(BITMAPCOREHEADER);
    header->bcWidth = 2;
    header->bcHeight = 2;
    header->bcPlanes = 1;
    header->bcBitCount = 1;
    EXPECT_EQ(DibImage::colourCount(header), 2);
    EXPECT_EQ(DibImage::colourTableSize(header), 6);
    GlobalUnlock(core);
    EXPECT_EQ(DibImage::writeFile(core, path.c_str()), 0);
    // The block still belongs to the caller after writeFile.
    GlobalFree(core);

    // A header that claims more pixels than its block holds.
    HGLOBAL shortBlock = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + 4);
    // 100 pixels of 3 bytes make rows of 300 bytes, so the header promises 30,000 bytes of pixels
    // where only 4 follow it.
    auto* info = static_cast<BITMAPINFOHEADER*>(GlobalLock(shortBlock));
    *info = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 100, 100, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    GlobalUnlock(shortBlock);
    EXPECT_EQ(DibImage::writeFile(shortBlock, path.c_str()), 0);
    GlobalFree(shortBlock);

    // Both refusals must happen without truncating the target, since the old content has to
    // survive them.
    const std::vector<uint8_t> kept = ReadAll(path);
    EXPECT_EQ(std::string(kept.begin(), kept.end()), "good old file");
    DeleteFileA(path.c_str());
}

TEST(Bitmaps, ColourCountsByDepthAndTableSizes)
{
    // A nonzero biClrUsed replaces the count implied by the depth, as 17 does for 256. Above 8
    // bits there is no table at all.
    struct Case { int bits; unsigned used; int count; } cases[] = {
        {1, 0, 2}, {4, 0, 16}, {8, 0, 256}, {8, 17, 17}, {16, 0, 0}, {24, 0, 0}, {32, 0, 0},
    };
    for (const Case& c : cases) {
        BITMAPINFOHEADER header{};
        header.biSize = sizeof header;
        header.biBitCount = WORD(c.bits);
        header.biClrUsed = c.used;
        EXPECT_EQ(DibImage::colourCount(&header), c.count) << c.bits;
        // An info header's entries take 4 bytes each, so 17 colours need 68; a core header's take
        // 3.
        EXPECT_EQ(DibImage::colourTableSize(&header), 4 * c.count) << c.bits;
    }
}

TEST(Bitmaps, ADibSectionsPaletteIsItsColourTable)
{
    void* pixels = nullptr;
    std::unique_ptr<Bitmap> section(Bitmap::constructFromHandle(MakeSection(8, 2, 1, &pixels), true, true));
    std::unique_ptr<Palette> palette(section->palette());
    ASSERT_NE(palette, nullptr);
    PALETTEENTRY entries[4] = {};
    // Four entries are requested so that a palette larger than the two-colour table would be
    // noticed.
    ASSERT_EQ(GetPaletteEntries(palette->hpalette(), 0, 4, entries), 2u);
    EXPECT_EQ(entries[0].peRed, 255);
    EXPECT_EQ(entries[0].peBlue, 0);
    EXPECT_EQ(entries[1].peBlue, 255);
    EXPECT_EQ(entries[1].peRed, 0);

    // The same kind of section, but wrapped with the last argument false: the flag decides whether
    // a palette is offered, not the handle.
    std::unique_ptr<Bitmap> plain(Bitmap::constructFromHandle(MakeSection(8, 2, 1, &pixels), true, false));
    EXPECT_EQ(plain->palette(), nullptr) << "only DIB sections";
}

TEST(Bitmaps, CompatibleBitmapsNeedAContext)
{
    std::unique_ptr<Bitmap> none(Bitmap::constructCompatible(IntPoint(5, 4), nullptr));
    EXPECT_FALSE(none->isValid());
    DrawContext screen;
    std::unique_ptr<Bitmap> made(Bitmap::constructCompatible(IntPoint(5, 4), &screen));
    EXPECT_TRUE(made->size().equals(IntPoint(5, 4)));
    // The context was not begun beforehand, so a count of zero shows that creating the bitmap left
    // no begin without its end.
    EXPECT_EQ(screen.beginCount(), 0);
}

TEST(BitmapDisplay, HoldsItsDeviceAndOwnsTheCurrentBitmap)
{
    MessageRecorder messages;
    DrawContext screen;
    auto* first = Bitmap::constructCompatible(IntPoint(4, 3), &screen);
    auto* second = Bitmap::constructCompatible(IntPoint(6, 5), &screen);
    {
        BitmapDisplay display(first, &screen);
        EXPECT_EQ(display.beginCount(), 1);
        EXPECT_EQ(display.fpuReset(), 2);
        EXPECT_TRUE(display.size().equals(IntPoint(4, 3)));
        EXPECT_EQ(GetCurrentObject(display.hdc(), OBJ_BITMAP), first->handle);
        // setBitmap returns the bitmap it replaces and gives it up to the caller. It can be
        // deleted below because the device context now has the second one selected.
        EXPECT_EQ(display.setBitmap(second), first);
        EXPECT_EQ(GetCurrentObject(display.hdc(), OBJ_BITMAP), second->handle);
        EXPECT_TRUE(display.size().equals(IntPoint(6, 5)));
        delete first;

        // Not locked: the bitmap becomes current without being selected.
        display.end();
        auto* third = Bitmap::constructCompatible(IntPoint(2, 2), &screen);
        // The exchange still takes place and returns the old bitmap; being unlocked only adds the
        // message.
        EXPECT_EQ(display.setBitmap(third), second);
        ASSERT_EQ(MessageRecorder::texts().size(), 1u);
        const std::string& shown = MessageRecorder::texts()[0];
        EXPECT_NE(shown.find("BitmapDisplay must be locked before setting bitmap"), std::string::npos);
        EXPECT_EQ(display.bitmap(), third);
        delete second;
    }
    // Checked after the display's scope has closed, when nothing may still hold the screen
    // context.
    EXPECT_EQ(screen.beginCount(), 0);
}

}
