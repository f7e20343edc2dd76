#pragma once
// The supports along the run of the job item being reported (one instance when it has a support
// reference): the record, the count, the record's components (ancillary names, pieces and lengths), and
// their cost, weight and times per support, per piece or for the item's quantity.

#include "database/ReportField.h"

class SupportField : public ReportField {
public:
    using ReportField::ReportField;
    SupportField* clone() const override { return new SupportField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    void modeText(String& out, int mode) const override;
    bool isMultiValue() const override { return true; }

    static UnitCode unitOfSupportField(int id);
    // A value found in mode from moved to mode to: one support, one piece, the whole quantity.
    static double moveSupportMode(double value, int supports, double quantity, int from, int to);
};
