#pragma once
// A bend of a duct whose section is a regular octagon: two faces parallel to the bend plane (the cheeks),
// one on the throat and one on the heel, and four diagonal faces between them, each a piece of a cone.
// Develops the eight faces as eight flat parts; every developed edge lies along one corner of the
// octagon and carries that corner's number (1 to 8 round the section) as its seam letter, so that the
// two edges that meet at a corner carry the same number. The model joins the eight corner arcs.
//
// Dimensions: 0 D across the flats, 1 R the throat radius, 2 A the bend angle. No options.

#include "items/model/Item.h"

class ItemClass1362 : public Item {
public:
    static constexpr int32_t TypeId = 1362;
    enum : int { Size, ThroatRadius, BendAngle };

    explicit ItemClass1362(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular; }
    void readDimensions() override;
    void developFlatPattern() override;
    // A bend angle not above 0 leaves empty sectors and strips of no length.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;

    // Corner k (1 to 8): its radius from the bend centre and its height above the bend plane.
    double cornerRadius(int k) const;
    double cornerHeight(int k) const;

    // Working values of the last readDimensions: r the octagon's inner radius, q its outer one, s its
    // side, F the end angle of every arc (they run from 180 to F).
    double D = 0, R = 0, A = 0, r = 0, q = 0, s = 0, F = 0;

private:
    // The edge along corner k: v 1 on the cheeks, throat and heel, 0 on the diagonal faces.
    void beginCornerEdge(int corner, int v);
    void beginPlainEdge();
    void drawCheek(int title, int outerCorner, int innerCorner, bool mirrored);
    void drawStrip(int title, double radius, int firstCorner, int secondCorner);
    void drawDiagonal(int title, double e, double c, int outerCorner, int innerCorner);
};
