#pragma once
// Fields of one placed part of a nest: the layout in the report row, its job part, the job item and the
// sheet. Sizes, areas and path length of the laid part, its numbers on the sheet, the job part's extents,
// material and gauge, and counts.

#include "database/ReportField.h"

class JobPart;

class PartLayoutField : public ReportField {
public:
    using ReportField::ReportField;
    PartLayoutField* clone() const override { return new PartLayoutField(*this); }

    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    int choiceCount() const override { return id == 186 || id == 5018 ? 2 : 0; }
    void choiceText(String& out, int index) const override;

    static UnitCode unitOfLayoutField(int id);
    // The row's job part (the nest entry's part), when the row has a job item too.
    JobPart* jobPart() const;

private:
    // The value in the field's unit; false when the id is not one of the layout fields.
    double layoutValue(int id) const;
};
