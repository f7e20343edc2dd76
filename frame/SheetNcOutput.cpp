// NC programs for nested sheets and for the parts formed apart from them: the frame's preparation around
// the sheet NC writer, and the ranges of numbers the job records for them.

#include "frame/FrameActions.h"

#include "exchange/PartImport.h"

#include "controls/ProgressBox.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nc/NcFileNaming.h"
#include "nc/SheetNcWriter.h"
#include "nc/windows/NcOutputSheet.h"
#include "nc/windows/SheetPrepareDialog.h"
#include "nesting/Sheet.h"
#include "tables/components/PartLabel.h"

#include <vector>

namespace {

enum : int { NcOutputTextNothing = 682, NcOutputTextCaption = 399 };

// A sheet worth a program: a stock sheet (kind 1) with parts placed on it.
bool SheetWantsNc(const Sheet* sheet)
{
    return sheet && sheet->kindWord() == Sheet::KindOrdinary && sheet->placedCount() > 0;
}

bool SheetListHolds(const DynPtrArray<Sheet>& sheets, const JobSheet* wanted)
{
    for (const Sheet* sheet : sheets)
        if (static_cast<const JobSheet*>(sheet) == wanted)
            return true;
    return false;
}

// Puts the job's numbering back however the output ends.
class JobNumberingKeeper {
public:
    JobNumberingKeeper(Job& job, NcNumbering* numbering) : job(job), previous(job.setNcNumbering(numbering)) {}
    ~JobNumberingKeeper() { job.setNcNumbering(previous); }
    JobNumberingKeeper(const JobNumberingKeeper&) = delete;
    JobNumberingKeeper& operator=(const JobNumberingKeeper&) = delete;

private:
    Job& job;
    NcNumbering* previous;
};

} // namespace

int FrameActionHost::runNcOptions(NcFileNaming& naming, Job& job, int& useJobNumbers)
{
    NcOutputSheet sheet(ownerWindow(), &naming, &job);
    sheet.run(1);
    // A sheet that never showed its page was not accepted either: nothing may be written on its word.
    if (!sheet.isCreated(0) || !sheet.allAccepted())
        return 0;
    useJobNumbers = sheet.useJobNumbers();
    return 1;
}

int FrameActionHost::runNcProgress(FrameActions& actions)
{
    ProgressBox box(ownerWindow(), &actions, &FrameActions::WriteSheetsNcWork, 0);
    box.run(1);
    return box.resultCode();
}

FrameActions::~FrameActions()
{
    delete currentNcWriter;
    delete currentPartList;
}

FrameActionStatus FrameActions::writeSheetsNc(const DynPtrArray<Sheet>& sheets, int jobSheets, int batch)
{
    Job* job = host.openJob();
    NcFileNaming* naming = host.sheetNaming();
    if (!job || !naming)
        return FrameActionStatus::Failed;

    bool viewsClosed = true;
    if (jobSheets) {
        host.refreshWindowPointers();
        viewsClosed = closeSheetViews(sheets) != 0;
    }
    std::vector<Sheet*> wanted;
    for (Sheet* sheet : sheets)
        if (SheetWantsNc(sheet))
            wanted.push_back(sheet);
    if (wanted.empty()) {
        if (!batch)
            FoundationMessage(DictionaryText(NcOutputTextNothing), DictionaryText(NcOutputTextCaption),
                              HookOk | HookIconError);
        return FrameActionStatus::NothingToDo;
    }
    if (!viewsClosed)
        return FrameActionStatus::Cancelled;
    // The programs replace the ones the job's file names, and the job records the new ones.
    if (!jobMayChange(*job))
        return FrameActionStatus::Failed;

    if (host.autoSaveOption())
        host.autoSaveJob(false);
    naming->load();

    // A range is recorded only when it says which sheets hold its numbers: none had programs before, or
    // every sheet that had one is written again now.
    bool everyNcSheetListed = true;
    bool anyNcSheet = false;
    if (jobSheets) {
        for (const JobSheet* sheet : job->sheets) {
            if (!sheet || sheet->ncProgramCount() <= 0)
                continue;
            anyNcSheet = true;
            if (!SheetListHolds(sheets, sheet))
                everyNcSheetListed = false;
        }
    }

    int useJobNumbers = 0;
    if (batch) {
        const JobHeader& header = job->header;
        useJobNumbers = header.ncCount() != 0 && header.ncSpare() >= job->countSheetsWithoutNcNumber() ? 1 : 0;
    } else if (!host.runNcOptions(*naming, *job, useJobNumbers)) {
        return FrameActionStatus::Cancelled;
    }
    const bool recordRange = !useJobNumbers && jobSheets && (!anyNcSheet || everyNcSheetListed);
    const int start = useJobNumbers ? job->header.ncFirst : naming->nextSheetNumber;

    bool failed = false;
    bool cancelled = false;
    int written = 0;
    currentNcWriter = new SheetNcWriter(job, wanted, naming, useJobNumbers != 0);
    currentNcWriter->questions.prepare = PrepareSheetsInDialog;
    if (currentNcWriter->prepareMachines(host.ownerWindow(), !batch)) {
        cancelled = host.runNcProgress(*this) == -1;
        failed = cancelled;
        written = currentNcWriter->sheetsWritten;
    } else {
        failed = true;
    }
    delete currentNcWriter;
    currentNcWriter = nullptr;

    if (!failed) {
        // The first and last numbers go into the header together, so that a cancelled run leaves none.
        if (recordRange) {
            NcNumbering numbering{start, naming->stepValue, naming->machineKind};
            JobNumberingKeeper keeper(*job, &numbering);
            job->takeNcStart();
            numbering.current = naming->nextSheetNumber;
            job->takeNcEnd();
        }
        if (!useJobNumbers)
            naming->alignNext(start);
        naming->save();
    }
    if (jobSheets && written > 0) {
        host.refreshJobWindows();
        host.saveJob(true);
    }
    if (failed)
        return cancelled ? FrameActionStatus::Cancelled : FrameActionStatus::Failed;
    return FrameActionStatus::Done;
}

