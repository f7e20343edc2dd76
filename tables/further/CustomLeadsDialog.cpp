/*
 * Runs the page that edits custom leads through a chooser, a grid and a preview, all tied together
 * by the current index into the working copies. Edits can still be pending in the grid or in the
 * chooser's text, so the handlers that switch, add, delete or leave first call commitEditor and
 * storeName. selectLead then binds the grid to the lead now current and refreshes the preview. The
 * lead table itself changes only in validate, through apply.
 */
#include "tables/further/CustomLeadsDialog.h"

#include "controls/ImageButton.h"
#include "controls/Multibox.h"
#include "controls/ToolTip.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "tables/further/CustomLeadEditor.h"
#include "tables/further/CustomLeadPreview.h"
#include "tables/machines/LeadTable.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

enum : int {
    LeadsPageNewName = 136,
    LeadsPageCopyQuestion = 1135,
    LeadsPageNewTitle = 4173,
    LeadsPageDeleteQuestion = 4174,
    LeadsPageCannotUndo = 267,
    LeadsPageDeleteTitle = 268,
    LeadsPageImageNew = 16,
    LeadsPageImageDelete = 10
};

constexpr const char* LeadsPageCaption = "Custom Leads";

bool MayChangeLeads()
{
    return UserHasRights(RightChangeTables);
}

}  // namespace

// --- CustomLeadCombo

CustomLeadCombo::CustomLeadCombo(Window* dialog, int itemId, int* current, const CustomLeadsEditing* leads)
    : ComboBox(dialog, itemId), leads(leads), current(current)
{
    onEditChange(this, &CustomLeadCombo::onTyped);
}

void CustomLeadCombo::refill()
{
    wasTyped = false;
    clear();
    // A missing lead still adds an empty item, so that an item's position is also the lead's
    // index.
    for (int i = 0; i < leads->count(); ++i)
        addText(leads->lead(i) ? leads->lead(i)->name.c_str() : "");
    // The index can be one past the end after the last lead was deleted; nothing is selected then.
    setCurSel(*current >= 0 && *current < leads->count() ? *current : -1);
}

int CustomLeadCombo::onTyped(WindowMessage&)
{
    // The text is kept as typed, and storeName renames from this copy without reading the field
    // again.
    typed = windowText();
    wasTyped = true;
    return 1;
}

// Renames the lead that the current index names, so it has to run before that index moves. The
// typed mark is cleared even when the name is refused, so an empty or unchanged text is not tried
// again later.
void CustomLeadCombo::storeName()
{
    CustomLead* lead = leads->lead(*current);
    const bool take = wasTyped;
    wasTyped = false;
    if (!lead || !handle() || !take || typed.isEmpty() || typed.equals(lead->name))
        return;
    lead->name = typed;
    // A combo box can't change an item's text in place. The new item goes in at the same index,
    // which keeps items and leads in step.
    deleteItem(*current);
    insertText(typed.c_str(), *current);
    setCurSel(*current);
}

// --- CustomLeadsDialog

CustomLeadsDialog::CustomLeadsDialog(PropertySheet* sheet)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), LeadsPageCaption), edit(LeadsOf(GetDatabase()))
{
}

CustomLeadsDialog::~CustomLeadsDialog()
{
    // The grid's cells point at the editor's images and the leads' segments.
    elements.reset();
    delete table;
}

