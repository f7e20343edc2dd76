#pragma once
// A quadrilateral face of the model: four corners in order round the face, which of its four edges are
// drawn in which drawing mode, its centre and (on request) its unit normal. A face whose two neighbouring
// corners coincide becomes a triangle (three corners, the first repeated as the fourth) with its edge bits
// carried over to the triangle's edges.
//
// Edge bits: 1 the edge P0-P1, 2 P1-P2, 4 P2-P3, 8 P3-P0; a set bit is drawn.

#include "foundation/DynPtrArray.h"
#include "items/model/Point3D.h"

class DxfWriter;
class LineList;
class View3DSettings;

class Def3DFace : public Persistent {
public:
    static constexpr int32_t TypeId = 1504;

    // Everything zero, for reading.
    Def3DFace() = default;
    // outlineMask -1: the same as edgeMask. Unless keepAsGiven, a face with two coincident neighbouring
    // corners becomes a triangle.
    Def3DFace(const Point3D& p0, const Point3D& p1, const Point3D& p2, const Point3D& p3, int edgeMask, int outlineMask,
              int passTag, int keepAsGiven, int thirdMask);

    int32_t typeId() const override { return TypeId; }
    // The four corners and the centre (nested point blocks), edgeMask, outlineMask, passTag; the block
    // closes. thirdMask and the normal are not stored.
    int io(Archive& archive) override;
    int entityKind() const { return EntityFace; }

    void computeCentre();
    // The cross product of the first corner triple whose three differences are all non-zero, trying the
    // triples from each corner in turn; unit length. A face whose corners all coincide keeps a zero normal.
    void computeNormal();
    // The bits of the triangle's three edges (bits 1, 2, 4) after corner `dropped` (1 to 4) coincided with
    // the next one: each remaining edge keeps the bit of the old edge it stands for. 0 for another dropped.
    static int triangleEdgeCode(int code, int dropped);

    // Turns the corners and the centre; the normal is left as it was.
    void rotateAbout(const Point3D& centre, double ax, double ay, double az);
    void extendExtents(Point3D& min, Point3D& max) const;
    // A new face of the corners and masks, which tests for coincident corners again.
    Def3DFace* clone() const;
    // P0 with P1 and P2 with P3; the masks stay.
    void swapCorners();
    // One 3DFACE entity of the four corners on the writer's current layer.
    void writeDxf(DxfWriter& writer) const;
    void draw(View3DSettings* view);

    // The depth-sort conditions of the model's face list: 1 when b's centre (normal) z is greater than a's.
    // A missing face is never greater.
    static int compareCentreZ(const Def3DFace* a, const Def3DFace* b);
    static int compareNormalZ(const Def3DFace* a, const Def3DFace* b);

    // Cuts the face into a grid of (rows + 1) x (columns + 1) faces appended to out, row band by row band:
    // the row lines run across the face between the edges P3-P0 and P1-P2, the column lines between P0-P1
    // and P2-P3. Each cell keeps only the parent's bits of the edges that lie on the parent's boundary.
    // Nothing unless there are at least two row lines or two column lines.
    void subdivide(LineList& rows, LineList& columns, DynPtrArray<Def3DFace>& out) const;

    int32_t edgeMask = 0;      // drawn in the free view while faces are filled
    int32_t outlineMask = 0;   // drawn otherwise
    int32_t thirdMask = 0;     // carried over to a triangle like the others
    int32_t passTag = 0;
    Point3D corners[4];
    Point3D normal;
    Point3D centre;
};
