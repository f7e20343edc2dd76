#pragma once
// The round breeches: a round main end dividing over the length L into two legs tilted outward by their
// angles and, for patterns 88 and 89, one or two straight middle outlets standing between them, every
// outlet S apart along the crotch. All end centres lie in the plane z = 0 (the main end about the origin,
// the outlets at y = L); the upper half's surface between the main's half circle and the outlets' half
// circles develops by triangles, and its outline is drawn twice, tagged: the upper half and its mirror
// image, the lower half.
//
// Dimensions: 0 the main's diameter, 1 and 2 the legs', 3 and 4 the middle outlets', 5 L, 6 S, 7 and 8 the
// legs' tilts, 9 to 13 the five ends' extensions. Options: 0 extensions as the end paths' allowances, 1 leg
// 1 flush with the main's side, 2 and 3 the angles of the crotch marks.

#include "items/model/Item.h"
#include "items/model/Point3D.h"

#include <vector>

class ItemClass1322 : public Item {
public:
    static constexpr int32_t TypeId = 1322;
    static constexpr int32_t CurrentVersion = 3;
    enum : int { MainDiameter, Leg1Diameter, Leg2Diameter, Outlet3Diameter, Outlet4Diameter, Length, Gap, Tilt1,
                 Tilt2, MainExtension };
    enum : int { ExtensionsOnPaths, FlushLeg, CrotchMarkAngle, FirstHalfMarkAngle };
    enum : int { CentredLegPattern = 86, OneMiddlePattern = 88, TwoMiddlePattern = 89, NoFlushPattern = 96 };

    explicit ItemClass1322(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(Length); }
    int connectorKind(int) override { return 5; }

    // The end centres and the crotch's rim points from the working values.
    void placeOutletCentres();
    // Ring A: the outlets' upper half circles left to right; ring B: the main's, its top repeated so that
    // every crotch fans to it. n segments to a full circle.
    void buildRings(int n, std::vector<Point3D>& ringA, std::vector<Point3D>& ringB) const;
    int middleCount() const { return (R[3] > 0 ? 1 : 0) + (R[4] > 0 ? 1 : 0); }

    // Working values: the five ends' diameters, radii and extensions (main, leg 1, leg 2, outlets 3 and 4; a
    // hidden outlet 0), L, S and the tilts; then the layout.
    double D[5] = {}, R[5] = {}, E[5] = {};
    double L = 0, S = 0, A1 = 0, A2 = 0;
    Point3D C1, C2, C3, C4, K1, K2, G3, G4, J;
    int32_t outletCount = 2;

private:
    void drawHalf(int half, int n, const std::vector<Point3>& a, const std::vector<Point3>& b);
};
