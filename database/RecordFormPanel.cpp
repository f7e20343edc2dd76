/*
 * Shows one record as a scrolling column of rows, each with an optional caption, its editors and
 * perhaps a padlock. A rebuild turns the chosen columns into groups by running the registered
 * field rows, then places the controls and loads them. The editors are bound to the record's own
 * members, so saving writes into it, after which the record works out what depends on them. A busy
 * flag keeps changes made by building and loading from passing for the user's. Tab movement
 * follows a list made during the rebuild and hands over to the surrounding dialog at its ends.
 */
#include "database/RecordFormPanel.h"

#include "controls/Button.h"
#include "controls/CaptionedDialog.h"
#include "controls/ComboBox.h"
#include "controls/PropertySheet.h"
#include "controls/ScrollBar.h"
#include "controls/StaticText.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/FormRecord.h"
#include "database/MaterialSection.h"
#include "database/ReportField.h"
#include "database/TakeoffSettings.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "framework/Bitmap.h"
#include "framework/Dialog.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

constexpr unsigned PanelStyle = 0x46210000; // WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_VSCROLL | WS_TABSTOP
constexpr unsigned LinkStyle = 0x4000020B;
constexpr unsigned CaptionStyle = 0x40000002;
constexpr int OpenPadlockBitmap = 2012;
constexpr int ClosedPadlockBitmap = 2013;
constexpr int ParameterField = 28;
constexpr int MaterialField = 5;
constexpr int SpecificationField = 19;
constexpr int SecondMaterialField = 9;
constexpr int RadiusField = 148;
constexpr int SecondPassField = 5028;

IntPair DialogPixels(int x, int y)
{
    IntPair out;
    IntPair(x, y).dialogToPixels(out);
    return out;
}

// The padlock: an owner-drawn button showing the panel's open or closed padlock for its group's lock word.
class PadlockButton : public PushButton {
public:
    // The images and the group are borrowed and must outlive the button. The group's state is read
    // at each drawing, so a changed lock needs no more than a repaint.
    PadlockButton(Window* parent, int id, ImageList* images, const PanelGroup* group)
        : PushButton(parent, LayoutRule::constructWithRect(IntRect()), 0x40000000 | BS_OWNERDRAW, nullptr, id),
          images(images), group(group)
    {
    }
    int drawItem(void* record) override
    {
        auto* item = static_cast<DRAWITEMSTRUCT*>(record);
        if (!item)
            return 0;
        FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
        if ((item->itemState & ODS_FOCUS) != 0)
            DrawFocusRect(item->hDC, &item->rcItem);
        if (images && images->handle()) {
            // Centres the 14 pixel image: a button 30 pixels wide leaves (30 - 14) / 2 = 8 on the
            // left.
            const int x = item->rcItem.left + (item->rcItem.right - item->rcItem.left - 14) / 2;
            const int y = item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - 14) / 2;
            ImageList_DrawEx(images->handle(), group->lockImage(), item->hDC, x, y, 14, 14, CLR_NONE, CLR_NONE,
                             (item->itemState & ODS_DISABLED) ? ILD_BLEND50 : ILD_TRANSPARENT);
        }
        return 1;
    }

private:
    ImageList* images;         // the panel's
    const PanelGroup* group;   // the group that owns this button
};

// Restores the old value instead of 0, because guards nest: load takes one inside rebuild, and the
// panel must still be busy when load returns.
struct BusyGuard {
    int& flag;
    int saved;
    explicit BusyGuard(int& flag) : flag(flag), saved(flag) { flag = 1; }
    ~BusyGuard() { flag = saved; }
};

} // namespace

LayoutRule* FormFieldBuild::rule() const
{
    // An empty rectangle will do, as layout gives the control its place later.
    return LayoutRule::constructWithRect(IntRect());
}

Control* FormFieldBuild::add(Control* editor, bool watched, bool tabStop)
{
    group.addEditor(editor, watched, tabStop);
    return editor;
}

