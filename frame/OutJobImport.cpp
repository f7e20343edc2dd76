#include "frame/OutJobImport.h"

#include "costing/imports/LegacyItemFiles.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/WorkProgress.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/OlderJobSheetList.h"
#include "nesting/LayoutGroup.h"
#include "nesting/Sheet.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

enum : int {
    TextPart = 766, TextOfSheet = 875, TextItemsUnreadable = 881, TextNoSuchItem = 882, TextSheetReport = 883,
    TextSheetUnreadable = 884, TextReportTitle = 290, TextUnknownSheet = 333, TextReading = 789, TextChecking = 1102,
    TextDone = 6021, TextNotDone = 6022, TextSheetIsDevice = 11010, TextIsDevice = 11011,
};

// The items in the file, for the reading progress: the reader itself does not know how many follow.
int CountItems(const String& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("START_ITEM", 0) == 0)
            ++count;
    return count;
}

String FolderWithSlash(int kind)
{
    String folder;
    ProgramPaths::pathString(folder, kind);
    if (!folder.isEmpty() && folder.lastChar() != '/' && folder.lastChar() != '\\')
        folder.append("/");
    return folder;
}

// The items file: its header into the job's, then every item; an item without category bits fails the read.
// The job item of each item of the file, by its place there, goes to jobItemOf (-1: left out), so that a
// left-out item moves no placed part onto its neighbour.
int ReadOutItems(Job& job, const String& path, WorkProgress* progress, std::vector<int>& jobItemOf)
{
    if (progress) {
        String text;
        text.format("\n%s\n%s", DictionaryText(TextReading), path.c_str());
        progress->status(text.c_str());
    }
    const int total = progress ? CountItems(path) : 0;
    int done = 0;
    TaggedPartFileReader reader(path.c_str());
    int read = reader.isOpen() ? 1 : 0;
    if (read && reader.readHeader(&job.header)) {
        const String folder = FolderWithSlash(PathProject);
        while (JobItem* item = reader.readItem(-1)) {
            if (item->categoryBits == 0) {
                delete item;
                read = 0;
                break;
            }
            item->folder = folder;
            item->fileName = job.header.name;
            const int place = reader.currentItem() - 1;
            if (place >= 0) {
                if (size_t(place) >= jobItemOf.size())
                    jobItemOf.resize(size_t(place) + 1, -1);
                jobItemOf[size_t(place)] = job.itemCount();
            }
            job.addItem(item, true, true);
            if (progress && total > 0)
                progress->progress(double(total), double(++done));
        }
    }
    reader.reportLeftOut();
    if (!read)
        FoundationMessage(path.c_str(), DictionaryText(TextItemsUnreadable), HookOk | HookIconInformation);
    return read;
}

// The sheets file: records of three lines, the second naming a sheet file of the CNC folder. Each placed
// part joins the job part of its item (by the item's place in the items file) and is laid out on the sheet.
int ReadOptSheets(Job& job, const String& path, const std::vector<int>& jobItemOf)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const String cnc = FolderWithSlash(PathCnc);
    String report;
    for (const OlderJobSheetName& named : ReadOlderJobSheetNames(text)) {
        // A device opened as a sheet file (a serial port, the console) would hold File > Open until it answers.
        if (named.device) {
            report.appendFormat("\n%s %s", DictionaryText(TextSheetIsDevice), named.name.c_str());
            continue;
        }
        const String sheetPath = cnc.plus(named.name.c_str()).plus(".REL");
        auto* sheet = new Sheet;
        if (!FileExists(sheetPath.c_str()) || !sheet->readTextFile(sheetPath.c_str()) || !sheet->partList) {
            report.appendFormat("\n%s %s", DictionaryText(TextSheetUnreadable), sheetPath.c_str());
            delete sheet;
            continue;
        }
        PartList* placed = sheet->partList;
        sheet->partList = nullptr;
        for (int i = 0; i < placed->count(); ++i) {
            Part* part = placed->part(i);
            const int index = part && part->number >= 0 && size_t(part->number) < jobItemOf.size()
                                  ? jobItemOf[size_t(part->number)] : -1;
            JobItem* item = index >= 0 && index < job.itemCount() ? job.items.at(index) : nullptr;
            const int at = item ? item->addSheetPart(part, sheet->materialIndex, sheet->gaugeIndex) : -1;
            JobPart* jobPart = at >= 0 ? item->parts.at(at) : nullptr;
            if (!jobPart || !sheet->layouts.addLayout(jobPart, part->origin, part->angle, false, 1, 0, 1)) {
                const String outline = sheet->outlineName();
                report.appendFormat("\n%s %i %s [%s] %s", DictionaryText(TextPart), i, DictionaryText(TextOfSheet),
                                    outline.isEmpty() ? DictionaryText(TextUnknownSheet) : outline.c_str(),
                                    DictionaryText(TextNoSuchItem));
            }
        }
        delete placed;
        job.sheets.insertAt(sheet);
    }
    if (!report.isEmpty()) {
        String text;
        text.format("%s\n\n%s%s", DictionaryText(TextSheetReport), DictionaryText(TextReportTitle), report.c_str());
        // The job is not opened: an error, not a warning.
        FoundationMessage(text.c_str(), DictionaryText(TextErrorCaption), HookOk | HookIconError);
        return 0;
    }
    return 1;
}

