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
#include <vector>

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
    // Groupings the last developFlatPattern tried (the automatic grouping tries group after group), and of
    // them those it developed: a grouping holding a run of gores already found too large is not developed.
    int developments = 0;
    int groupingsDeveloped = 0;
    // The automatic grouping develops every grouping it tries, as it first did (kept to compare against).
    bool developEveryGrouping = false;

    // A run of gores developed as one: the first and last gore, one by one or in strips.
    struct GoreRun {
        int from, to, oneByOne;
        auto operator<=>(const GoreRun&) const = default;
    };

private:
    std::vector<GoreRun> groupRuns(int oneByOne, int first, int last) const;
    // Develops the runs into the parts; ends: the part count after each run.
    void developGroups(int pieces, int oneByOne, const std::vector<GoreRun>& runs, std::vector<int>& ends);
    template <class TooLarge>
    int nextGrouping(int& state, int& oneByOne, TooLarge tooLarge);
    void buildTailModel(Pattern3d& model, const Point3D& C, const Point3D& Q, const Point3D& T);
    void developTail();
};
