#pragma once
// The segmented (gored) round bend: a round elbow of a diameter, radius and angle built from n gores, two
// half gores at the ends with the straight extensions and whole gores between them. The gores come from the
// segmented-bend component; the class keeps the dimensions, the two radius conventions, the automatic
// grouping of the gores against the sheets and the annotations of the model.
//
// Dimensions: 0 the diameter, 1 the radius (throat or centreline by the owner's switch), 2 the angle, 3 and 4
// the extensions, 5 the second diameter of a reducing bend, 6 the shift, 7 the tail piece, 8 and 9 the leg
// lengths. Options: 0 gores, 1 seam angle, 2 pieces round, 3 gores one by one, 9 automatic grouping,
// 14 and 15 the group that fitted, 16 joint kind, 18 all gores in one group, 19 sheet size, 22 legs.

#include "items/round/RoundBendItem.h"

#include <memory>

class RoundSegmentedBend;

class ItemClass1009 : public RoundBendItem {
public:
    static constexpr int32_t TypeId = 1009;
    static constexpr int32_t CurrentVersion = 11;

    // Pattern number 0 makes the empty object that reading fills.
    explicit ItemClass1009(int32_t patternNumber = 0);
    ~ItemClass1009() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override;
    int kind() override;
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void adjustDimensionsForThickness() override;
    void fillModel(Pattern3d* model) override;
    int dumpParameters() override { return 0; }
    void upgradeParameters() override;
    void declareConnectors() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    double costMeasure() override;
    double secondLength() override;
    void radiusToThroat() override;
    void radiusToCentre() override;
    int wantsSecondPass() override { return 1; }

    bool isMitre();
    bool centrelineFamily() const;
    bool hasTail() const;

    // The working values of the last readDimensions.
    double d1 = 0, d2 = 0, throat = 0, angle = 0, extension1 = 0, extension2 = 0, extra1 = 0, extra2 = 0;
    int gores = 0;
    std::unique_ptr<RoundSegmentedBend> bend;
    // Developments the last developFlatPattern made (the automatic grouping tries group after group).
    int developments = 0;

private:
    void developGroups(int pieces, int oneByOne, int first, int last);
    int nextGrouping(int& state, int& oneByOne);
    void buildTailModel(Pattern3d& model, const Point3D& C, const Point3D& Q, const Point3D& T);
    void developTail();
};
