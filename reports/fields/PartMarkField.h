#pragma once
// One value per DT mark of the job part in the report row: whether it has a size, its size, how many
// sizes the part's marks have, its centre on the part and, for a part laid on a sheet, on the sheet.
// PartMarkField reads the nest report's part; ItemPartMarkField the same marks under the item part ids.

#include "reports/fields/PartLayoutField.h"

class JobPart;
class PartMark;

class PartMarkField : public PartLayoutField {
public:
    using PartLayoutField::PartLayoutField;
    PartMarkField* clone() const override { return new PartMarkField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    bool isMultiValue() const override { return true; }

protected:
    // The value of a mark field id (the 421 series) in the base length unit; lengthField says whether it
    // is a length.
    double markValue(int id, int index, bool& lengthField) const;
    // A length converted into unit, a count as it is.
    double shown(double value, bool lengthField, UnitCode unit) const;
};

class ItemPartMarkField : public PartMarkField {
public:
    using PartMarkField::PartMarkField;
    ItemPartMarkField* clone() const override { return new ItemPartMarkField(*this); }

    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
};
