#pragma once
// The rectangular transition with offsets in both planes: W1 x D1 at end 1 to W2 x D2 at end 2 over the
// length L, straight extensions E1 and E2, end 2 offset across the width and the depth (each measured from
// either edge, centred or flush), radiused heels where the side walls bend. The radius offset component
// develops the cheeks and the wall strips and builds the 3D; the class works out the offsets, the heels and
// the notches, checks what the component computed and annotates the model.
//
// Dimensions: 0-3 W1, D1, W2, D2, 4 L, 5 and 6 the extensions, 7 and 8 the offsets (special: flush, none,
// centred), 9 and 10 the heel radii of side walls a and b (special: computed). Options: 0 and 1 the notch
// sizes, 2 and 3 their angles, 4 and 5 how the offsets are measured, 6 what a warning does.

#include "items/rectangular/RectangularItem.h"

#include <memory>

class RectangularRadiusOffset;

class ItemClass1238 : public RectangularItem {
public:
    static constexpr int32_t TypeId = 1238;
    static constexpr int CurrentVersion = 3;

    explicit ItemClass1238(int32_t patternNumber = 0);
    ~ItemClass1238() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int applyOnormLabels() override;
    double onormDerivedValue() override;
    double onormDimensionValue(int code) override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(4); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    int connectorKind(int) override { return 4; }
    int adjustableParameterPair(int& first, int& second) override;
    int wantsSecondPass() override { return 1; }
    int reportFlagB() override { return 1; }
    double onormValue() override;

    double W1 = 0, D1 = 0, W2 = 0, D2 = 0, L = 0, E1 = 0, E2 = 0;
    double Ow = 0, Od = 0, OdOpposite = 0;
    std::unique_ptr<RectangularRadiusOffset> transition;
};
