#include "foundation/Archive.h"

#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/Point3.h"
#include "foundation/TemporaryName.h"
#include "foundation/TypeRegistry.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>

static_assert(sizeof(int) == 4 && sizeof(long) == 4, "stored ints are 32 bits");
static_assert(sizeof(DateTime) == 16 && sizeof(FileTime) == 8, "stored as raw records");

int Persistent::io(Archive&)
{
    return 1;
}

int Persistent::endIo(Archive& archive)
{
    return archive.endBlock();
}

// ------------------------------------------------------------------------------------------------
// Construction and end

Archive::Archive(const char* name, int mode, int fileTypeId, int options, const int* acceptedIds)
    : File(static_cast<const char*>(nullptr)), name_(name ? name : ""), writing(mode == ArchiveWrite),
      ignoreMask(options), fileTypeId(fileTypeId)
{
    acceptedTypeIds.push_back(fileTypeId);
    for (const int* id = acceptedIds; id && *id >= 0; ++id)
        acceptedTypeIds.push_back(*id);

    if (writing) {
        // A read-only target would only fail at the final rename; refuse it where the old code did.
        if (name_.isEmpty() || IsProtectedFile(name_.c_str())) {
            fail(ArchiveOpenWriteFailed);
            return;
        }
        // A temporary of this save's own: two programs closing at once save the same shared table, and a
        // temporary they shared would be refused to one or renamed in place half-written by the other.
        bool opened = false;
        for (int attempt = 0; attempt < 100 && !opened; ++attempt) {
            tempName = TemporaryNameBeside(name_.c_str());
            setName(tempName.c_str());
            opened = createNew(FileWrite, FileShareNone);
            if (!opened && GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
                break;
        }
        if (!opened) {
            tempName.free();
            fail(ArchiveOpenWriteFailed);
            return;
        }
    } else {
        setName(name_.c_str());
        // A file another program holds for a moment (a save renaming its new copy in place) is waited for
        // as long as other users get to let a file go; only a missing or unreadable one fails at once.
        bool opened = mode == ArchiveRead && open(FileRead, FileShareRead);
        if (!opened && mode == ArchiveRead) {
            const DWORD error = GetLastError();
            if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
                opened = open(FileRead, FileShareRead, 0, true);
        }
        if (!opened) {
            fail(ArchiveOpenReadFailed);
            return;
        }
        fileEnd = uint32_t(size());
    }
    window.reset(new (std::nothrow) uint8_t[ArchiveWindowSize]);
    if (!window) {
        fail(writing ? ArchiveOpenWriteFailed : ArchiveOpenReadFailed);
        return;
    }
    ioHeader();
}

Archive::~Archive()
{
    close();
}

int Archive::close()
{
    if (closed)
        return errorCode == 0;
    closed = true;
    if (progress)
        progress->archiveProgress(1, 1);
    blocks.clear();
    int good = commitOrDiscard();
    window.reset();
    return good;
}

int Archive::commitOrDiscard()
{
    if (!writing) {
        File::close();
        return errorCode == 0;
    }
    if (window && isOpen() && errorCode == 0)
        flushWindow();
    bool wasOpen = isOpen();
    if (wasOpen && !File::close() && errorCode == 0)
        fail(ArchiveShortWrite);
    if (!wasOpen || tempName.isEmpty())
        return 0;
    if (errorCode == 0
        && !ReplaceWithFinishedFile(tempName.c_str(), name_.c_str()))
        fail(ArchiveOpenWriteFailed);
    if (errorCode != 0) {
        DeleteFileA(tempName.c_str());
        return 0;
    }
    return 1;
}

int32_t Archive::peekFileType()
{
    if (writing || !isOpen())
        return -1;
    int32_t first = 0;
    seekTo(0);
    read(&first, 4);
    return first == ArchiveBlockTag ? 0 : first;
}

void Archive::setProgress(ArchiveProgress* display)
{
    progress = display;
    updateProgress();
}

void Archive::updateProgress()
{
    if (!progress)
        return;
    if (writing)
        progress->archiveProgress(at, at);
    else
        progress->archiveProgress(at, fileEnd);
}

// ------------------------------------------------------------------------------------------------
// Errors

void Archive::fail(int code)
{
    if (errorCode != 0)
        return;
    errorCode = code;
    reportError();
}

String Archive::errorText(int code, bool withFileType)
{
    Dictionary& d = TheDictionary();
    String text;
    switch (code) {
    case 0: return text;
    case ArchiveUnknownType:
        text.format("%s [%i] %s [%i]", d.text(ArchiveTextUnknownType), blocks.empty() ? 0 : blocks.back().typeId,
                    d.text(ArchiveTextAtPosition), int(at));
        break;
    case ArchiveOpenReadFailed:
    case ArchiveOpenWriteFailed: text = d.text(ArchiveTextCannotOpen); break;
    case ArchiveWriteBlockInRead:
        text.format("%s %lx %s", d.text(ArchiveTextWriteInRead), (unsigned long)at,
                    d.text(ArchiveTextWrongDirection));
        break;
    case ArchiveReadBlockInWrite:
        text.format("%s %lx %s", d.text(ArchiveTextReadInWrite), (unsigned long)at,
                    d.text(ArchiveTextWrongDirection));
        break;
    case ArchiveWrongFileType: text = d.text(ArchiveTextWrongFileType); break;
    case ArchiveBadLength: text = d.text(ArchiveTextBadLength); break;
    case ArchiveShortRead: text = d.text(ArchiveTextShortRead); break;
    case ArchiveShortWrite: text = d.text(ArchiveTextShortWrite); break;
    case ArchiveEndOfFile: text = d.text(ArchiveTextEndOfFile); break;
    case ArchiveWideStrings: text = d.text(ArchiveTextWideStrings); break;
    default: text = d.text(ArchiveTextOtherError); break;
    }
    if (withFileType)
        text.appendFormat("\n%s %i", d.text(ArchiveTextFileType), int(peekFileType()));
    return text;
}

void Archive::reportError()
{
    int code = error();
    if (code == 0)
        return;
    Dictionary& d = TheDictionary();
    String message;
    message.format("%s \"%s\" -\n\n %s %i - %s", d.text(ArchiveTextFile), name_.c_str(),
                   d.text(ArchiveTextErrorNumber), code, errorText(code, false).c_str());
    FoundationMessage(message.c_str(), d.text(ArchiveTextTitle), HookOk | HookIconWarning);
}

// ------------------------------------------------------------------------------------------------
// Window

void Archive::loadWindow(uint32_t start)
{
    windowStart = start;
    windowFill = 0;
    if (start < fileEnd) {
        uint32_t n = std::min<uint32_t>(ArchiveWindowSize, fileEnd - start);
        seekTo(int32_t(start));
        int got = read(window.get(), int(n));
        windowFill = got > 0 ? uint32_t(got) : 0;
        if (windowFill < n)
            fail(ArchiveShortRead);
    }
    updateProgress();
}

void Archive::flushWindow()
{
    if (windowFill == 0)
        return;
    seekTo(int32_t(windowStart));
    int put = write(window.get(), int(windowFill));
    if (put != int(windowFill))
        fail(ArchiveShortWrite);
    windowStart += windowFill;
    windowFill = 0;
    updateProgress();
}

void Archive::readRaw(void* data, uint32_t n)
{
    auto* out = static_cast<uint8_t*>(data);
    while (n > 0 && errorCode == 0) {
        if (at < windowStart || at >= windowStart + windowFill) {
            if (at >= fileEnd)
                break;
            loadWindow(at);
            continue;
        }
        uint32_t offset = at - windowStart;
        uint32_t chunk = std::min(n, windowFill - offset);
        std::memcpy(out, window.get() + offset, chunk);
        out += chunk;
        at += chunk;
        n -= chunk;
    }
    if (n > 0) {
        std::memset(out, 0, n);
        at += n;
    }
}

void Archive::writeRaw(const void* data, uint32_t n)
{
    auto* in = static_cast<const uint8_t*>(data);
    while (n > 0 && errorCode == 0) {
        if (windowFill == ArchiveWindowSize)
            flushWindow();
        uint32_t chunk = std::min(n, ArchiveWindowSize - windowFill);
        std::memcpy(window.get() + windowFill, in, chunk);
        windowFill += chunk;
        in += chunk;
        at += chunk;
        n -= chunk;
    }
    fileEnd = std::max(fileEnd, at);
}

void Archive::patch(uint32_t fieldPos, uint32_t value)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &value, 4);
    // Bytes before the window are already in the file; the rest are still in the window.
    uint32_t inFile = fieldPos < windowStart ? std::min<uint32_t>(4, windowStart - fieldPos) : 0;
    if (inFile > 0) {
        seekTo(int32_t(fieldPos));
        if (write(bytes, int(inFile)) != int(inFile))
            fail(ArchiveShortWrite);
    }
    for (uint32_t i = inFile; i < 4; ++i)
        window[fieldPos + i - windowStart] = bytes[i];
}

