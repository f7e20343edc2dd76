/*
 * Checks typed job and folder names, makes, renames and deletes folders below a projects root, and
 * words what a revision changed. The folder calls share one path: the name is checked first, then
 * the folder's place under the root, then whether the target is free, and after that the disk is
 * touched. Refusals come back as codes, and the made path is filled in on success alone. Nothing
 * is kept between calls, so the state of the disk is asked anew each time. The revision summary
 * stands apart from this and reads the job's items without changing them.
 */
#include "jobs/JobNameRules.h"

#include "database/Units.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobRevision.h"
#include "jobs/TaggedTextReader.h"

#include <windows.h>

#include <cstring>

namespace {
enum : int { TextRevisionRemoved = 3043, TextBaseRevisionUnchanged = 8381, TextRevisionUnchanged = 3931 };

// Strictly inside the root: the root itself is not a folder the buttons may rename or delete.
bool InsideRoot(const char* root, const char* folder)
{
    return PathLiesInside(FolderWithoutSlash(folder).c_str(), FolderWithoutSlash(root).c_str());
}

bool IsRootOrInside(const char* root, const char* folder)
{
    const String a = FullPath(FolderWithoutSlash(folder).c_str());
    const String b = FullPath(FolderWithoutSlash(root).c_str());
    // The empty check keeps two paths that both resolve to nothing from counting as the same
    // folder.
    return (!a.isEmpty() && a.equalsNoCase(b.c_str())) || InsideRoot(root, folder);
}
}

String FolderWithoutSlash(const char* path)
{
    String text(path ? path : "");
    // Several closing slashes of either kind go at once, and a path made only of slashes ends up
    // empty.
    while (!text.isEmpty() && (text.lastChar() == '/' || text.lastChar() == '\\'))
        text.dropRight(1);
    return text;
}

String FolderWithSlash(const char* path)
{
    String text(path ? path : "");
    if (!text.isEmpty() && text.lastChar() != '/' && text.lastChar() != '\\')
        text.appendChar('/');
    return text;
}

bool IsValidJobName(const char* name)
{
    if (!name || !*name)
        return false;
    // The cast matters for letters above 127: as signed chars they would be negative, fall below
    // 32 and be refused.
    for (const char* p = name; *p; ++p)
        if (static_cast<unsigned char>(*p) < 32 || std::strchr("\";:/\\><?*+|", *p))
            return false;
    return IsPlainPathLevel(name);
}

int MakeJobFolder(const char* root, const char* parent, const char* name, String& made)
{
    if (!IsValidJobName(name) || !IsRootOrInside(root, parent))
        return FolderRefused;
    String path = FolderWithoutSlash(parent);
    path.append("/").append(name);
    // A plain file of that name blocks the new folder just as an existing folder does.
    if (File(path.c_str()).isFolder() || FileExists(path.c_str()))
        return FolderExists;
    if (!File(path.plus("/")).createFolder())
        return FolderRefused;
    made = path;
    return FolderDone;
}

int RenameJobFolder(const char* root, const char* folder, const char* newName, String& made)
{
    if (!IsValidJobName(newName) || !InsideRoot(root, folder))
        return FolderRefused;
    const String old = FolderWithoutSlash(folder);
    // The folder's own closing slash is already off, so this is its parent. The new name is
    // appended without a separator of its own.
    String path = FolderPart(old.c_str(), false);
    path.append(newName);
    if (File(path.c_str()).isFolder() || FileExists(path.c_str()))
        return FolderExists;
    if (!MoveFileA(old.c_str(), path.c_str()))
        return FolderRefused;
    made = path;
    return FolderDone;
}

int DeleteJobFolder(const char* root, const char* folder, bool viaShell)
{
    if (!InsideRoot(root, folder) || !File(FolderWithoutSlash(folder).c_str()).isFolder())
        return FolderRefused;
    return File::removeFolder(FolderWithoutSlash(folder).c_str(), viaShell) ? FolderDone : FolderRefused;
}

bool FolderHoldsFiles(const char* folder)
{
    CursorList<String> names;
    return ListFolder(FolderWithoutSlash(folder).plus("/").c_str(), "*.*", ListFiles, names) > 0;
}

const char* JobFileExtension(bool jotFile, bool archive)
{
    // The jot switch wins when both are set.
    return jotFile ? ".JOT" : archive ? ".ESJ" : ".BXJ";
}

String RevisionSummary(const Job& job, int revision)
{
    String summary;
    for (const JobItem* item : job.items) {
        if (!item || !item->revisionHistory)
            continue;
        const RevisionHistory& history = *item->revisionHistory;
        for (int i = 0; i < history.count(); ++i) {
            // Replaced entries are passed over, so a change made of two halves is told once.
            if (history.revisionAt(i) != revision || history.replacedAt(i))
                continue;
            const double value = history.costChangeAt(i);
            String detail;
            // A change of -2 gives the removal text and "x 2", +3 gives just "x 3", and a zero
            // change of kind RevisionRemoved gives the text without a count.
            if (value < 0 || (value == 0 && history.kindAt(i) == RevisionRemoved))
                detail = DictionaryText(TextRevisionRemoved);
            if (value != 0) {
                // A removal already says so in words: the count reads as a size.
                const double size = value < 0 ? -value : value;
                if (!detail.isEmpty())
                    detail.append(" ");
                if (item->costByMeasure())
                    detail.appendFormat("x%s", DisplayNumber(size).c_str());
                else
                    detail.appendFormat("x %i", int(size));
            }
            if (!summary.isEmpty())
                summary.append("\n");
            summary.appendFormat("%s %s", item->fullName().c_str(), detail.c_str());
        }
    }
    // Reached when no entry of the revision was found. Zero and negative revisions count as the
    // base.
    if (summary.isEmpty())
        summary = DictionaryText(revision <= 0 ? TextBaseRevisionUnchanged : TextRevisionUnchanged);
    return summary;
}
