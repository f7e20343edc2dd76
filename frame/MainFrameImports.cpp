// The item file imports: the import command (818) and the routine it shares with the hot folder.

#include "frame/MainFrame.h"

#include "controls/ProgressBox.h"
#include "costing/estimating/EstimatingSurveyDialog.h"
#include "costing/imports/CostrunImport.h"
#include "costing/imports/DosPartFileImporter.h"
#include "costing/imports/ImportDialogs.h"
#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "frame/FrameWindows.h"
#include "framework/Menu.h"
#include "geometry/Part.h"
#include "framework/LayoutRule.h"
#include "framework/MessageBox.h"
#include "jobs/JobHooks.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/TaggedTextImporter.h"

#include <memory>

namespace {

enum : int { TextImportTitle = 788, TextImporting = 789, TextUnknownImport = 3925, TextNoEstimatingFolder = 9379,
             TextSurveyTitle = 9376, TextChecking = 1102 };

// The kinds the import command offers, in the order of its filters, with the import type a file of the
// kind leaves in KTP IMPORT.
struct ImportKind {
    int filterText;
    const char* pattern;
    const char* importType;
};
constexpr ImportKind ImportKinds[] = {
    {3921, "*.PRT", "KTP"},
    {3922, "*.CDP", "MERIDIAN"},
    {3923, "*.TXT", "TEXTIN"},
    {840, "*.*", "ALL"},
};

// The frame's status popup as the importer's status line and bar.
class PopupStatus : public ImportStatus {
public:
    explicit PopupStatus(StatusPopup& popup) : popup(popup) {}
    void showText(const char* text) override { popup.setText("%s", text); }
    void showProgress(double total, double position) override { popup.setProgress(total, position); }

private:
    StatusPopup& popup;
};

// Keeps boxes from showing for the length of an unattended import; a caller that already runs unattended
// keeps its own capture.
class UnattendedScope {
public:
    explicit UnattendedScope(bool unattended) : changed(unattended && !IsUnattended())
    {
        if (changed)
            SetUnattended(true);
    }
    ~UnattendedScope()
    {
        if (changed)
            SetUnattended(false);
    }
    UnattendedScope(const UnattendedScope&) = delete;
    UnattendedScope& operator=(const UnattendedScope&) = delete;

private:
    bool changed;
};

// Adds a part file's items to the job in list order, emptying the list, and answers those added. Their parts
// are looked at together afterwards (TreatNewParts), so the items enter without a look of their own.
int AddListedItems(Job& job, DynPtrArray<JobItem>& listed, DynPtrArray<JobItem>& added)
{
    while (!listed.isEmpty()) {
        JobItem* item = listed.removeAt(0, false);
        if (item && job.addItem(item, true, false))
            added.insertAt(item, -1);
        else
            delete item;
    }
    return added.count();
}

// When the set-up looks for oversize parts as items enter a job, the new items' parts that fit no sheet go to
// the oversize parts dialog in one showing; unattended, or when the set-up splits them without asking, it
// asks nothing. Then the items are refreshed in the job.
void TreatNewParts(Window* owner, Job& job, const DynPtrArray<JobItem>& items, bool unattended)
{
    const TakeoffSettings& takeoff = GetDatabase().takeoff();
    if (takeoff.jobItemOptionB && TheJobHooks().oversizeParts) {
        DynPtrArray<JobPart> unfit(false);
        for (JobItem* item : items)
            if (item && item->piecesToNest() > 0)
                for (JobPart* part : item->parts)
                    if (part && part->fitsNoSheet(false, nullptr))
                        unfit.insertAt(part, -1);
        if (unfit.count() > 0)
            TheJobHooks().oversizeParts(owner, unfit, unattended || takeoff.jobItemOptionC ? 1 : 0);
    }
    job.refreshItems(items);
}

} // namespace

int MainFrame::onImportItemFiles()
{
    job.canModify(handle());
    FrameFileChoice choice;
    choice.title = Menu::plainText(DictionaryText(TextImportTitle));
    choice.path = partFolder;
    choice.filterIndex = 1;
    int position = 0;
    for (const ImportKind& kind : ImportKinds) {
        ++position;
        String description;
        description.format("%s (%s)", DictionaryText(kind.filterText), kind.pattern);
        choice.addFilter(description.c_str(), kind.pattern);
        if (itemImportType.equalsNoCase(kind.importType))
            choice.filterIndex = position;
    }
    if (!chooseFile(choice))
        return 0;
    importItemFile(choice.chosen.c_str(), false);
    return 1;
}

