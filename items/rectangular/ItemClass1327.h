#pragma once
// A rectangular fitting with two rounded corners that sits on a curved seat: every point of its corner
// outline is dropped onto a circle (radius G + T for one face, G for the other, T apart), so it fits on a
// round duct of radius G. Four point rings trace the two corners on the two faces; the corner strip and the
// body between the corners are laid flat by triangles, and three clean parts reuse their developed edges:
// two corner pieces (mirror images) and the body piece with its flange.
//
// Dimensions: 0 W, 1 Lg, 2 T (between the faces), 3 E (straight between the corners), 4 F (corner
// radius), 5 G (seat radius), 6 H, 7 K (straight beyond the seat's arc). Option 0 = 1 turns the fitting
// over: the two seat radii change places and every sag changes sign.

#include "foundation/Point3.h"
#include "items/rectangular/RectangularItem.h"

#include <vector>

class CrossSection;

class ItemClass1327 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1327;

    explicit ItemClass1327(int32_t patternNumber = 0);
    ~ItemClass1327() override;

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override { declareOneSeam(); }
    int isRoundOrOval() override { return 1; }

    // Rings A and C trace the corner at x = 0 on the two faces, B and D the mirrored corner at x = E + 2F;
    // each holds n + 2 points, its start point twice. Sets the end angles a1 and a2.
    void buildRings(int n, const Point3D& origin);
    void deleteRings();

    // Working values of the last readDimensions.
    double W = 0, Lg = 0, T = 0, E = 0, F = 0, G = 0, H = 0, K = 0;
    double M = 0;                  // (Lg - E - 2F) / 2
    int32_t flip = 0;
    double R1 = 0, R2 = 0;         // the seat radii of faces A, B and of faces C, D
    double a1 = 0, a2 = 0;         // the sweeps at the rings' last points
    CrossSection* rings[4] = {nullptr, nullptr, nullptr, nullptr};   // A, B, C, D; owned while built

private:
    void drawCornerPiece(const std::vector<Point3>& firstEdge, const std::vector<Point3>& secondEdge);
    void drawBodyPiece(const std::vector<Point3>& firstEdge, const std::vector<Point3>& secondEdge);
};
