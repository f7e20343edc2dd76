#pragma once
// What the connector records ask of the ancillary table, in one place: the records they name (the none
// record for 0 or an empty slot), the first ancillary of a kind (the older connector file's kind codes
// name ancillaries that way), and the take-off walk over a joint's ancillaries (ConnectorAncillaries.cpp).

class Ancillary;

// The current database's ancillary record of a 1-based index; a record that applies no rate when there
// is none (or no table).
const Ancillary& AncillaryRecordOrNone(int index);
// The ancillary table's first record of the kind; 0 when there is none or no table.
int FirstAncillaryOfKind(int kind);