void Archive::goTo(uint32_t target)
{
    at = target;
}

// ------------------------------------------------------------------------------------------------
// Header

void Archive::ioHeader()
{
    at = 0;
    windowStart = 0;
    windowFill = 0;
    if (writing) {
        if (fileTypeId != 0)
            writeRaw(&fileTypeId, 4);
        int32_t tag = ArchiveBlockTag;
        writeRaw(&tag, 4);
        partLengthsStored = true;
        tag = ArchiveDoubleTag;
        writeRaw(&tag, 4);
        floatsAsSingles = false;
        return;
    }
    loadWindow(0);
    auto peek = [this](int32_t& value) {
        value = 0;
        if (bytesLeftInFile() < 4)
            return false;
        readRaw(&value, 4);
        return true;
    };
    int32_t value = 0;
    if (fileTypeId != 0) {
        if (!peek(value)) {
            fail(ArchiveWrongFileType);
            return;
        }
        bool accepted = false;
        for (int32_t id : acceptedTypeIds)
            accepted = accepted || id == value;
        if (!accepted) {
            fail(ArchiveWrongFileType);
            return;
        }
        fileTypeId = value;
    }
    uint32_t mark = at;
    if (peek(value) && value == ArchiveBlockTag)
        partLengthsStored = true;
    else
        goTo(mark);
    mark = at;
    if (peek(value) && value == ArchiveDoubleTag)
        floatsAsSingles = false;
    else
        goTo(mark);
    mark = at;
    if (peek(value) && value == ArchiveWideStringTag) {
        wideStrings = true;
        if (!(ignoreMask & ArchiveWideStrings))
            fail(ArchiveWideStrings);
    } else {
        goTo(mark);
    }
}