RecordFormPanel::RecordFormPanel(Window* parent, LayoutRule* rule, FormRecord* record, int mask,
                                 const SelectionSet* set, MaterialSection* materialSection, int mode)
    : Control(parent, rule, PanelStyle, 0), editMask(mask), pageMode(mode), section(materialSection)
{
    // The window class has to be known before create makes the window.
    setControlClass("STATIC");
    create();
    setTabRoot(true);
    padlockImages = new ImageList(IntPoint(14, 14), ILC_MASK | ILC_COLOR24, 2, 2);
    // The order fixes the image numbers: the open padlock is 0, the closed one 1.
    for (int id : {OpenPadlockBitmap, ClosedPadlockBitmap})
        padlockImages->addBitmap(new Bitmap(ResourceRef(id)), nullptr, true, Colour(192, 192, 192));
    if (ScrollBar* bar = ensureVerticalScrollBar<ScrollBar>())
        bar->onScroll(this, &RecordFormPanel::onScroll);
    if (section)
        section->addChangeHandler(this, &RecordFormPanel::onMaterialChange);
    // No rebuild yet, since setRecord does it next. The columns have to be in place by then,
    // because the rebuild walks them.
    setColumns(set, false);
    setRecord(record, mask);
}

RecordFormPanel::~RecordFormPanel()
{
    // The section is not the panel's to delete, but its handlers point at this panel and its item
    // came from here, so both are taken back.
    if (section) {
        section->removeHandlersOf(this);
        section->setItem(nullptr, true);
    }
    // The padlock buttons in the groups borrow the image list, so the groups go first.
    groups.deleteAllObjects();
    if (padlockImages) {
        padlockImages->destroy();
        delete padlockImages;
    }
}

int RecordFormPanel::rowHeight() { return DialogPixels(0, 10).y; }

int RecordFormPanel::rowSpacing() { return DialogPixels(0, 2).y; }

void RecordFormPanel::setRecord(FormRecord* item, int mask, const std::vector<String>* givenNames,
                                FormHeader* jobHeader)
{
    jobItem = item;
    editMask = mask;
    header = jobHeader;
    // Null keeps the names given earlier, which is how setColumns and openFieldTable rebuild
    // without losing them.
    if (givenNames)
        names = *givenNames;
    rebuild();
}

// Shows the header alone: with no item, the extra fields (439) are the one column that still gets
// editors.
void RecordFormPanel::setHeader(FormHeader* jobHeader, int mask)
{
    jobItem = nullptr;
    header = jobHeader;
    editMask = mask;
    rebuild();
}

bool RecordFormPanel::setColumns(const SelectionSet* set, bool rebuildNow)
{
    // A null set changes nothing, so the constructor may be given none.
    if (!set)
        return false;
    columns.copyFrom(*set);
    if (rebuildNow)
        setRecord(jobItem, editMask, nullptr, header);
    return true;
}

void RecordFormPanel::setStatusChoices(const std::vector<int>& list)
{
    // Used from the next rebuild on; the editors already shown stay as they are.
    statusChoices = list;
    statusGiven = true;
}

bool RecordFormPanel::hasField(int fieldId) const { return columns.contains(fieldId); }

// A field with several entries has a group for each, and this gives the first. -1 means the field
// has no row, which also happens when its column is chosen but its row made no editors.
int RecordFormPanel::groupOfField(int fieldId) const
{
    for (int i = 0; i < groups.count(); ++i)
        if (groups.at(i)->fieldId == fieldId)
            return i;
    return -1;
}

// Which entries a column yields: a fixed entry of a multi-entry field, else 0 .. count - 1.
int RecordFormPanel::entriesOf(FilterTerm& column, int fieldId, int recordOption, int& first)
{
    first = 0;
    ReportField* field = column.table();
    // A column fixed to entry 2 yields first = 2 and a count of 1, so just that entry is shown.
    if (field->isMultiValue() && column.record()->instanceIndex >= 0) {
        first = column.record()->instanceIndex;
        return 1;
    }
    // One entry more than exist: with 3 extra fields the rows run from 0 to 3.
    if (header && fieldId == 439)
        return header->extraFieldCount() + 1;
    // One try per column is enough here: without an item buildEditors makes nothing and the group
    // is dropped.
    if (!jobItem)
        return 1;
    switch (fieldId) {
    case ParameterField:
        // orderParameters also sets the order that the parameter rows ask for by entry, so it has
        // to run before they are built.
        return jobItem->hasItemObject() ? jobItem->orderParameters(recordOption)
                                        : static_cast<int>(jobItem->storedParameters().size());
    case 438:
        return jobItem->extraFieldCount() + 1;
    default:
        return jobItem->entryCount(fieldId);
    }
}

