#pragma once
// The program's one file object, the path helpers that work on names alone, and the lock files by which the
// users of one installation keep each other out of a job or data file.

#include "foundation/DeviceName.h"
#include "foundation/String.h"

#include <cstdint>
#include <string>
#include <vector>

// Same declaration as <windows.h> gives, so this header needs none of it.
struct HWND__;
typedef HWND__* HWND;

template <class T> class CursorList;

// Mode bits of File::open.
enum : int { FileWrite = 1, FileRead = 2, FileText = 4, FileReadWrite = FileRead | FileWrite };

// Origins of File::seek, numbered as the platform numbers them.
enum : int { SeekBegin = 0, SeekCurrent = 1, SeekEnd = 2 };

// Share argument of File::open: 2 lets others read; 0 picks "others may read" for read-only opens.
enum : int { FileShareDefault = 0, FileShareNone = 1, FileShareRead = 2 };

class File {
public:
    explicit File(const char* name = nullptr);
    explicit File(const String& name);
    virtual ~File();

    File(const File&) = delete;
    File& operator=(const File&) = delete;

    String name;

    // --- construction and state
    int openNamed(const char* name, int mode, int share = FileShareDefault, uint32_t attributes = 0, bool retry = false);
    void setName(const char* name);
    void normaliseSlashes();
    void asFolder();
    bool isOpen() const;
    // attributes 0 means the platform's "normal"; retry makes up to 30 attempts 100 ms apart.
    int open(int mode, int share = FileShareDefault, uint32_t attributes = 0, bool retry = false);
    int close();
    int mode() const { return openMode; }
    int32_t position() const { return pos; }
    int32_t size() const { return fileSize; }

    // --- bytes and text
    int read(void* buffer, int n);
    int write(const void* buffer, int n);
    int transfer(void* buffer, int n);
    int transferString(String& string, bool countTerminator, bool countEmpty);
    int writeText(const char* text);
    int writeText(const String& text) { return writeText(text.c_str()); }
    int printf(const char* format, ...) STRING_PRINTF(2, 3);
    int readLine(String& string, char terminator = '\n', int lowest = 32, int highest = 255);
    // Joins up to n lines with '\n' into string; answers the number of lines read.
    int readLines(String& string, int n, bool trim);
    int seekLine(const char* text, bool report);
    bool isTextFile();

    // --- position
    int32_t seek(int32_t offset, int origin);
    int32_t seekTo(int32_t offset) { return seek(offset, SeekBegin); }
    int32_t seekFromEnd(int32_t offset) { return seek(offset, SeekEnd); }
    bool atEnd();

    // --- file system
    bool exists(HWND owner = nullptr);
    bool isFolder();
    bool getAttributes(uint32_t& out);
    int writeAttributes(uint32_t attributes);
    int setAttributes(uint32_t bits, bool set);
    bool isShortcut() const;
    int resolveShortcut();
    String freeNumberedName(const char* prefix, const char* suffix, int n);
    int createFolder(bool showErrors = false, HWND owner = nullptr);
    static void reportFolderError(const char* path, HWND owner = nullptr);
    int remove(bool viaShell = false, HWND owner = nullptr);
    static int removeFolder(const char* path, bool viaShell = false);
    int shellCopyTo(const char* destination, HWND owner = nullptr);
    int moveTo(const char* destination, bool viaShell = false, HWND owner = nullptr, bool showErrors = false);
    int rename(const char* newName);
    int searchPath(String& out, bool adopt);

    // Creates the file only when no file of that name exists (one platform step, so of two processes
    // racing for the name exactly one wins); 0 when it exists (or cannot be made).
    int createNew(int mode, int share = FileShareNone);

    // Safe replacement of a good file: writes go to a new temporary beside the named file, and only
    // File::commit, once every byte is on disk, renames it over the old one. File::close (and the
    // destructor) without a commit, or a failed write, throws the temporary away and leaves the old file
    // as it was. The name stays the target's throughout.
    int openReplacing(int mode = FileWrite, bool retry = false);
    bool isReplacing() const { return replacing; }
    // 1 when the named file now holds what was written; closes the file either way.
    int commit();

protected:
    void* handle;              // platform handle, INVALID_HANDLE_VALUE when closed
    int openMode = 0;
    int32_t pos = 0;
    int32_t fileSize = 0;

    struct LineBuffer;
    LineBuffer* lineBuffer = nullptr;

