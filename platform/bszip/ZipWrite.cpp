/*
 * Builds a zip archive front to back in a temporary file and renames it to the requested path once
 * it is complete. create opens the temporary file, order checks sources and queues them, and
 * compress turns each queued file into an Entry through writeEntry, then hands the collected
 * entries to writeDirectory. The finished flag guards that order: it is cleared by a successful
 * create and set again by success, failure or abandon, after which order and compress refuse to
 * run. The deflater and the two block buffers belong to the Writer and are reused from entry to
 * entry.
 */
#include "ZipCore.h"

#include <zlib.h>

namespace bszip {

namespace {

// Reads the thread's last error itself, so call it straight after the failed call, before any
// cleanup that could replace the code.
std::string LastErrorText(const char* what, const std::string& path)
{
    // Starts empty so that a failed FormatMessageA still leaves a terminated text.
    char text[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0, text,
                   sizeof text, nullptr);
    std::string message = std::string(what) + " \"" + path + "\": " + text;
    // System messages end in a line break, which would spoil a one-line error text.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
        message.pop_back();
    return message;
}

// A source bigger than this gets zip64 sizes in its local header from the start: deflate may make data a
// little bigger, and the header is written before the sizes are known.
constexpr uint64_t Zip64SourceLimit = uint64_t(Max32) * 100 / 105;
// Sources up to this size are compressed in memory before their header is written.
constexpr uint64_t HeldLimit = 4 * BlockSize;

// compress refuses the -1 before anything is written; level 0 makes writeEntry copy the data
// without deflate.
int LevelOf(int compression)
{
    switch (compression) {
    case ZC_STORED: return 0;
    case ZC_FASTEST: return 1;
    case ZC_NORMAL: return 6;
    case ZC_SMALLEST: return 9;
    default: return -1;
    }
}

// Bits 1 and 2 of the flags tell readers which deflate setting made the data.
uint16_t LevelFlags(int level)
{
    // Level 1 sets both bits (0x6), level 9 bit 1 alone (0x2), and level 6 neither, which means
    // normal.
    switch (level) {
    case 1: return 0x6;
    case 9: return 0x2;
    default: return 0;
    }
}

// The zip64 field must stay first: writeEntry patches its sizes in place at a position worked out
// from that. A local header carries both sizes or no zip64 field, and ignores zip64Offset.
std::string ExtraFields(const Entry& e, bool zip64Sizes, bool zip64Offset, bool local)
{
    std::string extra;
    if (local) {
        if (zip64Sizes) {
            Put16(extra, Zip64ExtraId);
            Put16(extra, 16);
            Put64(extra, e.size);
            Put64(extra, e.compressedSize);
        }
    } else if (zip64Sizes || zip64Offset) {
        std::string fields;
        // A directory record holds just the values whose 32-bit fields were set to Max32, in this
        // order. A small entry that starts beyond 4 GiB gets the offset alone, 8 bytes of fields.
        if (zip64Sizes) {
            Put64(fields, e.size);
            Put64(fields, e.compressedSize);
        }
        if (zip64Offset)
            Put64(fields, e.offset);
        Put16(extra, Zip64ExtraId);
        Put16(extra, uint32_t(fields.size()));
        extra += fields;
    }
    if (!e.orderedUtf8.empty()) {
        Put16(extra, OrderedNameExtraId);
        // The length counts the leading byte too: "C:/A/f.itm" has 10 bytes, so 11 is written.
        Put16(extra, uint32_t(1 + e.orderedUtf8.size()));
        extra.push_back(char(1));
        extra += e.orderedUtf8;
    }
    return extra;
}

// The fields a local header and a directory record share, from the version needed to the sizes.
void PutEntryFields(std::string& out, const Entry& e, bool zip64Sizes)
{
    Put16(out, e.versionNeeded);
    Put16(out, e.flags);
    Put16(out, e.method);
    Put16(out, e.dosTime);
    Put16(out, e.dosDate);
    // In a local header this lands at byte 14, after the 4-byte signature and five 2-byte fields.
    // writeEntry patches from there, so a change of layout above must be matched there.
    Put32(out, e.crc);
    // Compressed size comes first here, while the zip64 field puts the full size first.
    Put32(out, zip64Sizes ? Max32 : uint32_t(e.compressedSize));
    Put32(out, zip64Sizes ? Max32 : uint32_t(e.size));
}

// For a big file this runs before CRC and sizes are known. The later patches fit because the
// header's length depends just on e.zip64 and the two names, which must not change in between.
std::string LocalHeader(const Entry& e)
{
    std::string header;
    Put32(header, LocalSignature);
    PutEntryFields(header, e, e.zip64);
    std::string extra = ExtraFields(e, e.zip64, false, true);
    Put16(header, uint32_t(e.storedUtf8.size()));
    Put16(header, uint32_t(extra.size()));
    header += e.storedUtf8;
    header += extra;
    return header;
}

}  // namespace

Writer::~Writer()
{
    abandon();
    // A level of 0 or more means the deflater holds zlib memory that has to be released.
    if (deflaterLevel >= 0)
        deflateEnd(&deflater);
}

void Writer::abandon()
{
    // After a successful compress the file is already closed, so nothing is deleted. An open
    // archive is closed first, since an open handle can block its deletion.
    if (out.isOpen()) {
        out.close();
        DeleteFileA(temporaryPath.c_str());
    }
    finished = true;
}

int Writer::create(const std::string& path)
{
    // Shared by all writers of the process; with the process id it keeps temporary names apart, as
    // in "a.zip.~bsz1234-1.tmp".
    static LONG counter;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Staying in the target's folder lets the final step be a plain rename on the same volume.
        temporaryPath = path + ".~bsz" + std::to_string(GetCurrentProcessId()) + "-" +
                        std::to_string(InterlockedIncrement(&counter)) + ".tmp";
        if (out.createNew(temporaryPath)) {
            finalPath = path;
            finished = false;
            return ZE_OK;
        }
        // Another number helps only against a name already taken; other errors, such as a missing
        // folder, end the loop at once.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            break;
    }
    finished = true;
    return Fail(ZE_OPEN, LastErrorText("cannot create the archive", path));
}

