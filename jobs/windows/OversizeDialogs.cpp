/*
 * Walks through oversized job parts, splitting or skipping them one by one, and edits the take-off
 * settings and seam table. The parts dialog empties a part's slot in its own array once the part
 * is split, so indices stay put during the walk. With a user, showPart fills the controls, a
 * changed setting is saved before the preview is redrawn, and OK or Cancel moves on. Unattended, a
 * worker sends one message to show a part, computes its sections, then sends another to apply
 * them. The settings page edits its values in place, while the seam list works on a copy.
 */
#include "jobs/windows/OversizeDialogs.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/ProgressBox.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/TakeoffSettings.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/components/NotchTable.h"
#include "tables/components/SeamPickers.h"
#include "tables/components/SeamTable.h"
#include "tables/further/ComponentEditors.h"
#include "tables/machines/PartPreviewView.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/MaterialTable.h"

#include <windows.h>

#include <string>

namespace {

// Numbers of the dictionary texts that OversizeText looks up.
enum : int {
    TextOversizeSettingsPage = 1508, TextOversizeParts = 1626, TextOversizePart = 1688, TextOversizeNotSplit = 1689,
    TextOversizeItem = 239, TextOversizeLabel = 766, TextOversizeTooLarge = 4311, TextOversizeStop = 48,
    TextPartOrientation = 1749
};
// The print and new images of the application's list.
constexpr int SeamListPrintImage = 23;
constexpr int SeamListNewImage = 16;
// Passed with 0 as the range of both minimum fields; it is the largest signed 32-bit value.
constexpr double OversizeLargestLength = 2147483647.0;
// The margin beside the preview panel, in dialog units.
constexpr int OversizePanelMargin = 4;

const char* OversizeText(int number)
{
    return TheDictionary().text(number);
}

// The seam the take-off settings give for the part's item kind.
int32_t& OversizeSeamFor(JobPart* part)
{
    // The answer is a reference into the database's settings, so a control bound to it edits the
    // setting itself. A missing part or owner falls back to kind 0.
    const JobItem* owner = part ? part->owner : nullptr;
    return GetDatabase().takeoff().valueFor(owner ? owner->mainCategory() : 0);
}

int OversizeShownDecimals()
{
    // The call fills two values and only the first is wanted; both start at 3.
    int shown = 3;
    int precision = 3;
    CurrentUnits().decimals(&shown, &precision);
    return shown;
}

IntRect OversizeChildRect(Window* dialog, int id)
{
    RECT r{};
    HWND item = GetDlgItem(dialog->handle(), id);
    GetWindowRect(item, &r);
    // GetWindowRect answers in screen coordinates, while children are placed in the dialog's
    // client coordinates. The 2 maps both corners of the rectangle.
    MapWindowPoints(nullptr, dialog->handle(), reinterpret_cast<POINT*>(&r), 2);
    return IntRect(r.left, r.top, r.right, r.bottom);
}

void OversizeShowItem(Window* dialog, int id, bool on)
{
    HWND item = GetDlgItem(dialog->handle(), id);
    // Hiding alone is not enough: a hidden button that is still enabled can be reached by its
    // keyboard mnemonic.
    ShowWindow(item, on ? SW_SHOW : SW_HIDE);
    EnableWindow(item, on ? TRUE : FALSE);
}

} // namespace

// ------------------------------------------------------------------------------------------------
// The oversize parts dialog

OversizePartsDialog::OversizePartsDialog(Window* parent, const DynPtrArray<JobPart>& jobParts, int unattendedFlag)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), severalParts(1), unattended(unattendedFlag ? 1 : 0)
{
    // Null entries are dropped here, so a null slot found later means a part already split. The
    // pointers go into the dialog's own array, and emptying a slot leaves the caller's list as it
    // was.
    for (JobPart* part : jobParts)
        if (part)
            parts.insertAt(part);
}

