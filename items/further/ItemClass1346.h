#pragma once
// A gable-top cap closing a rectangular duct end W wide and Dp deep: two upright walls e high and two roof
// slopes meeting at a ridge with the included angle A, each slope with one opening (a rectangle with
// rounded corners, round when its sides are twice its radius). One pentagonal cheek, drawn once, and one
// wrapper strip over the walls and slopes with both openings cut into it.
//
// Dimensions: 0 W, 1 Dp, 2 A, 3 e; 4 to 9 opening 1: size along the slope a, size along the ridge b (not
// given: a round opening), corner radius c (not given: sharp; special value 1: half the smaller side),
// distance of its centre from the ridge f (not given: W/4) and along the ridge g (not given: Dp/2), a hidden
// value; 10 to 15 opening 2, the same roles. No options.

#include "items/components/RectanglePanel.h"
#include "items/rectangular/RectangularItem.h"

#include "foundation/DynPtrArray.h"

class ItemClass1346 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1346;
    enum : int { Width, Depth, Angle, WallHeight, FirstOpening };
    // The opening's dimensions from its first index.
    enum : int { SlopeSize, RidgeSize, CornerRadius, FromRidge, AlongRidge, Hidden, OpeningDimensions };
    static constexpr int Openings = 2;

    explicit ItemClass1346(int32_t patternNumber = 0);
    ~ItemClass1346() override;

    int32_t classId() const override { return TypeId; }
    void upgradeParameters() override;
    void declareConnectors() override;
    void readDimensions() override;
    void developFlatPattern() override;
    // The ranges of both openings (the second's size and radius too), then each opening inside its slope
    // and within the ridge's length.
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    int refinesModelFaces() override { return 1; }

    static int openingIndex(int opening, int role) { return FirstOpening + OpeningDimensions * opening + role; }

    double W = 0, Dp = 0, A = 0, e = 0;
    double G = 0;   // the ridge's height over the walls
    double h = 0;   // one slope's length
    DynPtrArray<RectanglePanel> openings;
};
