// The 3D model: its two constructors, extents, settings, groups, copies, stored form and DXF faces; the
// building operations (faces, boxes, lines and hole patterns, ring faces, annotations) and the point rings;
// the refinement for depth sorting; the shading arithmetic; and the item's model build.

#include "items/model/tests/ModelTestKit.h"

#include "foundation/Point3.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "framework/MessageBox.h"
#include "items/model/Def3DAnnotation.h"
#include "items/model/Def3DEllipse.h"
#include "items/model/Def3DFace.h"
#include "items/model/PointRing.h"

#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace itemtest;
using archivetest::ReadFileBytes;
using archivetest::ScratchPath;

namespace {

// Builds small models through the calls of Pattern3d and compares the faces, entities, masks and
// numbers that result with values worked out by hand. The tests set the item, its owner and the
// takeoff settings before they build, because the model consults that state while it is being
// filled, refined or annotated. Looped cases usually start from a fresh Pattern3d, so that lists,
// groups and counters begin empty. In the edge masks checked throughout, bit i stands for the edge
// from corner i to the next corner: 1 for P0-P1, 2 for P1-P2, 4 for P2-P3 and 8 for P3-P0.
constexpr double Big = 2147483647.0;

// The pointer leads into the face itself, so it must not be kept across a call that replaces
// faces, such as refineForSorting or addHoleOpening.
const Point3D* CornersOf(const Pattern3d& m, int face)
{
    return m.faces.at(face)->corners;
}

// ------------------------------------------------------------------------------------------------
// The model itself

TEST_F(ModelTest, TheTwoConstructorsAndTheExtents)
{
    // With an owner the extents start inside out, the minimum at +Big and the maximum at -Big, so
    // that the first point taken in moves both.
    Pattern3d built(item.get());
    EXPECT_EQ(built.owner, item.get());
    EXPECT_TRUE(Same(built.minCorner, Big, Big, Big));
    EXPECT_TRUE(Same(built.maxCorner, -Big, -Big, -Big));
    EXPECT_EQ(built.nextConnectorNumber, 1);
    EXPECT_EQ(built.nextSeamNumber, 1);
    EXPECT_EQ(built.sortMode, 1);
    EXPECT_EQ(built.isExactFaces(), 0);
    // An empty model keeps its extents inside out and centres on the origin.
    built.computeExtents();
    EXPECT_TRUE(Same(built.minCorner, Big, Big, Big));
    EXPECT_TRUE(Same(built.maxCorner, -Big, -Big, -Big));
    EXPECT_TRUE(Same(built.centre, 0, 0, 0));

    // The constructor without an owner leaves the extents at zero instead of inside out. A model
    // read back from an archive has no owner either.
    Pattern3d read;
    EXPECT_EQ(read.owner, nullptr);
    EXPECT_TRUE(Same(read.minCorner, 0, 0, 0));
    EXPECT_TRUE(Same(read.maxCorner, 0, 0, 0));

    // Entities and the four corners of every face widen them.
    built.addLine(Point3D(0, 0, 0), Point3D(10, 20, 30), 63, StyleModelLine);
    // The line alone spans 0 to 10, 0 to 20 and 0 to 30. The triangle pushes the smallest x to -5
    // and the largest y to 40, so both lists must be scanned to get the expected box.
    built.addTriangle(Point3D(-5, 1, 1), Point3D(0, 40, 1), Point3D(0, 1, 1), 7, -1);
    built.computeExtents();
    EXPECT_TRUE(Same(built.minCorner, -5, 0, 0));
    EXPECT_TRUE(Same(built.maxCorner, 10, 40, 30));
    // The centre is the middle of the box and not an average of the points: (-5 + 10) / 2 = 2.5,
    // 40 / 2 = 20 and 30 / 2 = 15.
    EXPECT_TRUE(Same(built.centre, 2.5, 20, 15));
}

TEST_F(ModelTest, SortModeTakesOnlyOneAndTwo)
{
    Pattern3d m(item.get());
    // The cases run in order on one model, so each expected value depends on the one before. A
    // refused value leaves the last accepted one: 3 keeps 2 early in the list, but keeps 1 once 1
    // has been set.
    struct Case { int set, expected; } cases[] = {{2, 2}, {0, 2}, {3, 2}, {-1, 2}, {1, 1}, {3, 1}, {2, 2}};
    for (const Case& c : cases) {
        m.setSortMode(c.set);
        EXPECT_EQ(m.sortMode, c.expected) << c.set;
    }
}

TEST_F(ModelTest, AGroupTurnsWhatWasAddedSinceItsBeginningEvenAfterItsEnd)
{
    Pattern3d m(item.get());
    const Point3D origin(0, 0, 0);
    m.beginGroup();
    m.addTriangle(Point3D(10, 0, 0), Point3D(10, 5, 0), Point3D(20, 0, 0), 7, -1);
    m.addLine(Point3D(10, 0, 0), Point3D(20, 0, 0), 63, StyleModelLine);
    // Ending the group stops it from growing but keeps its members, which is why the turn below
    // still finds the first triangle and the line.
    m.endGroup();
    m.addTriangle(Point3D(30, 0, 0), Point3D(30, 5, 0), Point3D(40, 0, 0), 7, -1);
    // A positive angle about z turns x towards y: (10, 0, 0) goes to (0, 10, 0) and the line's end
    // (20, 0, 0) to (0, 20, 0).
    m.rotateGroup(origin, 0, 0, 90);
    EXPECT_TRUE(Same(CornersOf(m, 0)[0], 0, 10, 0, 1e-9));
    EXPECT_TRUE(Same(static_cast<Def3DLine*>(m.entities.at(0))->to, 0, 20, 0, 1e-9));
    EXPECT_TRUE(Same(CornersOf(m, 1)[0], 30, 0, 0)) << "added after the group's end";

    // A later group starts empty: the first face is no longer in it.
    m.beginGroup();
    m.addTriangle(Point3D(50, 0, 0), Point3D(50, 5, 0), Point3D(60, 0, 0), 7, -1);
    m.rotateGroup(origin, 0, 0, 180);
    // Had the first face stayed in the group, the half turn would have taken its corner from (0,
    // 10, 0) to (0, -10, 0).
    EXPECT_TRUE(Same(CornersOf(m, 0)[0], 0, 10, 0, 1e-9));
    EXPECT_TRUE(Same(CornersOf(m, 2)[0], -50, 0, 0, 1e-9));

    // Appending while the group is open puts every appended member in it; the other model is unchanged,
    // and its faces take this owner's pass.
    Pattern3d piece(item.get());
    piece.addLine(Point3D(1, 0, 0), Point3D(2, 0, 0), 1, StyleModelLine);
    piece.addTriangle(Point3D(1, 0, 0), Point3D(2, 0, 0), Point3D(1, 1, 0), 3, -1);
    // The pass is raised only around the append. The piece's face was built in pass 0 and keeps
    // that tag, while its copy in m is tagged 1 from the owner's state at the time of the call.
    item->secondPass = 1;
    m.append(piece);
    item->secondPass = 0;
    EXPECT_EQ(m.groupEntities.count(), 1);
    // The group begun for the third triangle was never ended, so it holds that triangle and the
    // appended face. The line from the first group is no longer a member, which leaves the
    // appended line as the one entity.
    EXPECT_EQ(m.groupFaces.count(), 2);
    EXPECT_EQ(m.faces.at(3)->passTag, 1);
    EXPECT_EQ(piece.faces.at(0)->passTag, 0);
    // Append makes copies, so turning m's group below cannot move the piece's own corners.
    EXPECT_NE(m.entities.at(1), piece.entities.at(0));
    m.rotateGroup(origin, 0, 0, 90);
    EXPECT_TRUE(Same(CornersOf(m, 3)[0], 0, 1, 0, 1e-9));
    EXPECT_TRUE(Same(CornersOf(piece, 0)[0], 1, 0, 0));
}

TEST_F(ModelTest, RotateAllTurnsAboutTheCentreUnlessThePlanIsFixed)
{
    // The extents are computed inside the helper because rotateAll turns about the stored centre
    // when it is given no other point. Without that step there would be no (5, 5, 0) to turn
    // about.
    auto build = [&](Item* owner) {
        auto m = std::make_unique<Pattern3d>(owner);
        m->addLine(Point3D(0, 0, 0), Point3D(10, 0, 0), 63, StyleModelLine);
        m->addTriangle(Point3D(0, 0, 0), Point3D(10, 0, 0), Point3D(0, 10, 0), 7, -1);
        m->computeExtents();
        return m;
    };
    // About the model's centre (5, 5, 0).
    auto m = build(item.get());
    // A half turn about (5, 5, 0) takes a point (x, y) to (10 - x, 10 - y): the line's end (10, 0)
    // lands on (0, 10), and the triangle's third corner (0, 10) on (10, 0).
    m->rotateAll(0, 0, 180);
    EXPECT_TRUE(Same(static_cast<Def3DLine*>(m->entities.at(0))->to, 0, 10, 0, 1e-9));
    EXPECT_TRUE(Same(CornersOf(*m, 0)[2], 10, 0, 0, 1e-9));
    EXPECT_TRUE(Same(m->minCorner, 0, 0, 0)) << "the extents stay";

    const Point3D origin(0, 0, 0);
    m = build(nullptr);
    // A point passed in takes the place of the model's centre. Without an owner there is no plan
    // flag to ask, so the turn goes ahead: (10, 0, 0) becomes (0, 10, 0).
    m->rotateAll(0, 0, 90, &origin);
    EXPECT_TRUE(Same(CornersOf(*m, 0)[1], 0, 10, 0, 1e-9)) << "a model without owner turns";

    // The plan-only flag (modelHintB) stops every turn of the whole model, but not a group's.
    item->modelHintB = 1;
    m = build(item.get());
    m->rotateAll(0, 0, 90, &origin);
    EXPECT_TRUE(Same(CornersOf(*m, 0)[1], 10, 0, 0));
    // The helper opened no group, so the face is put into the group list by hand to give
    // rotateGroup something to turn.
    m->groupFaces.insertAt(m->faces.at(0));
    m->rotateGroup(origin, 0, 0, 90);
    EXPECT_TRUE(Same(CornersOf(*m, 0)[1], 0, 10, 0, 1e-9));
}

TEST_F(ModelTest, ACopyKeepsFaceOrderCodesAndPassTagsButNotCountersOrGroups)
{
    Pattern3d m(item.get());
    m.setExactFaces();
    m.setSortMode(2);
    // The edge mask 5 and the outline mask 3 differ on purpose, so a copy that derived one from
    // the other would be noticed.
    m.addQuadFace(Point3D(0, 0, 0), Point3D(1, 0, 0), Point3D(1, 1, 0), Point3D(0, 1, 0), 5, 3, 0, 9);
    item->secondPass = 1;
    // Kept exactly as built, the repeated corner included.
    m.addQuadFace(Point3D(2, 0, 0), Point3D(2, 0, 0), Point3D(3, 1, 0), Point3D(2, 1, 0), 15, -1, 0, 0);
    // The pass is back at 0 before the clone is made. The tag 1 found in the copy can then only
    // come from the face itself, in contrast to append, which takes the tag from the owner.
    item->secondPass = 0;
    m.addLine(Point3D(0, 0, 0), Point3D(3, 1, 0), 63, StyleModelLine);
    m.beginGroup();
    m.annotateConnector(Point3D(), 63, 0, 0, AlignCentred);
    // The reference point is not part of the extents: the largest corner stays at (3, 1, 0)
    // although this point lies at (7, 7, 7).
    m.setReferencePoint(Point3D(7, 7, 7));
    m.computeExtents();

    // The caller owns the clone, hence the smart pointer.
    std::unique_ptr<Pattern3d> copy(m.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->owner, item.get());
    ASSERT_EQ(copy->faces.count(), 2);
    // The two entities are the line and the connector's annotation.
    ASSERT_EQ(copy->entities.count(), 2);
    for (int i = 0; i < 2; ++i) {
        const Def3DFace* a = m.faces.at(i);
        const Def3DFace* b = copy->faces.at(i);
        EXPECT_NE(a, b);
        EXPECT_EQ(b->edgeMask, a->edgeMask) << i;
        EXPECT_EQ(b->outlineMask, a->outlineMask) << i;
        EXPECT_EQ(b->thirdMask, a->thirdMask) << i;
        EXPECT_EQ(b->passTag, a->passTag) << i;
        // Corners are compared one by one because the second face has a repeated corner, which a
        // copy built through the normal face rules could drop or reorder.
        for (int k = 0; k < 4; ++k)
            EXPECT_TRUE(b->corners[k].equals(a->corners[k])) << i << " " << k;
    }
    EXPECT_EQ(copy->faces.at(1)->passTag, 1);
    EXPECT_NE(copy->entities.at(0), m.entities.at(0));
    EXPECT_TRUE(Same(copy->maxCorner, 3, 1, 0));
    EXPECT_TRUE(Same(copy->centre, m.centre.x, m.centre.y, m.centre.z));
    EXPECT_EQ(copy->isExactFaces(), 1);
    EXPECT_EQ(copy->sortMode, 2);
    // The annotation above moved the source's counter on to 2, and its group is open. The copy
    // starts again at 1 with a closed, empty group.
    EXPECT_EQ(copy->nextConnectorNumber, 1);
    EXPECT_EQ(copy->groupOpen, 0);
    EXPECT_EQ(copy->groupEntities.count(), 0);
    EXPECT_TRUE(Same(copy->referencePoint, 0, 0, 0));
}

TEST_F(ModelTest, TheStoredFormSaysItIsUnexpectedAndReadsBackWhatItWrote)
{
    Pattern3d m(item.get());
    m.addLine(Point3D(0, 0, 0), Point3D(10, 0, 0), 63, StyleModelLine);
    m.addArc(Point3D(0, 0, 0), 5, 0, 90, 1, 4, StyleModelLine);
    m.addTriangle(Point3D(0, 0, 0), Point3D(10, 0, 0), Point3D(0, 10, 0), 7, -1);
    m.setSortMode(2);
    m.computeExtents();

    String said;
    // Storing a model reports an error through the message box. Unattended mode collects the text
    // in said instead of waiting for someone to answer, and the earlier mode is kept to be put
    // back.
    const bool wasUnattended = SetUnattended(true, &said);
    const std::string first = ScratchPath("model-1.bin"), second = ScratchPath("model-2.bin");
    {
        Archive out(first.c_str(), ArchiveWrite);
        EXPECT_EQ(out.writeObject(&m), 1);
        EXPECT_EQ(out.close(), 1);
    }
    std::unique_ptr<Persistent> back;
    {
        Archive in(first.c_str(), ArchiveRead);
        // The archive creates the object from its stored class and hands it over, so the smart
        // pointer takes ownership.
        back.reset(in.readObject());
        EXPECT_EQ(in.error(), 0);
    }
    // The mode is put back before the first assertion that can leave the test, otherwise a failure
    // here would leave later tests unattended.
    SetUnattended(wasUnattended);
    auto* read = dynamic_cast<Pattern3d*>(back.get());
    ASSERT_NE(read, nullptr) << "the registry makes class 1505";
    // The owner is not part of the stored form, so whoever reads a model back has to connect it
    // again.
    EXPECT_EQ(read->owner, nullptr);
    EXPECT_EQ(read->entities.count(), 2);
    EXPECT_EQ(read->faces.count(), 1);
    EXPECT_EQ(read->sortMode, 2);
    // The stored extents come from the line, which reaches x = 10, and the triangle, which reaches
    // y = 10. The arc of radius 5 stays inside them.
    EXPECT_TRUE(Same(read->maxCorner, 10, 10, 0));
    EXPECT_NE(std::string(said.c_str()).find("Pattern3d::io - ERROR"), std::string::npos) << said.c_str();

    // Writing complains a second time, but the text has been checked already and is not collected
    // again.
    SetUnattended(true, nullptr);
    {
        Archive out(second.c_str(), ArchiveWrite);
        out.writeObject(read);
        out.close();
    }
    SetUnattended(wasUnattended);
    // Equal bytes show that reading lost nothing that writing stores, which goes further than the
    // few fields compared above.
    EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));
}