int FrameActions::jobMayChange(Job& job)
{
    if (job.canModify(nullptr))
        return 1;
    Window* owner = host.ownerWindow();
    job.canModify(owner ? owner->handle() : nullptr);
    return 0;
}

int FrameActions::WriteSheetsNcWork(std::atomic<int>* stop, void* box)
{
    return currentNcWriter ? currentNcWriter->run(stop, static_cast<WorkProgress*>(box)) : 1;
}

namespace {

enum : int { JobNcTextCaption = 3979 };

// The record of a part formed apart from the sheet (its diameter, angle and program), or null.
PartLabel* FormedRecord(const JobPart* part)
{
    auto* label = part && part->geometry ? dynamic_cast<PartLabel*>(part->geometry->attachment) : nullptr;
    return label && label->mode == 5 ? label : nullptr;
}

} // namespace

FrameActionStatus FrameActions::writeJobNc(int batch)
{
    Job* job = host.openJob();
    NcFileNaming* sheetNaming = host.sheetNaming();
    if (!job || !sheetNaming)
        return FrameActionStatus::Failed;
    std::vector<JobPart*> parts;
    int withoutNumber = 0;
    for (JobItem* item : job->items) {
        if (!item || !item->separateFormedParts || item->formedPieces() <= 0)
            continue;
        for (JobPart* part : item->parts)
            if (PartLabel* label = FormedRecord(part); label && part->formedCount() > 0) {
                parts.push_back(part);
                withoutNumber += label->number == -1;
            }
    }
    if (parts.empty()) {
        if (!batch)
            FoundationMessage(DictionaryText(NcOutputTextNothing), DictionaryText(JobNcTextCaption),
                              HookOk | HookIconError);
        return FrameActionStatus::NothingToDo;
    }
    // The parts' records take the programs' files and numbers, and the job its range.
    if (!jobMayChange(*job))
        return FrameActionStatus::Failed;
    if (host.autoSaveOption())
        host.autoSaveJob(false);

    // LATHE.INI beside the sheets' NC.INI, the job's numbering while the programs are written.
    NcFileNaming lathe(FolderPart(sheetNaming->path().c_str(), false).c_str(), NcFileNaming::LatheKind);
    NcNumbering numbering{lathe.nextSheetNumber, lathe.stepValue, NcFileNaming::LatheKind};
    JobNumberingKeeper keeper(*job, &numbering);

    int useJobNumbers = 0;
    if (batch) {
        const JobHeader& header = job->header;
        useJobNumbers = header.latheCount() != 0 && header.latheSpare() >= withoutNumber ? 1 : 0;
    } else if (!host.runNcOptions(lathe, *job, useJobNumbers)) {
        return FrameActionStatus::Cancelled;
    }
    const bool recordRange = !useJobNumbers;
    if (recordRange) {
        numbering.current = lathe.nextSheetNumber;
        job->takeNcStart();
    }
    SheetNcWriter::Questions questions = SheetNcWriter::defaultQuestions();
    // Unattended, each program goes to the file its number names.
    if (batch)
        questions.savePath = [](String&, const char*) { return true; };
    host.partNcQuestions(questions);
    int written = 0;
    for (JobPart* part : parts) {
        int one = 0;
        WriteSheetNc(part, true, &lathe, useJobNumbers != 0, &questions, &one);
        written += one;
    }
    if (recordRange) {
        numbering.current = lathe.nextSheetNumber;
        numbering.step = lathe.stepValue;
        job->takeNcEnd();
    }
    host.refreshJobWindows();
    host.saveJob(true);
    return written > 0 ? FrameActionStatus::Done : FrameActionStatus::Failed;
}
