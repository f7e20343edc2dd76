/*
 * Lets the user choose part files, previews a single one and imports the choice under a progress
 * box. A selection change starts a short timer, and refreshPreview then fills chosen with full
 * paths, writes the names into the edit field and keeps that text in lastEdit. validate compares
 * the field with lastEdit to tell typed names from the selection. Once it accepts, importInto
 * hands chosen, the type index and the processing setting to the import and moves the finished
 * items to the caller. Types have to be added before onInit, which builds the type list from them.
 */
#include "exchange/PartImportDialog.h"

#include "controls/FolderComboBox.h"
#include "controls/Panel.h"
#include "controls/ProgressBox.h"
#include "controls/ShellFolderView.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "framework/LayoutRule.h"
#include "framework/Timer.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/machines/Machine.h"
#include "exchange/PartImportPreview.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

enum : int {
    TextEveryFile = 840,
    TextNoPreview = 842,
    TextPreviewWaiting = 843,
    TextErrors = 1636,
    TextInformation = 1041,
    TextWarning = 274,
    TextMatches = 4245,
    TextFilterMachine = 2017,
    TextProgramMachine = 1720
};

// Holds back the preview after a selection change, since each preview reads a whole file.
constexpr unsigned PreviewDelayMs = 100;
constexpr double PreviewShare = 40;   // per cent of the frame the preview takes

// The worker of the import's progress box.
class ImportWork {
public:
    explicit ImportWork(PartImport& import) : import(import) {}
    int work(std::atomic<int>* stop, void* box)
    {
        // The import polls a plain int, as the reader and the part checker do; an int-sized lock-free
        // atomic is that int.
        static_assert(sizeof(std::atomic<int>) == sizeof(int) && std::atomic<int>::is_always_lock_free);
        PartImportBoxProgress progress(ProgressBox::of(box));
        import.importFiles(reinterpret_cast<volatile int*>(stop), &progress);
        return 0;
    }

private:
    // Held by reference, so the import must outlive the progress box's run; importInto passes the
    // dialog's own.
    PartImport& import;
};

// "*.DXF" gives ".DXF", ready to be appended to a typed name. A pattern without a leading star
// comes back whole.
String ExtensionOfPattern(const String& pattern)
{
    const char* text = pattern.c_str();
    return String(text[0] == '*' ? text + 1 : text);
}

}  // namespace

void PartImportBoxProgress::pushStage(int total)
{
    // The total is at least 1, because stagesPercent divides by it.
    stages.push_back(Stage{double(total > 0 ? total : 1), 0});
}

void PartImportBoxProgress::setPosition(int position)
{
    // A position past the total is held at the total, so a stage cannot run into its parent's next
    // step. A stage must have been pushed before this is called.
    stages.back().position = std::min(double(position), stages.back().total);
    tellBar();
}

void PartImportBoxProgress::popStage()
{
    // The stage is filled before it goes, so the bar stands where the parent's next step begins.
    // With the parent at 1 of 4, the full inner stage shows 25 + 25 = 50, the same as 2 of 4.
    stages.back().position = stages.back().total;
    tellBar();
    // The last stage stays, so back() still has an element after the final pop.
    if (stages.size() > 1)
        stages.pop_back();
}

// Each stage spreads over one step of the stage around it. With stages at 1 of 4, 0 of 3 and 1 of
// 2, the scale goes 100, 25, 8.33 and the sum is 25 + 0 + 4.17, or about 29.2 per cent.
double PartImportBoxProgress::stagesPercent() const
{
    double value = 0;
    double scale = 100;
    for (const Stage& stage : stages) {
        value += stage.position / stage.total * scale;
        scale /= stage.total;
    }
    return std::clamp(value, 0.0, 100.0);
}

void PartImportBoxProgress::tellBar()
{
    const double now = stagesPercent();
    reported = now;
    // The bar is touched only when the whole per cent changes, which keeps a long run of small
    // steps from flooding it.
    if (int(now) == shownPercent || !box || !box->progressBar())
        return;
    shownPercent = int(now);
    box->progressBar()->setProgress(100, now);
}

void PartImportBoxProgress::status(const char* text)
{
    const unsigned long long at = GetTickCount64();
    // The first line is shown at once. After that, a line that comes within 100 ms of the last one
    // shown is dropped, not kept for later, so a caller cannot count on every status being seen.
    if (!box || (statusShown && at - statusShownAt < 100))
        return;
    statusShown = true;
    statusShownAt = at;
    box->sendStatus(text);
}

