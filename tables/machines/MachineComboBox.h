#pragma once
// The drop-down list of the database's machines, for windows where the user picks one: each machine's
// name, "*" for the set-up's default machine, and its plug-in's description in brackets. Bound to the
// machine's index (each item's data).

#include "controls/ComboBox.h"

class Machine;

// An item's text: "name* (description)", with the dictionary's "unknown" when the plug-in does not load.
String MachineComboText(const Machine& machine, bool isDefault);

class MachineComboBox : public ComboBox {
public:
    // index: the chosen machine's index (may be null). Fills itself at once; load selects the bound index.
    MachineComboBox(Window* parent, int itemId, int* index);

    // Empties and refills the list from the current database.
    void fill();
};
