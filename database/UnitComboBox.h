#pragma once
// The unit chooser beside a value: a drop-down list bound to a UnitCode variable, offering the units
// compatible with the bound code. The list itself (entries, selection, enabled) is kept here and mirrored
// into the control, so that it also works without a window.

#include "controls/ComboBox.h"
#include "database/UnitCode.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

class UnitComboBox : public ComboBox {
public:
    struct Entry {
        String text;
        UnitCode code;
    };

    // On the dialog item controlId of parent (no window with a null parent or a negative id). allowAll
    // offers both systems (and for money every currency), else the bound code's own system. Binds the
    // variable and fills the list; load shows the variable's unit.
    UnitComboBox(Window* parent, int controlId, UnitCode* variable, bool allowAll);
    // The list alone, without a window.
    UnitComboBox(UnitCode* variable, bool allowAll) : UnitComboBox(nullptr, -1, variable, allowAll) {}
    ~UnitComboBox() override;

    // The binding slots: the variable's unit shown, the chosen unit stored.
    int load() override;
    int save() override;

    // Binds another variable and answers the previous one; the list follows with fill().
    UnitCode* bind(UnitCode* variable);
    // Rebuilds the list for the bound code: an unset code gives one disabled entry, message 38.
    void fill();
    // Adds the units of a family from step 0 up to the first without a text.
    void addFamily(UnitCode family);
    // Shows the variable's unit: re-binds when its kind changed, then selects it.
    void toControl();
    // Stores the selected unit into the variable; a length of the installation's system is stored without
    // system bits, so that it follows the installation.
    void fromControl();
    // The unit chosen in the list, the variable left as it was (a page asks before it takes it).
    UnitCode chosenUnit();

    int count() const { return entries.count(); }
    const Entry* entry(int index) const { return entries.at(index); }

    DynPtrArray<Entry> entries;   // owning
    int selection = -1;
    bool enabled = false;
    UnitCode shown = UnitCodeUnset;
    UnitCode family = UnitCodeUnset;

private:
    void clearEntries();
    void add(const char* text, UnitCode code);
    // Both systems' families, or every currency of the set-up.
    void addSystems();
    // Entries, selection and enabled state into the window.
    void mirror();

    UnitCode* unitVariable = nullptr;   // not owned
    bool allowAll = false;
};
