#pragma once
// The inside of bszip.dll: the record layout of zip archives, name rules, files with 64-bit positions,
// and the writer and reader behind the exported operations.

#include "bszip.h"

#include <windows.h>
#include <zlib.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace bszip {

// Record signatures and the classic fields' limits (a saturated field defers to the zip64 record).
constexpr uint32_t LocalSignature = 0x04034b50;
constexpr uint32_t CentralSignature = 0x02014b50;
constexpr uint32_t EndSignature = 0x06054b50;
constexpr uint32_t End64Signature = 0x06064b50;
constexpr uint32_t Locator64Signature = 0x07064b50;
constexpr uint32_t Max32 = 0xFFFFFFFFu;
constexpr uint16_t Max16 = 0xFFFFu;
constexpr int LocalHeaderSize = 30;
constexpr int CentralHeaderSize = 46;
constexpr int EndRecordSize = 22;
constexpr int End64RecordSize = 56;
constexpr int Locator64Size = 20;

constexpr uint16_t Zip64ExtraId = 0x0001;
// Our own extra field: a version byte (1), then the name as it was ordered, UTF-8.
constexpr uint16_t OrderedNameExtraId = 0x5842;

constexpr uint16_t FlagEncrypted = 0x0001;
constexpr uint16_t FlagDescriptor = 0x0008;
constexpr uint16_t FlagUtf8 = 0x0800;
constexpr uint16_t MethodStored = 0;
constexpr uint16_t MethodDeflated = 8;

constexpr size_t BlockSize = 256 * 1024;

