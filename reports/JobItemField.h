#pragma once
// Fields of the job item being reported (the context's record): its identity texts, material and gauge,
// references, cost class and group, flags and kind, the fields of the job it came from, and its measures,
// quantities, times and the values its item object computes. Values computed in the field's default
// display mode move to the mode asked for (one piece, per cost unit, the whole quantity).

#include "database/ReportField.h"

class JobItem;

enum : int { FieldModeOnePiece = 0x1000, FieldModePerCostUnit = 0x2000, FieldModeWholeQuantity = 0x3000 };

class JobItemField : public ReportField {
public:
    using ReportField::ReportField;
    JobItemField* clone() const override { return new JobItemField(*this); }

    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    int choiceCount() const override;
    void choiceText(String& out, int index) const override;
    int choiceOfValue(int value) const override;
    int valueOfChoice(int index) const override;
    void modeText(String& out, int mode) const override;
    bool isMultiValue() const override;

    // A gauge as the item fields show it: its name when it has a gauge number, else its thickness in unit.
    void gaugeText(String& out, int material, int gauge, UnitCode unit) const;
    // A number as a measure of this field shows it, whatever its flags.
    void formatDecimalText(String& out, double value) const { formatDecimal(out, value); }
    // The unit code of a field id of this class (unset for the ones without a unit).
    static UnitCode unitOfField(int id);
    // The text of an item display mode (one piece, per cost unit, whole quantity); false for another mode.
    static bool itemModeText(String& out, int mode);
    // A value computed in mode from moved to mode to for the item (0 modes and equal modes keep it).
    static double moveMode(const JobItem& item, double value, int from, int to);

private:
    const JobItem* item() const;
    // The value in the field's own unit and default mode.
    double rawValue(const JobItem& item, int id) const;
};
