// Faces: the triangle rule, normals, depth-sort conditions, the grid cut, and the 3DFACE record a face
// writes (read back by ezdxf in a CTest step of its own).

#include "items/model/tests/ModelTestKit.h"

#include "foundation/File.h"
#include "geometry/DxfWriter.h"
#include "items/model/Def3DFace.h"
#include "items/model/LineList.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace itemtest;

namespace {

const Point3D A(0, 0, 0), B(4, 0, 0), C(4, 3, 0), D(0, 3, 0);

bool SameCorners(const Def3DFace& f, const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& p3)
{
    return f.corners[0].equals(p0) && f.corners[1].equals(p1) && f.corners[2].equals(p2) && f.corners[3].equals(p3);
}

TEST(Def3DFace, CoincidentNeighboursMakeATriangleWithItsEdgesCarriedOver)
{
    struct Case {
        Point3D p0, p1, p2, p3;
        int mask;
        Point3D e0, e1, e2, e3;
        int expectedMask;
    } cases[] = {
        {A, A, B, C, 15, A, B, C, A, 7},
        {A, A, B, C, 8, A, B, C, A, 4},
        {A, B, B, C, 1, B, C, A, B, 4},
        {A, B, C, C, 1 | 8, C, A, B, C, 1 | 2},
        {A, B, C, A, 1 | 2 | 4, A, B, C, A, 1 | 2 | 4},
        // Within 0.001 in every coordinate counts as the same corner.
        {A, Point3D(0.0009, -0.0009, 0), B, C, 2, Point3D(0.0009, -0.0009, 0), B, C, Point3D(0.0009, -0.0009, 0), 1},
        {A, B, C, D, 15, A, B, C, D, 15},
    };
    for (const Case& k : cases) {
        Def3DFace f(k.p0, k.p1, k.p2, k.p3, k.mask, -1, 3, 0, k.mask);
        EXPECT_TRUE(SameCorners(f, k.e0, k.e1, k.e2, k.e3)) << k.mask;
        EXPECT_EQ(f.edgeMask, k.expectedMask) << k.mask;
        EXPECT_EQ(f.outlineMask, k.expectedMask) << k.mask;
        EXPECT_EQ(f.thirdMask, k.expectedMask) << k.mask;
        EXPECT_EQ(f.passTag, 3);
    }

    // Kept as given, the degenerate face stays; its clone runs the test again.
    Def3DFace kept(A, A, B, C, 15, 6, 0, 1, 0);
    EXPECT_TRUE(SameCorners(kept, A, A, B, C));
    EXPECT_EQ(kept.edgeMask, 15);
    std::unique_ptr<Def3DFace> copy(kept.clone());
    EXPECT_TRUE(SameCorners(*copy, A, B, C, A));
    EXPECT_EQ(copy->edgeMask, 7);
    EXPECT_EQ(copy->outlineMask, 3);   // 6: edges P1-P2 and P2-P3 become the triangle's first two
    EXPECT_EQ(Def3DFace::triangleEdgeCode(15, 5), 0);
}

TEST(Def3DFace, NormalsCentresAndSortConditions)
{
    Def3DFace square(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(1, 1, 0), Point3D(0, 1, 0), 15, -1, 0, 0, 0);
    square.computeNormal();
    EXPECT_TRUE(square.normal.equals(Point3D(0, 0, 1)));
    EXPECT_TRUE(square.centre.equals(Point3D(0.5, 0.5, 0)));

    // The first triple has a zero step; the second triple (P1, P2, P3) gives the normal.
    Def3DFace degenerate(Point3D(0, 0, 0), Point3D(0, 0, 0), Point3D(1, 1, 0), Point3D(0, 1, 0), 15, -1, 0, 1, 0);
    degenerate.computeNormal();
    EXPECT_NEAR(degenerate.normal.x, 0, 1e-12);
    EXPECT_NEAR(degenerate.normal.y, 0, 1e-12);
    EXPECT_NEAR(degenerate.normal.z, 1, 1e-12);

    Def3DFace point(A, A, A, A, 15, -1, 0, 1, 0);
    point.computeNormal();
    EXPECT_TRUE(point.normal.equals(Point3D()));

    // Turned half about x, the square faces down; the normal is left as it was computed.
    square.rotateAbout(Point3D(0, 0, 0), 180, 0, 0);
    EXPECT_TRUE(square.corners[2].equals(Point3D(1, -1, 0)));
    EXPECT_TRUE(square.normal.equals(Point3D(0, 0, 1)));

    Def3DFace low(A, B, C, D, 15, -1, 0, 0, 0), high(A.plusZ(2), B.plusZ(2), C.plusZ(2), D.plusZ(2), 15, -1, 0, 0, 0);
    EXPECT_EQ(Def3DFace::compareCentreZ(&low, &high), 1);
    EXPECT_EQ(Def3DFace::compareCentreZ(&high, &low), 0);
    EXPECT_EQ(Def3DFace::compareCentreZ(&low, nullptr), 0);
    EXPECT_EQ(Def3DFace::compareCentreZ(nullptr, &high), 0);
    low.computeNormal();
    degenerate.normal.set(0, 0, 2);
    EXPECT_EQ(Def3DFace::compareNormalZ(&low, &degenerate), 1);

    low.swapCorners();
    EXPECT_TRUE(SameCorners(low, B, A, D, C));
    EXPECT_EQ(low.edgeMask, 15);
}

class FaceGrid : public ItemTest {};

TEST_F(FaceGrid, SubdivideCutsAlongRowAndColumnLines)
{
    // A 4 x 3 face cut by row lines at y 1 and 2 and a column line at x 1: three bands of two cells.
    Def3DFace face(A, B, C, D, 15, 15, 9, 0, 0);
    LineList rows, columns;
    rows.insertAt(Def3DLine(Point3D(0, 1, 0), Point3D(4, 1, 0), 0, 1));
    rows.insertAt(Def3DLine(Point3D(0, 2, 0), Point3D(4, 2, 0), 0, 1));
    columns.insertAt(Def3DLine(Point3D(1, 0, 0), Point3D(1, 3, 0), 0, 1));
    DynPtrArray<Def3DFace> out;
    face.subdivide(rows, columns, out);
    ASSERT_EQ(out.count(), 6);
    const int masks[6] = {1 | 8, 1 | 2, 8, 2, 4 | 8, 2 | 4};
    const double xs[3] = {0, 1, 4}, ys[4] = {0, 1, 2, 3};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 2; ++j) {
            const Def3DFace& cell = *out.at(i * 2 + j);
            EXPECT_EQ(cell.edgeMask, masks[i * 2 + j]) << i << j;
            EXPECT_EQ(cell.outlineMask, masks[i * 2 + j]) << i << j;
            EXPECT_EQ(cell.passTag, 0);
            EXPECT_TRUE(SameCorners(cell, Point3D(xs[j], ys[i], 0), Point3D(xs[j + 1], ys[i], 0),
                                    Point3D(xs[j + 1], ys[i + 1], 0), Point3D(xs[j], ys[i + 1], 0)))
                << i << j;
        }
    }
    out.deleteAllObjects();

    // One line of each is not enough to cut.
    LineList one;
    one.insertAt(rows.at(0));
    face.subdivide(one, columns, out);
    EXPECT_EQ(out.count(), 0);
}

