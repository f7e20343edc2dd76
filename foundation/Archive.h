#pragma once
// The binary data file of every stored format, and the base of every stored class.
//
// A file is a small header followed by object blocks: type id, total length, then parts each preceded by
// its length. One io routine per class both writes and reads; the block lengths let older and newer
// versions of a class read each other's files (unread trailing fields and parts are skipped, missing ones
// keep the constructor's values).

#include "foundation/File.h"
#include "foundation/String.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class Archive;
class Point3;
class Extent;
class DateTime;
class FileTime;

class Persistent {
public:
    virtual ~Persistent() = default;
    // The id written before the object; 0 for the bare base.
    virtual int32_t typeId() const { return 0; }
    // Writes or reads the fields in the archive's direction and closes the block with Archive::endBlock.
    // Answers 1 done, 0 failed (Archive::endBlock's answer is the usual last word). The base does nothing.
    virtual int io(Archive& archive);
    // The summary read: the base skips the whole block.
    virtual int endIo(Archive& archive);
};

// A block of a class this program does not know (yet), kept as its stored bytes so that writing the record
// that held it puts the block back unchanged. Made by Archive::readObjectOrKeep.
class KeptBlock : public Persistent {
public:
    KeptBlock(int32_t typeId, std::vector<uint8_t> parts) : storedId(typeId), bytes(std::move(parts)) {}
    int32_t typeId() const override { return storedId; }
    // Writing puts the parts back as they were read; reading is not offered (the block is skipped).
    int io(Archive& archive) override;
    // Everything after the block's total length: each part's length followed by its bytes.
    const std::vector<uint8_t>& parts() const { return bytes; }

private:
    int32_t storedId;
    std::vector<uint8_t> bytes;
};

// What an archive reports its progress to (the framework's progress box implements it); not owned.
class ArchiveProgress {
public:
    virtual ~ArchiveProgress() = default;
    virtual void archiveProgress(uint32_t done, uint32_t total) = 0;
};

// Archive modes (the File mode bits).
enum : int { ArchiveWrite = 1, ArchiveRead = 2 };

// Error bits of Archive::errorCode; ignore masks are made of the same bits.
enum : int {
    ArchiveUnknownType = 1,       // block with a zero, unknown or unregistered type id
    ArchiveOpenReadFailed = 2,
    ArchiveOpenWriteFailed = 4,
    ArchiveWriteBlockInRead = 8,
    ArchiveReadBlockInWrite = 16,
    ArchiveWrongFileType = 32,
    ArchiveBadLength = 64,        // a length or count that does not fit its block or the file: damaged file
    ArchiveShortRead = 128,
    ArchiveShortWrite = 256,
    ArchiveEndOfFile = 512,       // end of the file where a block header was expected
    ArchiveWideStrings = 1024,    // the file stores UTF-16 strings and the mask does not admit them
    ArchiveIgnoreAll = -1
};

// The dictionary messages of the file error box: its title, the words around the file name and the
// error's number, and each error's text.
enum : int {
    ArchiveTextCannotOpen = 240,
    ArchiveTextUnknownType = 244,
    ArchiveTextAtPosition = 245,
    ArchiveTextWriteInRead = 246,
    ArchiveTextWrongDirection = 247,
    ArchiveTextReadInWrite = 248,
    ArchiveTextWrongFileType = 249,
    ArchiveTextOtherError = 250,
    ArchiveTextTitle = 252,
    ArchiveTextFile = 262,
    ArchiveTextShortRead = 322,
    ArchiveTextShortWrite = 325,
    ArchiveTextBadLength = 370,
    ArchiveTextEndOfFile = 4592,
    ArchiveTextWideStrings = 4593,
    ArchiveTextFileType = 4594,
    // Not "Unknown" (251): the box names an error it knows.
    ArchiveTextErrorNumber = 9979
};
inline constexpr int ArchiveTexts[] = {
    ArchiveTextCannotOpen, ArchiveTextUnknownType, ArchiveTextAtPosition, ArchiveTextWriteInRead,
    ArchiveTextWrongDirection, ArchiveTextReadInWrite, ArchiveTextWrongFileType, ArchiveTextOtherError,
    ArchiveTextTitle, ArchiveTextFile, ArchiveTextShortRead, ArchiveTextShortWrite, ArchiveTextBadLength,
    ArchiveTextEndOfFile, ArchiveTextWideStrings, ArchiveTextFileType, ArchiveTextErrorNumber};

// Header tags.
enum : int32_t { ArchiveBlockTag = 17099701, ArchiveDoubleTag = 2410100, ArchiveWideStringTag = 19020200 };