// The sheet size is copied, but the two flag addresses are kept and must stay valid while the
// dialog runs. With severalParts 0, the title carries no count and the All buttons appear only
// when both flags are given.
OversizePartsDialog::OversizePartsDialog(Window* parent, JobPart* jobPart, int unattendedFlag, const Size* sheetSize,
                                         int* splitAllFlag, int* cancelAllFlag)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), severalParts(0), unattended(unattendedFlag ? 1 : 0),
      splitAll(splitAllFlag), cancelAll(cancelAllFlag)
{
    if (jobPart)
        parts.insertAt(jobPart);
    if (sheetSize) {
        hasPreselected = true;
        preselected = *sheetSize;
    }
}

OversizePartsDialog::~OversizePartsDialog()
{
    // The worker is stopped and released before the members go. Left to the automatic order,
    // pending, which is declared after worker, would be destroyed first.
    if (worker)
        worker->stop(false);
    worker.reset();
}

int OversizePartsDialog::onInit(WindowMessage&)
{
    TakeoffSettings& takeoff = GetDatabase().takeoff();
    onCommand(this, &OversizePartsDialog::onToggle, ToggleId);
    // The template's panel item only marks a place: its rectangle is measured, it is hidden, and
    // the preview is built there. MapDialogRect turns the margin into pixels, because panelWidth
    // is later added to and taken from a pixel width.
    const IntRect panel = OversizeChildRect(this, PanelId);
    RECT margin{0, 0, OversizePanelMargin, OversizePanelMargin};
    MapDialogRect(handle(), &margin);
    panelWidth = panel.width() + margin.right;
    ShowWindow(GetDlgItem(handle(), PanelId), SW_HIDE);
    view = new PartPreviewView(this, LayoutRule::constructWithRect(panel), false, nullptr, false, false,
                               WS_EX_CLIENTEDGE);
    view->show(SW_SHOW);

    sheetBox = new ComboBox(this, SheetSizeId);
    sheetBox->onSelect(this, &OversizePartsDialog::onSheetChosen);
    // Bound to the first part's seam for now; showPart binds it again for each part, since items
    // of different categories have different seam settings.
    seamBox = new SeamComboBox(this, SeamId, &OversizeSeamFor(partAt(0)), nullptr, true, SeamNotchAny, -1);
    seamBox->onSelect(this, &OversizePartsDialog::onSettingChanged);
    equalGroup = new RadioGroup(this, EqualGroupId, LongestId, EqualId, &takeoff.rotationMode);
    // The group tells its own command once its selection has moved.
    equalGroup->onCommand(this, &OversizePartsDialog::onSettingChanged, EqualGroupId);
    minimumEdit = new NumberEdit(this, MinimumId, &takeoff.rotationValue, 10, OversizeShownDecimals(), 0,
                                 OversizeLargestLength);
    minimumEdit->onChange(this, &OversizePartsDialog::onSettingChanged);
    onCommand(this, &OversizePartsDialog::onSplitAll, SplitAllId);
    onCommand(this, &OversizePartsDialog::onCancelAll, CancelAllId);
    addHandler(this, &OversizePartsDialog::onUpdateDisplay, MsgUpdateDisplay);
    // Brings the bound settings into the controls before any part is shown or the worker starts.
    for (Control* control : std::initializer_list<Control*>{seamBox, equalGroup, minimumEdit})
        control->load();

    if (unattended) {
        OversizeShowItem(this, SplitAllId, false);
        OversizeShowItem(this, CancelAllId, false);
        OversizeShowItem(this, IDOK, false);
        SetDlgItemTextA(handle(), IDCANCEL, OversizeText(TextOversizeStop));
        // Cancel on the right of the button row, the bar over the rest of it.
        const IntRect ok = OversizeChildRect(this, IDOK);
        const IntRect all = OversizeChildRect(this, SplitAllId);
        const IntRect none = OversizeChildRect(this, CancelAllId);
        SetWindowPos(GetDlgItem(handle(), IDCANCEL), nullptr, none.left, none.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        bar = new ProgressBar(this, LayoutRule::constructWithRect(IntRect(ok.left, ok.top, all.right, all.bottom)),
                              WS_CHILD | WS_VISIBLE | WS_BORDER, 1);
        // The first argument is the full length, kept at 1 or more so that an empty list still
        // gives a valid bar.
        bar->setProgress(parts.count() > 0 ? parts.count() : 1, 0);
        // panelOpen starts as true, so this call closes the panel and narrows the dialog.
        togglePreview();
        SetCursor(LoadCursorA(nullptr, IDC_APPSTARTING));
        // The finish target is set before the start, so even a worker that ends at once, as with
        // an empty list, still reaches onFinished. No part is shown here, because the worker's
        // first message does that.
        worker = std::make_unique<FunctionThread<OversizePartsDialog>>(this, &OversizePartsDialog::work);
        worker->setFinishedTarget(this, &OversizePartsDialog::onFinished);
        worker->start();
        return 1;
    }
    // Split All and Cancel All stay for two or more parts, or for a single part whose caller gave
    // both flags to learn the answer. A list of one part, or a single part with one flag missing,
    // gets plain OK and Cancel.
    const bool bothFlags = splitAll && cancelAll;
    if ((severalParts && parts.count() < 2) || (!severalParts && !bothFlags)) {
        // OK and Cancel take the places of Split All and Cancel All.
        const IntRect all = OversizeChildRect(this, SplitAllId);
        const IntRect none = OversizeChildRect(this, CancelAllId);
        OversizeShowItem(this, SplitAllId, false);
        OversizeShowItem(this, CancelAllId, false);
        SetWindowPos(GetDlgItem(handle(), IDOK), nullptr, all.left, all.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        SetWindowPos(GetDlgItem(handle(), IDCANCEL), nullptr, none.left, none.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    // With no parts current becomes -1 and nothing is shown; the next OK or Cancel then closes the
    // dialog.
    current = nextFrom(0);
    if (current >= 0)
        showPart(partAt(current));
    return 1;
}

int OversizePartsDialog::nextFrom(int index) const
{
    // A negative index counts as 0. With slots A, null, C, index 1 gives 2 and index 3 gives -1.
    for (int i = index < 0 ? 0 : index; i < parts.count(); ++i)
        if (parts.at(i))
            return i;
    return -1;
}

int OversizePartsDialog::moveOnFrom(int index)
{
    // The answer goes straight back from validate and onCancel, where 1 keeps the dialog open and
    // 0 lets it close.
    current = nextFrom(index);
    if (current < 0)
        return 0;
    showPart(partAt(current));
    return 1;
}

void OversizePartsDialog::setPartTitle()
{
    if (!severalParts) {
        SetWindowTextA(handle(), OversizeText(TextOversizePart));
        return;
    }
    String title;
    // Emptied slots still count, so the title keeps the starting number throughout the walk.
    title.format("%i %s", parts.count(), OversizeText(TextOversizeParts));
    SetWindowTextA(handle(), title.c_str());
}

// Every step depends on the part, so all of it is redone each time: title, text, seam binding,
// sheet list and preview. The preview comes last because it computes with the seam and sheet set
// above it.
void OversizePartsDialog::showPart(JobPart* jobPart)
{
    if (!handle())
        return;
    setPartTitle();
    if (!jobPart)
        return;
    const JobItem* owner = jobPart->owner;
    String described;
    if (const MaterialTable* materials = MaterialsOf(GetDatabase()))
        described = materials->describe(jobPart->material, jobPart->gauge, -1);
    String text;
    text.format("%s %s, %s %s (%s), %s.", OversizeText(TextOversizeItem), owner ? owner->fullName().c_str() : "",
                OversizeText(TextOversizeLabel), jobPart->label().c_str(), described.c_str(),
                OversizeText(TextOversizeTooLarge));
    SetDlgItemTextA(handle(), TextId, text.c_str());

    if (seamBox) {
        seamBox->bindInt(&OversizeSeamFor(jobPart));
        seamBox->load();
    }
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    const Gauge* gauge = materials ? materials->gauge(jobPart->material, jobPart->gauge) : nullptr;
    sheets = OversizeSheetEntries(gauge, hasPreselected ? &preselected : nullptr);
    // Without a preselected size the choice returns to -1 for each part, so a sheet picked for the
    // last part does not carry over and sheetSizeFor uses the new part's gauge.
    chosen = hasPreselected ? sheets.chosen : -1;
    if (sheetBox) {
        sheetBox->clear();
        for (size_t k = 0; k < sheets.texts.size(); ++k)
            sheetBox->addString(sheets.texts[k].c_str(), intptr_t(k));
        sheetBox->setCurSel(sheets.chosen);
    }
    // An unattended run keeps the panel closed and its worker computes the sections, so a preview
    // would only do the same work twice.
    if (!unattended)
        refreshPreview();
}

Size OversizePartsDialog::sheetSizeFor(JobPart* jobPart) const
{
    // An index outside the list counts as no choice: with three sizes, 0 to 2 pick from the list,
    // while -1 or 3 fall through to the gauge. Without a gauge the size is 0 by 0.
    if (chosen >= 0 && size_t(chosen) < sheets.sizes.size())
        return sheets.sizes[size_t(chosen)];
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    const Gauge* gauge = materials && jobPart ? materials->gauge(jobPart->material, jobPart->gauge) : nullptr;
    return gauge ? gauge->sheetSize() : Size(0, 0);
}

// Runs a trial split that is never applied, so the job part stays as it is whatever the user
// tries.
void OversizePartsDialog::refreshPreview()
{
    if (!view)
        return;
    JobPart* part = current >= 0 ? partAt(current) : nullptr;
    if (!part) {
        view->setPart(nullptr, false, nullptr, false, false);
        return;
    }
    // The sections the split would make, drawn together where they lie; the whole part when it divides
    // into none.
    OversizeSplit trial(part);
    Part* shown = nullptr;
    if (trial.compute(sheetSizeFor(part))) {
        shown = new Part;
        DynPtrArray<Island> islands;
        // The islands are cloned because the trial split ends with this method, while the view
        // goes on showing the part.
        for (Part* section : trial.sections)
            for (int i = 0; section && i < section->islandCount(); ++i)
                if (const Island* island = section->island(i))
                    islands.insertAt(island->clone());
        shown->appendIslands(islands, false);
    } else if (part->geometry) {
        shown = part->geometry->clone();
    }
    view->setPart(shown, true, part->owner, false, false);
    view->invalidate(nullptr, true);
}

int OversizePartsDialog::onSettingChanged(WindowMessage&)
{
    // OversizeSplit is given only the part and compute only the sheet size, so the seam, mode and
    // minimum must be in the take-off settings before the preview is computed.
    for (Control* control : std::initializer_list<Control*>{seamBox, equalGroup, minimumEdit})
        if (control)
            control->save();
    if (!unattended)
        refreshPreview();
    return 0;
}

int OversizePartsDialog::onSheetChosen(WindowMessage&)
{
    // With nothing selected the box gives -1, which brings back the gauge's own size.
    const int index = sheetBox ? sheetBox->getCurSel() : -1;
    chosen = index;
    if (!unattended)
        refreshPreview();
    return 0;
}

int OversizePartsDialog::splitAt(int index)
{
    // An emptied slot answers 0 without a failure message, since its part was already split.
    JobPart* part = partAt(index);
    if (!part)
        return 0;
    OversizeSplit split(part);
    // apply runs only when compute succeeded. The slot is then emptied rather than removed, so the
    // indices held by current and by the loops stay right. A failed part keeps its slot.
    if (split.compute(sheetSizeFor(part)) && split.apply()) {
        parts.at(index) = nullptr;
        ++splits;
        return 1;
    }
    failedSplit(index);
    return 0;
}

void OversizePartsDialog::failedSplit(int index)
{
    JobPart* part = partAt(index);
    String text;
    text.format("%s %s - %s", OversizeText(TextOversizePart),
                part && part->owner ? part->owner->fullName().c_str() : "", part ? part->label().c_str() : "");
    if (unattended) {
        // Nobody is there to answer: the line goes to the log as an answered box would.
        failed.push_back(text);
        WriteAnsweredMessage(OversizeText(TextOversizeNotSplit), text.c_str(), AutomaticAnswerLabel(IDOK));
        return;
    }
    MessageAnswer answer;
    ShowMessageBox(answer, this, text.c_str(), OversizeText(TextOversizeNotSplit), MB_OK | MB_ICONERROR);
}

// One OK treats one part. With parts A and B, the first OK splits A, shows B and answers 1; the
// second splits B, finds none left and answers 0, which closes the dialog.
int OversizePartsDialog::validate()
{
    if (unattended)
        return 1;
    if (Control* blamed = invalidControl()) {
        blamed->setFocus(false);
        return 1;
    }
    // The result is not looked at: a failed split has already been reported, and the walk goes on
    // to the next part either way.
    if (current >= 0)
        splitAt(current);
    if (moveOnFrom(current + 1))
        return 1;
    accepted = 1;
    return 0;
}

int OversizePartsDialog::onCancel()
{
    // Only the flag is set, so the worker ends in its own time. A part whose sections are already
    // being computed is still sent and applied; the one after it is not begun.
    if (unattended) {
        // The worker's stop flag; the finish handler closes the dialog.
        if (worker && worker->isRunning())
            *worker->stopFlagAddress() = 1;
        return done ? 0 : 1;
    }
    return moveOnFrom(current + 1);
}

int OversizePartsDialog::onClose(WindowMessage& m)
{
    // An unattended dialog closes only once its worker has finished.
    if (unattended && !done) {
        if (worker && worker->isRunning())
            *worker->stopFlagAddress() = 1;
        return 1;
    }
    return FormDialog::onClose(m);
}

int OversizePartsDialog::onSplitAll(WindowMessage&)
{
    if (Control* blamed = invalidControl()) {
        blamed->setFocus(false);
        return 1;
    }
    if (splitAll)
        *splitAll = 1;
    // Starts at the current part, so parts skipped earlier with Cancel stay unsplit. Each failure
    // brings its own message box and the loop goes on.
    for (int i = current < 0 ? 0 : current; i < parts.count(); ++i)
        if (parts.at(i))
            splitAt(i);
    accepted = 1;
    current = -1;
    close();
    return 1;
}

int OversizePartsDialog::onCancelAll(WindowMessage&)
{
    // The flag tells the caller to stop asking. Parts split before this stay split, and accepted
    // is left alone, unlike in Split All.
    if (cancelAll)
        *cancelAll = 1;
    current = -1;
    close();
    return 1;
}

int OversizePartsDialog::onToggle(WindowMessage&)
{
    togglePreview();
    return 1;
}

void OversizePartsDialog::togglePreview()
{
    // Only the width changes. With a panelWidth of 250, a dialog 700 pixels wide goes to 450 and
    // back to 700 on the next call.
    panelOpen = !panelOpen;
    RECT r{};
    GetWindowRect(handle(), &r);
    const int width = r.right - r.left + (panelOpen ? panelWidth : -panelWidth);
    SetWindowPos(handle(), nullptr, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (view)
        view->show(panelOpen ? SW_SHOW : SW_HIDE);
    SetDlgItemTextA(handle(), ToggleId, panelOpen ? "<<" : ">>");
}

// On the worker: the dialog is reached only through the sent message, which shows part i (lParam 0) and
// replaces it with the sections computed here (lParam 1).
int OversizePartsDialog::work(std::atomic<int>* stopFlag, void*)
{
    HWND dialog = handle();
    for (int i = 0; i < parts.count() && !stopFlag->load(); ++i) {
        // SendMessageA returns only after the interface thread has handled the message, so
        // showPart has already set the sheet list and choice that sheetSizeFor reads below. That
        // thread must keep handling messages while the worker runs.
        SendMessageA(dialog, MsgUpdateDisplay, WPARAM(i), 0);
        JobPart* part = parts.at(i);
        // The flag is tested again because Cancel may have come while the part was being shown.
        if (!part || stopFlag->load())
            continue;
        auto split = std::make_unique<OversizeSplit>(part);
        // The result is not used here; the handler judges by the number of sections.
        split->compute(sheetSizeFor(part));
        // pending needs no lock: the worker fills it, then waits in the send while the handler
        // takes it out, so the two threads do not touch it at once.
        pending = std::move(split);
        SendMessageA(dialog, MsgUpdateDisplay, WPARAM(i), 1);
    }
    // An index equal to the count shows no part and fills the bar. For three parts the bar goes 0,
    // 1, 2 and then 3. It is sent after a stop too.
    SendMessageA(dialog, MsgUpdateDisplay, WPARAM(parts.count()), 0);
    return 0;
}

int OversizePartsDialog::onUpdateDisplay(WindowMessage& m)
{
    const int index = int(m.wParam);
    if (m.lParam == 1) {
        std::unique_ptr<OversizeSplit> split = std::move(pending);
        // Applied only if the slot still holds the part the sections were computed for.
        if (split && split->jobPart && split->jobPart == partAt(index)) {
            // Fewer than two sections is no split, so it is reported as a failure.
            if (split->sections.count() >= 2 && split->apply()) {
                parts.at(index) = nullptr;
                ++splits;
            } else {
                failedSplit(index);
            }
        }
        return 1;
    }
    current = index < parts.count() ? index : -1;
    if (current >= 0)
        showPart(partAt(current));
    if (bar)
        bar->setProgress(parts.count() > 0 ? parts.count() : 1, index);
    return 1;
}

int OversizePartsDialog::onFinished(WindowMessage&)
{
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    // Set before close, because onClose and onCancel both hold an unattended dialog open until
    // done is true.
    done = true;
    accepted = 1;
    close();
    return 1;
}

int RunOversizePartsDialog(Window* parent, const DynPtrArray<JobPart>& parts, int unattended)
{
    // The dialog copies the pointers, so the caller's array keeps all its entries, including those
    // of parts that were split.
    OversizePartsDialog dialog(parent, parts, unattended);
    dialog.run(1);
    return dialog.splitCount();
}

// ------------------------------------------------------------------------------------------------
// The oversize settings page

OversizeSettingsPage::OversizeSettingsPage(PropertySheet* sheet, TakeoffSettings* settings, const SeamTable* seamTable)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), OversizeText(TextOversizeSettingsPage)),
      takeoff(settings ? settings : &GetDatabase().takeoff()), seams(seamTable), ownSettings(settings == nullptr)
{
}

int OversizeSettingsPage::onInit(WindowMessage&)
{
    // Each control is bound to the setting it edits, so no pointer to it is kept.
    new RadioGroup(this, EqualGroupId, LongestId, EqualId, &takeoff->rotationMode);
    new NumberEdit(this, MinimumId, &takeoff->rotationValue, 10, OversizeShownDecimals(), 0, OversizeLargestLength);
    const struct {
        int id;
        int kind;
    } seamBoxes[] = {{RectangularSeamId, 2}, {RoundSeamId, 4}, {OvalSeamId, 8}, {NonDuctSeamId, 16},
                     {TransitionSeamId, 6}};
    // valueFor takes the same kind number that OversizeSeamFor gets from an item's mainCategory,
    // so a seam chosen here is the one the parts dialog offers for items of that kind.
    for (const auto& box : seamBoxes)
        new SeamComboBox(this, box.id, &takeoff->valueFor(box.kind), seams, true, SeamNotchAny, -1);
    new CheckBox(this, FirstFlagId, &takeoff->jobItemOptionB);
    new CheckBox(this, SecondFlagId, &takeoff->nestSortOption);
    new CheckBox(this, ThirdFlagId, &takeoff->jobItemOptionC);
    firstInvalidControl();
    // Must come after all the controls are made, since it walks the existing child windows. Edit
    // fields become read-only, so their text can still be selected and copied; everything else is
    // disabled.
    if (ownSettings && !UserHasRights(RightChangeTables)) {
        // Read-only for a user who may not change the installation's settings.
        for (HWND child = GetWindow(handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[16] = {};
            GetClassNameA(child, name, sizeof(name));
            if (lstrcmpiA(name, "Edit") == 0)
                SendMessageA(child, EM_SETREADONLY, TRUE, 0);
            else
                EnableWindow(child, FALSE);
        }
    }
    return 1;
}

int OversizeSettingsPage::validate()
{
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    // Settings handed in by a caller are changed but not saved here; saving them is left to that
    // caller.
    if (ownSettings && UserHasRights(RightChangeTables))
        takeoff->save();
    return 0;
}

// ------------------------------------------------------------------------------------------------
// The seam list dialog

SeamListDialog::SeamListDialog(Window* parent, SeamTable* seams)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), target(seams ? seams : SeamsOf(GetDatabase())),
      working(std::make_unique<SeamTable>())
{
    // Editing the copy means that Cancel leaves the real table untouched. With no table at all the
    // copy starts empty and OK writes nothing back.
    if (target)
        working->assign(*target);
}

// Defined here because the header only declares SeamTable, and unique_ptr needs the full type to
// delete it.
SeamListDialog::~SeamListDialog() = default;

int SeamListDialog::onInit(WindowMessage&)
{
    // Titled as the menu item that opens it, less the menu's dots.
    std::string title = OversizeText(TextPartOrientation);
    while (!title.empty() && title.back() == '.')
        title.pop_back();
    SetWindowTextA(handle(), title.c_str());
    const IntRect place = OversizeChildRect(this, ListId);
    ShowWindow(GetDlgItem(handle(), ListId), SW_HIDE);
    // The hidden placeholder gives up its number so that ListId finds the new list view alone.
    SetWindowLongPtrA(GetDlgItem(handle(), ListId), GWLP_ID, 0);
    listView = new SeamListView(this, LayoutRule::constructWithRect(place), ListId, *working, 1, SeamModeValues,
                                NotchesOf(GetDatabase()));
    listView->refill();
    ImageList* images = TheApp() ? TheApp()->imageList() : nullptr;
    new ImageButton(this, PrintId, images, SeamListPrintImage, false, nullptr, false);
    new ImageButton(this, NewId, images, SeamListNewImage, false, nullptr, false);
    onCommand(this, &SeamListDialog::onPrint, PrintId);
    // The button and the list's own print command share one handler.
    onCommand(this, &SeamListDialog::onPrint, ListPrintCommand);
    onCommand(this, &SeamListDialog::onNew, NewId);
    EnableWindow(GetDlgItem(handle(), NewId), UserHasRights(RightChangeTables) ? TRUE : FALSE);
    return 1;
}

int SeamListDialog::onPrint(WindowMessage&)
{
    if (!listView)
        return 1;
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    listView->print(false);
    SetCursor(previous);
    return 1;
}

int SeamListDialog::onNew(WindowMessage&)
{
    // The right is tested again here, so the command adds nothing even if it arrives without the
    // button.
    if (listView && UserHasRights(RightChangeTables))
        listView->newRecord();
    return 1;
}

int SeamListDialog::validate()
{
    const int refused = FormDialog::validate();
    if (refused)
        return refused;
    if (target) {
        // The copy goes back even without the right to change tables, but then lasts only in
        // memory. savedCount rises only when the save succeeds.
        target->assign(*working);
        if (UserHasRights(RightChangeTables) && target->save())
            ++savedCount;
    }
    return 0;
}
