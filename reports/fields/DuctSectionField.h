#pragma once
// One value per section of the job item's run, the supports along it standing for the section list: the
// section's length, its position and the duct's sizes there, and its record number.

#include "database/ReportField.h"

class DuctSectionField : public ReportField {
public:
    using ReportField::ReportField;
    DuctSectionField* clone() const override { return new DuctSectionField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    bool isMultiValue() const override { return true; }
};
