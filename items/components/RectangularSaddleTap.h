#pragma once
// The stub of a rectangular branch (width w along the main, depth d across it, sharp corners) on a round
// main of radius R, drawn directly as flat walls. The front and back walls (along the main) stand upright
// at offset +- d / 2 and end in straight feet on the main; the two cheeks (across it) end in arcs of the
// main's circle between the angles a1 and a2 where the front and back meet it: the upright cheek at the
// far end of the footprint, the sloped cheek at the near end, leaning out by the angle so that the foot
// along the main is longer than w. Sub-kinds of the sloped cheek: 0 a plane with slanted sides whose foot
// is the main's arc (the opening a rectangle); 1 the surface between its straight top and the arc,
// developed by triangulation (a rectangle); 2 a plane whose foot is the ellipse where it cuts the main
// (the opening follows the ellipse).
//
// Angles on the main's circle: 0 across it on the +z side, 90 at the top. L includes the extension, a
// straight band at the top of every wall.

#include "items/components/BranchTap.h"

// Ends the foot path of a rectangular branch's wall: its path value, notches of the notch value every
// spacing along it (none for a spacing of 0), and a mark after it.
void FinishWallFootPath(Item& item, double value, double spacing, double notch);

class RectangularSaddleTap : public BranchTap {
public:
    static constexpr double NotGiven = 2147483647.0;

    // position NotGiven: centred on the main of mainLength. extraDrop: added to both side drops (none for
    // sub-kind 1). missMode: the wall angle of a front or back that misses the main: 1 the angle 0,
    // otherwise the tangent angle.
    RectangularSaddleTap(Item* owner, double D, double w, double d, double L, double angle, double position,
                         double offset, double rotation, double extension, double extraDrop, int subKind,
                         double mainLength, int endConnector, int missMode);

    void buildModel(const Point3D& origin, int connectorEnd, int branchNumber) override;
    void developStub(Passer* passer) override;
    Island* openingOutline() override;
    void cutOpening(RunWrap& main, double x) override;
    int fitsOnMain(const RunWrap& main) override;

    // The derived sizes from L, the extension and the angle.
    void recompute();
    // Takes the end connector's allowance off L and the extension, once for the tap's life: a model built
    // after a development finds L shortened already. restore puts it back on both afterwards, the derived
    // sizes keeping the shortened length.
    void adjustForConnector(int restore);
    void setArcNotches(double spacing, double value);

    double radius;           // R
    double extension;        // ext
    double extraDrop;        // e
    int32_t subKind;
    double mainLength;
    int32_t endConnector;
    int32_t missMode;
    int32_t onePiece = 1;
    int32_t connectorAdjusted = 0;
    int32_t centred = 0;
    double overhang = 0;     // f: (d - D) / 2 when d > D
    int32_t seam = 0;
    double bottomValue = 0;
    double footValue = 0;
    double notchSpacing = 0;
    double notchValue = 0;
    double wallAngle1 = 0;   // a1
    double wallAngle2 = 0;   // a2
    double drop1 = 0;        // h1, h2
    double drop2 = 0;
    double slant = 0;        // s
    double ellipseDrop1 = 0; // k1, k2, t1, t2: sub-kind 2's slanted drops and their runs along the main
    double ellipseDrop2 = 0;
    double ellipseRun1 = 0;
    double ellipseRun2 = 0;

private:
    // q: the overhanging wall's setback where the angle 0 stands in for a miss.
    double setback() const;
    void beginPiece(int title);
    void finishPiece();
    void notch();
    void beginSide(int side);
    void finishSide();
    void drawFootArc(double from, double to);
    void drawFootLine(double length);
    void drawWrap();
    void drawFront(int second);
    void drawUprightCheek();
    void drawSlopedCheek();
    void drawTriangulatedCheek();
    // The sloped wall's slope angle and slant for a side with drop j.
    void slopeOf(double j, double& g, double& m) const;
};