// Every job part of the imported items checked; the ones that are missing are taken out of their item.
void CheckImportedParts(Job& job, int firstItem, WorkProgress* progress)
{
    for (int i = firstItem; i < job.itemCount(); ++i) {
        JobItem* item = job.items.at(i);
        if (!item)
            continue;
        for (int p = item->parts.count() - 1; p >= 0; --p) {
            JobPart* part = item->parts.at(p);
            if (!part || !part->geometry)
                delete item->parts.removeAt(p, false);
            else {
                if (progress) {
                    String text;
                    text.format("%s %s - %s", DictionaryText(TextChecking), item->fullName().c_str(),
                                part->geometry->name.c_str());
                    progress->status(text.c_str());
                }
                part->check(false);
            }
        }
        if (progress)
            progress->progress(double(job.itemCount() - firstItem), double(i - firstItem + 1));
    }
}

} // namespace

int ImportOutJob(Job& job, WorkProgress* progress, const char* path)
{
    if (IsDeviceName(path)) {
        String text;
        text.format("%s\n\n%s", path, DictionaryText(TextIsDevice));
        FoundationMessage(text.c_str(), DictionaryText(TextErrorCaption), HookOk | HookIconError);
        return 0;
    }
    if (!Job::checkOutJobPair(path))
        return 0;
    String base(path);
    CutExtension(base);
    const String folder = FolderPart(path, false);
    String name = FileNamePart(path, false);
    CutExtension(name);
    // A job of that name already there keeps its file: the import takes the folder's next default name.
    const bool taken = FileExists(base.plus(".BXJ").c_str());
    job.createNew(folder.c_str(), taken ? nullptr : name.c_str(), 0);

    // Two stages: reading the items, then checking their parts.
    if (progress)
        progress->progress(2, 0);
    const int firstItem = job.itemCount();
    if (progress)
        progress->pushStage(1);
    std::vector<int> jobItemOf;
    int read = ReadOutItems(job, base.plus(".OUT"), progress, jobItemOf);
    if (read)
        read = ReadOptSheets(job, base.plus(".OPT"), jobItemOf);
    if (progress)
        progress->popStage();
    if (read) {
        if (progress)
            progress->pushStage(1);
        CheckImportedParts(job, firstItem, progress);
        if (progress) {
            progress->popStage();
            progress->status(DictionaryText(TextDone));
        }
        for (JobSheet* sheet : job.sheets)
            if (auto* placed = dynamic_cast<Sheet*>(sheet))
                placed->storeIndices(job);
        return 1;
    }
    if (progress)
        progress->status(DictionaryText(TextNotDone));
    // As the job's own clearing does: the items, then the sheets that laid out their parts.
    job.items.deleteAllObjects();
    job.sheets.deleteAllObjects();
    return 0;
}
