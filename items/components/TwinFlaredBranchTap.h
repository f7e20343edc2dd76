#pragma once
// The stub of a branch that stands square to a round main and flares towards it by two flare angles, one
// for each wall along the main (equal angles: a symmetric flare). The section is a rounded rectangle. The
// saddle of two different angles also moves the opening sideways by an extra offset and stands its walls
// at an effective angle, which then decides the footprint.
//
// The saddles are computed as cones about the branch end: a flare of 0 is the straight branch, whose saddle
// the straight join gives (the cone's apex would lie at infinity).

#include "items/components/BranchTap.h"

#include <memory>

class CrossSection;

class TwinFlaredBranchTap : public BranchTap {
public:
    // flare1, flare2: from the branch axis; flare2 -1 or equal to flare1: symmetric.
    TwinFlaredBranchTap(Item* owner, double D, double w, double d, double r, double L, double flare1,
                        double position, double rotation, double extension, double offset, double flare2);

    void buildModel(const Point3D& origin, int connectorEnd, int branchNumber) override;
    void developStub(Passer* passer) override;
    Island* openingOutline() override;
    void cutOpening(RunWrap& main, double x) override;
    // The base's fit, and a saddle that meets the main all round.
    int fitsOnMain(const RunWrap& main) override;

    double flare1;
    double flare2;
    double extension;
    int32_t asymmetric = 0;
    double extraOffset = 0;    // the skew saddle's sideways shift of the opening
    double wallAngle1 = 90;
    double wallAngle2 = 90;

private:
    // The saddle about the branch end's centre C (the main's axis R + L below C and offset across); t the
    // effective wall angle.
    CrossSection makeSaddle(const Point3D& C, int n, double& t);
    // End and saddle about C, shifted to the seam, the oval's flats fitted round the main.
    void buildSections(const Point3D& C, int n, CrossSection& end, CrossSection& saddle);
};

std::unique_ptr<TwinFlaredBranchTap> RoundTwinFlaredBranchTap(Item* owner, double D, double diameter, double L,
                                                              double flare1, double position, double rotation,
                                                              double extension, double offset);
std::unique_ptr<TwinFlaredBranchTap> OvalTwinFlaredBranchTap(Item* owner, double D, double w, double d, double L,
                                                             double flare1, double position, double rotation,
                                                             double extension, double offset, double flare2);
