// The Passer block: positional lists that read 0 past their end, the size check in its fixed order, and
// the ownership of the objects it clones.

#include "items/model/Passer.h"

#include "items/model/tests/ItemTestKit.h"

#include <memory>

using itemtest::CountedNotch;

// Checks the Passer block as a set of separate lists read by position, where a missing entry
// answers 0 or null instead of failing. Because of that, check compares the list lengths with the
// expected ones and names the first that differs. Objects are cloned on the way in and again when
// the block is cloned, which the live count of CountedNotch makes visible.
TEST(Passer, ListsReadZeroPastTheirEnd)
{
    Passer passer;
    // Setting entry 3 of an empty list grows it to four entries and fills 0 to 2 with 0.
    passer.setDouble(3, 2.5);
    ASSERT_EQ(passer.doubles.count(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(passer.doubleAt(i), 0);
    EXPECT_EQ(passer.doubleAt(3), 2.5);
    passer.setDouble(1, 7);
    EXPECT_EQ(passer.doubles.count(), 4) << "an existing entry is set in place";
    EXPECT_EQ(passer.doubleAt(1), 7);

    passer.addInt1(4);
    passer.addInt1(5);
    EXPECT_EQ(passer.int1(1), 5);
    EXPECT_EQ(passer.int1(2), 0);
    EXPECT_EQ(passer.int1(-1), 0);
    EXPECT_EQ(passer.int5(0), 0);
    EXPECT_EQ(passer.doubleAt(9), 0);
    EXPECT_EQ(passer.object(0), nullptr);
}

TEST(Passer, CheckReportsTheFirstWrongCountOnly)
{
    // The answer is the place of the first mismatch in the order ints1, ints2, ints3, objects,
    // ints5. In the third row all five are wrong and the answer is 1.
    struct Case {
        int ints1, ints2, ints3, objects, ints4, ints5;
        int answer;
    } cases[] = {
        {2, 1, 0, 1, 0, 0, 0},
        {2, 1, 0, 1, 9, 0, 0},   // ints4 is never compared
        {1, 0, 3, 0, 0, 2, 1},
        {2, 0, 3, 0, 0, 2, 2},
        {2, 1, 3, 0, 0, 2, 3},
        {2, 1, 0, 0, 0, 2, 4},
        {2, 1, 0, 1, 0, 2, 5},
    };
    for (const Case& c : cases) {
        Passer passer;
        for (int i = 0; i < c.ints1; ++i)
            passer.addInt1(i);
        for (int i = 0; i < c.ints2; ++i)
            passer.addInt2(i);
        for (int i = 0; i < c.ints3; ++i)
            passer.addInt3(i);
        for (int i = 0; i < c.ints4; ++i)
            passer.addInt4(i);
        for (int i = 0; i < c.ints5; ++i)
            passer.addInt5(i);
        // A null object still counts.
        for (int i = 0; i < c.objects; ++i)
            passer.addObject(nullptr);
        EXPECT_EQ(passer.check("ThroatWrapper", 2, 1, 0, 1, 0), c.answer)
            << c.ints1 << " " << c.ints2 << " " << c.ints3 << " " << c.objects << " " << c.ints5;
    }
}

TEST(Passer, OwnsItsClonesAndNeverTheCallersObjects)
{
    {
        CountedNotch mine;
        auto passer = std::make_unique<Passer>();
        passer->addObject(&mine);
        passer->addObject(nullptr);
        passer->addInt2(3);
        passer->addDouble(1.5);
        // The caller's object and the block's clone; the null adds no object but keeps its
        // position.
        EXPECT_EQ(CountedNotch::live(), 2);
        EXPECT_NE(passer->object(0), &mine);

        std::unique_ptr<Passer> copy(passer->clone());
        EXPECT_EQ(CountedNotch::live(), 3);
        EXPECT_EQ(copy->objects.count(), 2);
        EXPECT_EQ(copy->object(1), nullptr);
        EXPECT_NE(copy->object(0), passer->object(0));
        EXPECT_EQ(copy->int2(0), 3);
        EXPECT_EQ(copy->doubleAt(0), 1.5);

        passer.reset();
        EXPECT_EQ(CountedNotch::live(), 2) << "the block's clone went, the copy's and the caller's stay";
        copy.reset();
        EXPECT_EQ(CountedNotch::live(), 1);
    }
    // The caller's object ends with its scope. A count of 0 shows that each clone was deleted
    // exactly once.
    EXPECT_EQ(CountedNotch::live(), 0);
}
