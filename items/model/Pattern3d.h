#pragma once
// The 3D model of one item: its entities (lines, arcs, circles, ellipses, annotations and connector marks)
// and its faces, with the extents of both. The item owns at most one and replaces it at every model build
// (Item::buildModel); no stored record of the system holds a model, it is rebuilt whenever it is shown.
// The 3D views copy it (clone), turn the copy (rotateAll) and draw it; the view window also writes it as
// DXF faces.
//
// Every building operation ends in addEntity or addFace, so whatever an operation makes also joins an
// open group: item classes build a piece in place, turn the group and go on. Several operations build a
// piece in a local model bound to the same owner and append it.
//
// Points are Point3D values; angles are degrees; two points are near when every coordinate differs by
// less than 0.001. Face edge bits: 1 the edge P0-P1, 2 P1-P2, 4 P2-P3, 8 P3-P0 (a triangle: 1 A-B, 2 B-C,
// 4 C-A); view masks are the fixed-view codes of the 3D view settings, 0 the free view only.
//
// A ring (joinRings, extrudeRing, addFanToPoint, addSweptFaces) is an arc-family entity read for its
// segments; the ring itself is not added by those operations.

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"
#include "items/model/Def3DFace.h"
#include "items/model/LineList.h"
#include "items/model/Point3D.h"

#include <cstdint>

class CrossSection;
class Def3DEllipse;
class Def3DLine;
class Item;
class Point3;
class View3DSettings;

// The view mask that shows an entity in every fixed view.
constexpr int AllViews = 63;
// Every face bit of Pattern3d::addBox.
constexpr int AllBoxFaces = 63;

class Pattern3d : public Persistent {
public:
    static constexpr int32_t TypeId = 1505;

    // The reading constructor (the class registry and clone): no owner, all four points at the origin.
    Pattern3d();
    // The building constructor: extents turned inside out (min +2147483647, max -2147483647) so that the
    // first point widens them.
    explicit Pattern3d(Item* owner);
    // Deletes every entity and face; the group lists delete nothing.
    ~Pattern3d() override;
    Pattern3d(const Pattern3d&) = delete;
    Pattern3d& operator=(const Pattern3d&) = delete;

    int32_t typeId() const override { return TypeId; }
    // No stored format holds a model: every call first says "Pattern3d::io - ERROR", then goes on with the
    // entity count and entities, the face count and faces, centre, min and max corner (each a nested
    // block) and the sort mode. Reading appends to the lists.
    int io(Archive& archive) override;

    // ================================================================================================
    // Settings

    // 1 sorts and shades by the faces' centres, 2 by their normals; any other value changes nothing.
    void setSortMode(int mode);
    // Faces are then kept exactly as built: no split into triangles, no dropping of collapsed faces, no
    // degeneracy handling in the face, no refinement for sorting.
    void setExactFaces() { exactFaces = 1; }
    int isExactFaces() const { return exactFaces; }
    // Flat-side faces whose two flats lie skew (a leg turned against the crotch it leaves) are then split
    // into triangles, so that every face keeps to one plane.
    void setSplitSkewFlats() { splitSkewFlats = 1; }
    Point3D setReferencePoint(const Point3D& p);
    // Item classes leave out the numbers of connectors they do not annotate.
    void skipConnectorNumbers(int n) { nextConnectorNumber += n; }
    // Connectors are shown as solids: the owner's connector switch (bit value 2 of its state bits).
    bool connectorsWanted() const;

    // ================================================================================================
    // Adding: a null pointer (a failed allocation) adds nothing

    void addEntity(Def3D* entity);
    // The face's pass tag becomes the owner's second-pass flag.
    void addFace(Def3DFace* face);

    // ================================================================================================
    // Groups: build a piece in place, then turn it

    // Opens the group and empties both group lists (deleting nothing).
    void beginGroup();
    // The group lists keep their members until the next beginGroup.
    void endGroup() { groupOpen = 0; }
    // Turns the group's entities and faces about centre; open or closed, plan-only owner or not.
    void rotateGroup(const Point3D& centre, double ax, double ay, double az);
    // Turns everything about centre (the model's centre without one); nothing for a plan-only owner. The
    // extents stay as they were.
    void rotateAll(double ax, double ay, double az, const Point3D* centre = nullptr);

