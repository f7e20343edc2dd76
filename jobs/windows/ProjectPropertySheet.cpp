/*
 * Lets a user edit which specifications a project allows, along with its note, text and customer
 * address, and writes the result to the project's record. SpecificationChoice computes both lists
 * from plain data; the page shows them and changes a working copy of the header. Moving a name
 * alters the copy first, then refill rebuilds both lists from it and enableControls follows the
 * selection. On OK validate hands the copy back to the header, and EditProjectSettings writes the
 * record after that, provided the lock was had.
 */
#include "jobs/windows/ProjectPropertySheet.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/ListBox.h"
#include "controls/ToolTip.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/AddressDialog.h"
#include "tables/materials/NoteTable.h"

#include <commctrl.h>

#include <algorithm>

namespace {

enum : int { TextSheet = 4282, TextPage = 1083, TextProjectCustomerAddress = 866 };
enum : int { AddImage = 31, RemoveImage = 32 };

}

// ------------------------------------------------------------------------------------------------
// The two lists

std::vector<SpecificationChoice::Entry> SpecificationChoice::TableEntries()
{
    std::vector<Entry> entries;
    const SpecTable* table = SpecificationsOf(GetDatabase());
    if (!table)
        return entries;
    // Counted from 1 up to and including the count, so slot 0 is not offered. Empty slots and
    // unnamed records are skipped without renumbering: with slot 2 empty the entries carry 1, 3,
    // 4.
    for (int index = 1; index <= table->count(true); ++index)
        if (const ParameterSet* specification = table->recordOrNull(index))
            if (!specification->name.isEmpty())
                entries.push_back({specification->name, index});
    return entries;
}

std::vector<SpecificationChoice::Entry> SpecificationChoice::NotAllowed(const std::vector<Entry>& tableNames,
                                                                        const DynPtrArray<String>& allowed)
{
    std::vector<Entry> left;
    for (const Entry& entry : tableNames) {
        bool isAllowed = false;
        // Matched by name, since the allowed list holds names and not table indexes; a renamed
        // specification therefore counts as not allowed.
        for (const String* name : allowed)
            isAllowed = isAllowed || name->equals(entry.name);
        if (!isAllowed)
            left.push_back(entry);
    }
    return left;
}

std::vector<SpecificationChoice::Entry> SpecificationChoice::Allowed(const DynPtrArray<String>& allowed)
{
    std::vector<Entry> right;
    for (int i = 0; i < allowed.count(); ++i)
        right.push_back({*allowed.at(i), i});
    return right;
}

std::vector<int> SpecificationChoice::Add(const std::vector<String>& names, DynPtrArray<String>& allowed)
{
    std::vector<int> added;
    for (const String& name : names) {
        bool present = false;
        // The list grows inside the outer loop, so a name given twice is caught on its second
        // turn. With A allowed, adding B, A, B leaves A, B and answers {1}.
        for (const String* have : allowed)
            present = present || have->equals(name);
        if (present || name.isEmpty())
            continue;
        allowed.insertAt(new String(name), -1);
        added.push_back(allowed.count() - 1);
    }
    return added;
}

std::vector<String> SpecificationChoice::Remove(std::vector<int> indexes, DynPtrArray<String>& allowed)
{
    std::sort(indexes.begin(), indexes.end());
    // A repeated index would remove the neighbour that moved into the gap. For A, B, C the indexes
    // {2, 0, 2} become {0, 2}; C goes first, then A, and the answer is {A, C}.
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    std::vector<String> removed;
    // From the highest down, so that the lower indexes still name their entries.
    for (auto at = indexes.rbegin(); at != indexes.rend(); ++at) {
        if (*at < 0 || *at >= allowed.count())
            continue;
        // Copied before the entry is removed, and put in front because the walk runs backwards,
        // which gives the names in list order.
        removed.insert(removed.begin(), *allowed.at(*at));
        allowed.removeAt(*at, true);
    }
    return removed;
}

// ------------------------------------------------------------------------------------------------
// The page

ProjectSpecificationsPage::ProjectSpecificationsPage(PropertySheet* sheet, JobHeader& header, bool readOnly)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TextPage)), header(header), readOnly(readOnly)
{
    edited.takeProjectRestriction(header);
}

int ProjectSpecificationsPage::onInit(WindowMessage&)
{
    // The controls work on the fields of the copy, so leaving the sheet without OK does not touch
    // the header.
    new CheckBox(this, RestrictId, &edited.restrictSpecifications);
    notAllowed = new ListBox(this, NotAllowedId, nullptr);
    allowed = new ListBox(this, AllowedId, nullptr);
    auto* note = new EditComboBox(this, NoteId, &edited.projectNote);
    if (const NoteTable* notes = NotesOf(GetDatabase())) {
        note->clear();
        for (int i = 0; i < notes->count(); ++i)
            note->addText(notes->note(i).c_str());
        note->load();
    }
    new EditBox(this, TextId, &edited.projectText);
    Application* app = TheApp();
    ImageList* images = app ? app->imageList() : nullptr;
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    new ImageButton(this, AddId, images, AddImage, false, tips, false);
    new ImageButton(this, RemoveId, images, RemoveImage, false, tips, false);

    onButton(this, &ProjectSpecificationsPage::onRestrict, RestrictId);
    onButton(this, &ProjectSpecificationsPage::onAdd, AddId);
    onButton(this, &ProjectSpecificationsPage::onRemove, RemoveId);
    notAllowed->onSelChange(this, &ProjectSpecificationsPage::onSelection);
    allowed->onSelChange(this, &ProjectSpecificationsPage::onSelection);
    refill({}, {});
    // Placed after refill; enableControls returns at once when read-only, so it does not enable
    // these controls again. The text is made read-only instead of disabled, so that it can still
    // be scrolled and copied.
    if (readOnly) {
        for (int id : {RestrictId, NotAllowedId, AllowedId, AddId, RemoveId, NoteId})
            EnableWindow(GetDlgItem(handle(), id), FALSE);
        SendMessageA(GetDlgItem(handle(), TextId), EM_SETREADONLY, TRUE, 0);
    }
    return 1;
}

