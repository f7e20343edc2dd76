#pragma once
// The ancillary attached to the job item being reported (one instance when it has one): its record, the
// length it is charged by, its cost, weight and time, in the job item fields' display modes.

#include "database/ReportField.h"

class AncillaryField : public ReportField {
public:
    using ReportField::ReportField;
    AncillaryField* clone() const override { return new AncillaryField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    void modeText(String& out, int mode) const override;
    bool isMultiValue() const override { return true; }

    static UnitCode unitOfAncillaryField(int id);
};
