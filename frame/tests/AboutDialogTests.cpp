// The about box's logo: where it is drawn for the panel's size, and which picture is shown when the
// installation's own logo is there, damaged or missing.

#include "frame/AboutDialog.h"

#include "foundation/tests/TestKit.h"
#include "framework/Bitmap.h"

#include <gtest/gtest.h>

// The expected rectangles are worked out by hand from the panel's height of 202: 4 above the logo,
// 150 for the logo, 4 between logo and text, and 44 for the text. A change to any of these margins
// shifts nearly every row of the table.
TEST(AboutDialog, TheLogoShrinksKeepingItsProportionsAndIsCentred)
{
    // With text lines 10 high, a panel 200 x 202 leaves a logo area 200 x 150 from y = 4.
    const int textHeight = 10;
    const IntRect panel(0, 0, 200, 202);
    struct Case {
        const char* what;
        IntPoint logo;
        IntRect panel;
        IntRect drawn;
    };
    // The 300 x 600 logo is scaled by 150 / 600 to 75 x 150; its side margin (200 - 75) / 2 = 62.5
    // is cut to 62, so it spans 62 to 137. A panel 52 high is used up by text and margins (44 + 4
    // + 4), which must give the empty rectangle, not a negative height.
    const Case cases[] = {
        {"wider than the area: scaled by its width", IntPoint(400, 100), panel, IntRect(0, 54, 200, 104)},
        {"taller than the area: scaled by its height", IntPoint(300, 600), panel, IntRect(62, 4, 137, 154)},
        {"smaller: its own size, centred", IntPoint(100, 50), panel, IntRect(50, 54, 150, 104)},
        {"exactly the area", IntPoint(200, 150), panel, IntRect(0, 4, 200, 154)},
        {"odd margins round towards zero", IntPoint(101, 51), panel, IntRect(49, 53, 150, 104)},
        {"a panel with no room for a logo", IntPoint(100, 50), IntRect(0, 0, 200, 52), IntRect()},
        {"a panel without width", IntPoint(100, 50), IntRect(10, 0, 10, 202), IntRect()},
        {"no logo", IntPoint(0, 0), panel, IntRect()},
    };
    for (const Case& c : cases) {
        const IntRect r = AboutLogoRect(c.logo, c.panel, textHeight);
        EXPECT_TRUE(r.equals(c.drawn)) << c.what << ": " << r.left << "," << r.top << "," << r.right << ","
                                       << r.bottom;
    }
    // Four lines of 10 and a margin of 4 put the top at 202 - 44 = 158.
    const IntRect text = AboutTextRect(panel, textHeight);
    EXPECT_TRUE(text.equals(IntRect(0, 158, 200, 202))) << "four lines and a margin at the bottom";
}

TEST(AboutDialog, TheInstallationsLogoElseTheBuiltInOne)
{
    testkit::ScratchFolder folder;
    AboutDialog none(nullptr, "text", folder.path.c_str());
    EXPECT_FALSE(none.logoFromFile());
    // Taken while the folder has no logo.bmp, this size is the baseline for the damaged case
    // below.
    const IntPoint builtIn = none.shownLogo()->size();
    EXPECT_GT(builtIn.x, 0) << "the program carries its own logo";
    EXPECT_GT(builtIn.y, 0);

    // The text starts with a bitmap's "BM" signature, so checking those two bytes alone would not
    // reject it.
    ASSERT_TRUE(testkit::WriteBytes((folder / "logo.bmp").c_str(), "BM not a picture"));
    AboutDialog damaged(nullptr, "text", folder.path.c_str());
    EXPECT_FALSE(damaged.logoFromFile()) << "a logo.bmp that does not load gives way";
    EXPECT_EQ(damaged.shownLogo()->size().x, builtIn.x);
    EXPECT_EQ(damaged.shownLogo()->size().y, builtIn.y);

    // Saving replaces the damaged file of the same name, so the checks on the damaged logo have to
    // come first.
    Bitmap* own = Bitmap::constructDib(IntPoint(30, 20));
    ASSERT_TRUE(own->saveAs((folder / "logo.bmp").c_str(), 24));
    delete own;
    // The folder is passed without its trailing slash here, so the logo must also be found when
    // the separator is absent.
    AboutDialog shops(nullptr, "text", folder.withoutSlash().c_str());
    EXPECT_TRUE(shops.logoFromFile());
    EXPECT_EQ(shops.shownLogo()->size().x, 30);
    EXPECT_EQ(shops.shownLogo()->size().y, 20);
}
