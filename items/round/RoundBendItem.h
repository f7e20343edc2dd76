#pragma once
// What the round gored bends share: dimension 0 the diameter, 1 the radius (the throat's or the centreline's
// by the owner's switch, with the special values "a throat of D" and "a throat of D / 2"), 2 the angle; the
// two conventions moving the radius by half the diameter; the dimensions set by kind; and the connectors
// of a bend (ends 1 and 2 round, the joints between gores).

#include "items/model/Item.h"

class SegmentedBend;

class RoundBendItem : public Item {
public:
    static constexpr int BendDiameter = 0, BendRadius = 1, BendAngle = 2;

    int setValueByKind(int valueKind, double value, int a, int end) override;
    int connectorKind(int i) override;
    void radiusToThroat() override;
    void radiusToCentre() override;

protected:
    // The throat radius for the working diameter: the special values resolved to D and D / 2 (of the nominal
    // diameter given, or D), a plain value read in the owner's convention; the fallback shows the radius in
    // that convention.
    double resolveThroat(double diameter, double nominal = -1);
    // The joint connector, the two round ends and, with seam, the seam.
    void declareBendConnectors(bool seam);
    // Connector reference 1 joins the gores: two joint edges for each of the n - 1 joints.
    void setJointQuantity(int gores);
    // The gores of a segmented bend in the model, end 1 at the origin, and their annotations: the diameter,
    // the radius, the connectors at the middle joint and the ends, the seam, the centreline arc and the
    // extension lines (the outlet's from the end of the last piece: `outlet`, the end of the gores without one).
    void buildGoredModel(Pattern3d& model, SegmentedBend& bend, const Point3D* outlet = nullptr);
    // The radius moves by delta unless it holds a special value, and takes the label.
    void moveRadius(double delta, int label);
};
