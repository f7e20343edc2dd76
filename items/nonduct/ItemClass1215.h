#pragma once
// A bolted ring flange: an annulus (outer diameter 0, inner diameter 1) with one or two circles of bolt
// holes, round or curved slots, cut into s equal segments that develop as separate parts. The cuts fall
// 1.5 pitches of the segments' and holes' common step from 0 degrees (midway between holes), each segment
// turned so that its later cut edge lies on the 180-degree line; option 1 develops only that many of
// them. Pattern 204 develops plain ring pieces without holes whose radial edges carry a seam tag instead
// (option 2's entry 1 swaps the edge values of the first start and the last end edge); 215 has slots on
// the first circle and no second one; 218 slots on both circles and no segments.
//
// Dimensions: 0 Do, 1 Di, 2 bolt circle 1, 3 hole 1, 4 N1, 5 the first hole's angle on circle 1 (not
// given: half a pitch), 6 to 9 the same for circle 2, 10 and 11 the slot lengths (not given: round holes).
// Options: 0 segments s, 1 segments to develop (not given: all), 2 end arrangement (204).

#include "items/nonduct/FlatPlate.h"

class ItemClass1215 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1215;
    static constexpr int32_t PiecesPattern = 204;
    static constexpr int32_t SlotsPattern = 215;
    static constexpr int32_t TwoSlotsPattern = 218;
    static constexpr int CurrentVersion = 6;
    static constexpr int MostHoles = 3600;
    static constexpr int MostSegments = 120;
    // A second bolt circle reaching an edge: refused with the general message.
    static constexpr int SecondCircleRefused = -5;
    enum : int {
        OuterDiameter,
        InnerDiameter,
        Circle1,
        Hole1,
        Count1,
        FirstAngle1,
        Circle2,
        Hole2,
        Count2,
        FirstAngle2,
        SlotLength1,
        SlotLength2
    };
    enum : int { Segments, SegmentsDeveloped, EndArrangement };

    explicit ItemClass1215(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override { return takeRecordDimensions(record, 1, 5); }
    void declareConnectors() override;
    void upgradeParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;

    double Ro = 0, Ri = 0, P[2] = {}, h[2] = {}, a[2] = {}, f[2] = {};
    int N[2] = {};
    int s = 0, m = 0;
    double c0 = 0, sa = 0;

    // Circle k's slot length: its parameter, the hole's radius when not given, never below it.
    double slotLength(int k);
    // Whether circle k's curved slots are long enough to meet their neighbours (a lone slot its own other
    // end); round holes never do.
    bool slotsMeet(int k);

private:
    void drawBoltCircle(int k);
    void drawRing();
    void cutSegments();
    void drawPieces();
    void raiseEdgeAllowances(Island* island);
};