    // ================================================================================================
    // Copies and extents

    // Clones of the other's entities, then copies of its faces, through addEntity and addFace: they join
    // an open group and take this owner's pass flag. The other model is unchanged.
    void append(const Pattern3d& other);
    // A new model (the caller's) with the same owner, the entities and faces copied in order, and the
    // centre, extents, exact-faces flag and sort mode; not the groups, counters or reference point. Null
    // when memory runs out.
    Pattern3d* clone() const;
    // The corners from every entity and every face's four corners, then the centre. An empty model keeps
    // min +2147483647 and max -2147483647, with the centre at the origin.
    void computeExtents();
    void computeCentre();

    // ================================================================================================
    // DXF: one 3DFACE per face in list order; entities are not exported. 1 when the file is in place.
    int saveDxf(const char* path) const;

    // ================================================================================================
    // Faces

    // With split (ignored for exact faces) and no two neighbouring corners near, two triangles (P0, P1,
    // P2) and (P2, P3, P0) whose masks carry the quad's bits; the diagonal is never drawn. A face collapsed
    // to a line adds nothing while connectors are shown as solids, unless the owner is of kind 10.
    // outlineMask -1: the same as edgeMask.
    void addQuadFace(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& p3, int edgeMask,
                     int outlineMask, int split, int thirdMask);
    // Nothing when two corners are near.
    void addTriangle(const Point3D& a, const Point3D& b, const Point3D& c, int edgeMask, int outlineMask);
    // An opening in place of the face (p0 to p3, a rectangle or parallelogram): the face leaves the face
    // list (and is deleted) when it is there, else the caller keeps it. Mode 0: the ellipse inscribed in it
    // (half-axes half its sides), four quarter arcs of a quarter of the segment setting each, every arc
    // fanned to the face's nearest corner so that the face outside the ellipse stays covered; mode 1: the
    // face's four edges as lines (style 1, every view).
    void addHoleOpening(Def3DFace* face, int mode);
    // P0-P3 one face, P4-P7 the opposite one (P5 opposite P0, P4 P1, P7 P2, P6 P3). One face per bit of
    // build (1, 2, 4, 8, 16, 32); outlined names the faces drawn whole, and a face not named shows the edges
    // it shares with named ones.
    void addBox(const Point3D corners[8], int outlined, int build);
    // 15 when bit is in outlined, else the edges shared with the faces in it; 0 for a bit that names no
    // face.
    static int boxFaceEdges(int bit, int outlined);
    // A plane quad at z 0 and its copy depth lower, as a box.
    void addPrism(const Point3& t0, const Point3& t1, const Point3& t2, const Point3& t3, double depth, int outlined,
                  int build);
    // (a.from, a.to, b.from, b.to) when forward, else (a.from, a.to, b.to, b.from).
    void addFaceBetweenLines(const Def3DLine& a, const Def3DLine& b, int edgeMask, int forward);
    void addFaceToApex(const Def3DLine& a, const Point3D& apex, int edgeMask);

    // ================================================================================================
    // Lines, arcs and circles

    void addLine(const Point3D& from, const Point3D& to, int viewMask, int style);
    void addArc(const Point3D& centre, double radius, double startAngle, double endAngle, int viewMask, int segments,
                int style);
    // View mask 0, 2 segments, style 4.
    void addArcDefault(const Point3D& centre, double radius, double startAngle, double endAngle);
    // Nothing for a radius of 0 or less.
    void addCircle(double radius, const Point3D& centre, int viewMask, int segments);

    // ================================================================================================
    // Hole and slot patterns

