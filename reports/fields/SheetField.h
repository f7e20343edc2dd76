#pragma once
// Fields of the nest sheet in the report row: its name, material and gauge, the sizes and areas of the
// sheet and of what is laid on it, its share used and its layout count.

#include "database/ReportField.h"

class SheetField : public ReportField {
public:
    using ReportField::ReportField;
    SheetField* clone() const override { return new SheetField(*this); }

    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;

    static UnitCode unitOfSheetField(int id);
};
