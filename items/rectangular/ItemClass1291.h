#pragma once
// The double rectangular transition: W1 x D1 at end 1 through a middle section Wm x Dm to W2 x D2 at end 2,
// two radius offsets (T1 and T2) end to end with the middle straight Lm shared half and half between them.
// Each transition shifts its section across the width and up or down, its side walls bending through
// radiused heels. The offsets compute the walls; the class lays the four flat walls out itself, each wall
// running across both transitions, and places both offsets in the model.
//
// Dimensions: 0-5 W1, D1, W2, D2, Wm, Dm, 6-8 L1, L2, Lm, 9 and 10 the extensions, 11-14 the width and depth
// offsets of T1 and T2, 15-18 the heel radii (side a and b of T1, then of T2; special: computed). Options:
// 0 and 1 the notch sizes, 2 and 3 their angles, 4 and 5 how the depth offsets are measured, 6 one radius
// for every heel.

#include "items/rectangular/RectangularItem.h"

#include <memory>
#include <vector>

class PathElement;
class RectangularRadiusOffset;

class ItemClass1291 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1291;

    explicit ItemClass1291(int32_t patternNumber = 0);
    ~ItemClass1291() override;

    int32_t classId() const override { return TypeId; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(6) + parameterValue(7) + parameterValue(8); }
    int connectorKind(int end) override;

    double W1 = 0, D1 = 0, W2 = 0, D2 = 0, Wm = 0, Dm = 0, L1 = 0, L2 = 0, Lm = 0, E1 = 0, E2 = 0;
    double half = 0;
    double O1 = 0, O2 = 0;                 // the width offsets handed to T1 and T2
    double depth1 = 0, depth2 = 0;         // the depth offsets handed to them
    double radii[4] = {-1, -1, -1, -1};    // side a and b of T1, then of T2; -1 computed
    std::unique_ptr<RectangularRadiusOffset> t1, t2;

private:
    void applyRadiusRules();
    void placeSecond();
    void developFlatWall(int bottom, const PathElement* notch);
    void developSideWall(int wallB, const PathElement* notch);
};