    // count circles on the pitch circle from startAngle, evenly spaced.
    void addCircleRing(double pitchRadius, const Point3D& centre, double radius, double startAngle, int count,
                       int viewMask, int segments);
    // A row of count holes along angle: first and last gap endPitch, the others middlePitch; the last
    // hole only with lastToo (and none in a row of no holes). Answers the point after the row.
    Point3D addCircleRow(const Point3D& start, double radius, int count, double endPitch, double middlePitch,
                         double angle, int viewMask, int segments, int lastToo);
    // rows rows of perRow holes along +y, the rows rowPitch apart along +x.
    void addCircleGrid(const Point3D& origin, int rows, int perRow, double rowPitch, double pitch, double diameter,
                       int segments);
    // count slots on the pitch circle, each two arcs along it and two half circles at its ends.
    void addSlotRing(double pitchRadius, const Point3D& centre, double halfWidth, double slotLength,
                     double startAngle, int count, int viewMask, int segments);

    // ================================================================================================
    // Ring faces

    // One face per segment of a (b needs as many): corners (a.from, b.from, b.to, a.to), or with reverse
    // b taken backwards as (a.from, b.to, b.from, a.to). A seam face (first with firstSeam, last with
    // lastSeam) shows only its edge 1; allEdges gives outline mask 15.
    void joinRings(const Def3DEllipse& a, const Def3DEllipse& b, int edgeMask, int firstSeam, int lastSeam, int reverse,
                   int allEdges, int split);
    void joinRingsOutlined(const Def3DEllipse& a, const Def3DEllipse& b, int edgeMask, int split);
    void joinRingsPlain(const Def3DEllipse& a, const Def3DEllipse& b, int edgeMask, int split);
    void joinRingsReversed(const Def3DEllipse& a, const Def3DEllipse& b, int edgeMask, int split);
    // The ring joined to its copy dz higher (only the two ring segments of each face drawn).
    void extrudeRing(const Def3DEllipse& ring, double dz);
    // Copies of both rings raised by dz, joined.
    void joinRingsRaised(const Def3DEllipse& a, const Def3DEllipse& b, double dz);
    // A triangle from the apex to each segment. End flag 1 draws the line from the apex to the first point,
    // 4 the one from the last point back (flag 1 wins on a one-segment ring).
    void addFanToPoint(const Def3DEllipse& ring, const Point3D& apex, int endFlags, int allEdges);
    // Faces between the ring's segments and equal steps along the guide line.
    void addSweptFaces(const Def3DEllipse& ring, const Def3DLine& guide, int markEnds, int showGuide, int allEdges);
    void sweepRaised(const Def3DEllipse& ring, const Def3DLine& guide, double dz);

    // ================================================================================================
    // Lofts, straight runs and connector solids (Pattern3dLofts.cpp)

    // Faces side by side and corner by corner between two sections of the same segment count, their
    // outlines and the lines along the duct; nothing at all when the counts differ. The loft type picks
    // the view masks: 0 and 1 outline A only, 2 both ends, 3 both ends with the lines of a run.
    void loftCrossSections(const CrossSection& a, const CrossSection& b, int type, int split, int noEdges,
                           int hideEnds, int connectorEnds);
    void loftRunSections(const CrossSection& a, const CrossSection& b, int type);
    // N + 2 lines per quarter, from the middle of side k round corner k to the middle of side k + 1.
    void addSectionOutline(const CrossSection& s, const int masks[4]);
    // A0-A2 the start, middle and end of one flat side on A, B0-B2 on B: one face when the side is
    // straight in both sections, else two.
    void addFlatSideFaces(const Point3D& a0, const Point3D& a1, const Point3D& a2, const Point3D& b0,
                          const Point3D& b1, const Point3D& b2, int hideEnds, int connectorEnds);
    void addCornerFaces(int corner, const CrossSection& a, const CrossSection& b, int split, int noEdges,
                        int connectorEnds);

