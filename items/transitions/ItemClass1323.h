#pragma once
// The round breeches with three or four radial legs: the main end (in the plane y = 0 about the origin)
// divides into legs set round the axis at equal steps, each tilted outward by its own angle, their ends
// near y = L and S apart at the crotch. The outer surface runs from the main's circle to the legs' outer
// arcs; between the legs a crotch surface fans from the legs' inner arcs to an apex on the axis. Both are
// cut into one outer panel and one crotch panel per leg, each running from the middle of its leg to the
// middle of the next across the crotch, so that every crotch lies inside a panel and every seam on a leg's
// middle.
//
// Dimensions: 0 the main's diameter, 1 to 4 the legs', 5 L, 6 S, 7 to 10 the legs' tilts, 11 the main's
// extension, 12 to 15 the legs'. Pattern 90 has three legs (leg 4 hidden).

#include "items/model/Item.h"
#include "items/model/Point3D.h"

#include <vector>

class ItemClass1323 : public Item {
public:
    static constexpr int32_t TypeId = 1323;
    enum : int { MainDiameter, Leg1Diameter, Length = 5, Gap, Tilt1, MainExtension = 11 };
    enum : int { ThreeLegPattern = 90 };

    explicit ItemClass1323(int32_t patternNumber = 0);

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

    // The crotch layout in leg 1's frame before it is turned to its place: the leg's lower crotch point K
    // (its upper one mirrors it in z), the neighbour's K', the main's boundary point P, the apex V, and
    // each leg's crotch angle a k and centre C k.
    void layOutCrotch();
    // Closed rings round the fitting, each started at the middle of leg 1: the legs' outer arcs (A), the
    // main's sectors (B) and the legs' crotch arcs (C), n segments to a full circle.
    void buildRings(int n, std::vector<Point3D>& ringA, std::vector<Point3D>& ringB,
                    std::vector<Point3D>& ringC) const;
    // Leg k's turn about the y axis (k from 1).
    double legTurn(int k) const { return 270 - (k - 1) * 360.0 / legCount; }

    // Working values: the five ends' diameters, radii and extensions (leg 4 of pattern 90 0), L, S, the
    // tilts (index k for leg k), H the apex's depth below the legs' ends.
    double D[5] = {}, R[5] = {}, E[5] = {}, A[5] = {};
    double L = 0, S = 0, H = 0;
    int32_t legCount = 4;
    double half = 45, chordHalf = 0;
    double crotchAngle[5] = {};
    Point3D K, Kn, P, V;
    Point3D C[5];

private:
    void drawOuterPanel(int k, int m, const std::vector<Point3>& a, const std::vector<Point3>& b, bool notched);
    void drawCrotchPanel(int k, int m, const std::vector<Point3>& a, const std::vector<Point3>& b, bool notched);
    void drawTo(const Point3& p);
    // A side of a panel: one line to the point on the seam's side, followed by a mark element when asked.
    void drawSide(int seam, int side, const Point3& to, bool mark);
    void drawAlong(const std::vector<Point3>& rail, int from, int to);
    void drawLegEnds(int k, int m, const std::vector<Point3>& rail, bool outer, bool notched);
};
