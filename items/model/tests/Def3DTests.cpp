// The 3D points and their vector arithmetic, the annotation texts, the connector mark, and the stored forms
// of every registered entity, written against golden bytes built by hand from their layouts.

#include "items/model/tests/ModelTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"
#include "items/model/Def3DAnnotation.h"
#include "items/model/Def3DBox.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Def3DFace.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace itemtest;
using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using archivetest::ReadFileBytes;
using archivetest::ScratchPath;

namespace {

TEST(Point3D, TurnsAboutACentreXThenYThenZ)
{
    const Point3D c(2, -3, 5);
    struct Case { Point3D offset; double ax, ay, az; Point3D expected; } cases[] = {
        {{1, 0, 0}, 0, 0, 90, {0, 1, 0}},
        {{0, 1, 0}, 90, 0, 0, {0, 0, 1}},
        {{0, 0, 1}, 0, 90, 0, {1, 0, 0}},
        // About x first: y turns to z, which y then turns to x (the other order would leave z).
        {{0, 1, 0}, 90, 90, 0, {1, 0, 0}},
        {{1, 1, 1}, 180, 0, 0, {1, -1, -1}},
    };
    for (const Case& k : cases) {
        Point3D p = c.plusPoint(k.offset);
        p.rotateAbout(c, k.ax, k.ay, k.az);
        EXPECT_TRUE(Same(p.minus(c), k.expected.x, k.expected.y, k.expected.z)) << k.ax << " " << k.ay << " " << k.az;
    }
    // Unskewed: x is first stretched by 1 / cos ay, so the turn about y keeps the point's x.
    Point3D p = c.plusX(1);
    p.rotateAboutUnskewed(c, 0, 60, 0, 1);
    EXPECT_TRUE(Same(p.minus(c), 1, 0, -2 * sind(60)));
    p = c.plusY(1);
    p.rotateAboutUnskewed(c, 60, 0, 0, 2);
    EXPECT_TRUE(Same(p.minus(c), 0, 1, 2 * sind(60)));

    // Turning a point about itself leaves it where it is.
    Point3D self(4, 5, 6);
    self.rotateAbout(self, 30, 40, 50);
    EXPECT_TRUE(Same(self, 4, 5, 6));
}

TEST(Point3D, PolarStepsCrossProductsAndNormalising)
{
    const Point3D o;
    EXPECT_TRUE(Same(o.polarXZ(1, 90), 0, 0, -1));
    EXPECT_TRUE(Same(o.polarYZ(1, 90), 0, 1, 0));
    EXPECT_TRUE(Same(o.polarXY(2, 90), 0, 2, 0));

    struct Case { Point3D a, b, expected; } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        // Parallel vectors: an axis square to the second, the y test first.
        {{1, 0, 0}, {2, 0, 0}, {0, 1, 0}},
        {{0, 0, 1}, {0, 0, 5}, {0, 1, 0}},
        {{0, 2, 0}, {0, 3, 0}, {1, 0, 0}},
    };
    for (const Case& k : cases)
        EXPECT_TRUE(Same(k.a.cross(k.b), k.expected.x, k.expected.y, k.expected.z));
    // Along no axis: the nudged vector gives a real perpendicular.
    const Point3D d(1, 1, 1);
    const Point3D n = d.cross(Point3D(2, 2, 2));
    EXPECT_GT(n.length(), 0.0);
    EXPECT_NEAR(n.dot(d), 0, 1e-4);

    Point3D zero;
    zero.normalise(false);
    EXPECT_TRUE(zero.equals(Point3D()));
    Point3D small(0.0005, 3, 4);
    small.normalise(true);
    EXPECT_TRUE(Same(small, 0, 0.6, 0.8));
    EXPECT_TRUE(Point3D(1, 2, 3).isNear(Point3D(1.0009, 1.9991, 3), 0.001));
    EXPECT_FALSE(Point3D(1, 2, 3).isNear(Point3D(1.0011, 2, 3), 0.001));
}

TEST(Point3D, IntegerPointsTruncateAndNeverRunWild)
{
    struct Case { double x, y; int ix, iy; } cases[] = {
        {1.7, -1.7, 1, -1}, {1e12, -1e12, INT32_MAX, INT32_MIN}, {std::nan(""), 3.9, 0, 3}};
    for (const Case& k : cases) {
        IntPoint p = Point3D(k.x, k.y, 0).toIntPoint();
        EXPECT_EQ(p.x, k.ix);
        EXPECT_EQ(p.y, k.iy);
    }
}

