#pragma once
// The round reducer (or increaser): two round ends of different diameters over a length, concentric or
// eccentric, with a second offset at right angles, an optional tilt of end 2 and straight extensions at
// both ends. The class keeps the dimensions and the two measuring conventions and hands the geometry to one
// round branch piece, which develops a straight cone as sectors and any other body by triangulation.
//
// Dimensions: 0 D1, 1 D2, 2 the length, 3 the offset, 4 the second offset, 5 and 6 the extensions, 7 the
// taper angle, 8 the angle of end 2. Options: 0 and 1 how the larger and the smaller end are measured, 2
// pieces round, 3 the first seam's angle, 4 rings of a cone, 5 D2 as a percentage of D1, 6 the cone cut
// into its pieces, 7 the length or the taper angle given, 8 the development style, 9 the angled end, 10
// fold lines.

#include "items/model/Item.h"

#include <memory>
#include <vector>

class RoundBranchPiece;

class ItemClass1221 : public Item {
public:
    static constexpr int32_t TypeId = 1221;
    static constexpr int32_t CurrentVersion = 11;
    enum : int { Diameter1, Diameter2, Length, Offset, SecondOffset, Extension1, Extension2, TaperAngle, EndAngle };
    enum : int {
        LargerMeasure,
        SmallerMeasure,
        Pieces,
        SeamAngle,
        Rings,
        Percent,
        Regroup,
        LengthOrAngle,
        DevelopmentStyle,
        AngledEnd,
        FoldLines
    };

    explicit ItemClass1221(int32_t patternNumber = 0);
    ~ItemClass1221() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override;
    void prepareParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(Length); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int connectorKind(int) override { return 2; }
    int adjustableParameterPair(int& first, int& second) override;
    int setValueByKind(int valueKind, double value, int a, int end) override;
    int offersField148() override;
    int offersField411() override { return 1; }
    // The second seam is only offered when the pieces are divided (option 1 at its third choice).
    int yesFlag(int entry) override { return entry != 1 || optionValue(1) > 1; }
    void radiusToThroat() override;
    void radiusToCentre() override;
    int wantsSecondPass() override { return 1; }

    bool isConcentricPattern() const;

    // The working values of the last readDimensions.
    std::unique_ptr<RoundBranchPiece> piece;
    double D1 = 0, D2 = 0, R1 = 0, R2 = 0, L = 0, O1 = 0, O2 = 0, E1 = 0, E2 = 0, A = 90;
    bool angled = false;
    int segments = 0;

private:
    bool centreLineLength();
    void setUpSeams();
};
