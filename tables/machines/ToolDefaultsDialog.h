#pragma once
// The tool defaults dialog: the four default tool tables of the set-up, and for one stem at a time its three
// lead sets and its two cutting sides. It edits a copy of the tool defaults bound to the lead table given
// (the database's, or the lead set editor's copy), and writes it back on OK.

#include "controls/CaptionedDialog.h"
#include "foundation/String.h"
#include "tables/machines/ToolDefaults.h"

class ComboBox;
class LeadTable;
class ToolTableComboBox;

class ToolDefaultsDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2067;

    static constexpr int CaptionText = 2763;

    // edited and leads stay the caller's. The dialog of its own:
    ToolDefaultsDialog(Window* parent, ToolDefaults& edited, LeadTable& leads);
    // A page of the cutting options, whose OK and Cancel are the sheet's; leads is the lead set page's
    // working table, so the sets being edited there are offered here.
    ToolDefaultsDialog(PropertySheet* sheet, ToolDefaults& edited, LeadTable& leads);

    int onInit(WindowMessage& m) override;
    // On a sheet the lead sets may have changed on their own page meanwhile.
    int onSetActive() override;
    // On OK the copy replaces the edited tool defaults when every field passed; the default stems that are
    // not empty go into the set-up either way.
    int validate() override;

    // The lead set lists filled again from the lead table (it may have changed on another page), with the
    // shown stem's names selected.
    void refillLeadSets();
    // The shown stem's entry into the lead set and side combos (the entry is made when the stem is new).
    void showStem();

    const String& shownStem() const { return shown; }
    const ToolDefaults& copy() const { return working; }

private:
    void prepare();
    int onDefaultChosen(WindowMessage& m);
    int onStemChosen(WindowMessage& m);
    int onEntryChanged(WindowMessage& m);
    // The shown stem's entry from the five combos.
    void storeEntry();

    ToolDefaults& edited;   // not owned
    LeadTable& leads;       // not owned
    ToolDefaults working;
    String defaultStems[4];
    String shown;
    ToolTableComboBox* defaultCombos[4] = {};   // children of the dialog
    ToolTableComboBox* stemCombo = nullptr;
    ComboBox* setCombos[3] = {};
    ComboBox* sideCombos[2] = {};
};
