// Stored font descriptions (text form, stored form, fonts made from them) and font enumeration on a
// drawing context.

#include "DrawingTestKit.h"

#include "foundation/Archive.h"
#include "foundation/FontEnumerator.h"
#include "foundation/TypeRegistry.h"
#include "framework/FontDescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

const bool registered = [] {
    RegisterType<FontDescription>(FontDescription::TypeId);
    return true;
}();

std::string Scratch(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "fonts-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

TEST(FontDescription, TextFormOfTheDefaults)
{
    FontDescription defaults;
    EXPECT_STREQ(defaults.text().c_str(), "Courier New, 70, 140, ANSI, FIXED, NORMAL, NORMAL");
}

TEST(FontDescription, TextFormIsReadBack)
{
    struct Case {
        const char* text;
        const char* face;
        int width, height, charSet, pitch, bold, italic;
    } cases[] = {
        {"Arial, 0, 100, ANSI, VARIABLE, BOLD, NORMAL", "Arial", 50, 100, 0, 2, 1, 0},
        {"Arial, 80, 0", "Arial", 80, 140, 0, 2, 0, 0},
        {"  Times New Roman ,90,180, oem, fixed, bold, italic", "Times New Roman", 90, 180, 255, 1, 1, 1},
        {"Courier New, -5, -1, ANSI, FIXED, NORMAL, NORMAL", "Courier New", 70, 140, 0, 1, 0, 0},
        {"", "", 70, 140, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        FontDescription d;
        d.fromText(c.text);
        EXPECT_STREQ(d.face.c_str(), c.face) << c.text;
        EXPECT_EQ(d.width, c.width) << c.text;
        EXPECT_EQ(d.height, c.height) << c.text;
        EXPECT_EQ(d.charSet, c.charSet) << c.text;
        EXPECT_EQ(d.pitch, c.pitch) << c.text;
        EXPECT_EQ(d.bold, c.bold) << c.text;
        EXPECT_EQ(d.italic, c.italic) << c.text;

        // Whatever was read writes out as a text that reads back the same.
        FontDescription again;
        again.fromText(d.text().c_str());
        EXPECT_STREQ(again.text().c_str(), d.text().c_str());
    }
}

TEST(FontDescription, StoredFormRoundTripsWithTheCellAsOneEightByteValue)
{
    FontDescription d;
    d.face = "Arial";
    d.width = 55;
    d.height = 123;
    d.charSet = 255;
    d.pitch = 2;
    d.bold = 1;
    d.italic = 1;
    const std::string path = Scratch("description.dat");
    {
        Archive out(path.c_str(), ArchiveWrite, 3);
        ASSERT_EQ(out.writeObject(&d), 1);
        ASSERT_EQ(out.close(), 1);
    }
    // The object's one part: face, width and height, then the four ints.
    std::vector<uint8_t> part;
    auto i32 = [&part](int32_t v) {
        auto* bytes = reinterpret_cast<uint8_t*>(&v);
        part.insert(part.end(), bytes, bytes + 4);
    };
    i32(6);
    part.insert(part.end(), {'A', 'r', 'i', 'a', 'l', 0});
    for (int32_t v : {55, 123, 255, 2, 1, 1})
        i32(v);
    std::vector<uint8_t> file;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        for (int c; (c = std::fgetc(f)) != EOF;)
            file.push_back(uint8_t(c));
        std::fclose(f);
    }
    EXPECT_NE(std::search(file.begin(), file.end(), part.begin(), part.end()), file.end());

    Archive in(path.c_str(), ArchiveRead, 3);
    std::unique_ptr<FontDescription> back(in.readObjectAs<FontDescription>());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(in.error(), 0);
    EXPECT_STREQ(back->text().c_str(), d.text().c_str());
    in.close();
    DeleteFileA(path.c_str());
}

TEST(FontDescription, FontsAreSizedForTheContext)
{
    FontDescription d;
    d.fromText("DejaVu Sans, 70, 140, ANSI, VARIABLE, BOLD, ITALIC");
    DrawContext screen;
    screen.begin();
    const int dpiX = screen.dpiX(), dpiY = screen.dpiY();
    screen.end();

    std::unique_ptr<Font> font(d.createFont(&screen, 1));
    LogFont record = font->logFont();
    EXPECT_EQ(record.lfWidth, 70 * dpiX / 720);
    EXPECT_EQ(record.lfHeight, 140 * dpiY / 720) << "a positive cell height";
    EXPECT_EQ(record.lfWeight, 700);
    EXPECT_EQ(record.lfItalic, 1);
    EXPECT_EQ(record.lfPitchAndFamily, 2);
    EXPECT_STREQ(record.faceName().c_str(), "DejaVu Sans");

    std::unique_ptr<Font> halved(d.createFont(&screen, 2));
    EXPECT_EQ(halved->logFont().lfHeight, int(140.0 * dpiY / 720 / 2));

    std::unique_ptr<Font> screenFont(d.createFont(nullptr, 1));
    EXPECT_EQ(screenFont->logFont().lfHeight, DecipointsToPixels(70, 140).y) << "a negative character height";
    EXPECT_EQ(screen.beginCount(), 0);
}

// The digits a drawing writes with a font made for its mapping, as a picture of their pixels.
std::string DigitsPicture(int viewport, bool mapped)
{
    constexpr int Width = 90, Height = 24;
    Surface s(Width, Height);
    DrawContext& dc = s.dc();
    dc.begin();
    if (mapped) {
        // The 3D view's mapping: y up, the model's 10,000 logical units across a view of that many pixels.
        dc.setMapMode(MM_ISOTROPIC);
        dc.setWindowOrigin(IntPoint(0, 0));
        dc.setWindowExtent(IntPoint(10000, 10000));
        dc.setViewportOrigin(IntPoint(0, Height));
        dc.setViewportExtent(IntPoint(viewport, -viewport));
    }
    FontDescription d;
    d.fromText("MS Sans Serif, 0, 80, ANSI, VARIABLE, NORMAL, NORMAL");
    std::unique_ptr<Font> font(d.createFont(&dc, 1));
    dc.pushFont(font.get());
    dc.setBkMode(TRANSPARENT);
    dc.setTextColor(Black);
    dc.textOut(dc.deviceToLogical(2, 4), "0123456789");
    dc.popFont();
    dc.end();
    return s.picture(Black);
}

// A font made for a mapped drawing (many logical units to a pixel, as in the 3D views) has the cell the
// description asks for in pixels: its digits read as they do unmapped, whatever the view's size. One
// pixel lost in the conversion squeezed the pixel face and drew "1000" as "1CCC".
TEST(FontDescription, DigitsDrawnInAMappedViewReadAsTyped)
{
    const std::string typed = DigitsPicture(0, false);
    ASSERT_NE(typed.find('#'), std::string::npos);
    // Every view size from a quarter of the item window's panes to a large window, whole-number ratios of
    // units to pixels (100, 200, 400 pixels across) among them.
    for (int viewport = 60; viewport <= 700; ++viewport)
        EXPECT_EQ(DigitsPicture(viewport, true), typed) << "a view " << viewport << " pixels across\n" << typed;
}

TEST(FontEnumerator, OneEntryPerTrueTypeFamilyAndMetricsForTheRest)
{
    DrawContext screen;
    DynPtrArray<EnumeratedFont> fonts;
    {
        FontEnumerator enumerator(&screen);
        EXPECT_EQ(screen.beginCount(), 1) << "the context is begun for the enumerator";
        ASSERT_EQ(enumerator.deviceContext(), screen.hdc());
        EXPECT_GT(enumerator.enumerateAll(fonts), 0);
    }
    EXPECT_EQ(screen.beginCount(), 0);

    // The families as the older, independent enumeration reports them: each name once.
    std::set<std::string> families;
    HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    EnumFontFamiliesA(display, nullptr, [](const LOGFONTA* f, const TEXTMETRICA*, DWORD, LPARAM names) {
        reinterpret_cast<std::set<std::string>*>(names)->insert(f->lfFaceName);
        return 1;
    }, reinterpret_cast<LPARAM>(&families));
    DeleteDC(display);

    std::set<std::string> trueType;
    for (EnumeratedFont* font : fonts) {
        const std::string face = font->faceName().c_str();
        EXPECT_EQ(families.count(face), 1u) << face;
        if (font->fontType & EnumeratedFont::TrueTypeFont) {
            EXPECT_TRUE(trueType.insert(face).second) << face << " listed twice";
            EXPECT_EQ(font->textMetrics, nullptr);
        } else {
            EXPECT_NE(font->textMetrics, nullptr) << face;
        }
    }
    EXPECT_TRUE(trueType.count("DejaVu Sans"));
    fonts.deleteAllObjects();
}

TEST(FontEnumerator, AFamilysFontsAllCarryItsFace)
{
    DynPtrArray<EnumeratedFont> fonts;
    FontEnumerator enumerator;
    ASSERT_NE(enumerator.deviceContext(), nullptr);
    const int added = enumerator.enumerateFamily(fonts, "DejaVu Sans");
    EXPECT_GT(added, 0);
    EXPECT_EQ(added, fonts.count());
    for (EnumeratedFont* font : fonts)
        EXPECT_STREQ(font->faceName().c_str(), "DejaVu Sans");
    fonts.deleteAllObjects();
    EXPECT_EQ(enumerator.enumerateFamily(fonts, "No Such Face At All"), 0);
}

}
