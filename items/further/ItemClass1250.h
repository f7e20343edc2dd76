#pragma once
// The oval-to-round transition: a straight transition from a flat-oval end (end 1, W x Dp) to a round end
// (end 2, diameter R), the round end offset both ways, with extensions at both ends. The surface develops
// in one, two or four pieces cut at the outline indexes of the pattern's split table (103 and 133: at the
// half-rounds' ends, 123: at their middles, always two) and titled by where each piece starts; any other
// pattern has no flat part. Pattern 133 adds a straight oval part before the transition, drawn as strips
// with the surface extended by it; without it the oval extension is declared to the job item.
//
// Dimensions: 0 W, 1 Dp, 2 R, 3 the length, 5 and 6 the offsets across the width and the depth, 7 the
// straight oval part E1 (133), 9 the oval extension, 10 the round extension; 4 and 8 hidden. Options: 0
// pieces (103, 133), 1 and 2 how the larger and the smaller end are measured, 3 and 4 the strips' values
// (133).

#include "items/model/Item.h"

#include <vector>

class CrossSection;

class ItemClass1250 : public Item {
public:
    static constexpr int32_t TypeId = 1250;
    static constexpr int32_t CurrentVersion = 2;
    enum : int { Width, Depth, Diameter, Length, Hidden4, OffsetWidth, OffsetDepth, Straight, Hidden8,
                 Extension1, Extension2 };
    enum : int { Pieces, MeasureLarger, MeasureSmaller, StripValueA, StripValueB };

    explicit ItemClass1250(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    int connectorKind(int) override { return 3; }
    double length() override { return parameterValue(Length); }
    void upgradeParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    // The flat parts on n segments, from the working values of the last readDimensions.
    void developSegments(int n);
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    int takeDimensionRecord(const DimensionRecord& record) override;

    // The outline indexes the surface is cut at, for the pattern and piece count on n segments (empty:
    // no flat part), and the pieces' titles (message numbers, 0 none; empty for one piece).
    static std::vector<int32_t> splitIndexes(int pattern, int pieces, int n);
    static std::vector<int32_t> pieceTitles(const std::vector<int32_t>& splits, int pieces, int n);

    // The oval end at the origin and the round end at B, of n segments.
    CrossSection ovalSection(int n) const;
    CrossSection roundSection(int n) const;
    Point3D roundCentre() const;

    // Working values of the last readDimensions.
    double W = 0, Dp = 0, R = 0, L = 0, r = 0, O1 = 0, O2 = 0, E1 = 0, X9 = 0, X10 = 0, C1 = 0, C2 = 0, Lb = 0;
    int pieces = 2;
};
