// The spline element: its curve (also written out for ezdxf to evaluate, check_splines.py), the fitted
// pieces that stand for it, moves and copies, and its stored record with nested control points.

#include "foundation/Archive.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "geometry/SplineElement.h"
#include "geometry/tests/IslandTestKit.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;

namespace {

// Tests SplineElement from its control points and knots up to its stored bytes. evaluate works
// straight from points and knots, while computeExtent flattens the curve, fits pieces to it and
// sets the box, so the tests use evaluate as the measure for the pieces. A move, a clone or a
// transformed copy must agree with the same curve. The fixture registers the element types and
// supplies a folder for the record files.
class SplineElementTest : public UnitsTest {
protected:
    void SetUp() override
    {
        UnitsTest::SetUp();
        RegisterIslandTypes();
    }

    RecordFolder folder;
};

// Takes the points and knots as given and checks nothing, so a test can also build a spline whose
// counts do not fit together. A proper one has points + degree + 1 knots: 6 points of degree 3
// need 10.
std::unique_ptr<SplineElement> Spline(int degree, std::initializer_list<SplinePoint> points,
                                      std::initializer_list<double> knots)
{
    auto spline = std::make_unique<SplineElement>();
    spline->degree = degree;
    for (const SplinePoint& p : points)
        spline->addControlPoint(p);
    for (double k : knots)
        spline->addKnot(k);
    return spline;
}

// A cubic S-curve of weighted points, 200 long or so in the units' scale.
std::unique_ptr<SplineElement> SCurve(double scale)
{
    // The knots make three spans, from 0 to 3. Repeating the end knots four times, degree + 1,
    // makes the curve start at the first control point and end at the last.
    return Spline(3,
                  {SplinePoint(0, 0, 0, 1), SplinePoint(40 * scale, 60 * scale, 0, 2), SplinePoint(80 * scale, -40 * scale, 0, 0.5),
                   SplinePoint(120 * scale, 50 * scale, 0, 1), SplinePoint(160 * scale, 0, 0, 1.5),
                   SplinePoint(200 * scale, 30 * scale, 0, 1)},
                  {0, 0, 0, 0, 1, 2, 3, 3, 3, 3});
}

double PieceLength(bool metric)
{
    // The two lengths differ by a factor of 25, as do the scales 1 and 0.04 that the tests pass to
    // SCurve, so the curve is cut into the same number of samples in both unit systems.
    return metric ? 1.25 : 0.05;
}

// The smallest distance from the point to the pieces.
double DistanceToPieces(const SplineElement& spline, const Point3& p)
{
    // NoValue is the starting minimum and has to be larger than any real distance. It also comes
    // back when there are no pieces, which then fails the callers' limits.
    double best = NoValue;
    for (PathElement* piece : spline.pieces)
        best = std::min(best, piece->distanceTo(p));
    return best;
}

} // namespace

TEST_P(SplineElementTest, EndsOfADegreeOneSpline)
{
    auto spline = Spline(1, {SplinePoint(0, 0, 0), SplinePoint(10, 0, 0), SplinePoint(10, 10, 0)}, {0, 0, 1, 2, 2});
    double t = UnitTolerance();
    EXPECT_POINT(spline->startPoint(), 0, 0);
    Point3 end = spline->endPoint();
    EXPECT_DOUBLE_EQ(end.x, 10);
    // The end is taken just inside the last knot, where the curve still has a value. Between knots
    // 1 and 2, y is 10 * (u - 1), so 10 - 5t belongs to u = 2 - t / 2. At u = 2 itself evaluate
    // gives no point, as the next checks show.
    EXPECT_NEAR(end.y, 10 - 5 * t, 1e-12);
    EXPECT_POINT(spline->midPoint(), 10, 0);
    EXPECT_TRUE(IsNoPoint(spline->evaluate(2)));
    EXPECT_TRUE(IsNoPoint(spline->evaluate(-1)));
    // The second argument is the order, degree + 1, so 2 means linear: halfway through the span
    // from 0 to 1 the function is 0.5. Order 0 and an index beyond the control points both give 0.
    EXPECT_DOUBLE_EQ(spline->basis(1, 2, 0.5), 0.5);
    EXPECT_EQ(spline->basis(1, 0, 0.5), 0);
    EXPECT_EQ(spline->basis(4, 2, 0.5), 0);

    SplineElement empty;
    EXPECT_TRUE(empty.isDegenerate());
    EXPECT_TRUE(IsNoPoint(empty.startPoint()));
    // One control point is enough for the element not to count as degenerate, even without knots.
    empty.addControlPoint(SplinePoint(1, 1, 0));
    EXPECT_FALSE(empty.isDegenerate());
}

