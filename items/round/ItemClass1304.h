#pragma once
// The end cap of a flat-oval duct: an oval plate (an oval cap plate component) with a rim of a given height,
// either one strip wrapped all round the plate or flanges on the plate's straight sides with two half-round
// strips for the round ends.
//
// Dimensions: 0 the oval's width W, 1 its height H, 2 the rim height L. Options: 0 the rim (1 one strip all
// round, 0 flanges and two strips), 1 the size measure, 2 the overlap added to the strips.

#include "items/model/Item.h"

class ItemClass1304 : public Item {
public:
    static constexpr int32_t TypeId = 1304;

    // Pattern number 0 makes the empty object that reading fills.
    explicit ItemClass1304(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryOval; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    int dumpParameters() override { return 0; }
    void declareConnectors() override;
    double length() override { return parameterValue(2); }
    int connectorKind(int) override { return 2; }

    // The strips' width: one strip all round, or each of the two round-end strips.
    double stripWidth();

    // The working values of the last readDimensions.
    double width = 0;
    double height = 0;
    double rim = 0;
};
