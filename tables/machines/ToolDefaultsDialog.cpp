/*
 * Edits the set-up's four default stems and, for one stem at a time, the lead sets and cutting
 * sides kept for it. The stem in shown is the key that ties the steps together: showStem reads its
 * entry from the working copy into five combos, and storeEntry writes them back under the same
 * stem. A change of shown therefore has to be followed by showStem, or the next edit would file
 * the old stem's values under the new one. validate carries the working copy and the stems back to
 * their owners.
 */
#include "tables/machines/ToolDefaultsDialog.h"

#include "controls/ComboBox.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "tables/machines/LeadTable.h"
#include "tables/machines/ToolTableComboBox.h"

#include <windows.h>

#include <algorithm>

namespace {

enum : int {
    DefaultCombos0 = 2672,
    DefaultCombos1 = 2666,
    DefaultCombos2 = 2667,
    DefaultCombos3 = 2669,
    StemCombo = 2663,
    FirstSetCombo = 3023,
    SecondSetCombo = 3114,
    ThirdSetCombo = 3116,
    FirstSideCombo = 2974,
    SecondSideCombo = 2976,
};

// Position i means the same default stem here, in SetupStems and in defaultStems, so a change of
// order has to be made in the combos and the stems together.
const int DefaultComboIds[4] = {DefaultCombos0, DefaultCombos1, DefaultCombos2, DefaultCombos3};
const int SetComboIds[3] = {FirstSetCombo, SecondSetCombo, ThirdSetCombo};
const int SideComboIds[2] = {FirstSideCombo, SecondSideCombo};
// The cutting sides 0, 1 and 2.
const int SideTexts[3] = {1520, 1521, 1522};

// The set-up's four default stems, in the order of the combos.
String* SetupStems(Setup& setup, int i)
{
    // Pointers rather than copies let prepare read and validate write through the same mapping; i
    // must be 0 to 3, as it is not checked.
    String* stems[4] = {&setup.defaultLayer, &setup.defaultLayerAlt, &setup.defaultLayerKind1,
                        &setup.defaultLayerKind2};
    return stems[i];
}

// Selects the text, adding it first when the combo lacks it.
void SelectAdding(ComboBox& combo, const String& text)
{
    int index = -1;
    for (int i = 0; i < combo.count() && index < 0; ++i)
        if (combo.itemText(i).equals(text))
            index = i;
    // A name that the lead table lacks is still selected this way; with nothing selected, the next
    // storeEntry would replace it by the none name.
    if (index < 0)
        index = combo.addText(text.c_str());
    combo.setCurSel(index);
}

}  // namespace

ToolDefaultsDialog::ToolDefaultsDialog(Window* parent, ToolDefaults& editedDefaults, LeadTable& leadTable)
    : CaptionedDialog(parent, ResourceRef(TemplateId), 1, 1), edited(editedDefaults), leads(leadTable)
{
    prepare();
}

ToolDefaultsDialog::ToolDefaultsDialog(PropertySheet* sheet, ToolDefaults& editedDefaults, LeadTable& leadTable)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(CaptionText)), edited(editedDefaults),
      leads(leadTable)
{
    prepare();
}

int ToolDefaultsDialog::onSetActive()
{
    // Before the window exists there are no combos to fill; onInit does the first fill itself.
    if (propertySheet() && handle())
        refillLeadSets();
    return CaptionedDialog::onSetActive();
}

void ToolDefaultsDialog::prepare()
{
    working.assign(edited);
    working.setLeadTable(&leads);
    Setup& setup = GetDatabase().setup();
    for (int i = 0; i < 4; ++i)
        defaultStems[i] = *SetupStems(setup, i);
    shown = defaultStems[0];
}