int CustomLeadsDialog::onInit(WindowMessage&)
{
    const bool mayChange = MayChangeLeads();
    HWND placeholder = GetDlgItem(handle(), ItemPreview);
    RECT box{};
    GetWindowRect(placeholder, &box);
    // GetWindowRect answers screen coordinates. The rectangle is passed as two points and mapped
    // to the page's client area, where the preview takes the hidden placeholder's place.
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&box), 2);
    ShowWindow(placeholder, SW_HIDE);
    picture = new CustomLeadPreview(this, LayoutRule::constructWithRect(IntRect(box.left, box.top, box.right, box.bottom)));
    MoveWindow(picture->handle(), box.left, box.top, box.right - box.left, box.bottom - box.top, FALSE);
    ShowWindow(picture->handle(), SW_SHOWNA);
    picture->setShowAsStored(view == 1);

    leadChooser = new CustomLeadCombo(this, ItemChooser, &current, &edit);
    leadChooser->onSelect(this, &CustomLeadsDialog::onLeadSelected);
    Application* app = TheApp();
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    new ImageButton(this, ItemNew, app ? app->imageList() : nullptr, LeadsPageImageNew, false, tips, false);
    new ImageButton(this, ItemDelete, app ? app->imageList() : nullptr, LeadsPageImageDelete, false, tips, false);
    onButton(this, &CustomLeadsDialog::onNew, ItemNew);
    onButton(this, &CustomLeadsDialog::onDelete, ItemDelete);
    onButton(this, &CustomLeadsDialog::onViewButton, ItemViewMirrored);
    onButton(this, &CustomLeadsDialog::onViewButton, ItemViewStored);
    CheckRadioButton(handle(), ItemViewMirrored, ItemViewStored, view ? ItemViewStored : ItemViewMirrored);

    table = new Multibox(this, ItemGrid, nullptr);
    AddAppMessageHandler(table, this, &CustomLeadsDialog::onCellChanged);
    if (!mayChange) {
        EnableWindow(GetDlgItem(handle(), ItemNew), FALSE);
        EnableWindow(GetDlgItem(handle(), ItemDelete), FALSE);
        leadChooser->setEditReadOnly(true);
    }
    // The editor works on the grid control, so the control has to be created first; the destructor
    // lets them go in the reverse order.
    elements = std::make_unique<CustomLeadEditor>(table, mayChange);
    elements->setLead(currentLead());
    elements->bind();
    if (mayChange)
        elements->show();
    else
        elements->showReadOnly();
    refillChooser();
    // Also sets the state of the Delete button, the chooser and the grid and draws the preview, so
    // it comes after all of these exist.
    selectLead();
    return 1;
}

void CustomLeadsDialog::refillChooser()
{
    // While this is set, onLeadSelected returns at once, so a selection notice raised by the
    // refill can't commit edits or move the current index.
    refilling = true;
    leadChooser->refill();
    refilling = false;
}

// Writes the grid's pending input into the lead, then rebuilds its elements from first to last. It
// must run while the current index still names the lead that the grid is bound to.
void CustomLeadsDialog::commitEditor()
{
    elements->save();
    if (CustomLead* lead = currentLead()) {
        for (int i = 0; i < lead->elementCount(); ++i)
            lead->updateElement(i);
    }
}

// Stores nothing from the grid: callers with pending edits commit them first. The editor is given
// its lead before bind, which takes no argument. With no current lead the grid is bound to none
// and Delete is disabled.
void CustomLeadsDialog::selectLead()
{
    refilling = true;
    CustomLead* lead = currentLead();
    elements->setLead(lead);
    elements->detach();
    elements->bind();
    if (MayChangeLeads())
        elements->show();
    else
        elements->showReadOnly();
    EnableWindow(GetDlgItem(handle(), ItemDelete), lead && MayChangeLeads());
    EnableWindow(leadChooser->handle(), edit.count() > 0);
    updatePreview();
    refilling = false;
}

void CustomLeadsDialog::updatePreview()
{
    if (CustomLead* lead = currentLead()) {
        Point3 low, high;
        lead->extent(low, high);
        // The axis is drawn too: the box always holds the attach point.
        Extent box = Extent::fromBounds(std::min(low.x, 0.0), std::min(low.y, 0.0), std::max(high.x, 0.0),
                                        std::max(high.y, 0.0));
        // A lead lying along the x axis has no height: bounds from (0, 0) to (5, 0) become (0, 0)
        // to (5, 1), so the view is not given a side of zero length.
        if (box.maxX() - box.minX() <= 0)
            box.maxX() = box.minX() + 1;
        if (box.maxY() - box.minY() <= 0)
            box.maxY() = box.minY() + 1;
        picture->setExtents(box, false, nullptr);
        picture->setLead(lead);
    } else {
        picture->setLead(nullptr);
    }
    InvalidateRect(picture->handle(), nullptr, TRUE);
    // The grid shows the stored values, which match the picture only in the as-stored view; the
    // mirrored view therefore disables it.
    EnableWindow(table->handle(), view == 1);
}

void CustomLeadsDialog::chooseView(int choice)
{
    view = choice ? 1 : 0;
    CheckRadioButton(handle(), ItemViewMirrored, ItemViewStored, view ? ItemViewStored : ItemViewMirrored);
    picture->setShowAsStored(view == 1);
    updatePreview();
}

int CustomLeadsDialog::onViewButton(WindowMessage&)
{
    chooseView(IsDlgButtonChecked(handle(), ItemViewStored) == BST_CHECKED ? 1 : 0);
    return 1;
}

