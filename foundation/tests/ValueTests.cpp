/*
 * Pins down the exact results of small value types: colour arithmetic, integer rectangles and
 * point lists, font records, the platform check and the debug log. Most tests build a value, apply
 * an operation and compare with literal numbers, several of them through case tables. Rectangles
 * and font records are also handed to Windows calls by pointer, so their layout has to match the
 * platform structures. The log tests share a fixture that names a temporary file and deletes it
 * after each test; one of them also redirects the program-wide log and must put its path back.
 */
#include "foundation/Colour.h"
#include "foundation/DebugLog.h"
#include "foundation/IntGeometry.h"
#include "foundation/LogFont.h"
#include "foundation/WindowsVersion.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// An empty {} gives black, which the case tables use where an operation takes no second colour.
struct Rgb { int r, g, b; };

// The text is attached to each channel's failure, because a table-driven caller would otherwise
// not show which row went wrong.
void ExpectRgb(const Colour& c, Rgb expected, const char* what)
{
    EXPECT_EQ(c.red(), expected.r) << what;
    EXPECT_EQ(c.green(), expected.g) << what;
    EXPECT_EQ(c.blue(), expected.b) << what;
}

}  // namespace

TEST(Colour, PacksLikeAColourReference)
{
    // Red sits in the lowest byte and blue in the third: 1 + 2 * 256 + 3 * 65536 = 0x030201.
    EXPECT_EQ(Colour(1, 2, 3).value, 0x030201u);
    // Channels wrap instead of being clamped: 257 is 0x101 and keeps 1, while -1 keeps 255.
    ExpectRgb(Colour(257, -1, 0), {1, 255, 0}, "low 8 bits");
    // The top byte is dropped on the way in, so it can't make two equal colours compare as
    // different.
    ExpectRgb(Colour::fromValue(0xFF112233), {0x33, 0x22, 0x11}, "from value");
    EXPECT_EQ(Colour::fromValue(0xFF112233).value, 0x112233u);
    EXPECT_TRUE(Colour(1, 2, 3).equals(Colour::fromValue(0x030201)));
    EXPECT_TRUE(Colour(1, 2, 3).notEquals(Colour(1, 2, 4)));
}

TEST(Colour, BlendLightenDarken)
{
    enum Op { Blend, Lighten, Darken };
    const Rgb white{255, 255, 255};
    // Blending moves each channel by a percentage of the difference and truncates: 100 towards 150
    // by 25% is 112.5, stored as 112. Lightening scales the channel and stops at 255, so 200 by
    // 50% gives 255 and a zero channel stays zero, except that 100% gives white. Darkening
    // truncates the amount taken away: half of 201 is 100, leaving 101. Percentages outside 0 to
    // 100 act like the nearer end, and NaN changes nothing.
    struct Case { const char* what; Op op; Rgb from, other; double percent; Rgb to; } cases[] = {
        {"black half to white", Blend, {0, 0, 0}, white, 50, {127, 127, 127}},
        {"blend a quarter", Blend, {200, 100, 0}, {0, 150, 255}, 25, {150, 112, 63}},
        {"blend nothing", Blend, {10, 20, 30}, white, 0, {10, 20, 30}},
        {"blend negative", Blend, {10, 20, 30}, white, -5, {10, 20, 30}},
        {"blend not a number", Blend, {10, 20, 30}, white, NAN, {10, 20, 30}},
        {"blend all", Blend, {10, 20, 30}, {1, 2, 3}, 100, {1, 2, 3}},
        {"blend beyond", Blend, {10, 20, 30}, {1, 2, 3}, 250, {1, 2, 3}},
        {"lighten half", Lighten, {100, 200, 0}, {}, 50, {150, 255, 0}},
        {"lighten all", Lighten, {100, 200, 0}, {}, 100, white},
        {"lighten nothing", Lighten, {100, 200, 0}, {}, 0, {100, 200, 0}},
        {"lighten truncates", Lighten, {3, 7, 255}, {}, 50, {4, 10, 255}},
        {"darken half", Darken, {100, 201, 50}, {}, 50, {50, 101, 25}},
        {"darken all", Darken, {100, 200, 50}, {}, 120, {0, 0, 0}},
        {"darken nothing", Darken, {100, 200, 50}, {}, -1, {100, 200, 50}},
    };
    for (const Case& c : cases) {
        // The operations change the colour in place, so each case needs a fresh one.
        Colour colour(c.from.r, c.from.g, c.from.b);
        if (c.op == Blend)
            colour.blend(Colour(c.other.r, c.other.g, c.other.b), c.percent);
        else if (c.op == Lighten)
            colour.lighten(c.percent);
        else
            colour.darken(c.percent);
        ExpectRgb(colour, c.to, c.what);
    }
}

