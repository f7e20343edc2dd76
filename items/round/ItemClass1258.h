#pragma once
// The hipped end cap of a rectangular duct: two long slopes meeting at a ridge over the duct's centre line
// and two triangular hips at a given angle, each continued by a short skirt that fits over the duct. The
// class draws its parts itself: one part holding both slopes (or, when the hips meet in the middle, two
// triangular slopes) and two hips.
//
// Dimensions: 0 the length W of the long sides, 1 the width D across the ridge, 2 the ridge height t, 3 the
// hip angle, 4 the skirt height s.

#include "items/model/Item.h"

class ItemClass1258 : public Item {
public:
    static constexpr int32_t TypeId = 1258;

    // Pattern number 0 makes the empty object that reading fills.
    explicit ItemClass1258(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double length() override { return parameterValue(2); }
    int connectorKind(int) override { return 2; }

    // The working values of the last readDimensions; run is the hip's run e along W, at most W / 2.
    double width = 0;
    double depth = 0;
    double rise = 0;
    double hipAngle = 0;
    double skirt = 0;
    double run = 0;

private:
    void drawRidgeSlopes(double slope);
    void drawTriangularSlope(double slope);
    void drawHip(double hipHeight);
    void beginCapPart();
    void finishCapPart();
    void drawSeamEdge(int side, double firstSkirt, double dx1, double dy1, bool apex, double dx2, double dy2,
                      double lastSkirt);
    void drawEndEdge(int side, double dx);
};