// The face record in the file, line by line (the writer writes text mode, so CR LF).
std::vector<std::string> FileLines(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(Def3DFace, WritesOne3DFaceWithItsFourCornersAtSevenDecimals)
{
    const std::string folder = std::string(BINARY_DIR) + "/items/model";
    const std::string path = folder + "/face.dxf";
    Def3DFace face(Point3D(1.0 / 3, -2.5, 0.125), Point3D(10, 0, 1e-8), Point3D(10, 2.0 / 3, 7), Point3D(-0.00000006, 5, 7),
                   15, -1, 0, 0, 0);
    {
        DxfWriter writer(path.c_str());
        ASSERT_TRUE(writer.isOpen());
        face.writeDxf(writer);
        ASSERT_EQ(writer.finish(), 1);
    }
    const std::vector<std::string> lines = FileLines(path);
    const std::vector<std::string> record = {
        "  0", "3DFACE", "  8", "0", " 62", "7", "  6", "CONTINUOUS",
        " 10", "0.3333333", " 20", "-2.5000000", " 30", "0.1250000",
        " 11", "10.0000000", " 21", "0.0000000", " 31", "0.0000000",
        " 12", "10.0000000", " 22", "0.6666667", " 32", "7.0000000",
        " 13", "-0.0000001", " 23", "5.0000000", " 33", "7.0000000",
        "  0", "ENDSEC"};
    auto at = std::search(lines.begin(), lines.end(), record.begin(), record.begin() + 2);
    ASSERT_NE(at, lines.end());
    ASSERT_GE(lines.end() - at, std::ptrdiff_t(record.size()));
    EXPECT_EQ(std::vector<std::string>(at, at + std::ptrdiff_t(record.size())), record);

    // What ezdxf must find in it: one face of these corners (check_model_dxf.py).
    std::ofstream expected(folder + "/face_expected.txt");
    expected << path << " 1\n";
    WriteExpectedCorners(expected, face);
}

} // namespace
