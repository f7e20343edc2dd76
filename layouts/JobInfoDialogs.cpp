/*
 * Runs the dialogs around the job information form: the form filled in for an open job, the editor
 * of its layout, the choice of its background, and the address commands. The two layout dialogs
 * work on copies and write to the caller's layout in validate(), that is on OK;
 * EditJobInfoLayout() then saves it to the default path, from which JobInfoDialog loads it.
 * JobInfoDialog stores into the job itself and remembers the name and dated records it started
 * with, so that OK can rename the job and run actions for what has changed.
 */
#include "layouts/JobInfoDialogs.h"

#include "controls/Button.h"
#include "controls/ListBox.h"
#include "controls/ColourPickerButton.h"
#include "controls/PropertySheet.h"
#include "controls/ToolBar.h"
#include "controls/TreeView.h"
#include "costing/detail/windows/CostDetailDialog.h"
#include "database/Database.h"
#include "database/DropTarget.h"
#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/CommonDialogs.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "jobs/Job.h"
#include "jobs/windows/JobPropertySheet.h"
#include "layouts/JobInfoLayoutControl.h"
#include "layouts/PrintDialog.h"
#include "reports/ReportSettings.h"
#include "tables/materials/AddressBook.h"

#include <commctrl.h>

#include <functional>
#include <memory>

