// The system's user-interface fonts and font enumeration on the display.

#include "foundation/FontEnumerator.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(SystemLogFont, KnownKindsNameAFaceAndOthersAreAllZero)
{
    for (int kind : {SystemFontDefault, SystemFontCaption, SystemFontStatus, SystemFontMenu, SystemFontMessage,
                     SystemFontIconTitle}) {
        LogFont font;
        EXPECT_EQ(&SystemLogFont(font, kind), &font);
        EXPECT_FALSE(font.faceName().isEmpty()) << "kind " << kind;
        EXPECT_NE(font.lfHeight, 0) << "kind " << kind;
    }
    for (int kind : {-1, 6, 9}) {
        LogFont font;
        font.lfHeight = 12;
        font.setFaceName("Stale");
        SystemLogFont(font, kind);
        const LogFont zero;
        EXPECT_EQ(std::memcmp(&font, &zero, sizeof zero), 0) << "kind " << kind;
    }
}

TEST(FontEnumerator, TheDisplayIsEnumeratedWithoutAContext)
{
    DynPtrArray<EnumeratedFont> fonts;
    FontEnumerator enumerator;
    ASSERT_NE(enumerator.deviceContext(), nullptr);
    LogFont every;
    every.charSet() = 1;
    const int added = enumerator.enumerate(fonts, every);
    EXPECT_GT(added, 0);
    EXPECT_EQ(added, fonts.count());
    for (EnumeratedFont* font : fonts)
        EXPECT_NE(font->logFont, nullptr);
    fonts.deleteAllObjects();
}

}