void PartImportBoxProgress::title(const char* text)
{
    if (box)
        box->sendTitle(text);
}

PartImportDialog::PartImportDialog(Window* parent, const char* path, const char* pattern, int kind,
                                   const char* caption, bool several)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), folder(FolderPart(path ? path : "", false)),
      givenPattern(pattern ? pattern : ""), givenFile(FileNamePart(path ? path : "", false)), givenKind(kind),
      caption(caption ? caption : ""), several(several)
{
    // The set-up keeps 1 when processing is off, so every set-up stored before keeps it on.
    processing = GetDatabase().setup().importOption != 0 ? 0 : 1;
    // Takes over the option from the last dialog that was accepted in this run of the program.
    option = rememberedOption();
}

PartImportDialog::~PartImportDialog()
{
    // The folder combo listens on the list's frame, which the dialog would delete first.
    delete folders;
}

int& PartImportDialog::rememberedOption()
{
    // One value shared by all these dialogs while the program runs. validate writes it through the
    // reference; it is not stored in the set-up.
    static int value = 0;
    return value;
}

void PartImportDialog::addDxfType()
{
    import.addType(new PartFileType(PartFileDxf, 4043, "AutoCAD DXF", "*.DXF"));
}

void PartImportDialog::addProfileType()
{
    import.addType(new PartFileType(PartFileProfile, 4044, "Corvane", "*.PRF"));
}

// One type per machine, named after it. These carry the filter kind, which makes importFiles run
// the machine's import filters on a processed item.
void PartImportDialog::addFilterTypes(const std::vector<Machine*>& machines)
{
    for (Machine* machine : machines)
        if (machine) {
            String label, pattern;
            label.format("%s %s", machine->name.c_str(), TheDictionary().text(TextFilterMachine));
            // The dot comes from the format, so the machine's extension is expected without one:
            // "NC" gives "*.NC".
            pattern.format("*.%s", machine->ncExtension.c_str());
            import.addType(new PartFileType(PartFileFilter, 4045, label.c_str(), pattern.c_str(), machine));
        }
}

// Read through the machine's plug-in like the filter types, but with the post-processor kind, so
// importFiles leaves the import filters out.
void PartImportDialog::addMachineTypes(const std::vector<Machine*>& machines)
{
    for (Machine* machine : machines)
        if (machine) {
            String label, pattern;
            label.format("%s %s", machine->name.c_str(), TheDictionary().text(TextProgramMachine));
            pattern.format("*.%s", machine->ncExtension.c_str());
            import.addType(new PartFileType(PartFilePostProcessor, 2092, label.c_str(), pattern.c_str(), machine));
        }
}

// An exact pattern match within the kind wins at once. Otherwise the last type of that kind is
// taken, and index 0 when there is none. With kinds 1, 2, 8, 8 and an unknown pattern for kind 8,
// the answer is 3.
int PartImportDialog::initialType(const DynPtrArray<PartFileType>& types, const char* pattern, int kind)
{
    int lastOfKind = -1;
    for (int i = 0; i < types.count(); ++i) {
        const PartFileType* type = types.at(i);
        if (!type || type->kind != kind)
            continue;
        if (pattern && type->pattern.equals(String(pattern)))
            return i;
        lastOfKind = i;
    }
    return lastOfKind >= 0 ? lastOfKind : 0;
}

std::vector<String> PartImportDialog::typedNames(const char* text)
{
    std::vector<String> names;
    String all(text ? text : "");
    all.trim(0);
    if (all.isEmpty())
        return names;
    // Text that does not start with a quote is one single name, so a name with spaces needs no
    // quotes.
    if (all.c_str()[0] != '"') {
        names.push_back(all);
        return names;
    }
    const char* p = all.c_str();
    // Takes what stands between pairs of quotes and ignores the rest: "a.dxf" "b c.dxf" gives two
    // names. A last quote left open takes everything to the end of the text.
    while (*p) {
        while (*p && *p != '"')
            ++p;
        if (!*p)
            break;
        const char* start = ++p;
        while (*p && *p != '"')
            ++p;
        String name;
        for (const char* c = start; c < p; ++c)
            name.appendChar(*c);
        name.trim(0);
        if (!name.isEmpty())
            names.push_back(name);
        // Steps over the closing quote, which would otherwise be taken as the opening of the next
        // name.
        if (*p)
            ++p;
    }
    return names;
}

