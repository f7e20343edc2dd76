#pragma once
// An offset of two segmented round bends of one diameter joined by a straight connecting piece, the second
// bend turned about the piece. Each bend's first half gore is not a gore of its own: the connecting piece,
// developed between the two bends' first joint planes, takes its place with the straight between them.
//
// Dimensions: 0 the diameter, 1 the distance between the bends' vertices, 2 to 4 bend 1's centreline
// radius, angle and extension, 5 to 7 bend 2's, 8 the turn of bend 2. Options: 0 seam angle, 2 and 3 the
// gores of the bends less two, 4 gores one by one, 5 size measure, 6 joint kind.

#include "items/model/Item.h"

#include <memory>

class CrossSection;
class RoundSegmentedBend;

class ItemClass1282 : public Item {
public:
    static constexpr int32_t TypeId = 1282;

    explicit ItemClass1282(int32_t patternNumber = 0);
    ~ItemClass1282() override;

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    int dumpParameters() override { return 0; }
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(1); }
    double costMeasure() override;
    int connectorKind(int) override { return 1; }

    // The two joint sections of the connecting piece, of q segments: bend 2's first joint plane, turned about
    // the piece, and bend 1's.
    void jointSections(int q, CrossSection& fromBend2, CrossSection& toBend1) const;

    std::unique_ptr<RoundSegmentedBend> bend1, bend2;
    double diameter = 0, distance = 0, turn = 0, straight = 0, tangent1 = 0, tangent2 = 0;
};
