#include "reports/fields/LabelPieceFields.h"

#include "database/RecordContext.h"
#include "geometry/Part.h"
#include "jobs/LabelPieces.h"

void DecoilerPieceField::valueText(String& out, int, int, UnitCode, int) const
{
    const RecordContext* context = recordContext();
    const DecoilerPiece* piece = context ? context->decoilerPiece : nullptr;
    out = piece ? piece->text() : String();
}

const Part* OversizePictureField::pictureSource() const
{
    const RecordContext* context = recordContext();
    const OversizeGroup* group = context ? context->oversizeGroup : nullptr;
    return group ? group->wholePart() : nullptr;
}

void OversizePictureField::makeParts(const PictureElement&)
{
    // The whole part is kept as it was drawn: its copies are both the output and the outline under it.
    const Part* whole = pictureSource();
    output.reset(whole->clone(PartSelectableOnly));
    reference.reset(whole->clone(PartSelectableOnly));
}
