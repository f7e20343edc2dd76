/*
 * Wraps the platform's file calls in one File object and adds path helpers, folder operations and
 * lock files kept beside documents. A File is either closed or holds a handle, and pos counts the
 * bytes its caller has consumed, even while readLine has fetched ahead. A save that must not
 * damage the old file goes through openReplacing, write and commit; closing earlier throws the
 * temporary away. SavesThroughScratch moves such temporaries into one scratch folder for saves on
 * its own thread. A document is locked by the mere existence of its lock file, which
 * WaitForLockFile or FolderLocks creates and ReleaseLockFile deletes.
 */
#include "foundation/File.h"

#include "foundation/CommonTexts.h"
#include "foundation/CursorList.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/ShellOperation.h"
#include "foundation/TemporaryName.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Message numbers for TellLinesLeftOut and TellLeftOut. The text of TextLinesLeftOut serves as a
// format string and is given one int, the number of problems.
enum : int { TextLinesLeftOutTitle = 9600, TextLinesLeftOut = 9601, TextLinesLeftOutMore = 9602 };

// Bytes that readLine fetches with one platform read.
constexpr int LineBlock = 4096;
// Shared by file opening, the final rename of a save, the deletion of locks and the limit after
// which a lock counts as stale; changing it changes all of these waits.
constexpr int RetryCount = 30;
constexpr DWORD RetryDelay = 100;   // ms; 30 tries make the 3 seconds other users get to let a file go

HANDLE AsHandle(void* h) { return static_cast<HANDLE>(h); }

bool IsSlash(char c) { return c == '/' || c == '\\'; }

// The file's own shell operations run after the callers asked the user, so the shell asks nothing more.
constexpr unsigned QuietShell = FOF_NOCONFIRMATION | FOF_NOCONFIRMMKDIR;

// The platform's text for the last error, without its trailing line end.
String LastErrorText(DWORD error)
{
    char* text = nullptr;
    // With ALLOCATE_BUFFER the platform takes the address of the pointer and stores there a buffer
    // of its own, which LocalFree must release. IGNORE_INSERTS leaves items such as %1 alone, as
    // no arguments are passed for them. If the call fails, the pointer stays null and the answer
    // is empty.
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    String result(text ? text : "");
    if (text)
        LocalFree(text);
    while (result.length() > 0 && (result.lastChar() == '\n' || result.lastChar() == '\r'))
        result.dropRight(1);
    return result;
}

// Lets the shell reach a folder (reconnecting a network drive when it must, with owner for its prompts)
// by parsing it and listing its contents once. True when the folder could be parsed.
bool ShellVisitFolder(const char* folder, HWND owner)
{
    IShellFolder* desktop = nullptr;
    if (FAILED(SHGetDesktopFolder(&desktop)))
        return false;
    // ParseDisplayName wants UTF-16 in a buffer that is not const, hence the wide copy, which must
    // live until the call returns, and the cast.
    WideString wide(ToShellPath(folder).c_str());
    bool parsed = false;
    LPITEMIDLIST pidl = nullptr;
    if (SUCCEEDED(desktop->ParseDisplayName(owner, nullptr, const_cast<wchar_t*>(wide.c_str()), nullptr, &pidl, nullptr))) {
        parsed = true;
        IShellFolder* shellFolder = nullptr;
        if (SUCCEEDED(desktop->BindToObject(pidl, nullptr, __uuidof(IShellFolder), reinterpret_cast<void**>(&shellFolder)))) {
            IEnumIDList* items = nullptr;
            // The test is for S_OK and not for SUCCEEDED, because EnumObjects may answer S_FALSE,
            // a success code, without giving an enumerator.
            if (shellFolder->EnumObjects(owner, SHCONTF_FOLDERS | SHCONTF_NONFOLDERS, &items) == S_OK && items) {
                LPITEMIDLIST item = nullptr;
                // The items themselves are not used; fetching them is what makes the shell really
                // read the folder. Each one belongs to the caller and is freed before the next is
                // fetched. A failed listing does not change the answer, which depends on the
                // parsing alone.
                while (items->Next(1, &item, nullptr) == S_OK) {
                    ILFree(item);
                    item = nullptr;
                }
                items->Release();
            }
            shellFolder->Release();
        }
        ILFree(pidl);
    }
    desktop->Release();
    return parsed;
}

// The first position at or after from where a '/' stands; 0 when none.
int SlashFrom(const String& text, int from)
{
    // String positions run from 1 to length(), which leaves 0 free to mean "none". In
    // "//server/share" a search from 3 skips the two leading slashes and answers 9.
    for (int i = from; i <= text.length(); ++i)
        if (*text.at(i) == '/')
            return i;
    return 0;
}

// Works in place and keeps the length. SlashFrom and the searches for the last slash look for '/'
// alone, so a path has to pass through here before they can split it.
void Backslashes(String& path)
{
    for (int i = 1; i <= path.length(); ++i)
        if (*path.at(i) == '\\')
            *path.at(i) = '/';
}

}  // namespace

// Bytes fetched ahead for readLine: index is the next one to hand out, filled the number fetched.
// While this buffer exists the platform's file position lies filled - index bytes beyond pos, so
// every other access has to call dropLineBuffer first.
struct File::LineBuffer {
    char bytes[LineBlock];
    int index = 0;
    int filled = 0;
};

// ---------------------------------------------------------------- construction and state

File::File(const char* fileName) : name(fileName), handle(INVALID_HANDLE_VALUE) {}

File::File(const String& fileName) : name(fileName), handle(INVALID_HANDLE_VALUE) {}

File::~File()
{
    // Also covers a File that openReplacing opened and nobody committed: close deletes its
    // temporary, so leaving the scope early keeps the old file.
    close();
}

void File::setName(const char* fileName)
{
    name.assign(fileName);
}

int File::openNamed(const char* fileName, int openMode_, int share, uint32_t attributes, bool retry)
{
    // Checked before the name changes, because commit renames the temporary to whatever name
    // holds: a file that is open for replacing has to keep its name.
    if (isOpen())
        return 0;
    name.assign(fileName);
    return open(openMode_, share, attributes, retry);
}

void File::normaliseSlashes()
{
    Backslashes(name);
}

void File::asFolder()
{
    // An empty name stays empty; a slash added to it would turn "no folder" into the root of the
    // current drive.
    normaliseSlashes();
    if (name.length() > 0 && name.lastChar() != '/')
        name.appendChar('/');
}

bool File::isOpen() const
{
    return AsHandle(handle) != INVALID_HANDLE_VALUE;
}