    bool replacing = false;    // opened by openReplacing: writes go to temporaryName
    bool writeFailed = false;  // a write since openReplacing came up short; commit refuses
    String temporaryName;

    // Puts the platform position back to the logical one and drops the read-ahead.
    void dropLineBuffer();
};

// --- path helpers
bool FileExists(const char* name);
// Whether a file of that name is there but not ours to replace: read-only, or a folder.
bool IsProtectedFile(const char* name);
int CreateEmptyFile(const char* name);
// Puts a finished temporary file in the target's place. A reader on another workstation may hold the target
// for a moment (two programs closing at once both save the shared tables), so a refused replace is tried
// again for the few seconds other users get to let a file go.
bool ReplaceWithFinishedFile(const char* temporary, const char* target);
String MakeValidFileName(const char* name, bool quiet);
// The name with each backslash, apostrophe, double quote, slash, vertical bar, exclamation mark, asterisk,
// number sign, colon, greater-than and less-than sign, question mark and control character made a minus
// sign, so that a name from outside stays one file name in its folder. Unlike MakeValidFileName it keeps '+',
// which stored names of that helper never had.
String SafeFileName(const char* name);
// Tells the user, in one box, what a reader of an outside file left out and why: the file, then one line of
// problems (each naming its line and field), the first twenty of them and how many more.
void TellLinesLeftOut(const char* path, const std::vector<String>& problems);
// The same for a file of records rather than lines: the heading (already formatted, counts in it) and the
// title are the caller's.
void TellLeftOut(const char* path, const std::vector<String>& problems, const char* heading, const char* title);
String CutExtension(String& path);
String FileExtension(const char* path);
bool ChangeExtension(const char* source, String& path);
String PathRoot(const char* path);
String SplitFolder(String& path, bool trim);
String FolderPart(const char* path, bool trim);
String FileNamePart(const char* path, bool trim);
String RelativePath(const char* folder, const char* path);

// Kinds of ListFolder.
enum : int { ListFiles = 1, ListFolders = 2 };
// Appends to names the names (not paths) of the entries of folder that match the wildcard pattern: files,
// folders (never "." and ".."), or both. Sorted ignoring case, so that every file system gives one order
// (NTFS lists in that order, Wine's host folders in none). Answers how many were appended.
int ListFolder(const char* folder, const char* pattern, int kinds, CursorList<String>& names);

// --- lock files
// The display name that lock files carry; the user list installs the real one (the platform login name until then).
const char* CurrentUserDisplayName();

// Answers the lock File (closed, named) or null when the caller gave up.
File* WaitForLockFile(const char* documentPath, HWND owner, const char* lockExtension);
int ReleaseLockFile(File*& lock);
String LockFileText(const char* lockPath);
// The lock's second line names a program on this computer that has ended: no process of that number, or one
// started at another time (its number given again). A lock without that line, from another computer, or of a
// program still running is held. WaitForLockFile offers such a lock for breaking at once, naming its holder.
bool LockHolderIsGone(const char* lockPath);
// The edit locks of many documents of one folder, taken without a question, for a walk that
// rewrites many files of a big folder: each is the lock file beside its document, as WaitForLockFile makes it.
// Under Wine every new name in a folder reads the whole folder (for the name in another case); here a lock is
// made in its exact case instead, and settle() lists the folder once for the locks taken since the last, and
// gives back each one that another holder has in another case too. Every lock still held goes with the object.
class FolderLocks {
public:
    FolderLocks(const char* folder, const char* lockExtension);
    ~FolderLocks();
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;

    // The lock of a document of the folder, taken now; with wait, a lock that is there is waited for as
    // WaitForLockFile waits without an owner. False when it stays or cannot be made.
    bool take(const char* documentPath, bool wait);
    // Lets go of the new locks that another holder has in another case, and answers their documents.
    std::vector<String> settle();
    // Lets the document's lock go: false when it was not held or would not go.
    bool release(const char* documentPath);

private:
    struct Held {
        String document;
        File* lock;
        bool settled;
    };
    String folder;
    String extension;
    std::wstring hostFolder;   // under Wine the folder's host path (a \\?\unix path), else empty
    std::vector<Held> held;
};

// Asks about each lock that exists and removes the ones the user agrees to; answers how many went.
int BreakLockFiles(CursorList<String>& lockPaths, HWND owner);