TEST(Point3D, BasisComposesAndTransposes)
{
    Basis3D quarter;   // a quarter turn about z
    quarter.axis1.set(0, 1, 0);
    quarter.axis2.set(-1, 0, 0);
    quarter.axis3.set(0, 0, 1);
    EXPECT_TRUE(Same(quarter.apply(Point3D(1, 2, 3)), -2, 1, 3));
    const Basis3D half = quarter.compose(quarter);
    EXPECT_TRUE(Same(half.apply(Point3D(1, 2, 3)), -1, -2, 3));
    const Basis3D identity = quarter.compose(quarter.transposed());
    EXPECT_TRUE(Same(identity.apply(Point3D(1, 2, 3)), 1, 2, 3));
}

class ClosestPoints : public ItemTest {};

TEST_F(ClosestPoints, OfSkewParallelAndDegenerateLines)
{
    Point3D a(9, 9, 9), b(9, 9, 9);
    EXPECT_EQ(ClosestPointsOfLines(&a, Point3D(0, 0, 0), Point3D(1, 0, 0), &b, Point3D(0, 1, 1), Point3D(0, 1, 0), 0), 1);
    EXPECT_TRUE(Same(a, 0, 0, 0));
    EXPECT_TRUE(Same(b, 0, 0, 1));

    // Parallel lines have no closest pair: the outputs stay as they were.
    a.set(7, 7, 7);
    b.set(8, 8, 8);
    EXPECT_EQ(ClosestPointsOfLines(&a, Point3D(0, 0, 0), Point3D(1, 0, 0), &b, Point3D(0, 1, 0), Point3D(3, 0, 0), 1), 0);
    EXPECT_TRUE(Same(a, 7, 7, 7));
    EXPECT_TRUE(Same(b, 8, 8, 8));

    // With the zero check a line without direction answers its own point twice.
    EXPECT_EQ(ClosestPointsOfLines(&a, Point3D(1, 2, 3), Point3D(0, 0, 0), &b, Point3D(0, 1, 0), Point3D(3, 0, 0), 1), 1);
    EXPECT_TRUE(Same(a, 1, 2, 3));
    EXPECT_TRUE(Same(b, 1, 2, 3));
}

class Annotations : public ItemTest {};

TEST_F(Annotations, ShowNameAndValueByTheDatabaseSwitches)
{
    TakeoffSettings& t = takeoff();
    struct Case {
        int kind;
        const char* name;
        int nameSwitch, valueSwitch;
        const char* expected;
    } cases[] = {
        {AnnotationText, "Front", 0, 1, "Front"},
        {AnnotationText, "Front", 1, 1, "Front"},
        {AnnotationDimension, "A", 1, 1, "A=400"},
        {AnnotationDimension, "", 1, 1, "400"},
        {AnnotationDimension, "A", 1, 0, "A"},
        {AnnotationDimension, "A", 0, 1, "400"},
        {AnnotationDimension, "A", 0, 0, ""},
        {AnnotationConnector, "C1", 1, 1, "C1=400"},
        {AnnotationSeam, "S2", 0, 1, "400"},
    };
    for (const Case& k : cases) {
        t.annotateKind1 = t.annotateKind2 = t.annotateKind3 = k.nameSwitch;
        t.previewFlag = t.connectorAnnotateKind2 = k.valueSwitch;
        t.connectorAnnotateKind1 = t.connectorAnnotateKind3 = 0;
        if (k.kind == AnnotationConnector)
            t.connectorAnnotateKind3 = k.valueSwitch;   // the sizes alone make the value shown
        Def3DAnnotation a(Point3D(1, 2, 3), String(k.name), 63, 0, 0, -1, k.kind, AlignCentred, "400");
        EXPECT_STREQ(a.shownText().c_str(), k.expected) << k.kind << " " << k.name << " " << k.nameSwitch << k.valueSwitch;
    }
}

