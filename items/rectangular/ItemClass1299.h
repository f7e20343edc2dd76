#pragma once
// The radiused boot with a side outlet: in plan a quarter-round D, a straight inner wall of length L and an
// outer wall that runs straight for k = L - W and then turns through a quarter circle of radius W back to
// the inner wall's far end. End 1 (W x D) is open; the outlet (a along the wall, b across) lies in the inner
// wall at its far end, cut into its end or, t below it, as an opening of its own. The top edge drops by off
// and the bottom rises so that the depth shrinks from D to b. The top cheek, the inner wall and the bottom
// cheek develop as one part from triangles of true 3D lengths; the outer wall is a sloped strip.
//
// Dimensions: 0 W, 1 D, 2 L, 3 a, 4 b, 5 off, 6 e (the extension at end 1), 7 t. Options: 0 the notch and
// strip allowance at the outlet, 1 (kept for the record), 2 the outlet notch's angle.

#include "foundation/Point3.h"
#include "items/model/Point3D.h"
#include "items/rectangular/RectangularItem.h"

class ItemClass1299 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1299;
    static constexpr int32_t CurrentVersion = 3;

    explicit ItemClass1299(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;

    // Points 1 to 16 (index 0 is not used): the corners of the cheeks and the inner wall, the outlet's corners
    // and the outer arcs' middles.
    void computePoints();
    // F1 to F10 (index 0 is not used): the flat images of points 6, 7, 8, 14, 10, 1, 2, 3, 13 and 5.
    void layOutFlatPoints();

    // Working values of the last readDimensions.
    double W = 0, D = 0, L = 0, a = 0, b = 0, off = 0, e = 0, t = 0;
    int32_t opening = 0;           // t > 0 and a > 0: an opening of its own
    double c = 0;                  // the rise of the bottom edge
    double a1 = 0, a2 = 0;         // the inner wall's top and bottom edges against its end-1 edge
    double k = 0;                  // the outer wall's straight
    double m = 0;                  // the depth at the start of the outer arc
    Point3D points[17];
    Point3 flat[11];
};
