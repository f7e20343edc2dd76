#include "items/model/SurfaceMesh.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/Part.h"
#include "items/model/CrossSection.h"
#include "items/model/Def3DFace.h"
#include "items/model/tests/DrawingTestKit.h"

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

namespace itemtest {
namespace {

Point3D P(double x, double y, double z)
{
    return Point3D(x, y, z);
}

TEST(SurfaceMeshGeometry, SegmentQuadIntersectionCases)
{
    const Point3D q0 = P(0, 0, 0), q1 = P(10, 0, 0), q2 = P(10, 10, 0), q3 = P(0, 10, 0);
    struct Case {
        const char* name;
        Point3D p0, p1, p2, p3, s0, s1;
        int expected;
        Point3D at;
    } cases[] = {
        {"through the middle", q0, q1, q2, q3, P(5, 5, -1), P(5, 5, 1), 1, P(5, 5, 0)},
        {"through the second triangle", q0, q1, q2, q3, P(1, 9, -1), P(1, 9, 1), 1, P(1, 9, 0)},
        {"beside the quad", q0, q1, q2, q3, P(15, 5, -1), P(15, 5, 1), 0, P(15, 5, 0)},
        {"short of the plane", q0, q1, q2, q3, P(5, 5, -2), P(5, 5, -1), 0, P(5, 5, 0)},
        // The point equals an end of the segment: a ray that stops on a face does not cross it.
        {"ends on the face", q0, q1, q2, q3, P(5, 5, -1), P(5, 5, 0), 0, P(5, 5, 0)},
        {"zero-length segment", q0, q1, q2, q3, P(5, 5, 0), P(5, 5, 0), 0, P(5, 5, 0)},
        {"quad collapsed to a line", q0, q0, q3, q3, P(0, 5, -1), P(0, 5, 1), 0, P(0, 5, 0)},
        // p0 = p1: the plane comes from (p3, p1, p2), the triangle that is left.
        {"p0 on p1", q0, q0, q2, q3, P(2, 6, -1), P(2, 6, 1), 1, P(2, 6, 0)},
        {"p0 on p1, outside the triangle", q0, q0, q2, q3, P(6, 2, -1), P(6, 2, 1), 0, P(6, 2, 0)},
        {"tilted quad", P(0, 0, 0), P(10, 0, 10), P(10, 10, 10), P(0, 10, 0), P(5, 5, -5), P(5, 5, 20), 1,
         P(5, 5, 5)},
    };
    for (const Case& c : cases) {
        Vertex3D out;
        out.indexA = 7;
        EXPECT_EQ(SegmentQuadIntersection(c.p0, c.p1, c.p2, c.p3, c.s0, c.s1, &out), c.expected) << c.name;
        if (c.expected) {
            EXPECT_TRUE(out.isNear(c.at, 1e-9)) << c.name << ": " << out.x << " " << out.y << " " << out.z;
        }
        EXPECT_EQ(out.indexA, 7) << c.name;
    }
}

// A flat main duct in the plane z = 0: face k spans x = k .. k + 1, its generator lines at x = k and k + 1
// run from ring A (y = 0) to ring B (y = 10).
DynPtrArray<Def3DFace> FlatFaces(int count)
{
    DynPtrArray<Def3DFace> faces;
    for (int k = 0; k < count; ++k)
        faces.insertAt(new Def3DFace(P(k, 0, 0), P(k, 10, 0), P(k + 1, 10, 0), P(k + 1, 0, 0), 15, -1, 0, 1, 0));
    return faces;
}

CrossSection Ring(const std::vector<Point3D>& points)
{
    CrossSection ring(int(points.size()) - 1);
    for (const Point3D& p : points)
        ring.points.insertAt(new Point3D(p));
    return ring;
}

struct Hit {
    int indexA, indexB;
};

std::vector<Hit> Indexes(const DynPtrArray<Vertex3D>& hits)
{
    std::vector<Hit> out;
    for (const Vertex3D* hit : hits)
        out.push_back({hit->indexA, hit->indexB});
    return out;
}

TEST(SurfaceMeshGeometry, RaysKeepTheNearerFaceAndCrossTheGeneratorsBetweenThem)
{
    // Two faces on one ray, the farther listed first: the nearer one (face 1) is kept.
    DynPtrArray<Def3DFace> stacked;
    stacked.insertAt(new Def3DFace(P(0, 0, 2), P(0, 10, 2), P(10, 10, 2), P(10, 0, 2), 15, -1, 0, 1, 0));
    stacked.insertAt(new Def3DFace(P(0, 0, 1), P(0, 10, 1), P(10, 10, 1), P(10, 0, 1), 15, -1, 0, 1, 0));
    DynPtrArray<Vertex3D> hits;
    EXPECT_TRUE(IntersectRingRays(Ring({P(5, 5, 0)}), Ring({P(5, 5, 3)}), stacked, hits, 1));
    ASSERT_EQ(hits.count(), 1);
    EXPECT_NEAR(hits.at(0)->z, 1, 1e-9);
    EXPECT_EQ(hits.at(0)->indexB, 2);
    hits.deleteAllObjects();
    stacked.deleteAllObjects();

    // Rays hitting faces 3 then 5 test the generator edges of faces 3 and 4 (lines 3, 4, 4, 5); line 3 lies
    // outside the strip, the shared line 4 is found twice. Backwards, faces 5 and 4 (lines 5, 6, 4, 5).
    DynPtrArray<Def3DFace> faces = FlatFaces(8);
    struct Case {
        const char* name;
        double x0, x1;
        std::vector<int> crossings;
    } cases[] = {
        {"forwards", 3.5, 5.5, {4, 4, 5}},
        {"backwards", 5.5, 3.5, {5, 4, 5}},
        {"one face", 3.2, 3.8, {}},
    };
    for (const Case& c : cases) {
        const CrossSection a = Ring({P(c.x0, 5, -1), P(c.x1, 5, -1)});
        const CrossSection b = Ring({P(c.x0, 5, 1), P(c.x1, 5, 1)});
        EXPECT_TRUE(IntersectRingRays(a, b, faces, hits, 1)) << c.name;
        const std::vector<Hit> found = Indexes(hits);
        ASSERT_EQ(found.size(), c.crossings.size() + 2) << c.name;
        EXPECT_EQ(found.front().indexB, int(c.x0) + 1) << c.name;
        EXPECT_EQ(found.back().indexB, int(c.x1) + 1) << c.name;
        for (size_t i = 0; i < c.crossings.size(); ++i) {
            EXPECT_EQ(found[i + 1].indexA, c.crossings[i]) << c.name << " " << i;
            EXPECT_EQ(found[i + 1].indexB, -1) << c.name << " " << i;
        }
    }
    // A ray that misses ends the search: false, the hits so far kept.
    const CrossSection a = Ring({P(3.5, 5, -1), P(30, 5, -1), P(4.5, 5, -1)});
    const CrossSection b = Ring({P(3.5, 5, 1), P(30, 5, 1), P(4.5, 5, 1)});
    EXPECT_FALSE(IntersectRingRays(a, b, faces, hits, 1));
    EXPECT_EQ(hits.count(), 1);
    hits.deleteAllObjects();
    faces.deleteAllObjects();
}

TEST(SurfaceMeshGeometry, CollectsGeneratorLinesWrappedRoundTheDuct)
{
    DynPtrArray<Def3DFace> faces = FlatFaces(16);
    SurfaceMesh mesh;
    for (int g : {1, 0}) {
        auto* crossing = new Vertex3D(g, 5, 0);
        crossing->indexA = g;
        mesh.hits.insertAt(crossing);
    }
    EXPECT_EQ(mesh.minGenerator(), 0);
    EXPECT_EQ(mesh.generatorLimit(), 2);
    EXPECT_TRUE(mesh.crossesGenerator(1));
    EXPECT_FALSE(mesh.crossesGenerator(2));
    mesh.collectGeneratorLines(faces);
    std::vector<double> lines;
    for (const Point3D* p : mesh.ringA)
        lines.push_back(p->x);
    EXPECT_EQ(lines, (std::vector<double>{15, 0, 1, 2, 3}));
    for (const Point3D* p : mesh.ringB)
        EXPECT_EQ(p->y, 10);

    SurfaceMesh empty;
    EXPECT_EQ(empty.minGenerator(), INT_MAX);
    EXPECT_EQ(empty.generatorLimit(), -INT_MAX);
    faces.deleteAllObjects();
}

// A main duct along x (ring A at x = -300, ring B at x = 300) of diameter 400 and segments faces, line
// k at angle 360 k / segments - 180 from the top, so the top lies mid-range; a vertical branch of diameter
// d through its axis, rays from z = 0 (inside the main) to z = 400.
struct BranchOnMain {
    BranchOnMain(int segments, double d, int branchSegments, double centreY = 0)
    {
        const double R = 200;
        auto at = [&](double x, int k) {
            const double t = (360.0 * k / segments - 180) * Pi / 180;
            return P(x, R * std::sin(t), R * std::cos(t));
        };
        for (int k = 0; k < segments; ++k)
            faces.insertAt(new Def3DFace(at(-300, k), at(300, k), at(300, k + 1), at(-300, k + 1), 15, -1, 0, 1, 0));
        std::vector<Point3D> low, high;
        for (int i = 0; i <= branchSegments; ++i) {
            const double t = 2 * Pi * i / branchSegments;
            low.push_back(P(d / 2 * std::cos(t), centreY + d / 2 * std::sin(t), 0));
            high.push_back(P(d / 2 * std::cos(t), centreY + d / 2 * std::sin(t), 400));
        }
        a = Ring(low);
        b = Ring(high);
    }
    ~BranchOnMain() { faces.deleteAllObjects(); }
    DynPtrArray<Def3DFace> faces;
    CrossSection a, b;
};

class SurfaceMeshTest : public ItemTest {};

// The unit scale of an item in a metric database.
constexpr double MetricUnitScale = 25;

TEST_F(SurfaceMeshTest, BranchCutOutlineIsClosedAndMeasuresTheBranchOnTheMain)
{
    struct Case {
        const char* name;
        int segments;
        double d, centreY, along, around, tol;
    } cases[] = {
        // Around the main: 400 asin(0.5), within the faceted main's sagitta at each side of the branch.
        {"branch 200 on main 400", 64, 200, 0, 200, 400 * std::asin(0.5), 2 * 200 * (1 - std::cos(Pi / 64))},
        // Every ray hits one face (16 faces of 78.0 each): the cut is developed within that face.
        {"within one face", 16, 20, 200 * std::sin(11.25 * Pi / 180), 20, 20 / std::cos(11.25 * Pi / 180), 0.01},
    };
    for (const Case& c : cases) {
        BranchOnMain fitting(c.segments, c.d, 32, c.centreY);
        SurfaceMesh mesh;
        mesh.cutAllowance = 4;
        ASSERT_TRUE(mesh.intersect(fitting.a, fitting.b, fitting.faces)) << c.name;
        std::unique_ptr<Island> outline(mesh.developCutOutline(MetricUnitScale));
        ASSERT_EQ(outline->pathCount(), 1) << c.name;
        EXPECT_TRUE(outline->isClosed(true)) << c.name;
        EXPECT_EQ(outline->kind, IslandInner) << c.name;
        EXPECT_LT(outline->signedArea(), 0) << c.name;
        EXPECT_EQ(outline->path(0)->pathValue, -2) << c.name;
        Extent box;
        outline->extents(box, MaskAllPaths);
        // Generator lines run up the sheet (y), the girth across it (x).
        EXPECT_NEAR(box.maxY() - box.minY(), c.along, 1e-6) << c.name;
        EXPECT_NEAR(box.maxX() - box.minX(), c.around, c.tol) << c.name;
        Part part;
        part.appendIsland(outline.release());
        DumpOutlines(c.name[0] == 'b' ? "mesh_branch_cut" : "mesh_cut_in_one_face", part);
        DynPtrArray<Vertex3D> curve;
        mesh.copyHitPoints(curve);
        EXPECT_EQ(curve.count(), 33) << c.name;
        curve.deleteAllObjects();
    }
}

} // namespace
} // namespace itemtest