// The models the ezdxf check reads: a box (one face per build bit, in list order) and an empty model.
TEST_F(ModelTest, SavesItsFacesAsDxfInListOrder)
{
    // The files stay in the build folder for the later ezdxf check. The folder has to exist
    // beforehand, as saveDxf creates none: the last case of this test relies on that.
    const std::string folder = std::string(BINARY_DIR) + "/items/model";
    std::ofstream expected(folder + "/model_dxf_expected.txt");

    Pattern3d box(item.get());
    Point3D corners[8];
    // A depth of one third has no finite decimal form and 200.5 has a single decimal, so the
    // written coordinates cover both rounded and exact numbers.
    BoxCorners(Point3D(10, 20, 30), 400, 200.5, 1.0 / 3, corners);
    box.addBox(corners, 1, 63);
    // The first two corners lie 1e-8 apart, which is inside the distance of 0.001 at which corners
    // count as one, and the z of the third has eight decimals.
    box.addQuadFace(Point3D(0, 0, 0), Point3D(1e-8, 0, 0), Point3D(2, 2, -0.12345678), Point3D(0, 2, 0), 15, -1, 0, 0);
    const std::string boxPath = folder + "/model_box.dxf";
    ASSERT_EQ(box.saveDxf(boxPath.c_str()), 1);
    // The expected text is derived from the model's own faces, so it follows their list order and
    // any corner changes made when they were added.
    WriteExpectedFaces(expected, boxPath, box);

    Pattern3d empty(item.get());
    const std::string emptyPath = folder + "/model_empty.dxf";
    // A model without faces is still a success and still yields a file for the check to open.
    ASSERT_EQ(empty.saveDxf(emptyPath.c_str()), 1);
    WriteExpectedFaces(expected, emptyPath, empty);

    // A folder that does not exist leaves nothing behind and says so.
    EXPECT_EQ(box.saveDxf((folder + "/no such folder/box.dxf").c_str()), 0);
}

