#pragma once
// The stub of a branch that stands square to a round main and flares symmetrically towards it: both walls
// along the main lean out by the flare from the branch axis, so the opening is 2L tan(flare) longer than
// the branch. Its saddle is put together from four arcs of the main's circle, between the angles a1 and a2
// where the two side walls meet the main (which limits may bound) and divided at the seam angles.
//
// Angles on the main's circle: 0 across it on the +z side, 90 at the top.

#include "items/components/BranchTap.h"

#include <memory>

class CrossSection;

class FlaredBranchTap : public BranchTap {
public:
    // tilt: an extra lean handed to the wall angles; limit1, limit2 (NoLimit: none): sideways distances
    // that bound the two wall angles. extension: the run after the stub, the marker length, and the end
    // edge's corner value of a sharp rectangle.
    FlaredBranchTap(Item* owner, double D, double w, double d, double r, double L, double flare, double tilt,
                    double position, double offset, double rotation, double extension, double limit1, double limit2);

    static constexpr double NoLimit = 2147483647.0;

    void buildModel(const Point3D& origin, int connectorEnd, int branchNumber) override;
    void developStub(Passer* passer) override;
    Island* openingOutline() override;
    int fitsOnMain(const RunWrap& main) override;

    // a1, a2 and the seam angles s1, s2.
    void computeWallAngles(double limit1, double limit2);

    double flare;
    double tilt;
    double extension;
    double wallAngle1 = 0;   // a1
    double wallAngle2 = 0;   // a2
    double seamAngle1 = 0;   // s1
    double seamAngle2 = 0;   // s2

private:
    // End and saddle about the middle of the footprint on the main's axis.
    void buildSections(const Point3D& axisMiddle, int n, int shift, CrossSection& end, CrossSection& saddle);
    int shapeCode() const;
};

std::unique_ptr<FlaredBranchTap> RoundFlaredBranchTap(Item* owner, double D, double diameter, double L, double flare,
                                                      double tilt, double position, double offset, double rotation,
                                                      double extension, double limit1, double limit2);