namespace {

// Numbers of dictionary texts, looked up through DictionaryText() when they are shown.
enum : int {
    TextBitmapFilter = 4371, TextBitmapTitle = 4372, TextToolRun = 4377, TextToolDesign = 4378,
    TextToolTabs = 4379, TextToolHeader = 4380, TextToolOk = 1770, TextToolCostDetail = 2823,
    TextJobInformation = 864, TextEstimate = 2961, TextDiscard = 9801, TextWarning = 9802, TextNotSaved = 9808,
    TextReplaceUnreadable = 9809,
    TextCloseQuestion = 4381, TextCloseCaption = 274, TextToolPrint = 3428, TextPrintTitle = 1176,
    TextChooseAddress = 4139, TextReplaceAddress = 4140, TextConfirm = 1580, TextAddToBook = 4138,
    TextAddressHeld = 4137, TextUnknown = 251
};
// Images of the standard tool-bar strip the mode and dialog buttons show.
enum : int {
    ImageRun = 27, ImageDesign = 12, ImageTabs = 30, ImageHeader = 13, ImageOk = 17, ImageCost = 34, ImagePrint = 4
};
constexpr int JobInfoToolBarId = 5567;

// The placeholder's rectangle in its dialog's client coordinates; the placeholder is hidden.
IntRect PlaceholderRect(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    if (!item)
        return IntRect();
    RECT r;
    GetWindowRect(item, &r);
    // GetWindowRect answers in screen coordinates; mapping two points converts both corners of the
    // rectangle at once.
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
    ShowWindow(item, SW_HIDE);
    return IntRect(r.left, r.top, r.right, r.bottom);
}

// Goes through the layout rule rather than SetWindowPos, so that the rule's rectangle and the
// window's place agree. A null child is skipped.
void MoveChild(Window* child, const IntRect& r)
{
    if (!child)
        return;
    child->layoutRule()->setRect(r);
    child->layoutRule()->moveWindowToRect(true);
}

// The dialog grown or shrunk so that the form's area takes the stored size.
void FitToStoredSize(Window* dialog, const JobInfoLayout& layout, const IntRect& area)
{
    // A layout without a stored size leaves the dialog as large as it is.
    if (layout.formWidth <= 0 || layout.formHeight <= 0)
        return;
    const IntRect wanted = JobInfoUnitsToPixels(dialog->handle(), IntRect(0, 0, layout.formWidth, layout.formHeight));
    // The difference is added to the outer size, so frame, tool bar and buttons keep their room: a
    // form area 300 wide that wants 420 gives dx = 120, and an outer width of 340 becomes 460. The
    // resize brings a WM_SIZE, in which the dialog places its form; the form must therefore exist
    // before this call.
    const int dx = wanted.right - (area.right - area.left), dy = wanted.bottom - (area.bottom - area.top);
    if (dx == 0 && dy == 0)
        return;
    RECT outer;
    GetWindowRect(dialog->handle(), &outer);
    SetWindowPos(dialog->handle(), nullptr, 0, 0, outer.right - outer.left + dx, outer.bottom - outer.top + dy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// OK and Cancel keep to the bottom right corner of a resized dialog.
void KeepButtonsInCorner(HWND dialog, int margin)
{
    RECT client, button;
    GetClientRect(dialog, &client);
    GetWindowRect(GetDlgItem(dialog, IDOK), &button);
    const int buttonWidth = button.right - button.left, buttonHeight = button.bottom - button.top;
    // Cancel is placed first, at the right, then OK to its left, both by the size of the OK
    // button. With a client width of 400, a margin of 4 and buttons 75 wide, Cancel starts at 321
    // and OK at 321 - 79 = 242.
    int x = client.right - margin - buttonWidth;
    for (int id : {IDCANCEL, IDOK}) {
        SetWindowPos(GetDlgItem(dialog, id), nullptr, x, client.bottom - margin - buttonHeight, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        x -= buttonWidth + margin;
    }
}

}  // namespace

// The editor's tree of offered fields: a field dragged from it goes through the table registry to the form.
class JobInfoFieldTree : public TreeView, public DropTarget {
public:
    // A drop target too, so that an item dragged out of the form onto the tree leaves the form.
    JobInfoFieldTree(Window* dialog, int itemId) : TreeView(dialog, itemId), DropTarget(this) {}
    ~JobInfoFieldTree() override { window = nullptr; }

    // Starts a drag from the item's data, which holds the field id. A group heading carries null
    // and so gives 0, which starts nothing, and neither does an id the registry does not find.
    int onNotify(WindowMessage& m) override
    {
        auto* header = reinterpret_cast<NMHDR*>(m.lParam);
        if (header && header->hwndFrom == handle() && header->code == TVN_BEGINDRAGA) {
            auto* notice = reinterpret_cast<NMTREEVIEWA*>(m.lParam);
            TreeItem* item = itemOf(notice->itemNew.hItem);
            const int fieldId = item ? int(reinterpret_cast<intptr_t>(item->data)) : 0;
            if (ReportField* field = fieldId > 0 ? GetTableRegistry().find(fieldId) : nullptr) {
                GetTableRegistry().beginDrag(field->clone(), field, nullptr,
                                             IntPoint(notice->ptDrag.x, notice->ptDrag.y));
                draggingField = true;
                // With the capture held, the tree goes on receiving the mouse moves and the button
                // release after the mouse has left it for the form.
                SetCapture(handle());
            }
            return 1;
        }
        return TreeView::onNotify(m);
    }

    int onMessage(WindowMessage& m) override
    {
        if (draggingField && (m.message == WM_MOUSEMOVE || m.message == WM_LBUTTONUP)) {
            // Under capture the mouse can be left of or above the tree, so the coordinates are
            // read as signed: 0xFFF6 means -10, not 65526.
            POINT p{short(LOWORD(m.lParam)), short(HIWORD(m.lParam))};
            ClientToScreen(handle(), &p);
            if (m.message == WM_MOUSEMOVE) {
                GetTableRegistry().dragMove(IntPoint(p.x, p.y));
            } else {
                // Cleared before ReleaseCapture(), which sends WM_CAPTURECHANGED at once; with the
                // flag still set, the branch below would end the drag at its far-off point before
                // the real drop.
                draggingField = false;
                ReleaseCapture();
                GetTableRegistry().drop(IntPoint(p.x, p.y));
                if (onDropped)
                    onDropped();
            }
            return 1;
        }
        // The capture was lost without a button release, for example to another window. The
        // registry's drag still has to be ended, so it is dropped at a point far outside the usual
        // desktop.
        if (m.message == WM_CAPTURECHANGED && draggingField) {
            draggingField = false;
            GetTableRegistry().drop(IntPoint(-32000, -32000));
        }
        return TreeView::onMessage(m);
    }

    bool draggingField = false;
    // Called after a drop by button release, not after a lost capture; may be left empty.
    std::function<void()> onDropped;
};

// ---------------------------------------------------------------------------------------------------------

JobInfoBackgroundDialog::JobInfoBackgroundDialog(Window* owner, JobInfoLayout& shown)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), layout(shown), choice(shown.useBitmap ? 1 : 0),
      colour(shown.backgroundColour), path(shown.bitmapPath)
{
}

// The choice is 0 for the colour button and 1 for the bitmap button, as validate() reads it. The
// controls are bound to the dialog's own choice and colour, so the layout stays as it was until
// OK.
int JobInfoBackgroundDialog::onInit(WindowMessage&)
{
    choiceGroup = new RadioGroup(this, ItemGroup, ItemColour, ItemBitmap, &choice);
    choiceGroup->onClick(this, &JobInfoBackgroundDialog::onChoice);
    auto* picker = new ColourPickerButton(this, ItemPicker, &colour, "", nullptr);
    picker->load();
    onButton(this, &JobInfoBackgroundDialog::onBrowse, ItemBrowse);
    enableChoice();
    return 1;
}

void JobInfoBackgroundDialog::enableChoice()
{
    // Asks the button itself rather than the choice variable, so the result does not depend on
    // when the group writes that variable.
    const bool bitmap = IsDlgButtonChecked(handle(), ItemBitmap) == BST_CHECKED;
    EnableWindow(GetDlgItem(handle(), ItemPicker), bitmap ? FALSE : TRUE);
    EnableWindow(GetDlgItem(handle(), ItemBrowse), bitmap ? TRUE : FALSE);
}

int JobInfoBackgroundDialog::onChoice(WindowMessage&)
{
    enableChoice();
    return 1;
}

int JobInfoBackgroundDialog::onBrowse(WindowMessage&)
{
    String filter;
    filter.format("%s (*.bmp)", DictionaryText(TextBitmapFilter));
    // Pairs of caption and pattern, ended by a null pointer. A chosen file replaces the dialog's
    // own path, so Cancel still drops it.
    const char* filters[] = {filter.c_str(), "*.bmp", nullptr};
    OpenFileDialog chooser(this, DictionaryText(TextBitmapTitle), path.c_str(), filters);
    if (chooser.chosen)
        path = chooser.fileName();
    return 1;
}

int JobInfoBackgroundDialog::validate()
{
    // The base class comes first: a non-zero answer means refused, and the layout is then left
    // untouched.
    if (const int refused = FormDialog::validate())
        return refused;
    layout.useBitmap = choice == 1 ? 1 : 0;
    layout.bitmapPath = path;
    layout.backgroundColour = colour;
    return 0;
}

// ---------------------------------------------------------------------------------------------------------

JobInfoLayoutEditorDialog::JobInfoLayoutEditorDialog(Window* owner, JobInfoLayout* layout, Job* openJob,
                                                     bool design)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), target(layout), job(openJob), startInDesign(design)
{
    // The form edits this copy; validate() carries it back to the caller's layout. A null layout
    // leaves the copy as constructed.
    if (layout)
        working.assign(*layout);
}

JobInfoLayoutEditorDialog::~JobInfoLayoutEditorDialog()
{
    // The form shows the working copy, which goes before the dialog's children would.
    delete form;
}

int JobInfoLayoutEditorDialog::onInit(WindowMessage&)
{
    HWND h = handle();
    const IntRect formArea = PlaceholderRect(h, ItemForm);
    const IntRect toolArea = PlaceholderRect(h, ItemToolArea);
    toolHeight = toolArea.bottom - toolArea.top;
    tools = new ToolBar(this, LayoutRule::constructWithRect(toolArea), WS_CHILD | WS_VISIBLE, JobInfoToolBarId);
    tools->loadStandardImages();
    tools->addButton(CmdRun, ImageRun, DictionaryText(TextToolRun));
    tools->addButton(CmdDesign, ImageDesign, DictionaryText(TextToolDesign));
    tools->addButton(CmdTabOrder, ImageTabs, DictionaryText(TextToolTabs));
    tools->layout();
    for (int command : {int(CmdRun), int(CmdDesign), int(CmdTabOrder)})
        onCommand(this, &JobInfoLayoutEditorDialog::onModeButton, command);

    tree = new JobInfoFieldTree(this, ItemTree);
    tree->onDropped = [this] { markUsedFields(); };
    RECT treeRect;
    GetWindowRect(tree->handle(), &treeRect);
    treeWidth = treeRect.right - treeRect.left;
    // Headings are inserted with null data, which both the drag and markUsedFields() take as no
    // field. A field the registry does not know is left out, as it could not be dragged; its
    // heading stays even when no field follows.
    for (const JobInfoFieldGroup& group : JobInfoOfferedFields()) {
        const String title = FieldGroupHeading(group.title);
        auto* node = tree->insertItem(new TreeItem(tree, title.c_str(), -1, nullptr), nullptr, nullptr, false, false);
        for (int id : group.fields) {
            if (!GetTableRegistry().find(id))
                continue;
            const String shown = JobInfoFieldCaption(id);
            tree->insertItem(new TreeItem(tree, shown.c_str(), -1, reinterpret_cast<void*>(intptr_t(id))), node,
                             nullptr, false, false);
        }
    }
    form = new JobInfoLayoutControl(this, LayoutRule::constructWithRect(formArea), WS_VISIBLE | WS_BORDER, &working,
                                    job, startInDesign, false);
    form->onItemsChanged = [this] { markUsedFields(); };
    // formArea is still the placeholder's rectangle, so the difference to the stored size is
    // exactly what the dialog has to grow or shrink by.
    FitToStoredSize(this, working, formArea);
    setMode(startInDesign ? JobInfoModeDesign : JobInfoModeRun);
    markUsedFields();
    return 1;
}

// Shows in bold the fields that the working copy already has an item for. It runs over the whole
// tree each time, after drops, item changes and mode changes, so a field taken off the form loses
// its bold face again.
void JobInfoLayoutEditorDialog::markUsedFields()
{
    if (!tree)
        return;
    for (TreeItem* item : tree->itemArray()) {
        const int id = int(reinterpret_cast<intptr_t>(item->data));
        if (id <= 0)
            continue;
        TVITEMA state{};
        state.mask = TVIF_STATE | TVIF_HANDLE;
        state.hItem = item->handle;
        // The mask names the bold bit, so a state of 0 clears it and leaves the item's other
        // states alone.
        state.stateMask = TVIS_BOLD;
        state.state = working.itemForField(id) ? TVIS_BOLD : 0;
        SendMessageA(tree->handle(), TVM_SETITEMA, 0, LPARAM(&state));
    }
}

// The tree shows in the design and tab order modes and is hidden in run mode. The old visibility
// is kept for comparison, so that changing between design and tab order does not widen the dialog
// a second time.
void JobInfoLayoutEditorDialog::setMode(int mode)
{
    const bool treeWasShown = treeShown;
    treeShown = mode != JobInfoModeRun;
    if (form)
        form->setMode(mode);
    if (tree && treeShown != treeWasShown) {
        // The dialog widens by the tree's width when it shows, and narrows when it goes.
        tree->show(treeShown ? SW_SHOW : SW_HIDE);
        RECT outer;
        GetWindowRect(handle(), &outer);
        // With a tree 180 wide, a dialog of 600 becomes 780 on going from run to design, stays 780
        // for tab order, and returns to 600 for run.
        const int delta = treeShown ? treeWidth : -treeWidth;
        SetWindowPos(handle(), nullptr, 0, 0, outer.right - outer.left + delta, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Called here as well as from WM_SIZE, because a mode change that leaves the size alone brings
    // no such message.
    placeChildren();
    if (tools) {
        tools->checkButton(CmdRun, mode == JobInfoModeRun);
        tools->checkButton(CmdDesign, mode == JobInfoModeDesign);
        tools->checkButton(CmdTabOrder, mode == JobInfoModeTabOrder);
    }
    markUsedFields();
}

int JobInfoLayoutEditorDialog::onModeButton(WindowMessage& m)
{
    const int command = LOWORD(m.wParam);
    setMode(command == CmdRun ? JobInfoModeRun : command == CmdDesign ? JobInfoModeDesign : JobInfoModeTabOrder);
    return 1;
}

void JobInfoLayoutEditorDialog::placeChildren()
{
    if (!form || !tree)
        return;
    RECT client;
    GetClientRect(handle(), &client);
    RECT button;
    GetWindowRect(GetDlgItem(handle(), IDOK), &button);
    MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&button), 2);
    const int margin = 4;
    // With a tree 180 wide the tool bar and form start at 180 + 8 = 188 while it shows, and at 4
    // while it is hidden.
    const int left = treeShown ? treeWidth + 2 * margin : margin;
    const int bottom = button.top - margin;
    MoveChild(tree, IntRect(margin, margin, margin + treeWidth, bottom));
    MoveChild(tools, IntRect(left, margin, client.right - margin, margin + toolHeight));
    MoveChild(form, IntRect(left, margin * 2 + toolHeight, client.right - margin, bottom));
    KeepButtonsInCorner(handle(), margin);
}

int JobInfoLayoutEditorDialog::onMessage(WindowMessage& m)
{
    // Sizes that arrive while the dialog is still being built, before the form exists, are left to
    // the base class.
    if (m.message == WM_SIZE && form) {
        placeChildren();
        InvalidateRect(handle(), nullptr, TRUE);
    }
    return FormDialog::onMessage(m);
}

int JobInfoLayoutEditorDialog::validate()
{
    if (const int refused = FormDialog::validate())
        return refused;
    // The shop's file may be damaged only in part: it is not written over without a word.
    if (!unreadableFile.isEmpty()) {
        String question;
        question.format("%s\n%s", DictionaryText(TextReplaceUnreadable), unreadableFile.c_str());
        if (MessageBoxA(handle(), question.c_str(), DictionaryText(TextWarning), MB_YESNO | MB_ICONWARNING) != IDYES) {
            // Still open and not accepted: closing it later asks about the changes as ever.
            accepted = 0;
            return 1;
        }
    }
    if (form) {
        // The editing mode is ended before the form is measured. Its client size goes from pixels
        // to the layout's own units, the reverse of the conversion in FitToStoredSize(), which
        // uses the stored size when the form is next opened.
        form->setMode(JobInfoModeNone);
        RECT client;
        GetClientRect(form->handle(), &client);
        const IntPoint size = JobInfoPixelsToUnits(form->handle(), IntPoint(client.right, client.bottom));
        working.formWidth = size.x;
        working.formHeight = size.y;
    }
    // Written last, after each check that can refuse, so that a refused OK leaves the caller's
    // layout as it was.
    if (target)
        target->assign(working);
    return 0;
}

// Answering 1 without calling the base class leaves the dialog open with its changes.
int JobInfoLayoutEditorDialog::onClose(WindowMessage& m)
{
    // Cancel and the close box both end here; only OK leaves without the question.
    if (!accepted && MessageBoxA(handle(), DictionaryText(TextDiscard), DictionaryText(TextWarning),
                                 MB_YESNO | MB_ICONWARNING) != IDYES)
        return 1;
    return FormDialog::onClose(m);
}

JobInfoAddressPicker::JobInfoAddressPicker(Window* owner, const std::vector<String>& entries)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), names(entries)
{
}

