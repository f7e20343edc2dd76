#pragma once
// The walls of a rectangular branch (width w along the main, depth d across it) standing square on a
// round main of radius R, drawn directly as flat parts: the two cheeks (across the main) end in arcs of
// the main's circle between the angles a1 and a2 where the front and back meet it, the front and back in
// straight feet. The walls come as one wrap, two halves or four walls (always four when a wall overhangs
// the main), or, with a rectangular panel for the top, as one cross-shaped blank round the panel.
//
// Angles on the main's circle: 0 across it on the +z side, 90 at the top; a wall that misses the main takes
// the angle 0. L: the height of the branch's top above the main's top line; the extension stands above it.

#include "items/components/PatternComponent.h"
#include "items/model/Point3D.h"

#include <cstdint>
#include <memory>

class Island;
class Passer;
class RectanglePanel;
class RectangularTaperWalls;

class RectangularBranchStub : public PatternComponent {
public:
    // panel: the top's panel (the stub keeps a clone), or none; partner: the taper standing on the branch,
    // drawn together with the walls (not owned), or none.
    RectangularBranchStub(Item* owner, double D, double w, double d, double L, double position, double offset,
                          double rotation, double extension, const RectanglePanel* panel,
                          RectangularTaperWalls* partner, int endConnector);
    ~RectangularBranchStub() override;

    // The walls into the stub's finished parts; the passer gives ints1 [0] the end connector, ints2 [0] the
    // seam, doubles 0 to 2 the arcs' and the feet's path values and the cross blank's notch value.
    void develop(Passer* passer, int pieces);
    // The opening in the main: the arc round the girth by w; the caller owns it.
    Island* openingOutline();
    void buildModel(const Point3D& origin, int connectorEnd);
    void setArcNotches(double spacing, double value);

    // The wall angles from L.
    void recompute();
    // The end connector's allowance off the extension (and what it cannot take off L), once for the stub's
    // life; restore puts it back on the extension, and with a partner a restoring call does nothing.
    void adjustForConnector(int restore);

    double mainDiameter, radius;
    double width, depth, branchLength;
    double position, offset, rotation, extension;
    std::unique_ptr<RectanglePanel> panel;   // owned clone, or none
    RectangularTaperWalls* partner;          // not owned
    int32_t endConnector;
    int32_t seam = 0;
    double bottomValue = 0;
    double footValue = 0;
    double notchSpacing = 0;
    double notchValue = 0;
    int32_t connectorAdjusted = 0;
    double wallAngle1 = 0;   // a1
    double wallAngle2 = 0;   // a2
    // The wall sizes of the last development: heights, overhangs, slants and leans.
    double height1 = 0, height2 = 0;
    double overhang1 = 0, overhang2 = 0;
    double slant1 = 0, slant2 = 0;
    double lean1 = 0, lean2 = 0;

private:
    void computeWalls();
    void beginWall();
    void finishWall();
    void top();
    void side(double length, double angle, int flag);
    void arc(double from, double to);
    void foot(double angle);
    void drawWrap();
    void drawHalves();
    void drawFourWalls();
    void drawCrossBlank(double notch);
    void drawCheekTop(int a, int b, int n);
    void drawFrontTop(int a, int b, int n);
    void drawPartnerSide(int a, int b, int n);
    void wallNotch(int side);
};
