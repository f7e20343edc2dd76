/*
 * Gathers the files for the support archive, words the mail, and writes the archive.
 * SupportMailFiles turns the user's choice into a list of existing paths, SupportEntryName gives
 * each path its name inside the archive, and WriteSupportArchive packs them and reports what it
 * had to leave out. That report then goes into SupportMailBody, so the archive has to be written
 * before the body is made.
 */
#include "frame/SupportMail.h"

#include "database/Database.h"
#include "foundation/CursorList.h"
#include "foundation/File.h"
#include "foundation/Dictionary.h"
#include "foundation/ZipLibrary.h"
#include "frame/SupportEntryName.h"
#include "frame/ProgramVersion.h"
#include "jobs/Job.h"
#include "jobs/JobSheet.h"
#include "reports/ReportSettings.h"
#include "tables/machines/Machine.h"

#include <algorithm>
#include <cstring>

namespace {

enum : int { SupportTextLeftOut = 11050 };

// Without a job the answer is false, so the database files can still be packed when nothing is
// open.
bool SupportJobArchived(const Job* job)
{
    return job && job->header.archive != 0;
}

bool SupportSlash(char c)
{
    return c == '/' || c == '\\';
}

// The file list, each path once whatever its case or separators.
class SupportFileList {
public:
    void add(const String& path)
    {
        // comparePath treats spellings of one path as equal; the spelling added first is the one
        // that stays.
        for (const String& known : files)
            if (known.comparePath(path.c_str()) == 0)
                return;
        files.push_back(path);
    }
    bool has(const String& path) const
    {
        for (const String& known : files)
            if (known.comparePath(path.c_str()) == 0)
                return true;
        return false;
    }
    void addMatching(const String& folder, const char* pattern)
    {
        CursorList<String> names;
        ListFolder(folder.c_str(), pattern, ListFiles, names);
        for (const String& name : names)
            add(folder.plus(name.c_str()));
    }

    std::vector<String> files;
};

String SupportForward(const String& path)
{
    String text(path);
    // String positions count from 1, so the loop runs up to and including length().
    for (int i = 1; i <= text.length(); ++i)
        if (*text.at(i) == '\\')
            *text.at(i) = '/';
    return text;
}

String SupportFolder(const String& folder)
{
    String text = SupportForward(folder);
    // An empty folder stays empty; a slash added here would turn it into the root of the drive.
    if (!text.isEmpty() && text.lastChar() != '/')
        text.appendChar('/');
    return text;
}

void AddSupportMachine(std::vector<Machine*>& machines, Machine* machine)
{
    // Null and repeated machines are dropped here, so callers need not test for either.
    if (machine && std::find(machines.begin(), machines.end(), machine) == machines.end())
        machines.push_back(machine);
}

} // namespace

std::vector<String> SupportMailFiles(const SupportMailChoice& choice, const Job* job, Database& database,
                                     const ReportSettings* reports, const SupportFolders& folders)
{
    SupportFileList list;
    std::vector<Machine*> machines;
    // A job that was never saved has no path or no file on disk and adds nothing.
    if (choice.includeJob && job && !job->header.path.isEmpty() && FileExists(job->header.path.c_str()))
        list.add(job->header.path);
    if (choice.database && !SupportJobArchived(job)) {
        const String folder = SupportFolder(folders.database);
        for (const char* pattern : {"*.brx", "*.inf", "*.ini", "*.fnt", "*.txt"})
            list.addMatching(folder, pattern);
        // Every machine goes in just when the machines choice is off; when it is on, the block
        // below takes the current machine and those the sheets use. This counts on machinesAndNc
        // being 0 without a job, as otherwise neither block would gather a machine.
        if (!choice.machinesAndNc)
            for (int m = 0; m < database.machineCount(); ++m)
                AddSupportMachine(machines, database.machine(m));
    }
    if (choice.machinesAndNc && job) {
        AddSupportMachine(machines, database.currentMachine());
        for (const JobSheet* sheet : job->sheets) {
            const String name = sheet->sheetName();
            for (int m = 0; m < sheet->ncProgramCount(); ++m) {
                // A program whose machine the database does not find has no folder to look in, so
                // it is passed over.
                const int index = database.findMachine(sheet->ncProgramMachine(m).c_str());
                Machine* machine = index >= 0 ? database.machine(index) : nullptr;
                if (!machine)
                    continue;
                AddSupportMachine(machines, machine);
                // The NC file is looked up by the sheet's name at that machine; a sheet whose file
                // is not there adds nothing.
                const String nc = machine->filePath(name.c_str());
                if (FileExists(nc.c_str()))
                    list.add(nc);
            }
        }
    }
    // The machines are collected first and their folders read here, so a machine used by several
    // sheets is searched once.
    for (Machine* machine : machines) {
        const String folder = SupportFolder(machine->folderPath());
        if (File(folder).isFolder())
            list.addMatching(folder, "*.brx");
    }
    const String program = SupportFolder(folders.program);
    if (choice.configuration) {
        list.addMatching(program, "*.brx");
        list.addMatching(program, "*.ini");
    }
    if (choice.reportFiles) {
        const String print = program.plus("Print96.ini");
        // With the configuration chosen, the "*.ini" pattern above has already taken this file.
        if (!choice.configuration && FileExists(print.c_str()))
            list.add(print);
        const String reportsFolder = SupportFolder(folders.reports);
        if (reports)
            for (int k = 0; k < reports->kinds.count(); ++k) {
                const ReportKind* kind = reports->kinds.at(k);
                if (!kind->active)
                    continue;
                DynPtrArray<String> used;
                kind->filesUsed(used);
                for (int u = 0; u < used.count(); ++u) {
                    String path(*used.at(u));
                    const char* text = path.c_str();
                    // A bare name such as "logo.bmp" is looked for in the reports folder; a name
                    // with a slash, backslash or colon is taken as a path of its own.
                    if (!std::strchr(text, '/') && !std::strchr(text, '\\') && !std::strchr(text, ':'))
                        path = reportsFolder.plusString(path);
                    path = SupportForward(path);
                    if (!list.has(path) && FileExists(path.c_str()))
                        list.add(path);
                }
                // filesUsed fills the array with String objects that this function has to free;
                // path is a copy, so nothing in the list refers to them.
                used.deleteAllObjects();
            }
    }
    return list.files;
}