// ------------------------------------------------------------------------------------------------
// Blocks

uint32_t Archive::bytesLeftInFile() const
{
    return at < fileEnd ? fileEnd - at : 0;
}

namespace {
uint64_t BlockEnd(uint32_t totalField, uint32_t totalLength)
{
    return uint64_t(totalField) + 4 + totalLength;
}
uint64_t PartEnd(uint32_t partField, uint32_t partLength)
{
    return uint64_t(partField) + 4 + partLength;
}
}

uint32_t Archive::bytesLeftInPart() const
{
    if (blocks.empty())
        return 0;
    const BlockEntry& b = blocks.back();
    if (b.totalLength == 0 || b.partLength == 0)
        return 0;
    uint64_t end = std::min(PartEnd(b.partField, b.partLength), BlockEnd(b.totalField, b.totalLength));
    return end > at ? uint32_t(end - at) : 0;
}

bool Archive::fitsInPart(uint64_t n) const
{
    return n <= bytesLeftInPart();
}

bool Archive::roomFor(uint64_t n)
{
    if (fitsInPart(n))
        return true;
    if (!blocks.empty() && blocks.back().firstPartEmpty)
        fail(ArchiveBadLength);
    return false;
}

int Archive::beginWriteBlock(Persistent* object)
{
    if (errorCode != 0)
        return 0;
    if (!writing) {
        fail(ArchiveWriteBlockInRead);
        return 0;
    }
    BlockEntry entry;
    entry.typeId = object ? object->typeId() : 0;
    uint32_t zero = 0;
    writeRaw(&entry.typeId, 4);
    entry.totalField = at;
    writeRaw(&zero, 4);
    entry.partField = at;
    writeRaw(&zero, 4);
    blocks.push_back(entry);
    return errorCode == 0;
}