int MainFrame::importItemFile(const char* path, bool unattended)
{
    if (!path || !*path)
        return 0;
    UnattendedScope quiet(unattended);
    File folder(FolderPart(path, false));
    folder.asFolder();
    partFolder = folder.name;

    const IntPair size = IntPair(200, 48).inPixels();
    auto popup = std::make_unique<StatusPopup>(this, nullptr, IntPoint(size.x, size.y), 0, -1);
    popup->setText("%s % s", DictionaryText(TextImporting), path);
    popup->setProgress(1.0, 0);

    const String extension = FileExtension(path);
    int added = 0;
    bool listMode = true;
    const int before = job.itemCount();
    // The part-file kinds read into a list of new items, added to the job once the file is read.
    DynPtrArray<JobItem> listed(true);
    if (extension.equalsNoCase(".prt")) {
        itemImportType = "KTP";
        DosPartFileImporter importer(path, true);
        while (importer.run(false))
            popup->setProgress(double(importer.fileSize()), double(importer.filePosition()));
        DynPtrArray<JobItem>& read = importer.items();
        for (int i = 0; i < read.count(); ++i) {
            JobItem* item = read.removeAt(i--, false);
            if (!item)
                continue;
            for (JobPart* part : item->parts)
                if (part) {
                    popup->setText("%s %s - %s", DictionaryText(TextChecking), item->fullName().c_str(),
                                   part->geometry ? part->geometry->name.c_str() : "");
                    part->check(false);
                }
            listed.insertAt(item);
        }
    } else if (extension.equalsNoCase(".cdp")) {
        itemImportType = "MERIDIAN";
        TaggedTextImporter importer;
        PopupStatus status(*popup);
        importer.importPartFile(path, listed, &status);
    } else if (extension.equalsNoCase(".txt")) {
        itemImportType = "TEXTIN";
        listMode = false;
        TaggedTextImporter importer;
        PopupStatus status(*popup);
        const String pathBefore = job.header.path;
        added = importer.importJob(path, job, &status);
        if (importer.readHeader()) {
            // The file chose the job's place inside the PROJECT folder: the place is made and the lock follows
            // the name, so the job is saved there without asking again and nobody else opens it meanwhile.
            jobNamed = true;
            if (job.header.path.comparePath(pathBefore.c_str()) != 0) {
                File(job.header.path).createFolder(!unattended, handle());
                job.unlock();
                job.lock(handle());
            }
        }
        updateTitle();
    } else {
        popup.reset();
        ask(path, DictionaryText(TextUnknownImport), MB_OK | MB_ICONERROR);
        return 0;
    }
    popup.reset();
    if (listMode) {
        DynPtrArray<JobItem> addedItems(false);
        added = AddListedItems(job, listed, addedItems);
        TreatNewParts(this, job, addedItems, unattended);
    }

    DynPtrArray<JobItem> newItems(false);
    for (int i = before; i < job.itemCount(); ++i)
        newItems.insertAt(job.itemAt(i), -1);
    actions->addedItems += added;
    refreshItemWindows(&newItems, 1);
    return added;
}

int MainFrame::onImportEstimateFiles()
{
    if (!job.opened || !job.canModify(handle()))
        return 0;
    CostrunEstimateImportDialog dialog(this);
    dialog.run(1);
    if (!dialog.accepted || dialog.chosenPath.isEmpty())
        return 0;
    std::unique_ptr<CostrunHdrFile> hdr =
        OpenCostrunHdrFile(dialog.chosenPath.c_str(), dialog.settings.databaseFolder.c_str(), true);
    if (!hdr || !hdr->hasReader())
        return 0;
    while (hdr->readNextItem()) {
    }
    const std::vector<String> problems = hdr->problems();
    DynPtrArray<JobItem> listed(true);
    for (JobItem* item : hdr->takeItems())
        listed.insertAt(item, -1);
    DynPtrArray<JobItem> newItems(false);
    const int added = AddListedItems(job, listed, newItems);
    TreatNewParts(this, job, newItems, false);
    if (!problems.empty()) {
        String text;
        for (const String& line : problems) {
            text.append(line.c_str());
            text.append("\n");
        }
        ask(text.c_str(), dialog.chosenPath.c_str(), MB_OK | MB_ICONWARNING);
    }
    actions->addedItems += added;
    refreshItemWindows(&newItems, 1);
    return added;
}

int MainFrame::openTableExchange(int mode, bool importing)
{
    if (mode == 4) {
        SpecExchangeDialog dialog(this, importing);
        dialog.run(1);
        return 1;
    }
    TableExchangeDialog dialog(this, mode, importing);
    dialog.run(1);
    return 1;
}

int MainFrame::onEstimatingSurvey()
{
    if (!job.opened)
        return 0;
    const String start = projectFolder.isEmpty() ? FolderPart(job.header.path.c_str(), false) : projectFolder;
    // The estimating folder's items are the catalogue the estimate may adapt; the survey keeps copies.
    std::vector<JobItem*> catalogue;
    FrameWindowService& windows = TheFrameWindowService();
    if (!windows.loadEstimatingItems || !windows.loadEstimatingItems(catalogue))
        ask(DictionaryText(TextNoEstimatingFolder), DictionaryText(TextSurveyTitle), MB_OK | MB_ICONINFORMATION);
    for (JobItem* item : catalogue)
        item->computeCosts(nullptr);
    const int shown = RunEstimatingSurveyCommand(this, job, lastMajSurvey, lastSurveyJob, start.c_str(), catalogue);
    for (JobItem* item : catalogue)
        delete item;
    return shown;
}