namespace {

// Random rational splines of degree 1 to 3 with clamped knot vectors that need not start at 0.
std::unique_ptr<SplineElement> RandomSpline(std::mt19937& random)
{
    std::uniform_real_distribution<double> coordinate(-100, 100);
    std::uniform_real_distribution<double> weight(0.2, 3);
    auto spline = std::make_unique<SplineElement>();
    spline->degree = 1 + int(random() % 3);
    int n = spline->degree + 1 + int(random() % 6);
    for (int i = 0; i < n; ++i)
        spline->addControlPoint(SplinePoint(coordinate(random), coordinate(random), coordinate(random), weight(random)));
    std::uniform_real_distribution<double> start(-5, 5);
    // The weights run from 0.2 to 3, so the knot range is between 2.8 and 28 long and never empty.
    double a = start(random), b = a + 1 + 9 * weight(random);
    std::vector<double> inner;
    std::uniform_real_distribution<double> between(a, b);
    // The inner knots bring the total to n + degree + 1. With degree 3 and 6 points, 2 inner knots
    // stand between two groups of 4, which makes 10.
    for (int i = 0; i < n - spline->degree - 1; ++i)
        inner.push_back(between(random));
    // Knots must not decrease, and the random ones come in any order.
    std::sort(inner.begin(), inner.end());
    for (int i = 0; i <= spline->degree; ++i)
        spline->addKnot(a);
    for (double k : inner)
        spline->addKnot(k);
    for (int i = 0; i <= spline->degree; ++i)
        spline->addKnot(b);
    return spline;
}

} // namespace

TEST_P(SplineElementTest, RandomSplinesForEzdxf)
{
    // Each unit system writes a file of its own, so the second run does not replace the first.
    std::string file = std::string(BINARY_DIR) + "/geometry/splines_" + (metric ? "metric" : "imperial") + ".txt";
    std::ofstream out(file);
    // Seventeen significant digits bring a double back exactly when the text is read.
    out.precision(17);
    std::mt19937 random(metric ? 7001 : 7002);
    for (int s = 0; s < 40; ++s) {
        auto spline = RandomSpline(random);
        out << "S " << spline->degree << " " << spline->controlPoints.count() << " " << spline->knots.count() << "\n";
        // The points themselves go into the file, since the seed alone does not fix them: the
        // order in which a call's arguments draw random numbers is up to the compiler.
        for (const SplinePoint& p : spline->controlPoints)
            out << p.x << " " << p.y << " " << p.z << " " << p.weight << "\n";
        for (double k : spline->knots)
            out << k << " ";
        out << "\n";
        double a = spline->knots.head()->value, b = spline->knots.tail()->value;
        // The distribution leaves out its upper end, as evaluate has no point at the last knot.
        std::uniform_real_distribution<double> inside(a, b);
        out << "U 6\n";
        for (int i = 0; i < 6; ++i) {
            double u = inside(random);
            SplinePoint p = spline->evaluatePoint(u);
            ASSERT_NE(p.x, NoValue);
            Point3 plane = spline->evaluate(u);
            EXPECT_EQ(plane.x, p.x);
            EXPECT_EQ(plane.y, p.y);
            out << u << " " << p.x << " " << p.y << " " << p.z << "\n";
        }
    }
}

TEST_P(SplineElementTest, FittedPiecesFollowTheSampledCurve)
{
    double scale = metric ? 1 : 0.04;
    auto spline = SCurve(scale);
    spline->computeExtent();
    ASSERT_GT(spline->pieces.count(), 1);
    EXPECT_FALSE(spline->isFaulty());

    // The points the flattening sampled, as it sampled them.
    double h = PieceLength(metric);
    double t = UnitTolerance();
    double u0 = t, u1 = 3 - t;
    double length = 0;
    SplinePoint previous;
    bool first = true;
    for (const SplinePoint& p : spline->controlPoints) {
        if (!first)
            length += std::hypot(p.x - previous.x, p.y - previous.y);
        previous = p;
        first = false;
    }
    // The length of the control polygon sets the number of samples. Here it is about 392 in metric
    // units, and 392.3 / 1.25 + 1 gives 314; the imperial curve, 15.7 long with pieces of 0.05,
    // gives the same.
    int n = std::max(48, int(length / h + 1));
    int samples = 0;
    for (int i = 0; u0 + i * (u1 - u0) / n < u1; ++i, ++samples)
        EXPECT_LE(DistanceToPieces(*spline, spline->evaluate(u0 + i * (u1 - u0) / n)), 0.1 * h + 1e-9) << i;
    // The loop stops short of u1, so the last sample is checked by itself.
    EXPECT_LE(DistanceToPieces(*spline, spline->evaluate(u1)), 0.1 * h + 1e-9);
    // Far fewer pieces than lines, joined end to end, and the box holds them.
    EXPECT_LT(spline->pieces.count() * 4, samples);
    for (int i = 1; i < spline->pieces.count(); ++i)
        EXPECT_LE(spline->pieces.at(i - 1)->endPoint().distanceTo(spline->pieces.at(i)->startPoint()), 1e-9) << i;
    int arcs = 0;
    for (PathElement* piece : spline->pieces) {
        arcs += piece->kind == KindArc ? 1 : 0;
        // The piece's own box has to be computed before it can be compared. The slack is the same
        // tenth of a piece length that the fit may stray from the curve.
        piece->computeExtent();
        EXPECT_TRUE(spline->extent.contains(piece->extent.min, 0.1 * h));
        EXPECT_TRUE(spline->extent.contains(piece->extent.max, 0.1 * h));
    }
    EXPECT_GT(arcs, 0);
}

