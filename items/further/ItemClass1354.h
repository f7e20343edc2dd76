#pragma once
// Round breeches with up to five round legs. The main's circle (diameter Dm, in the plane y = 0 about the
// origin) is cut into as many equal pie sectors as there are legs; each sector rises to its leg's circle at
// height H, off the axis by the leg's offset towards the sector's middle. Each leg is one surface between
// its sector and its circle; the collars are end extensions in the flat pattern and short runs in the model.
//
// Dimensions: 0 Dm, 1-5 the legs' diameters (0: no leg; 2-5 not given: leg 1's), 6 H, 7 leg 1's offset,
// 8 and 9 the main's and each leg's collar, 10-13 the offsets of legs 2-5 (not given: leg 1's).
// Options: 0 and 1 how the main's and the legs' diameters are measured, 2 the seam, 3 the pieces per leg.

#include "items/model/Item.h"

class CrossSection;

// The pie sector of the main circle of radius r about O between -a/2 and a/2 from +z (the arc from the
// +x side over +z, then the radius to O and back out), n segments (a multiple of 4) in the developments'
// base numbering: the arc's middle at (n + 8) / 4, O at 3 (n + 8) / 4.
CrossSection BreechesSectorOutline(const Point3D& O, double r, double a, int n);

class ItemClass1354 : public Item {
public:
    static constexpr int32_t TypeId = 1354;
    static constexpr int CurrentVersion = 3;
    static constexpr int Legs = 5;

    explicit ItemClass1354(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void readDimensions() override;
    void upgradeParameters() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;

    // Leg k's circle (1-based k) for n segments, its start on the +x side.
    CrossSection legCircle(int k, int n) const;
    // The legs' split indexes for n segments from the seam and the pieces options.
    std::vector<int32_t> splitIndexes(int n);

    // Working values of the last readDimensions; d[0] and offset[0] are unused.
    double Dm = 0, H = 0, Cm = 0, Cl = 0, A = 360;
    double d[Legs + 1] = {}, offset[Legs + 1] = {};
    int legCount = 0;
};
