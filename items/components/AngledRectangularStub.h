#pragma once
// A rectangular stub W x D leaving a base plane (a main duct's wall) at an angle: its base cut W' = W / sin
// of the angle long, two trapezoid cheeks parallel to the slope and two rectangles of the short length L
// and the long length L2 = W' cos(angle) + L. Developed as one surface between the base and the end
// rectangle, or as four flat pieces with a flange at the base. The ends are the owner's connectors 1 (end)
// and 2 (base).
//
// applyAllowances changes the sizes it keeps, so owners make a fresh stub for each development.

#include "items/components/PatternComponent.h"
#include "items/model/Point3D.h"

#include <cstdint>
#include <vector>

class Island;

class AngledRectangularStub : public PatternComponent {
public:
    // square: the stub stands square (W' = W, L2 = L); e1 and e2 extend the end and the base.
    AngledRectangularStub(Item* owner, double width, double depth, double length, double angle, int square,
                          double endExtension, double baseExtension);

    // The ends' allowances off the extensions (square) or off the length.
    void applyAllowances();
    // The developed surface between the base and the end rectangle, every piece mirrored.
    void developFlatPattern() override;
    // Four flat pieces, a flange f wide at the base: cheek, mirrored cheek, short side, long side.
    void developFlanged(double flange);
    // The footprint D x W' on the base; the caller owns it.
    Island* footprintIsland();
    void buildModel(const Point3D& origin, double angle, int endConnector, int baseConnector);

    // The split index of the surface for a segment count.
    static int SplitIndexFor(int segments) { return (5 * segments + 40) / 8; }
    // The cheeks' flange corners get the bend notch: the flange wider than the seam allows at the angle.
    bool flangeNotched() const;

    double width;
    double depth;
    double length;
    double angle;
    int32_t square;
    double endExtension;
    double baseExtension;
    double baseWidth;      // W'
    double longLength;     // L2
    double flange = 0;
    std::vector<int32_t> splitIndexes;

private:
    void drawCheek(int mirror);
    void drawSide(int longSide);
};
