#include "frame/HotFolder.h"

#include "foundation/CursorList.h"

#include <windows.h>

namespace {

String WithSlash(const char* folder)
{
    File named(folder ? folder : "");
    named.asFolder();
    return named.name;
}

}  // namespace

HotFolder::HotFolder(const char* mainFolder)
{
    process = WithSlash(mainFolder).plus("PROCESS/");
    pending = process.plus("PENDING/");
    work = process.plus("WORK/");
    complete = process.plus("COMPLETE/");
}

HotFolder::~HotFolder()
{
    releaseWatchLock();
}

bool HotFolder::isSwitchedOn() const
{
    return File(process).isFolder();
}

bool HotFolder::makeFolders(String& failedFolder) const
{
    for (const String* folder : {&pending, &work, &complete}) {
        File made(*folder);
        made.createFolder();
        if (!made.isFolder()) {
            failedFolder = *folder;
            return false;
        }
    }
    return true;
}

bool HotFolder::takeWatchLock(String& holder)
{
    if (lockHandle)
        return true;
    const String path = process.plus(LockName);
    // Readers may look at who holds it; nobody else may open it for writing, nor delete or rename it: a
    // lock whose name could be freed while held (a delete frees it at once on newer systems) would let a
    // second program create its own. The system deletes it with the last handle, also when the program
    // dies; a lock left by a machine that went down is taken over, as nobody holds it open.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE | DELETE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
        holder = "";
        if (reader != INVALID_HANDLE_VALUE) {
            char text[256] = {};
            DWORD got = 0;
            ReadFile(reader, text, sizeof text - 1, &got, nullptr);
            CloseHandle(reader);
            holder = String(text);
            holder.trim(0);
        }
        return false;
    }
    SetEndOfFile(h);
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof computer;
    GetComputerNameA(computer, &size);
    SYSTEMTIME now;
    GetLocalTime(&now);
    String who;
    who.format("%s, %s, %u, %04u-%02u-%02u %02u:%02u:%02u", CurrentUserDisplayName(), computer,
               unsigned(GetCurrentProcessId()), now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
               now.wSecond);
    DWORD written = 0;
    WriteFile(h, who.c_str(), DWORD(who.length()), &written, nullptr);
    FlushFileBuffers(h);
    lockHandle = h;
    return true;
}

void HotFolder::releaseWatchLock()
{
    if (lockHandle)
        CloseHandle(static_cast<HANDLE>(lockHandle));
    lockHandle = nullptr;
}

String HotFolder::logPathOf(const String& path)
{
    String log(path);
    CutExtension(log);
    return log.plus(".log");
}

bool HotFolder::moveReplacing(const String& from, const String& to)
{
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != 0;
}

int HotFolder::fileLeftovers(const char* note) const
{
    CursorList<String> names;
    ListFolder(work.c_str(), "*", ListFiles, names);
    int filed = 0;
    for (const String& name : names) {
        if (FileExtension(name.c_str()).equalsNoCase(".log"))
            continue;
        const String from = work.plus(name.c_str());
        const String log = logPathOf(from);
        {
            HotFolderLog notes(log, true);
            notes.add(String(note));
            notes.finish();
        }
        moveReplacing(log, logPathOf(completePath(name.c_str())));
        if (moveReplacing(from, completePath(name.c_str())))
            ++filed;
    }
    // Logs whose drop is gone were half filed when the run stopped.
    names.clear();
    ListFolder(work.c_str(), "*.log", ListFiles, names);
    for (const String& name : names)
        moveReplacing(work.plus(name.c_str()), completePath(name.c_str()));
    return filed;
}

// ---------------------------------------------------------------- HotFolderLog

HotFolderLog::HotFolderLog(const String& path, bool append) : file(path)
{
    if (file.open(append ? FileReadWrite : FileWrite)) {
        if (append && file.seekFromEnd(0) > 0)
            written = true;
    }
}

HotFolderLog::~HotFolderLog()
{
    finish();
}

void HotFolderLog::add(const String& text)
{
    if (!file.isOpen() || text.isEmpty())
        return;
    String line(text);
    if (line.lastChar() != '\n')
        line.appendChar('\n');
    // Windows line ends: the log is read on the shop's machines.
    String out;
    const char* chars = line.c_str();
    for (int i = 0; i < line.length(); ++i) {
        const char c = chars[i];
        if (c == '\n' && (i == 0 || chars[i - 1] != '\r'))
            out.appendChar('\r');
        out.appendChar(c);
    }
    if (file.write(out.c_str(), out.length()) == out.length())
        written = true;
}

bool HotFolderLog::finish()
{
    if (!file.isOpen())
        return FileExists(file.name.c_str());
    file.close();
    if (!written) {
        file.remove();
        return false;
    }
    return true;
}