class Archive : public File {
public:
    // mode ArchiveWrite or ArchiveRead; fileTypeId 0 = no file-type id in the file; acceptedIds null or a
    // list of further accepted file-type ids ended by a negative value. Check error() before use.
    // Writing goes to a temporary beside the file, which replaces the file only when the archive closes
    // without an error, so a failed save never leaves a half-written file in place of a good one. While
    // writing, File::name is that temporary; fileName() is the name as given.
    Archive(const char* name, int mode, int fileTypeId = 0, int options = 0, const int* acceptedIds = nullptr);
    ~Archive() override;

    // Flushes, closes and (writing) puts the file in place; answers 1 when everything reached the file.
    int close();
    // Closes the file early; the same as close().
    int closeFile() { return close(); }

    bool isWriting() const { return writing; }
    bool isReading() const { return !writing; }
    const String& fileName() const { return name_; }
    // The file-type id asked for; after a good header read, the one found. Members read it to recognise
    // older layouts and may set it for the duration of a nested read.
    int32_t fileType() const { return fileTypeId; }
    void setFileType(int32_t id) { fileTypeId = id; }
    bool hasPartLengths() const { return partLengthsStored; }
    bool hasFloats() const { return floatsAsSingles; }
    bool hasWideStrings() const { return wideStrings; }
    // The logical position in the file.
    uint32_t tell() const { return at; }
    int options() const { return ignoreMask; }
    void setOptions(int mask) { ignoreMask = mask; }
    // Reading: a stored text that holds a zero byte before its stored length is a damaged file (error 64)
    // rather than a text cut short there. For files whose texts become paths, where a cut text would
    // quietly name another place; older files of other kinds are read as they always were.
    void refuseCutTexts() { cutTextsRefused = true; }
    // Reading: the first int32 of the file, or 0 when it is the block tag (the file has no file-type id);
    // -1 when not reading.
    int32_t peekFileType();

    void setProgress(ArchiveProgress* display);
    void updateProgress();

    // --- objects
    // Opens a block for the object and runs its io; answers io's answer (0 when the archive failed).
    int writeObject(Persistent* object);
    // Creates the next object through the type registry and lets it read itself. Null when nothing is
    // there, on error 1 (unknown id), or when the archive failed during the read: a damaged object is
    // deleted, never handed back.
    Persistent* readObject();
    // As readObject, but a block of an unknown or zero type id is skipped without an error.
    Persistent* readObjectOrSkip();
    Persistent* readObjectTolerant() { return readObjectOrSkip(); }
    // As readObjectOrSkip, but a block of a non-zero id that no registered class reads comes back as a
    // KeptBlock, for records that must not lose what they cannot read yet. Only a file in the layout this
    // archive writes (part lengths, doubles, 8-bit texts) can give its blocks back unchanged; in an older
    // file such a block is skipped.
    Persistent* readObjectOrKeep();
    // Writing a KeptBlock: its parts replace the block's empty first part.
    void writeKeptParts(const std::vector<uint8_t>& parts);
    // Writes or reads an existing object in its own block (the id must be registered when reading). Null
    // does nothing. Answers 1 only when the io succeeded and the archive has no error.
    int ioObject(Persistent* object);
    // As readObject / ioObject, but the object's endIo runs instead of its io.
    Persistent* readObjectSummary(bool skipUnknown);
    int ioObjectSummary(Persistent* object);

    // readObject for a place that holds only objects of class T: another class there is a damaged file.
    template <class T> T* readObjectAs()
    {
        Persistent* object = readObject();
        if (object && !dynamic_cast<T*>(object)) {
            delete object;
            failDamaged();
            return nullptr;
        }
        return static_cast<T*>(object);
    }

    // --- blocks
    int beginWriteBlock(Persistent* object);
    // Opens the next block. With create, answers the new object (null otherwise). Unless it fails or
    // skips an unknown block, it pushes one entry even when it answers null (an absent nested object, an
    // empty block at the end of the file): the io that runs next closes it with endBlock. readObject and
    // its kin pop that entry themselves when they get no object.
    Persistent* beginReadBlock(bool create, bool skipUnknown);
    void endFixedPart();
    void endFixedParts(int n);
    // Closes the innermost block; answers 1 while the archive has no error.
    int endBlock();
    void skipBlocks(int n);
    // Number of open blocks.
    int depth() const { return int(blocks.size()); }

