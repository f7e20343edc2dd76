#pragma once
// One ancillary that a job item's attachments use, as the ancillary export lists them: its record, kind,
// quantity, length, cost, weight and times for the row's job item. The row's ancillary use is set by the
// export for each line.

#include "database/ReportField.h"

#include <cstdint>

// What a job item uses of one ancillary record in one kind (gathered over all its attachments).
struct AncillaryUse {
    int32_t kind = 0;
    int32_t ancillaryIndex = 0;     // 1-based in the ancillary table
    double quantity = 0;
    double length = 0;
    double cost = 0;
    double weight = 0;
    double firstTime = 0;           // minutes
    double secondTime = 0;
};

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
