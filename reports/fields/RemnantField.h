#pragma once
// Fields of the remnant record in the report row (remnant lists and labels): material, gauge, usable
// share, size, count, name and the file's time.

#include "database/ReportField.h"

class RemnantField : public ReportField {
public:
    using ReportField::ReportField;
    RemnantField* clone() const override { return new RemnantField(*this); }

    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;

    static UnitCode unitOfRemnantField(int id);
};