Persistent* Archive::beginReadBlock(bool create, bool skipUnknown)
{
    if (errorCode != 0)
        return nullptr;
    if (writing) {
        fail(ArchiveReadBlockInWrite);
        return nullptr;
    }
    // The end that a nested block must not pass: its parent's current part.
    uint64_t limit = fileEnd;
    if (!blocks.empty()) {
        uint32_t left = bytesLeftInPart();
        if (left <= 4 && blocks.back().firstPartEmpty) {
            fail(ArchiveBadLength);
            return nullptr;
        }
        if (left <= 4) {
            // No nested object here (an older writer did not store it): an empty entry for the io to close.
            blocks.push_back(BlockEntry{});
            return nullptr;
        }
        limit = uint64_t(at) + left;
    }

    BlockEntry entry;
    readRaw(&entry.typeId, 4);
    if (at >= fileEnd) {
        fail(ArchiveEndOfFile);
        return nullptr;
    }
    entry.totalField = at;
    readRaw(&entry.totalLength, 4);
    if (partLengthsStored) {
        entry.partField = at;
        readRaw(&entry.partLength, 4);
    } else {
        entry.partField = entry.totalField;
        entry.partLength = entry.totalLength;
    }
    if (at > fileEnd) {
        fail(ArchiveEndOfFile);
        return nullptr;
    }
    uint64_t blockEnd = BlockEnd(entry.totalField, entry.totalLength);
    uint64_t partEnd = PartEnd(entry.partField, entry.partLength);
    if (at == fileEnd && blockEnd == at && partEnd == at) {
        // A complete, empty block header at the very end of the file holds no object.
        blocks.push_back(BlockEntry{});
        return nullptr;
    }
    // A block that claims more than its parent part or the file holds is damaged, not merely newer.
    if (blockEnd > limit || partEnd > blockEnd || blockEnd < at) {
        fail(ArchiveBadLength);
        return nullptr;
    }
    entry.firstPartEmpty = partLengthsStored && entry.partLength == 0 && blockEnd > at;
    blocks.push_back(entry);

    if (entry.typeId != 0) {
        TypeRegistry& registry = GetTypeRegistry();
        if (create) {
            if (Persistent* object = registry.create(entry.typeId))
                return object;
        } else if (registry.contains(entry.typeId)) {
            return nullptr;
        }
    }
    if (skipUnknown) {
        endBlock();
        return nullptr;
    }
    fail(ArchiveUnknownType);
    return nullptr;
}

void Archive::popBlock()
{
    if (!blocks.empty())
        blocks.pop_back();
}

void Archive::popIfPushed(size_t depthBefore)
{
    while (blocks.size() > depthBefore)
        blocks.pop_back();
}

void Archive::endFixedPart()
{
    if (errorCode != 0 || blocks.empty())
        return;
    BlockEntry& b = blocks.back();
    if (writing) {
        patch(b.partField, at - b.partField - 4);
        uint32_t zero = 0;
        b.partField = at;
        b.partLength = 0;
        writeRaw(&zero, 4);
        return;
    }
    b.firstPartEmpty = false;
    if (b.totalLength == 0)
        return;
    uint64_t blockEnd = BlockEnd(b.totalField, b.totalLength);
    uint64_t partEnd = PartEnd(b.partField, b.partLength);
    if (b.partLength != 0 && partEnd > at)
        goTo(uint32_t(std::min(partEnd, blockEnd)));
    uint64_t left = blockEnd > at ? blockEnd - at : 0;
    if (!partLengthsStored || left == 0) {
        b.partLength = 0;
        return;
    }
    if (left < 4) {
        fail(ArchiveBadLength);
        return;
    }
    b.partField = at;
    readRaw(&b.partLength, 4);
    if (PartEnd(b.partField, b.partLength) > blockEnd) {
        fail(ArchiveBadLength);
        b.partLength = 0;
    }
}

void Archive::endFixedParts(int n)
{
    for (int i = 0; i < n && errorCode == 0; ++i)
        endFixedPart();
}

int Archive::endBlock()
{
    if (errorCode != 0 || blocks.empty())
        return errorCode == 0;
    BlockEntry& b = blocks.back();
    if (writing) {
        patch(b.totalField, at - b.totalField - 4);
        patch(b.partField, at - b.partField - 4);
    } else if (b.totalField != 0 || b.totalLength != 0) {
        goTo(uint32_t(BlockEnd(b.totalField, b.totalLength)));
    }
    popBlock();
    return errorCode == 0;
}

void Archive::skipBlocks(int n)
{
    if (writing || blocks.empty())
        return;
    for (int i = 0; i < n && errorCode == 0; ++i) {
        size_t depth = blocks.size();
        if (bytesLeftInPart() <= 4)
            return;
        beginReadBlock(false, true);
        if (errorCode == 0 && blocks.size() > depth)
            endBlock();
        popIfPushed(depth);
    }
}

