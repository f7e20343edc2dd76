#pragma once
// An obround tray of four flat parts: a base whose straight sides fold up into walls with an outward
// flange, two strips closing the half-round ends, and an obround lid over the tray and its flanges. Windows,
// a panel opening and hole rows are cut out of the base and the lid. Pattern 803 is the reduced form: no
// flange, panel or base holes, and its wall openings are two plain windows or a perforation of slots.
// The origin is the centre between the two end centres, L apart.
//
// Dimensions: 0 L, 1 R, 2 H, 3 F, 4 e, 5 rw, 6 d1, 7 hs, 8 ls, 9 A (the lid's hole and slot), 10 wp,
// 11 hp, 12 rp, 13 gx, 14 d2 (the panel opening and its small holes), 15 d3, 16 p (the flange holes),
// 17 e2, 18 d4, 19 D (the end holes). Options: 0 the end strips' allowance, 1 the base window, 2 the wall
// openings, 3 the panel opening (entry 0: cut), 4 to 7 the perforation's slot length a, width b and gaps c
// and g.

#include "items/nonduct/FlatPlate.h"

class ItemClass1233 : public FlatPlate {
public:
    static constexpr int32_t TypeId = 1233;
    static constexpr int32_t ReducedPattern = 803;
    static constexpr int CurrentVersion = 3;
    enum : int { Length, Radius, WallHeight, FlangeWidth, Margin, WindowRadius, LidHole, LidSlotHeight,
                 LidSlotLength, LidSlotAngle, PanelLength, PanelHeight, PanelRadius, HoleColumns, SmallHole,
                 FlangeHole, FlangePitch, EndMargin, EndHole, EndHoleCircle };
    enum : int { StripAllowance, BaseWindow, WallOpenings, PanelOpening, SlotLength, SlotWidth, SlotGap, RowGap };
    static constexpr int Dimensions = 20;

    explicit ItemClass1233(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    void upgradeParameters() override;
    void readDimensions() override;
    void developFlatPattern() override;
    // Counts that stay bounded and openings inside their parts; the mend refuses a flange hole pitch, or
    // a perforation's slot with its gap, that is not above 0.
    int checkDimensions(int showMessages) override;
    // Judged again after developing: every cut-out inside its part, none crossing another.
    int validatesAfterBuild() override { return 1; }
    void fillModel(Pattern3d* model) override;

    double P[Dimensions] = {};
    bool fullForm = true;
    double e2 = 0;
    // Base and walls (A) and lid (B).
    OwnedPanels base, lid;

    // The perforation's slots a row and rows (pattern 803); 0 without.
    void perforationCounts(int& nx, int& ny) const;
    // Flange holes a row.
    int flangeHolesPerRow() const;

private:
    int choice(int k) const;
    double optionOr(int k, double fallback) const;
};
