#pragma once
// The weather cap on struts: a conical hood held above the open end of a round duct by flat struts, an
// inner cone (a deflector) under the hood and a short duct stub. The hood, the inner cone and, for the
// three-cone piece of pattern 77, a third cone are developed as cone sectors in one or more pieces round
// (the third cone with slots and round holes, the inner cone with round holes), the struts as strips and
// the stub as its rectangle. Pattern 77 has three duct ends and no struts.
//
// Model frame: the duct's axis along +y, its end at the origin, the hood's rim at the gap above it.

#include "items/model/Item.h"

#include <memory>

class Island;
class RoundBranchPiece;

class ItemClass1255 : public Item {
public:
    static constexpr int32_t TypeId = 1255;
    static constexpr int32_t CurrentVersion = 4;
    static constexpr int32_t ThreeConePattern = 77;
    enum : int {
        HoodDiameter, HoodHeight, Gap, DuctDiameter, StubLength, InnerDiameter, InnerHeight, InnerEndDiameter,
        StrutAngle, StrutWidth, HoodEndDiameter, ThirdLength, ThirdEndDiameter
    };
    enum : int {
        StrutCount, StrutAddedAtDuct, StrutAddedAtHood, PiecesRound, SlotWidth, SlotLength, SlotCount, SlotOffset,
        InnerHoleDiameter, InnerHoleCount, InnerHoleOffset, ThirdHoleDiameter, ThirdHoleCount, ThirdHoleOffset
    };

    explicit ItemClass1255(int32_t patternNumber = 0);
    ~ItemClass1255() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double length() override { return parameterValue(Gap); }

    // The angles round a cone of k pieces at which count openings start: a quarter step from the seam when
    // exactly one of k and count is even, else half a step.
    static std::vector<double> openingAngles(int k, int count);

    double R0 = 0, H0 = 0, G = 0, r3 = 0, L4 = 0, r5 = 0, H6 = 0, r7 = 0, r10 = 0, L11 = 0, r12 = 0;
    // The strut angle in use and the range it is taken from, the strut's length from the duct's rim to the
    // hood, the strut count and width.
    double strutAngle = 0, c1 = 0, c2 = 0, strutLength = 0, strutWidth = 0;
    int strutCount = 0;
    std::unique_ptr<RoundBranchPiece> hood, inner, third;

private:
    // Cuts count copies of the island (drawn pointing along -x from the pen) round the cone, the distance
    // beyond its small end; k the cone's piece count. A cylinder is developed in one piece.
    void addOpenings(RoundBranchPiece& cone, Island& island, double distance, int count, int k);
    bool fitsInOnePiece(RoundBranchPiece& cone, int seam);
};
