#pragma once
// One value per part of the job item being reported: its size, costed area and weight, counts, material,
// gauge and whether it is insulation. The instance index picks the part in the item's part list.

#include "reports/JobItemField.h"

class JobPart;

class ItemPartField : public JobItemField {
public:
    using JobItemField::JobItemField;
    ItemPartField* clone() const override { return new ItemPartField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    int choiceCount() const override { return id == 908 ? 2 : 0; }
    void choiceText(String& out, int index) const override;
    int choiceOfValue(int value) const override { return value; }
    int valueOfChoice(int index) const override { return index; }
    void modeText(String& out, int mode) const override;
    bool isMultiValue() const override { return true; }

    static UnitCode unitOfPartField(int id);

private:
    JobPart* partAt(int index) const;
};
