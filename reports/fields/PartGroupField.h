#pragma once
// Fields of the part group of the report row (a part cut as several job parts): which member the row's
// part is, out of the item's count of parts, and the name of the whole part the members came from.

#include "reports/JobField.h"

class JobItem;

class PartGroupField : public JobField {
public:
    using JobField::JobField;
    PartGroupField* clone() const override { return new PartGroupField(*this); }

    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int) const override { return UnitCode(UnitCodeUnset); }

private:
    // The group's own job item, else the row's.
    const JobItem* groupItem() const;
};