TEST(Def3DBox, AxesAndNormalFollowTheEndAndNeitherMoveNorWiden)
{
    struct Case { int reversed, mode; Point3D axis1, normal; } cases[] = {
        {0, 0, {0, 1, 0}, {0, 0, -1}},
        {1, 0, {0, -1, 0}, {0, 0, 1}},
        {0, 1, {0, 0, -1}, {0, -1, 0}},
        {0, 2, {0, 0, 1}, {0, 1, 0}},
    };
    const Point3D origin(10, 20, 30);
    for (const Case& k : cases) {
        Def3DBox box(origin, 90, 2, Point3D(1, 1, 1), k.reversed, k.mode);
        EXPECT_TRUE(Same(box.axisPoint1.minus(origin), k.axis1.x, k.axis1.y, k.axis1.z)) << k.mode << k.reversed;
        EXPECT_TRUE(Same(box.axisPoint2.minus(origin), -1, 0, 0));
        EXPECT_TRUE(Same(box.normalPoint.minus(origin), k.normal.x, k.normal.y, k.normal.z)) << k.mode << k.reversed;
    }
    Def3DBox box(origin, 0, 1, Point3D(), 0, 0);
    box.translate(5, 5, 5);
    EXPECT_TRUE(Same(box.origin, 10, 20, 30));
    Point3D low(0, 0, 0), high(1, 1, 1);
    box.extendExtents(low, high);
    EXPECT_TRUE(Same(high, 1, 1, 1));
    box.rotateAbout(Point3D(10, 20, 0), 0, 0, 180);
    EXPECT_TRUE(Same(box.origin, 10, 20, 30));
    EXPECT_TRUE(Same(box.axisPoint1, 9, 20, 30));
    std::unique_ptr<Def3D> copy(box.clone());
    auto* boxCopy = dynamic_cast<Def3DBox*>(copy.get());
    ASSERT_NE(boxCopy, nullptr);
    EXPECT_EQ(boxCopy->endIndex, 1);
    EXPECT_TRUE(Same(boxCopy->axisPoint1, 9, 20, 30));
}

// --- stored forms

Bytes PointBlock(double x, double y, double z)
{
    return Block(Point3D::TypeId, {Bytes().f64(x).f64(y).f64(z)});
}

Bytes LineBlock(const Point3D& from, const Point3D& to, int32_t viewMask, int32_t style)
{
    return Block(Def3DLine::TypeId, {Bytes()
                                         .add(PointBlock(from.x, from.y, from.z))
                                         .add(PointBlock(to.x, to.y, to.z))
                                         .i32(viewMask)
                                         .i32(style)});
}

// A curve of one radius through the given points: its bounding corners from the centre and the radius,
// its end points the first and last of them; not reversed, equal angles.
Bytes CurveBlock(int32_t typeId, int32_t viewMask, const Point3D& c, double r, double start, double end, int32_t style,
                 int32_t closed, const std::vector<Point3D>& points)
{
    Bytes body;
    body.i32(viewMask).i32(int32_t(points.size()) - 1).add(PointBlock(c.x, c.y, c.z));
    body.f64(r).f64(r).f64(start).f64(end).i32(0).i32(style).i32(closed).i32(int32_t(points.size()) - 1);
    for (size_t i = 1; i < points.size(); ++i)
        body.add(LineBlock(points[i - 1], points[i], viewMask, style));
    const Point3D& first = points.front();
    const Point3D& last = points.back();
    body.add(PointBlock(c.x - r, c.y + r, c.z)).add(PointBlock(c.x + r, c.y - r, c.z));
    body.add(PointBlock(first.x, first.y, first.z)).add(PointBlock(last.x, last.y, last.z)).i32(SpacingEqualAngles);
    return Block(typeId, {body});
}

// The object written, read back through the registry and written again gives the golden bytes each time.
// A point follows it in the file, as entities follow each other in a model: an empty block (the bare
// entity's) at the very end of a file reads as no object at all.
void ExpectStoredForm(Persistent& object, const Bytes& block, const std::string& name)
{
    Point3D follower(1, 2, 3);
    const Bytes expect = Header(0).add(block).add(PointBlock(1, 2, 3));
    auto write = [&](Persistent* written, const std::string& path) {
        Archive out(path.c_str(), ArchiveWrite);
        EXPECT_EQ(out.writeObject(written), 1) << name;
        EXPECT_EQ(out.writeObject(&follower), 1) << name;
        EXPECT_EQ(out.close(), 1) << name;
    };
    const std::string first = ScratchPath((name + "-1.bin").c_str());
    write(&object, first);
    EXPECT_EQ(ReadFileBytes(first), expect.v) << name;

    std::unique_ptr<Persistent> back, after;
    {
        Archive in(first.c_str(), ArchiveRead);
        back.reset(in.readObject());
        after.reset(in.readObject());
        EXPECT_EQ(in.error(), 0) << name;
    }
    ASSERT_NE(back, nullptr) << name;
    ASSERT_NE(after, nullptr) << name;
    EXPECT_EQ(back->typeId(), object.typeId()) << name;
    const std::string second = ScratchPath((name + "-2.bin").c_str());
    write(back.get(), second);
    EXPECT_EQ(ReadFileBytes(second), expect.v) << name;
}

class StoredEntities : public ItemTest {};

