#pragma once
// A rectangular S-offset between an end-1 rectangle W1 x D1 and an end-2 rectangle W2 x D2 over a length L
// with straight collars c1 and c2: each side wall (A and B) runs in an S of two tangent arcs, with or without
// a straight between them; the top and bottom plates (the cheeks) carry the S curves as their long edges and
// are flat, or sloped when the depth changes too. Arcs that cannot be built are not refused here: the
// overlap flag goes up and the owner reports the fitting invalid.
//
// Plan: x runs along the fitting from end 1; wall A stands at y = W1/2 and wall B at y = -W1/2 at end 1, and
// an offset moves its wall towards -y (e for wall A, eB = W2 + e - W1 for wall B). The top face drops by f
// from end 1 to end 2 and the bottom face rises by fB = D1 - D2 - f, both over the run R = L - c1 - c2
// between the collars. Each wall's arcs: a first arc at end 1 and a second at end 2, both through the sweep,
// the straight between them along the sweep's direction.
//
// develop changes the stored sizes (applyAllowances): an owner makes a fresh component for every
// development.

#include "items/components/PatternComponent.h"
#include "items/model/Point3D.h"

#include <cstdint>
#include <vector>

class Passer;
class PathElement;
class Pattern3d;

class RectangularRadiusOffset : public PatternComponent {
public:
    // One wall's S: the sweep of both arcs, the straight between them, the arc radii at end 1 and end 2.
    struct Wall {
        double offset = 0;
        double sweep = 0;
        double straight = 0;
        double radius1 = 0, radius2 = 0;
        double heel = 0;   // the radius given (or computed) for the wall: its inner arc's
        double length1() const;
        double length2() const;
        // Both arcs and the straight: the length of the wall's strip between the collars.
        double developedLength() const { return length1() + straight + length2(); }
    };

    // radiusA and radiusB -1 are computed. The Passer gives ints1 [0], [1] the end connectors A and B, ints2
    // [0] the seam, objects [0] the notch at the collar lines of sloped cheeks and [1] the notch of the
    // strips; each may be missing. equalRadius: both arcs of a wall take its radius.
    RectangularRadiusOffset(Item* owner, double w1, double d1, double w2, double d2, double length, double collar1,
                            double collar2, double offset, double depthOffset, double radiusA, double radiusB,
                            const Passer* passer, int equalRadius);
    ~RectangularRadiusOffset() override;

    // The arcs of both walls and the overlap flag, from the current sizes.
    void computeArcs();
    // Takes the end connectors' allowances off the length and the collars (a collar shorter than its
    // allowance becomes 0); with addBack the collars grow by them and the length comes back. Then the arcs
    // again.
    void applyAllowances(int addBack);
    // The top and bottom cheeks and the strips of wall A and wall B.
    void develop();
    // One cheek as a part; with outlineOnly the developed outline only (outline()), nothing drawn.
    void developTopCheek(int outlineOnly);
    void developBottomCheek(int outlineOnly);
    // 0 when a size or the length is below the unit scale, or a collar or a radius is negative.
    int isValid();
    // The walls cannot be built: a wall's S does not fit, isValid fails, or the run or a straight between
    // the arcs is below 0 (arcs of one wall crossing the other are the owner's to judge).
    bool wallsRefused();
    // The offset in the target model (the owner's when none): its base at the origin, turned about it by
    // angle about z; the connectors stand in for A and B.
    void buildModel(const Point3D& origin, double angle, int connector1, int connector2, Pattern3d* target = nullptr);

    // One wall's side of a face in 3D from end 1 to end 2: end-1 corner, collar end, first arc's middle and
    // end, second arc's start, middle and end, end-2 corner.
    std::vector<Point3D> wallSide(int wallB, int bottom) const;
    // The last developed cheek's outline points: wall A's side, then wall B's, as laid flat.
    const std::vector<Point3>& outline() const { return developed; }

    double w1, d1, w2, d2, length;
    double collar1, collar2;
    double offsetB = 0;                  // eB
    double depthOffset, bottomOffset;    // f and fB
    double run = 0;                      // R
    double givenRadius[2];               // walls A and B; -1 computed
    int32_t equalRadius;
    Wall walls[2];
    // overlap: the arcs cannot be built, because a wall's S does not fit (unfit) or because an arc of one
    // wall crosses the other wall (crossing).
    int32_t overlap = 0;
    int32_t unfit = 0, crossing = 0;
    int32_t connectorA = 0, connectorB = 0, seam = 0;
    PathElement* notches[2] = {nullptr, nullptr};   // owned clones, or none
    Point3D origin;

private:
    void computeWall(Wall& wall, double offset, double given, int wallB);
    void testOverlap();
    void developCheek(int bottom, int outlineOnly);
    void developStrip(int wallB);
    double faceDepth(int bottom, double x) const;

    std::vector<Point3> developed;
};
