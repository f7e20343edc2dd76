#pragma once
// The right-angle elbow of flat-oval section: two straight legs meet at a 45-degree mitre; the oval's flats
// are two L-shaped cheeks in the plane of the bend and each leg's two half-rounds are wrapped apart, on the
// throat and on the heel. A heel cut T flattens the heel's outer corner: both heel wraps end flat across
// it, and a heel piece, developed by triangulation, closes it.
//
// Frame: leg A's end centred at the origin, leg A along +y, the flats at z = +R and -R; leg B along +x.
// Dimensions: 0 W, 1 D, 2 T, 3 E1 and 4 E2 the legs' extensions, 5 X1 and 6 X2 their end extensions.
// Option 0: the standard-size mode of the depth's connector adjustment.

#include "items/model/Item.h"
#include "items/model/Point3D.h"

#include <vector>

class ItemClass1305 : public Item {
public:
    static constexpr int32_t TypeId = 1305;
    enum Dimension : int { Width, Depth, HeelCut, Extension1, Extension2, EndExtension1, EndExtension2 };
    enum Choice : int { SizeMode };
    // What checkDimensions answers beside the ranges: a heel cut deeper than the half-round, a depth not
    // smaller than the width.
    static constexpr int CutTooDeep = HeelCut;
    static constexpr int NoFlats = Depth;

    explicit ItemClass1305(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryOval; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;

    // The heel angle, the heel piece's and each heel flank's segment counts for N segments round the oval.
    void heelSegments(int N);
    // The heel arcs of the cut: leg B's section in the plane x = -F/2 - (R - T) and leg A's in the plane
    // y = heel + R - T, K segments each from the first flank's end to the second's.
    void heelArcs(std::vector<Point3D>& legB, std::vector<Point3D>& legA) const;

    // Working values of the last readDimensions (and heelSegments).
    double W = 0, D = 0, T = 0, E1 = 0, E2 = 0, X1 = 0, X2 = 0;
    double Dp = 0, Wp = 0;   // D and W after the connector adjustment
    double F = 0, R = 0;
    double a = 0;            // heel angle: half the angle the cut spans about the half-round's centre
    int K = 0, M = 0;

private:
    void drawCheek(bool mirrored);
    void beginWrap(double h, int mitreValue);
    void finishWrap(double h, int freeEnd);
    void drawThroatWrap(double h, int mitreValue, int freeEnd, int N);
    void drawHeelWrap(double h, int mitreValue, int freeEnd);
};
