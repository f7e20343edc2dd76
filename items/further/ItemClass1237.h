#pragma once
// A round stub with an optional plate: a short round pipe of diameter d and length L leaving a round main
// of diameter D (not made) at the angle a, or a flat face (patterns 16 and 24), with a rectangular plate
// round its opening, in one piece or two halves. Pattern 345 gives the opening's length and works in the
// surface convention; pattern 16 adds a second extension and a damper at the stub's end.
//
// Dimensions: 0 D, 1 d, 2 L, 3 a, 4 and 5 the plate's width and height, 6 and 7 the opening's offsets on
// it, 8 the stub's end extension, 9 the opening length (345), 10 the second extension (16). Options: 0 the
// stub's seams (0, 1, 2), 1 the plate (none, one piece, two halves), 2 the seam's angle, 3 the opening length
// an input or calculated, 4 the opening's value, 5 how both diameters are measured, 6 the stub's allowance,
// 7 the effective measure the length or the angle, 8 kept.

#include "items/model/Item.h"

#include <memory>

class RoundStubPiece;

class ItemClass1237 : public Item {
public:
    static constexpr int32_t TypeId = 1237;
    static constexpr int32_t CurrentVersion = 6;
    enum : int { MainDiameter, StubDiameter, StubLength, Angle, PlateWidth, PlateHeight, PlateOffset1, PlateOffset2,
                 EndExtension, OpeningLength, SecondExtension };
    enum : int { SeamCount, PlateChoice, SeamAngle, OpeningCalculated, OpeningValue, SizeMeasure, StubAllowance,
                 EffectiveMeasure, KeptChoice };

    explicit ItemClass1237(int32_t patternNumber = 0);
    ~ItemClass1237() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int primaryDrawFlag() override { return 0; }
    int alternateDrawFlag() override { return 1; }
    double length() override { return parameterValue(StubLength); }
    double secondLength() override { return parameterValue(Angle); }
    double costMeasure() override;
    double effectiveLength(int& isFirst) override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int setValueByKind(int valueKind, double value, int a, int end) override;
    int takeDimensionRecord(const DimensionRecord& record) override;

    // The job item's measuring convention changed: the stub's length (patterns 16 and 345) is less by
    // (d / 2) / tan a measured to the duct's surface, more to its centre line.
    void radiusToThroat() override;
    void radiusToCentre() override;
    // The seam indexes of option 0's count for N segments: the seam's angle, and for two seams the index
    // half a turn, (N + 8) / 2, further on.
    std::vector<int32_t> seamIndexesFor(int n);

    // Working values of the last readDimensions.
    std::unique_ptr<RoundStubPiece> stub;
    double width = 0, height = 0, offset1 = 0, offset2 = 0;
    bool faceVariant = false, angledFaceVariant = false, surfaceFlag = false;

private:
    double halfDiameterOverTan();
    void splitPlateInHalves();
};
