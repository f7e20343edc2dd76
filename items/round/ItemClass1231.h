#pragma once
// A rectangular duct body W x D x L with up to five spigot openings cut into its faces, each carrying a
// short spigot; the body is developed by a duct wrap, the end panel by a flat plate. The openings are round,
// except for patterns 31 and 382, whose single opening is a rectangle, a rounded rectangle or a flat oval.
// Pattern 31 is a flat end cap with one opening; 26 spreads its openings over the near end and two faces
// and can leave the body out; 21 puts every opening on the +W/2 face and develops its end panel twice; 19
// has its opening in the far end.
//
// Dimensions: 0 W, 1 D, 2 L, then per opening k (3 + 4k on): size, position along, position across, spigot
// length; 23 and 24 the height and corner radius of 31's and 382's opening. Options: 0 the body's
// construction, 1 the end panel's corner notch angle, 2 the spigots' marker value, 3 twice the end panel's
// rim, 4 (21) a construction of four walls, 5 the size measure, 6 twice the openings' allowance, 7 (382)
// the face of the opening, 8 (26) no body, 9 (19) a mark in the body, 10 (382) the notch size.

#include "foundation/DynPtrArray.h"
#include "items/model/Item.h"

#include <vector>

class SlotOpening;

class ItemClass1231 : public Item {
public:
    static constexpr int32_t TypeId = 1231;
    static constexpr int32_t CurrentVersion = 11;

    explicit ItemClass1231(int32_t patternNumber = 0);
    ~ItemClass1231() override;

    int32_t classId() const override { return TypeId; }
    int takeDimensionRecord(const DimensionRecord& record) override;
    int category() override { return CategoryRectangular; }
    void readDimensions() override;
    // Two openings cut into one face may not overlap or touch: the later one's position along is refused.
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void upgradeParameters() override;
    void declareConnectors() override;
    int isRoundOrOval() override { return 1; }
    double length() override { return parameterValue(2); }
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;
    int connectorKind(int) override { return 2; }

    // The face of opening group k (0 to 4) for this pattern.
    int faceOf(int k);

    double width = 0;
    double depth = 0;
    double runLength = 0;
    double allowance = 0;
    int32_t construction = 2;
    DynPtrArray<SlotOpening> openings;   // owned
    std::vector<int> openingGroups;       // the group of each opening

private:
    void clearOpenings();
    void drawEndCap();
    void addSpigotMarkers(bool bodyDeveloped, bool endOpening);
};
