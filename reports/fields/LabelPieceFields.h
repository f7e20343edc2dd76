#pragma once
// The fields of the oversize and decoiler labels: the piece of a decoiler-made item ("1/3 (2)"), and the
// picture of the part as it was before it was split, drawn as the part picture draws a part. Without the
// label's piece or split part they show nothing.

#include "reports/fields/PartPictureField.h"

// Their ids in the report field catalogue.
enum : int { DecoilerPieceFieldId = 5030, OversizePictureFieldId = 5031 };

class DecoilerPieceField : public ReportField {
public:
    using ReportField::ReportField;
    DecoilerPieceField* clone() const override { return new DecoilerPieceField(*this); }

    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
};

class OversizePictureField : public PartPictureField {
public:
    using PartPictureField::PartPictureField;
    OversizePictureField* clone() const override { return new OversizePictureField(*this); }

    // No placement: the whole part lies on no sheet.
    double numericValue(int, int, UnitCode, int) const override { return -1; }

protected:
    const Part* pictureSource() const override;
    void makeParts(const PictureElement& element) override;
};
