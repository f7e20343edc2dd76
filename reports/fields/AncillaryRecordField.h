#pragma once
// One ancillary that a job item's attachments use, as the ancillary export lists them: its record, kind,
// quantity, length, cost, weight and times for the row's job item. The row's ancillary use is set by the
// export for each line.

#include "database/ReportField.h"
#include "tables/components/Ancillary.h"

#include <cstdint>

class AncillaryRecordField : public ReportField {
public:
    using ReportField::ReportField;
    AncillaryRecordField* clone() const override { return new AncillaryRecordField(*this); }

    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    UnitCode unitCode(int index) const override;
    int choiceCount() const override { return id == 473 ? 11 : 0; }
    void choiceText(String& out, int index) const override;
    int choiceOfValue(int value) const override;
    int valueOfChoice(int index) const override;
    void modeText(String& out, int mode) const override;

    static UnitCode unitOfAncillaryField(int id);

private:
    const AncillaryUse* use() const;
};