// Writes the form that typedNames reads back, so a selection of several files can be edited in the
// field as text.
String PartImportDialog::quotedNames(const std::vector<String>& names)
{
    String text;
    for (const String& name : names) {
        if (!text.isEmpty())
            text.appendChar(' ');
        text.appendFormat("\"%s\"", name.c_str());
    }
    return text;
}

// Sorts typed names into existing files and a folder. A name that is found nowhere is left out
// without a message, and when several folders are named the last one remains.
bool PartImportDialog::resolveNames(const char* text, const char* folderPath, const char* extension,
                                    std::vector<String>& files, String& newFolder)
{
    files.clear();
    newFolder = "";
    String base(folderPath ? folderPath : "");
    if (!base.isEmpty() && base.c_str()[base.length() - 1] != '/' && base.c_str()[base.length() - 1] != '\\')
        base.appendChar('/');
    for (const String& name : typedNames(text)) {
        String relative(base);
        relative.appendString(name);
        String withExtension(relative);
        withExtension.append(extension ? extension : "");
        // The first candidate that exists wins. For "plate" in folder C:/parts with extension
        // .DXF, the order is "plate", "C:/parts/plate" and "C:/parts/plate.DXF".
        for (const String& candidate : {name, relative, withExtension}) {
            File probe(candidate);
            if (!FileExists(candidate.c_str()))
                continue;
            if (probe.isFolder())
                newFolder = candidate;
            else
                files.push_back(candidate);
            break;
        }
    }
    return !files.empty() || !newFolder.isEmpty();
}

String PartImportDialog::currentExtension() const
{
    // The every-file row stands one past the last type and has no type object. This and the next
    // two methods count on at() answering null for it.
    const PartFileType* type = import.fileTypes().at(typeIndex);
    return type ? ExtensionOfPattern(type->pattern) : String();
}

String PartImportDialog::chosenPattern() const
{
    const PartFileType* type = import.fileTypes().at(typeIndex);
    return type ? type->pattern : String("*.*");
}

int PartImportDialog::chosenKind() const
{
    const PartFileType* type = import.fileTypes().at(typeIndex);
    return type ? type->kind : 0;
}

int PartImportDialog::onInit(WindowMessage&)
{
    if (!caption.isEmpty())
        setText(caption.c_str());
    HWND h = handle();
    // The template's frame only marks the place: a panel of our own takes it and lays out the list and the
    // preview docked beside it.
    ShowWindow(GetDlgItem(h, ItemFrame), SW_HIDE);
    frame = new Panel(this, LayoutRule::constructWithRect(DialogItemRect(h, ItemFrame)),
                      WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0);
    // The preview is made before the list: it docks to the right with its share of the frame, and
    // the list's fill rule takes what is left.
    preview = new PartImportPreview(frame, new ProportionalDockLayoutRule(DockRight, PreviewShare));
    preview->show(nullptr, TheDictionary().text(TextPreviewWaiting));
    const unsigned listStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_LIST | LVS_SHOWSELALWAYS |
                               (several ? 0u : unsigned(LVS_SINGLESEL));
    list = new ShellFolderView(frame, new FillLayoutRule(), listStyle, ItemList, folder.c_str(), nullptr);
    // The frame places its two children only when told: they came after it.
    frame->layoutRule()->arrange();
    // Needs the list, which it is tied to, so it is made after it.
    folders = new FolderComboBox(this, ItemFolder, list, new DialogItem(this, ItemUp));
    onButton(this, &PartImportDialog::onListMode, ItemListMode);
    onButton(this, &PartImportDialog::onDetailsMode, ItemDetailsMode);
    onButton(this, &PartImportDialog::onProcessing, ItemProcessing);
    onCommand(this, &PartImportDialog::onTypeChange, ItemType, CBN_SELCHANGE);
    list->onSelectionChange(this, &PartImportDialog::onSelection);
    previewTimer = std::make_unique<OneShotTimer>(this, &PartImportDialog::onPreviewTimer, PreviewDelayMs);

    const DynPtrArray<PartFileType>& types = import.fileTypes();
    // The rows go in by type order with the every-file row last, because the selected row's index
    // is used directly as the type index.
    for (const PartFileType* type : types) {
        String row;
        row.format("%s (%s)", type->label.c_str(), type->pattern.c_str());
        SendDlgItemMessageA(h, ItemType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(row.c_str()));
    }
    String every;
    every.format("%s (*.*)", TheDictionary().text(TextEveryFile));
    SendDlgItemMessageA(h, ItemType, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(every.c_str()));
    typeIndex = initialType(types, givenPattern.c_str(), givenKind);
    SendDlgItemMessageA(h, ItemType, CB_SETCURSEL, WPARAM(typeIndex), 0);
    CheckDlgButton(h, ItemProcessing, processing ? BST_CHECKED : BST_UNCHECKED);
    // The option shows as checked only while processing is on; onProcessing keeps the same rule
    // when the user changes the box.
    CheckDlgButton(h, ItemOption, processing && option ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(h, ItemOption), processing ? TRUE : FALSE);
    applyFilter();
    if (!givenFile.isEmpty())
        SetDlgItemTextA(h, ItemName, givenFile.c_str());
    return 1;
}