    // A run goes from origin in the direction angle + 90; connectorPlace 0 puts the connector solid half
    // way, 2 at the far end, any other value at the origin. A group angle turns the whole run about the
    // vertical through the origin.
    void addStraightRun(double length, const Point3D& origin, double width, double height, double radius, double angle,
                        int segments, int loftType, int swap, double groupAngle, int connectorEnd, int connectorPlace,
                        int connectorFlag);
    void addRectangularRun(double length, const Point3D& origin, double width, double height, double angle,
                           int loftType, int swap, double groupAngle, int connectorEnd, int connectorFlag);
    void addRoundRun(double length, const Point3D& origin, double diameter, double angle, int segments, int loftType,
                     int swap, double groupAngle, int connectorEnd, int connectorFlag);
    void addRoundRunSimple(double length, const Point3D& origin, double diameter, double angle, int segments,
                           int connectorEnd);
    void addOvalRun(double length, const Point3D& origin, double width, double height, int alongWidth, double angle,
                    int segments, int loftType, int swap, int connectorEnd);
    void addOvalRunAlongWidth(double length, const Point3D& origin, double width, double height, double angle,
                              int segments, int loftType, int swap, int connectorEnd);
    void addOvalRunAlongHeight(double length, const Point3D& origin, double width, double height, double angle,
                               int segments, int loftType, int swap, int connectorEnd);
    // A calling class's straight-piece record: corner radius, length, width, height.
    struct StraightPiece {
        double radius = 0;
        double length = 0;
        double width = 0;
        double height = 0;
    };
    void addRunFromPiece(const StraightPiece& piece, double angle, const Point3D& origin, double groupAngle,
                         int connectorEnd, int connectorPlace);

    // The connector box of duct end `end` (1-based); nothing unless connectors are shown as solids, and
    // nothing in the second pass, so a double-walled item shows each connector once. resetMode makes the
    // owner's reference a connector of one size first.
    void addConnectorSolid(const Point3D& at, double angle, int end, int reverse, int resetMode, int vertical,
                           double tilt);
    void turnConnectorBox(int end, double angle);

    // ================================================================================================
    // Rectangular pieces (Pattern3dPieces.cpp): built along +x from their origin, centred on it in y and z

    // Style leaves out a side: 0 top, 1 +y, 2 bottom, 3 -y, 4 end, 5 start, 6 top and bottom; any other
    // value none. Start edges 0 hides the start rectangle's edges on the four sides.
    void addMitredBox(const Point3D& origin, double width, double height, double length, int style, int openEnds,
                      double groupAngle, int startEdges, double startCut, double endCut);
    // Style 7 no faces, -1 a loft of two rectangles, otherwise a mitred box with open ends; turned about
    // origin by ax, then ay, then az.
    void addSectionPiece(const Point3D& origin, double width, double height, double length, int endMarks, int style,
                         double az, double ay, double ax, double startCut, double endCut, int startEdges);
    void addSectionPieceContinued(const Point3D& origin, double width, double height, double length, int endMarks,
                                  int style, double az, double ay, double ax, double startCut, double endCut);
    // Level: only the plan direction from a to b turns it.
    void addSectionPieceBetween(const Point3D& a, const Point3D& b, double width, double height);
    // A block of sizes sx, sy, sz along x, y, z centred on the centre, six faces outlined whole; a turn
    // other than 0 turns it about the vertical (y) axis through the pivot (null: through the centre).
    void addBlock(const Point3D& centre, double sx, double sy, double sz, double turn, const Point3D* pivot = nullptr);
    // pivot null: the tilt about y turns about the centre.
    void addCentredBox(const Point3D& centre, double length, double width, double height, double tilt,
                       const Point3D* pivot = nullptr);
    void addRectangularTaper(const Point3D& a, double w1, double h1, const Point3D& b, double w2, double h2,
                             double angle, int showEnds);
    // openSide leaves out 0 the top cheek, 1 the throat, 2 the bottom cheek, 3 the heel; heelStyle 0 a
    // curved heel, 1 four heel corners, other values two.
    void addRectangularBend(const Point3D& origin, double width, double height, double throatRadius,
                            double extension, double bendAngle, double turn, int openSide, int straightThroat,
                            int heelStyle);
    // Margins widen the +y, -y, +x and -x sides; connectorAngle -1 adds no connector box.
    void addFlangeFrame(const Point3D& origin, double width, double depth, double m1, double m2, double m3, double m4,
                        double tilt, double connectorAngle);

