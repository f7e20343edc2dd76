#pragma once
// The rectangular-to-round transition: a rectangle W x D (sharp or rounded corners, its plane inclined or
// not) joined over the length to a round end of diameter d, offset both ways from the rectangle, with a
// straight extension at each end. The body is one developed surface between the two sections in one, two,
// four or eight pieces; two or four pieces carry the fold records of the rectangle's sides.
//
// Dimensions: 0 W, 1 D, 2 d, 3 the length (with the rectangular extension), 4 the rectangle's angle, 5 and
// 6 the offsets across the width and the depth (special: flush, none, centred), 7 and 8 the extensions,
// 9 the round end's tilt, 10 the twist, 11 the twisted variant's reference distance, 12 the corner radius,
// 13 the side angle. Option 0: the pieces, 1 the divisions, 6 the round end's size convention, 14 the seam
// position, 15 the marking, 16 d as a percentage, 17 length or side angle given, 18 and 19 how the
// offsets are measured.

#include "items/model/Item.h"

#include <vector>

class CrossSection;

class ItemClass1220 : public Item {
public:
    static constexpr int32_t TypeId = 1220;

    explicit ItemClass1220(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override { return CategoryRectangular | CategoryRound; }
    void prepareParameters() override;
    int applyOnormLabels() override;
    double onormDerivedValue() override;
    double onormDimensionValue(int code) override;
    const char* onormShortName() override;
    double onormSecondDerivedValue() override;
    double onormSecondDimensionValue(int code) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int isRoundOrOval() override { return 1; }
    double length() override { return parameterValue(3); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int connectorKind(int) override { return 3; }
    int adjustableParameterPair(int& first, int& second) override;
    int setValueByKind(int valueKind, double value, int a, int end) override;
    int offersField148() override;
    int offersField411() override { return 1; }
    // The second seam is only offered when the pieces are divided (option 1 at its third choice).
    int yesFlag(int entry) override { return entry != 1 || optionValue(1) > 1; }
    void radiusToThroat() override;
    void radiusToCentre() override;
    int wantsSecondPass() override { return 1; }
    int reportFlagC() override { return 1; }
    double onormValue() override;

    // The round end's centre; the rectangle's is the origin and the axis runs along x.
    Point3D roundCentre() const;
    CrossSection rectangularSection(int n) const;
    CrossSection roundSection(int n) const;
    // The outline indexes the pieces start at, for sections of n segments (n + 8 points), and each piece's
    // title (empty for fewer than two pieces).
    std::vector<int32_t> seamIndexes(int n);
    std::vector<int32_t> pieceTitles(int n, const std::vector<int32_t>& seams) const;
    // The pieces at n segments from the working values (developFlatPattern takes the diameter table's).
    void developSections(int n);

    double W = 0, D = 0, d = 0, L = 0, E1 = 0, E2 = 0, alpha = 0, tau = 0, beta = 0, P11 = 0;
    double o1 = 0, o2 = 0, o3 = 0, o4 = 0, r = 0, H = 0, cy = 0, cz = 0, cornerRadius = 0;
    int pieces = 2;
    int segments = 0;
    int lengthIncludesE2 = 0;

private:
    // The connector allowance of the rectangular end taken off the length and its extension; the model
    // form puts it back when the model shows connectors.
    void takeRectangularAllowance(bool model);
    void addFoldRecords(const std::vector<int32_t>& seams, int n);
};
