#pragma once
// The harness's second fitting, by which its CTest steps check the shared drawing routines end to end:
// option 0 chooses the part (0 a throat wrapper, 1 a cone sector, 2 an arc strip, 3 a panel wrap of three
// panels, 4 a rounded plate with running, slotted and circle holes) from the height A, the lengths B and
// C, the radius D and the sweep E. The ends are connectors 1 and 2, the seams seam 1. No catalogue class
// uses its id.

#include "geometry/NotchElement.h"
#include "items/model/Item.h"

class HarnessStrips : public Item {
public:
    static constexpr int32_t TypeId = 99101;

    // Pattern number 0 makes the empty object that reading fills.
    explicit HarnessStrips(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular; }
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void declareConnectors() override;

private:
    void drawPlate(double height, double width);

    NotchElement cornerNotch{5, 90, 1, 1};   // the template a wrapper's corner takes
};
