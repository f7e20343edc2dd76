/*
 * Checks a point list's insert, read, remove and copy behaviour through the counts and values it
 * returns, then compares a point's archived bytes with a block built by hand.
 */
#include "items/model/PointList.h"

#include "foundation/tests/ArchiveTestKit.h"

#include <gtest/gtest.h>

using namespace archivetest;

TEST(PointList, InsertReadAndRemove)
{
    PointList list;
    // Index -1 and the too-large 5 both append, while 1 and 0 insert before that position: x runs
    // 1, then 1 3, then 1 2 3, then 0 1 2 3.
    struct Case { int index; double x; int count; } cases[] = {{-1, 1, 1}, {5, 3, 2}, {1, 2, 3}, {0, 0, 4}};
    for (const Case& c : cases)
        EXPECT_EQ(list.insertAt(Point3D(c.x, 0, 0), c.index), c.count) << c.index;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(list.at(i).x, double(i));
    EXPECT_EQ(list.last().x, 3.0);

    // Reads are copies; out of range they are the origin.
    Point3D copy = list.at(2);
    copy.x = 99;
    EXPECT_EQ(list.at(2).x, 2.0);
    Point3D outside = list.at(4);
    EXPECT_TRUE(outside.equals(Point3D(0, 0, 0)));
    EXPECT_EQ(outside.style, 1);

    // Removal returns the count left, and -1 takes the last point, so 0 1 2 3 becomes 0 1 2.
    EXPECT_EQ(list.removeAt(-1), 3);
    EXPECT_EQ(list.last().x, 2.0);
    EXPECT_EQ(list.removeAt(0), 2);
    EXPECT_EQ(list.at(0).x, 1.0);
    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_TRUE(list.last().equals(Point3D(0, 0, 0)));
    EXPECT_EQ(list.removeAt(0), 0);
}

TEST(PointList, CopiesAreIndependent)
{
    PointList a;
    Point3D styled(1, 2, 3);
    styled.style = 2;
    a.insertAt(styled);
    PointList b(a);
    b.insertAt(Point3D(4, 5, 6));
    EXPECT_EQ(a.count(), 1);
    EXPECT_EQ(b.count(), 2);
    EXPECT_EQ(b.at(0).style, 2);
    EXPECT_TRUE(b.at(0).equals(styled));
}

TEST(Point3D, StoredFormIsThreeDoublesWithoutTheStyle)
{
    Bytes expect = Header(0).add(Block(Point3D::TypeId, {Bytes().f64(1).f64(2).f64(-3)}));
    std::string path = ScratchPath("point3d.bin");
    {
        Archive out(path.c_str(), ArchiveWrite);
        Point3D p(1, 2, -3);
        p.style = 8;
        EXPECT_EQ(out.writeObject(&p), 1);
        // Closing comes before the read below, so the bytes compared are those of the finished
        // file.
        EXPECT_EQ(out.close(), 1);
    }
    EXPECT_EQ(ReadFileBytes(path), expect.v);
}