void RecordFormPanel::rebuild()
{
    // Only a shown panel suspends its drawing: turning drawing back on marks a hidden window visible
    // without showing it, and its new children would never be painted.
    const bool shown = IsWindowVisible(handle()) != 0;
    if (shown)
        suspendRedraw();
    // New controls send change messages while they are created and loaded, and these must not lock
    // groups or report a changed item.
    BusyGuard guard(busy);
    // Holds bare pointers to the old rows' controls, so it is emptied before the rows are
    // replaced.
    tabOrder.clear();
    scrollPosition = 0;
    if (ScrollBar* bar = verticalScrollBar<ScrollBar>())
        bar->setPosition(0, false, false);
    const int recordOption = GetDatabase().takeoff().recordOption;
    if (section)
        section->setItem(jobItem, true);

    // The ids start over at each rebuild but are unique within the panel, because the handlers
    // find a group by its control's id.
    int nextId = FirstFormControlId;
    bool materialBuilt = false;
    // The new groups are gathered apart and take the place of the old ones when all columns are
    // done.
    DynPtrArray<PanelGroup> built(true, 32);
    for (int c = 0; c < columns.columns.count(); ++c) {
        FilterTerm& column = *columns.columns.at(c);
        ReportField* field = column.table();
        if (!field)
            continue;
        const int fieldId = field->id;
        int first = 0;
        const int count = entriesOf(column, fieldId, recordOption, first);
        PanelGroup* spare = nullptr; // a group of an earlier entry that got no editors
        for (int j = first; j < first + count; ++j) {
            if (fieldId == 259 && jobItem && jobItem->hasItemObject() && !jobItem->seamWanted(j))
                continue;
            const int savedEntry = column.record()->instanceIndex;
            // The caption text depends on the entry, so the index is lent to the column for one
            // call. Left in place it would look like a column fixed to that entry, and the next
            // rebuild would show no other.
            column.record()->instanceIndex = field->isMultiValue() ? j : savedEntry;
            const String caption = column.displayText();
            column.record()->instanceIndex = savedEntry;

            PanelGroup* group = spare ? spare : new PanelGroup(caption.c_str(), SplitTwoThirds, fieldId);
            // A spare group still carries the caption of the entry it was made for.
            group->caption = caption;
            spare = nullptr;
            if (!buildEditors(fieldId, nextId, jobItem, j, *group)) {
                spare = group;
                continue;
            }
            if (fieldId == MaterialField)
                materialBuilt = true;
            if (fieldId == SpecificationField && section) {
                section->ready = true;
                // Tells the section that the material's row came before the specification's in the
                // chosen columns.
                if (materialBuilt)
                    section->materialFirst = true;
            }
            // Comes after the editors because their rows may change the caption: a check box
            // empties it, a parameter puts in its own name.
            if (!group->caption.isEmpty())
                makeCaption(*group, nextId);
            if (group->lockTable && jobItem)
                makeLockButton(*group, j, nextId);
            // An edit bit of 0x4 passes a mask of 0x6 (the and gives 0x4) but not one of 0x2 (it
            // gives 0), which disables the whole group.
            if (group->editBit != 0 && (group->editBit & editMask) == 0)
                group->disableAll();
            for (int e = 0; e < group->editors.count(); ++e)
                if (group->tabStops[static_cast<size_t>(e)])
                    tabOrder.push_back(group->editors.at(e));
            // The padlock follows its row's editors in the Tab order.
            if (group->lockButton)
                tabOrder.push_back(group->lockButton);
            built.insertAt(group);
        }
        // A spare left by the last entry was not put among the built groups, so it is deleted
        // here.
        delete spare;
    }
    groups.copyPointers(built);
    built.setSize(0);

    layout(true);
    // The section goes on from the next free id, so its controls do not share one with the rows.
    if (section)
        section->build(this, nextId, nullptr);
    load();
    // The rows paint with the panel's next paint, not here: a form rebuilt more than once before its window
    // idles (an add, then the next working item shown) paints once.
    if (shown) {
        resumeRedraw(false, true);
        RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    } else {
        invalidate();
    }
}

