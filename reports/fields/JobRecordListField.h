#pragma once
// Fields of a job's stages (the dated records of its header), one instance per stage: 458 the tick with
// its date, 5001 the done choice, 5002 the date, 5013 the stage's name.

#include "database/ReportField.h"

class DatedRecord;

class JobRecordListField : public ReportField {
public:
    using ReportField::ReportField;
    JobRecordListField* clone() const override { return new JobRecordListField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    int choiceCount() const override { return id == 5001 ? 2 : 0; }
    void choiceText(String& out, int index) const override;
    bool isMultiValue() const override { return true; }

private:
    // The stage at the instance; none without a job or past the end.
    const DatedRecord* stage(int index) const;
};
