#pragma once
// The unit choice bound to a UnitCode variable: which units it offers for the bound code, which one is
// selected, and what a choice stores back. This holds the list itself; the drop-down control that shows
// it mirrors entries, selection and enabled state.

#include "database/UnitCode.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class UnitComboBox {
public:
    struct Entry {
        String text;
        UnitCode code;
    };

    // allowAll offers both systems (and for money every currency), else the bound code's own system.
    UnitComboBox(UnitCode* variable, bool allowAll);
    ~UnitComboBox();
    UnitComboBox(const UnitComboBox&) = delete;
    UnitComboBox& operator=(const UnitComboBox&) = delete;

    // Binds another variable and answers the previous one; the list follows with fill().
    UnitCode* bind(UnitCode* variable);
    // Rebuilds the list for the bound code.
    void fill();
    // Adds the units of a family from step 0 up to the first without a text.
    void addFamily(UnitCode family);
    // Shows the variable's unit: re-binds when its kind changed, then selects it.
    void toControl();
    // Stores the selected unit into the variable.
    void fromControl();

    int count() const { return entries.count(); }
    const Entry* entry(int index) const { return entries.at(index); }

    DynPtrArray<Entry> entries;   // owning
    int selection = -1;
    bool enabled = false;
    UnitCode shown = UnitCodeUnset;
    UnitCode family = UnitCodeUnset;

private:
    void clear();
    void add(const char* text, UnitCode code);

    UnitCode* variable = nullptr;   // not owned
    bool allowAll = false;
};
