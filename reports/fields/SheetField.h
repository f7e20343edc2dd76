#pragma once
// Fields of the nest sheet in the report row: its name, material and gauge, the sizes, areas and weights
// of the sheet and of what is laid on it, its share used, layout and strip counts, the machine's tally
// of its NC run, and the header of the job it came from.

#include "reports/JobField.h"

class Sheet;

class SheetField : public JobField {
public:
    using JobField::JobField;
    SheetField* clone() const override { return new SheetField(*this); }

    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    int choiceCount() const override;
    void choiceText(String& out, int index) const override;
    int choiceOfValue(int value) const override;
    int valueOfChoice(int index) const override;

    static UnitCode unitOfSheetField(int id);
    // The job field a source-job field of the sheet shows, 0 for other ids.
    static int sourceJobFieldOf(int id);
};

// Fields of a straight cut placed on a rip-shear sheet: where it runs from the sheet's origin, its place in
// the sheet's list of cuts, its name, and whether it runs across or along the sheet or is marked.
class PlacementField : public SheetField {
public:
    using SheetField::SheetField;
    PlacementField* clone() const override { return new PlacementField(*this); }

    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    int choiceCount() const override { return id == 443 ? 3 : 0; }
    void choiceText(String& out, int index) const override;
    int choiceOfValue(int value) const override { return ReportField::choiceOfValue(value); }
    int valueOfChoice(int index) const override { return ReportField::valueOfChoice(index); }
};

// The fields of the machine's tally of a sheet's NC run: the current tool line (the traverse for none)
// with its length, time and tool downs, the machine's name and the tool's names.
class SheetSummaryField : public JobField {
public:
    using JobField::JobField;
    SheetSummaryField* clone() const override { return new SheetSummaryField(*this); }

    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;

    static UnitCode unitOfSummaryField(int id);
};
