#pragma once
// The hood with sloped sides and a curved top, Ln long: its section is a base B between two upright sides
// Hv high, two sides S wide sloping outward at As, and a circular top of half-angle Ac over the span
// between them. The base and the two sloped sides are the openings (ends 1 and 2); the two end panels,
// the two upright sides and the top are developed, their edges flanged by F.
//
// Dimensions: 0 B, 1 Ln, 2 S, 3 As (degrees), 4 Hv, 5 Ac (degrees), 6 F. No options.

#include "items/rectangular/RectangularItem.h"

class ItemClass1340 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1340;
    enum Dimension : int { Base, Length, Slope, SlopeAngle, SideHeight, TopHalfAngle, Flange };

    explicit ItemClass1340(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;

    // Working values of the last readDimensions.
    double B = 0, Ln = 0, S = 0, As = 0, Hv = 0, Ac = 0, F = 0;
    double span = 0;         // Sp: the top's span, B + 2 S cos As
    double topSweep = 0;     // At = 2 Ac
    double topRadius = 0;    // Rt = (Sp / 2) / sin Ac

private:
    // The flange notch, only where there is a flange.
    void flangeNotch();
    void drawEndPanel();
    void drawSidePanel();
    void drawTop();
};