TEST(IntRect, ContainsAndIntersects)
{
    IntRect r(0, 0, 10, 10);
    // Left and top edges belong to the rectangle, right and bottom edges don't: x = 9 is inside, x
    // = 10 is not.
    struct Point { IntPoint p; bool inside; } points[] = {
        {{0, 0}, true}, {{10, 5}, false}, {{9, 9}, true}, {{5, 10}, false}, {{-1, 5}, false},
    };
    for (const Point& c : points)
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;

    // Looser than containsPoint: a shared edge counts although no point lies in both rectangles,
    // so a true result doesn't promise an overlap with any area.
    struct Pair { IntRect other; bool intersects; } pairs[] = {
        {{10, 0, 20, 10}, true},    // a shared edge
        {{10, 10, 20, 20}, false},  // a shared corner only
        {{20, 20, 30, 30}, false},  // apart
        {{5, 5, 15, 15}, true},     {{2, 2, 3, 3}, true},
    };
    for (const Pair& c : pairs)
        EXPECT_EQ(r.intersects(c.other), c.intersects) << c.other.left << "," << c.other.top;

    // Takes the larger left and top and the smaller right and bottom: max(0, 5), max(0, -5),
    // min(10, 15), min(10, 5).
    EXPECT_TRUE(r.intersection(IntRect(5, -5, 15, 5)).equals(IntRect(5, 0, 10, 5)));
    // Rectangles that are apart give the all-zero rectangle, not the inverted (20, 20, 10, 10).
    EXPECT_TRUE(r.intersection(IntRect(20, 20, 30, 30)).equals(IntRect()));
    // The all-zero rectangle counts in a union like any other.
    EXPECT_TRUE(IntRect().unite(IntRect(5, 5, 8, 9)).equals(IntRect(0, 0, 8, 9)));
    EXPECT_TRUE(IntRect(2, 3, 4, 5).unite(IntRect(-1, 4, 3, 9)).equals(IntRect(-1, 3, 4, 9)));
}

TEST(IntRect, PlacesAndMoves)
{
    // The second point is a size, not a corner: 2 + 10 = 12 and 3 + 20 = 23.
    EXPECT_TRUE(IntRect::fromPoints(IntPoint(2, 3), IntPoint(10, 20)).equals(IntRect(2, 3, 12, 23)));
    IntPoint c = IntRect(-3, -5, 0, 0).centre();
    EXPECT_TRUE(c.x == -1 && c.y == -2);   // truncated toward zero
    // Adding left and right first would overflow 32 bits here, so the midpoint can't be taken as a
    // plain (left + right) / 2 in int.
    c = IntRect(INT32_MAX - 2, 0, INT32_MAX, 2).centre();
    EXPECT_EQ(c.x, INT32_MAX - 1);

    IntRect r(1, 2, 4, 6);
    // Moving keeps the size, here 3 by 4, so the far corner follows to (13, 24).
    r.moveTo(IntPoint(10, 20));
    EXPECT_TRUE(r.equals(IntRect(10, 20, 13, 24)));
    // Each call returns the rectangle itself, so the chain adds up in r: 10 - 10 + 1 = 1 and 20 -
    // 20 + 2 = 2.
    r.offset(IntPoint(-10, -20)).offsetX(1).offsetY(2);
    EXPECT_TRUE(r.equals(IntRect(1, 2, 4, 6)));
    IntRect copy;
    copy.copy(r);
    EXPECT_TRUE(copy.equals(r));
    EXPECT_TRUE(r.topRight().equals(IntPoint(4, 2)));
    EXPECT_TRUE(r.bottomLeft().equals(IntPoint(1, 6)));

    IntPoint p(1, 2);
    // plus leaves p alone, while add and subtract change it: the next result starts from (1, 2),
    // not (4, 6).
    EXPECT_TRUE(p.plus(IntPoint(3, 4)).equals(IntPoint(4, 6)));
    p.add(IntPoint(1, 1)).subtract(IntPoint(5, 5));
    EXPECT_TRUE(p.equals(IntPoint(-3, -2)));
}

TEST(IntRect, LayoutIsThePlatformRectangle)
{
    static_assert(sizeof(IntRect) == sizeof(RECT) && sizeof(IntPoint) == sizeof(POINT));
    IntRect r(1, 2, 30, 40);
    // Equal sizes don't prove equal field order; PtInRect reads the fields as left, top, right,
    // bottom and leaves out the right edge at 30.
    EXPECT_TRUE(PtInRect(reinterpret_cast<RECT*>(&r), POINT{1, 2}));
    EXPECT_FALSE(PtInRect(reinterpret_cast<RECT*>(&r), POINT{30, 2}));
}