int Writer::order(const std::string& source, const std::string& entryName)
{
    if (finished)
        return Fail(ZE_STATE, "the archive is complete; create a new one to add files");
    OrderedFile file;
    bool rooted = false;
    std::string why;
    if (!StoredNameFor(entryName, file.stored, rooted, why))
        return Fail(ZE_UNSAFE, "\"" + entryName + "\": " + why);
    // The conversion comes before the length check because UTF-8 can need more bytes than the ANSI
    // name.
    file.stored = AnsiToUtf8(file.stored);
    if (rooted) {
        // Slashes are turned after the conversion: in some double-byte code pages the second byte
        // of a character equals '\\', whereas in UTF-8 that byte value is always a real backslash.
        file.ordered = AnsiToUtf8(entryName);
        for (char& c : file.ordered)
            if (c == '\\')
                c = '/';
    }
    // Both end up in 16-bit length fields.
    if (file.stored.size() > 0xFFFF || file.ordered.size() > 0xFFFF - 64)
        return Fail(ZE_ARGUMENT, "\"" + entryName + "\": the name is too long");
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(source.c_str(), GetFileExInfoStandard, &data))
        return Fail(ZE_OPEN, LastErrorText("cannot find", source));
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return Fail(ZE_OPEN, "\"" + source + "\" is a folder");
    file.source = source;
    // This size serves orderedBytes; writeEntry measures the file again. The cast comes before the
    // shift so the high half survives: high 1 and low 5 give 4,294,967,301.
    file.size = (uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    file.attributes = data.dwFileAttributes;
    // Queued after every check has passed, so a refused file leaves the queue as it was.
    queue.push_back(file);
    return ZE_OK;
}

uint64_t Writer::orderedBytes() const
{
    uint64_t total = 0;
    for (const OrderedFile& file : queue)
        total += file.size;
    return total;
}

