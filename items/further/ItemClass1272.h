#pragma once
// A breeches with gored legs: the main end (M1 by M2, round or flat oval, in the plane y = 0 about the
// origin, the duct up y) parts at a crotch into two legs, each an oval segmented bend of its own size, throat
// radius, angle and gore count: leg 1 turns towards +x about its bend centre C1 = (M1/2 + R1, 0, 0), leg 2
// towards -x about C2 = -(M1/2 + R2, 0, 0). The crotch is where the two heels meet: each leg starts at the
// angle a at which its heel reaches it, its first gore developed as a surface from its first joint to its
// half of the main end and the crotch. An optional straight outlet between the legs only moves them apart.
// Patterns 821 and 2821 are round (2821 at least 8 gores a leg), 2831 is model-only.
//
// Dimensions: 0 and 1 the main, 2 and 3 the outlet, 4-7 the legs' widths and depths, 8 the overall length
// (hidden, computed), 9 and 10 the legs' lengths (special: computed), 11 and 12 the throat radii, 13 and 14
// the angles, 15 the main's extension, 16 unused, 17 and 18 the straights after the legs' last gores.
// Options: 0-3 how the main, the outlet and the legs are measured, 4 and 5 the gores, 6 gores joined or
// apart, 7 the section marks.

#include "items/model/CrossSection.h"
#include "items/model/Item.h"

#include <memory>

class OvalSegmentedBend;

class ItemClass1272 : public Item {
public:
    static constexpr int32_t TypeId = 1272;

    explicit ItemClass1272(int32_t patternNumber = 0);
    ~ItemClass1272() override;

    int32_t classId() const override { return TypeId; }
    int category() override;
    int kind() override;
    double length() override;
    int connectorKind(int i) override;
    double costMeasure() override;
    int takeDimensionRecord(const DimensionRecord& record) override;
    void readDimensions() override;
    void upgradeParameters() override;
    void developFlatPattern() override;
    int checkDimensions(int showMessages) override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;

    struct Sections {
        CrossSection U, leg[3], half[3];
    };
    // The main end, each present leg's first joint and its crotch half, n segments; the legs' components
    // made afresh.
    Sections buildSections(int n);
    // Leg k's bend centre.
    Point3D legCentre(int k) const;

    // Working values of the last readDimensions; index 1 and 2 the legs.
    double M1 = 0, M2 = 0, outletWidth = 0, outletDepth = 0, overall = 0;
    double W[3] = {}, D[3] = {}, R[3] = {}, A[3] = {}, legLength[3] = {}, remainder[3] = {};
    double d[3] = {}, a[3] = {}, halfAngle[3] = {};
    int gores[3] = {}, legEnd[3] = {}, outletEnd = 0;
    bool present[3] = {}, hasOutlet = false, overallGiven = false, lengthGiven[3] = {};
    // The distance from the origin to the crotch point and its direction.
    double crotchReach = 0, crotchAngle = 90;
    std::unique_ptr<OvalSegmentedBend> bend[3];
};
