#pragma once
// One value per airturn set of the job item being reported (or the one airturn the report row names):
// its record, its place in the item's list, and its cost, weight and times, per airturn or for the
// item's quantity.

#include "database/ReportField.h"

class AirturnReference;
class JobItem;

class AirturnField : public ReportField {
public:
    using ReportField::ReportField;
    AirturnField* clone() const override { return new AirturnField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    void modeText(String& out, int mode) const override;
    bool isMultiValue() const override { return true; }

    static UnitCode unitOfAirturnField(int id);

private:
    // The row's airturn for every index when it names one, else the item's at the index.
    const AirturnReference* airturnAt(int index) const;
};
