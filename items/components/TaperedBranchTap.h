#pragma once
// The stub of a branch that stands square to a round main and widens towards it: both walls along the main
// slope down to it at the same angle, so the opening is longer than the branch by 2L / tan(angle). The
// section is a rounded rectangle; an oval's flats are not fitted round the main.

#include "items/components/BranchTap.h"

#include <memory>

class CrossSection;

class TaperedBranchTap : public BranchTap {
public:
    // angle: the slope of both walls to the main; L: the height of the branch end above the main's top
    // line; neck, strip values: as the shoe's.
    TaperedBranchTap(Item* owner, double D, double w, double d, double r, double L, double angle, double position,
                     double offset, double rotation, double extension, double neck, double stripValue1,
                     double stripValue2);

    void buildModel(const Point3D& origin, int connectorEnd, int branchNumber) override;
    void developStub(Passer* passer) override;
    Island* openingOutline() override;

    double extension;
    double neck;
    double stripValue1;
    double stripValue2;

private:
    // End and saddle from the far foot F on the top line, shifted to the seam.
    void buildSections(const Point3D& far, double across, int n, CrossSection& end, CrossSection& saddle);
};

std::unique_ptr<TaperedBranchTap> RoundTaperedBranchTap(Item* owner, double D, double diameter, double L,
                                                        double angle, double position, double offset,
                                                        double rotation, double extension);
std::unique_ptr<TaperedBranchTap> OvalTaperedBranchTap(Item* owner, double D, double w, double d, double L,
                                                       double angle, double position, double offset, double rotation,
                                                       double extension, double neck, double stripValue1,
                                                       double stripValue2);
