#pragma once
// One value per damper of the job item being reported: its record, label, whether one is fitted, its
// gauge in the item's material and its net length.

#include "database/ReportField.h"

class DamperField : public ReportField {
public:
    using ReportField::ReportField;
    DamperField* clone() const override { return new DamperField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    int choiceCount() const override { return id == 381 ? 2 : 0; }
    void choiceText(String& out, int index) const override;
    void modeText(String& out, int mode) const override;
    bool isMultiValue() const override { return true; }
};
