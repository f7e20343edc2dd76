#pragma once
// One value per round or oval shell of the job item being reported (the connector strips and shells its
// build collected): its name, shape, blank flag, diameters, lengths and girths, its seam and connector.

#include "reports/JobField.h"

class RolledShell;

class SeamConnectorField : public JobField {
public:
    using JobField::JobField;
    SeamConnectorField* clone() const override { return new SeamConnectorField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    bool isMultiValue() const override { return true; }

private:
    const RolledShell* shellAt(int index) const;
};
