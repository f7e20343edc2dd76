#include "programs/transcoda/ConversionEngine.h"

#include "programs/transcoda/CjkConversion.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace transcoda {

namespace {

// A file handle closed when it goes.
class Handle {
public:
    explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    void reset(HANDLE handle)
    {
        close();
        handle_ = handle;
    }
    bool close()
    {
        bool closed = true;
        if (handle_ != INVALID_HANDLE_VALUE)
            closed = CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

HANDLE createFile(const std::wstring& path, DWORD access, DWORD creation)
{
    return CreateFileW(path.c_str(), access, FILE_SHARE_READ, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The folder of path, with its closing backslash.
std::wstring folderOf(const std::wstring& path)
{
    const auto slash = path.find_last_of(L'\\');
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash + 1);
}

// The converted file, written under a temporary name beside the target and moved into its place only when
// complete, so that a failing read or write leaves the old target as it was, or no file at all.
class PendingTarget {
public:
    explicit PendingTarget(const std::wstring& target) : target_(target) {}
    ~PendingTarget()
    {
        file_.close();
        if (!tempPath_.empty())
            DeleteFileW(tempPath_.c_str());
        if (reserved_)
            DeleteFileW(target_.c_str());
    }
    PendingTarget(const PendingTarget&) = delete;
    PendingTarget& operator=(const PendingTarget&) = delete;

    // Converted, TargetExists or TargetFailed.
    int open(bool overwrite, std::wstring& errorText)
    {
        if (overwrite) {
            // Ask for write access as creating the target would: a read-only file, a folder or the source
            // itself (open without write sharing) is refused here, before anything is converted.
            Handle probe(createFile(target_, GENERIC_WRITE, OPEN_EXISTING));
            if (!probe && GetLastError() != ERROR_FILE_NOT_FOUND) {
                errorText = LastErrorText();
                return TargetFailed;
            }
        } else {
            Handle made(createFile(target_, GENERIC_WRITE, CREATE_NEW));
            if (!made) {
                const DWORD code = GetLastError();
                errorText = LastErrorText();
                return code == ERROR_FILE_EXISTS ? TargetExists : TargetFailed;
            }
            reserved_ = true;
        }
        wchar_t temp[MAX_PATH];
        if (!GetTempFileNameW(folderOf(target_).c_str(), L"tcv", 0, temp)) {
            errorText = LastErrorText();
            return TargetFailed;
        }
        tempPath_ = temp;
        file_.reset(createFile(tempPath_, GENERIC_WRITE, TRUNCATE_EXISTING));
        if (!file_) {
            errorText = LastErrorText();
            return TargetFailed;
        }
        return Converted;
    }

    bool write(const char* data, std::size_t length, std::wstring& errorText)
    {
        while (length > 0) {
            const DWORD chunk = DWORD(std::min<std::size_t>(length, 1u << 30));
            DWORD written = 0;
            if (!WriteFile(file_.get(), data, chunk, &written, nullptr) || written != chunk) {
                if (written != chunk && GetLastError() == ERROR_SUCCESS)
                    SetLastError(ERROR_WRITE_FAULT);
                errorText = LastErrorText();
                return false;
            }
            data += chunk;
            length -= chunk;
        }
        return true;
    }

    bool commit(std::wstring& errorText)
    {
        if (!FlushFileBuffers(file_.get()) || !file_.close() ||
            !MoveFileExW(tempPath_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            errorText = LastErrorText();
            return false;
        }
        tempPath_.clear();
        reserved_ = false;
        return true;
    }

private:
    std::wstring target_;
    std::wstring tempPath_;
    bool reserved_ = false; // the empty target that CREATE_NEW made
    Handle file_;
};

// No byte below 0x40 is a trail byte, in Big5 or in GB: a block cut right after one ends between
// characters, so converting it alone gives the same bytes as converting it with what follows. CR and LF are
// such bytes, and the layer keeps them (and every byte below 0x80) as they are, so converting many lines
// at once gives the same bytes as converting each line on its own.
constexpr unsigned char FirstTrailByte = 0x40;

std::size_t lastBreak(const char* data, std::size_t length)
{
    for (std::size_t i = length; i > 0; --i)
        if (static_cast<unsigned char>(data[i - 1]) < FirstTrailByte)
            return i;
    return 0;
}

// A block with no break in it grows to this size at most; past it the file is not text.
constexpr std::size_t LargestBlock = std::size_t(1) << 30;

bool resized(std::vector<char>& block, std::size_t size)
{
    try {
        block.resize(size);
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

// Sends the run's last progress code however the run ends.
class RunEndNotice {
public:
    explicit RunEndNotice(ConversionHost& host) : host_(host) {}
    ~RunEndNotice() { host_.progress(ProgressCode::RunEnded, 0); }
    RunEndNotice(const RunEndNotice&) = delete;
    RunEndNotice& operator=(const RunEndNotice&) = delete;

private:
    ConversionHost& host_;
};

} // namespace

std::wstring FillPlaces(const std::wstring& pattern, const std::wstring& first, const std::wstring& second)
{
    std::wstring text;
    const std::wstring* values[] = {&first, &second};
    std::size_t used = 0, from = 0;
    for (std::size_t at; used < 2 && (at = pattern.find(L"%s", from)) != std::wstring::npos; from = at + 2)
        text.append(pattern, from, at - from).append(*values[used++]);
    return text.append(pattern, from, std::wstring::npos);
}

char* ConvertBuffer(char* buffer, int length, ConversionType type)
{
    if (!buffer || length == 0)
        return nullptr;
    switch (type) {
    case ConversionType::SimplifiedToTraditional:
        return GBJ2GBF(buffer, length, buffer);
    case ConversionType::TraditionalToSimplified:
        return GBF2GBJ(buffer, length, buffer);
    case ConversionType::Big5ToGbk:
        return ctConvertString(buffer, CjkBig5, CjkGb, length);
    case ConversionType::Gb2312ToBig5:
        return ctConvertString(buffer, CjkGb, CjkBig5, length);
    case ConversionType::Big5ToGb2312:
        return ctConvertString(buffer, CjkBig5, CjkGbSimplified, length);
    }
    return buffer;
}

int ConvertFile(const std::wstring& source, const std::wstring& target, ConversionType type, bool overwrite,
                std::wstring& errorText, std::size_t blockSize)
{
    Handle in(CreateFileW(source.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!in) {
        errorText = LastErrorText();
        return SourceFailed;
    }
    PendingTarget out(target);
    if (const int opened = out.open(overwrite, errorText); opened != Converted)
        return opened;

    std::vector<char> block;
    std::size_t held = 0; // bytes kept from the last read: they may be the start of a character
    for (;;) {
        // A block without a break in it is kept whole and the next read goes behind it.
        const std::size_t wanted =
            block.empty() ? std::clamp<std::size_t>(blockSize, 2, LargestBlock) : block.size() * 2;
        if (held == block.size() && (wanted > LargestBlock || !resized(block, wanted))) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            errorText = LastErrorText();
            return SourceFailed;
        }
        DWORD got = 0;
        if (!ReadFile(in.get(), block.data() + held, DWORD(block.size() - held), &got, nullptr)) {
            errorText = LastErrorText();
            return SourceFailed;
        }
        const std::size_t end = held + got;
        const bool atEnd = got == 0;
        const std::size_t cut = atEnd ? end : lastBreak(block.data(), end);
        if (cut > 0) {
            ConvertBuffer(block.data(), int(cut), type);
            if (!out.write(block.data(), cut, errorText))
                return TargetFailed;
        }
        held = end - cut;
        std::memmove(block.data(), block.data() + cut, held);
        if (atEnd)
            break;
    }
    return out.commit(errorText) ? Converted : TargetFailed;
}

bool AutoRename(std::wstring& path, const std::wstring& separator)
{
    const std::size_t nameStart = path.find_last_of(L'\\') + 1;
    const std::size_t dot = path.find_last_of(L'.');
    std::wstring stem = path, suffix;
    if (dot != std::wstring::npos && dot >= nameStart) {
        stem = path.substr(0, dot);
        suffix = path.substr(dot);
    }
    for (int n = 1; n <= 999; ++n) {
        const std::wstring candidate = stem + separator + std::to_wstring(n) + suffix;
        Handle made(createFile(candidate, GENERIC_WRITE, CREATE_NEW));
        if (made) {
            made.close();
            DeleteFileW(candidate.c_str());
            path = candidate;
            return true;
        }
    }
    return false;
}

std::wstring LastErrorText()
{
    const DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT), reinterpret_cast<LPWSTR>(&buffer), 0,
                       nullptr);
    std::wstring text = buffer ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    // The system's texts end in a line break, which would only open an empty line in a message.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' '))
        text.pop_back();
    return text;
}

std::wstring FileNameOf(const std::wstring& path)
{
    return path.substr(path.find_last_of(L'\\') + 1);
}

void SplitJobEntry(const std::wstring& entry, std::wstring& source, std::wstring& target)
{
    const std::size_t semicolon = entry.find(L';');
    source = entry.substr(0, semicolon);
    target = semicolon == std::wstring::npos ? std::wstring() : entry.substr(semicolon + 1);
}

int RunConversionJobs(ConversionJob& job, ConversionHost& host)
{
    RunEndNotice runEnd(host);
    host.progress(ProgressCode::RunStarted, job.jobs.size());
    bool aborted = false;
    for (std::size_t index = 0; index < job.jobs.size() && !aborted; ++index) {
        host.progress(ProgressCode::FileStarted, index);
        std::wstring source, builtTarget;
        SplitJobEntry(job.jobs[index], source, builtTarget);
        std::wstring target = builtTarget;

        if (job.cancelRequested.load()) {
            if (host.confirmCancel())
                break;
            host.progress(ProgressCode::CancelDeclined, 0);
            job.cancelRequested.store(false);
        }

        bool overwrite = job.policy == ConflictPolicy::Overwrite;
        bool converted = false;
        for (;;) {
            std::wstring errorText;
            const int result = ConvertFile(source, target, job.type, overwrite, errorText);
            if (result == Converted) {
                converted = true;
                break;
            }
            if (job.policy == ConflictPolicy::Skip)
                break;
            if (result == TargetExists && job.policy == ConflictPolicy::AutoRename) {
                if (AutoRename(target, job.separator))
                    continue;
                break;
            }
            ConflictQuestion question;
            if (result == TargetExists) {
                question.message = FillPlaces(host.text(IDS_CREATE_ERROR), target, errorText);
                question.showConflictButtons = true;
            } else if (result == SourceFailed) {
                question.message = FillPlaces(host.text(IDS_OPEN_ERROR), source, errorText);
            } else {
                question.message = FillPlaces(host.text(IDS_ACCESS_ERROR), target, errorText);
            }
            question.separator = job.separator;
            question.targetPath = builtTarget;
            const ConflictAnswer answer = host.runConflictDialog(question);
            if (answer.choice == ConflictChoice::Overwrite) {
                if (answer.similarCases)
                    job.policy = ConflictPolicy::Overwrite;
                overwrite = true;
            } else if (answer.choice == ConflictChoice::AutoRename) {
                if (answer.similarCases) {
                    job.policy = ConflictPolicy::AutoRename;
                    job.separator = answer.separator;
                }
                if (!AutoRename(target, answer.separator))
                    break;
            } else if (answer.choice == ConflictChoice::NewName) {
                target = answer.targetPath;
            } else if (answer.choice == ConflictChoice::Abort) {
                aborted = true;
                break;
            } else if (answer.choice == ConflictChoice::Ignore) {
                if (answer.similarCases)
                    job.policy = ConflictPolicy::Skip;
                break;
            }
            // Retry, and any answer not known here, tries the file again.
        }
        job.results.push_back(converted ? FileNameOf(target) : host.text(IDS_CONVERSION_FAILED));
    }
    return 0;
}

} // namespace transcoda