TEST_F(StoredEntities, WriteReadAndWriteAgainByteForByte)
{
    Def3D bare;
    ExpectStoredForm(bare, Block(Def3D::TypeId, {Bytes()}), "def3d");

    Def3DLine line(Point3D(1, 2, 3), Point3D(-4, 5.5, 6), 5, StyleAnnotationLine | 0x8);
    ExpectStoredForm(line, LineBlock(line.from, line.to, 5, 0xA), "line");

    // The reference stays behind; the anchor's coordinates close the block.
    Def3DAnnotation note(Point3D(7, 8, 9), String("A"), 3, -1, 2, 4, AnnotationDimension, AlignEndsAtAnchor, "400");
    ExpectStoredForm(note,
                     Block(Def3DAnnotation::TypeId,
                           {Bytes().str("A").i32(1).i32(2).i32(3).i32(-1).i32(2).str("400").f64(7).f64(8).f64(9)}),
                     "annotation");

    // Curves through exact points: their segments are stored as objects.
    Def3DArc arc(Point3D(1, 2, 3), 10, 0, 180, 5, 2, 0, 2, SpacingEqualAngles);
    ExpectStoredForm(arc, CurveBlock(Def3DArc::TypeId, 5, Point3D(1, 2, 3), 10, 0, 180, 2, 0,
                                     {Point3D(11, 2, 3), Point3D(1, 12, 3), Point3D(-9, 2, 3)}),
                     "arc");
    Def3DCircle circle(Point3D(0, 0, 0), 5, 90, 63, 2, 1);
    ExpectStoredForm(circle, CurveBlock(Def3DCircle::TypeId, 63, Point3D(0, 0, 0), 5, 90, 90, 1, 1,
                                        {Point3D(0, 5, 0), Point3D(0, -5, 0), Point3D(0, 5, 0)}),
                     "circle");

    // The third mask and the normal are not stored.
    Def3DFace face(Point3D(0, 0, 0), Point3D(2, 0, 0), Point3D(2, 1, 0), Point3D(0, 1, 4), 15, 3, 7, 0, 9);
    face.computeNormal();
    ExpectStoredForm(face,
                     Block(Def3DFace::TypeId, {Bytes()
                                                   .add(PointBlock(0, 0, 0))
                                                   .add(PointBlock(2, 0, 0))
                                                   .add(PointBlock(2, 1, 0))
                                                   .add(PointBlock(0, 1, 4))
                                                   .add(PointBlock(1, 0.5, 1))
                                                   .i32(15)
                                                   .i32(3)
                                                   .i32(7)}),
                     "face");
}

TEST_F(StoredEntities, UnregisteredClassesHaveNoCreator)
{
    for (int32_t id : {Def3DArc2::TypeId, Def3DEllipse::TypeId, Def3DBox::TypeId, Vertex3D::TypeId})
        EXPECT_FALSE(GetTypeRegistry().contains(id)) << id;
    struct Case { int32_t id; int kind; } registered[] = {
        {Def3D::TypeId, EntityNone}, {Point3D::TypeId, EntityPoint}, {Def3DLine::TypeId, EntityLine},
        {Def3DArc::TypeId, EntityArc}, {Def3DAnnotation::TypeId, EntityAnnotation}, {Def3DCircle::TypeId, EntityCircle}};
    for (const Case& k : registered) {
        std::unique_ptr<Persistent> made(GetTypeRegistry().create(k.id));
        auto* entity = dynamic_cast<Def3D*>(made.get());
        ASSERT_NE(entity, nullptr) << k.id;
        EXPECT_EQ(entity->entityKind(), k.kind) << k.id;
    }
}

TEST_F(StoredEntities, AnArcWithASegmentMissingIsDamaged)
{
    // The count promises three segments; two follow.
    Bytes body;
    body.i32(0).i32(3).add(PointBlock(0, 0, 0)).f64(1).f64(1).f64(0).f64(90).i32(0).i32(1).i32(0).i32(3);
    body.add(LineBlock(Point3D(1, 0, 0), Point3D(0, 1, 0), 0, 1)).add(LineBlock(Point3D(0, 1, 0), Point3D(-1, 0, 0), 0, 1));
    const std::string path = ScratchPath("damaged-arc.bin");
    archivetest::WriteFileBytes(path, Header(0).add(Block(Def3DArc::TypeId, {body})));
    Archive in(path.c_str(), ArchiveRead);
    std::unique_ptr<Persistent> back(in.readObject());
    EXPECT_EQ(back, nullptr);
    EXPECT_TRUE(in.failed());
}

} // namespace