// ------------------------------------------------------------------------------------------------
// Objects

int Archive::writeObject(Persistent* object)
{
    if (!object || errorCode != 0)
        return 0;
    size_t depth = blocks.size();
    if (!beginWriteBlock(object))
        return 0;
    int result = object->io(*this);
    while (errorCode == 0 && blocks.size() > depth)
        endBlock();
    return errorCode == 0 ? result : 0;
}

Persistent* Archive::readWith(bool skipUnknown, bool summary)
{
    if (errorCode != 0 || writing) {
        if (writing)
            fail(ArchiveReadBlockInWrite);
        return nullptr;
    }
    size_t depth = blocks.size();
    Persistent* object = beginReadBlock(true, skipUnknown);
    if (!object) {
        popIfPushed(depth);
        return nullptr;
    }
    if (summary)
        object->endIo(*this);
    else
        object->io(*this);
    // An io that forgot its endBlock must not shift every later read.
    while (errorCode == 0 && blocks.size() > depth)
        endBlock();
    if (errorCode != 0) {
        delete object;
        return nullptr;
    }
    return object;
}

Persistent* Archive::readObject()
{
    return readWith(false, false);
}

Persistent* Archive::readObjectOrSkip()
{
    return readWith(true, false);
}

namespace {

// The offset of the last part's length field when the parts fill the bytes exactly, else -1: only such a
// block can be written back with the lengths it had.
long LastPartField(const std::vector<uint8_t>& parts)
{
    const size_t size = parts.size();
    size_t offset = 0;
    for (;;) {
        if (size - offset < 4)
            return -1;
        uint32_t length = 0;
        std::memcpy(&length, parts.data() + offset, 4);
        if (length > size - offset - 4)
            return -1;
        if (offset + 4 + length == size)
            return long(offset);
        offset += 4 + length;
    }
}

} // namespace

int KeptBlock::io(Archive& archive)
{
    if (archive.isWriting())
        archive.writeKeptParts(bytes);
    return archive.endBlock();
}

Persistent* Archive::readObjectOrKeep()
{
    const size_t depth = blocks.size();
    const uint32_t start = at;
    Persistent* object = readWith(true, false);
    // Anything but a block that was passed over whole stays as readObjectOrSkip answers it.
    if (object || errorCode != 0 || writing || blocks.size() != depth || at <= start)
        return object;
    if (!partLengthsStored || floatsAsSingles || wideStrings)
        return nullptr;
    const uint32_t end = at;
    int32_t id = 0;
    uint32_t total = 0;
    goTo(start);
    readRaw(&id, 4);
    readRaw(&total, 4);
    if (errorCode != 0 || id == 0 || GetTypeRegistry().contains(id) || uint64_t(start) + 8 + total != end) {
        goTo(end);
        return nullptr;
    }
    std::vector<uint8_t> parts(total);
    readRaw(parts.data(), total);
    if (errorCode != 0 || LastPartField(parts) < 0)
        return nullptr;
    return new (std::nothrow) KeptBlock(id, std::move(parts));
}

void Archive::writeKeptParts(const std::vector<uint8_t>& parts)
{
    if (errorCode != 0 || !writing || blocks.empty())
        return;
    BlockEntry& b = blocks.back();
    const long last = LastPartField(parts);
    // Only into a block just begun, whose first part is still empty.
    if (last < 0 || at != b.partField + 4) {
        fail(ArchiveBadLength);
        return;
    }
    uint32_t first = 0;
    std::memcpy(&first, parts.data(), 4);
    patch(b.partField, first);
    writeRaw(parts.data() + 4, uint32_t(parts.size() - 4));
    // endBlock writes the last part's length again, with the value it already has.
    b.partField += uint32_t(last);
}

Persistent* Archive::readObjectSummary(bool skipUnknown)
{
    return readWith(skipUnknown, true);
}

int Archive::ioWith(Persistent* object, bool summary)
{
    if (!object || errorCode != 0)
        return 0;
    size_t depth = blocks.size();
    if (writing) {
        if (!beginWriteBlock(object))
            return 0;
    } else {
        beginReadBlock(false, false);
        if (errorCode != 0)
            return 0;
    }
    int result = summary ? object->endIo(*this) : object->io(*this);
    while (errorCode == 0 && blocks.size() > depth)
        endBlock();
    return errorCode == 0 ? result : 0;
}

