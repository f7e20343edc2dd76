#pragma once
// The stub of a straight branch meeting a round main at an angle: the branch section is a rounded
// rectangle (width w along the main, depth d across it, corner radius r), which covers round branches
// (w = d, r = w / 2), flat ovals and rectangles with corner radii. The stub is developed by parallel
// generators between its square end and the saddle; the opening is the saddle unrolled onto the main.
//
// A branch at 0 or 180 degrees lies along the main: it has no foot on it, so it neither fits nor draws.

#include "items/components/BranchTap.h"
#include "items/model/RoundDevelopment.h"

#include <memory>

class CrossSection;

class StraightBranchTap : public BranchTap {
public:
    // r -1: half the smaller of w and d. extension: the straight run after the stub (model) and the end
    // edge's path value (development). cutBackAngle above 0: outside the range from that angle to 360 less
    // it the saddle edge's value is multiplied by cutBackFactor. flush: the model shows the opening band only.
    StraightBranchTap(Item* owner, double D, double w, double d, double r, double L, double angle, double position,
                      double offset, double rotation, double extension, double cutBackAngle, double cutBackFactor,
                      int flush);

    void buildModel(const Point3D& origin, int connectorEnd, int branchNumber) override;
    void developStub(Passer* passer) override;
    Island* openingOutline() override;
    // The opening widened by along on the main's line and by across round it, both shared by the two
    // sides: where an elliptical branch on the same axis meets the main. Null when a size is not positive.
    Island* widenedOpeningOutline(double along, double across);

    // The branch end and the saddle, both shifted to the seam (flats subdivided and fitted for an oval
    // whose flats run round the main); from the main's origin, with the model's segment count or the
    // diameter table's.
    void buildSections(const Point3D& origin, int modelSegments, CrossSection& end, CrossSection& saddle);
    // The stretch-out of the branch section on the main.
    RoundDevelopment makeRoundDevelopment();
    // The parameter indexes the model annotates (-1 none); the sixth is a flag: a connector annotation at
    // the branch end.
    void setAnnotationParameters(int a1, int a2, int a3, int a4, int a5, int a6, int a7);

    bool liesAlongMain() const;

    double extension;
    double cutBackAngle;
    double cutBackFactor;
    int32_t flush;
    int32_t annotations[7] = {-1, -1, -1, -1, -1, 0, -1};

private:
    void annotate(Pattern3d& model, const Point3D& origin, const Point3D& end, const Point3D& axisFoot);
};

// The constructor forms: a round branch of the diameter, and a flat oval w x d (radius half the smaller).
std::unique_ptr<StraightBranchTap> RoundStraightBranchTap(Item* owner, double D, double diameter, double L,
                                                          double angle, double position, double offset,
                                                          double rotation, double extension, double cutBackAngle,
                                                          double cutBackFactor);
std::unique_ptr<StraightBranchTap> OvalStraightBranchTap(Item* owner, double D, double w, double d, double L,
                                                         double angle, double position, double offset,
                                                         double rotation, double extension, double cutBackAngle,
                                                         int flush);