int JobInfoAddressPicker::onInit(WindowMessage&)
{
    setText(DictionaryText(TextChooseAddress));
    auto* list = new ListBox(this, ItemList, &chosen);
    for (const String& name : names)
        list->addString(name.c_str());
    // Set before load() so that the first name is the one preselected; an empty list has -1, no
    // choice.
    chosen = names.empty() ? -1 : 0;
    list->load();
    return 1;
}

// Answers true when one of the job's addresses was replaced from the book. A declined question, an
// unknown command and an address added to the book all answer false.
bool RunJobInfoAddressCommand(Window* owner, Job& job, int command)
{
    // Commands come in pairs, take then add, for the customer, company and second address. An
    // offset of 3 gives group 1 and remainder 1, adding the company address to the book; an offset
    // of 4 gives group 2 and remainder 0, taking the second address from it.
    const int group = (command - JobInfoCmdTakeAddress) / 2;
    if (group < 0 || group > 2)
        return false;
    Address& own = group == 0 ? job.header.customerAddress
                   : group == 1 ? job.header.companyAddress
                                : job.header.secondAddress;
    AddressBook* book = AddressBookOf(GetDatabase());
    if (!book)
        return false;
    HWND window = owner ? owner->handle() : nullptr;
    if ((command - JobInfoCmdTakeAddress) % 2 == 0) {
        std::vector<String> names;
        for (const Address* entry : book->addresses)
            names.push_back(entry->name);
        JobInfoAddressPicker picker(owner, names);
        picker.run(1);
        // The picker's line number is used as the index into the book, so the names must be listed
        // in the order of the book's addresses.
        const Address* taken = picker.accepted ? book->at(picker.chosen) : nullptr;
        if (!taken)
            return false;
        String question;
        question.format("%s \"%s\"?", DictionaryText(TextReplaceAddress), taken->name.c_str());
        if (MessageBoxA(window, question.c_str(), DictionaryText(TextConfirm), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        own = *taken;
        return true;
    }
    // A name the book already holds is refused with a message, and the entry there is not
    // overwritten.
    if (book->findByName(own.name.c_str()) != 0) {
        String error;
        error.format("\"%s\" %s", own.name.c_str(), DictionaryText(TextAddressHeld));
        MessageBoxA(window, error.c_str(), DictionaryText(TextUnknown), MB_OK | MB_ICONERROR);
        return false;
    }
    if (MessageBoxA(window, DictionaryText(TextAddToBook), DictionaryText(TextConfirm), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return false;
    Address* added = book->add();
    // Kept aside because copying the job's address over the new entry also overwrites its id. With
    // the id restored and given to the job's address too, both carry the same one.
    const int32_t id = added->id;
    *added = own;
    added->id = id;
    own.id = id;
    book->save();
    return false;
}

bool EditJobInfoLayout(Window* owner, Job* job)
{
    JobInfoLayout layout;
    const String path = JobInfoLayout::defaultPath();
    // A file that does not exist is an ordinary first start. One that exists but does not load is
    // remembered, so that the editor asks before OK replaces it.
    const bool unreadable = !layout.load(path.c_str()) && FileExists(path.c_str());
    JobInfoLayoutEditorDialog editor(owner, &layout, job, true);
    if (unreadable)
        editor.guardUnreadableFile(path);
    editor.run(1);
    if (!editor.accepted)
        return false;
    // The editor's validate() has put the accepted design into layout by now; without an accepted
    // OK nothing is written.
    if (layout.save(path.c_str()))
        return true;
    // The file as it was stays in place: the layout is written beside it and moved only when whole.
    String text;
    text.format("%s\n%s", DictionaryText(TextNotSaved), path.c_str());
    FoundationMessage(text.c_str(), DictionaryText(TextWarning), HookOk | HookIconWarning);
    return false;
}

// ---------------------------------------------------------------------------------------------------------

JobInfoDialog::JobInfoDialog(Window* owner, Job& openJob, bool readOnlyForm)
    : FormDialog(owner, ResourceRef(TemplateId), 1, 1), job(openJob), readOnly(readOnlyForm),
      nameAtStart(openJob.header.name)
{
    layout.load(JobInfoLayout::defaultPath().c_str());
    layout.setJob(&job);
    // The records as they were on opening. runOkStep() compares against them to find which were
    // marked done in this dialog.
    for (const DatedRecord& record : job.header.datedRecords)
        recordsAtStart.insertAt(record);
}

JobInfoDialog::~JobInfoDialog()
{
    // The form's controls are the layout's, which goes before the dialog's children would.
    delete form;
}

int JobInfoDialog::onInit(WindowMessage&)
{
    // The menu text's dots are the menu's, not the title's.
    String caption(DictionaryText(TextJobInformation));
    // A text ending in three dots loses all three, as the loop runs until another character is
    // last or nothing is left.
    while (!caption.isEmpty() && caption.lastChar() == '.')
        caption.dropRight(1);
    String title;
    title.format("%s - %s", caption.c_str(), job.header.name.c_str());
    if (job.header.archive)
        title.appendFormat(" (%s)", DictionaryText(TextEstimate));
    setText(title.c_str());
    HWND h = handle();
    const IntRect formArea = PlaceholderRect(h, ItemForm);
    const IntRect toolArea = PlaceholderRect(h, ItemToolArea);
    tools = new ToolBar(this, LayoutRule::constructWithRect(toolArea), WS_CHILD | WS_VISIBLE, JobInfoToolBarId);
    tools->loadStandardImages();
    tools->addButton(CmdHeader, ImageHeader, DictionaryText(TextToolHeader));
    tools->addButton(CmdOk, ImageOk, DictionaryText(TextToolOk));
    tools->addButton(CmdCostDetail, ImageCost, DictionaryText(TextToolCostDetail));
    tools->addButton(CmdPrint, ImagePrint, DictionaryText(TextToolPrint));
    tools->layout();
    for (int command : {int(CmdHeader), int(CmdOk), int(CmdCostDetail), int(CmdPrint)})
        onCommand(this, &JobInfoDialog::onTool, command);
    form = new JobInfoLayoutControl(this, LayoutRule::constructWithRect(formArea), WS_VISIBLE, &layout, &job, false,
                                    readOnly);
    FitToStoredSize(this, layout, formArea);
    SetFocus(form->handle());
    // By the WM_INITDIALOG convention 0 says that the focus has been set here; 1 would let the
    // system move it to the first control.
    return 0;
}

int JobInfoDialog::onMessage(WindowMessage& m)
{
    // The form fills the space between the tool bar and the button row. Its bottom is reckoned
    // from the client height and the button's height, not from where the button stands, as the
    // buttons are moved afterwards.
    if (m.message == WM_SIZE && form && tools) {
        RECT client;
        GetClientRect(handle(), &client);
        RECT button;
        GetWindowRect(GetDlgItem(handle(), IDOK), &button);
        MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&button), 2);
        const IntRect bar = tools->layoutRule()->rectangle();
        const int margin = 4;
        MoveChild(form, IntRect(margin, bar.bottom + margin, client.right - margin,
                                client.bottom - margin * 2 - (button.bottom - button.top)));
        KeepButtonsInCorner(handle(), margin);
    }
    // The question is for the close box. OK and Cancel set their flags beforehand, so a WM_CLOSE
    // that follows from them passes without it. Answering No keeps the dialog open.
    if (m.message == WM_CLOSE && !closedByOk && !cancelled) {
        if (MessageBoxA(handle(), DictionaryText(TextCloseQuestion), DictionaryText(TextCloseCaption),
                        MB_YESNO | MB_ICONWARNING) != IDYES)
            return 1;
        cancelled = true;
    }
    return FormDialog::onMessage(m);
}

int JobInfoDialog::onTool(WindowMessage& m)
{
    switch (LOWORD(m.wParam)) {
    case CmdHeader: {
        PropertySheet sheet(this, DictionaryText(TextToolHeader), PSH_NOAPPLYNOW, false);
        sheet.addPage(new JobHeaderPage(&sheet, job, readOnly, true));
        sheet.run(1);
        if (sheet.allAccepted()) {
            // A name accepted on the header page becomes the new starting name, so OK does not
            // take it for a rename still to be done. The form is then rebuilt for the changed
            // header.
            nameAtStart = job.header.name;
            form->rebuild();
        }
        return 1;
    }
    case CmdOk:
        // Notes that this OK also asks to open the job; validate() picks the flag up when the
        // posted command arrives.
        openAsked = true;
        // As an accelerator's OK (code 1): the dialog takes an OK from no button only so.
        PostMessageA(handle(), WM_COMMAND, MAKEWPARAM(IDOK, 1), 0);
        return 1;
    case CmdCostDetail: {
        CostDetailDialog sheet(this, job, nullptr, WorkingFolderFile("CDETAIL.BRX").c_str());
        sheet.runSheet();
        return 1;
    }
    case CmdPrint: {
        std::unique_ptr<ReportSettings> setup(PrintSetup(WorkingFolderFile("PRINT96.INI").c_str()));
        if (!setup)
            return 1;
        if (setup->editSelection(this, false)) {
            // The sheets are sorted before they are numbered, so that the numbers follow the
            // sorted order, and both happen before the print dialog gets the job.
            job.sortSheets(false);
            job.numberSheets();
            PrintDialog dialog(this, setup.get(), &job, PrintDialog::ModePrint, DictionaryText(TextPrintTitle));
            dialog.run(1);
        }
        // Saved after a cancelled selection too, since this line is outside the accepted branch.
        setup->save();
        return 1;
    }
    default:
        return 0;
    }
}

// The work behind OK, in order: store the controls into the job, rename it, run the actions of
// newly done records. False at any step keeps the dialog open, and what earlier steps did stays
// done, so the starting values are updated along the way for the next OK.
bool JobInfoDialog::runOkStep()
{
    if (!form || !form->storeControls())
        return false;
    // The form has already stored the new name, so the old one is put back for rename() to start
    // from. Changing A to B thus calls rename with B while the header says A. If the job may not
    // be modified, the name stays A and OK goes on; a failed rename stops it.
    if (!job.header.name.equals(nameAtStart)) {
        const String wanted = job.header.name;
        job.header.name = nameAtStart;
        if (job.canModify(handle()) && !job.rename(handle(), wanted.c_str()))
            return false;
        // Takes whatever name the job has now, so a further OK does not rename again.
        nameAtStart = job.header.name;
    }
    // Records are matched with the starting ones by name. One not found there counts as not done
    // before, so a record added as done has its actions run.
    for (int i = 0; i < job.header.datedRecords.count(); ++i) {
        DatedRecord& record = job.header.datedRecords.at(i);
        bool wasDone = false;
        for (const DatedRecord& before : recordsAtStart)
            if (before.name.equals(record.name))
                wasDone = before.done != 0;
        if (record.done && !wasDone) {
            // If the first of two newly done records succeeds and the other fails, OK is refused;
            // the first is by then marked done in the starting list, and the next OK runs just the
            // other.
            if (!job.runDatedRecordActions(record, handle()))
                return false;
            // Done now: a second OK does not run it again.
            for (DatedRecord& before : recordsAtStart)
                if (before.name.equals(record.name))
                    before.done = 1;
        }
    }
    return true;
}

int JobInfoDialog::validate()
{
    // Read and cleared at once, so that a refused OK from the tool bar does not make a later plain
    // OK open the job as well.
    const bool open = openAsked;
    openAsked = false;
    if (!runOkStep())
        return 1;
    // Set after the whole OK step has succeeded; openNow then tells whether this OK came from the
    // tool bar's button.
    closedByOk = true;
    openNow = open;
    return 0;
}

int JobInfoDialog::onCancel()
{
    // Set before the base class closes the dialog, so that the close question in onMessage() is
    // not put after a Cancel.
    cancelled = true;
    return FormDialog::onCancel();
}