void RecordFormPanel::makeCaption(PanelGroup& group, int& nextId)
{
    // A field with a table behind it gets a link as its caption, and clicking that opens the
    // table.
    if (fieldHasTable(group.fieldId)) {
        auto* link = new LinkButton(this, LayoutRule::constructWithRect(IntRect()), LinkStyle, group.caption.c_str(),
                                    nextId++);
        link->setHandler(this, &RecordFormPanel::onCaptionClick);
        group.captionControl = link;
    } else {
        group.captionControl = new StaticText(this, LayoutRule::constructWithRect(IntRect()), CaptionStyle,
                                              group.caption.c_str(), nextId++);
    }
}

void RecordFormPanel::makeLockButton(PanelGroup& group, int entry, int& nextId)
{
    // The address of the record's own lock word, so switching the padlock changes the record
    // directly. A record without one for this entry gets no button.
    group.lockWord = jobItem->lockFlag(group.lockTable, entry);
    if (!group.lockWord)
        return;
    auto* button = new PadlockButton(this, nextId++, padlockImages, &group);
    button->setHandler(this, &RecordFormPanel::onLockClick);
    group.lockButton = button;
}

void RecordFormPanel::watch(Control* editor)
{
    // A list reports a pick and an edit box its typing by different codes of WM_COMMAND; the third
    // handler takes the message some editors send instead.
    const int id = editor->controlId();
    editor->addHandler(this, &RecordFormPanel::onWatchedChange, WM_COMMAND, id, CBN_SELCHANGE);
    editor->addHandler(this, &RecordFormPanel::onWatchedChange, WM_COMMAND, id, EN_CHANGE);
    editor->addHandler(this, &RecordFormPanel::onWatchedChange, 0x8001u);
}

bool RecordFormPanel::buildEditors(int fieldId, int& nextId, FormRecord* item, int entry, PanelGroup& group)
{
    // Remembered so that a failed row loses just what it added itself.
    const int before = group.editors.count();
    if (header && fieldId == 439) {
        if (Control* editor = header->makeExtraFieldEditor(entry, this, LayoutRule::constructWithRect(IntRect()),
                                                           nextId)) {
            ++nextId;
            group.addEditor(editor, false, true);
        }
    } else if (item) {
        const FormFieldRow* row = FindFormField(fieldId);
        FormFieldBuild build{*this, *item, group, entry, nextId};
        if (row && row->build && !row->build(build)) {
            // The condition failed: whatever the row made goes again.
            while (group.editors.count() > before)
                group.editors.removeAt(-1, true);
            // These pointers belong to editors just deleted. tabStops runs parallel to the
            // editors, so it is cut back to the same length.
            group.watched.clear();
            group.tabStops.resize(static_cast<size_t>(before));
            return false;
        }
    }
    for (Control* c : group.watched)
        watch(c);
    // A row that reports success without making an editor counts as failed too, and the panel then
    // shows no group for it.
    return group.editors.count() > before;
}

bool RecordFormPanel::fieldHasTable(int fieldId) const
{
    const FormFieldRow* row = FindFormField(fieldId);
    return row && row->openTable;
}

bool RunFormTableSheet(RecordFormPanel& panel, const std::function<CaptionedDialog*(PropertySheet*)>& makePage,
                       const std::function<bool(CaptionedDialog&)>& pageAccepted, int titleText)
{
    Dictionary& dictionary = TheDictionary();
    String title(dictionary.text(titleText));
    // An unloaded database is named before a missing right, so one reason at most appears. It is
    // put in brackets after the title, and the sheet opens all the same.
    const int why = GetDatabase().isNotLoaded() ? 2960 : !UserHasRights(RightChangeTables) ? 1407 : 0;
    if (why)
        title.appendFormat(" (%s)", dictionary.text(why));
    PropertySheet sheet(panel.topLevelWindow(), title.c_str(), PSH_NOAPPLYNOW, false);
    sheet.setInitialSize(IntPair(270, 220));
    CaptionedDialog* page = makePage(&sheet);
    if (!page)
        return false;
    sheet.addPage(page);
    sheet.run(1);
    // pageAccepted runs once every page has been accepted, and its answer can still turn the
    // result to false. Without it, acceptance of the pages is enough.
    return sheet.allAccepted() && (!pageAccepted || pageAccepted(*page));
}

