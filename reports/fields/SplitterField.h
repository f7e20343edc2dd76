#pragma once
// One value per splitter set of the job item being reported: its record, its vanes' sizes and count, and
// the fixings that hold them.

#include "database/ReportField.h"

class SplitterField : public ReportField {
public:
    using ReportField::ReportField;
    SplitterField* clone() const override { return new SplitterField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    int choiceCount() const override { return id == 128 ? 2 : 0; }
    void choiceText(String& out, int index) const override;
    void modeText(String& out, int mode) const override;
    bool isMultiValue() const override { return true; }

    static UnitCode unitOfSplitterField(int id);
};
