#pragma once
// The dished end cap (a torispherical head): a crown of large radius joined tangentially to a knuckle of
// small radius that meets the round base at right angles, a straight skirt below, an optional central
// outlet (cut out of the crown or standing on a central collar) and optional round taps on the dome. The
// flat pattern is a set of identical gores whose edges can carry rows of seam holes; the model is the
// surface of revolution gore by gore.
//
// Dimensions: 0 the base diameter, 1 the outlet's, 2 the height, 3 the crown radius, 4 the knuckle radius,
// 5 the skirt, 6 the outlet's extension, 7 the taps' diameter, 8 their length above the dome, 9 their
// distance from the axis. Options: 0 gores round the dome, 1 gore parts made, 2 the height, the crown
// radius or a 30-degree crown given, 3 and 4 how the base and the outlet are measured, 5 the outlet on a
// central collar, 6 holes per gore edge, 7 the hole diameter (or point marks), 8 the first and last
// hole's distance from the edge's ends, 9 seams in each tap, 10 the first tap seam's angle, 11 the taps'
// allowance on their foot.

#include "items/model/Item.h"

#include <vector>

class CrossSection;

class ItemClass1279 : public Item {
public:
    static constexpr int32_t TypeId = 1279;
    static constexpr int32_t CurrentVersion = 5;
    enum : int {
        BaseDiameter,
        OutletDiameter,
        Height,
        CrownRadius,
        KnuckleRadius,
        Skirt,
        OutletExtension,
        TapDiameter,
        TapLength,
        TapDistance
    };
    enum : int {
        Gores,
        GoreParts,
        ProfileGiven,
        BaseMeasure,
        OutletMeasure,
        OutletKind,
        HolesPerEdge,
        HoleDiameter,
        HoleEndDistance,
        TapSeams,
        TapSeamAngle,
        TapAllowance
    };
    enum : int { HeightGiven, CrownGiven, ThirtyDegreeCrown };

    explicit ItemClass1279(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(Height); }
    int connectorKind(int) override { return 2; }

    void solveProfile();
    // The dome's height at x from the axis (the collar offset left out).
    double profileHeight(double x) const;
    // The gore's widths W and meridian steps S from the top station down; g stations below the top.
    void goreStations(std::vector<double>& W, std::vector<double>& S);
    // Rows of seam holes along both edges of a gore; false when none fit.
    bool drawSeamHoles(const std::vector<double>& W, const std::vector<double>& S);
    // The tap's round end and its foot on the dome, n segments each.
    CrossSection tapEnd(int n) const;
    CrossSection tapFoot(int n) const;

    // The working values of the last readDimensions.
    double D0 = 0, D1 = 0, R0 = 0, L = 0, Pc = 0, Pk = 0, Ls = 0, Eo = 0, Dt = 0, Rt = 0, Lt = 0, Xt = 0;
    double c = 0, h = 0, alpha = 0, J = 0;
    int goreCount = 0;
    int tapsValid = 0;
    int profileError = 0;
    double s0 = 0, s1 = 0;
    int pairs = 0;

private:
    void drawHole(int markKind, double radius);
    void drawHolePair(const std::vector<double>& W, int station, double inset, int markKind, double radius);
    // Degrees of asin(x / r), the profile error flag raised instead of the maths error past the radius.
    double profileAngle(double x, double r);
};