    // --- primitives: writing stores the value, reading replaces it (or leaves it when the block has no
    // more bytes for it, which is how older files keep new fields at their defaults).
    void ioInt(int& value);
    void ioInt(unsigned& value);
    void ioInt(long& value);
    void ioInt(unsigned long& value);
    void ioInt64(int64_t& value);
    void ioInt64(uint64_t& value);
    void ioRaw8(void* eightBytes) { ioBytes(eightBytes, 8); }
    void ioFileTime(FileTime& value);
    void ioByte(unsigned char& value);
    void ioByte(char& value);
    void ioByte(signed char& value);
    void ioByte(bool& value);
    void ioBytes(void* data, uint32_t n);
    void ioDouble(double& value);
    void ioPoint3(Point3& value);
    void ioVector3(Point3& value);
    void ioExtent(Extent& value);
    void ioDateTime(DateTime& value);
    void ioString(String& value);
    // A fixed character array of the given capacity (with its terminator); a stored text that does not fit
    // is a damaged file (error 64, the array keeps its contents).
    void ioCharArray(char* array, uint32_t capacity);

    // A list count. Reading checks it against the bytes left in the current part, each element taking at
    // least bytesEach bytes: a negative count or one that cannot fit is a damaged file (error 64, count 0).
    // bytesEach 0 means "object blocks" (the size of a block header).
    void ioCount(int& count, uint32_t bytesEach = 0);
    // The same for a count that older writers may have left negative: reading takes such a count as 0.
    void ioCountOrZero(int& count, uint32_t bytesEach);
    // Reading: whether the current part still holds n bytes, for a list sized by the product of several
    // counts, checked before it is allocated. Writing: always true.
    bool holds(uint64_t n) const { return writing || fitsInPart(n); }

    // --- errors
    // errorCode without the ignored bits; 0 = nothing to report.
    int error() const { return errorCode & ~ignoreMask; }
    // The raw first failure, ignored bits included; once set it never clears.
    int errorBits() const { return errorCode; }
    bool failed() const { return errorCode != 0; }
    String errorText(int code, bool withFileType);
    void reportError();
    // Sets error 64 (damaged file) for a reader that finds a value it cannot use (a wrong class, an
    // index out of range), so that the object under it is not handed back as good.
    void failDamaged() { fail(ArchiveBadLength); }
    // Sets another error bit for a reader that refuses what it found (a layout no longer supported).
    void failWith(int code) { fail(code); }

private:
    struct BlockEntry {
        int32_t typeId = 0;
        uint32_t totalLength = 0;
        uint32_t totalField = 0;     // file position of the total-length field
        uint32_t partLength = 0;
        uint32_t partField = 0;      // file position of the current part's length field
        // Reading: the first part claims no bytes while the block goes on, so a field asked of it means a
        // zeroed length, not an older record (an older record is shorter at its end, not empty at its start).
        bool firstPartEmpty = false;
    };

    void fail(int code);
    void ioCheckedCount(int& count, uint32_t bytesEach, bool negativeIsZero);
    void ioHeader();
    bool fitsInPart(uint64_t n) const;
    // Reading: fitsInPart, and a field asked of an empty first part fails the read as damaged.
    bool roomFor(uint64_t n);
    uint32_t bytesLeftInPart() const;
    uint32_t bytesLeftInFile() const;
    void ioChecked(void* data, uint32_t n);
    void readRaw(void* data, uint32_t n);
    void writeRaw(const void* data, uint32_t n);
    void patch(uint32_t fieldPos, uint32_t value);
    void goTo(uint32_t target);
    void loadWindow(uint32_t start);
    void flushWindow();
    int commitOrDiscard();
    Persistent* readWith(bool skipUnknown, bool summary);
    int ioWith(Persistent* object, bool summary);
    // Pops the entry an absent object left, when beginReadBlock pushed one.
    void popIfPushed(size_t depthBefore);
    void popBlock();

    String name_;                    // the name as given, for messages
    String tempName;                 // writing: the temporary that replaces name_ at close
    std::vector<BlockEntry> blocks;  // open blocks, innermost last
    bool writing = false;
    bool partLengthsStored = false;
    bool floatsAsSingles = true;
    bool wideStrings = false;
    bool cutTextsRefused = false;
    bool closed = false;

    std::unique_ptr<uint8_t[]> window;
    uint32_t windowStart = 0;        // file position of window[0]
    uint32_t windowFill = 0;         // bytes valid in the window (reading) or collected (writing)
    uint32_t fileEnd = 0;            // reading: the file's size; writing: the furthest byte written
    uint32_t at = 0;                 // logical position

    int errorCode = 0;
    int ignoreMask = 0;
    int32_t fileTypeId = 0;
    std::vector<int32_t> acceptedTypeIds;
    ArchiveProgress* progress = nullptr;   // not owned
};

constexpr uint32_t ArchiveWindowSize = 65536;