int CustomLeadsDialog::onLeadSelected(WindowMessage&)
{
    if (refilling)
        return 1;
    commitEditor();
    leadChooser->storeName();
    current = leadChooser->getCurSel();
    selectLead();
    return 1;
}

int CustomLeadsDialog::onNew(WindowMessage&)
{
    if (!MayChangeLeads())
        return 1;
    // Committed before the copy is made, so that a duplicate includes what was just typed.
    commitEditor();
    leadChooser->storeName();
    Dictionary& dictionary = TheDictionary();
    CustomLead* added = nullptr;
    if (CustomLead* lead = currentLead()) {
        String question;
        question.format("%s \"%s\"?", dictionary.text(LeadsPageCopyQuestion), lead->name.c_str());
        if (FoundationMessage(question.c_str(), dictionary.text(LeadsPageNewTitle), MB_ICONQUESTION | MB_YESNO) ==
            IDYES) {
            added = new CustomLead(*lead);
            added->name = dictionary.text(LeadsPageNewName);
        }
    }
    // Answering No, or having no current lead, adds a default lead. The working list owns the new
    // object from here, and its index becomes the current one.
    current = edit.add(added ? added : new CustomLead);
    refillChooser();
    selectLead();
    return 1;
}

int CustomLeadsDialog::onDelete(WindowMessage&)
{
    CustomLead* lead = currentLead();
    if (!lead || !MayChangeLeads())
        return 1;
    commitEditor();
    // The name is stored before the question is built, so the user is asked about the lead under
    // the name just typed.
    leadChooser->storeName();
    Dictionary& dictionary = TheDictionary();
    String question;
    question.format("%s \"%s\"\n\n%s", dictionary.text(LeadsPageDeleteQuestion), lead->name.c_str(),
                    dictionary.text(LeadsPageCannotUndo));
    if (FoundationMessage(question.c_str(), dictionary.text(LeadsPageDeleteTitle), MB_ICONWARNING | MB_YESNO) != IDYES)
        return 1;
    // The index stays: the next lead becomes current, none after the last.
    elements->setLead(nullptr);
    // The grid's cells point into the lead, so they are released before remove deletes it.
    // Deleting index 1 of three leads makes the former third one current.
    elements->detach();
    edit.remove(current);
    refillChooser();
    selectLead();
    return 1;
}

int CustomLeadsDialog::onCellChanged(WindowMessage& m)
{
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    // An insertion or removal has already been carried out by the editor and needs only a new
    // picture; a stored value also needs its element rebuilt.
    const int did = elements->cellChanged(column, row);
    // The cell has stored its value in the segment: the element follows it, and the later ones with it.
    if (did == CustomLeadEditor::NoticeStored && currentLead())
        currentLead()->updateElement(row);
    if (did != CustomLeadEditor::NoticeNothing)
        updatePreview();
    return did != CustomLeadEditor::NoticeNothing ? 1 : 0;
}

int CustomLeadsDialog::onKillActive(int direction)
{
    // Leaving the page stores pending input as well, so another page of the sheet that reads the
    // working list finds it up to date.
    commitEditor();
    leadChooser->storeName();
    return CaptionedDialog::onKillActive(direction);
}

int CustomLeadsDialog::validate()
{
    // A nonzero answer from the base class stops here, before anything is committed or written.
    if (const int refused = CaptionedDialog::validate())
        return refused;
    commitEditor();
    leadChooser->storeName();
    // Without the right to change tables the page still validates, but the lead table is left
    // untouched.
    if (!MayChangeLeads())
        return 0;
    LeadTable& leads = LeadsOf(GetDatabase());
    lastResets = edit.apply(leads);
    if (!lastResets.empty()) {
        // The sets that named a deleted lead now use the default lead: the user is told which.
        String report;
        // Kinds of custom leads start at 100, so subtracting 99 gives the number counted from one:
        // kind 100 is reported as 1 and kind 102 as 3. These are the numbers from before the
        // deletion.
        for (const CustomLeadsEditing::ResetLead& reset : lastResets)
            report.appendFormat("%s%s (%i)", report.isEmpty() ? "" : "\n", reset.setName.c_str(), reset.oldKind - 99);
        FoundationMessage(report.c_str(), LeadsPageCaption, MB_ICONINFORMATION | MB_OK);
    }
    return 0;
}