int Archive::ioObject(Persistent* object)
{
    return ioWith(object, false);
}

int Archive::ioObjectSummary(Persistent* object)
{
    return ioWith(object, true);
}

// ------------------------------------------------------------------------------------------------
// Primitives

void Archive::ioChecked(void* data, uint32_t n)
{
    if (errorCode != 0 || blocks.empty())
        return;
    if (writing) {
        writeRaw(data, n);
        return;
    }
    // Never a partial read: a value that does not fit in the part keeps its current contents.
    if (roomFor(n))
        readRaw(data, n);
}

void Archive::ioBytes(void* data, uint32_t n)
{
    ioChecked(data, n);
}

void Archive::ioInt(int& value) { ioChecked(&value, 4); }
void Archive::ioInt(unsigned& value) { ioChecked(&value, 4); }
void Archive::ioInt(long& value) { ioChecked(&value, 4); }
void Archive::ioInt(unsigned long& value) { ioChecked(&value, 4); }
void Archive::ioInt64(int64_t& value) { ioChecked(&value, 8); }
void Archive::ioInt64(uint64_t& value) { ioChecked(&value, 8); }
void Archive::ioByte(unsigned char& value) { ioChecked(&value, 1); }
void Archive::ioByte(char& value) { ioChecked(&value, 1); }
void Archive::ioByte(signed char& value) { ioChecked(&value, 1); }

void Archive::ioByte(bool& value)
{
    uint8_t byte = value ? 1 : 0;
    ioChecked(&byte, 1);
    value = byte != 0;
}

void Archive::ioFileTime(FileTime& value)
{
    uint32_t halves[2] = {value.low, value.high};
    ioChecked(halves, 8);
    value.low = halves[0];
    value.high = halves[1];
}

void Archive::ioDateTime(DateTime& value)
{
    uint16_t fields[8] = {value.year, value.month, value.dayOfWeek, value.day,
                          value.hour, value.minute, value.second, value.milliseconds};
    if (!writing && !roomFor(16))
        return;
    ioChecked(fields, 16);
    if (!writing && errorCode == 0) {
        value.year = fields[0];
        value.month = fields[1];
        value.dayOfWeek = fields[2];
        value.day = fields[3];
        value.hour = fields[4];
        value.minute = fields[5];
        value.second = fields[6];
        value.milliseconds = fields[7];
    }
}

void Archive::ioDouble(double& value)
{
    if (errorCode != 0 || blocks.empty())
        return;
    if (writing) {
        if (floatsAsSingles) {
            float f = float(value);
            writeRaw(&f, 4);
        } else {
            writeRaw(&value, 8);
        }
        return;
    }
    if (floatsAsSingles) {
        // Only a stored float that differs from the current value's float replaces it, so an unchanged
        // value keeps its double precision.
        float current = float(value);
        float stored = current;
        ioChecked(&stored, 4);
        if (std::memcmp(&stored, &current, 4) != 0)
            value = stored;
    } else {
        ioChecked(&value, 8);
    }
    if (std::isnan(value) || std::fabs(value) < 1e-30)
        value = 0;
}

void Archive::ioPoint3(Point3& value)
{
    if (errorCode != 0 || blocks.empty())
        return;
    if (!floatsAsSingles) {
        double xyz[3] = {value.x, value.y, value.z};
        ioChecked(xyz, 24);
        value.x = xyz[0];
        value.y = xyz[1];
        value.z = xyz[2];
        return;
    }
    float xyz[3] = {float(value.x), float(value.y), float(value.z)};
    if (!writing && !roomFor(12))
        return;
    ioChecked(xyz, 12);
    if (!writing) {
        value.x = xyz[0];
        value.y = xyz[1];
        value.setTolerance(xyz[2]);
    }
}

void Archive::ioVector3(Point3& value)
{
    ioPoint3(value);
}

void Archive::ioExtent(Extent& value)
{
    if (errorCode != 0 || blocks.empty())
        return;
    if (!floatsAsSingles) {
        double v[6] = {value.min.x, value.min.y, value.min.z, value.max.x, value.max.y, value.max.z};
        ioChecked(v, 48);
        value.min.x = v[0];
        value.min.y = v[1];
        value.min.z = v[2];
        value.max.x = v[3];
        value.max.y = v[4];
        value.max.z = v[5];
        return;
    }
    float v[6] = {float(value.min.x), float(value.min.y), float(value.min.z),
                  float(value.max.x), float(value.max.y), float(value.max.z)};
    if (!writing && !roomFor(24))
        return;
    ioChecked(v, 24);
    if (!writing) {
        value.min.x = v[0];
        value.min.y = v[1];
        value.min.setTolerance(v[2]);
        value.max.x = v[3];
        value.max.y = v[4];
        value.max.setTolerance(v[5]);
    }
}