bool RecordFormPanel::refreshCostChoice(bool takeFromItem, bool takeFocus)
{
    constexpr int CostField = 229;
    for (PanelGroup* group : groups) {
        if (!group || group->fieldId != CostField)
            continue;
        auto* picker = dynamic_cast<ComboBox*>(group->editors.at(0));
        if (!picker)
            return false;
        const int shown = picker->getCurSel();
        // The choice is remembered by its data, because refilling may move it: an entry with data
        // 12 in row 3 is found again in row 4.
        const intptr_t before = shown >= 0 ? picker->itemData(shown) : 0;
        if (const FormFieldRow* row = FindFormField(CostField); row && row->refill)
            row->refill(*picker);
        // Either the record's value is shown again or the choice from before the refill; with
        // nothing chosen before, the list stays without a choice.
        if (takeFromItem && jobItem)
            picker->load();
        else if (shown >= 0)
            picker->selectData(before);
        else
            picker->setCurSel(-1);
        if (takeFocus)
            picker->setFocus(false);
        return true;
    }
    return false;
}

bool RecordFormPanel::openFieldTable(int fieldId)
{
    // The rebuild below makes new editors from the record, so what has been typed has to be stored
    // first.
    save();
    const FormFieldRow* row = FindFormField(fieldId);
    if (!row || !row->openTable || !jobItem) {
        MessageAnswer answer;
        Dictionary& dictionary = TheDictionary();
        ShowMessageBox(answer, this, dictionary.text(333), dictionary.text(TextWarningTitle), MB_ICONWARNING);
        return false;
    }
    // Any answer but 1 means there is nothing to show anew, and the editors are left alone.
    if (row->openTable(*this, *jobItem) != 1)
        return false;
    setRecord(jobItem, editMask, nullptr, nullptr);
    return true;
}