    // ================================================================================================
    // Round pieces (Pattern3dPieces.cpp)

    // A frustum along +x from the origin, d1 there and d2 length further, with a collar of length collar
    // running back along -x (its connector solid connectorEnd at the far end, none for -1); the whole is
    // turned about the origin by ay about y, then az about z.
    void addRoundCone(const Point3D& origin, double d1, double d2, double length, double az, int connectorEnd,
                      double ay, double collar);
    // A cylinder: the frustum of one diameter, no collar and no connector.
    void addRoundConeDefault(const Point3D& origin, double diameter, double length, double az, double ay);
    // A quarter of a round piece between the top and +y: the quarter arc and the two radii to the axis.
    // connectorEnd -1: no connector solid.
    void addQuadrantPiece(const Point3D& origin, double d1, double d2, double length, double az, int connectorEnd);
    // An ellipsoid of axes length, width, height about origin, cut short by e1 at its -x end and e2 at its
    // +x end; the end radii go to the pointers that are given. segments and slabs 0 or less: the segment
    // setting.
    void addEllipsoidPiece(const Point3D& origin, double length, double width, double height, double e1, double e2,
                           int segments, double* yFirst, double* zFirst, double* yLast, double* zLast, int slabs);
    // Half an ellipsoid standing on origin: its base of diameters d1 (along y) and d2 (along z) there, its
    // crown half of twiceHeight along -x (along +x for a negative twiceHeight), as sections at equal
    // angle steps lofted pair by pair. segments and steps 0 or less: the segment setting, and the segment
    // count. The sizes of the first and last section (across y) go to the pointers that are given.
    void addOvalDomeSegment(const Point3D& origin, double twiceHeight, double d1, double d2, int segments, int steps,
                            double* firstSize = nullptr, double* lastSize = nullptr);

    // ================================================================================================
    // Surface marks (Pattern3dMarks.cpp): lines of a dimension-line style on the faces of a duct box
    // centred on a point, its width across y and its height along z

    // Faces 1 top, 2 bottom, 4 +y side, 8 -y side; with parallel every copy keeps the slant of the
    // original, without it the bottom and -y copies are mirrored. e itself is not added.
    void copyToDuctFaces(const Def3D& e, double width, double height, const Point3D& centre, int faces, int parallel);
    void addFaceMark(const Point3D& from, const Point3D& to, const Point3D& centre, int faces, int parallel,
                     double width, double height);
    void addHatchMarks(const Point3D& origin, int count, int zigzag, int acrossWidth, double length, double width,
                       double height);
    void addProfileMarks(const Point3D& origin, int mode, int withBottom, double length, double width, double height);
    void addStandingCircle(const Point3D& centre, double radius);
    void addCrossMarks(const Point3D& origin, double width, double height, double length, int both);
    void addZigzagMark(const Point3D& origin, int turned, double width, double height, double length);
    void addRectangleMark(const Point3D& origin, double width, double length, double angle);
    // Mode 1 a grid of lines, 2 alternating rectangles; on the bottom face.
    void addGridMarks(const Point3D& origin, double width, double height, double span, double pitchX, double pitchY,
                      double angle, double rectWidth, double rectLength, int mode);

    // ================================================================================================
    // Bar frames and face openings (Pattern3dMarks.cpp)

    // A frame of square bars of side barSize: portal frames every pitch1 along x, bottom rails every pitch2
    // across y, and rails along the sides at mid-height and on top.
    void addBarFrame(const Point3D& origin, double width, double height, double length, double barSize,
                     double pitch1, double pitch2, double ax, double ay, double az, int centred);
    // Replaces face by the faces around an opening: shape 0 an ellipse, 1 a diamond; any other shape only
    // removes it. A face that is not in this model is read, not removed.
    void cutFaceOpening(Def3DFace* face, int shape);

    // ================================================================================================
    // Annotations: dimension names and values, connector (Cn) and seam (Sn) marks, free labels