String SupportEntryName(const char* path)
{
    return String(SupportEntryNameOf(path ? path : "").c_str());
}

String SupportArchivePath(const char* programFolder, const Job* job)
{
    String path = SupportFolder(String(programFolder ? programFolder : ""));
    if (job && !job->header.name.isEmpty()) {
        path.appendString(job->header.name);
        path.append(".zip");
    } else {
        path.append("support.zip");
    }
    return path;
}

String SupportMailSubject(const SupportMailChoice& choice, const Job* job)
{
    String subject("Support: automatic email");
    // For a job named J100 the subject ends in " (J100)"; without the job in the choice it stays
    // bare.
    if (choice.includeJob && job)
        subject.appendFormat(" (%s)", job->header.name.c_str());
    return subject;
}

String SupportMailBody(const SupportMailChoice& choice, const Job* job, const DateTime& now,
                       const std::vector<String>& leftOut)
{
    String when = now.dateText(false);
    when.appendFormat(" %s", now.timeText().c_str());
    String body;
    body.format("_________________________\nFiles attached @ %s:", when.c_str());
    if (choice.configuration)
        body.append("\n  + Configuration");
    if (choice.includeJob && job) {
        body.append("\n  + Job");
        if (SupportJobArchived(job))
            body.append(" (Archived)");
    }
    if (choice.machinesAndNc && job)
        body.append("\n  + Machine and NC Files Used");
    // The same condition as in SupportMailFiles, so the body does not announce database files for
    // an archived job. Change the two together.
    if (choice.database && !SupportJobArchived(job))
        body.append("\n  + Database Files");
    if (choice.reportFiles)
        body.append("\n  + Report Files");
    // Files left out are marked with "-", against the "+" of the parts that were chosen.
    for (const String& file : leftOut)
        body.appendFormat("\n  - %s %s", DictionaryText(SupportTextLeftOut), file.c_str());
    body.appendFormat("\nVersion : %s : %s %s", ProgramVersionText().c_str(), ProgramBuildDate(), ProgramBuildTime());
    return body;
}

int WriteSupportArchive(const char* archivePath, const std::vector<String>& files, std::vector<String>* leftOut)
{
    const String target(archivePath ? archivePath : "");
    if (target.isEmpty())
        return 0;
    // "J100.zip" is built as "J100.zip.part" in the same folder, so the last step is a plain
    // rename. A partial file left by an earlier run is removed first.
    const String partial = target.plus(".part");
    if (FileExists(partial.c_str()))
        File(partial).remove();
    // The library is closed and unloaded inside this block, because Windows can refuse to remove
    // or rename a file that is still open.
    bool made = false;
    {
        ZipLibrary zip;
        if (!zip.open(partial.c_str(), ZipCreate))
            return 0;
        // A name that leaves its folder is not stored; one that comes again (its ".." steps taken back) is
        // stored once.
        bool ordered = true;
        std::vector<String> stored;
        for (const String& file : files) {
            const String entry = SupportEntryName(file.c_str());
            if (entry.isEmpty()) {
                if (leftOut)
                    leftOut->push_back(file);
                continue;
            }
            // Names are compared without case, as a Windows folder would merge them on unpacking:
            // "C:/a/x.ini" and "D:/A/X.ini" yield the same entry, and the first one is kept.
            if (std::any_of(stored.begin(), stored.end(), [&](const String& s) { return s.equalsNoCase(entry.c_str()); }))
                continue;
            stored.push_back(entry);
            if (!zip.orderFile(file.c_str(), entry.c_str(), 0)) {
                ordered = false;
                break;
            }
        }
        // An archive with nothing in it counts as a failure, so the caller does not mail an empty
        // file.
        ordered = ordered && !stored.empty();
        made = ordered && zip.compress(nullptr, nullptr, 2, 0, -1, nullptr) != 0;
        zip.close();
        zip.unload();
    }
    if (!made) {
        File(partial).remove();
        return 0;
    }
    // The old archive makes way only after the new one is complete. If it cannot be removed, the
    // new one is discarded and the old one stays.
    if (FileExists(target.c_str()) && !File(target).remove()) {
        File(partial).remove();
        return 0;
    }
    // rename is given the bare file name, so the file stays in its folder.
    return File(partial).rename(FileNamePart(target.c_str(), false).c_str()) ? 1 : 0;
}