// ------------------------------------------------------------------------------------------------
// Faces, boxes, lines and hole patterns

TEST_F(ModelTest, QuadsCollapseSplitAndTriangulateByTheRules)
{
    const Point3D a(0, 0, 0), b(10, 0, 0), c(10, 10, 0), d(0, 10, 0);
    // Splitting cuts along P2-P0 into the triangles P0 P1 P2 and P2 P3 P0. Each keeps its two
    // outer edges as its own bits 1 and 2, so 15 gives 3 and 3. Mask 5, the edges P0-P1 and P2-P3,
    // gives 1 and 1, while mask 10 gives 2 and 2. In a model of exact faces the split request has
    // no effect.
    struct Case {
        const char* name;
        bool solids;
        int ownerKind;
        int exact;
        Point3D p0, p1, p2, p3;
        int edgeMask, split;
        std::vector<int> masks;   // one per face added
    } cases[] = {
        {"collapsed to a line, solids shown", true, 1, 0, a, a, c, c, 15, 0, {}},
        {"collapsed the other way", true, 1, 0, a, b, b, a, 15, 0, {}},
        // The face itself then drops the repeated corner: a triangle keeps the bits of its three edges.
        {"collapsed, kind 10", true, 10, 0, a, a, c, c, 15, 0, {7}},
        {"collapsed, no solids", false, 1, 0, a, a, c, c, 15, 0, {7}},
        {"split", false, 1, 0, a, b, c, d, 15, 1, {3, 3}},
        {"split keeps the bits of each half", false, 1, 0, a, b, c, d, 5, 1, {1, 1}},
        {"split of the cross edges", false, 1, 0, a, b, c, d, 10, 1, {2, 2}},
        {"split with a repeated corner", false, 1, 0, a, a, c, d, 15, 1, {7}},
        {"split in a model of exact faces", false, 1, 1, a, b, c, d, 15, 1, {15}},
        {"plain", false, 1, 0, a, b, c, d, 9, 0, {9}},
    };
    for (const Case& k : cases) {
        // The display setting and the owner's kind decide whether a quad collapsed to a line is
        // dropped or kept, and this is decided while the face is added, so both must be set before
        // the model is filled.
        showConnectorsAsSolids(k.solids);
        owner.kind = k.ownerKind;
        Pattern3d m(item.get());
        if (k.exact)
            m.setExactFaces();
        m.addQuadFace(k.p0, k.p1, k.p2, k.p3, k.edgeMask, -1, k.split, 0);
        // This has to be an assertion, because the loop below uses the face number to index the
        // expected masks.
        ASSERT_EQ(m.faces.count(), int(k.masks.size())) << k.name;
        for (int i = 0; i < m.faces.count(); ++i) {
            EXPECT_EQ(m.faces.at(i)->edgeMask, k.masks[size_t(i)]) << k.name << " " << i;
            // An outline mask of -1 asks for the same bits as the edge mask, after any splitting
            // or collapsing, so one column of expected values serves both.
            EXPECT_EQ(m.faces.at(i)->outlineMask, k.masks[size_t(i)]) << k.name << " " << i;
        }
        if (k.exact) {
            // A triangle repeats its first corner as its fourth, so two different corners here
            // prove that the quad was not cut.
            EXPECT_FALSE(CornersOf(m, 0)[3].equals(CornersOf(m, 0)[0])) << k.name << ": still a quad";
        }
    }
    // The two halves share the diagonal P2-P0 and never draw it.
    Pattern3d m(item.get());
    showConnectorsAsSolids(false);
    m.addQuadFace(a, b, c, d, 15, -1, 1, 0);
    // The third corner is c in the first half and a in the second, so the edge that closes each
    // half is the shared diagonal. Its bit is 4, which the masks of 3 leave out.
    EXPECT_TRUE(CornersOf(m, 0)[2].equals(c) && CornersOf(m, 1)[2].equals(a));

    // Two corners nearer than 0.001 in every coordinate are one corner.
    struct Near { Point3D p; int faces; } nears[] = {
        {Point3D(10.0009, 0.0009, 0.0009), 0},
        {Point3D(10.0011, 0, 0), 1},
        {Point3D(10, 0, 0.0011), 1},
    };
    // The test is made on each coordinate and not on the distance. The first point is about 0.0016
    // away from b but differs by just 0.0009 in x, y and z, so it counts as b and the triangle
    // vanishes. A difference of 0.0011 in one coordinate is enough to keep it.
    for (const Near& n : nears) {
        Pattern3d t(item.get());
        t.addTriangle(b, n.p, c, 7, -1);
        EXPECT_EQ(t.faces.count(), n.faces) << n.p.x << " " << n.p.z;
    }
}

