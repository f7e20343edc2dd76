#pragma once
// One value per cut run of the layout in the report row, as NC output measured them: whether the run is
// straight or circular, its length and its radius.

#include "reports/fields/PartLayoutField.h"

class PathRun;

class LayoutEntryField : public PartLayoutField {
public:
    using PartLayoutField::PartLayoutField;
    LayoutEntryField* clone() const override { return new LayoutEntryField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    int choiceCount() const override { return id == 800 ? 2 : 0; }
    void choiceText(String& out, int index) const override;
    bool isMultiValue() const override { return true; }

private:
    const PathRun* runAt(int index) const;
};