TEST(IntPointArray, GrowsInStepsAndSkipsRepeats)
{
    IntPointArray a(4);
    // The constructor sets only the growth step; storage comes with the first point.
    EXPECT_EQ(a.points(), nullptr);
    // The return value is the number of points added, so a skipped repeat gives 0.
    EXPECT_EQ(a.addPoint(IntPoint(1, 1)), 1);
    EXPECT_EQ(a.addPoint(IntPoint(1, 1)), 0);
    EXPECT_EQ(a.addPoint(IntPoint(2, 1)), 1);
    EXPECT_EQ(a.addPoint(IntPoint(1, 1)), 1);   // only the last point counts as a repeat
    EXPECT_EQ(a.count(), 3);
    EXPECT_EQ(a.capacity(), 4);
    // Capacity is rounded up to a multiple of the step: 5 with a step of 4 becomes 8.
    a.reserve(5);
    EXPECT_EQ(a.capacity(), 8);
    // A smaller request neither shrinks the storage nor drops points.
    a.reserve(2);
    EXPECT_EQ(a.capacity(), 8);
    EXPECT_EQ(a.count(), 3);

    a.offset(IntPoint(10, -1));
    EXPECT_TRUE(a.at(1).equals(IntPoint(12, 0)));
    // The limit is the count of 3, not the capacity of 8. The scratch point is cleared between
    // uses, so the value written here doesn't show up in the next read.
    a.at(7) = IntPoint(5, 5);   // out of range: a scratch point
    EXPECT_TRUE(a.at(7).equals(IntPoint()));

    // The clone has its own storage and belongs to the caller, who has to delete it.
    IntPointArray* clone = a.clone();
    EXPECT_EQ(clone->count(), 3);
    EXPECT_EQ(clone->growthStep(), 4);
    EXPECT_NE(clone->points(), a.points());
    EXPECT_TRUE(clone->at(2).equals(IntPoint(11, 0)));
    delete clone;

    // Zero is the exception among smaller requests: it drops the points and frees the storage.
    a.reserve(0);
    EXPECT_EQ(a.count(), 0);
    EXPECT_EQ(a.capacity(), 0);
    EXPECT_EQ(a.points(), nullptr);
    EXPECT_EQ(IntPointArray(0).growthStep(), 1);
}

TEST(IntPointArray, BuiltFromPoints)
{
    IntPoint points[] = {{1, 2}, {3, 4}, {5, 6}};
    // With a step of 0 the number of points becomes the step, and with no points either it falls
    // back to 1.
    IntPointArray a(points, 3, 0);
    EXPECT_EQ(a.growthStep(), 3);
    EXPECT_EQ(a.count(), 3);
    EXPECT_TRUE(a.at(2).equals(IntPoint(5, 6)));
    IntPointArray empty(points, 0, 0);
    EXPECT_EQ(empty.growthStep(), 1);
    EXPECT_EQ(empty.count(), 0);
    // A null source is taken as empty, whatever count comes with it.
    IntPointArray none(nullptr, 5, 2);
    EXPECT_EQ(none.count(), 0);
}

