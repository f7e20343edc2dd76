/*
 * Builds lists of bends and checks the caption text they give and how mirroring changes them. The
 * caption cases run through one table: each row sets the unit and option hooks, fills a new list
 * and compares its description with text put together from dictionary entries. The hooks are
 * global, so they are set before the list is described and cleared after the last row. The mirror
 * test compares a list with a clone taken before the first mirror.
 */
#include "foundation/Dictionary.h"
#include "geometry/PartBend.h"
#include "geometry/tests/GeometryTestSupport.h"

#include <memory>
#include <string>

namespace {

std::string M(int number)
{
    return TheDictionary().text(number);
}

// Kind 1 goes through addBend, any other kind through addPositionedBend, which takes no extra
// length.
struct Bend {
    int kind;
    double offset;
    double angle;
    int number;
    double extra;
};

struct DescribeCase {
    const char* name;
    bool metric;
    int option;        // the takeoff settings' part geometry option
    int describeAll;
    std::vector<Bend> bends;
    std::string text;
};

} // namespace

TEST(PartBendTest, Descriptions)
{
    // In these rows the sign of an angle picks the word, 1536 for -90 and 1535 for 90, and the
    // number is printed without it. For a fold with offset 10 and angle 45, option 0 prints 10 and
    // option 1 prints 45<.
    const DescribeCase cases[] = {
        {"a plain fold down", true, 0, 0, {{1, 0, -90, 0, 0}}, M(10856) + " " + M(1536) + " 90<"},
        {"numbered, with a second length", true, 0, 0, {{1, 0, -90, 2, 5}},
         M(10856) + " C2 " + M(1536) + " 90< @5"},
        {"a positioned bend in inches", false, 0, 0, {{2, 120, 0, 0, 0}}, M(1533) + " " + M(1535) + " 120.00"},
        {"the kind is named once per run", true, 0, 0, {{1, 0, -90, 0, 0}, {1, 0, 90, 0, 0}},
         M(10856) + " " + M(1536) + " 90< " + M(1535) + " 90<"},
        {"and again after another kind", true, 0, 0, {{1, 0, -90, 0, 0}, {2, 0, 45, 0, 0}, {1, 0, 90, 0, 0}},
         M(10856) + " " + M(1536) + " 90<" + M(1533) + " " + M(1535) + " 45<" + M(10856) + " " + M(1535) + " 90<"},
        {"flat bends are left out", true, 0, 0, {{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}}, ""},
        {"unless all are described: positioned", true, 0, 1, {{2, 0, 0, 0, 0}}, M(1533) + " 0<"},
        {"unless all are described: plain", true, 0, 1, {{1, 0, 0, 0, 0}}, M(10856) + " 0"},
        {"unless all are described: plain, angles first", true, 1, 1, {{1, 0, 0, 0, 0}}, M(10856) + " 0<"},
        {"an offset fold shows its offset", true, 0, 0, {{1, 10, 45, 0, 0}}, M(10856) + " " + M(1535) + " 10"},
        {"or its angle", true, 1, 0, {{1, 10, 45, 0, 0}}, M(10856) + " " + M(1535) + " 45<"},
    };
    for (const DescribeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Static so that the lambdas can read them without a capture. They are assigned separately
        // because an initialiser would run for the first row only.
        static bool metric;
        static int option;
        metric = c.metric;
        option = c.option;
        TheGeometryHooks().isMetric = [] { return metric; };
        TheGeometryHooks().partGeometryOption = [] { return option; };
        PartBendList list;
        for (const Bend& b : c.bends) {
            if (b.kind == 1)
                list.addBend(b.offset, b.angle, b.number, c.describeAll, b.extra);
            else
                list.addPositionedBend(b.offset, b.angle, b.number);
        }
        list.describeAll = c.describeAll;
        EXPECT_EQ(std::string(list.describe().c_str()), c.text);
    }
    TheGeometryHooks().isMetric = nullptr;
    TheGeometryHooks().partGeometryOption = nullptr;
}

TEST(PartBendTest, MirrorTurnsTheFoldsAndCloneEquals)
{
    PartBendList list;
    list.addBend(10, -90, 1, 0, 5);
    list.addPositionedBend(120, 45, 2);
    std::unique_ptr<PartBendList> copy(list.clone());
    EXPECT_TRUE(copy->equals(list));
    list.mirror();
    EXPECT_DOUBLE_EQ(list.bends.at(0)->angle, 90);
    EXPECT_DOUBLE_EQ(list.bends.at(0)->offset, -10);
    EXPECT_DOUBLE_EQ(list.bends.at(1)->angle, -45);
    EXPECT_DOUBLE_EQ(list.bends.at(1)->offset, 120) << "a positioned bend stays where it is";
    EXPECT_FALSE(copy->equals(list));
    // A second mirror undoes the first, signs and offsets included.
    list.mirror();
    EXPECT_TRUE(copy->equals(list));

    list.reverseOnMirror = 1;
    list.mirror();
    EXPECT_EQ(list.bends.at(0)->kind, 2);
    // The copy gets the same flag, so the lists must differ in their bends and not just in the
    // flag.
    copy->reverseOnMirror = 1;
    EXPECT_FALSE(copy->equals(list));
}