int ToolDefaultsDialog::onInit(WindowMessage&)
{
    const bool mayChange = UserHasRights(RightChangeTables);
    for (int i = 0; i < 4; ++i) {
        // The combo keeps its choice in defaultStems[i]: save writes it there, and validate reads
        // it from there.
        defaultCombos[i] = new ToolTableComboBox(this, DefaultComboIds[i], &defaultStems[i], nullptr, true);
        defaultCombos[i]->load();
        defaultCombos[i]->onSelect(this, &ToolDefaultsDialog::onDefaultChosen);
        // Opening the list also counts as choosing, so the combo's stem comes into view without a
        // change of default.
        defaultCombos[i]->onDropDown(this, &ToolDefaultsDialog::onDefaultChosen);
    }
    stemCombo = new ToolTableComboBox(this, StemCombo, &shown, nullptr, true);
    stemCombo->onSelect(this, &ToolDefaultsDialog::onStemChosen);
    for (int i = 0; i < 3; ++i) {
        setCombos[i] = new ComboBox(this, SetComboIds[i]);
        setCombos[i]->onSelect(this, &ToolDefaultsDialog::onEntryChanged);
    }
    for (int i = 0; i < 2; ++i) {
        sideCombos[i] = new ComboBox(this, SideComboIds[i]);
        for (int text : SideTexts)
            sideCombos[i]->addText(TheDictionary().text(text));
        sideCombos[i]->onSelect(this, &ToolDefaultsDialog::onEntryChanged);
    }
    // Runs after the combos are made, because showStem checks stemCombo but uses the set and side
    // combos unchecked.
    refillLeadSets();
    // On a sheet OK and Cancel are the sheet's own.
    if (propertySheet())
        for (int id : {IDOK, IDCANCEL})
            if (HWND button = GetDlgItem(handle(), id))
                DestroyWindow(button);
    // Without the right to change the tables only the stem shown may be chosen.
    if (!mayChange) {
        for (ComboBox* combo : defaultCombos)
            combo->enable(false);
        for (ComboBox* combo : setCombos)
            combo->enable(false);
        for (ComboBox* combo : sideCombos)
            combo->enable(false);
    }
    return 1;
}

void ToolDefaultsDialog::refillLeadSets()
{
    const char* none = NoneLeadSetName();
    bool hasNone = leads.findSet(none, true) >= 0;
    for (ComboBox* combo : setCombos) {
        if (!combo)
            return;
        combo->clear();
        for (const LeadSet* set : leads.sets)
            if (set && !set->name.isEmpty())
                combo->addText(set->name.c_str());
        // The none name is offered once: from the table when a set bears it, otherwise added here,
        // so sets A and B give A, B and the none name.
        if (!hasNone)
            combo->addText(none);
    }
    showStem();
}

void ToolDefaultsDialog::showStem()
{
    if (!stemCombo)
        return;
    stemCombo->load();
    String names[3];
    int32_t choices[2] = {0, 0};
    working.get(shown.c_str(), names[0], names[1], names[2], choices[0], choices[1]);
    for (int i = 0; i < 3; ++i)
        SelectAdding(*setCombos[i], names[i]);
    // A stored choice outside 0 to 2 shows as no selection: 3 gives -1, which storeEntry would
    // turn into 0 on the next edit.
    for (int i = 0; i < 2; ++i)
        sideCombos[i]->setCurSel(choices[i] >= 0 && choices[i] <= 2 ? choices[i] : -1);
}

void ToolDefaultsDialog::storeEntry()
{
    String names[3];
    for (int i = 0; i < 3; ++i) {
        names[i] = setCombos[i]->itemText(-1);
        if (names[i].isEmpty())
            names[i] = NoneLeadSetName();
    }
    int32_t choices[2];
    for (int i = 0; i < 2; ++i)
        choices[i] = std::max(sideCombos[i]->getCurSel(), 0);
    working.set(shown.c_str(), names[0].c_str(), names[1].c_str(), names[2].c_str(), choices[0], choices[1]);
}

int ToolDefaultsDialog::onDefaultChosen(WindowMessage& m)
{
    for (int i = 0; i < 4; ++i)
        if (defaultCombos[i] && defaultCombos[i]->controlId() == int(LOWORD(m.wParam))) {
            defaultCombos[i]->save();
            // An empty choice leaves the shown stem and its entry as they are.
            if (!defaultStems[i].isEmpty()) {
                shown = defaultStems[i];
                showStem();
            }
        }
    return 1;
}

int ToolDefaultsDialog::onStemChosen(WindowMessage&)
{
    stemCombo->save();
    showStem();
    return 1;
}

int ToolDefaultsDialog::onEntryChanged(WindowMessage&)
{
    storeEntry();
    return 1;
}

int ToolDefaultsDialog::validate()
{
    int refused = CaptionedDialog::validate();
    if (!refused)
        edited.assign(working);
    Setup& setup = GetDatabase().setup();
    for (int i = 0; i < 4; ++i) {
        // The combos are null when the page was never opened; defaultStems then still holds what
        // prepare read.
        if (defaultCombos[i])
            defaultCombos[i]->save();
        if (!defaultStems[i].isEmpty())
            *SetupStems(setup, i) = defaultStems[i];
    }
    return refused;
}
