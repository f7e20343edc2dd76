/*
 * Reports the size, area, weight and label of one piece of a job item's straight-duct cutting
 * list. Two things must be in the record context: the job item and the current DuctPiece. Width
 * and length come from the item's split when the piece belongs to one, otherwise from the first
 * connector and the item's own length. Area and weight are derived from those two, so a change to
 * either measure reaches them as well.
 */
#include "reports/fields/DuctPieceField.h"

#include "database/Database.h"
#include "database/Units.h"
#include "items/model/Item.h"
#include "jobs/JobItem.h"
#include "reports/fields/PictureRules.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/Seam.h"
#include "tables/components/SeamReference.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

String DuctPiece::label() const
{
    return DuctPieceLabel(sectionIndex, sectionCount, pieceIndex, piecesInSection);
}

// The result describes the whole section and is the same for every piece in the split. Without a
// split, or for a piece outside it, the default section with zeros and no lengths is returned.
DuctPieceSection DuctPieceSectionOf(const JobItem& item, const DuctPiece& piece)
{
    DuctPieceSection section;
    const DuctSplit* split = item.blankList;
    if (!split || !piece.inSplit)
        return section;
    for (const GirthPiece* girth : split->pieces) {
        // Lengths stay in split order, and their sum is the section's length: girths of 400, 600
        // and 400 give 1400.
        section.pieceLengths.push_back(girth->girth);
        section.length += girth->girth;
    }
    // A seam kind of 1 joins on the reference's second side.
    auto allowanceAt = [&](int32_t seam, int32_t kind) {
        const SeamReference* reference = item.seamOfNumber(seam);
        // A seam number with no reference adds no allowance.
        return reference ? reference->record()->allowance(kind == 1 ? 1 : 0) : 0.0;
    };
    // The section starts at the first piece's first seam and ends at the last piece's second seam.
    // Seams between pieces are not reported here.
    if (const GirthPiece* first = split->pieces.at(0))
        section.startAllowance = allowanceAt(first->seam1, first->seamKind1);
    if (const GirthPiece* last = split->pieces.at(split->pieces.count() - 1))
        section.endAllowance = allowanceAt(last->seam2, last->seamKind2);
    return section;
}

double DuctPieceSectionLength(const JobItem& item, const DuctPiece& piece)
{
    return DuctPieceSectionOf(item, piece).length;
}

double DuctPieceSplitWidth(const JobItem& item, const DuctPiece& piece)
{
    const DuctSplit* split = item.blankList;
    if (!split)
        return 0;
    if (piece.fullWidth)
        return split->sectionLength;
    const double last = split->remainder;
    // A remainder of 300 with allowances of 25 and 25 gives 350. A remainder of 0 means there is
    // no shorter last section, so the allowances must not be added on their own.
    return last != 0 ? last + item.connectorRecordAllowance(0) + item.connectorRecordAllowance(1) : 0;
}

namespace {
// Uses the first connector of the main list, and gives 0 when there is none.
double DuctPieceConnectorWidth(const JobItem& item)
{
    const ConnectorReference* first = item.connectors.at(0);
    return first ? first->endWidth : 0;
}

// Takes its width from the split or the connector by the same inSplit flag that DuctPieceLength()
// tests, so both measures come from the same source.
double DuctPieceWidth(const JobItem& item, const DuctPiece& piece)
{
    return piece.inSplit ? DuctPieceSplitWidth(item, piece) : DuctPieceConnectorWidth(item);
}

double DuctPieceLength(const JobItem& item, const DuctPiece& piece)
{
    if (piece.inSplit)
        return DuctPieceSectionLength(item, piece);
    return item.item ? item.item->length() : 0;
}
}

UnitCode DuctPieceField::unitOfPieceField(int id)
{
    switch (id) {
    case 167: case 168: case 171: return UnitCode(BaseLength);
    case 169: return UnitCode(LargeArea);
    case 170: return UnitCode(0x10100);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode DuctPieceField::unitCode(int) const
{
    return unitOfPieceField(id);
}

const DuctPiece* DuctPieceField::piece() const
{
    // A result that is not null also shows that the job item is set, which is why callers cast
    // contextObject() without testing it again.
    return contextObject() ? static_cast<const DuctPiece*>(ductPiece()) : nullptr;
}

double DuctPieceField::numericValue(int id, int, UnitCode unit, int) const
{
    if (id == -1)
        id = this->id;
    const DuctPiece* p = piece();
    if (!p)
        return 0;
    const auto& item = *static_cast<const JobItem*>(contextObject());
    double value = 0;
    switch (id) {
    // Piece numbers are stored from 0 and shown from 1. The early return skips the unit step, as a
    // number has no unit.
    case 166: return p->pieceNumber + 1;
    case 167: value = DuctPieceWidth(item, *p); break;
    case 168: value = DuctPieceLength(item, *p); break;
    case 169:
        // Width times length is in BaseArea, while the field's own unit is LargeArea. Converting
        // here lets the common step below start from the own unit.
        value = CurrentUnits().convert(DuctPieceWidth(item, *p) * DuctPieceLength(item, *p), UnitCode(BaseArea),
                                       UnitCode(LargeArea));
        break;
    case 170: {
        const MaterialTable* materials = MaterialsOf(GetDatabase());
        // The weight is 0 when the material table or the item's material is not found.
        const Material* material = materials ? materials->materialSlot(item.material) : nullptr;
        value = material ? material->weight(item.gauge, DuctPieceWidth(item, *p) * DuctPieceLength(item, *p)) : 0;
        break;
    }
    case 171: value = DuctPieceWidth(item, *p) * DuctPieceLength(item, *p); break;
    default: return 0;
    }
    const UnitCode own = unitOfPieceField(id);
    // An unset unit leaves the value in the field's own unit, which valueText() relies on when it
    // picks the unit to format with.
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    return value;
}

void DuctPieceField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    if (id == -1)
        id = this->id;
    out = "";
    const DuctPiece* p = piece();
    if (!p)
        return;
    const auto& item = *static_cast<const JobItem*>(contextObject());
    // The label and the joined size are built here because neither is a single number.
    if (id == 172) {
        out = p->label();
        return;
    }
    if (id == 171) {
        String width, length;
        format(width, DuctPieceWidth(item, *p), UnitCode(BaseLength));
        format(length, DuctPieceLength(item, *p), UnitCode(BaseLength));
        out.appendFormat("%s x %s", width.c_str(), length.c_str());
        return;
    }
    // Value and format must use the same unit. With none asked for, numericValue() does not
    // convert and the own unit is used for formatting too.
    format(out, numericValue(id, index, unit, mode), unit.isSet() ? unit : unitOfPieceField(id));
}
