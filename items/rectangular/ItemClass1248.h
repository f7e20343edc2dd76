#pragma once
// The angled rectangular branch: a branch W x D leaving a surface at the angle A and running L, developed by
// an owned angled stub (rebuilt by every readDimensions) in one, two or four pieces, with a flat base plate
// Lp x Wp that carries its opening, whole or split into two halves along its length.
//
// Dimensions: 0 W, 1 D, 2 L, 3 A, 4 Lp, 5 Wp, 6 the plate's offset across, 7 the margin (pattern 38), 8 the
// overall length (pattern 760, which computes A), 9 the second connector's width, 10 the plate's shift
// along, 11 and 12 the extensions (pattern 39). Options: 0 the body's pieces, 1 the plate, 2 the seams at
// the split points, 3 the opening's clearance. Patterns: 38 the collar form, 39 square with two
// connectors, 760 the angle from the overall length, 15 a plain variant.

#include "items/rectangular/RectangularItem.h"

#include <vector>

class AngledRectangularStub;

class ItemClass1248 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1248;
    static constexpr int32_t CurrentVersion = 6;
    static constexpr int32_t CollarPattern = 38;
    static constexpr int32_t SquarePattern = 39;
    static constexpr int32_t OverallLengthPattern = 760;

    explicit ItemClass1248(int32_t patternNumber = 0);
    ~ItemClass1248() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int primaryDrawFlag() override { return 0; }
    int alternateDrawFlag() override { return patternNumber == CollarPattern ? 0 : 1; }
    double length() override { return parameterValue(2); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int connectorKind(int) override { return 2; }
    int reportFlagA() override { return 1; }
    double onormValue() override;

    // The split indexes of the body's surface for a segment count: pieces 1, 2 or 4, from index 0 (the
    // seams at the split points) or at the odd eighths.
    static std::vector<int32_t> SplitIndexes(int segments, int pieces, bool fromZero);

    // Working values of the last readDimensions.
    double W = 0, D = 0, L = 0, A = 0;
    double plateLength = 0, plateWidth = 0;
    double plateOffset = 0, plateShift = 0;
    AngledRectangularStub* stub = nullptr;   // owned, or none

private:
    void drawPlate();
};