TEST_F(ModelTest, ABoxOutlinesItsNamedFacesAndTheEdgesTheOthersShareWithThem)
{
    Point3D corners[8];
    BoxCorners(Point3D(0, 0, 0), 40, 30, 20, corners);
    // Outlining face 1 gives it all four edges and lends one edge to each of its four neighbours,
    // as 2, 4, 8 and 1. The opposite face shares no edge with it and stays at 0. Outlining face 2
    // as well adds the opposite edge of each neighbour: 2 + 8 = 10 and 4 + 1 = 5.
    struct Case { int outlined; int masks[6]; } cases[] = {
        {0, {0, 0, 0, 0, 0, 0}},
        {63, {15, 15, 15, 15, 15, 15}},
        {1, {15, 0, 2, 4, 8, 1}},
        {1 | 2, {15, 15, 10, 5, 10, 5}},
    };
    for (const Case& k : cases) {
        Pattern3d m(item.get());
        // The second argument names the faces to outline and the third the faces to build, both as
        // bits. 63 builds all six, in bit order.
        m.addBox(corners, k.outlined, 63);
        ASSERT_EQ(m.faces.count(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(m.faces.at(i)->edgeMask, k.masks[i]) << "outlined " << k.outlined << " face " << (1 << i);
    }
    // The edges that face 1 lends the others lie on face 1.
    Pattern3d m(item.get());
    m.addBox(corners, 1, 63);
    const Def3DFace* bottom = m.faces.at(0);
    auto onBottom = [&](const Point3D& p) {
        for (const Point3D& q : bottom->corners)
            if (q.equals(p))
                return true;
        return false;
    };
    // The loop starts at the third face: the first is the bottom itself, and the second lies
    // opposite and has been lent no edge.
    for (int i = 2; i < 6; ++i) {
        const Def3DFace* f = m.faces.at(i);
        for (int edge = 0; edge < 4; ++edge)
            if (f->edgeMask & (1 << edge)) {
                EXPECT_TRUE(onBottom(f->corners[edge]) && onBottom(f->corners[(edge + 1) % 4])) << i << " " << edge;
            }
    }
    EXPECT_EQ(Pattern3d::boxFaceEdges(3, 1), 0) << "not a single face";
    // 64 is a single bit, but it lies beyond the sixth face, whose bit is 32.
    EXPECT_EQ(Pattern3d::boxFaceEdges(64, 63), 0);

    // Only the faces asked for are built; a prism stands its plane quad on top of its depth.
    Pattern3d some(item.get());
    some.addBox(corners, 0, 1 | 32);
    EXPECT_EQ(some.faces.count(), 2);
    Pattern3d prism(item.get());
    prism.addPrism(Point3(0, 0), Point3(50, 0), Point3(50, 20), Point3(0, 20), 5, 63, 63);
    ASSERT_EQ(prism.faces.count(), 6);
    prism.computeExtents();
    EXPECT_TRUE(Same(prism.minCorner, 0, 0, -5));
    EXPECT_TRUE(Same(prism.maxCorner, 50, 20, 0));
}

TEST_F(ModelTest, LinesArcsCirclesAndHolePatterns)
{
    Pattern3d m(item.get());
    m.addArcDefault(Point3D(0, 0, 0), 10, 0, 90);
    // The checked cast also proves that the call made an arc. The later static casts rely on the
    // kind of entity each call is known to add.
    auto* arc = dynamic_cast<Def3DArc*>(m.entities.at(0));
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->viewMask, 0);
    EXPECT_EQ(arc->segmentCount, 2);
    EXPECT_EQ(arc->style, 4);
    EXPECT_EQ(arc->closed, 1);

    m.addCircle(0, Point3D(), 63, 8);
    // Negative radii are refused just like zero, so the arc made above stays the only entity.
    m.addCircle(-1, Point3D(), 63, 8);
    m.addCircleRing(50, Point3D(), 5, 0, 0, 63, 8);
    EXPECT_EQ(m.entities.count(), 1) << "no circle of radius 0 and no ring of count 0";

    Pattern3d ring(item.get());
    // Four holes sit 90 degrees apart on a circle of radius 50 about (100, 0, 0). The first is at
    // 90 degrees, which is (100, 50), and the second at 180 degrees, which is (50, 0).
    ring.addCircleRing(50, Point3D(100, 0, 0), 5, 90, 4, 63, 8);
    ASSERT_EQ(ring.entities.count(), 4);
    EXPECT_TRUE(Same(static_cast<Def3DCircle*>(ring.entities.at(0))->centre, 100, 50, 0, 1e-9));
    EXPECT_TRUE(Same(static_cast<Def3DCircle*>(ring.entities.at(1))->centre, 50, 0, 0, 1e-9));

    // A row of count holes: first and last gaps the end pitch, the others the middle pitch.
    struct Row { int count, lastToo; std::vector<double> xs; double after; } rows[] = {
        {1, 0, {}, 0},
        {1, 1, {0}, 0},
        {2, 1, {0, 10}, 10},
        {2, 0, {0}, 10},
        {4, 1, {0, 10, 40, 50}, 50},
        // A row of no holes shows none, as the part draws none.
        {0, 1, {}, 0},
    };
    // With an end pitch of 10 and a middle pitch of 30, four holes stand at 0, 10, 10 + 30 = 40
    // and 40 + 10 = 50. Without lastToo the last hole is not drawn, yet the returned point still
    // is its position, as the row of two shows with 10.
    for (const Row& r : rows) {
        Pattern3d row(item.get());
        const Point3D after = row.addCircleRow(Point3D(0, 0, 0), 2, r.count, 10, 30, 0, 63, 8, r.lastToo);
        EXPECT_TRUE(Same(after, r.after, 0, 0, 1e-9)) << r.count << " " << r.lastToo;
        ASSERT_EQ(row.entities.count(), int(r.xs.size())) << r.count << " " << r.lastToo;
        for (size_t i = 0; i < r.xs.size(); ++i)
            EXPECT_NEAR(static_cast<Def3DCircle*>(row.entities.at(int(i)))->centre.x, r.xs[i], 1e-9);
    }

    // Rows run along +y, and move along +x.
    Pattern3d grid(item.get());
    // Two rows of three holes: the entities 0 to 2 run up y in steps of 15, and entity 3 starts
    // the second row at x = 40. The size 6 is a diameter, hence the radius of 3 below.
    grid.addCircleGrid(Point3D(0, 0, 0), 2, 3, 40, 15, 6, 8);
    ASSERT_EQ(grid.entities.count(), 6);
    EXPECT_TRUE(Same(static_cast<Def3DCircle*>(grid.entities.at(2))->centre, 0, 30, 0, 1e-9));
    EXPECT_TRUE(Same(static_cast<Def3DCircle*>(grid.entities.at(3))->centre, 40, 0, 0, 1e-9));
    EXPECT_DOUBLE_EQ(static_cast<Def3DCircle*>(grid.entities.at(3))->radiusX, 3);

    // Two slots on a pitch circle of 100: an inner and an outer arc, then the two end half circles.
    Pattern3d slots(item.get());
    // The slot length is given along the pitch circle: 100 * pi / 6 at radius 100 is 30 degrees.
    // The first slot is centred on angle 0 and so runs from -15 to 15, with arcs at 100 - 5 and
    // 100 + 5. Its end half circles start at -15 + 180 = 165 and at 15.
    slots.addSlotRing(100, Point3D(), 5, 100 * 3.14159265358979323846 / 6, 0, 2, 63, 16);
    ASSERT_EQ(slots.entities.count(), 8);
    const double radii[] = {95, 105, 5, 5};
    const double starts[] = {-15, -15, 165, 15};
    for (int i = 0; i < 4; ++i) {
        auto* a = static_cast<Def3DArc*>(slots.entities.at(i));
        EXPECT_NEAR(a->radiusX, radii[i], 1e-9) << i;
        EXPECT_NEAR(a->startAngle, starts[i], 1e-9) << i;
        EXPECT_EQ(a->segmentCount, 4) << i;
    }
    // Entity 4 opens the second slot, which is centred on 180 degrees and so begins at 180 - 15 =
    // 165.
    EXPECT_NEAR(static_cast<Def3DArc*>(slots.entities.at(4))->startAngle, 165, 1e-9);
}

// ------------------------------------------------------------------------------------------------
// Ring faces

TEST_F(ModelTest, JoinedRingsFansAndSweepsCarryTheirEdgeMasks)
{
    const Def3DCircle low(Point3D(0, 0, 0), 100, 0, 63, 8, StyleModelLine);
    const Def3DCircle high(Point3D(0, 0, 50), 100, 0, 63, 8, StyleModelLine);

    Pattern3d m(item.get());
    // Mask 10 draws the two edges that follow the rings and leaves out the edges between them. The
    // first and the last face take the mask 1 instead, which draws a single edge between the
    // rings.
    m.joinRings(low, high, 10, 1, 1, 0, 0, 0);
    ASSERT_EQ(m.faces.count(), 8);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(m.faces.at(i)->edgeMask, i == 0 || i == 7 ? 1 : 10) << i;
    // A face goes up from A to B, along B's segment, and down again along A's. Bits 1 and 4 are
    // therefore the edges between the rings, 2 lies on B and 8 on A.
    const Def3DLine& a0 = *low.segments.at(0);
    const Def3DLine& b0 = *high.segments.at(0);
    EXPECT_TRUE(CornersOf(m, 0)[0].equals(a0.from) && CornersOf(m, 0)[1].equals(b0.from) &&
                CornersOf(m, 0)[2].equals(b0.to) && CornersOf(m, 0)[3].equals(a0.to));

    // Reversed: B is walked backwards and each face takes B's segment the other way round.
    Pattern3d r(item.get());
    // The first segment of A meets the eighth of B, and since B is walked backwards, that
    // segment's end comes before its start.
    r.joinRingsReversed(low, high, 15, 0);
    const Def3DLine& b7 = *high.segments.at(7);
    EXPECT_TRUE(CornersOf(r, 0)[1].equals(b7.to) && CornersOf(r, 0)[2].equals(b7.from));
    Pattern3d o(item.get());
    // The outlined and plain forms share the edge mask 10 and differ in the outline: one outlines
    // all four edges, the other repeats the edge mask.
    o.joinRingsOutlined(low, high, 10, 0);
    EXPECT_EQ(o.faces.at(3)->outlineMask, 15);
    Pattern3d p(item.get());
    p.joinRingsPlain(low, high, 10, 0);
    EXPECT_EQ(p.faces.at(3)->outlineMask, 10);

    // An extrusion joins the ring to its copy dz higher; the ring itself is not added.
    Pattern3d e(item.get());
    e.extrudeRing(low, 25);
    ASSERT_EQ(e.faces.count(), 8);
    EXPECT_EQ(e.entities.count(), 0);
    EXPECT_EQ(e.faces.at(0)->edgeMask, 10);
    // Corner 1 comes from the upper ring, so it shows the height of the copy.
    EXPECT_NEAR(CornersOf(e, 0)[1].z, 25, 1e-12);
    Pattern3d raised(item.get());
    // Both rings are lifted by the same 5, from 0 to 5 and from 50 to 55, so the band keeps its
    // height.
    raised.joinRingsRaised(low, high, 5);
    EXPECT_NEAR(CornersOf(raised, 0)[0].z, 5, 1e-12);
    EXPECT_NEAR(CornersOf(raised, 0)[1].z, 55, 1e-12);

    // Fans: end flag 1 adds the line from the apex to the first point, 4 the one back from the last.
    const Def3DArc quarter(Point3D(0, 0, 0), 100, 0, 90, 63, 4, 1, StyleModelLine, SpacingEqualAngles);
    const Def3DArc single(Point3D(0, 0, 0), 100, 0, 90, 63, 1, 1, StyleModelLine, SpacingEqualAngles);
    // In a fan triangle bit 2 is the ring segment, while 1 and 4 are the lines from and to the
    // apex. Flags 5 thus give 3 for the first face and 6 for the last. A ring of one segment gets
    // 3 and not 7: its first face takes the starting line and no closing one. The all flag widens
    // the outline to 7 but leaves the edge mask at 2.
    struct Fan { const Def3DArc* ring; int flags; int all; std::vector<int> masks; int outline; } fans[] = {
        {&quarter, 5, 0, {3, 2, 2, 6}, -1},
        {&quarter, 0, 1, {2, 2, 2, 2}, 7},   // all three edges of each triangle
        {&quarter, 4, 0, {2, 2, 2, 6}, -1},
        {&single, 5, 0, {3}, -1},
    };
    for (const Fan& f : fans) {
        Pattern3d fan(item.get());
        fan.addFanToPoint(*f.ring, Point3D(0, 0, 80), f.flags, f.all);
        ASSERT_EQ(fan.faces.count(), int(f.masks.size())) << f.flags;
        for (size_t i = 0; i < f.masks.size(); ++i) {
            EXPECT_EQ(fan.faces.at(int(i))->edgeMask, f.masks[i]) << f.flags << " " << i;
            EXPECT_EQ(fan.faces.at(int(i))->outlineMask, f.outline == -1 ? f.masks[i] : f.outline);
        }
    }

    // Sweeps along a guide: the ring segment and the guide step, end lines when marked.
    const Def3DLine guide(Point3D(0, 0, 200), Point3D(0, 400, 200), 63, StyleModelLine);
    // Bit 2 is the ring segment and bit 8 the guide step, drawn only if show is set. Mark adds the
    // end lines, bit 1 on the first face and bit 4 on the last: 1 + 2 + 8 = 11 and 2 + 4 + 8 = 14.
    // All gives 15 whatever the other two say.
    struct Sweep { int mark, show, all; std::vector<int> masks; } sweeps[] = {
        {1, 1, 0, {11, 10, 10, 14}},
        {1, 0, 0, {3, 2, 2, 6}},
        {0, 1, 0, {10, 10, 10, 10}},
        {0, 0, 1, {15, 15, 15, 15}},
    };
    for (const Sweep& s : sweeps) {
        Pattern3d sw(item.get());
        sw.addSweptFaces(quarter, guide, s.mark, s.show, s.all);
        ASSERT_EQ(sw.faces.count(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(sw.faces.at(i)->edgeMask, s.masks[size_t(i)]) << s.mark << s.show << s.all << " " << i;
        // The guide is cut into as many equal steps as the ring has segments: 400 / 4 = 100, so
        // the first face ends at y = 100 and the fourth at 400.
        EXPECT_TRUE(Same(CornersOf(sw, 0)[3], 0, 100, 200, 1e-9));
        EXPECT_TRUE(Same(CornersOf(sw, 3)[3], 0, 400, 200, 1e-9));
    }
    Pattern3d sr(item.get());
    sr.sweepRaised(quarter, guide, 10);
    EXPECT_TRUE(Same(CornersOf(sr, 3)[3], 0, 400, 210, 1e-9));
    // The raised sweep draws just the ring segments, the same as a sweep with neither mark nor
    // show.
    EXPECT_EQ(sr.faces.at(0)->edgeMask, 2);
}

// ------------------------------------------------------------------------------------------------
// Annotations

const Def3DAnnotation& Note(const Pattern3d& m, int i)
{
    // The cast is not checked, so the caller must know that entity i is an annotation. When a test
    // also adds lines, the index has to count them.
    return *static_cast<const Def3DAnnotation*>(m.entities.at(i));
}

TEST_F(ModelTest, DimensionsAreNamedByTheirLetterOrAShortOnormLabel)
{
    item->rebuildParameterOrder(0);
    struct Case {
        const char* name;
        int parameter;
        int state;
        bool locked;
        double value;
        int answer;
        const char* text;
    } cases[] = {
        {"input", 0, ParameterInput, false, 400, 1, "A"},
        {"listed", 3, ParameterSecondary, false, 200, 1, "D"},
        {"value 0", 0, ParameterInput, false, 0, 0, nullptr},
        {"hidden", 0, ParameterHidden, false, 400, 0, nullptr},
        {"calculated", 0, ParameterCalculated, false, 400, 0, nullptr},
        {"locked", 0, ParameterInput, true, 400, 0, nullptr},
        {"missing", 9, ParameterInput, false, 400, 0, nullptr},
    };
    for (const Case& c : cases) {
        // Every case gets its own item, because the state, lock and value written below would
        // otherwise carry over into the next case.
        ModelItem one(210);
        one.rebuildParameterOrder(0);
        // Parameter 9 does not exist, so nothing is set up for it and annotateDimension itself has
        // to answer 0.
        if (Parameter* p = one.parameter(c.parameter)) {
            p->state = c.state;
            p->locked.value = c.locked ? 1 : 0;
            p->value = c.value;
        }
        Pattern3d m(&one);
        EXPECT_EQ(m.annotateDimension(c.parameter, Point3D(1, 2, 3), 5, 1, -1), c.answer) << c.name;
        if (!c.text) {
            // A refused dimension must leave no empty annotation behind in the model.
            EXPECT_EQ(m.entities.count(), 0) << c.name;
            continue;
        }
        const Def3DAnnotation& a = Note(m, 0);
        EXPECT_STREQ(a.name.c_str(), c.text) << c.name;
        EXPECT_EQ(a.kind, AnnotationDimension);
        EXPECT_EQ(a.reference, c.parameter);
        EXPECT_EQ(a.viewMask, 5);
        EXPECT_EQ(a.dx, 1);
        EXPECT_EQ(a.dy, -1);
        String value;
        // The expected text comes from the parameter's own formatting with the same argument 2, so
        // the test follows the number format rather than fixing one.
        one.parameter(c.parameter)->formatValue(value, 2);
        EXPECT_STREQ(a.value.c_str(), value.c_str()) << c.name;
    }

    // ONorm items: the label text when it has at most three characters, else the letter.
    struct Onorm { int pattern; int onormSetting; int label; const char* text; } onorms[] = {
        {420, 0, 175, "M"},
        {420, 0, 1115, "A"},
        {210, 0, 175, "A"},
        {210, 1, 175, "M"},
        {500, 0, 175, "M"},
    };
    // Patterns 420 and 500 use the label whatever the setting is, while 210 does so only once the
    // setting is 1. Label 175 gives the short text M. The text of label 1115 is too long, so that
    // case falls back to the letter A.
    for (const Onorm& o : onorms) {
        item->patternNumber = o.pattern;
        item->onormCode = 40;
        takeoff().itemModeA = o.onormSetting;
        item->parameter(0)->label = o.label;
        Pattern3d m(item.get());
        ASSERT_EQ(m.annotateDimension(0, Point3D(), 63, 0, 0), 1);
        EXPECT_STREQ(Note(m, 0).name.c_str(), o.text) << o.pattern << " " << o.onormSetting << " " << o.label;
    }
}

TEST_F(ModelTest, ConnectorsAndSeamsAreNumberedInBuildOrder)
{
    auto connector = [](const char* name, int mode, double first, double second) {
        ConnectorReferenceFacts facts;
        facts.connectorName = name;
        facts.mode = mode;
        facts.firstSize = first;
        facts.secondSize = second;
        return facts;
    };
    // The first part of the key is the connector number and the second the side. Numbers 3, 4 and
    // 6 are left out on purpose: two are skipped below and one is annotated without a reference.
    owner.connectors[{1, 0}] = connector("Flange 30", 1, 500, 300);
    owner.connectors[{2, 0}] = connector("Slip", 0, 250, 0);
    owner.connectors[{5, 0}] = connector("Drive", 3, 600, 400);
    owner.seams[{1, 0}].seamName = "Pittsburgh";
    TakeoffSettings& t = takeoff();
    // The name is followed by a space even when no size comes after it. The second connector has a
    // second size of 0 and mode 0, and shows a single size without an x.
    struct Switches { int types, sizes; const char* first; const char* second; const char* fifth; } switches[] = {
        {0, 1, "500x300", "250", "600x400"},
        {1, 1, "Flange 30 500x300", "Slip 250", "Drive 600x400"},
        {1, 0, "Flange 30 ", "Slip ", "Drive "},
        {0, 0, "", "", ""},
    };
    for (const Switches& s : switches) {
        t.connectorAnnotateKind1 = s.types;
        t.connectorAnnotateKind3 = s.sizes;
        Pattern3d m(item.get());
        m.annotateConnector(Point3D(1, 0, 0), 63, 0, 0, AlignStartsAtAnchor);
        m.annotateConnector(Point3D(2, 0, 0), 63, 0, 0, AlignCentred);
        // After C1 and C2 the counter stands at 3. Skipping two numbers moves it to 5 without
        // adding an annotation, so the next ones are C5 and C6 and the counter ends at 7.
        m.skipConnectorNumbers(2);
        m.annotateConnector(Point3D(3, 0, 0), 63, 0, 0, AlignCentred);
        // A number without a connector reference keeps its place and shows no value.
        m.annotateConnector(Point3D(4, 0, 0), 63, 0, 0, AlignCentred);
        ASSERT_EQ(m.entities.count(), 4);
        const char* names[] = {"C1", "C2", "C5", "C6"};
        const char* values[] = {s.first, s.second, s.fifth, ""};
        for (int i = 0; i < 4; ++i) {
            EXPECT_STREQ(Note(m, i).name.c_str(), names[i]);
            EXPECT_STREQ(Note(m, i).value.c_str(), values[i]) << s.types << s.sizes << " " << names[i];
            EXPECT_EQ(Note(m, i).kind, AnnotationConnector);
        }
        EXPECT_EQ(Note(m, 0).reference, 1);
        EXPECT_EQ(Note(m, 0).align, AlignStartsAtAnchor);
        EXPECT_EQ(m.nextConnectorNumber, 7);
    }

    Pattern3d m(item.get());
    m.annotateSeam(Point3D(), 63, 0, 0);
    m.annotateSeam(Point3D(), 63, 0, 0);
    EXPECT_STREQ(Note(m, 0).name.c_str(), "S1");
    EXPECT_STREQ(Note(m, 0).value.c_str(), "Pittsburgh");
    EXPECT_STREQ(Note(m, 1).name.c_str(), "S2");
    // No reference exists for the second seam, and as with connectors it keeps its number and
    // shows an empty value.
    EXPECT_STREQ(Note(m, 1).value.c_str(), "");
    EXPECT_EQ(Note(m, 1).kind, AnnotationSeam);
    EXPECT_EQ(m.nextConnectorNumber, 1) << "seams keep their own count";

    // The second pass of a double-walled job item reads the side-1 references, which this owner has not.
    owner.doubleWalled = true;
    item->secondPass = 1;
    Pattern3d second(item.get());
    second.annotateSeam(Point3D(), 63, 0, 0);
    EXPECT_STREQ(Note(second, 0).value.c_str(), "");
    item->secondPass = 0;

    // Labels: "#n" for a positive number only, in every fixed view.
    Pattern3d labels(item.get());
    // Zero and negative numbers add nothing at all, so the label #7 is the first entity.
    labels.addNumberLabel(Point3D(), 0);
    labels.addNumberLabel(Point3D(), -3);
    labels.addNumberLabel(Point3D(), 7);
    labels.addLabel(String("Front"), Point3D(), 1, 2, 3);
    ASSERT_EQ(labels.entities.count(), 2);
    EXPECT_STREQ(Note(labels, 0).name.c_str(), "#7");
    EXPECT_EQ(Note(labels, 0).viewMask, 63);
    EXPECT_EQ(Note(labels, 0).reference, -1);
    EXPECT_EQ(Note(labels, 1).kind, AnnotationText);
}

// The takeoff word named previewFlag is the annotations' dimension-values switch
// (the fourth of the seven, after the three name switches); the part preview views read the same word.
TEST_F(ModelTest, TheDimensionValuesSwitchIsTheWordNamedPreviewFlag)
{
    TakeoffSettings& t = takeoff();
    // One annotation serves both halves of the test: the switch is read when the text is asked
    // for, not when the annotation is made.
    Def3DAnnotation dimension(Point3D(), String("A"), 63, 0, 0, 0, AnnotationDimension, AlignCentred, "400");
    t.previewFlag = 0;
    EXPECT_FALSE(CurrentAnnotationSwitches().dimensionValues);
    EXPECT_STREQ(dimension.shownText().c_str(), "A");
    t.previewFlag = 1;
    EXPECT_TRUE(CurrentAnnotationSwitches().dimensionValues);
    EXPECT_STREQ(dimension.shownText().c_str(), "A=400");
}

// ------------------------------------------------------------------------------------------------
// Point rings

TEST(PointRings, ArcPointRingSharesOutTheSweep)
{
    // A full turn in 16 segments steps by 22.5 degrees, so without its end the last point is at
    // 337.5. A part of a turn takes its share of the segments: 16 * 90 / 360 = 4, and for 120
    // degrees 5.33 becomes 5. With full set, 16 points share the 120 degrees in steps of 7.5, and
    // the last stands at 300 + 15 * 7.5 = 412.5, which is 52.5.
    struct Case {
        double start, end;
        int segments, includeEnd, pad, full;
        int points;
        double lastAngle;   // of the last point made before any padding
    } cases[] = {
        {0, 360, 16, 0, 0, 0, 16, 337.5},
        {0, 360, 16, 1, 0, 0, 17, 0},
        {0, 90, 16, 1, 0, 0, 5, 90},
        {300, 60, 16, 1, 0, 0, 6, 60},       // sweep 120: 5 segments
        {300, 60, 16, 0, 0, 1, 16, 52.5},    // a full count over the same sweep
        {0, 0, 16, 0, 0, 0, 0, 0},
        {0, 0, 16, 1, 0, 0, 1, 0},
    };
    const double r = 100;
    for (const Case& c : cases) {
        DynPtrArray<Point3D> ring;
        ArcPointRing(r, r, 0, Point3D(0, 0, 0), c.segments, &ring, c.start, c.end, c.includeEnd, c.pad, c.full);
        ASSERT_EQ(ring.count(), c.points) << c.start << " " << c.end;
        if (c.points) {
            // The sine goes to x and the cosine to z, which puts angle 0 at the top and turns
            // towards +x when there is no tilt.
            EXPECT_TRUE(Same(*ring.at(0), r * sind(c.start), 0, r * cosd(c.start), 1e-9));
            EXPECT_TRUE(Same(*ring.at(c.points - 1), r * sind(c.lastAngle), 0, r * cosd(c.lastAngle), 1e-9))
                << c.start << " " << c.end;
        }
        // The ring's points are allocated one by one and belong to the caller. The list has to be
        // told to delete them.
        ring.deleteAllObjects();
    }

    // Angle 0 at the top, the ring standing in the vertical plane along the tilt, an ellipse by its radii.
    DynPtrArray<Point3D> tilted;
    ArcPointRing(50, 20, 90, Point3D(1, 2, 3), 4, &tilted, 0, 360, 0, 0, 0);
    ASSERT_EQ(tilted.count(), 4);
    // At the top the second radius counts: 3 + 20 = 23. A quarter turn later the first radius
    // counts, and the tilt of 90 sends it along y: 2 + 50 = 52.
    EXPECT_TRUE(Same(*tilted.at(0), 1, 2, 23, 1e-9));
    EXPECT_TRUE(Same(*tilted.at(1), 1, 52, 3, 1e-9));
    tilted.deleteAllObjects();

    // Padding appends nine copies of the midpoint of points 15 and 0.
    DynPtrArray<Point3D> padded;
    ArcPointRing(r, r, 0, Point3D(), 16, &padded, 0, 360, 0, 1, 0);
    ASSERT_EQ(padded.count(), 25);
    const Point3D middle = MidPoint3D(*padded.at(15), *padded.at(0));
    for (int i = 16; i < 25; ++i)
        EXPECT_TRUE(Same(*padded.at(i), middle.x, middle.y, middle.z)) << i;
    // Each padding point is an object of its own. Sharing one would make the deletion below free
    // it nine times.
    EXPECT_NE(padded.at(16), padded.at(17));
    padded.deleteAllObjects();
}

TEST_F(ModelTest, SeamBandsLoseTheirCrossEdges)
{
    DynPtrArray<Point3D> a, b;
    // Including the end gives 17 points for 16 segments, the last on top of the first, so the
    // faces close the ring without wrapping the index.
    ArcPointRing(100, 100, 0, Point3D(0, 0, 0), 16, &a, 0, 360, 1, 0, 0);
    ArcPointRing(100, 100, 0, Point3D(0, 300, 0), 16, &b, 0, 360, 1, 0, 0);
    auto masks = [&](int count, int edgeMask, int widthA, int widthB) {
        Pattern3d m(item.get());
        JoinRingsWithSeamEdges(&a, &b, &m, count, edgeMask, -1, widthA, widthB);
        std::vector<int> out;
        // The loop reads the masks in the order the faces were added, which is the order of the
        // ring's segments.
        for (const Def3DFace* f : m.faces)
            out.push_back(f->edgeMask);
        return out;
    };
    // Here bits 2 and 8 are the edges across from ring to ring. A width of 4 around the points 0
    // and 8 removes the cross edges at points 15, 0, 1 and 7, 8, 9. A face inside a band falls
    // from 15 to 5, and a face at its border loses one side: 7 lacks its starting edge and 13 its
    // closing one.
    const std::vector<int> bandsOfA = {5, 7, 15, 15, 15, 15, 13, 5, 5, 7, 15, 15, 15, 15, 13, 5};
    EXPECT_EQ(masks(16, 15, 4, 0), bandsOfA);
    EXPECT_EQ(masks(16, 15, 4, 6), bandsOfA) << "with both widths only A's counts";
    EXPECT_EQ(masks(-1, 15, 4, 0), bandsOfA) << "count -1: ring A's size less one";
    // Ring B's bands lie a quarter turn further on, around the points 4 and 12, so the same
    // pattern appears four faces later.
    EXPECT_EQ(masks(16, 15, 0, 4), (std::vector<int>{15, 15, 13, 5, 5, 7, 15, 15, 15, 15, 13, 5, 5, 7, 15, 15}));
    EXPECT_EQ(masks(16, 15, 0, 0), std::vector<int>(16, 15));
    // The along-ring edges are never touched, and a band never gives back an edge the mask had not.
    EXPECT_EQ(masks(16, 5, 4, 0), std::vector<int>(16, 5));

    Pattern3d m(item.get());
    JoinRingsWithSeamEdges(&a, &b, &m, 16, 15, 15, 4, 0);
    // The outline mask given stays whole on the first face, although its edge mask has lost both
    // cross edges.
    EXPECT_EQ(m.faces.at(0)->outlineMask, 15);
    EXPECT_TRUE(CornersOf(m, 3)[0].equals(*a.at(3)) && CornersOf(m, 3)[1].equals(*a.at(4)) &&
                CornersOf(m, 3)[2].equals(*b.at(4)) && CornersOf(m, 3)[3].equals(*b.at(3)));
    // Rings shorter than the count end the faces instead of reading past them.
    Pattern3d shortRings(item.get());
    JoinRingsWithSeamEdges(&a, &b, &shortRings, 40, 15, -1, 0, 0);
    // A count of 40 asks for more than the 17 points can give, so the faces stop after the
    // sixteenth.
    EXPECT_EQ(shortRings.faces.count(), 16);
    a.deleteAllObjects();
    b.deleteAllObjects();
}

// ------------------------------------------------------------------------------------------------
// Refinement for depth sorting

// One face whose sides P1-P2 and P0-P3 are `along` refinement steps long and P0-P1, P3-P2 `across` steps;
// a line beside it makes the extents' diagonal 150, so that a step is 10.
void AddRefinableFace(Pattern3d& m, double along, double across)
{
    const double u = along * 10, v = across * 10;
    m.addQuadFace(Point3D(0, 0, 0), Point3D(v, 0, 0), Point3D(v, u, 0), Point3D(0, u, 0), 15, -1, 0, 0);
    // The line's z is chosen so that the box from the origin to its end has a diagonal of exactly
    // 150. For 4.5 by 1.2 steps that is the root of 22500 - 2025 - 144, about 142.6. The sides
    // must stay short enough for the root to exist.
    m.addLine(Point3D(0, 0, 0), Point3D(v, u, std::sqrt(150.0 * 150 - u * u - v * v)), 63, StyleModelLine);
    m.computeExtents();
}

TEST_F(ModelTest, RefinementCutsBigFacesOfRoundItemsIntoGrids)
{
    item->roundOrOval = 1;
    // The number of cells is the whole number of steps: 4.5 gives 4, 3.5 gives 3 and 1.2 gives 1,
    // but a face of 2.5 by 2.5 is left whole. The cells keep just the bits that lie on the old
    // outline: along P0-P3 the first has 1 and the last 4, and the new cuts in between are not
    // drawn.
    struct Case {
        const char* name;
        double along, across;
        int round, exact;
        std::vector<int> masks;
    } cases[] = {
        {"4.5 by 1.2 steps", 4.5, 1.2, 1, 0, {11, 10, 10, 14}},
        {"2.5 by 2.5 steps", 2.5, 2.5, 1, 0, {15}},
        {"not round", 4.5, 1.2, 0, 0, {15}},
        {"exact faces", 4.5, 1.2, 1, 1, {15}},
        {"1.2 by 3.5 steps", 1.2, 3.5, 1, 0, {13, 5, 7}},
    };
    for (const Case& c : cases) {
        item->roundOrOval = c.round;
        Pattern3d m(item.get());
        if (c.exact)
            m.setExactFaces();
        AddRefinableFace(m, c.along, c.across);
        // The step length comes from the stored extents, so they must be up to date at this point.
        // AddRefinableFace has computed them.
        m.refineForSorting();
        ASSERT_EQ(m.faces.count(), int(c.masks.size())) << c.name;
        for (int i = 0; i < m.faces.count(); ++i)
            EXPECT_EQ(m.faces.at(i)->edgeMask, c.masks[size_t(i)]) << c.name << " " << i;
    }
    // The 4 x 1 grid in order along P0-P3, each cell a quarter of the face.
    Pattern3d m(item.get());
    AddRefinableFace(m, 4.5, 1.2);
    m.beginGroup();
    // The group lists the same face object as the model, which matters because refinement replaces
    // that object.
    m.groupFaces.insertAt(m.faces.at(0));
    m.endGroup();
    m.refineForSorting();
    ASSERT_EQ(m.faces.count(), 4);
    for (int i = 0; i < 4; ++i) {
        // The long side of 45 is cut into four equal parts of 11.25 rather than into steps of 10
        // with a rest. The width of 12 stays whole.
        EXPECT_TRUE(Same(CornersOf(m, i)[0], 0, 11.25 * i, 0, 1e-9)) << i;
        EXPECT_TRUE(Same(CornersOf(m, i)[2], 12, 11.25 * (i + 1), 0, 1e-9)) << i;
    }
    EXPECT_EQ(m.groupFaces.count(), 0) << "the replaced face leaves its group too";
    // Turning the group after the cut would reach a face that no longer exists if the group had
    // kept its entry.
    m.rotateGroup(Point3D(), 0, 0, 90);

    // A model without size, or without faces, has nothing to cut.
    Pattern3d point(item.get());
    // With all corners in one point the diagonal is 0, and so is the step length, which must not
    // be used as a divisor.
    point.addQuadFace(Point3D(1, 1, 1), Point3D(1, 1, 1), Point3D(1, 1, 1), Point3D(1, 1, 1), 15, -1, 0, 0);
    point.computeExtents();
    point.refineForSorting();
    EXPECT_EQ(point.faces.count(), 1);
}

// ------------------------------------------------------------------------------------------------
// Shading arithmetic

TEST(Shading, HlsOfPrimariesAndGreysAndBack)
{
    // Hue, lightness and saturation run on a scale of 240: red is 0, green 80 and blue 160, with
    // the mixed colours halfway. A grey has no hue of its own and reports 160 with saturation 0.
    // The grey 128 becomes lightness 120, and 120 * 255 / 240 = 127.5 comes back as 127.
    struct Case { int r, g, b, h, l, s, backR, backG, backB; } cases[] = {
        {255, 0, 0, 0, 120, 240, 255, 0, 0},
        {0, 255, 0, 80, 120, 240, 0, 255, 0},
        {0, 0, 255, 160, 120, 240, 0, 0, 255},
        {255, 255, 0, 40, 120, 240, 255, 255, 0},
        {0, 255, 255, 120, 120, 240, 0, 255, 255},
        {255, 0, 255, 200, 120, 240, 255, 0, 255},
        {0, 0, 0, 160, 0, 0, 0, 0, 0},
        {85, 85, 85, 160, 80, 0, 85, 85, 85},
        {170, 170, 170, 160, 160, 0, 170, 170, 170},
        {255, 255, 255, 160, 240, 0, 255, 255, 255},
        // 241 levels of lightness for 256 of grey: a grey between two levels comes back one lower.
        {128, 128, 128, 160, 120, 0, 127, 127, 127},
    };
    for (const Case& c : cases) {
        // The outputs start at -1, which no colour yields, so a value left unwritten would show.
        int h = -1, l = -1, s = -1;
        RGBToHLS(c.r, c.g, c.b, h, l, s);
        EXPECT_EQ(h, c.h) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(l, c.l) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(s, c.s) << c.r << "," << c.g << "," << c.b;
        int r = -1, g = -1, b = -1;
        HLSToRGB(h, l, s, r, g, b);
        EXPECT_EQ(r, c.backR) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(g, c.backG) << c.r << "," << c.g << "," << c.b;
        EXPECT_EQ(b, c.backB) << c.r << "," << c.g << "," << c.b;
    }
    // The shading's pale first band of red: saturation 120.
    int r = 0, g = 0, b = 0;
    // Half saturation at middle lightness spreads the channels to three quarters and one quarter
    // of 255: 191.25 gives 191 and 63.75 gives 64.
    HLSToRGB(0, 120, 120, r, g, b);
    EXPECT_EQ(Colour(r, g, b).value, Colour(191, 64, 64).value);
}

TEST_F(ModelTest, TheBandThresholdFollowsTheSegmentSettingAndSurvivesZero)
{
    // The threshold is a tenth of 48 divided by the segments, in whole numbers: 48 / 24 = 2 gives
    // 0.2, and 48 / 100 = 0 gives 0. Sort mode 2 takes a tenth of that again.
    struct Case { int segments, sortMode; double threshold; } cases[] = {
        {24, 1, 0.2}, {48, 1, 0.1}, {12, 1, 0.4}, {100, 1, 0}, {24, 2, 0.02},
        // 48 / 0 would divide by zero: a setting of 0 or less is the default 24.
        {0, 1, 0.2}, {-6, 1, 0.2}, {0, 2, 0.02},
    };
    for (const Case& c : cases) {
        takeoff().modelSegments = c.segments;
        Pattern3d m(item.get());
        m.setSortMode(c.sortMode);
        EXPECT_DOUBLE_EQ(m.shadingThreshold(), c.threshold) << c.segments << " " << c.sortMode;
    }
}

// ------------------------------------------------------------------------------------------------
// The item's model build

// A line of the model that counts the living copies, to show that a replaced model is deleted.
class CountedLine : public Def3DLine {
public:
    // The count balances only for lines made with this constructor, because the destructor counts
    // down for every line, however it was made.
    CountedLine() : Def3DLine(Point3D(0, 0, 0), Point3D(10, 0, 0), 63, StyleModelLine) { ++live(); }
    ~CountedLine() override { --live(); }
    static int& live()
    {
        static int count = 0;
        return count;
    }
};

TEST_F(ModelTest, BuildModelFillsANewModelOncePerPass)
{
    // The item calls this once for each pass and hands in the same new model, so two passes leave
    // two lines and two faces in it. The model takes over the line allocated here.
    item->build = [this](Pattern3d& m) {
        m.addEntity(new CountedLine);
        m.addTriangle(Point3D(0, 0, 0), Point3D(10, 0, 0), Point3D(0, 10, 0), 7, -1);
        // The parameter letters are ready before the classes fill the model.
        m.annotateDimension(0, Point3D(), 63, 0, 0);
        EXPECT_EQ(m.owner, item.get());
    };
    EXPECT_EQ(item->buildModel(1, 0), 1);
    ASSERT_NE(item->model, nullptr);
    ASSERT_EQ(item->fills.size(), 1u);
    EXPECT_EQ(item->fills[0].secondPass, 0);
    EXPECT_EQ(item->model->faces.count(), 1);
    // Entity 0 is the counted line, so the annotation is found at index 1.
    EXPECT_STREQ(Note(*item->model, 1).name.c_str(), "A");
    EXPECT_TRUE(Same(item->model->maxCorner, 10, 10, 0)) << "the extents are taken";
    // The order of the calls is part of the check: the specification is applied first, and the
    // positions are refreshed after the connectors. The first argument of buildModel decides
    // whether the specification is applied.
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"applySpecification 1", "updateConnectorPositions 0",
                                                     "refreshAttachmentPositions", "refreshParameterAttachment"}));
    EXPECT_EQ(CountedLine::live(), 1);

    // With the thickness mode on: two passes, the adjusted one on the clones, faces tagged by their pass.
    takeoff().thicknessMode = 1;
    owner.linerChoice = 2;
    // The record is emptied so that the count of two below covers this build alone.
    item->fills.clear();
    EXPECT_EQ(item->buildModel(0, 0), 1);
    ASSERT_EQ(item->fills.size(), 2u);
    EXPECT_EQ(item->fills[0].secondPass, 0);
    EXPECT_EQ(item->fills[1].secondPass, 1);
    // One pass is adjusted and the other is not. The sum leaves open which of them it is, and the
    // next line then looks up the width of the adjusted one.
    EXPECT_EQ(item->fills[0].adjustedPass + item->fills[1].adjustedPass, 1);
    EXPECT_EQ(item->fills[0].adjustedPass ? item->fills[0].width : item->fills[1].width, 450);
    // The pass is set back after the build, and the item's own parameter is still 400, because the
    // width of 450 existed in the adjusted pass only.
    EXPECT_EQ(item->secondPass, 0);
    EXPECT_EQ(item->parameterValue(0), 400);
    ASSERT_EQ(item->model->faces.count(), 2);
    EXPECT_EQ(item->model->faces.at(0)->passTag, 0);
    EXPECT_EQ(item->model->faces.at(1)->passTag, 1);
    EXPECT_EQ(CountedLine::live(), 2) << "the first build's model is gone";

    // The fixture's item is destroyed here, so nothing after this line may use it.
    item.reset();
    EXPECT_EQ(CountedLine::live(), 0) << "the item deletes its model";
}

