/*
 * Checks SplinePoint by itself: its default values, its behaviour as an element of a CursorList,
 * and its stored bytes, compared with a hand-built block and then read back from the same file.
 */
#include "geometry/SplinePoint.h"

#include "foundation/CursorList.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <gtest/gtest.h>

using namespace archivetest;

namespace {

void ExpectPoint(const SplinePoint& p, double x, double y, double z, double w)
{
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.z, z);
    EXPECT_EQ(p.weight, w);
}

} // namespace

TEST(SplinePoint, NewPointsAndReadsOutOfRangeAreUnitWeightOrigins)
{
    ExpectPoint(SplinePoint(), 0, 0, 0, 1);
    CursorList<SplinePoint> points;
    points.insertAt(SplinePoint(1, 2, 3, 0.5), -1);
    SplinePoint copy = points.at(0);
    ExpectPoint(copy, 1, 2, 3, 0.5);
    for (int index : {-1, 1, 9}) {
        SplinePoint& slot = points.at(index);
        ExpectPoint(slot, 0, 0, 0, 1);
        // The stray write must not last: the next read at this index has to give weight 1 again,
        // not 7. Only index 0 is filled, so -1, 1 and 9 all lie outside the list.
        slot.weight = 7;
        ExpectPoint(points.at(index), 0, 0, 0, 1);
    }
}

// Four doubles and the end of the block, nothing else. The test registers the record's creator itself
// to read it back, without the rest of the geometry classes.
TEST(SplinePoint, StoredFormIsFourDoubles)
{
    Bytes expect = Header(0).add(Block(SplinePoint::TypeId, {Bytes().f64(1.5).f64(-2).f64(3).f64(0.25)}));
    std::string path = ScratchPath("spline-point.bin");
    {
        Archive out(path.c_str(), ArchiveWrite);
        ASSERT_EQ(out.error(), 0);
        SplinePoint p(1.5, -2, 3, 0.25);
        EXPECT_EQ(out.writeObject(&p), 1);
        EXPECT_EQ(out.close(), 1);
    }
    EXPECT_EQ(ReadFileBytes(path), expect.v);

    RegisterType<SplinePoint>(SplinePoint::TypeId);
    Archive in(path.c_str(), ArchiveRead);
    // Starts at 9 in every field, so a field the read leaves alone cannot pass for a stored one.
    SplinePoint read(9, 9, 9, 9);
    EXPECT_EQ(in.ioObject(&read), 1);
    EXPECT_EQ(in.error(), 0);
    ExpectPoint(read, 1.5, -2, 3, 0.25);
}
