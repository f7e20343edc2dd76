#pragma once
// One value per seam of the job item being reported: its name, its length along the item's parts and
// what it costs, weighs and takes to make and fit, in the job item fields' display modes.

#include "database/ReportField.h"

class SeamField : public ReportField {
public:
    using ReportField::ReportField;
    SeamField* clone() const override { return new SeamField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    void modeText(String& out, int mode) const override;
    bool isMultiValue() const override { return true; }

    static UnitCode unitOfSeamField(int id);
};
