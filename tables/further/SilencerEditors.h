#pragma once
// Where silencers are chosen and edited: the pickers of a silencer for a job item's silencer reference and
// of an element for a silencer, the grid cell of an element number, the page's list of silencers or
// elements with its commands, the two record dialogs and the page itself. Everything works on the page's
// copy of the silencer table; without the right to change tables nothing changes and nothing goes back.

#include "controls/ComboBox.h"
#include "database/PickerCell.h"
#include "tables/components/SilencerTable.h"
#include "tables/further/FurtherEditors.h"

#include <vector>

class SilencerReference;
class TablePrintout;

// An entry of a silencer picker: its text and the record's 1-based number.
struct SilencerChoice {
    String text;
    int number;
};
// The elements of the position (inner 0, outer 1) in slot order by name.
std::vector<SilencerChoice> SilencerElementChoices(const SilencerTable& table, int position);
// The silencers for the reference's actual width: those offering it, else those of the nearest standard
// width, each "name [airway]" with the airway stretched to the actual width; the standard width and whether
// it only approximates go into the reference.
std::vector<SilencerChoice> SilencerChoicesFor(const SilencerTable& table, SilencerReference& reference);

class SilencerElementComboBox : public ComboBox {
public:
    // table: not owned; null: the current database's.
    SilencerElementComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                            const SilencerTable* table, int position, bool allowNone);
    void fill();

private:
    const SilencerTable* table;
    int position;
    bool allowNone;
};

class SilencerComboBox : public ComboBox {
public:
    SilencerComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* index,
                     const SilencerTable* table, bool allowNone, SilencerReference* reference);
    // Fills for the reference (null: lists nothing but the none entry).
    void fill();
    // Binds to another reference's silencer number and fills for it.
    void rebind(SilencerReference* reference);

private:
    const SilencerTable* table;
    bool allowNone;
    SilencerReference* reference;   // not owned
};

// An element number in a grid: the element's name, message 2463 for a number that differs, message 38
// (with "*" for a number other than 0) without one; edited with the elements of one position.
class SilencerElementCell : public RecordPickerCell {
public:
    SilencerElementCell(Multibox* grid, int* index, const SilencerTable* table, int position, int tabOrder);

protected:
    bool recordText(int index, String& out) const override;
    ComboBox* makePicker(Window* pane, LayoutRule* rule, int* bound) override;

private:
    const SilencerTable* table;   // not owned
    int position;
};

class SilencerEditor : public RecordGridDialog {
public:
    SilencerEditor(Window* owner, Silencer& record, const SilencerTable& table);

protected:
    void fillRows() override;
    String* nameField() override;

private:
    Silencer& record;
    const SilencerTable& silencers;
};

class SilencerElementEditor : public RecordGridDialog {
public:
    SilencerElementEditor(Window* owner, SilencerElement& record);

protected:
    void fillRows() override;
    String* nameField() override;

private:
    SilencerElement& record;
    std::unique_ptr<DynPtrArray<String>> positions;
};

// The construction settings of the parts list on dialog 2122, edited in a working copy that OK puts into
// the table, with the right to change tables only (without it the fields only show).
class SilencerSettingsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2122;
    enum : int { MaterialId = 3413, OptionId = 3414 };

    SilencerSettingsDialog(Window* owner, SilencerTable& table);
    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    SilencerTable& table;
    double settings[SilencerTable::SettingCount];
    int material;
    int gauge;
    int option;
};

class SilencerListView : public ListView {
public:
    enum : int { ModeSilencers = 0, ModeElements = 1 };

    SilencerListView(Window* parent, LayoutRule* rule, int controlId, SilencerTable& table);

    void refill() override;
    void setMode(int mode);
    int mode() const { return listMode; }
    // The 1-based numbers of the selected records of the shown list, in display order.
    std::vector<int> selectedNumbers();

    // The commands; the changing ones need the right to change tables. Answers what they changed.
    int newRecord();
    bool editSelected();
    int deleteSelected(bool quiet = false);
    int clearOrigins(bool quiet = false);
    void fillPrintout(TablePrintout& out, bool selectedOnly);
    void print(bool selectedOnly);

    int compareItems(const ListViewItem& a, const ListViewItem& b, int column) override;
    void onItemActivate() override;
    bool fillItemContextMenu(Menu& menu) override;

private:
    void showRow(int displayIndex, int number);
    String originOf(int number) const;
    int onNew(WindowMessage&);
    int onEdit(WindowMessage&);
    int onDelete(WindowMessage&);
    int onClear(WindowMessage&);
    int onPrint(WindowMessage&);

    SilencerTable& records;   // not owned
    int listMode = ModeSilencers;
};

// The silencer page of the defaults sheet: silencers and elements tabs over one list, new, print and the
// settings (button 2550). OK puts the copy back into the database's table and saves it, with the right to change tables.
class SilencerPage : public TableCopyPage<SilencerTable, SilencerListView> {
public:
    static constexpr int SettingsId = 2550;
    explicit SilencerPage(PropertySheet* sheet);
    int onInit(WindowMessage& m) override;

protected:
    SilencerListView* makeView(LayoutRule* rule) override;
    void storeCopy() override;

private:
    int onSettings(WindowMessage&);
};

// The record form's caption link of field 491: a sheet with the silencer page; 1 when it closed with OK.
int OpenSilencerPage(RecordFormPanel& panel, FormRecord& record);
