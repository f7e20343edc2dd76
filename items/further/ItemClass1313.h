#pragma once
// A round branch on a 90-degree round bend, at the middle of the bend: on the heel, pointing away from the
// bend centre, or on the side, pointing across the bend plane. Only the branch is developed, cut to the
// bend's surface (a torus); the model shows the bend as well. Pattern 2857 is model-only and declares the
// bend's ends beside the branch's.
//
// The bend centre is the origin, the bend in the xy plane from its inlet at (-Rb, 0, 0), its middle at 135
// degrees. Dimensions: 0 D, 1 Rb, 2 d, 3 Lb (from the bend's outer surface line to the branch end), 4 and
// 5 the bend's straights (model only). Options: 0 and 1 how D and d are measured, 2 the pieces (index + 1),
// 3 the passer value, 4 the first seam's angle, 5 the position (0 heel, 1 side).

#include "items/model/Item.h"

class CrossSection;

class ItemClass1313 : public Item {
public:
    static constexpr int32_t TypeId = 1313;
    static constexpr int CurrentVersion = 2;
    static constexpr int32_t ModelOnlyPattern = 2857;

    explicit ItemClass1313(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return patternNumber < 2000 ? CategoryRound : CategoryRoundAlternative; }
    int kind() override { return patternNumber < 2000 ? ItemKindOrdinary : ItemKindModelOnly; }
    void readDimensions() override;
    void upgradeParameters() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;

    // The branch end and the saddle ring where the branch meets the bend, n segments, point for point
    // along the branch's straight generators, both started alike.
    void buildSections(int n, CrossSection& end, CrossSection& saddle) const;
    // The outline indexes the branch is cut at, for n segments.
    std::vector<int32_t> splitIndexes(int n);

    // Working values of the last readDimensions.
    double D = 0, r = 0, Rb = 0, d = 0, p = 0, Lb = 0, H = 0, E1 = 0, E2 = 0;
    bool heel = true, modelOnly = false;
};
