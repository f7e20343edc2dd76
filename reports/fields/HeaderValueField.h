#pragma once
// The values of the shop's own header fields, one instance per definition: 438 the job item's, 439 the
// job's, 440 the job header of the sub-job the item came from.

#include "database/ReportField.h"

class CustomFieldValue;

class HeaderValueField : public ReportField {
public:
    using ReportField::ReportField;
    HeaderValueField* clone() const override { return new HeaderValueField(*this); }

    int instanceCount(int id) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    bool isMultiValue() const override { return true; }

private:
    // The value at the instance of the owner's list; none without the owner or outside the list.
    const CustomFieldValue* value(int id, int index) const;
};
