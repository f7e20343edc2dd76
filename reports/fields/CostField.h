#pragma once
// The money side of the job item being reported: its cost parts with and without mark-ups, totals by the
// same masks that costing adds its lines with, extras, surcharge, supplier price and the booked amount.
// One value per item; every figure is money.

#include "database/ReportField.h"

class JobItem;

// The unit code of money (the base currency).
enum : uint32_t { FieldMoneyUnit = 0x40000 };

class CostField : public ReportField {
public:
    using ReportField::ReportField;
    CostField* clone() const override { return new CostField(*this); }

    int instanceCount(int) const override { return 1; }
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    void modeText(String& out, int mode) const override;

    // The value of a cost field id in its own display mode (per cost unit, one piece or the whole
    // quantity), and that mode; 0 and mode 0 for an id that is no cost field.
    static double ownValue(JobItem& item, int id, int& ownMode);
};
