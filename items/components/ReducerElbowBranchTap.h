#pragma once
// A round branch on a conical main that leaves the cone at its angle and turns, by one mitre, square to the
// main's axis, ending in a straight top length. The lower segment (cone to mitre) and the upper one (mitre
// to end) are developed as two surfaces, or as one blank in which the mitre is a marked line. Its cone
// geometry (tilt, footprint, centred position, the radii at the feet) is the reducer tap's.

#include "foundation/Trig.h"
#include "items/components/ReducerBranchTap.h"

class ReducerElbowBranchTap : public ReducerBranchTap {
public:
    ReducerElbowBranchTap(Item* owner, double D1, double D2, double coneLength, double eccentricity, double d,
                          double L, double angle, double position, double topLength, double extension,
                          double cutBackAngle);

    // The passer: ints1 the lower (0) and upper (1) end connectors, ints2 the seam, double 0 the lower end's
    // path value.
    void develop(Passer* passer, int oneBlank);
    void developStub(Passer* passer) override { develop(passer, 0); }
    void buildModel(const Point3D& origin, int connectorEnd, int branchNumber) override;

    // The lower segment runs from the cone to the mitre: nothing to develop when it has no length.
    bool elbowDevelopable() const { return developable() && sind(angle) > 0 && lowerLength > 0; }

    double topLength;
    double halfTurn = 0, mitreLength = 0, lowerLength = 0;

private:
    // The mitre centre and the top centre from the far foot.
    Point3D mitreCentre(const Point3D& farFoot) const;
    Point3D topCentre(const Point3D& farFoot) const;
    void developTwoSurfaces(const Passer& passer, int n);
    void drawOneBlank(const Passer& passer, int n);
};