// A curve whose control polygon asks for millions of pieces gets the cap, with longer pieces. (The
// flattening runs from a unit tolerance after the first knot to one before the last.)
// The cap does not depend on the units: once is enough for its hundred thousand lines.
TEST(SplineElementCap, AHugeCurveIsCappedAndFaulty)
{
    // The control polygon is about 12.8 million long, which at 1.25 a piece would come to some 10
    // million pieces.
    auto spline = Spline(2, {SplinePoint(0, 0, 0), SplinePoint(5e6, 4e6, 0), SplinePoint(1e7, 0, 0)}, {0, 0, 0, 1, 1, 1});
    spline->computeExtent();
    EXPECT_TRUE(spline->isFaulty());
    // Faulty does not mean empty: the capped curve still has pieces, and they still reach both
    // ends.
    ASSERT_GT(spline->pieces.count(), 0);
    EXPECT_LE(spline->pieces.count(), MaxSplinePieces);
    double t = UnitTolerance();
    EXPECT_LE(spline->pieces.at(0)->startPoint().distanceTo(spline->evaluate(t)), 1e-6);
    EXPECT_LE(spline->pieces.at(spline->pieces.count() - 1)->endPoint().distanceTo(spline->evaluate(1 - t)), 1e-6);

    // Two points and four knots cannot carry degree 40, so there is no curve at all: the element
    // is faulty like the capped one, but has neither pieces nor a start point.
    auto tooHighDegree = Spline(40, {SplinePoint(0, 0, 0), SplinePoint(1, 1, 0)}, {0, 0, 1, 1});
    tooHighDegree->computeExtent();
    EXPECT_TRUE(tooHighDegree->isFaulty());
    EXPECT_EQ(tooHighDegree->pieces.count(), 0);
    EXPECT_TRUE(IsNoPoint(tooHighDegree->startPoint()));
}

TEST_P(SplineElementTest, MovesCopiesAndExpansion)
{
    double scale = metric ? 1 : 0.04;
    auto moved = SCurve(scale);
    moved->move(Point3(5, 7));
    EXPECT_EQ(moved->extentValid, 0);
    EXPECT_EQ(moved->pieces.count(), 0);
    EXPECT_EQ(moved->controlPoints.at(1).x, 40 * scale + 5);
    auto builtThenMoved = SCurve(scale);
    builtThenMoved->computeExtent();
    builtThenMoved->move(Point3(5, 7));
    moved->computeExtent();
    // Nothing rebuilds builtThenMoved after its move, so move has to carry along the pieces that
    // exist already. They must equal those fitted after the move.
    ASSERT_EQ(moved->pieces.count(), builtThenMoved->pieces.count());
    for (int i = 0; i < moved->pieces.count(); ++i)
        EXPECT_TRUE(moved->pieces.at(i)->sameAs(*builtThenMoved->pieces.at(i))) << i;
    Point3 start = moved->evaluate(UnitTolerance());
    EXPECT_POINT(moved->pieces.at(0)->startPoint(), start.x, start.y);
    EXPECT_POINT(moved->startPoint(), 5, 7);

    DynPtrArray<PathElement> list;
    list.insertAt(new LineElement(0, 0, 1, 0), -1);
    list.insertAt(new LineElement(1, 0, 2, 0), -1);
    int index = 0;
    EXPECT_TRUE(moved->expandInto(list, index, 48));
    EXPECT_EQ(list.count(), 2 + moved->pieces.count());
    EXPECT_EQ(list.at(0)->endPoint().x, 1);
    // Although index 0 is passed in, the first line keeps its place and the first piece is found
    // at position 2.
    EXPECT_TRUE(list.at(2)->sameAs(*moved->pieces.at(0)));
    // The list's elements are deleted here while the spline lives on and is used below, so
    // expandInto must insert copies and not the spline's own pieces.
    list.deleteAllObjects();

    std::unique_ptr<SplineElement> copy(static_cast<SplineElement*>(moved->clone()));
    // A clone starts without pieces; points, weights and knots are enough for it to evaluate.
    EXPECT_EQ(copy->pieces.count(), 0);
    EXPECT_POINT(copy->evaluate(1.5), moved->evaluate(1.5).x, moved->evaluate(1.5).y);

    // Under unequal scales y takes the y scale; knots and weights scaled alike leave the curve.
    ElementTransform transform;
    transform.setScaleAbout(Point3(2, 3), Point3(0, 0));
    std::unique_ptr<SplineElement> image(static_cast<SplineElement*>(moved->transformedCopy(transform)));
    // One parameter from each knot span. The image's knots are scaled by the x factor, so u = 1.5
    // becomes 3; a common factor on all weights cancels out in the rational quotient.
    for (double u : {0.3, 1.5, 2.7}) {
        Point3 p = moved->evaluate(u);
        EXPECT_POINT(image->evaluate(2 * u), 2 * p.x, 3 * p.y);
    }
}

