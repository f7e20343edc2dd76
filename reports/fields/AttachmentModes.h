#pragma once
// Display modes of the attachment fields: the texts of one attachment, one piece and the whole quantity,
// and the move of a value found for one attachment to the item's quantity.

#include "foundation/String.h"

// The mode's text from the three messages (0 for the piece mode shows "*"); false for another mode.
bool AttachmentModeText(String& out, int mode, int oneMessage, int pieceMessage, int wholeMessage);

// A value found for one attachment (from 0x1000) taken to the item's quantity, then back to one when that
// is asked (a quantity of 0 keeps the whole value). Other modes leave it.
double MoveOneToQuantity(double value, double quantity, int from, int to);
