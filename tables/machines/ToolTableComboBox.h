#pragma once
// The drop-down list of tool tables by tool type: under each of the seven types (with headers) the bare
// type code, which the NC output resolves to the machine's default table of that type, then every table of
// that type found on the machine given (or on every machine of the database), each stem once. Bound to a
// stem: loading selects the entry of that stem, saving writes the chosen entry's stem.

#include "controls/ComboBox.h"

#include <vector>

class Machine;

// A tool table as the choosers list it.
struct ToolTableListing {
    String stem;
    String name;
};

// The tables of a tool type (stem beginning with its code) on the machine given, or on every machine of
// the current database, each stem once, in machine and table order.
std::vector<ToolTableListing> ToolTablesOfType(const Machine* machine, int type);

class ToolTableComboBox : public ComboBox {
public:
    // machine: not owned; none lists the tables of every machine. Fills itself at once.
    ToolTableComboBox(Window* parent, int itemId, String* stem, Machine* machine, bool headers);

    // Empties and refills the list.
    void fill();
    // The selected entry's stem into the bound string (empty when nothing is selected).
    int save() override;
    // Selects the first entry whose stem equals the bound string exactly; no selection when none does.
    int load() override;

    // The stem of an entry; empty out of range.
    String stemAt(int index) const;
    int entryCount() const { return int(stems.size()); }
    void setStem(String* stem) { bound = stem; }

private:
    String* bound;                // not owned
    Machine* machine;             // not owned
    bool headers;
    std::vector<String> stems;    // parallel to the entries
};