namespace {

Bytes SplinePointBlock(double x, double y, double z, double w)
{
    return Block(SplinePoint::TypeId, {Bytes().f64(x).f64(y).f64(z).f64(w)});
}

// The element's base record: lead marker, flags, no label.
Bytes BaseRecord(int32_t flags)
{
    return Bytes().i32(0).i32(flags).i32(0);
}

} // namespace

TEST_P(SplineElementTest, StoredRecordNestsItsControlPoints)
{
    auto spline = Spline(2, {SplinePoint(0, 0, 0, 1), SplinePoint(5, 10, 1, 0.5), SplinePoint(10, 0, 0, 1)},
                         {0, 0, 0, 1, 1, 1});
    // The element's own part comes first: degree, number of points, each point as a complete block
    // with its type, number of knots, then the bare knots. The base record follows as the second
    // part.
    Bytes fixed;
    fixed.i32(2).i32(3);
    fixed.add(SplinePointBlock(0, 0, 0, 1)).add(SplinePointBlock(5, 10, 1, 0.5)).add(SplinePointBlock(10, 0, 0, 1));
    fixed.i32(6);
    for (double k : {0, 0, 0, 1, 1, 1})
        fixed.f64(k);
    Bytes expected = Header(0).add(Block(SplineElement::TypeId, {fixed, BaseRecord(0)}));

    std::string first = folder.path("spline.dat");
    ASSERT_TRUE(WriteRecord(first, spline.get()));
    EXPECT_EQ(FileBytes(first), expected.v);
    int error = 0;
    std::unique_ptr<PathElement> read(ReadRecord<PathElement>(first, error));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(error, 0);
    // The record is read as a PathElement, so the kind is checked before the cast to
    // SplineElement.
    ASSERT_EQ(read->kind, KindSpline);
    auto* back = static_cast<SplineElement*>(read.get());
    EXPECT_EQ(back->controlPoints.count(), 3);
    EXPECT_EQ(back->controlPoints.at(1).weight, 0.5);
    EXPECT_POINT(back->evaluate(0.5), spline->evaluate(0.5).x, spline->evaluate(0.5).y);
    std::string second = folder.path("spline-again.dat");
    // Writing the element that was read must give the same bytes, which also covers fields that
    // the checks above do not look at.
    ASSERT_TRUE(WriteRecord(second, back));
    EXPECT_EQ(FileBytes(second), FileBytes(first));
}

TEST_P(SplineElementTest, RecordsWithoutCurveOrWithImpossibleCountsAreRead)
{
    struct Case {
        const char* what;
        Bytes fixed;
        bool read;
    };
    const Case cases[] = {
        {"no points and no knots", Bytes().i32(1).i32(0).i32(0), true},
        {"a million points in a short block", Bytes().i32(1).i32(1000000).add(SplinePointBlock(0, 0, 0, 1)).i32(0), false},
        {"a million knots in a short block", Bytes().i32(1).i32(0).i32(1000000).f64(0).f64(1), false},
        {"a negative count", Bytes().i32(1).i32(-2).i32(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = folder.path("record.dat");
        archivetest::WriteFileBytes(file, Header(0).add(Block(SplineElement::TypeId, {c.fixed, BaseRecord(1)})));
        int error = 0;
        std::unique_ptr<PathElement> read(ReadRecord<PathElement>(file, error));
        if (!c.read) {
            EXPECT_EQ(read, nullptr);
            // The error is a set of bits, so only the one for a bad length is tested and others
            // may be set beside it.
            EXPECT_NE(error & ArchiveBadLength, 0);
            continue;
        }
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(error, 0);
        EXPECT_TRUE(IsNoPoint(read->startPoint()));
        // Computing the extent of a spline without points must work and simply leave it without
        // pieces.
        read->computeExtent();
        EXPECT_EQ(static_cast<SplineElement*>(read.get())->pieces.count(), 0);
    }
}

INSTANTIATE_UNITS(SplineElementTest);