void RecordFormPanel::layout(bool show)
{
    IntRect client;
    clientRect(client);
    const IntPair spacing = DialogPixels(2, 2);
    const int sx = spacing.x;
    const int sy = spacing.y;
    const int h = rowHeight();
    const int n = groups.count();
    const int pitch = h + sy;

    int offset = 0;
    {
        // Showing or hiding the scroll bar changes the client size, and the size message would
        // start another layout in the middle of this one.
        BusyGuard laying(layingOut);
        ScrollBar* bar = verticalScrollBar<ScrollBar>();
        // n rows have n - 1 gaps: ten rows of 20 with gaps of 4 need 200 + 36 = 236 pixels.
        if (n > 0 && client.height() < h * n + sy * (n - 1)) {
            const int visible = visibleRows(pitch);
            // The last page stays full: with 10 rows and 6 visible, the top row can be at most 4.
            scrollPosition = std::clamp(scrollPosition, 0, std::max(0, n - visible));
            if (bar) {
                bar->setRange(0, n - 1, true);
                bar->setPage(visible, true, true);
                bar->setPosition(scrollPosition, true, false);
            }
            offset = -scrollPosition * pitch;
        } else {
            scrollPosition = 0;
            if (bar)
                bar->reset();
        }
    }
    // Read again because the scroll bar may have come or gone and changed the width.
    clientRect(client);

    const int bw = DialogPixels(10, 0).x;
    // Leaves a strip on the right for the padlocks in every row, so that the editors line up
    // whether or not a row has one.
    const int right = client.right - 2 * sx - bw - client.left;
    const int c = right / 3;
    const int d = right - c;
    // With right = 300 the captions take c = 100 and the editors share d = 200, so a row can be
    // split at 166, 200 or 233.
    const int splits[3] = {c + d / 3, c + d / 2, c + 2 * d / 3};
    int y = sy + offset;
    for (int g = 0; g < n; ++g) {
        PanelGroup& group = *groups.at(g);
        auto place = [&](Control* control, int left, int rightEdge) {
            // A combo box's height includes its opened list, so it is given 200 pixels instead of
            // one row.
            const bool combo = control->windowClassName().equalsNoCase("COMBOBOX");
            control->setRect(IntRect(left, y, rightEdge, y + (combo ? 200 : h)), false);
            if (show)
                control->show(SW_SHOW);
        };
        if (group.captionControl)
            place(group.captionControl, sx, c - sx / 2);
        const int editors = group.editors.count();
        if (editors == 1) {
            place(group.editors.at(0), c + sx / 2, right);
        } else if (editors == 2) {
            // The modes -1, 0 and 1 pick the splits 0, 1 and 2; any other mode is treated as half.
            const int mode = group.columnMode >= -1 && group.columnMode <= 1 ? group.columnMode : 0;
            const int s = splits[mode + 1];
            place(group.editors.at(0), c + sx / 2, s - sx / 2);
            place(group.editors.at(1), s + sx / 2, right);
        } else if (editors >= 3) {
            // Three editors use the first and the last split, which gives each about a third.
            place(group.editors.at(0), c + sx / 2, splits[0]);
            place(group.editors.at(1), splits[0] + sx / 2, splits[2]);
            place(group.editors.at(2), splits[2] + sx / 2, right);
        }
        if (group.lockButton)
            place(group.lockButton, right + sx, client.width() - sx);
        y += sy + h;
    }
    // The rows moved without painting (one repaint instead of one per control); the panel's own invalidation
    // leaves its children out, so a panel laid out while hidden and then sized showed blank rows.
    if (IsWindowVisible(handle()))
        RedrawWindow(handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// The second material is chosen only while the item has no second pass.
void RecordFormPanel::enableSecondMaterial()
{
    const int g = groupOfField(SecondMaterialField);
    if (g < 0 || groups.at(g)->editors.count() == 0)
        return;
    const int* secondPass = jobItem ? jobItem->intField(SecondPassField) : nullptr;
    // Without an item, or without the flag, the second material stays open to choice.
    groups.at(g)->editors.at(0)->enable(!(secondPass && *secondPass));
}

int RecordFormPanel::visibleRows(int pitch)
{
    IntRect client;
    clientRect(client);
    // Counts whole rows: a height of 130 with a pitch of 24 gives 5.
    return pitch > 0 ? client.height() / pitch : 0;
}

int RecordFormPanel::onScroll(WindowMessage& m)
{
    ScrollBar* bar = verticalScrollBar<ScrollBar>();
    const int visible = visibleRows(rowHeight() + rowSpacing());
    // The message's position is brought into range, so scrolling stops when the last row is in
    // view.
    const int position = std::clamp(static_cast<int>(m.wParam), 0, std::max(0, groups.count() - visible));
    if (bar)
        bar->setPosition(position, true, false);
    if (position != scrollPosition)
        moveGroups(position);
    return 1;
}

// The rows are placed again at the new position: the same arithmetic as the layout, so that scrolled rows
// never drift from laid-out ones.
void RecordFormPanel::moveGroups(int position)
{
    scrollPosition = position;
    layout(false);
    invalidate();
}

void RecordFormPanel::scrollToGroup(int index)
{
    const int visible = visibleRows(rowHeight() + rowSpacing());
    const int p = scrollPosition;
    if (index >= p && index < p + visible)
        return;
    // Moves no further than needed: a row above the view becomes the top one, a row below it the
    // bottom one. With 5 visible, row 7 gives 7 + 1 - 5 = 3, which shows rows 3 to 7.
    int position = index < p ? index : index + 1 - visible;
    if (position < 0)
        position = 0;
    if (ScrollBar* bar = verticalScrollBar<ScrollBar>())
        bar->setPosition(position, true, false);
    moveGroups(position);
}

void RecordFormPanel::scrollToControl(Control* control)
{
    for (int g = 0; g < groups.count(); ++g)
        if (groups.at(g)->hasControl(control)) {
            scrollToGroup(g);
            return;
        }
}

// Returns the group's index. A field that is not on the form gives a beep and -1.
int RecordFormPanel::focusField(int fieldId)
{
    const int g = groupOfField(fieldId);
    if (g < 0) {
        MessageBeep(MB_OKCANCEL);
        return -1;
    }
    scrollToGroup(g);
    if (groups.at(g)->editors.count() > 0)
        groups.at(g)->editors.at(0)->setFocus(false);
    return g;
}

// Both arguments are left as they were when no editor has the focus, so the caller has to set them
// beforehand.
void RecordFormPanel::focusedEditor(Control*& editor, int& fieldId) const
{
    for (int g = 0; g < groups.count(); ++g)
        for (int e = 0; e < groups.at(g)->editors.count(); ++e)
            if (groups.at(g)->editors.at(e)->hasFocus(true)) {
                editor = groups.at(g)->editors.at(e);
                fieldId = groups.at(g)->fieldId;
                return;
            }
}

void RecordFormPanel::notifyItemChanged()
{
    // Stored records without an item object have nothing to be built again.
    if (!jobItem || !jobItem->hasItemObject())
        return;
    Window* owner = parent();
    // The message goes to the nearest ancestor that has handlers, so plain windows in between may
    // be nested freely.
    while (owner && owner->handlerCount() == 0)
        owner = owner->parent();
    if (owner)
        Window::sendMessage(owner, WindowMessage(handle(), reinterpret_cast<LPARAM>(this), 0, MsgRecordChanged));
}

int RecordFormPanel::onMaterialChange(WindowMessage&)
{
    notifyItemChanged();
    return 1;
}

int RecordFormPanel::onWatchedChange(WindowMessage& m)
{
    if (busy)
        return 0;
    // WM_COMMAND keeps the control's id in the low word, with the notification code above it. The
    // editors' other message carries the id alone.
    const int id = m.message == WM_COMMAND ? LOWORD(m.wParam) : static_cast<int>(m.wParam);
    for (int g = 0; g < groups.count(); ++g)
        if (groups.at(g)->showsField(id)) {
            // A value changed by hand locks its group, just as if the padlock had been closed.
            groups.at(g)->lock();
            break;
        }
    return 0; // the editor's own handling goes on
}

int RecordFormPanel::onLockClick(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    for (int g = 0; g < groups.count(); ++g)
        if (groups.at(g)->lockButton && groups.at(g)->lockButton->controlId() == id)
            groups.at(g)->toggleLock();
    return 1;
}

int RecordFormPanel::onCaptionClick(WindowMessage& m)
{
    const int id = LOWORD(m.wParam);
    for (int g = 0; g < groups.count(); ++g)
        if (groups.at(g)->captionControl && groups.at(g)->captionControl->controlId() == id) {
            // Opening the table may rebuild the groups, so the loop must not go on after it.
            openFieldTable(groups.at(g)->fieldId);
            return 1;
        }
    return 0;
}

int RecordFormPanel::onCommand(WindowMessage&) { return 0; }

int RecordFormPanel::onMessage(WindowMessage& m)
{
    // A static window lets every click through to its parent; the panel's scroll bar and gaps are its own.
    if (m.message == WM_NCHITTEST)
        return static_cast<int>(DefWindowProcA(m.hwnd, m.message, m.wParam, m.lParam));
    return Control::onMessage(m);
}

// Sizes caused by the layout's own scroll bar are ignored; the layout under way reads the new
// width itself.
int RecordFormPanel::onSize(WindowMessage&)
{
    if (!layingOut)
        layout(false);
    return 0;
}

int RecordFormPanel::onFocus(WindowMessage& m)
{
    if (m.message != WM_SETFOCUS)
        return 0;
    // The panel passes the focus on to the first editor that can take it, scrolled into view
    // beforehand.
    for (Control* c : tabOrder)
        if (c->isEnabled()) {
            scrollToControl(c);
            c->setFocus(false);
            return 1;
        }
    return 0;
}

int RecordFormPanel::onEraseBackground(WindowMessage& m)
{
    RECT r;
    GetClientRect(handle(), &r);
    FillRect(reinterpret_cast<HDC>(m.wParam), &r, GetSysColorBrush(COLOR_BTNFACE));
    return 1;
}

// With Ctrl held, or with nothing to step to, there is no target. A null result tells stepOut to
// look outside the panel.
Control* RecordFormPanel::tabStep(Control* from, bool forward, bool wrap)
{
    if (GetKeyState(VK_CONTROL) < 0 || tabOrder.empty())
        return nullptr;
    const int n = static_cast<int>(tabOrder.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (tabOrder[static_cast<size_t>(i)] == from)
            at = i;
    // A control that is not in the list has at = -1, so stepping forward starts at the first entry
    // and backward at the last.
    int next = forward ? at + 1 : (at < 0 ? n - 1 : at - 1);
    if (next >= n || next < 0) {
        if (!wrap)
            return nullptr;
        next = forward ? 0 : n - 1;
    }
    // Leaving the last parameter editor: the item is calculated with the values typed.
    if (forward && at >= 0) {
        // Each parameter has a group of its own, and the last one found is the row whose editors
        // count here.
        int lastParameters = -1;
        for (int g = 0; g < groups.count(); ++g)
            if (groups.at(g)->fieldId == ParameterField)
                lastParameters = g;
        if (lastParameters >= 0) {
            const PanelGroup& group = *groups.at(lastParameters);
            for (int e = 0; e < group.editors.count(); ++e)
                if (group.editors.at(e) == from)
                    notifyItemChanged();
        }
    }
    Control* target = tabOrder[static_cast<size_t>(next)];
    scrollToControl(target);
    return target;
}

// Past either end of the panel's order (without wrapping) the Tab goes on in the tab root around the panel,
// so that the keyboard can leave the panel for the dialog's buttons.
Window* RecordFormPanel::stepOut(Window* from, bool forward, bool wrap)
{
    if (GetKeyState(VK_CONTROL) < 0)
        return nullptr;
    auto* control = dynamic_cast<Control*>(from);
    // The step may also start at a control that is not in the panel's order, and then the search
    // goes straight to the outer tab root.
    const bool ours = control && std::find(tabOrder.begin(), tabOrder.end(), control) != tabOrder.end();
    if (ours)
        if (Control* next = tabStep(control, forward, wrap))
            return next;
    // For the panel's own editors the panel itself is passed as the starting point, since the
    // outer root steps between its own controls.
    for (Window* w = parent(); w; w = w->parent())
        if (w->isTabRoot())
            return forward ? w->nextControl(ours ? this : from, wrap) : w->previousControl(ours ? this : from, wrap);
    return nullptr;
}

Window* RecordFormPanel::nextControl(Window* from, bool wrap) { return stepOut(from, true, wrap); }

Window* RecordFormPanel::previousControl(Window* from, bool wrap) { return stepOut(from, false, wrap); }

int RecordFormPanel::load()
{
    // Loading sets the editors' values, and those changes must not lock the groups.
    BusyGuard guard(busy);
    if (section)
        section->loadAll();
    for (int g = 0; g < groups.count(); ++g)
        groups.at(g)->loadAll();
    return 1;
}

// Stops at the first group that fails, unlike save, which goes through all of them and reports the
// failure at the end.
int RecordFormPanel::validate()
{
    for (int g = 0; g < groups.count(); ++g)
        if (!groups.at(g)->validateAll())
            return 0;
    return 1;
}

// A failed editor changes the return value but stops nothing: the other groups are saved and the
// record's dependent values are still brought up to date.
int RecordFormPanel::save()
{
    radiusChangedFlag = false;
    bool result = section ? section->saveAll() : true;
    int* radius = jobItem ? jobItem->intField(RadiusField) : nullptr;
    // Read before the groups are saved, because the check box writes into this same number.
    const int radiusBefore = radius ? *radius : 0;
    for (int g = 0; g < groups.count(); ++g)
        if (!groups.at(g)->saveAll())
            result = false;
    if (!jobItem)
        return result ? 1 : 0;

    // The steps that depend on a field run when its column is shown, as its value cannot have been
    // edited here otherwise.
    if (hasField(ParameterField) && jobItem->hasItemObject()) {
        jobItem->refreshConnectorPlacement();
        jobItem->storeParameterValues();
    }
    // Compares on with off, not the numbers: 0 to 1 converts the radius, 1 to 2 does not.
    if (radius && (*radius != 0) != (radiusBefore != 0)) {
        jobItem->convertRadius(*radius != 0);
        radiusChangedFlag = true;
    }
    // Follows the saving of the groups, so that it sees the new second pass flag.
    enableSecondMaterial();
    if (hasField(202))
        jobItem->refreshStiffenerPlacement();
    if (hasField(401))
        jobItem->clearAncillaryValues();
    for (int money : {218, 220, 219})
        if (hasField(money))
            jobItem->copyMoneyValue(money);
    // The cost is renewed at each save of an item, after the money values have been copied; the
    // installation and fabrication costs follow if one of their fields is shown.
    jobItem->updateCost();
    if (hasField(329) || hasField(283) || hasField(219))
        jobItem->updateInstallationCost();
    if (hasField(328) || hasField(282) || hasField(220))
        jobItem->updateFabricationCost();
    return result ? 1 : 0;
}
