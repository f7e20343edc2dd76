#pragma once
// What the connector records ask of the ancillary table, in one place: the first ancillary of a kind (the
// older connector file's kind codes name ancillaries that way).

// The ancillary table's first record of the kind; 0 when there is none or no table.
int FirstAncillaryOfKind(int kind);
