// What the colour editor works with: a working copy of the colour table, and each colour as the screen
// shows it, also through a not-XOR pen.

#include "MachineTestKit.h"

#include "tables/machines/ColourTable.h"

#include <windows.h>

#include <ios>

namespace {

TEST(ColourTableCopy, AssignReplacesEveryListByCopies)
{
    machinetest::Prepare();
    ColourTable table;
    table.supplyDefaults();
    table.names.insertAt(nullptr, -1);   // an absent key
    table.colours.push_back(Colour(1, 2, 3));   // a colour without key or label
    ColourTable copy;
    copy.add("OLD", 1, Colour(9, 9, 9));
    copy.assign(table);
    ASSERT_EQ(copy.count(), 27);
    EXPECT_EQ(copy.names.at(26), nullptr);
    EXPECT_EQ(copy.labels, table.labels);
    ASSERT_EQ(copy.colours.size(), 27u);
    EXPECT_TRUE(copy.colourByName("OLD").equals(Colour()));
    EXPECT_NE(copy.names.at(0), table.names.at(0)) << "keys of its own";
    copy.colours[0] = Colour(7, 7, 7);
    EXPECT_TRUE(table.colourAt(0).equals(Colour(0, 0, 255))) << "the copy changes alone";
    copy.assign(copy);
    EXPECT_EQ(copy.count(), 27);
}

TEST(ColourTableCopy, DisplayColourOfATrueColourScreen)
{
    machinetest::Prepare();
    ColourTable table;
    table.supplyDefaults();
    // The test display shows every colour as it is; a key the table lacks is black.
    EXPECT_TRUE(table.displayColour("PSK_INSUL", Colour(255, 255, 255)).equals(Colour(224, 146, 47)));
    EXPECT_TRUE(table.displayColour("tc_ct_o", Colour(0, 0, 0)).equals(Colour(0, 0, 255)));
    EXPECT_TRUE(table.displayColour("NO_SUCH", Colour(255, 255, 255)).equals(Colour(0, 0, 0)));
}

// The pen a not-XOR drawing takes, drawn once on a pixel of the background, shows the key's colour; drawn
// again it gives the background back.
TEST(ColourTableCopy, TheXorPenShowsTheKeysColourOverTheBackground)
{
    machinetest::Prepare();
    ColourTable table;
    table.supplyDefaults();
    const struct {
        const char* key;
        Colour background;
    } cases[] = {{"TC_SL", Colour(0, 0, 0)}, {"TC_SL", Colour(255, 255, 255)}, {"TC_CT_O", Colour(30, 200, 90)},
                 {"NO_SUCH", Colour(12, 34, 56)}};
    for (const auto& c : cases) {
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP pixel = CreateCompatibleBitmap(screen, 1, 1);
        HGDIOBJ oldBitmap = SelectObject(memory, pixel);
        SetPixel(memory, 0, 0, c.background.value);
        HPEN pen = CreatePen(PS_SOLID, 1, table.xorPenColour(c.key, c.background).value);
        HGDIOBJ oldPen = SelectObject(memory, pen);
        SetROP2(memory, R2_NOTXORPEN);
        auto dot = [&] {
            MoveToEx(memory, 0, 0, nullptr);
            LineTo(memory, 1, 0);
            return Colour::fromValue(GetPixel(memory, 0, 0));
        };
        const Colour once = dot();
        const Colour twice = dot();
        SelectObject(memory, oldPen);
        DeleteObject(pen);
        SelectObject(memory, oldBitmap);
        DeleteObject(pixel);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
        EXPECT_TRUE(once.equals(table.colourByName(c.key))) << c.key << " shows " << std::hex << once.value;
        EXPECT_TRUE(twice.equals(c.background)) << c.key;
    }
}

}  // namespace
