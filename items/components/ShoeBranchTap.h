#pragma once
// The stub of a shoe (boot) branch on a round main: the branch leaves the main in the direction of its
// front angle h (90 square to the main), its front wall stands at h and its heel slopes down to the main at
// the branch angle, so the opening is longer than the branch is wide. A reversed shoe has its heel on the
// other side: the same stub mirrored along the main. The section is a rounded rectangle.

#include "items/components/BranchTap.h"

#include <memory>

class CrossSection;

class ShoeBranchTap : public BranchTap {
public:
    // angle: the heel's angle to the main; h: the front angle; neck: a straight length between the stub
    // and the extension (0 none); the strip values go to the end strips of a flat-oval branch with a neck.
    ShoeBranchTap(Item* owner, double D, double w, double d, double r, double L, double angle, double position,
                  double offset, double rotation, double extension, int reversed, double h, double neck,
                  double stripValue1, double stripValue2);

    void buildModel(const Point3D& origin, int connectorEnd, int branchNumber) override;
    void developStub(Passer* passer) override;
    Island* openingOutline() override;
    void cutOpening(RunWrap& main, double x) override;
    // The oval form with the seam layout splits 3 and 4 pieces at the layout's own places; the 4 pieces
    // are mirrored by turns.
    void setSplitAngles(double startAngle, int count) override;

    void setOvalSeamLayout() { ovalSeamLayout = 1; }

    double extension;
    int32_t reversed;
    double frontAngle;
    double neck;
    double stripValue1;
    double stripValue2;
    int32_t ovalSeamLayout = 0;
    int32_t mirrorPieces = 0;
    int32_t ovalForm = 0;                 // made by OvalShoeBranchTap
    std::vector<int32_t> extraMarks;      // outline indexes that get a mark on the stub's edges

private:
    // End and saddle from the far foot F on the top line (the main's axis D / 2 below it and offset across),
    // shifted to the seam; the oval's flats subdivided and fitted round the main.
    void buildSections(const Point3D& far, double across, int n, CrossSection& end, CrossSection& saddle);
};

std::unique_ptr<ShoeBranchTap> RoundShoeBranchTap(Item* owner, double D, double diameter, double L, double angle,
                                                  double position, double offset, double rotation, double extension,
                                                  int reversed, double h);
std::unique_ptr<ShoeBranchTap> OvalShoeBranchTap(Item* owner, double D, double w, double d, double L, double angle,
                                                 double position, double offset, double rotation, double extension,
                                                 int reversed, double neck, double stripValue1, double stripValue2);
