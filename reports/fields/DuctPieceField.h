#pragma once
// The values of one piece of a job item's straight-duct cutting list: its number, width, length, area,
// weight, size and label. The report rows put the current piece (a DuctPiece) into the record context.

#include "foundation/String.h"
#include "reports/JobField.h"

#include <cstdint>

class JobItem;

// One row of the cutting list: where the piece lies among the item's sections and their pieces.
struct DuctPiece {
    int32_t sectionIndex = 0;      // 0-based
    int32_t sectionCount = 1;
    int32_t pieceIndex = 0;        // in the section
    int32_t piecesInSection = 1;
    int32_t fullWidth = 1;
    int32_t inSplit = 0;           // a piece of the item's split
    int32_t pieceNumber = 0;       // 0-based over the item

    // Section number and count, with the piece number in parentheses when the section has two or more.
    String label() const;
};

// The section length and piece width a piece of the split has: the item's full or last section, the
// piece's girth (0 where the split has no such piece); both 0 without a split.
double DuctPieceSectionLength(const JobItem& item, const DuctPiece& piece);
double DuctPieceSplitWidth(const JobItem& item, const DuctPiece& piece);

class DuctPieceField : public JobField {
public:
    using JobField::JobField;
    DuctPieceField* clone() const override { return new DuctPieceField(*this); }

    UnitCode unitCode(int index) const override;
    static UnitCode unitOfPieceField(int id);
    // In the field's own unit, converted to unit when that differs; 0 without job item or piece.
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    // 171 the width and length joined by " x ", 172 the label; empty without job item or piece.
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;

private:
    const DuctPiece* piece() const;
};
