#pragma once
// The harness's third fitting, by which its CTest steps drive the rectangular pattern components end to
// end. Option 0 chooses the component, option 1 its variant:
//   0 a duct wrap W x D x L (A, B, C): option 1 the arrangement, 2 the start wall, 3 the open flag, 4 the
//     sheet width (0: unlimited, else the wrap is cut across its girth), 5 the length cut by the sheet
//     (the owner's answer), 6 the whole-length flag;
//   1 a plate W x D with the margin D: variant 0 plain with a grid of 2 x 3 holes, 1 cross-shaped, 2
//     cross-shaped with the extend flag;
//   2 a shoe take-off W x H x L (A, B, C), step E: variant 0 a square heel, 1 a round one, 2 a square heel
//     in one piece;
//   3 an angled stub W x D x L (A, B, C) at the angle E: variant 0 the developed surface, 1 flanged D wide;
//   4 an oval cap W x H (A, B) with flanges D and E and a panel 100 x 60 in its middle.
// Ends are connectors 1 and 2; seam 1 the corner seam, seam 2 the joint. No catalogue class uses its id.

#include "geometry/NotchElement.h"
#include "items/model/Item.h"

class HarnessComponents : public Item {
public:
    static constexpr int32_t TypeId = 99102;

    // Pattern number 0 makes the empty object that reading fills.
    explicit HarnessComponents(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRectangular; }
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void declareConnectors() override;
    void fillModel(Pattern3d* model) override;
    // The wraps are cut to sheet lengths when option 5 asks.
    int classFlagA() override;

private:
    void developWrap();
    void developPlate();
    void developShoe();
    void developStub();
    void developOvalCap();

    NotchElement cornerNotch{5, 90, 1, 1};   // the notch handed to the wraps, plates and strips
};
