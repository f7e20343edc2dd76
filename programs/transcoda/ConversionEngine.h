#pragma once
// transcoda's engine: converting a buffer, one file into a new file, choosing a free target name, and the
// worker that converts a whole job list. It opens no window: what a run shows or asks goes through the
// ConversionHost that the progress dialog fills.

#include "programs/transcoda/Resources.h"

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

namespace transcoda {

enum class ConversionType : int {
    SimplifiedToTraditional = 0, // GBJ2GBF
    TraditionalToSimplified = 1, // GBF2GBJ
    Big5ToGbk = 2,               // Big5 to GB, the characters keep their form
    Gb2312ToBig5 = 3,            // GB2312 to Big5
    Big5ToGb2312 = 4,            // Big5 to GB2312, the first entry of the type box
};

// What a run does when the target exists; stored as `overwritemode`.
enum class ConflictPolicy : int { Overwrite = 0, Ask = 1, Skip = 2, AutoRename = 3 };

// The answers of the conflict dialog.
enum class ConflictChoice : int { Overwrite = 0, AutoRename = 1, NewName = 2, Abort = 3, Ignore = 4, Retry = 5 };

// ConvertFile's results.
enum ConvertResult : int { Converted = 0, SourceFailed = 1, TargetExists = 2, TargetFailed = 3 };

// The progress message that the progress dialog receives (wParam a ProgressCode, lParam its value).
constexpr UINT ProgressMessage = WM_USER + 1;
enum class ProgressCode : int { RunStarted = 1, FileStarted = 2, RunEnded = 3, CancelDeclined = 4 };

// One run: what the progress dialog hands to the worker thread.
struct ConversionJob {
    // Set by the progress dialog's Cancel button, read and cleared by the worker between files.
    std::atomic<bool> cancelRequested{false};
    ConversionType type = ConversionType::Big5ToGb2312;
    // These two start as the stored settings; the conflict dialog's box for similar cases may change them
    // for the rest of the run.
    ConflictPolicy policy = ConflictPolicy::Ask;
    std::wstring separator = L"_";
    std::vector<std::wstring> jobs;    // source path, ";", target path, in list-row order
    std::vector<std::wstring> results; // per file done: the target's file name, or IDS_CONVERSION_FAILED
};

struct ConflictQuestion {
    std::wstring message;             // IDS_CREATE_ERROR, IDS_OPEN_ERROR or IDS_ACCESS_ERROR, filled in
    bool showConflictButtons = false; // Overwrite and Rename: only for an existing target under Ask
    std::wstring separator;
    std::wstring targetPath; // the job entry's target as built, before any renaming
};

struct ConflictAnswer {
    ConflictChoice choice = ConflictChoice::Ignore;
    bool similarCases = false; // apply the choice to similar cases from now on
    std::wstring separator;    // with AutoRename: the separator typed in the rename dialog
    std::wstring targetPath;   // with NewName: the path the user chose
};

// The window side of a run. The worker calls it on its own thread.
class ConversionHost {
public:
    virtual ~ConversionHost() = default;
    virtual void progress(ProgressCode code, std::size_t value) = 0;
    // Cancel was pressed: true ends the run, false goes on.
    virtual bool confirmCancel() = 0;
    // One conflict dialog serves the whole run.
    virtual ConflictAnswer runConflictDialog(const ConflictQuestion& question) = 0;
    virtual std::wstring text(int id) = 0; // from the string table
};

// Converts the buffer in place through the conversion layer; returns what the layer returns (null for a null
// buffer or no length), the buffer itself for a type the layer does not know.
char* ConvertBuffer(char* buffer, int length, ConversionType type);

constexpr std::size_t DefaultBlockSize = std::size_t(1) << 20;

// Converts source into target: ConvertResult. Lines end at CR LF and keep their length. The target appears
// only when everything was written: an old target stays as it was after any failure. errorText receives the
// system's text of the failing call.
int ConvertFile(const std::wstring& source, const std::wstring& target, ConversionType type, bool overwrite,
                std::wstring& errorText, std::size_t blockSize = DefaultBlockSize);

// Replaces path by the first free name stem + separator + n + suffix (n = 1 ... 999), the name split at its
// last dot. False, with path unchanged, when none can be created.
bool AutoRename(std::wstring& path, const std::wstring& separator);

// The system's message text for the calling thread's last error, in the user's language.
std::wstring LastErrorText();

// The worker: converts every job entry, asking the host on conflicts. Returns 0.
int RunConversionJobs(ConversionJob& job, ConversionHost& host);

// The pattern with its first two "%s" replaced by the values (a value's own "%s" stays as it is).
std::wstring FillPlaces(const std::wstring& pattern, const std::wstring& first, const std::wstring& second);

// The text after the last backslash.
std::wstring FileNameOf(const std::wstring& path);

// A job entry's source and target, split at its first ";" (an entry without one is all source).
void SplitJobEntry(const std::wstring& entry, std::wstring& source, std::wstring& target);

} // namespace transcoda