void PartImportDialog::applyFilter()
{
    if (!list)
        return;
    const PartFileType* type = import.fileTypes().at(typeIndex);
    list->setFilter(type ? type->pattern.c_str() : ".*", true);
    // The panel was last given geometry that belongs to previewItem, so it is emptied before the
    // item is released.
    if (preview)
        preview->show(nullptr, TheDictionary().text(TextPreviewWaiting));
    previewItem.reset();
}

int PartImportDialog::onTypeChange(WindowMessage&)
{
    typeIndex = int(SendDlgItemMessageA(handle(), ItemType, CB_GETCURSEL, 0, 0));
    applyFilter();
    return 1;
}

// Only starts the timer. Reading here would hold up the list while the user moves through it.
int PartImportDialog::onSelection(WindowMessage&)
{
    if (previewTimer)
        previewTimer->start();
    return 0;
}

int PartImportDialog::onPreviewTimer(void* self)
{
    static_cast<PartImportDialog*>(self)->refreshPreview();
    return 0;
}

// Rebuilds the choice from the list's selection and, for exactly one file, reads it for the
// preview. validate also calls this directly when the timer had not yet run out.
void PartImportDialog::refreshPreview()
{
    if (!list)
        return;
    folder = list->currentFolder();
    chosen.clear();
    std::vector<String> names;
    for (int i = list->firstSelected(); i >= 0; i = list->nextItem(i, 2u)) {
        // Selected folders are passed over, so they never reach the chosen files.
        if (!list->isFileAt(i))
            continue;
        // The list names the files of its folder by name alone.
        const String name = list->itemPath(i);
        String full(name);
        if (FolderPart(name.c_str(), false).isEmpty()) {
            full = folder;
            full.appendString(name);
        }
        chosen.push_back(full);
        names.push_back(FileNamePart(full.c_str(), false));
    }
    if (preview)
        preview->show(nullptr, TheDictionary().text(TextPreviewWaiting));
    previewItem.reset();
    if (names.size() == 1) {
        SetDlgItemTextA(handle(), ItemName, names[0].c_str());
        // A preview is a raw read of the one file: nothing is checked and nobody is asked.
        PartImport reader;
        // The reader deletes its types when it ends, so it gets copies and not the dialog's own
        // objects. The machines are only pointed to and may be shared.
        for (const PartFileType* type : import.fileTypes())
            reader.addType(new PartFileType(type->kind, type->picture, type->label.c_str(), type->pattern.c_str(),
                                            type->machine));
        reader.raw = true;
        reader.files = chosen;
        if (reader.importFiles(nullptr, nullptr) > 0) {
            previewItem.reset(reader.imported.at(0));
            // Emptying the slot hands the item to previewItem; otherwise the reader would delete
            // it at the end of this block.
            reader.imported.at(0) = nullptr;
        }
    } else {
        SetDlgItemTextA(handle(), ItemName, names.empty() ? "" : quotedNames(names).c_str());
    }
    char edit[4096] = "";
    // Read back through a buffer of the same size as the one in validate. A long list of names
    // that is cut off there still compares equal, so the full set of chosen paths is kept.
    GetDlgItemTextA(handle(), ItemName, edit, sizeof edit);
    lastEdit = edit;
    JobPart* first = previewItem ? previewItem->parts.at(0) : nullptr;
    // One file that gave no part says so; otherwise the panel asks for one file.
    if (preview)
        preview->show(first ? first->geometry : nullptr,
                      TheDictionary().text(names.size() == 1 ? TextNoPreview : TextPreviewWaiting));
}

