#pragma once
// A round offset: the duct leaves its first end (D1) along x, turns, runs across and turns back to leave
// its second end (D2) parallel to the first, H lower over the total length L, with straight extensions E1
// and E2 beyond both ends. Each turn is mitred (patterns 68 and 380: one cut per turn) or radiused (a
// throat radius R, two cuts per turn). The surface develops as pieces between the sections at the cuts or,
// for the single-diameter patterns 68 and 386, as k stretch-out strips that each hold the whole offset
// laid flat with its cut curves marked in it.
//
// Pattern 68 offers the centre-line convention: L is then the middle leg's length and dimension 9 the
// turn angle (H follows); pattern 386 measures R to the centre line instead.
//
// Dimensions: 0 D1, 1 D2, 2 L, 3 H, 4 s1, 5 s2 (the mitred turns' straights), 6 E1, 7 E2, 8 R, 9 the turn
// angle. Options: 0 the seam's angle, 1 strips or pieces, 2 and 3 how D1 and D2 are measured, 4 the pieces
// round the girth k, 5 the pieces' mode, 6 the side of the second leg's development.

#include "items/model/Item.h"

#include <vector>

class CrossSection;

class ItemClass1246 : public Item {
public:
    static constexpr int32_t TypeId = 1246;
    static constexpr int32_t CurrentVersion = 5;
    enum : int { Diameter1, Diameter2, Length, Offset, Straight1, Straight2, Extension1, Extension2, Radius, TurnAngle };
    enum : int { SeamAngle, StripsOrPieces, Measure1, Measure2, PieceCount, PieceMode, SecondLegSide };
    // Patterns with mitred turns, and those of one diameter.
    enum : int { MitredPattern = 68, RadiusStripPattern = 386, MitredTwoDiameterPattern = 380 };

    explicit ItemClass1246(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    int dumpParameters() override { return 0; }
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(Length); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    int connectorKind(int) override { return Length; }
    int offersField148() override { return singleDiameter() ? 1 : 0; }
    // The job item's centre-line switch: to the centre line and back to the edges, the shape kept.
    void radiusToCentre() override;
    void radiusToThroat() override;
    int wantsSecondPass() override { return 1; }

    bool singleDiameter() const { return patternNumber == MitredPattern || patternNumber == RadiusStripPattern; }
    bool mitred() const { return patternNumber == MitredPattern || patternNumber == MitredTwoDiameterPattern; }
    // The segment count of the flat pattern: not below the diameter table's, a multiple of k and of 4.
    int patternSegments();

    // Working values of the last readDimensions: the two turns' tangent lengths a1, a2 and half angles b1,
    // b2 (degrees), H2 the second turn's rise, Rc the centre-line radius, p the piece mode (0 strips).
    double D1 = 0, D2 = 0, r1 = 0, r2 = 0, L = 0, H = 0, s1 = 0, s2 = 0, E1 = 0, E2 = 0, R = 0;
    double Rc = 0, H2 = 0, a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    int pieceMode = 1;
    bool fitFailed = false;

private:
    // The sections of the developed pieces in order, n segments; pairs (0, 1), (2, 3), ... are developed
    // and lofted.
    void buildSections(int n, std::vector<CrossSection>& sections);
    void developPieces(int n);
    void developStrips(int n);
};
