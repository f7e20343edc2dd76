/*
 * Names the three display modes of attachment fields and scales a figure found for one attachment
 * up to the item's quantity. Both functions work on their arguments alone, apart from the
 * dictionary lookup.
 */
#include "reports/fields/AttachmentModes.h"

#include "foundation/Dictionary.h"
#include "reports/JobItemField.h"

bool AttachmentModeText(String& out, int mode, int oneMessage, int pieceMessage, int wholeMessage)
{
    switch (mode) {
    case FieldModeOnePiece: out = DictionaryText(oneMessage); return true;
    case FieldModePerCostUnit: out = pieceMessage ? String(DictionaryText(pieceMessage)) : String("*"); return true;
    case FieldModeWholeQuantity: out = DictionaryText(wholeMessage); return true;
    default: return false;
    }
}

double MoveOneToQuantity(double value, double quantity, int from, int to)
{
    // Only a value that starts as one piece is scaled: 2.5 with a quantity of 4 becomes 10 when
    // another mode is asked for.
    if (from != FieldModeOnePiece || to == from)
        return value;
    value *= quantity;
    if (to == FieldModeOnePiece && quantity != 0)
        value /= quantity;
    return value;
}