TEST(IntPolylineList, AlwaysHasALastPolyline)
{
    IntPolylineList list(8);
    ASSERT_EQ(list.count(), 1);
    ASSERT_NE(list.lastPolyline(), nullptr);
    // A new polyline is added only when the last one has points, so repeated calls don't pile up
    // empty ones.
    list.startPolyline();
    EXPECT_EQ(list.count(), 1);   // the last one is still empty
    list.lastPolyline()->addPoint(IntPoint(1, 1));
    list.lastPolyline()->addPoint(IntPoint(2, 2));
    list.startPolyline();
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.lastPolyline()->growthStep(), 8);

    IntPolylineList other(8);
    other.lastPolyline()->addPoint(IntPoint(7, 7));
    other.startPolyline();
    other.lastPolyline()->addPoint(IntPoint(8, 8));
    // Of the two polylines in the list the empty one is dropped, and two are copied in: 2 - 1 + 2
    // = 3.
    list.appendAll(other);   // the empty last polyline goes first
    ASSERT_EQ(list.count(), 3);
    EXPECT_TRUE(list.polyline(1)->at(0).equals(IntPoint(7, 7)));
    // The points are copied, not shared, which is why the offset below leaves the other list
    // unmoved.
    EXPECT_NE(list.polyline(2), other.polyline(1));

    list.offset(IntPoint(1, 0));
    EXPECT_TRUE(list.polyline(0)->at(1).equals(IntPoint(3, 2)));
    EXPECT_TRUE(other.polyline(0)->at(0).equals(IntPoint(7, 7)));

    IntPointArray* adopted = new IntPointArray(2);
    // With true the list keeps this very object, and the test must not delete it. With false it
    // stores a copy, so a local array can be passed. Null adds nothing: 3 + 1 + 1 = 5.
    list.addPolyline(adopted, true);
    EXPECT_EQ(list.lastPolyline(), adopted);
    IntPointArray kept(2);
    list.addPolyline(&kept, false);
    EXPECT_NE(list.lastPolyline(), &kept);
    list.addPolyline(nullptr, true);
    EXPECT_EQ(list.count(), 5);

    list.reset();
    EXPECT_EQ(list.count(), 1);
    EXPECT_TRUE(list.lastPolyline()->isEmpty());

    // Appending nothing after dropping the empty last polyline must still leave one to draw into.
    IntPolylineList nothing(8), target(8);
    nothing.reset();
    target.appendAll(nothing);
    EXPECT_EQ(target.count(), 1);
    target.lastPolyline()->addPoint(IntPoint(1, 2));
    // Looping up to the live count would chase the polylines being added and not end.
    target.appendAll(target);   // itself: the copy is taken from what was there
    EXPECT_EQ(target.count(), 2);
}

TEST(LogFont, FaceNameAlwaysEnds)
{
    // Five 4-byte numbers, eight single bytes and a 32-byte name make the 60 bytes of LOGFONTA.
    static_assert(sizeof(LogFont) == 60 && sizeof(TextMetrics) == 56);
    LogFont font;
    font.setFaceName("Arial");
    EXPECT_STREQ(font.faceName().c_str(), "Arial");
    font.setFaceName("A face name that runs past thirty-two characters");
    // The field holds 32 bytes, and the last is kept for the terminator.
    EXPECT_EQ(font.faceName().length(), 31);
    EXPECT_EQ(font.lfFaceName[31], 0);
    font.setFaceName(nullptr);
    EXPECT_TRUE(font.faceName().isEmpty());

    // A record from elsewhere may use all 32 characters.
    LOGFONTA raw = {};
    // No terminator is left inside the field, so reading the name has to stop at the field's size.
    std::memset(raw.lfFaceName, 'x', sizeof raw.lfFaceName);
    raw.lfHeight = -12;
    raw.lfWidth = 5;
    LogFont full(reinterpret_cast<const tagLOGFONTA*>(&raw));
    EXPECT_EQ(full.faceName().length(), 32);
    EXPECT_TRUE(full.size().equals(IntPoint(5, -12)));
    EXPECT_EQ(LogFont(nullptr).lfHeight, 0);

    // Bits are combined, not replaced: 0x30 | 0x02 = 0x32.
    full.addPitchAndFamily(0x30);
    full.addPitchAndFamily(0x02);
    EXPECT_EQ(full.pitchAndFamily(), 0x32);
    full.weight() = 700;
    EXPECT_EQ(full.lfWeight, 700);
}

TEST(LogFont, RecordTravelsThroughTheGraphicsInterface)
{
    LogFont font;
    font.setFaceName("Arial");
    font.height() = -17;
    font.weight() = FW_BOLD;
    font.italic() = 1;
    // GDI reads one record and fills another through the same pointer type, so a misplaced field
    // would come back with a wrong value.
    HFONT handle = CreateFontIndirectA(font.record());
    ASSERT_NE(handle, nullptr);
    LogFont back;
    ASSERT_EQ(GetObjectA(handle, sizeof(LOGFONTA), back.record()), int(sizeof(LOGFONTA)));
    DeleteObject(handle);
    EXPECT_STREQ(back.faceName().c_str(), "Arial");
    EXPECT_EQ(back.lfHeight, -17);
    EXPECT_EQ(back.lfWeight, FW_BOLD);
    EXPECT_EQ(back.lfItalic, 1);
}

