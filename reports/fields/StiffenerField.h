#pragma once
// One value per stiffening position of the job item being reported, walking its stiffener references in
// order: the reference's record, sizes and lengths, and what the record makes of the position (frame
// members, tie bars, corners, fixings, cost, weight and times).

#include "database/ReportField.h"

class JobItem;
class StiffenerPosition;
class StiffenerReference;

class StiffenerField : public ReportField {
public:
    using ReportField::ReportField;
    StiffenerField* clone() const override { return new StiffenerField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    void modeText(String& out, int mode) const override;
    bool isMultiValue() const override { return true; }

    static UnitCode unitOfStiffenerField(int id);
    // Instance index: position index of the reference that holds it, walking the references in order;
    // false past the last position.
    static bool positionOf(const JobItem& item, int index, const StiffenerReference*& reference,
                           const StiffenerPosition*& position);
};
