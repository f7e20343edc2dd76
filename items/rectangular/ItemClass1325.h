#pragma once
// A bought-in rectangular in-line component (damper, silencer, filter, heater frame) of width W, depth D
// and length L, shown only as a 3D model: it develops no parts. The pattern number picks the symbol on the
// body; pattern 877 instead picks a body style (plain, support frame of bearers and side rails, open, bar
// cage) with mesh lines and connector solids.
//
// Dimensions: 0 W, 1 D, 2 L; from the upgrade (pattern 877 only): 3 side rail width, 4 bearer width,
// 5 bearer depth, 6 bearer offset below the top, 7 bearer spacing, 8 cage bar size, 9 and 10 the cage and
// mesh spacings along and across.

#include "items/model/Item.h"

class ItemClass1325 : public Item {
public:
    static constexpr int32_t TypeId = 1325;
    static constexpr int32_t CurrentVersion = 10;
    static constexpr int32_t FramePattern = 877;
    // A zero-length or absurd count of marks would otherwise build without end.
    static constexpr int MostRings = 2000;
    static constexpr int MostBearers = 2000;

    explicit ItemClass1325(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular; }
    int kind() override { return ItemKindModelOnly; }
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(2); }
    int connectorKind(int) override { return 2; }

    // The support frame's bearers along the length for spacing s: none for a spacing not above 0.
    static int BearerCount(double length, double spacing, double bearerWidth);

    double W = 0, D = 0, L = 0;
};
