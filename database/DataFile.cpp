#include "database/DataFile.h"

#include "database/DatabaseHooks.h"
#include "database/DatabaseTableType.h"
#include "foundation/Archive.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"

#include <windows.h>

namespace {

enum : int { TextSetAside = 8140, TextLeftInPlace = 8141, TextDamagedCaption = 8142 };

}  // namespace

String SetAsideDamagedFileNow(const char* path, const char* reason)
{
    String kept;
    if (UserHasRights(RightChangeTables)) {
        String candidate = SetAsideName(path);
        if (MoveFileA(path, candidate.c_str()))
            kept = candidate;
    }
    Dictionary& dictionary = TheDictionary();
    String text;
    if (kept.isEmpty())
        text.format(dictionary.text(TextLeftInPlace), path, reason ? reason : "");
    else
        text.format(dictionary.text(TextSetAside), path, reason ? reason : "", kept.c_str());
    FoundationMessage(text.c_str(), dictionary.text(TextDamagedCaption), HookOk | HookIconWarning);
    return kept;
}

int ReadDataFile(const char* path, int fileType, int reportMissing, int toleratedErrors,
                 const std::function<void(Archive&)>& read)
{
    // Only a file that cannot be opened may be reported by the archive itself; every other failure is
    // told once, below, together with where the file went.
    int quiet = ArchiveIgnoreAll & ~(reportMissing ? ArchiveOpenReadFailed : 0);
    Archive archive(path, ArchiveRead, fileType, quiet);
    int code = archive.errorBits();
    if (code & ArchiveOpenReadFailed)
        return DataFileMissing;
    if (code == 0)
        read(archive);
    code = archive.errorBits() & ~toleratedErrors;
    if (code == 0)
        return DataFileRead;
    String reason = archive.errorText(code, false);
    archive.close();   // the file must be closed before it can be moved
    SetAsideDamagedFileNow(path, reason.c_str());
    return DataFileDamaged;
}

int WriteDataFile(const char* path, int fileType, Persistent& object)
{
    Archive archive(path, ArchiveWrite, fileType);
    if (archive.failed())
        return 0;
    archive.ioObject(&object);
    return archive.close();
}
