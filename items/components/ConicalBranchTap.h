#pragma once
// The stub of a round branch that widens as a cone from the branch diameter d at its end to a larger base
// where it meets a round main. The cone's axis leans at the branch angle, and its base may sit off the
// branch axis sideways (an eccentric cone, flush with one side of the main, say).
//
// Sideways the cone is built on the other side of the straight tap: the end centre lies at -offset and
// the base at baseOffset, so a base of d at baseOffset -offset is the straight stub of the offset -offset.

#include "items/components/BranchTap.h"

class CrossSection;

class ConicalBranchTap : public BranchTap {
public:
    // L: the cone's length along its axis from the middle of its foot; footprint: the base's length along
    // the main; largeDiameter: the base across the main; baseOffset: the base's centre sideways.
    ConicalBranchTap(Item* owner, double D, double d, double L, double angle, double position, double offset,
                     double rotation, double extension, double footprint, double largeDiameter, double baseOffset);

    void buildModel(const Point3D& origin, int connectorEnd, int branchNumber) override;
    void developStub(Passer* passer) override;
    Island* openingOutline() override;
    void cutOpening(RunWrap& main, double x) override;
    int fitsOnMain(const RunWrap& main) override;

    double extension;
    double largeDiameter;
    double baseOffset;

private:
    // End and saddle from the far foot F on the top line (the main's axis D / 2 below F, across at 0),
    // shifted to the seam.
    void buildSections(const Point3D& far, int n, CrossSection& end, CrossSection& saddle);
};