inline uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t Get32(const uint8_t* p) { return uint32_t(Get16(p)) | (uint32_t(Get16(p + 2)) << 16); }
inline uint64_t Get64(const uint8_t* p) { return uint64_t(Get32(p)) | (uint64_t(Get32(p + 4)) << 32); }
inline void Put16(std::string& out, uint32_t v)
{
    out.push_back(char(v & 0xFF));
    out.push_back(char((v >> 8) & 0xFF));
}
inline void Put32(std::string& out, uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
inline void Put64(std::string& out, uint64_t v)
{
    Put32(out, uint32_t(v));
    Put32(out, uint32_t(v >> 32));
}

// What an operation shares with the exported progress and cancel calls.
struct RunState {
    std::atomic<uint32_t> files{0};
    std::atomic<uint64_t> bytes{0};
    std::atomic<int> cancel{0};
    ZProgressProc progress = nullptr;

    void start(ZProgressProc proc)
    {
        files = 0;
        bytes = 0;
        cancel = 0;
        progress = proc;
    }
    void report() const
    {
        if (progress)
            progress();
    }
};

// The failure of the last operation, in words: Fail records it and answers the code.
int Fail(int code, const std::string& text);
const std::string& LastError();

// Texts: the system code page outside, UTF-8 inside archives; names without the flag are in the OEM
// code page, as the old DOS tools wrote them. Characters the target page lacks become '?'.
std::string AnsiToUtf8(const std::string& text);
std::string Utf8ToAnsi(const std::string& text);
std::string OemToAnsi(const std::string& text);

// Turns an ordered name into the relative name stored in the archive: '\' become '/', a drive "C:" becomes
// "C", a server root "//srv" becomes "UNC/srv", a leading '/' goes. rooted says the name had a drive or
// server root, so the ordered form must be kept beside it. False (with the reason) for a name that cannot be stored safely.
bool StoredNameFor(const std::string& ordered, std::string& stored, bool& rooted, std::string& why);
// The path below the target folder for a stored name, or false with the reason.
bool SafeRelativePath(const std::string& stored, bool keepFolders, std::string& relative, std::string& why);

// KiB rounded up, held within an int.
int KiB(uint64_t bytes);

// DOS date and time (local) of a file time, and back; times before 1980 become 1 January 1980.
void DosTimeOf(const FILETIME& time, uint16_t& dosDate, uint16_t& dosTime);
bool FileTimeOfDos(uint16_t dosDate, uint16_t dosTime, FILETIME& time);

// A platform file with 64-bit positions and a write buffer.
class FileHandle {
public:
    FileHandle() = default;
    ~FileHandle() { close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool openRead(const std::string& path, bool shareWrite);
    bool createNew(const std::string& path);
    bool isOpen() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE platform() const { return handle; }
    bool close();
    uint64_t size() const;

    // Exactly n bytes at offset, or false.
    bool readAt(uint64_t offset, void* buffer, size_t n);
    // Up to n bytes from the current position; false on an error.
    bool readSome(void* buffer, size_t n, size_t& got);

    // Buffered writes at the end; position() is the logical end.
    bool write(const void* bytes, size_t n);
    bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }
    bool flush();
    // Overwrites bytes already written (flushing first) and returns to the end.
    bool patch(uint64_t offset, const std::string& bytes);
    uint64_t position() const { return end; }

private:
    HANDLE handle = INVALID_HANDLE_VALUE;
    std::string pending;
    uint64_t end = 0;
};

// A queued file of a new archive.
struct OrderedFile {
    std::string source;   // the file to read (ANSI)
    std::string stored;   // UTF-8, relative, '/' separated
    std::string ordered;  // UTF-8, kept only for names with a root
    uint64_t size = 0;
    uint32_t attributes = 0;   // as found when it was ordered
};

// A central directory record as written or read.
struct Entry {
    std::string storedRaw;  // the stored name as ANSI, '\' turned into '/'
    std::string shown;      // the ordered name when the archive kept one, else storedRaw
    uint16_t versionNeeded = 20;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint16_t dosTime = 0;
    uint16_t dosDate = 0;
    uint32_t crc = 0;
    uint64_t compressedSize = 0;
    uint64_t size = 0;
    uint64_t offset = 0;
    uint32_t attributes = 0;
    bool zip64 = false;     // the local header carries zip64 sizes
    bool selected = false;
    bool badName = false;   // the stored name holds a NUL: checks and the platform would read it apart
    // Written entries only.
    std::string storedUtf8;
    std::string orderedUtf8;
};

class Writer {
public:
    ~Writer();
    int create(const std::string& path);
    int order(const std::string& source, const std::string& entryName);
    int compress(const std::string& comment, int compression, int options, RunState& run);
    // Removes the temporary file of an archive that was never completed.
    void abandon();

    int orderedCount() const { return int(queue.size()); }
    uint64_t orderedBytes() const;
    const std::string& comment() const { return archiveComment; }

private:
    int writeEntry(const OrderedFile& file, int level, bool forceZip64, RunState& run, Entry& entry);
    int writeDirectory(const std::vector<Entry>& entries, bool forceZip64);

    std::string finalPath;
    std::string temporaryPath;
    FileHandle out;
    std::vector<OrderedFile> queue;
    std::string archiveComment;
    bool finished = false;   // completed, or broken by a failure: nothing more to write
    // Kept from entry to entry: archives of many small files would spend their time allocating.
    std::vector<uint8_t> input, output;
    z_stream deflater{};
    int deflaterLevel = -1;   // the level deflater was made for; -1 none
};

class Reader {
public:
    int open(const std::string& path);
    int count() const { return int(entries.size()); }
    Entry* entry(int index) { return index >= 0 && index < count() ? &entries[size_t(index)] : nullptr; }
    const std::string& comment() const { return archiveComment; }
    uint64_t totalBytes() const;
    uint64_t selectedBytes() const;
    int selectedCount() const;
    // Extracts the listed entries; every name is checked before anything is written.
    int extract(const std::vector<int>& indexes, const std::string& folder, bool overwrite, bool keepFolders,
                RunState& run);
    int skipped() const { return skippedFiles; }

private:
    int parseDirectory(const std::vector<uint8_t>& directory, uint64_t count);
    int extractEntry(const Entry& entry, const std::string& target, bool overwrite, RunState& run);
    int copyData(const Entry& entry, uint64_t dataStart, FileHandle& to, RunState& run);

    FileHandle in;
    std::string path;
    uint64_t directoryStart = 0;   // where entry data must end
    std::vector<Entry> entries;
    std::string archiveComment;
    int skippedFiles = 0;
    std::vector<uint8_t> input, output;
};

}  // namespace bszip
