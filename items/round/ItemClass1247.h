#pragma once
// A rectangular straight duct W x D x L carrying up to three round take-offs, each leaving its face through a
// 45-degree boot: take-offs 1 and 2 on one face (wall 1), take-off 3 on the opposite one (wall 3). The body
// is developed by a duct wrap, each take-off by a flat-wall round tap whose base outline is cut into the
// body. Construction 5 leaves the body out and yields the take-offs alone.
//
// Dimensions: 0 W, 1 D, 2 L, then per take-off k (3 + 5k on): diameter, length, straight part, position
// along the duct (the centre of its round end), position across the face. Options: 0 the body's
// construction, 1 to 3 the take-offs' size measures, 4 the opening clearance, 5 the take-offs' strip
// value, 6 and 7 the body's side choices.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

class FlatWallRoundTap;
class RectangularDuctWrap;

class ItemClass1247 : public Item {
public:
    static constexpr int32_t TypeId = 1247;
    static constexpr int32_t CurrentVersion = 2;

    explicit ItemClass1247(int32_t patternNumber = 0);
    ~ItemClass1247() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override { return CategoryRectangular; }
    void readDimensions() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    double length() override { return parameterValue(2); }
    int connectorKind(int) override { return 2; }

    static constexpr int NoBody = 5;

    // The working values of the last readDimensions.
    double width = 0;
    double depth = 0;
    double runLength = 0;
    int32_t arrangement = 0;
    RectangularDuctWrap* body = nullptr;    // owned
    DynPtrArray<FlatWallRoundTap> taps;     // owned, one per take-off with a positive diameter
    std::vector<int32_t> tapNumbers;        // the take-off (0 to 2) of each tap

private:
    void deleteComponents();
};