void ProjectSpecificationsPage::refill(const std::vector<String>& selectLeft, const std::vector<int>& selectRight)
{
    // The lists exist from onInit on; before that there is nothing to fill.
    if (!notAllowed || !allowed)
        return;
    notAllowed->clear();
    for (const SpecificationChoice::Entry& entry :
         SpecificationChoice::NotAllowed(SpecificationChoice::TableEntries(), edited.allowedSpecifications)) {
        // The row is the one the list box answers, which need not be the loop position if the box
        // sorts.
        const int row = notAllowed->addItem(entry.name.c_str(), entry.index);
        for (const String& name : selectLeft)
            if (name.equals(entry.name))
                notAllowed->addToSelection(row);
    }
    allowed->clear();
    for (const SpecificationChoice::Entry& entry : SpecificationChoice::Allowed(edited.allowedSpecifications)) {
        const int row = allowed->addItem(entry.name.c_str(), entry.index);
        if (std::find(selectRight.begin(), selectRight.end(), entry.index) != selectRight.end())
            allowed->addToSelection(row);
    }
    enableControls();
}

void ProjectSpecificationsPage::enableControls()
{
    if (!handle() || readOnly)
        return;
    // The state on screen counts here, not the copy's restrictSpecifications, which need not have
    // followed the click yet.
    const bool on = IsDlgButtonChecked(handle(), RestrictId) == BST_CHECKED;
    EnableWindow(notAllowed->handle(), on ? TRUE : FALSE);
    EnableWindow(allowed->handle(), on ? TRUE : FALSE);
    EnableWindow(GetDlgItem(handle(), AddId), on && notAllowed->selectionCount() > 0 ? TRUE : FALSE);
    EnableWindow(GetDlgItem(handle(), RemoveId), on && allowed->selectionCount() > 0 ? TRUE : FALSE);
}

void ProjectSpecificationsPage::addSelected()
{
    CursorList<int> rows;
    notAllowed->getSelection(rows, true);
    std::vector<String> names;
    // The names are collected before refill clears the list they come from. The added entries end
    // up selected on the right, so Remove can take them straight back.
    for (int i = 0; i < rows.count(); ++i)
        names.push_back(notAllowed->itemText(rows.at(i)));
    refill({}, SpecificationChoice::Add(names, edited.allowedSpecifications));
}

void ProjectSpecificationsPage::removeSelected()
{
    CursorList<int> rows;
    allowed->getSelection(rows, true);
    std::vector<int> indexes;
    for (int i = 0; i < rows.count(); ++i)
        indexes.push_back(static_cast<int>(allowed->itemData(rows.at(i))));
    // The rows' data are the list indexes Remove expects. The removed names come back selected on
    // the left if the table has them; a name without a table record then shows on neither side.
    refill(SpecificationChoice::Remove(indexes, edited.allowedSpecifications), {});
}

int ProjectSpecificationsPage::onRestrict(WindowMessage&)
{
    enableControls();
    return 1;
}

int ProjectSpecificationsPage::onAdd(WindowMessage&)
{
    if (!readOnly)
        addSelected();
    return 1;
}

int ProjectSpecificationsPage::onRemove(WindowMessage&)
{
    if (!readOnly)
        removeSelected();
    return 1;
}

int ProjectSpecificationsPage::onSelection(WindowMessage&)
{
    enableControls();
    return 0;
}

int ProjectSpecificationsPage::validate()
{
    // Read-only returns before the base class validates, so the header stays as it was given.
    if (readOnly)
        return 0;
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    header.takeProjectRestriction(edited);
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The sheet and the record's edit

ProjectPropertySheet::ProjectPropertySheet(Window* parent, JobHeader& header, bool readOnly)
    : PropertySheet(parent, DictionaryText(TextSheet), PSH_NOAPPLYNOW, false)
{
    specifications = new ProjectSpecificationsPage(this, header, readOnly);
    addPage(specifications);
    addPage(new AddressDialog(this, header.customerAddress, DictionaryText(TextProjectCustomerAddress), readOnly));
}

int EditProjectSettings(HWND owner, const char* projectFolder, const ProjectSettingsEditor& edit)
{
    JobHeader project(projectFolder);
    if (project.projectFolder.isEmpty())
        return 0;
    // Locked before the record is read, so that reading, editing and writing happen under one
    // lock.
    const bool locked = project.lockProject(owner) != 0;
    // A missing or damaged record leaves the header cleared: the user sees empty settings.
    project.readProjectRecord(false);
    // An empty edit function counts as not confirmed; calling it would throw
    // std::bad_function_call.
    const bool confirmed = edit && edit(project, !locked);
    const int written = confirmed && locked ? project.writeProjectRecord() : 0;
    project.unlockProject();
    return written;
}

int EditProjectSettings(Window* parent, const char* projectFolder)
{
    return EditProjectSettings(parent ? parent->handle() : nullptr, projectFolder, [parent](JobHeader& project, bool readOnly) {
        ProjectPropertySheet sheet(parent, project, readOnly);
        sheet.run(1);
        return sheet.allAccepted() != 0;
    });
}
