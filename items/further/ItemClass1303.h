#pragma once
// The round duct with a rectangular shoe: a straight round duct along x with a rectangular branch taken
// off sideways (+z) through a shoe that starts tangentially at the duct's side line (z = -R), follows the
// duct's circle over the top down to the branch's lower edge (inner wall) and rises as a quarter circle of
// radius S to the branch's upper edge (outer wall), leaning along the duct by A.
//
// Dimensions: 0 D, 1 hidden, 2 A, 3 L, 4 P the shoe's position, 5 the branch centre's height above the
// axis, 6 H, 7 W, 8 k the shoe's thickness, 9 E the branch end's extension.

#include "items/rectangular/RectangularItem.h"

#include <vector>

class ItemClass1303 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1303;
    enum Dimension : int {
        Diameter, Hidden, Lean, DuctLength, Position, CentreHeight, BranchHeight, BranchWidth, ShoeThickness,
        Extension
    };

    explicit ItemClass1303(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular | CategoryRound; }
    int refinesModelFaces() override { return 1; }
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void declareConnectors() override;
    void fillModel(Pattern3d* model) override;
    void developFlatPattern() override;

    // The wrapper: L by pi D, the shoe's opening cut into its seam edge where the shoe's inner wall lies
    // on the duct (up to zt), its sides tagged as the shoe's seams and its far edge as the shoe's end.
    void developWrapper();
    // The outer panel: the quarter round between the cheeks, triangulated between the outer wall's steps
    // at both cheeks, its straight end the branch's connector edge.
    void developOuterPanel();
    // A cheek in its own plane (across the duct stretched by 1 / cos A): the outer wall, the branch edge,
    // the inner wall's straight stretch and its run on the duct; values name the three seams' sides.
    void drawCheek(int title, int outerValue, int wallValue, int ductValue, bool mirrored);
    // The straight inner panel from where the inner wall leaves the duct to the branch's end.
    void developInnerPanel();
    // Tags the path with the connector selected last, the value as its third.
    void tagWithConnector(IslandPath* path, int value);

    // One step of the shoe's profile: the distance across the duct from its side line, the inner wall's
    // height and the outer wall's.
    struct ProfileStep {
        double s, inner, outer;
    };
    // The profile over n segments of the half round: the duct's circle up to zt, five equal steps across at
    // the height g to S, one of E beyond.
    std::vector<ProfileStep> shoeProfile(int n) const;

    // Working values of the last readDimensions.
    double R = 0, A = 0, L = 0, P = 0, H = 0, S = 0, W = 0, k = 0, E = 0;
    double g = 0, zt = 0, dz = 0, h = 0, m = 0;
    std::vector<ProfileStep> profile;
};
