#pragma once
// A straight round duct of diameter D and length L with a flat recess in one side: over the length W from P,
// the wall is cut away down to the chord at depth H below the surface and closed by a flat plate whose two
// end walls are the circular segments cut off. The duct is developed with the opening of width W by the
// arc b round it; the plate with its end walls unfolded along its short sides.
//
// Frame: the duct's axis along +x from end 1 at the origin, the recess on the +y side; angles round the duct
// in the y-z plane from +z towards +y.

#include "items/model/Item.h"

class Point3D;

class ItemClass1335 : public Item {
public:
    static constexpr int32_t TypeId = 1335;
    static constexpr int32_t CurrentVersion = 2;
    enum : int { Diameter, DuctLength, Extension1, Extension2, RecessLength, RecessDepth, RecessPosition };
    enum : int { FirstSeam, Pieces, Allowance, EdgeValue, NotchValue, NotchSize, SplitEdges };

    explicit ItemClass1335(int32_t patternNumber = 0);

    int32_t classId() const override { return TypeId; }
    int category() override { return CategoryRound; }
    void upgradeParameters() override;
    void readDimensions() override;
    int checkDimensions(int showMessages) override;
    void developFlatPattern() override;
    void fillModel(Pattern3d* model) override;
    void declareConnectors() override;
    double length() override;
    int addConnectionPoints(DynPtrArray<ConnectionPoint>& list) override;

    // The duct's seam angles: the first seam and steps of 360 / pieces in whole degrees, in [0, 360).
    std::vector<double> seamAngles();
    // The opening is cut (and the recess modelled) only when it has a length and a depth.
    bool hasOpening() const { return H > 0 && W > 0; }

    // Working values of the last readDimensions (angles in degrees): a the angle of the duct's circle the
    // recess takes, c the plate's width across the duct, b the opening's width round it.
    double D = 0, R = 0, L = 0, e1 = 0, e2 = 0, W = 0, H = 0, P = 0;
    double a = 0, c = 0, b = 0;

private:
    void drawPlate();
};
