#pragma once
// The four walls of a rectangular taper between an end-1 rectangle W1 x D1 and an end-2 rectangle W2 x D2
// over a length L, with straight collars c1 and c2 at the ends and end 2 displaced by two offsets. Walls
// that do not slope are folded together into one U piece or L pieces; sloping walls are developed one by
// one as plane trapezoids. Splitter plates can be added, and the taper adds itself to the owner's model.
//
// Walls 0 to 3 round the section: even walls carry the W sizes, odd ones the D sizes. A wall's offset is
// how far it moves outward from end 1 to end 2: wall 0 D1 - D2 - v, wall 1 h, wall 2 v, wall 3
// W1 - W2 - h (h shifts end 2 across the W sides, v across the D sides). A wall is flat when its offset is
// exactly 0.

#include "items/components/PatternComponent.h"
#include "items/model/Point3D.h"

#include <cstdint>
#include <vector>

class NotchElement;
class Passer;
class PathElement;

class RectangularTaperWalls : public PatternComponent {
public:
    // The Passer gives ints1 [0], [1] the end connectors A (end 1) and B (end 2), ints2 [0] the corner seam
    // and objects [0] to [3] the notches of seam half 0 and half 1, the fold notch and a further notch
    // (each may be null). seamPairRule 0 to 3 picks which pair of opposite walls takes seam half 1; any
    // other value picks it from the offsets.
    RectangularTaperWalls(Item* owner, double w1, double d1, double w2, double d2, double length, double collar1,
                          double collar2, double offsetH, double offsetV, const Passer* passer, int onePiece,
                          int twoPieces, int seamPairRule, int collarMode);
    ~RectangularTaperWalls() override;

    // Six flags for the wall developer: the end notch choices of ends A and B (two each), the U piece's
    // corner notch choice, and the pattern flag that drops the marks.
    void setOptions(int a, int b, int c, int d, int e, int f);
    void setSplitters(int count, int orientation, double overrideValue, double flange, double extension);

    // Takes the end allowances a and b of connectors A and B off the length and the collars (a collar
    // shorter than its allowance becomes 0); with addBack the collars grow by them and the length comes back.
    // The stored sizes change at every call.
    void applyAllowances(int addBack);
    void developFlatPattern() override;
    // The taper's faces and edges, x along the taper, y across the W sides, z across the D sides, turned about
    // the origin by angle about z; the two connectors stand in for A and B.
    void buildModel(const Point3D& origin, double angle, int connector1, int connector2);

    // The wall table of the current sizes.
    double endOneWidth(int wall) const { return wall % 2 == 0 ? w1 : d1; }
    double endTwoWidth(int wall) const { return wall % 2 == 0 ? w2 : d2; }
    double offset(int wall) const;
    // 1, 2 or 4: how the walls of the current sizes and permissions are grouped into pieces.
    int pieceCount() const;

    double w1, d1, w2, d2, length;
    double collar1, collar2;
    double offsetH, offsetV;
    double slope = 0;                 // L - c2 - c1
    int32_t onePiece, twoPieces;
    int32_t collarMode;
    int32_t pairFlag = 0;             // the pair of walls taking seam half 1
    int32_t pairFromOffsets = 0;
    int32_t connectorA = 0, connectorB = 0, cornerSeam = 0;
    PathElement* notches[4] = {nullptr, nullptr, nullptr, nullptr};   // owned clones, or none
    int32_t options[6] = {0, 0, 0, 0, 0, 0};
    int32_t splitterCount = 0;
    int32_t splitterOrientation = 0;
    double splitterOverride = 0;
    double splitterFlange = 0;
    double splitterExtension = 0;

private:
    void choosePair(int rule);
    void drawWall(int wall);
    void drawU(int middle);
    void drawL(int first);
    Passer* piecePasser(int half1, int half2, int corner1, int corner2, bool sameNotchTwice) const;
    void drawSplitters();
};