void Archive::ioString(String& value)
{
    if (errorCode != 0 || blocks.empty())
        return;
    if (writing) {
        if (wideStrings) {
            fail(ArchiveWideStrings);
            return;
        }
        int32_t n = value.length() + 1;
        writeRaw(&n, 4);
        writeRaw(value.c_str(), uint32_t(n));
        return;
    }
    if (!wideStrings) {
        value.assign("");
        int32_t n = 0;
        ioChecked(&n, 4);
        if (n == 0)
            return;
        if (n < 0 || !fitsInPart(uint32_t(n))) {
            fail(ArchiveBadLength);
            return;
        }
        // Most stored texts are short: they pass through the stack, so a read costs the string's own
        // allocation only (tables of thousands of records read many).
        char small[256];
        std::unique_ptr<char[]> large;
        char* text = small;
        if (size_t(n) >= sizeof small) {
            large.reset(new (std::nothrow) char[size_t(n) + 1]);
            if (!large) {
                fail(ArchiveBadLength);
                return;
            }
            text = large.get();
        }
        readRaw(text, uint32_t(n));
        text[n] = 0;
        if (cutTextsRefused && errorCode == 0 && std::strlen(text) + 1 < size_t(n)) {
            fail(ArchiveBadLength);
            return;
        }
        value.assign(text);
        return;
    }
    int32_t n = 0;
    ioChecked(&n, 4);
    if (n == 0)
        return;
    if (n < 0 || !fitsInPart(uint64_t(n) * 2)) {
        fail(ArchiveBadLength);
        return;
    }
    std::unique_ptr<wchar_t[]> wide(new (std::nothrow) wchar_t[size_t(n) + 1]);
    std::unique_ptr<char[]> text(new (std::nothrow) char[size_t(n) + 1]);
    if (!wide || !text) {
        fail(ArchiveBadLength);
        return;
    }
    readRaw(wide.get(), uint32_t(n) * 2);
    wide[n] = 0;
    int units = int(wcsnlen(wide.get(), size_t(n)));
    int got = units > 0 ? WideCharToMultiByte(CP_ACP, 0, wide.get(), units, text.get(), n, nullptr, nullptr) : 0;
    text[got > 0 ? got : 0] = 0;
    value.assign(text.get());
}

void Archive::ioCharArray(char* array, uint32_t capacity)
{
    if (!array || capacity == 0 || errorCode != 0 || blocks.empty())
        return;
    // The temporary starts with the array's text, so a field a UTF-16 file lacks keeps it.
    std::unique_ptr<char[]> start(new (std::nothrow) char[capacity]);
    if (!start) {
        fail(ArchiveBadLength);
        return;
    }
    size_t used = strnlen(array, capacity - 1);
    std::memcpy(start.get(), array, used);
    start[used] = 0;
    String temp(start.get());
    ioString(temp);
    if (writing || errorCode != 0)
        return;
    if (uint32_t(temp.length()) + 1 > capacity) {
        fail(ArchiveBadLength);
        return;
    }
    std::memcpy(array, temp.c_str(), size_t(temp.length()) + 1);
}

void Archive::ioCount(int& count, uint32_t bytesEach)
{
    ioCheckedCount(count, bytesEach, false);
}

void Archive::ioCountOrZero(int& count, uint32_t bytesEach)
{
    ioCheckedCount(count, bytesEach, true);
}

void Archive::ioCheckedCount(int& count, uint32_t bytesEach, bool negativeIsZero)
{
    if (errorCode != 0 || blocks.empty())
        return;
    if (writing) {
        ioChecked(&count, 4);
        return;
    }
    count = 0;
    ioChecked(&count, 4);
    if (bytesEach == 0)
        bytesEach = partLengthsStored ? 12 : 8;
    if (count < 0 && negativeIsZero) {
        count = 0;
    } else if (count < 0 || uint64_t(count) * bytesEach > bytesLeftInPart()) {
        count = 0;
        fail(ArchiveBadLength);
    }
}