    void addAnnotation(const Point3D& at, const String& name, int viewMask, int dx, int dy, int number, int kind,
                       int align, const char* value);
    void addLabel(const String& name, const Point3D& at, int viewMask, int dx, int dy);
    // "#n" for n above 0, in every fixed view.
    void addNumberLabel(const Point3D& at, int n);
    // An input or listed dimension that is not locked and not 0, named by its letter (or its ONorm label
    // of at most three characters); 1 when added.
    int annotateDimension(int parameterIndex, const Point3D& at, int viewMask, int dx, int dy);
    // "C" and the next connector number, with the owner's connector of that number as value text.
    void annotateConnector(const Point3D& at, int viewMask, int dx, int dy, int align);
    // "S" and the next seam number, with the owner's seam name.
    void annotateSeam(const Point3D& at, int viewMask, int dx, int dy);

    // ================================================================================================
    // Drawing (Pattern3dDrawing.cpp): the model fitted into the settings' context (or the area of it),
    // faces back to front, then the entities

    void draw(View3DSettings& view, const IntRect* area = nullptr);
    // Colour bands by depth: the farthest band pale, the nearest fully saturated.
    void drawShadedFaces(View3DSettings& view);
    void drawSolidFaces(View3DSettings& view);
    void drawFaceOutlines(View3DSettings& view);
    // Ascending by the face list's condition; without one the "DynPtrArray Error" box and the order kept.
    void sortFaces() { faces.sort(); }
    // The depth difference that starts a new colour band: 48 / segmentSetting (integer division) x 0.1 for
    // sort mode 1, x 0.01 for mode 2; a setting of 0 or less counts as the default 24.
    double shadingThreshold() const;

    // ================================================================================================
    // Refinement for depth sorting: big faces of round and oval items cut into grids of smaller ones

    void refineForSorting();
    void refineFace(Def3DFace* face, double step);
    void splitFace(Def3DFace* face, int h, int m);
    // The face cut into cells along the lines and replaced by them; nothing unless one list holds at least
    // two lines.
    void replaceFace(Def3DFace* face, LineList& lines1, LineList& lines2);

    // ================================================================================================
    // Fields, in order

    Item* owner = nullptr;                   // not owned
    DynPtrArray<Def3D> entities;             // owning, in the order added
    DynPtrArray<Def3DFace> faces;            // owning; its condition is set only by drawing
    int32_t groupOpen = 0;
    DynPtrArray<Def3D> groupEntities{false};
    DynPtrArray<Def3DFace> groupFaces{false};
    Point3D centre;
    int32_t nextConnectorNumber = 1;
    int32_t nextSeamNumber = 1;
    Point3D maxCorner;
    Point3D minCorner;
    Point3D referencePoint;                  // recorded by some classes; nothing reads it
    int32_t exactFaces = 0;
    int32_t splitSkewFlats = 0;
    int32_t sortMode = 1;

private:
    // The owner is an item of a kind-10 job item.
    bool ownerIsKind10() const;
    // refineFace of a face known to be in the list.
    void refineListedFace(Def3DFace* face, double step);
    // A copy of a face exactly as it is.
    static Def3DFace* copyFace(const Def3DFace& face);
};

// A group opened on a (local) model only when the piece will be turned; turn closes it and turns it,
// and does nothing when no group was opened.
class TurnedGroup {
public:
    TurnedGroup(Pattern3d& model, bool turned) : model(model), open(turned)
    {
        if (open)
            model.beginGroup();
    }
    void turn(const Point3D& about, double ax, double ay, double az)
    {
        if (!open)
            return;
        model.endGroup();
        model.rotateGroup(about, ax, ay, az);
    }

private:
    Pattern3d& model;
    bool open;
};

// The integer HLS model of the shading: hue, lightness and saturation in 0..240, RGB in 0..255, an
// undefined hue of 160.
void RGBToHLS(int r, int g, int b, int& h, int& l, int& s);
void HLSToRGB(int h, int l, int s, int& r, int& g, int& b);
int HueToRGB(int p, int q, int hue);