TEST_F(ModelTest, AModelKeptOpenIsNotRefined)
{
    item->roundOrOval = 1;
    // This is the face of 4.5 by 1.2 steps that the refinement test cuts into four, so a count of
    // 1 proves that no cutting took place.
    item->build = [](Pattern3d& m) { AddRefinableFace(m, 4.5, 1.2); };
    item->buildModel(0, 1);
    EXPECT_EQ(item->model->faces.count(), 1);
    // The extents are computed even for a model kept open. Without that the smallest corner would
    // still be at +Big.
    EXPECT_TRUE(Same(item->model->minCorner, 0, 0, 0));
    item->buildModel(0, 0);
    EXPECT_EQ(item->model->faces.count(), 4);
}

} // namespace

// The half-axes 20 and 10 are half the face's sides, so the ellipse touches each side at its
// middle. That leaves four separate corner regions, each filled by a fan from its own corner.
TEST_F(ModelTest, AHoleOpeningTakesTheFacesPlace)
{
    // A 40 x 20 face in the plane z = 5: the ellipse of half-axes 20 and 10 fanned to its corners.
    const Point3D p0(10, 0, 5), p1(50, 0, 5), p2(50, 20, 5), p3(10, 20, 5);
    Pattern3d m(item.get());
    m.addQuadFace(p0, p1, p2, p3, 15, -1, 0, 0);
    m.addHoleOpening(m.faces.at(0), 0);
    // The count mirrors the opening's own: the segments are shared out over four quarters with at
    // least one each, so n is a multiple of 4 and the fans change corners exactly where the
    // ellipse touches the sides.
    const int quarter = std::max(1, item->segmentSetting() / 4), n = 4 * quarter;
    ASSERT_EQ(m.faces.count(), n);
    double area = 0;
    for (const Def3DFace* f : m.faces) {
        const Point3D u = f->corners[1].minus(f->corners[0]), v = f->corners[2].minus(f->corners[0]);
        // The face lies flat at z = 5, so the z part of the cross product is twice the triangle's
        // area.
        area += 0.5 * std::fabs(u.x * v.y - u.y * v.x);
        // Bit 2 is the edge on the ellipse, so the hole is drawn while the lines to the corners
        // stay invisible.
        EXPECT_EQ(f->edgeMask, 2);
        // Corner 0 is the fan's apex, and corners 1 and 2 must lie on the ellipse about (30, 10).
        for (int i : {1, 2}) {
            const Point3D& c = f->corners[i];
            EXPECT_NEAR(std::pow((c.x - 30) / 20, 2) + std::pow((c.y - 10) / 10, 2), 1, 1e-12);
            EXPECT_EQ(c.z, 5);
        }
        // Each arc's corner is the face's corner nearest to it.
        const Point3D mid = MidPoint3D(f->corners[1], f->corners[2]);
        for (const Point3D& corner : {p0, p1, p2, p3})
            EXPECT_LE(f->corners[0].minus(mid).length(), corner.minus(mid).length() + 1e-12);
    }
    // The fans and the inscribed polygon cover the face.
    const double polygon = 0.5 * 20 * 10 * n * std::sin(2 * 3.14159265358979323846 / n);
    // The polygon inside the ellipse has n triangles of area 20 * 10 * sin(2 pi / n) / 2. Together
    // with the fans they make up the whole 40 * 20 = 800, so there is neither a gap nor an
    // overlap.
    EXPECT_NEAR(area + polygon, 800, 1e-9);

    // Mode 1 outlines a face the model does not hold, which stays the caller's.
    Pattern3d lines(item.get());
    lines.addQuadFace(p0, p1, p2, p3, 15, -1, 0, 0);
    // This face lives on the stack, so the model must neither delete it nor keep a pointer to it.
    Def3DFace loose(p0, p1, p2, p3, 0, -1, 0, 1, 0);
    lines.addHoleOpening(&loose, 1);
    EXPECT_EQ(lines.faces.count(), 1);
    // Mode 1 adds four entities and no faces, and the quad already in the model is not touched.
    EXPECT_EQ(lines.entities.count(), 4);
    // Without a face the call does nothing, even in the mode that normally replaces one.
    lines.addHoleOpening(nullptr, 0);
    EXPECT_EQ(lines.faces.count(), 1);
}
