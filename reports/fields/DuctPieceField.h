#pragma once
// The values of one piece of a job item's straight-duct cutting list: its number, width, length, area,
// weight, size and label. The report rows put the current piece (a DuctPiece) into the record context.

#include "foundation/String.h"
#include "reports/JobField.h"

#include <cstdint>
#include <vector>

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

// A section of the item's split as its pieces are cut from it: the section's length (the girths of its
// pieces, wrapped round the duct, joined by seams), the pieces' lengths, and the seam allowances at the
// section's start and end (of the seam references there, on their sides). All 0 without a split.
struct DuctPieceSection {
    double length = 0;
    std::vector<double> pieceLengths;
    double startAllowance = 0, endAllowance = 0;
};
DuctPieceSection DuctPieceSectionOf(const JobItem& item, const DuctPiece& piece);
double DuctPieceSectionLength(const JobItem& item, const DuctPiece& piece);
// The split's width the piece is made in, along the duct: the full sections' width, or the last section's
// with the allowances of the item's first two connectors added; 0 without a split.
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