// The checks before the first entry leave the writer open, so a caller may correct an argument and
// call again. Once writing has begun, any failure discards the archive.
int Writer::compress(const std::string& commentText, int compression, int options, RunState& run)
{
    if (finished)
        return Fail(ZE_STATE, "the archive is complete; create a new one to add files");
    int level = LevelOf(compression);
    if (level < 0)
        return Fail(ZE_ARGUMENT, "unknown compression " + std::to_string(compression));
    // The end record keeps the comment's length in 16 bits.
    if (commentText.size() > 0xFFFF)
        return Fail(ZE_ARGUMENT, "the comment is too long");
    if (queue.empty())
        return Fail(ZE_NOTHING, "no file was ordered");
    archiveComment = commentText;
    const bool forceZip64 = (options & ZO_FORCE_ZIP64) != 0;

    std::vector<Entry> entries;
    entries.reserve(queue.size());
    for (const OrderedFile& file : queue) {
        Entry entry;
        int result = writeEntry(file, level, forceZip64, run, entry);
        if (result != ZE_OK) {
            abandon();
            return result;
        }
        entries.push_back(std::move(entry));
        ++run.files;
        run.report();
    }
    int result = writeDirectory(entries, forceZip64);
    // Catches a cancel made after the last entry's own check, for example from the final progress
    // report.
    if (result == ZE_OK && run.cancel)
        result = Fail(ZE_CANCELLED, "cancelled");
    if (result != ZE_OK) {
        abandon();
        return result;
    }
    // Only a complete archive takes the final name.
    bool good = out.flush() && FlushFileBuffers(out.platform());
    out.close();
    // A failed flush skips the rename, so an incompletely written file cannot replace an existing
    // archive.
    if (!good || !MoveFileExA(temporaryPath.c_str(), finalPath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        // The message is built before DeleteFileA, which could change the last error. The file is
        // closed by now, so abandon would no longer delete it.
        std::string message = LastErrorText("cannot complete the archive", finalPath);
        DeleteFileA(temporaryPath.c_str());
        finished = true;
        return Fail(ZE_WRITE, message);
    }
    finished = true;
    return ZE_OK;
}

int Writer::writeEntry(const OrderedFile& file, int level, bool forceZip64, RunState& run, Entry& e)
{
    FileHandle in;
    if (!in.openRead(file.source, true))
        return Fail(ZE_OPEN, LastErrorText("cannot open", file.source));
    // Size and time from the open handle (attributes came with the order): the platform's all-in-one
    // query of a handle is many times slower, and archives of many small files would spend their time in it.
    LARGE_INTEGER size;
    FILETIME written;
    if (!GetFileSizeEx(in.platform(), &size) || !GetFileTime(in.platform(), nullptr, nullptr, &written))
        return Fail(ZE_READ, LastErrorText("cannot read", file.source));
    const uint64_t sourceSize = uint64_t(size.QuadPart);

    e.storedUtf8 = file.stored;
    e.orderedUtf8 = file.ordered;
    // Taken before the header is written; the patches below and the directory record both count
    // from here.
    e.offset = out.position();
    // An empty source is stored, since deflate would turn zero bytes into a short non-empty
    // stream.
    e.method = (level == 0 || sourceSize == 0) ? MethodStored : MethodDeflated;
    e.flags = FlagUtf8 | (e.method == MethodDeflated ? LevelFlags(level) : 0);
    e.zip64 = forceZip64 || sourceSize > Zip64SourceLimit;
    // Version 4.5 is the one that brings zip64. A far offset needs it too, although the local
    // header itself then has no zip64 field.
    e.versionNeeded = (e.zip64 || e.offset >= Max32) ? 45 : 20;
    e.attributes = file.attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                            FILE_ATTRIBUTE_ARCHIVE);
    DosTimeOf(written, e.dosDate, e.dosTime);

    // A small file is compressed in memory and its header written with the sizes known; a big one gets
    // its header first and the sizes patched in afterwards.
    const bool held = sourceSize <= HeldLimit;
    std::string data;
    if (!held && !out.write(LocalHeader(e)))
        return Fail(ZE_WRITE, LastErrorText("cannot write", finalPath));
    uint64_t writtenTotal = 0;
    // Counts the bytes that go into the archive and sends them to memory or to the file. An empty
    // piece succeeds without a write, as deflate often returns no output for a block.
    auto emit = [&](const uint8_t* bytes, size_t n) {
        writtenTotal += n;
        if (held) {
            data.append(reinterpret_cast<const char*>(bytes), n);
            return true;
        }
        return n == 0 || out.write(bytes, n);
    };

    const bool deflating = e.method == MethodDeflated;
    if (deflating) {
        // Setting up zlib state is costly, so entries of the same level just reset it.
        if (deflaterLevel != level) {
            if (deflaterLevel >= 0)
                deflateEnd(&deflater);
            deflater = z_stream{};
            // Cleared before the set-up, so that a failure there does not lead the destructor to
            // end a stream that never started.
            deflaterLevel = -1;
            // Negative window bits give raw deflate data without zlib's header and trailer, as zip
            // requires.
            if (deflateInit2(&deflater, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
                return Fail(ZE_MEMORY, "the compressor could not start");
            deflaterLevel = level;
        } else if (deflateReset(&deflater) != Z_OK) {
            return Fail(ZE_MEMORY, "the compressor could not start");
        }
    }
    input.resize(BlockSize);
    output.resize(BlockSize);
    uLong crc = crc32(0, Z_NULL, 0);
    uint64_t readTotal = 0;
    // Runs until a read returns nothing, and that empty pass finishes the stream. A 100-byte file
    // takes two passes: 100 bytes with Z_NO_FLUSH, then 0 bytes with Z_FINISH.
    for (;;) {
        size_t got = 0;
        if (!in.readSome(input.data(), input.size(), got))
            return Fail(ZE_READ, LastErrorText("cannot read", file.source));
        crc = crc32(crc, input.data(), uInt(got));
        readTotal += got;
        if (!deflating) {
            if (!emit(input.data(), got))
                return Fail(ZE_WRITE, LastErrorText("cannot write", finalPath));
        } else {
            z_stream& z = deflater;
            z.next_in = input.data();
            z.avail_in = uInt(got);
            const int flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
            int status = Z_OK;
            do {
                z.next_out = output.data();
                z.avail_out = uInt(output.size());
                status = deflate(&z, flush);
                // Z_BUF_ERROR is let through on purpose: it just says no progress was possible,
                // which happens when the previous round filled the output exactly.
                if (status == Z_STREAM_ERROR)
                    return Fail(ZE_MEMORY, "the compressor failed");
                if (!emit(output.data(), output.size() - z.avail_out))
                    return Fail(ZE_WRITE, LastErrorText("cannot write", finalPath));
            } while (z.avail_out == 0);
            if (flush == Z_FINISH && status != Z_STREAM_END)
                return Fail(ZE_MEMORY, "the compressor did not finish");
        }
        run.bytes += got;
        run.report();
        if (run.cancel)
            return Fail(ZE_CANCELLED, "cancelled");
        if (got == 0)
            break;
    }
    // Reading goes to the real end of the file, which may lie beyond the size measured at the
    // start. Max32 itself is refused too, because in a 32-bit field it means "see the zip64
    // field".
    if (!e.zip64 && (readTotal >= Max32 || writtenTotal >= Max32))
        return Fail(ZE_READ, "\"" + file.source + "\" grew while it was compressed");

    e.crc = uint32_t(crc);
    e.size = readTotal;
    e.compressedSize = writtenTotal;
    if (held) {
        if (!out.write(LocalHeader(e)) || !out.write(data))
            return Fail(ZE_WRITE, LastErrorText("cannot write", finalPath));
        return ZE_OK;
    }
    std::string sizes;
    Put32(sizes, e.crc);
    Put32(sizes, e.zip64 ? Max32 : uint32_t(e.compressedSize));
    Put32(sizes, e.zip64 ? Max32 : uint32_t(e.size));
    // Overwrites 12 bytes: CRC at 14, compressed size at 18, full size at 22.
    bool good = out.patch(e.offset + 14, sizes);
    if (good && e.zip64) {
        std::string wide;
        Put64(wide, e.size);
        Put64(wide, e.compressedSize);
        // Skips the fixed header, the name and the extra field's 4 bytes of id and length. With a
        // 30-byte header and the name "a.txt" that is 39 bytes past the entry's start.
        good = out.patch(e.offset + LocalHeaderSize + e.storedUtf8.size() + 4, wide);
    }
    if (!good)
        return Fail(ZE_WRITE, LastErrorText("cannot write", finalPath));
    return ZE_OK;
}

int Writer::writeDirectory(const std::vector<Entry>& entries, bool forceZip64)
{
    const uint64_t directoryStart = out.position();
    for (const Entry& e : entries) {
        // Includes e.zip64 so the directory agrees with the local header even when the final sizes
        // turned out small.
        const bool zip64Sizes = forceZip64 || e.zip64 || e.size >= Max32 || e.compressedSize >= Max32;
        const bool zip64Offset = forceZip64 || e.offset >= Max32;
        std::string record;
        Put32(record, CentralSignature);
        Put16(record, e.versionNeeded);   // made by MS-DOS (0) in the high byte
        PutEntryFields(record, e, zip64Sizes);
        std::string extra = ExtraFields(e, zip64Sizes, zip64Offset, false);
        Put16(record, uint32_t(e.storedUtf8.size()));
        Put16(record, uint32_t(extra.size()));
        Put16(record, 0);   // comment
        Put16(record, 0);   // disk
        Put16(record, 0);   // internal attributes
        Put32(record, e.attributes);
        Put32(record, zip64Offset ? Max32 : uint32_t(e.offset));
        record += e.storedUtf8;
        record += extra;
        if (!out.write(record))
            return Fail(ZE_WRITE, LastErrorText("cannot write", finalPath));
    }
    const uint64_t directorySize = out.position() - directoryStart;
    const uint64_t count = entries.size();
    // A value equal to the limit also needs zip64, since the limit is the marker for "look there".
    const bool zip64End = forceZip64 || count >= Max16 || directoryStart >= Max32 || directorySize >= Max32;
    std::string end;
    if (zip64End) {
        const uint64_t end64At = out.position();
        Put32(end, End64Signature);
        // The record's size field leaves out the signature and itself, 4 + 8 bytes.
        Put64(end, End64RecordSize - 12);
        Put16(end, 45);
        Put16(end, 45);
        Put32(end, 0);
        Put32(end, 0);
        // Entries on this disk and in total, the same number as there is one disk.
        Put64(end, count);
        Put64(end, count);
        Put64(end, directorySize);
        Put64(end, directoryStart);
        // The locator must sit directly before the classic end record, where readers look for it
        // to find the zip64 record.
        Put32(end, Locator64Signature);
        Put32(end, 0);
        Put64(end, end64At);
        Put32(end, 1);
    }
    // With 70,000 entries this is 65,535 and the true count stands in the zip64 record.
    const uint32_t count16 = (forceZip64 || count >= Max16) ? Max16 : uint32_t(count);
    Put32(end, EndSignature);
    Put16(end, 0);
    Put16(end, 0);
    Put16(end, count16);
    Put16(end, count16);
    Put32(end, (forceZip64 || directorySize >= Max32) ? Max32 : uint32_t(directorySize));
    Put32(end, (forceZip64 || directoryStart >= Max32) ? Max32 : uint32_t(directoryStart));
    // The comment closes the file; readers search backwards over it for the end record, so nothing
    // may be written after it.
    Put16(end, uint32_t(archiveComment.size()));
    end += archiveComment;
    if (!out.write(end))
        return Fail(ZE_WRITE, LastErrorText("cannot write", finalPath));
    return ZE_OK;
}

}  // namespace bszip
