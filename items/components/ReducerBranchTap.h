#pragma once
// A round branch stub on a conical main (a reducer, possibly eccentric): the stub between the line where the
// branch meets the cone and the branch end, the opening it needs in the cone's development, and its model.
// It is built like the straight tap with the main's circle replaced by the cone, so it shares the branch
// tap base's split list and surface development.
//
// Frame: the cone's axis along +x from its large end (D1) towards its small end (D2), the branch on top,
// leaning towards +x at its angle.

#include "items/components/BranchTap.h"

class CrossSection;

// The saddle of a round branch of diameter d on a right cone: its far foot (the foot farther along +x) at
// the point, where the cone's radius is footRadius and its generators close in on the axis at halfAngle
// (negative: the cone widens along +x); the branch axis at angle to the cone's axis. A cone too slender to
// tell from a cylinder gets the straight tap's saddle on a round main of that radius.
CrossSection RoundBranchOnConeSaddle(const Point3D& farFoot, double footRadius, double halfAngle, double d,
                                     double angle, int n);

class ReducerBranchTap : public BranchTap {
public:
    // position 2147483647: the footprint centred on the axis length. cutBackAngle 0: no override range.
    ReducerBranchTap(Item* owner, double D1, double D2, double coneLength, double eccentricity, double d, double L,
                     double angle, double position, double extension, double cutBackAngle);

    void developStub(Passer* passer) override;
    // The opening unrolled onto the cone's development (apex at the origin, axis along -x), reversed for
    // the cone's blank as every tap's opening is; on a cylinder the straight tap's opening. The caller owns
    // it.
    Island* openingOutline() override;
    void buildModel(const Point3D& origin, int connectorEnd, int branchNumber) override;

    // A branch lying in the cone's surface has no foot to stand on.
    bool developable() const { return footprint > 0; }
    // The half angle of the cone under the branch: from the radii at its two feet.
    double coneHalfAngle() const;
    // The saddle with its far foot at the point, shifted to the seam.
    virtual CrossSection buildSaddle(const Point3D& farFoot, int n) const;

    double D1, D2, coneLength, eccentricity, extension, cutBackAngle;
    double tilt = 0, axisLength = 0, farAlong = 0, R1 = 0, R2 = 0, slope = 0, q1 = 0, q2 = 0, rest = 0;
};
