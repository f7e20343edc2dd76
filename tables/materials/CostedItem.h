#pragma once
// What the supplier, ancillary and time tables read of a job item to price it. The job item lies above
// the tables and implements this; tests set its measures directly.

#include "database/UnitCode.h"

class CostedItem {
public:
    virtual ~CostedItem() = default;

    // Width and depth of the item's largest connection for its connection shape.
    virtual void largestConnectionSize(double& width, double& depth) const = 0;
    virtual int connectionShapeKind() const = 0;
    // The costing measure (length), the area and the weight the item is costed by.
    virtual double itemMeasure() const = 0;
    virtual double areaMeasure() const = 0;
    virtual double weightMeasure() const = 0;
    virtual double metalWeight() const = 0;
    // The n-th (1-based) parameter value the item copied from its item object; 0 when it has none.
    virtual double copiedParameter(int n) const = 0;
    // The two size values of the n-th (1-based) connection; false when there is none.
    virtual bool connectionSizes(int n, double& first, double& second) const = 0;
    // The item object's second length; -1000000 without an item object.
    virtual double secondLength() const = 0;
    // Whether a layer with the applies-to code counts for the item: 3 every item, 1 items made in-house
    // (not excluded from cutting), 2 items bought in, 0 none.
    virtual bool appliesTo(int code) const = 0;
    virtual int costedMaterial() const = 0;
    virtual int costedGauge() const = 0;
};

// What a table's measure kind takes of the item; each table numbers its kinds its own way.
enum MeasureQuantity : int {
    MeasureNone, MeasureParameter1, MeasureParameter2, MeasureParameter3, MeasureArea, MeasureWeight,
    MeasureThickness, MeasureGaugeNumber, MeasureConnection1First, MeasureConnection1Second,
    MeasureConnection2First, MeasureConnection2Second, MeasureConnection3First, MeasureConnection3Second,
    MeasureLarger, MeasureSmaller, MeasureSum, MeasurePerimeter, MeasureDiagonal, MeasureItemLength,
    MeasureSecondLength, MeasureDensity
};

// The unit a quantity comes in: lengths, area 0x101, mass 0x10100, unset for counts and the rest.
UnitCode NaturalUnit(MeasureQuantity quantity);
// The quantity of the item; -1000000 when it cannot be taken (a missing connection, no item object).
// Width and depth are those of the largest connection; gauge and material come from the material table.
double ItemMeasureOf(MeasureQuantity quantity, const CostedItem& item);
// The same, converted into the axis unit when both it and the natural unit are set.
double MeasureInUnit(MeasureQuantity quantity, const CostedItem& item, UnitCode axisUnit);
