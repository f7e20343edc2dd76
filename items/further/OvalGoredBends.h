#pragma once
// Segmented (gored) bends of flat-oval duct through the oval segmented bend: class 1251, an oval bend of one
// size (pattern 365 stands it on end; 106 and 108 keep only the gores' count and measures), and class
// 1314, a reducing oval bend from one oval size to another with a rise. Each owns one bend component, made
// afresh by every readDimensions.
//
// 1251 dimensions: 0 W, 1 D, 2 the throat radius, 3 the angle, 4 and 5 the straights at the ends, 6 and 7
// pattern 365's branch diameter and extension. Options: 0 the gores, 1 how the ends are measured, 2 the seam
// position, 3 gores joined or apart, 4 and 5 the joined run, 6 the pieces per gore.
// 1314 dimensions: 0-3 W1, D1, W2, D2 (D 1e6: the width), 4 the centre-line radius, 5 the angle, 6 the rise,
// 7 and 8 the straights. Options: 0 the gores, 1 and 2 how the ends are measured, 3 the seam position, 4 the
// pieces per gore.

#include "items/model/Item.h"

#include <memory>

class FlatWallRoundTap;
class OvalSegmentedBend;

class ItemClass1251 : public Item {
public:
    static constexpr int32_t TypeId = 1251;
    static constexpr int CurrentVersion = 3;

    explicit ItemClass1251(int32_t patternNumber = 0);
    ~ItemClass1251() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override { return CategoryOval; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int alternateDrawFlag() override { return 2; }
    int connectorKind(int i) override;
    double costMeasure() override;
    double secondLength() override { return parameterValue(3); }

    // Where pattern 365's branch opening lies on the middle gore's heel, from the heel's middle downstream.
    double branchOpeningAlong() const;

    double W = 0, D = 0, R = 0, A = 0, L1 = 0, L2 = 0;
    // Pattern 365's branch: its distance along its axis from the heel to its end.
    double branchDistance = 0;
    std::unique_ptr<OvalSegmentedBend> bend;
    std::unique_ptr<FlatWallRoundTap> stub;
};

class ItemClass1314 : public Item {
public:
    static constexpr int32_t TypeId = 1314;

    explicit ItemClass1314(int32_t patternNumber = 0);
    ~ItemClass1314() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryOval; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double costMeasure() override;
    double secondLength() override { return parameterValue(5); }

    double W1 = 0, D1 = 0, W2 = 0, D2 = 0, R = 0, A = 0, L1 = 0, L2 = 0, rise = 0;
    std::unique_ptr<OvalSegmentedBend> bend;
};
