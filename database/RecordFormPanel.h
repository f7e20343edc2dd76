#pragma once
// The record form panel: one job item edited as a scrolling column of labelled editor groups, one group per
// report column of a selection set and per entry of a multi-entry field. The owner loads, validates and
// saves the panel like one control. Which editors a field gets is a table of rows (RecordFormFields.cpp);
// the tables above the database add the rows of their pickers with RegisterFormField.

#include "controls/Control.h"
#include "database/PanelGroup.h"
#include "database/SelectionSet.h"

#include <functional>
#include <vector>

// The system's sheet function is a macro of our class's name once <commctrl.h> is in.
#ifdef PropertySheet
#undef PropertySheet
#endif

class CaptionedDialog;
class FormHeader;
class FormRecord;
class ImageList;
class LayoutRule;
class MaterialSection;
class PropertySheet;
class RecordFormPanel;

constexpr unsigned MsgRecordChanged = 0x8019;
constexpr int FirstFormControlId = 400;

// What a field's builder works with: the group to fill for one entry and the ids to take.
struct FormFieldBuild {
    RecordFormPanel& panel;
    FormRecord& record;
    PanelGroup& group;
    int entry;
    int& nextId;

    // A new child rule for an editor (the panel places its editors itself).
    LayoutRule* rule() const;
    // Adds a made editor to the group; answers it.
    Control* add(Control* editor, bool watched = false, bool tabStop = true);
};

struct FormFieldRow {
    int fieldId = 0;
    // Fills the group; false when the field's condition fails (no group then).
    bool (*build)(FormFieldBuild& build) = nullptr;
    // The caption link's table: -1 not accepted, 0 accepted without change, 1 the item changed. Null: the
    // caption is plain text.
    int (*openTable)(RecordFormPanel& panel, FormRecord& record) = nullptr;
    // Fills the field's first editor again from its table (RecordFormPanel::refreshCostChoice). Null: none.
    void (*refill)(Control& editor) = nullptr;
};
// Adds a row, or replaces the row of the same field.
void RegisterFormField(const FormFieldRow& row);
const FormFieldRow* FindFormField(int fieldId);

// What a caption link opens: a sheet owned by the panel's top-level window, titled for the state of the tables
// (not loaded, read-only), holding the one page makePage adds. Answers whether every page accepted and, when
// given, pageAccepted holds for the page before the sheet goes. titleText: the dictionary number of the title.
bool RunFormTableSheet(RecordFormPanel& panel, const std::function<CaptionedDialog*(PropertySheet*)>& makePage,
                       const std::function<bool(CaptionedDialog&)>& pageAccepted = {}, int titleText = 3782);

class RecordFormPanel : public Control {
public:
    RecordFormPanel(Window* parent, LayoutRule* rule, FormRecord* record, int editMask, const SelectionSet* columns,
                    MaterialSection* section, int pageMode);
    ~RecordFormPanel() override;

    // Window and control operations.
    int onSize(WindowMessage& m) override;
    int onFocus(WindowMessage& m) override;
    int onEraseBackground(WindowMessage& m) override;
    int onCommand(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    Window* nextControl(Window* from, bool wrap) override;
    Window* previousControl(Window* from, bool wrap) override;
    int load() override;
    int save() override;
    int validate() override;
    using Control::onCommand;

    // names null keeps the names given before.
    void setRecord(FormRecord* item, int mask, const std::vector<String>* givenNames = nullptr,
                   FormHeader* jobHeader = nullptr);
    void setHeader(FormHeader* jobHeader, int mask);
    bool setColumns(const SelectionSet* set, bool rebuildNow);
    void setStatusChoices(const std::vector<int>& list);
    void rebuild();
    void layout(bool show);
    bool hasField(int fieldId) const;
    int groupOfField(int fieldId) const;
    int focusField(int fieldId);
    void focusedEditor(Control*& editor, int& fieldId) const;
    void scrollToGroup(int index);
    void scrollToControl(Control* control);
    void notifyItemChanged();

    // The editors of one group (Part of the field table); true when it got any.
    bool buildEditors(int fieldId, int& nextId, FormRecord* item, int entry, PanelGroup& group);
    bool fieldHasTable(int fieldId) const;
    // The link action: saves, opens the field's table and rebuilds when the item changed.
    bool openFieldTable(int fieldId);
    void browseDrawingFile();
    // One Tab step through the tab order; the new control, or null when there is none (or Ctrl is held).
    Control* tabStep(Control* from, bool forward, bool wrap);

    const DynPtrArray<PanelGroup>& groupList() const { return groups; }
    // The cost picker (field 229) filled again from the cost table: it selects the item's cost index when
    // asked and there is an item, else what it showed before; with takeFocus it takes the focus. False
    // without such a picker.
    bool refreshCostChoice(bool takeFromItem, bool takeFocus);
    const std::vector<Control*>& tabOrderList() const { return tabOrder; }
    FormRecord* record() const { return jobItem; }
    FormHeader* jobHeader() const { return header; }
    int editMaskValue() const { return editMask; }
    int pageModeValue() const { return pageMode; }
    const std::vector<String>& nameList() const { return names; }
    bool statusChoicesGiven() const { return statusGiven; }
    const std::vector<int>& statusChoiceList() const { return statusChoices; }
    MaterialSection* materialSection() const { return section; }
    ImageList* padlocks() const { return padlockImages; }
    bool radiusChanged() const { return radiusChangedFlag; }
    bool isBusy() const { return busy != 0; }
    // Handlers of the field editors.
    int onBrowse(WindowMessage& m);
    int onNameChange(WindowMessage& m);
    int onSecondPassClick(WindowMessage& m);

    // What field 80 shows: the parts' length, never stored back.
    double shownPartsLength = 0;

    // Row height and spacing in pixels (10 and 2 dialog units).
    static int rowHeight();
    static int rowSpacing();

private:
    int onScroll(WindowMessage& m);
    int onWatchedChange(WindowMessage& m);
    int onLockClick(WindowMessage& m);
    int onCaptionClick(WindowMessage& m);
    int onMaterialChange(WindowMessage& m);
    void makeCaption(PanelGroup& group, int& nextId);
    void makeLockButton(PanelGroup& group, int entry, int& nextId);
    void watch(Control* editor);
    void moveGroups(int position);
    void enableSecondMaterial();
    Window* stepOut(Window* from, bool forward, bool wrap);
    int entriesOf(FilterTerm& column, int fieldId, int recordOption, int& first);
    int visibleRows(int pitch);

    DynPtrArray<PanelGroup> groups{true, 32};    // owning, in display order
    std::vector<Control*> tabOrder;              // not owned
    SelectionSet columns;
    ImageList* padlockImages = nullptr;          // owned
    FormRecord* jobItem = nullptr;               // not owned
    FormHeader* header = nullptr;                // not owned
    int editMask = -1;
    int pageMode = -1;
    std::vector<String> names;
    std::vector<int> statusChoices;
    bool statusGiven = false;
    MaterialSection* section = nullptr;          // not owned
    int busy = 0;
    int layingOut = 0;
    bool radiusChangedFlag = false;
    int scrollPosition = 0;
};