int PartImportDialog::onProcessing(WindowMessage&)
{
    HWND h = handle();
    processing = IsDlgButtonChecked(h, ItemProcessing) == BST_CHECKED ? 1 : 0;
    if (!processing)
        CheckDlgButton(h, ItemOption, BST_UNCHECKED);
    EnableWindow(GetDlgItem(h, ItemOption), processing ? TRUE : FALSE);
    return 1;
}

int PartImportDialog::onListMode(WindowMessage&)
{
    if (list)
        list->setViewKind(ListViewList);
    return 1;
}

int PartImportDialog::onDetailsMode(WindowMessage&)
{
    if (list)
        list->setViewKind(ListViewReport);
    return 1;
}

// Answers 0 when the choice is accepted and 1 when the dialog stays open.
int PartImportDialog::validate()
{
    // When the user confirms before the preview timer has run out, chosen still describes the old
    // selection. The waiting refresh is done now, so the files taken are the ones seen as
    // selected.
    if (previewTimer && previewTimer->stop())
        refreshPreview();
    HWND h = handle();
    char edit[4096] = "";
    GetDlgItemTextA(h, ItemName, edit, sizeof edit);
    // A changed text means the user typed, and the typed names replace the selection. An unchanged
    // text keeps the paths already in chosen.
    if (!lastEdit.equals(String(edit))) {
        std::vector<String> files;
        String newFolder;
        resolveNames(edit, folder.c_str(), currentExtension().c_str(), files, newFolder);
        lastEdit = edit;
        // Files win over a folder: when both were typed, the files are imported and the list does
        // not move.
        if (!newFolder.isEmpty() && files.empty()) {
            // A typed folder moves the list there; the dialog stays open.
            folder = newFolder;
            if (list)
                list->browse(newFolder.c_str());
            SetDlgItemTextA(h, ItemName, "");
            lastEdit = "";
            return 1;
        }
        chosen = files;
    }
    if (!chosen.empty()) {
        processing = IsDlgButtonChecked(h, ItemProcessing) == BST_CHECKED ? 1 : 0;
        option = IsDlgButtonChecked(h, ItemOption) == BST_CHECKED ? 1 : 0;
        rememberedOption() = option;
        Setup& setup = GetDatabase().setup();
        const int32_t off = processing ? 0 : 1;
        // The set-up in memory changes for every user, but it is saved only for one who may change
        // tables.
        if (setup.importOption != off) {
            setup.importOption = off;
            if (UserHasRights(RightChangeTables))
                setup.save();
        }
        accepted = 1;
        return 0;
    }
    // With no file chosen, the list gets the first chance to act on its selection. Only if it
    // declines and the field holds text does the beep follow, with the whole text selected so that
    // typing replaces it.
    if (list && list->activateSelection())
        return 1;
    if (edit[0]) {
        ErrorBeep();
        HWND editItem = GetDlgItem(h, ItemName);
        SetFocus(editItem);
        SendMessageA(editItem, EM_SETSEL, 0, -1);
    }
    return 1;
}

// Runs the import and appends the items to the caller's list, which takes them over; answers how
// many were moved. Matches with earlier parts are shown in any case, errors only when asked for.
int PartImportDialog::importInto(DynPtrArray<JobItem>& items, bool showErrors)
{
    import.files = chosen;
    import.raw = !processing;
    import.chosenType = typeIndex;
    ImportWork work(import);
    ProgressBox box(this, &work, &ImportWork::work, 0);
    box.run(1);
    // After a cancel no message is shown either, and the caller's list stays as it was.
    if (!import.finishedWithoutCancel) {
        import.imported.deleteAllObjects();
        return 0;
    }
    Dictionary& dictionary = TheDictionary();
    if (!import.matchesText.isEmpty()) {
        String text;
        text.format("%s\n%s", dictionary.text(TextMatches), import.matchesText.c_str());
        FoundationMessage(text.c_str(), dictionary.text(TextInformation), HookOk | HookIconInformation);
    }
    if (showErrors && !import.errorText.isEmpty())
    {
        String text;
        text.format("%s\n\n%s", dictionary.text(TextErrors), import.errorText.c_str());
        FoundationMessage(text.c_str(), dictionary.text(TextWarning), HookOk | HookIconWarning);
    }
    int moved = 0;
    for (int i = 0; i < import.imported.count(); ++i) {
        JobItem*& slot = import.imported.at(i);
        if (!slot)
            continue;
        items.insertAt(slot, -1);
        // Emptied so that the item has one owner: the import's list deletes what it still holds.
        slot = nullptr;
        ++moved;
    }
    import.imported.setSize(0);
    return moved;
}