TEST(EnumeratedFont, SizesAndPoints)
{
    LogFont* lf = new LogFont;
    lf->setFaceName("Courier");
    lf->width() = 8;
    lf->height() = 16;
    TextMetrics* tm = new TextMetrics;
    tm->tmAveCharWidth = 7;
    tm->tmHeight = 96;
    // Both heap records are handed over and not deleted here. When metrics are present they decide
    // the size, so 7 by 96 wins over the 8 by 16 of the font record.
    EnumeratedFont withMetrics(1, lf, tm);
    EXPECT_TRUE(withMetrics.size().equals(IntPoint(7, 96)));
    EXPECT_STREQ(withMetrics.faceName().c_str(), "Courier");

    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(dc, nullptr);
    // Resolution differs between machines, so the expected points are computed from it. At 96 per
    // inch, 96 pixels are 72 points and 7 pixels are 5.25, truncated to 5.
    int perInchY = GetDeviceCaps(dc, LOGPIXELSY), perInchX = GetDeviceCaps(dc, LOGPIXELSX);
    ASSERT_GT(perInchY, 0);
    EXPECT_EQ(withMetrics.heightInPoints(dc), 96 * 72 / perInchY);
    EXPECT_EQ(withMetrics.widthInPoints(dc), 7 * 72 / perInchX);
    EXPECT_EQ(withMetrics.heightInPoints(nullptr), 0);

    LogFont* trueType = new LogFont;
    trueType->width() = 8;
    trueType->height() = 16;
    // Without metrics the size comes from the font record.
    EnumeratedFont withoutMetrics(EnumeratedFont::TrueTypeFont, trueType, nullptr);
    EXPECT_TRUE(withoutMetrics.size().equals(IntPoint(8, 16)));
    EXPECT_EQ(withoutMetrics.heightInPoints(dc), 16 * 72 / perInchY);
    DeleteDC(dc);

    // The object stays usable after release: its getters answer with zero and an empty name
    // instead of reading through the null record.
    withoutMetrics.release();
    EXPECT_EQ(withoutMetrics.logFont, nullptr);
    EXPECT_TRUE(withoutMetrics.size().equals(IntPoint()));
    EXPECT_TRUE(withoutMetrics.faceName().isEmpty());
}

TEST(WindowsVersion, NtFamilyHasNoCoordinateLimit)
{
    // Every platform this build runs on is of the NT family.
    EXPECT_TRUE(IsWindowsNT());
    // Zero means that there is no limit, so it can't be used as a bound directly.
    EXPECT_EQ(GdiCoordinateLimit(), 0);
}

namespace {

// The process id keeps test programs running side by side out of each other's file. Tests within
// one process share the name, so each has to remove the file when it ends.
class DebugLogFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        path = (std::filesystem::temp_directory_path() /
                ("debuglog-" + std::to_string(GetCurrentProcessId()) + ".log")).string();
    }
    void TearDown() override { std::remove(path.c_str()); }

    std::string contents() const
    {
        // Binary mode keeps the carriage returns visible. The file is read while the log object
        // still exists, so an entry has to be on disk when printf returns.
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string path;
};

}  // namespace

TEST_F(DebugLogFile, FirstEntryOfARunStartsAfresh)
{
    {
        std::ofstream old(path, std::ios::binary);
        old << "left by the last run\r\n";
    }
    DebugLog log(path.c_str());
    // The result counts characters before the line end is expanded: "first 1\n" is 8, though the
    // file gets 9 bytes.
    EXPECT_EQ(log.printf("first %d\n", 1), 8);
    EXPECT_TRUE(log.wasWritten());
    EXPECT_EQ(log.printf("second %s\n", "entry"), 13);
    EXPECT_EQ(contents(), "first 1\r\nsecond entry\r\n");

    // The next run (a new log on the same file) empties it again.
    DebugLog next(path.c_str());
    next.printf("again\n");
    EXPECT_EQ(contents(), "again\r\n");
}

TEST_F(DebugLogFile, LongEntriesAreCut)
{
    DebugLog log(path.c_str());
    std::string longText(3000, 'L');
    // A cut entry returns the shortened length, and nothing is added to mark the cut.
    EXPECT_EQ(log.printf("%s", longText.c_str()), DebugLog::MaxEntry);
    EXPECT_EQ(contents(), std::string(DebugLog::MaxEntry, 'L'));
}

TEST_F(DebugLogFile, NothingWrittenWithoutAFile)
{
    // An empty path switches the log off.
    DebugLog off("");
    EXPECT_EQ(off.printf("lost\n"), 0);
    DebugLog nowhere((path + "-missing-folder/DEBUG.LOG").c_str());
    EXPECT_EQ(nowhere.printf("lost\n"), 0);
    EXPECT_FALSE(nowhere.wasWritten());

    // The program's log can be pointed elsewhere.
    std::string saved = TheDebugLog().path();
    EXPECT_EQ(saved, "C:\\DEBUG.LOG");
    TheDebugLog().setPath(path.c_str());
    EXPECT_EQ(TheDebugLog().printf("here\n"), 5);
    TheDebugLog().setPath(saved.c_str());
    EXPECT_EQ(contents(), "here\r\n");
}