namespace {

// The platform's open for the program's mode bits; creation 0 picks the one the mode implies.
HANDLE OpenHandle(const char* path, int mode, int share, uint32_t attributes, bool retry, DWORD creation)
{
    DWORD access = 0;
    if (mode & FileRead)
        access |= GENERIC_READ;
    if (mode & FileWrite)
        access |= GENERIC_WRITE;
    if (access == 0)
        return INVALID_HANDLE_VALUE;
    bool readOnly = (mode & FileReadWrite) == FileRead;
    // Writing alone starts from an empty file, whether or not one was there. Reading and writing
    // keeps the contents of an existing file and makes a missing one. Reading alone needs an
    // existing file.
    if (creation == 0) {
        if ((mode & FileReadWrite) == FileWrite)
            creation = CREATE_ALWAYS;
        else if ((mode & FileReadWrite) == FileReadWrite)
            creation = OPEN_ALWAYS;
        else
            creation = OPEN_EXISTING;
    }
    // Without a wish from the caller, readers let other readers in, while a writer has the file to
    // itself. A writer that passes FileShareRead lets others read along, as the lock files do.
    DWORD sharing = (share == FileShareRead || (share == FileShareDefault && readOnly)) ? FILE_SHARE_READ : 0;
    // A reader gives leave to delete: a writer renaming its finished temporary over the file opens the
    // target for deletion for a moment, and a reader that refused that leave would find the file busy
    // (another program closing at the same time) for nothing but bad timing.
    if (readOnly && sharing)
        sharing |= FILE_SHARE_DELETE;
    DWORD flags = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
    int attempts = retry ? RetryCount : 1;
    // There is no pause after the last attempt, so 30 attempts wait 29 times 100 ms, about 2.9
    // seconds. Callers such as openReplacing look at the platform's last error afterwards, which
    // is then that of the final attempt.
    for (int i = 0; i < attempts; ++i) {
        HANDLE h = CreateFileA(path, access, sharing, nullptr, creation, flags, nullptr);
        if (h != INVALID_HANDLE_VALUE)
            return h;
        if (i + 1 < attempts) {
            DWORD error = GetLastError();
            Sleep(RetryDelay);
            SetLastError(error);
        }
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

int File::open(int openMode_, int share, uint32_t attributes, bool retry)
{
    if (isOpen() || name.isEmpty() || openMode_ == 0)
        return 0;
    pos = 0;
    fileSize = 0;
    HANDLE h = OpenHandle(name.c_str(), openMode_, share, attributes, retry, 0);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    handle = h;
    openMode = openMode_;
    DWORD high = 0;
    DWORD low = GetFileSize(h, &high);
    // INVALID_FILE_SIZE can also be the low half of a real size, so it means failure only together
    // with an error code. The file then stays open with a size of 0.
    fileSize = (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) ? 0 : int32_t(low);
    return 1;
}

int File::createNew(int openMode_, int share)
{
    if (isOpen() || name.isEmpty() || openMode_ == 0) {
        // Callers decide by GetLastError what a failure means, WaitForLockFile for one. Setting it
        // here keeps them from acting on the error of some earlier call.
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    pos = 0;
    fileSize = 0;
    // CREATE_NEW fails when the file exists, so the check and the creation cannot be separated by
    // another program. FileWrite is added whatever the caller passed, since a new file has nothing
    // to read yet.
    HANDLE h = OpenHandle(name.c_str(), openMode_ | FileWrite, share, 0, false, CREATE_NEW);
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    handle = h;
    openMode = openMode_ | FileWrite;
    return 1;
}

namespace {

// The innermost SavesThroughScratch of this thread, or null. Each one remembers the scope it
// replaced, so they form a stack, and saves on other threads are not affected.
thread_local SavesThroughScratch* scratchScope = nullptr;

// Answers a pointer into path, not a copy, so path must outlive it. "C:\a\b.txt" gives "b.txt", a
// path without a slash gives itself, and one that ends in a slash gives "".
const char* NamePartOf(const char* path)
{
    const char* name = path;
    for (const char* c = path; *c; ++c)
        if (IsSlash(*c))
            name = c + 1;
    return name;
}

// Whether path names an entry of the folder itself (given without its last slash), not of one within it.
bool DirectlyIn(const char* path, const char* folder)
{
    // Cuts the name and the slash before it and compares what is left: "C:/jobs/a.doc" gives
    // "C:/jobs", while "C:/jobs/old/a.doc" gives "C:/jobs/old" and does not match. When name
    // equals path there is no slash, and the length name - path - 1 would be negative, so that
    // case is ruled out first.
    const char* name = NamePartOf(path);
    return *folder && name != path &&
           String(std::string(path, size_t(name - path - 1)).c_str()).comparePath(folder) == 0;
}

// The process id keeps running programs apart, and the interlocked counter keeps the threads of
// one program apart. For process 0x1a2c the first name for "a.txt" is "a.txt.~1a2c1.tmp". Nothing
// here checks that the name is free; openReplacing finds that out when it creates the file.
String UniqueTemporary(const char* stem)
{
    static LONG counter;
    String name;
    name.format("%s.~%lx%lx.tmp", stem, GetCurrentProcessId(),
                static_cast<unsigned long>(InterlockedIncrement(&counter)));
    return name;
}

}  // namespace

String TemporaryNameBeside(const char* target)
{
    // An empty answer from the scope means the target lies outside its folder or no scratch folder
    // could be made; the temporary then goes beside the target. Either way it stays within the
    // target's folder tree, where a rename can put it in place.
    if (scratchScope && target) {
        String inScratch = scratchScope->temporaryFor(target);
        if (!inScratch.isEmpty())
            return inScratch;
    }
    return UniqueTemporary(target);
}

SavesThroughScratch::SavesThroughScratch(const char* folderPath) : folder(folderPath ? folderPath : ""), outer(scratchScope)
{
    // DirectlyIn compares against a folder without its last slash.
    while (!folder.empty() && IsSlash(folder.back()))
        folder.pop_back();
    // Scopes must end in the reverse order of their creation and on the same thread, as local
    // variables do, because the destructor simply puts back the scope it found here.
    scratchScope = this;
}

SavesThroughScratch::~SavesThroughScratch()
{
    scratchScope = outer;
    // A temporary a failed save could not delete keeps the folder; the next walk makes one of its own.
    if (!scratch.isEmpty())
        RemoveDirectoryA(scratch.c_str());
}

String SavesThroughScratch::temporaryFor(const char* target)
{
    const char* name = NamePartOf(target);
    if (refused || !DirectlyIn(target, folder.c_str()))
        return String();
    if (scratch.isEmpty()) {
        // The scratch folder is made at the first save that needs it, so a scope without saves
        // leaves no trace. For process 0x1a2c and "C:\jobs" it is "C:\jobs\~SAVE1a2c.TMP". One
        // that exists already, from an enclosing scope or an earlier failed save, is used again.
        String made;
        made.format("%s\\~SAVE%lx.TMP", folder.c_str(), GetCurrentProcessId());
        if (!CreateDirectoryA(made.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            // Remembered, so that later saves in this scope go straight beside their targets
            // instead of trying again to create a folder that is refused.
            refused = true;
            return String();
        }
        SetFileAttributesA(made.c_str(), FILE_ATTRIBUTE_HIDDEN);
        scratch = made;
    }
    return UniqueTemporary(String().format("%s\\%s", scratch.c_str(), name).c_str());
}

int File::openReplacing(int openMode_, bool retry)
{
    if (isOpen() || name.isEmpty())
        return 0;
    // Just a name that is taken leads to another round, in which the counter gives a new name. Any
    // other error, such as a folder without write access, would strike the next name too and ends
    // the loop at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName = TemporaryNameBeside(name.c_str());
        HANDLE h = OpenHandle(temporaryName.c_str(), openMode_ | FileWrite, FileShareNone, 0, retry, CREATE_NEW);
        if (h != INVALID_HANDLE_VALUE) {
            handle = h;
            openMode = openMode_ | FileWrite;
            pos = 0;
            fileSize = 0;
            // From here on name is the target and temporaryName the file being written; the target
            // is not touched before commit. A commit made without this flag would merely close the
            // file.
            replacing = true;
            writeFailed = false;
            return 1;
        }
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    temporaryName.free();
    return 0;
}

int File::commit()
{
    if (!isOpen())
        return 0;
    if (!replacing)
        return close() != 0;
    dropLineBuffer();
    // One short write anywhere since the opening is enough to refuse the commit. The flush sends
    // the data to the disk before the rename, so that after a crash the target's name does not
    // stand for contents that were never stored.
    bool good = !writeFailed && FlushFileBuffers(AsHandle(handle));
    // The temporary was opened without sharing, so our own handle would block the rename below.
    CloseHandle(AsHandle(handle));
    handle = INVALID_HANDLE_VALUE;
    if (good) {
        // Read before the replacement, because afterwards the name stands for the new file with
        // its own attributes. Hidden and system files get their old attributes back at the end.
        DWORD old = GetFileAttributesA(name.c_str());
        // A read-only target, or a folder of that name, is left as it is and the commit fails.
        if (IsProtectedFile(name.c_str()))
            good = false;
        else if (!ReplaceWithFinishedFile(temporaryName.c_str(), name.c_str()))
            good = false;
        else if (old != INVALID_FILE_ATTRIBUTES && (old & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)))
            SetFileAttributesA(name.c_str(), old);
    }
    // After a failure the target still has its old contents and the new ones are dropped; the
    // caller learns of it from the answer 0 alone.
    if (!good)
        DeleteFileA(temporaryName.c_str());
    replacing = false;
    writeFailed = false;
    temporaryName.free();
    pos = 0;
    fileSize = 0;
    openMode = 0;
    return good ? 1 : 0;
}

int File::close()
{
    delete lineBuffer;
    lineBuffer = nullptr;
    // Stays 0 when no file was open, so a second close answers 0 without doing harm.
    int result = 0;
    if (isOpen()) {
        result = CloseHandle(AsHandle(handle)) ? 1 : 0;
        handle = INVALID_HANDLE_VALUE;
    }
    if (replacing) {
        // Closed without a commit: the old file stays as it was.
        DeleteFileA(temporaryName.c_str());
        temporaryName.free();
        replacing = false;
        writeFailed = false;
    }
    pos = 0;
    fileSize = 0;
    openMode = 0;
    return result;
}

void File::dropLineBuffer()
{
    if (!lineBuffer)
        return;
    delete lineBuffer;
    lineBuffer = nullptr;
    // Takes the platform back to the first byte the caller has not seen. If readLine fetched 4096
    // bytes and gave out a first line of 20, pos is 20 and the platform stands at 4096; without
    // this step the next read would skip 4076 bytes.
    SetFilePointer(AsHandle(handle), pos, nullptr, FILE_BEGIN);
}

// ---------------------------------------------------------------- bytes and text

int File::read(void* buffer, int n)
{
    if (!buffer || n <= 0)
        return 0;
    // Cleared before anything can fail, so after a short read, or with a file that is not open,
    // the rest of the buffer holds zeros and not stale bytes.
    std::memset(buffer, 0, size_t(n));
    if (!isOpen())
        return 0;
    dropLineBuffer();
    DWORD got = 0;
    if (!ReadFile(AsHandle(handle), buffer, DWORD(n), &got, nullptr))
        got = 0;
    pos += int32_t(got);
    return int(got);
}

int File::write(const void* buffer, int n)
{
    if (!isOpen() || !buffer || n <= 0)
        return 0;
    dropLineBuffer();
    DWORD written = 0;
    if (!WriteFile(AsHandle(handle), buffer, DWORD(n), &written, nullptr))
        written = 0;
    // Kept until commit, so a caller may ignore the answers of its single writes and still not
    // replace a good file with a truncated one.
    if (int(written) < n)
        writeFailed = true;
    pos += int32_t(written);
    // The size is read from the platform just once, in open, and has to be carried along here;
    // atEnd relies on it.
    if (pos > fileSize)
        fileSize = pos;
    return int(written);
}

int File::transfer(void* buffer, int n)
{
    // The open mode decides the direction, which lets one routine serve loading and saving. A file
    // opened for both gives no direction, so nothing is moved and the answer is 0.
    switch (openMode & FileReadWrite) {
    case FileRead: return read(buffer, n);
    case FileWrite: return write(buffer, n);
    default: return 0;
    }
}

int File::transferString(String& string, bool countTerminator, bool countEmpty)
{
    // The layout is a 4-byte length followed by that many bytes, and the answer is 1 plus the
    // bytes moved, or 0 when the length itself failed. With countTerminator "abc" is stored as
    // length 4 and four bytes, answering 5. An empty string is stored as length 0 alone, unless
    // countEmpty makes it length 1 and a NUL.
    switch (openMode & FileReadWrite) {
    case FileWrite: {
        int32_t length = string.length();
        if (countTerminator && (length > 0 || countEmpty))
            ++length;
        if (write(&length, 4) != 4)
            return 0;
        if (length == 0)
            return 1;
        // c_str is never null and always terminated, so the counted NUL is there to write.
        return 1 + write(string.c_str(), length);
    }
    case FileRead: {
        int32_t length = 0;
        if (read(&length, 4) != 4) {
            string.free();
            return 0;
        }
        // A length the rest of the file cannot hold is damage, not a request for gigabytes.
        if (length < 0 || length > fileSize - pos) {
            string.free();
            return 0;
        }
        if (length == 0) {
            string.free();
            return 1;
        }
        string.free();
        string.reserve(length);
        int got = read(string.buffer(), length);
        // What arrived may be shorter than announced, so the string is ended behind the last byte
        // read. The bytes were put into its buffer directly, so its length has to be brought up to
        // date afterwards.
        string.buffer()[got] = 0;
        string.syncLength();
        return 1 + got;
    }
    default: return 0;
    }
}

int File::writeText(const char* text)
{
    if (!isOpen() || !text)
        return 0;
    if (!(openMode & FileText))
        return write(text, int(std::strlen(text)));
    // Each run between line feeds is written in one go, and each line feed becomes a carriage
    // return and a line feed: "a\nb" writes 4 bytes. The text is expected with bare line feeds,
    // since a carriage return in it is written as it stands.
    int total = 0;
    const char* start = text;
    for (const char* p = text;; ++p) {
        if (*p == '\n' || *p == 0) {
            if (p > start)
                total += write(start, int(p - start));
            if (*p == 0)
                break;
            total += write("\r\n", 2);
            start = p + 1;
        }
    }
    return total;
}

int File::printf(const char* format, ...)
{
    if (!format)
        return 0;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // Longer texts are cut at the buffer's end rather than run past it.
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    buffer[sizeof buffer - 1] = 0;
    return writeText(buffer);
}

int File::readLine(String& string, char terminator, int lowest, int highest)
{
    string.free();
    if (!isOpen())
        return 0;
    // Made at the first line and kept between calls, so that a file read line by line costs one
    // platform read per 4096 bytes.
    if (!lineBuffer)
        lineBuffer = new LineBuffer;
    LineBuffer& b = *lineBuffer;
    for (;;) {
        if (b.index >= b.filled) {
            DWORD got = 0;
            if (!ReadFile(AsHandle(handle), b.bytes, LineBlock, &got, nullptr))
                got = 0;
            b.index = 0;
            b.filled = int(got);
            // The answer 0 means that no terminator was found, not that the string is empty: a
            // last line without a line end is in the string by now. Callers have to look at both,
            // as readLines and seekLine do.
            if (got == 0)
                return 0;
        }
        char c = b.bytes[b.index++];
        ++pos;
        if (c == terminator)
            return 1;
        // A plain char may be signed; a byte such as 0xE4 would then be negative and fall below
        // lowest. The usual range of 32 to 255 also drops the carriage return, so files with
        // either kind of line end give the same lines.
        int value = static_cast<unsigned char>(c);
        if ((value >= lowest && value <= highest) || c == '\t')
            string.appendChar(c);
    }
}

int File::readLines(String& string, int n, bool trim)
{
    string.free();
    String line;
    int lines = 0;
    // Reads at most n lines and joins them with line feeds, without one at the end. Both "a\nb"
    // and "a\nb\n" give "a\nb" and the answer 2, while empty lines in between count like others.
    for (int i = 0; i < n; ++i) {
        int more = readLine(line, '\n', 32, 255);
        if (!more && line.isEmpty())
            break;   // nothing after the last line end
        if (trim)
            line.trim(0);
        if (lines > 0)
            string.appendChar('\n');
        string.appendString(line);
        ++lines;
        if (!more)
            break;
    }
    return lines;
}

int File::seekLine(const char* text, bool report)
{
    String line;
    // The search begins at the current position, not at the start of the file, and compares whole
    // trimmed lines without regard to case. After a hit the position is behind the line found, so
    // the next readLine gives the line that follows it.
    for (;;) {
        int more = readLine(line, '\n', 32, 255);
        line.trim(0);
        // The last line counts too, terminated or not.
        if ((more || !line.isEmpty()) && line.equalsNoCase(text))
            return 1;
        if (!more)
            break;
    }
    if (report) {
        String message;
        message.format("%s %s\n%s %s", TheDictionary().text(241), text ? text : "", TheDictionary().text(242),
                       name.c_str());
        FoundationMessage(message.c_str(), TheDictionary().text(243), HookOk | HookIconInformation);
    }
    return 0;
}

bool File::isTextFile()
{
    if (!isOpen() || fileSize <= 0)
        return false;
    // Judges by the first 1024 bytes at most: a zero byte among them means the file is not text.
    // The position is put back, so the test can be made in the middle of reading.
    int32_t saved = pos;
    int n = fileSize < 1024 ? fileSize : 1024;
    char bytes[1024];
    seekTo(0);
    int got = read(bytes, n);
    seekTo(saved);
    return got == n && std::memchr(bytes, 0, size_t(n)) == nullptr;
}

// ---------------------------------------------------------------- position

int32_t File::seek(int32_t offset, int origin)
{
    if (!isOpen())
        return pos;
    // A seek relative to the current position would otherwise start from where the platform stands
    // after fetching ahead. Dropping the buffer already moves the platform to pos, so a request to
    // stay in place is then complete.
    if (lineBuffer) {
        dropLineBuffer();
        if (offset == 0 && origin == SeekCurrent)
            return pos;
    }
    DWORD result = SetFilePointer(AsHandle(handle), offset, nullptr, DWORD(origin));
    // The invalid value can also be a real position, so the error code decides. A failed seek
    // leaves pos as it was.
    if (result == INVALID_SET_FILE_POINTER && GetLastError() != NO_ERROR)
        return pos;
    pos = int32_t(result);
    return pos;
}

bool File::atEnd()
{
    if (pos >= fileSize) {
        pos = fileSize;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- file system

bool File::exists(HWND owner)
{
    // Without an owner window this check is all there is. With one, the shell visits the folder,
    // then its server or drive, then the folders above, since a visit may reconnect a network
    // drive and make the file reachable.
    if (FileExists(name.c_str()))
        return true;
    if (!owner)
        return false;
    String folder = FolderPart(name.c_str(), false);
    if (folder.isEmpty())
        return false;
    if (ShellVisitFolder(folder.c_str(), owner))
        return FileExists(name.c_str());
    // The server or drive part first: reaching it may be what reconnects the rest.
    int slash = SlashFrom(folder, 3);
    // For "//server/share/docs/" the slash is at 9 and the root is "//server"; for "N:/docs/" it
    // is at 3 and the root is "N:".
    if (slash > 0) {
        String root(folder);
        root.keepRange(1, slash - 1);
        if (ShellVisitFolder(root.c_str(), owner) && FileExists(name.c_str()))
            return true;
    }
    // Goes up one folder per turn: "N:/a/b/" loses its last slash, is cut back to "N:/a/", and
    // next to "N:/". The first folder the shell can parse settles the answer. With "N:" left, the
    // length of 2 ends the loop.
    String parent(folder);
    parent.dropRight(1);
    while (parent.length() > 2) {
        int last = parent.findChar('/', parent.length(), -1);
        if (last <= 0)
            break;
        parent.keepRange(1, last);
        if (ShellVisitFolder(parent.c_str(), owner))
            return FileExists(name.c_str());
        parent.dropRight(1);
    }
    return false;
}

bool File::isFolder()
{
    DWORD attributes = GetFileAttributesA(name.c_str());
    return !name.isEmpty() && attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool File::getAttributes(uint32_t& out)
{
    DWORD attributes = name.isEmpty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return false;
    out = attributes;
    return true;
}

int File::writeAttributes(uint32_t attributes)
{
    return !name.isEmpty() && SetFileAttributesA(name.c_str(), attributes) ? 1 : 0;
}

int File::setAttributes(uint32_t bits, bool set)
{
    uint32_t attributes = 0;
    if (!getAttributes(attributes))
        return 0;
    // The present attributes are read first, so that the others survive: clearing bit 0x01 in 0x21
    // writes 0x20.
    return writeAttributes(set ? (attributes | bits) : (attributes & ~bits));
}

bool File::isShortcut() const
{
    return FileExtension(name.c_str()).equalsNoCase(".LNK");
}

int File::resolveShortcut()
{
    if (!isShortcut())
        return 0;
    String target = ResolveLink(name.c_str());
    // The name changes only when the shortcut led somewhere; otherwise it still names the shortcut
    // itself.
    if (target.isEmpty())
        return 0;
    Backslashes(target);
    name = target;
    return 1;
}

String File::freeNumberedName(const char* prefix, const char* suffix, int n)
{
    // The name is taken as a folder and keeps the added slash afterwards. For "C:/x" with "Job"
    // and ".txt" the first candidate is "C:/x/Job1.txt"; a missing folder gives an empty answer.
    asFolder();
    String candidate;
    if (!FileExists(name.c_str()))
        return candidate;
    for (int i = 1; i < n; ++i) {
        candidate.format("%s%s%i%s", name.c_str(), prefix ? prefix : "", i, suffix ? suffix : "");
        if (!FileExists(candidate.c_str()))
            break;
    }
    return candidate;
}

int File::createFolder(bool showErrors, HWND owner)
{
    if (name.isEmpty() || isOpen())
        return 0;
    // Makes the folders above the last slash; whatever follows that slash counts as a file name.
    // For "C:/a/b/c.txt" the loop climbs over "C:/a/b" and "C:/a" to the root "C:", putting each
    // missing folder in front, so that parents are created before their children. To have the last
    // part created too, the name must end in a slash.
    CursorList<String> missing;   // top-most first
    String path(name);
    path.trim(0);
    for (;;) {
        String folder = SplitFolder(path, false);
        if (folder.isEmpty())
            break;
        folder.dropRight(1);
        // A drive ("C:") or a server ("//server") is a root; a one-letter name is an ordinary folder.
        bool root = SlashFrom(folder, 3) == 0 &&
                    (folder.isEmpty() || *folder.at(2) == ':' || (IsSlash(folder.firstChar()) && IsSlash(*folder.at(2))));
        if (root || folder.isEmpty())
            break;
        DWORD attributes = GetFileAttributesA(folder.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES) {
            // The first folder that exists ends the climb, as everything above it exists too. A
            // file in that place makes the whole path impossible, and nothing has been created by
            // then.
            if (attributes & FILE_ATTRIBUTE_DIRECTORY)
                break;
            if (showErrors)
                FoundationMessage(folder.c_str(), "Unable to Create Folder", HookOk | HookIconInformation);
            return 0;
        }
        missing.insertAt(folder, 0);
        path = folder;
    }
    for (String& folder : missing) {
        // Another program may have made the folder since the climb, which serves just as well.
        if (!CreateDirectoryA(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
            if (showErrors)
                reportFolderError(folder.c_str(), owner);
            return 0;
        }
    }
    return 1;
}

void File::reportFolderError(const char* path, HWND)
{
    // Fetched before anything else, since building the message may change the platform's last
    // error. For the same reason callers have to come here straight from the call that failed.
    DWORD error = GetLastError();
    String message;
    message.format("\"%s\"\n\n%s", path ? path : "", LastErrorText(error).c_str());
    FoundationMessage(message.c_str(), "Unable to Create Folder", HookOk | HookIconInformation);
}

int File::remove(bool viaShell, HWND owner)
{
    if (isOpen() || name.isEmpty())
        return 0;
    // With FOF_ALLOWUNDO the shell puts the file into the recycle bin where it can. The direct way
    // below deletes for good.
    if (viaShell)
        return ShellFileOperation(FO_DELETE, ShellPathList(name.c_str()), nullptr, owner,
                                  FOF_SIMPLEPROGRESS | FOF_ALLOWUNDO | QuietShell, nullptr);
    DWORD attributes = GetFileAttributesA(name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return 0;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return removeFolder(name.c_str(), false);
    return DeleteFileA(name.c_str()) ? 1 : 0;
}

int File::removeFolder(const char* path, bool viaShell)
{
    if (!path || !*path)
        return 0;
    DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return 0;
    if (viaShell)
        return ShellFileOperation(FO_DELETE, ShellPathList(path), nullptr, nullptr,
                                  FOF_SILENT | FOF_NOERRORUI | QuietShell, nullptr);

    String folder(path);
    if (!IsSlash(folder.lastChar()))
        folder.appendChar('/');
    String pattern = folder.plus("*.*");
    // Subfolders are only noted during the search and removed after FindClose, because an open
    // search keeps a handle on the folder that RemoveDirectory would run into.
    CursorList<String> subFolders;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    bool good = true;
    if (search != INVALID_HANDLE_VALUE) {
        do {
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                if (std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0)
                    subFolders.insertAt(folder.plus(found.cFileName));
            } else if (!DeleteFileA(folder.plus(found.cFileName).c_str())) {
                // The first file that cannot be deleted ends the work with the answer 0; files
                // deleted before it stay deleted.
                good = false;
            }
        } while (good && FindNextFileA(search, &found));
        FindClose(search);
    }
    if (!good)
        return 0;
    // Subfolders go through the shell, whatever way was chosen for this folder. RemoveDirectory
    // below accepts only an empty folder, so one failure here ends the work.
    for (String& sub : subFolders)
        if (!removeFolder(sub.c_str(), true))
            return 0;
    return RemoveDirectoryA(path) ? 1 : 0;
}

int File::shellCopyTo(const char* destination, HWND owner)
{
    if (isOpen() || name.isEmpty() || !destination || !*destination)
        return 0;
    ShellPathList to(destination);
    return ShellFileOperation(FO_COPY, ShellPathList(name.c_str()), &to, owner, FOF_SIMPLEPROGRESS | QuietShell,
                              nullptr);
}

int File::moveTo(const char* destination, bool viaShell, HWND owner, bool showErrors)
{
    if (!destination || !*destination || isOpen() || !FileExists(name.c_str()))
        return 0;
    DWORD destinationAttributes = GetFileAttributesA(destination);
    bool toFolder = destinationAttributes != INVALID_FILE_ATTRIBUTES && (destinationAttributes & FILE_ATTRIBUTE_DIRECTORY);
    String target(destination);
    // An existing folder as destination means "into it": "C:/a/x.txt" moved to "D:/b" gets the
    // target "D:/b\x.txt". Otherwise the destination is the complete new path.
    if (toFolder) {
        if (!IsSlash(target.lastChar()))
            target.appendChar('\\');
        target.appendString(FileNamePart(name.c_str(), false));
    }
    int moved = 0;
    if (viaShell) {
        ShellPathList to(target.c_str());
        moved = ShellFileOperation(FO_MOVE, ShellPathList(name.c_str()), &to, owner, FOF_SIMPLEPROGRESS | QuietShell,
                                   nullptr);
    } else {
        // Only the direct move refuses an existing target. The shell runs with FOF_NOCONFIRMATION
        // and answers its own question about replacing with yes.
        const char* refusal = nullptr;
        if (toFolder && FileExists(target.c_str()))
            refusal = "Path Already Exists";
        else if (!toFolder && destinationAttributes != INVALID_FILE_ATTRIBUTES)
            refusal = "File Already Exists";
        if (refusal) {
            if (showErrors)
                FoundationMessage(target.c_str(), refusal, HookOk | HookIconInformation);
            return 0;
        }
        moved = MoveFileA(name.c_str(), target.c_str()) ? 1 : 0;
        if (!moved && showErrors)
            reportFolderError(target.c_str(), owner);
    }
    // The object follows its file, but only after success, so later calls on it still find the
    // file wherever it is.
    if (moved)
        name = target;
    return moved;
}

int File::rename(const char* newName)
{
    // Any folder in newName is dropped, so the file cannot leave its own folder this way.
    String target = FolderPart(name.c_str(), false);
    target.appendString(FileNamePart(newName, false));
    return moveTo(target.c_str(), false, nullptr, false);
}

int File::searchPath(String& out, bool adopt)
{
    String namePart = FileNamePart(name.c_str(), false);
    if (namePart.isEmpty())
        return 0;
    char small[MAX_PATH];
    // SearchPath answers the length without the terminator when the path fitted, but the size
    // needed with the terminator when it did not. An answer below the buffer size therefore means
    // success, and otherwise it is just the size for the second try.
    DWORD needed = SearchPathA(nullptr, namePart.c_str(), nullptr, sizeof small, small, nullptr);
    if (needed == 0)
        return 0;
    if (needed < sizeof small) {
        out.assign(small);
    } else {
        String large;
        large.reserve(int(needed));
        DWORD got = SearchPathA(nullptr, namePart.c_str(), nullptr, needed, large.buffer(), nullptr);
        // The search may find a different, longer path the second time; an answer of needed or
        // more means it did not fit.
        if (got == 0 || got >= needed)
            return 0;
        large.syncLength();
        out = large;
    }
    if (adopt)
        name = out;
    return 1;
}

// ---------------------------------------------------------------- path helpers

bool FileExists(const char* fileName)
{
    // True for folders as well as files, since both have attributes; a null or empty name is
    // simply not there.
    return fileName && *fileName && GetFileAttributesA(fileName) != INVALID_FILE_ATTRIBUTES;
}

int CreateEmptyFile(const char* fileName)
{
    // Opening for writing alone uses CREATE_ALWAYS, so a file that exists already is emptied.
    File file(fileName);
    if (!file.open(FileWrite))
        return 0;
    file.close();
    return 1;
}

String MakeValidFileName(const char* fileName, bool quiet)
{
    String result(fileName);
    bool changed = false;
    // Slashes and colons are replaced too, so this is for a bare name and not for a path: "a/b:c"
    // becomes "a_b_c". Unless quiet is set, the user is shown the old and the new name.
    for (int i = 1; i <= result.length(); ++i) {
        char* c = result.at(i);
        if (std::strchr("/\\+?*|<>:\"", *c)) {
            *c = '_';
            changed = true;
        }
    }
    if (changed && !quiet) {
        String message;
        message.format("%s:\n  %s\n %s:\n  %s", TheDictionary().text(3038), fileName, TheDictionary().text(2478),
                       result.c_str());
        FoundationMessage(message.c_str(), TheDictionary().text(TextInformationTitle), HookOk | HookIconInformation);
    }
    return result;
}

String SafeFileName(const char* name)
{
    String result(name ? name : "");
    for (int i = 1; i <= result.length(); ++i) {
        char* c = result.at(i);
        // Without the cast, accented letters could be negative where char is signed, and would be
        // replaced as control characters.
        if (static_cast<unsigned char>(*c) < 32 || std::strchr("\\'\"/|!*#:<>?", *c))
            *c = '-';
    }
    return result;
}

bool IsProtectedFile(const char* name)
{
    const DWORD attributes = name ? GetFileAttributesA(name) : INVALID_FILE_ATTRIBUTES;
    // A folder counts as protected too, as no file can take its place; a missing file does not, so
    // a first save goes through.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

void TellLinesLeftOut(const char* path, const std::vector<String>& problems)
{
    if (problems.empty())
        return;
    TellLeftOut(path, problems, String().format(DictionaryText(TextLinesLeftOut), int(problems.size())).c_str(),
                DictionaryText(TextLinesLeftOutTitle));
}

void TellLeftOut(const char* path, const std::vector<String>& problems, const char* heading, const char* title)
{
    if (problems.empty())
        return;
    // Keeps the message box within the screen: of 23 problems the first 20 are listed and the last
    // line counts the other 3.
    constexpr size_t Shown = 20;
    String text;
    text.format("%s\n\n%s", path ? path : "", heading ? heading : "");
    for (size_t i = 0; i < problems.size() && i < Shown; ++i)
        text.appendFormat("\n%s", problems[i].c_str());
    if (problems.size() > Shown)
        text.appendFormat("\n(%i %s)", int(problems.size() - Shown), DictionaryText(TextLinesLeftOutMore));
    FoundationMessage(text.c_str(), title ? title : "", HookOk | HookIconWarning);
}

String CutExtension(String& path)
{
    // Searches from the end and stops at a slash, so a dot in a folder name is not taken for an
    // extension: "a.b/c" has none. "x.tar.gz" gives ".gz" with its dot and leaves "x.tar" in path.
    for (int i = path.length(); i >= 1; --i) {
        char c = *path.at(i);
        if (IsSlash(c))
            break;
        if (c == '.')
            return path.cut(i, path.length());
    }
    return String();
}

String FileExtension(const char* path)
{
    String copy(path);
    return CutExtension(copy);
}

bool ChangeExtension(const char* source, String& path)
{
    // The source may be a whole path or just an extension such as ".lck", and one without a dot
    // removes the extension. The answer is true when path had that extension before, compared
    // exactly.
    String old = CutExtension(path);
    String extension = FileExtension(source);
    path.appendString(extension);
    return old.equals(extension);
}

String PathRoot(const char* path)
{
    String text(path);
    text.trim(0);
    // "C:/x" gives "C:" and "//server/share/x" gives "//server", both without a slash at the end.
    // Other paths are relative or lack a drive and give an empty text.
    if (text.length() >= 2 && *text.at(2) == ':') {
        text.keepRange(1, 2);
        return text;
    }
    if (text.length() >= 2 && IsSlash(*text.at(1)) && IsSlash(*text.at(2))) {
        for (int i = 3; i <= text.length(); ++i) {
            if (IsSlash(*text.at(i))) {
                text.keepRange(1, i - 1);
                return text;
            }
        }
        return text;
    }
    return String();
}

String SplitFolder(String& path, bool trim)
{
    if (trim)
        path.trim(0);
    if (path.length() >= 3 && *path.at(3) == ':')
        path.cut(1, 2);
    Backslashes(path);
    // The folder is cut out of path and returned with its last slash, and path keeps just the
    // name: "C:\a\b.txt" gives "C:/a/" and leaves "b.txt". Without a slash the answer is empty and
    // path is all name. FolderPart and FileNamePart do this on a copy.
    int last = path.findChar('/', path.length(), -1);
    if (last <= 0)
        return String();
    return path.cut(1, last);
}

String FolderPart(const char* path, bool trim)
{
    String copy(path);
    return SplitFolder(copy, trim);
}

String FileNamePart(const char* path, bool trim)
{
    String copy(path);
    SplitFolder(copy, trim);
    return copy;
}

String RelativePath(const char* folder, const char* path)
{
    File base(folder);
    // The slash at the end keeps "C:/jobs2/a.txt" from counting as part of "C:/jobs". For that
    // folder n is 8, and "C:/jobs/old/a.txt" gives "old/a.txt". A path outside the folder gives an
    // empty text.
    base.asFolder();
    String rest(path);
    int n = base.name.length();
    if (rest.length() < n)
        return String();
    String head(rest);
    if (n > 0)
        head.keepRange(1, n);
    else
        head.free();
    if (head.comparePath(base.name.c_str()) != 0)
        return String();
    if (n > 0)
        rest.cut(1, n);
    return rest;
}

// ---------------------------------------------------------------- lock files

const char* CurrentUserDisplayName()
{
    if (auto hook = TheFoundationHooks().userDisplayName) {
        if (const char* displayName = hook())
            return displayName;
    }
    // Before anyone logged in the platform's login name is the best we know.
    static char loginName[257];
    // The buffer is static, so the pointer remains good after the return. When the platform gives
    // no name, the answer is "" and never null.
    DWORD size = sizeof loginName;
    if (!GetUserNameA(loginName, &size))
        loginName[0] = 0;
    return loginName;
}

namespace {

// The query box when the framework has installed one, else a plain box without the to-all answers.
int AskToAll(const char* text, const char* caption, unsigned type, int& toAll)
{
    // Cleared first, so that the plain box, which has no such choice, reads as an answer for this
    // one question.
    toAll = 0;
    if (auto hook = TheFoundationHooks().messageToAll)
        return hook(text, caption, type, &toAll);
    return FoundationMessage(text, caption, type);
}

// Which lock is there: each holder's lock is a file of its own, made and written when taken.
struct LockStamp {
    bool present = false;
    FILETIME created{};
    FILETIME written{};
    bool sameAs(const LockStamp& other) const
    {
        // The times tell one user's lock from the next user's lock of the same name, which
        // presence alone could not.
        return present == other.present && CompareFileTime(&created, &other.created) == 0 &&
               CompareFileTime(&written, &other.written) == 0;
    }
};

LockStamp StampOfLock(const char* lockPath)
{
    LockStamp stamp;
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (GetFileAttributesExA(lockPath, GetFileExInfoStandard, &data)) {
        stamp.present = true;
        stamp.created = data.ftCreationTime;
        stamp.written = data.ftLastWriteTime;
    }
    return stamp;
}

// Waits until the lock is gone (true) or one and the same lock has stayed for the time other users get to
// let a file go (false). Locks that come and go are other users taking their turns, however many there
// are in front: a program that gave up on them while none of them was stale would fail for nothing.
bool AwaitLockGone(const char* lockPath)
{
    LockStamp seen = StampOfLock(lockPath);
    DWORD since = GetTickCount();
    while (seen.present) {
        // Unsigned subtraction stays right when the tick count wraps around: from 0xFFFFFF00 to
        // 0x00000100 it gives 0x200, which is 512 ms. The limit is 30 times 100, so 3000 ms.
        if (GetTickCount() - since >= DWORD(RetryCount) * RetryDelay)
            return false;
        // Finer than the stale limit, so that a lock let go between two turns of others is seen free.
        Sleep(RetryDelay / 10);
        LockStamp now = StampOfLock(lockPath);
        // A different stamp means the lock changed hands, so the new holder gets the full 3
        // seconds.
        if (!now.sameAs(seen)) {
            seen = now;
            since = GetTickCount();
        }
    }
    return true;
}

}  // namespace

namespace {

enum : int { TextLockHolderGone = 9970, TextLockHolderGoneQuestion = 9971 };

// This program on this computer, as its lock files name it on their second line. Asked once: none of it
// changes while the program runs, and the computer's name costs a registry read each time.
String AskLockHolderRecord()
{
    FILETIME created{}, exited{}, kernel{}, user{};
    // The start time goes into the record because the platform gives the ids of ended processes to
    // new ones; the pair of id and start time tells them apart.
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const unsigned long long started = (static_cast<unsigned long long>(created.dwHighDateTime) << 32) |
                                       created.dwLowDateTime;
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof computer;
    if (!GetComputerNameA(computer, &size))
        computer[0] = 0;
    String record;
    // LockHolderIsGone reads this line back with sscanf, so the word, the order and the number
    // formats have to match there.
    record.format("PROCESS %lu %llu %s", static_cast<unsigned long>(GetCurrentProcessId()), started, computer);
    return record;
}

const String& LockHolderRecord()
{
    static const String record = AskLockHolderRecord();
    return record;
}

// A UTF-8 text (a host path) in UTF-16; empty when it does not convert. ANSI texts have WideString.
std::wstring WidenedFromUtf8(const char* text)
{
    // A length of -1 makes both calls count the terminator: "/tmp" gives 5 and fills five places,
    // and pop_back then removes the zero so that the text can be joined to others.
    const int n = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring wide(n > 0 ? size_t(n) : 0, L'\0');
    if (n <= 0 || MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), n) != n)
        return std::wstring();
    wide.pop_back();
    return wide;
}

// A lock file's text: the holder's name first, as every reader takes it; then the program, so that a lock it
// leaves behind when it is killed can be told from one in use.
String LockLines()
{
    String text;
    text.format("%s\r\n%s", CurrentUserDisplayName(), LockHolderRecord().c_str());
    return text;
}

// Under Wine, the host path of an existing folder as a path Wine opens without a search for another case
// (\\?\unix\...); elsewhere empty.
std::wstring HostFolderPath(const char* folder)
{
    using ToHostName = char*(CDECL*)(LPCWSTR);
    // Looked up once. Windows itself does not export this function, so there the pointer is null
    // and every call answers an empty path.
    static const auto toHost = reinterpret_cast<ToHostName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (!toHost || !folder || !*folder)
        return std::wstring();
    char* host = toHost(WideString(folder).c_str());
    if (!host)
        return std::wstring();
    // Only an absolute host path can follow the prefix; anything else gives an empty answer, and
    // with it the ordinary way.
    std::wstring path = host[0] == '/' ? L"\\\\?\\unix" + WidenedFromUtf8(host) : std::wstring();
    HeapFree(GetProcessHeap(), 0, host);
    while (!path.empty() && path.back() == L'/')
        path.pop_back();
    return path;
}

// A lock left by a program that ended without letting it go: the user is told whose it was and may break it.
bool BreakLockOfGoneHolder(const char* documentPath, const String& lockPath, HWND owner)
{
    // Without an owner window there is nobody to ask, so the lock stays.
    if (!owner || !LockHolderIsGone(lockPath.c_str()))
        return false;
    String message;
    message.format("%s\n\n%s\n\n%s %s\n\n%s\n\n%s", TheDictionary().text(3595), documentPath,
                   TheDictionary().text(3597), LockFileText(lockPath.c_str()).c_str(),
                   TheDictionary().text(TextLockHolderGone), TheDictionary().text(TextLockHolderGoneQuestion));
    if (FoundationMessage(message.c_str(), TheDictionary().text(TextWarningTitle), HookYesNo | HookIconQuestion) != AnswerYes)
        return false;
    // True only when the lock was really deleted; a Yes whose deletion fails counts like a No for
    // the caller.
    return DeleteFileA(lockPath.c_str()) != 0;
}

}  // namespace

bool LockHolderIsGone(const char* lockPath)
{
    File lock(lockPath);
    // Every doubt is decided in favour of the holder: a lock that cannot be read, or whose second
    // line lacks the record, counts as in use.
    if (!lock.open(FileRead | FileText))
        return false;
    String first, second;
    lock.readLine(first, '\n', 32, 255);
    lock.readLine(second, '\n', 32, 255);
    lock.close();
    second.trim(0);
    unsigned long process = 0;
    unsigned long long started = 0;
    char computer[MAX_COMPUTERNAME_LENGTH + 2] = {};
    // The width 16 leaves room for the terminator in the 17 bytes of computer.
    if (std::sscanf(second.c_str(), "PROCESS %lu %llu %16s", &process, &started, computer) != 3)
        return false;
    char here[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof here;
    // A process id means something only on the computer that gave it out, so a lock taken on
    // another computer is never judged gone.
    if (!GetComputerNameA(here, &size) || lstrcmpiA(here, computer) != 0)
        return false;
    HANDLE running = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    // ERROR_INVALID_PARAMETER is how OpenProcess says that no process has this id.
    if (!running)
        return GetLastError() == ERROR_INVALID_PARAMETER;   // refused access: it runs, under another account
    FILETIME created{}, exited{}, kernel{}, user{};
    DWORD code = 0;
    const bool known = GetProcessTimes(running, &created, &exited, &kernel, &user) != 0;
    // A process that has ended can still be opened while someone holds a handle to it, so opening
    // it proves nothing and the exit code has to be asked.
    const bool ended = GetExitCodeProcess(running, &code) && code != STILL_ACTIVE;
    CloseHandle(running);
    const unsigned long long since = (static_cast<unsigned long long>(created.dwHighDateTime) << 32) |
                                     created.dwLowDateTime;
    // A running process with another start time has merely inherited the id; the holder itself is
    // gone.
    return ended || (known && since != started);
}

File* WaitForLockFile(const char* documentPath, HWND owner, const char* lockExtension)
{
    String lockPath(documentPath);
    ChangeExtension(lockExtension, lockPath);
    // The answer belongs to the caller, who gives it to ReleaseLockFile; null means the lock was
    // not obtained. The lock takes the document's name with another extension, so documents that
    // differ in nothing but their extension share one.
    File* lock = new File(lockPath);
    // Creating and checking in one platform step: of two users who found the lock free, one gets it.
    auto take = [&] {
        if (!lock->createNew(FileWrite, FileShareRead))
            return false;
        const String lines = LockLines();
        lock->write(lines.c_str(), lines.length());
        // The lock holds because the file exists, not because it is open. The File object lives on
        // for its name, which ReleaseLockFile needs.
        lock->close();
        return true;
    };
    // A free lock is taken at once: asking first whether a missing file is there reads the whole folder
    // under Wine and on a shared drive. A lock that is there goes the way of the wait below.
    if (take())
        return lock;
    int transient = 0;
    bool askedAboutGoneHolder = false;
    for (;;) {
        // A holder that has gone gets no wait: one question, and a No leaves the lock to its owner.
        if (!askedAboutGoneHolder && owner && FileExists(lockPath.c_str()) && LockHolderIsGone(lockPath.c_str())) {
            askedAboutGoneHolder = true;
            if (!BreakLockOfGoneHolder(documentPath, lockPath, owner))
                break;
            // With the old lock deleted, the next round finds nothing to wait for and goes on to
            // take it like a free one, possibly against other users.
            continue;
        }
        HCURSOR previous = nullptr;
        bool busy = owner && FileExists(lockPath.c_str());
        if (busy)
            previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
        // The wait's own answer, not a second look: a lock that another user takes again in the moment
        // after it was seen gone is no stale lock, and the platform's create below settles that race.
        const bool gone = AwaitLockGone(lockPath.c_str());
        if (busy)
            SetCursor(previous);

        if (!gone) {
            // Callers without a window get null after the wait instead of a question.
            if (!owner)
                break;
            String message;
            message.format("%s\n\n%s\n\n%s %s", TheDictionary().text(3595), documentPath,
                           TheDictionary().text(3597), LockFileText(lockPath.c_str()).c_str());
            if (FoundationMessage(message.c_str(), TheDictionary().text(290), HookRetryCancel | HookIconError) ==
                AnswerRetry)
                continue;
            break;
        }

        if (take())
            return lock;
        // Fetched at once, because the FileExists call in the next condition may overwrite it.
        DWORD error = GetLastError();
        if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS || FileExists(lockPath.c_str()))
            continue;   // someone was quicker: wait for them like for any holder
        // A lock being deleted by its holder refuses a new one for a moment: try again within the wait.
        if ((error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION) && transient++ < RetryCount) {
            Sleep(RetryDelay / 10);
            continue;
        }
        if (!owner)
            break;
        String message;
        message.format("%s\n\n%s", TheDictionary().text(3595), documentPath);
        if (FoundationMessage(message.c_str(), TheDictionary().text(290), HookRetryCancel | HookIconError) != AnswerRetry)
            break;
    }
    delete lock;
    return nullptr;
}

bool ReplaceWithFinishedFile(const char* temporary, const char* target)
{
    for (int i = 0;; ++i) {
        if (MoveFileExA(temporary, target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        // Only errors that pass when another program lets go of the file are worth waiting for;
        // others end the loop at once. This test is also what ends the loop after 30 attempts.
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED && error != ERROR_LOCK_VIOLATION) ||
            i + 1 >= RetryCount)
            return false;
        Sleep(RetryDelay);
    }
}

int ReleaseLockFile(File*& lock)
{
    // Null counts as released. The pointer is cleared at the end, so a second call with the same
    // variable does nothing.
    if (!lock)
        return 1;
    lock->close();
    int removed = 0;
    // Another program may have the file open for a moment and hold up the deletion. The answer is
    // 1 only when this call deleted the file: a lock that had already vanished gives 0, but the
    // object is freed in either case.
    for (int i = 0; i < RetryCount; ++i) {
        if (DeleteFileA(lock->name.c_str())) {
            removed = 1;
            break;
        }
        if (GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND)
            break;   // nothing left to wait for
        Sleep(RetryDelay);
    }
    delete lock;
    lock = nullptr;
    return removed;
}

FolderLocks::FolderLocks(const char* folderPath, const char* lockExtension)
    : folder(folderPath ? folderPath : ""), extension(lockExtension ? lockExtension : ""),
      hostFolder(HostFolderPath(folderPath))
{
    // The comparison in DirectlyIn needs the folder without its last slash.
    while (!folder.isEmpty() && IsSlash(folder.lastChar()))
        folder.cut(folder.length(), folder.length());
}

FolderLocks::~FolderLocks()
{
    // Locks not released one by one are given back here, so the object has to outlive the work on
    // its documents.
    for (Held& lock : held)
        ReleaseLockFile(lock.lock);
}

bool FolderLocks::take(const char* documentPath, bool wait)
{
    String lockPath(documentPath ? documentPath : "");
    ChangeExtension(extension.c_str(), lockPath);
    // Only a document of the folder has its lock made by the host path: that name is the one settle() lists.
    std::wstring hostPath;
    if (!hostFolder.empty() && DirectlyIn(lockPath.c_str(), folder.c_str())) {
        const WideString name(NamePartOf(lockPath.c_str()));
        if (name.count() == 0)
            return false;
        hostPath = hostFolder + L"/" + name.c_str();
    }
    auto create = [&] {
        return hostPath.empty() ? CreateFileA(lockPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                              FILE_ATTRIBUTE_NORMAL, nullptr)
                                : CreateFileW(hostPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                              FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    // Reads the platform's last error, so it has to be asked directly after a create that failed.
    auto there = [] { return GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS; };
    HANDLE h = create();
    // A host path Wine does not take (a name it cannot carry over) leaves the ordinary way.
    if (h == INVALID_HANDLE_VALUE && !hostPath.empty() && !there()) {
        hostPath.clear();
        h = create();
    }
    // One wait and one more attempt, without any question; if someone else is quicker, the answer
    // is false.
    if (h == INVALID_HANDLE_VALUE && wait && there() && AwaitLockGone(lockPath.c_str()))
        h = create();
    if (h == INVALID_HANDLE_VALUE)
        return false;
    const String text = LockLines();
    DWORD written = 0;
    const bool good = WriteFile(h, text.c_str(), DWORD(text.length()), &written, nullptr) &&
                      written == DWORD(text.length());
    // The handle shares reading but not deletion, so it has to be closed before ReleaseLockFile
    // can take a half-written lock away.
    CloseHandle(h);
    File* lock = new File(lockPath);
    if (!good) {
        ReleaseLockFile(lock);
        return false;
    }
    // A lock made case-blind needs no look for the same name in another case.
    held.push_back({String(documentPath), lock, hostPath.empty()});
    return true;
}

std::vector<String> FolderLocks::settle()
{
    std::vector<String> givenBack;
    bool unsettled = false;
    // Locks checked by an earlier call stay settled, so without new ones the folder is not listed
    // again.
    for (const Held& lock : held)
        unsettled |= !lock.settled;
    if (!unsettled)
        return givenBack;
    // A lock of one name in two cases: the other holder's came first or comes in the same moment; either
    // way the document is theirs.
    auto lower = [](const char* name) {
        std::string lowered(name);
        for (char& c : lowered)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return lowered;
    };
    // To be called after the takes and before work on the documents begins: those in the answer
    // are no longer locked by this object.
    CursorList<String> names;
    ListFolder(folder.c_str(), String().format("*%s", extension.c_str()).c_str(), ListFiles, names);
    std::vector<std::string> lowered;
    for (int i = 0; i < names.count(); ++i)
        lowered.push_back(lower(names.at(i).c_str()));
    for (auto lock = held.begin(); lock != held.end();) {
        if (lock->settled) {
            ++lock;
            continue;
        }
        // Our own lock is in the listing once. With "Job.lck" and "JOB.lck" both there, the
        // lowered name counts 2, and ours is given back.
        if (std::count(lowered.begin(), lowered.end(), lower(NamePartOf(lock->lock->name.c_str()))) > 1) {
            givenBack.push_back(lock->document);
            // Released before the erase, which would drop the pointer to the File. The erase
            // answers the next element, so this branch does not advance by itself.
            ReleaseLockFile(lock->lock);
            lock = held.erase(lock);
        } else {
            lock->settled = true;
            ++lock;
        }
    }
    return givenBack;
}

bool FolderLocks::release(const char* documentPath)
{
    for (auto lock = held.begin(); lock != held.end(); ++lock)
        if (lock->document.comparePath(documentPath) == 0) {
            // False means either that the deletion did not succeed or, further down, that the
            // document has no lock here. The entry goes in both cases, so the destructor does not
            // try again.
            const bool gone = ReleaseLockFile(lock->lock) != 0;
            held.erase(lock);
            return gone;
        }
    return false;
}

String LockFileText(const char* lockPath)
{
    File lock(lockPath);
    // A lock that exists but cannot be opened is being written by its new holder this moment.
    if (!lock.open(FileRead | FileText) && !(FileExists(lockPath) && lock.open(FileRead | FileText, FileShareDefault, 0, true)))
        return String(TheDictionary().text(251));
    String holder;
    // Only the first line, the holder's name, is for the user; the process record on the second is
    // left unread.
    lock.readLine(holder, '\n', 32, 255);
    holder.trim(0);
    if (holder.isEmpty())
        return String(TheDictionary().text(333));
    return holder;
}

int BreakLockFiles(CursorList<String>& lockPaths, HWND)
{
    int removed = 0;
    bool yesToAll = false;
    int remaining = lockPaths.count();
    for (String& path : lockPaths) {
        // Counts the locks after this one. For the last, a to-all answer would have nothing to
        // apply to, so the plain box is used.
        --remaining;
        DWORD attributes = GetFileAttributesA(path.c_str());
        // Locks released since the list was made are passed over without a question.
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            continue;
        bool yes = yesToAll;
        bool stopAfter = false;
        if (!yesToAll) {
            String shortName = FileNamePart(path.c_str(), false);
            CutExtension(shortName);
            String message;
            message.format("\"%s\" %s %s\n\n%s", shortName.c_str(), TheDictionary().text(4473),
                           LockFileText(path.c_str()).c_str(), TheDictionary().text(4474));
            int toAll = 0;
            unsigned type = HookYesNo | HookIconWarning;
            int answer = remaining > 0 ? AskToAll(message.c_str(), TheDictionary().text(274), type, toAll)
                                       : FoundationMessage(message.c_str(), TheDictionary().text(274), type);
            yes = answer == AnswerYes || answer == AnswerOk;
            // Yes to all deletes the remaining locks without asking; no to all ends the loop and
            // leaves them as they are.
            if (toAll) {
                if (yes)
                    yesToAll = true;
                else
                    stopAfter = true;
            }
        }
        if (yes && DeleteFileA(path.c_str()))
            ++removed;
        if (stopAfter)
            break;
    }
    return removed;
}

int ListFolder(const char* folder, const char* pattern, int kinds, CursorList<String>& names)
{
    String search(folder);
    if (!search.isEmpty() && !IsSlash(search.lastChar()))
        search.appendChar('/');
    search.append(pattern);
    // Collected apart from names, so that sorting touches only this folder's entries and the
    // answer counts them alone, while names keeps what it already held.
    CursorList<String> found;
    WIN32_FIND_DATAA entry;
    HANDLE handle = FindFirstFileA(search.c_str(), &entry);
    if (handle != INVALID_HANDLE_VALUE) {
        do {
            bool isFolder = (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            if (isFolder && (std::strcmp(entry.cFileName, ".") == 0 || std::strcmp(entry.cFileName, "..") == 0))
                continue;
            if (kinds & (isFolder ? ListFolders : ListFiles))
                found.insertAt(String(entry.cFileName));
        } while (FindNextFileA(handle, &entry));
        FindClose(handle);
    }
    // The platform promises no order of its own, so the entries are sorted by name without regard
    // to case.
    found.setCondition([](const String* a, const String* b) { return int(_stricmp(a->c_str(), b->c_str()) < 0); });
    found.sort();
    for (const String& name : found)
        names.insertAt(name);
    return found.count();
}
