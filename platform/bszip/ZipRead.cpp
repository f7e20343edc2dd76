/*
 * Opens a zip archive, lists its entries and extracts them. open() finds the end record in the
 * file's tail, follows the zip64 locator if there is one, and loads the central directory, which
 * parseDirectory turns into entries. extract() approves all requested names, then takes the
 * entries one by one: extractEntry finds the data through the local header, and copyData unpacks
 * it into a temporary file that is renamed once size and CRC match. directoryStart, set by open(),
 * is the upper limit for entry data in all later checks. Failures go through Fail, which keeps
 * their text for LastError().
 */
#include "ZipCore.h"

#include <zlib.h>

#include <algorithm>
#include <new>

namespace bszip {

namespace {

std::string Quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string Slashes(std::string path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    return path;
}

// Makes the folders of relative (every part before its last '/') below base, which exists.
bool MakeFolders(const std::string& base, const std::string& relative)
{
    // For "a/b/c.txt" this makes base + "a", then base + "a/b"; the part after the last '/' is not
    // made. A name without '/' needs nothing and succeeds.
    size_t slash = 0;
    while ((slash = relative.find('/', slash)) != std::string::npos) {
        std::string folder = base + relative.substr(0, slash);
        ++slash;
        if (CreateDirectoryA(folder.c_str(), nullptr))
            continue;
        // Creation also fails when the folder already exists, which is fine; only a missing path
        // or a plain file in its place is an error.
        DWORD attributes = GetFileAttributesA(folder.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return false;
    }
    return true;
}

}  // namespace

int Reader::open(const std::string& archivePath)
{
    // Results of an earlier archive go first, so a failed open does not leave old entries behind.
    entries.clear();
    archiveComment.clear();
    skippedFiles = 0;
    if (!in.openRead(archivePath, false))
        return Fail(ZE_OPEN, "cannot open " + Quoted(archivePath));
    path = archivePath;
    const uint64_t size = in.size();
    if (size < uint64_t(EndRecordSize))
        return Fail(ZE_FORMAT, Quoted(path) + " is not a zip archive");

    // The end record is the last one whose comment fits inside the file.
    const size_t tailSize = size_t(std::min<uint64_t>(size, EndRecordSize + 0xFFFF));
    // The tail is at most 22 + 65535 bytes, the end record with the longest comment its 16-bit
    // length allows.
    const uint64_t tailStart = size - tailSize;
    std::vector<uint8_t> tail(tailSize);
    if (!in.readAt(tailStart, tail.data(), tailSize))
        return Fail(ZE_READ, "cannot read " + Quoted(path));
    size_t at = tailSize;
    // Runs backwards from the last place where a whole record fits, down to 0. With a tail of
    // exactly 22 bytes only i = 0 is tried. The length test rejects signature bytes whose supposed
    // comment would run past the file.
    for (size_t i = tailSize - EndRecordSize + 1; i-- > 0;) {
        if (Get32(&tail[i]) == EndSignature && i + EndRecordSize + Get16(&tail[i + 20]) <= tailSize) {
            at = i;
            break;
        }
    }
    if (at == tailSize)
        return Fail(ZE_FORMAT, Quoted(path) + " is not a zip archive (no end record)");
    const uint8_t* end = &tail[at];
    const uint64_t endAt = tailStart + at;
    uint32_t disk = Get16(end + 4);
    uint32_t directoryDisk = Get16(end + 6);
    uint64_t onDisk = Get16(end + 8);
    uint64_t count = Get16(end + 10);
    uint64_t directorySize = Get32(end + 12);
    uint64_t start = Get32(end + 16);
    archiveComment.assign(reinterpret_cast<const char*>(end + EndRecordSize), Get16(end + 20));
    // The directory must end before this point: the end record, or the zip64 end record if one is
    // found below.
    uint64_t limit = endAt;

    // The locator has a fixed place, the 20 bytes right before the end record. Its absence is no
    // error; the classic values then stand.
    if (endAt >= uint64_t(Locator64Size)) {
        uint8_t locator[Locator64Size];
        if (!in.readAt(endAt - Locator64Size, locator, sizeof locator))
            return Fail(ZE_READ, "cannot read " + Quoted(path));
        if (Get32(locator) == Locator64Signature) {
            const uint64_t end64At = Get64(locator + 8);
            if (Get32(locator + 4) != 0 || Get32(locator + 16) > 1)
                return Fail(ZE_UNSUPPORTED, Quoted(path) + " is spanned over several files");
            const uint64_t locatorAt = endAt - Locator64Size;
            // The first comparison keeps the unsigned subtraction in the second from wrapping. The
            // record must fit whole between its offset and the locator.
            if (end64At > locatorAt || locatorAt - end64At < uint64_t(End64RecordSize))
                return Fail(ZE_FORMAT, Quoted(path) + " is damaged (zip64 end record)");
            uint8_t record[End64RecordSize];
            if (!in.readAt(end64At, record, sizeof record))
                return Fail(ZE_READ, "cannot read " + Quoted(path));
            if (Get32(record) != End64Signature)
                return Fail(ZE_FORMAT, Quoted(path) + " is damaged (zip64 end record)");
            // All the classic values are replaced together, whether or not they were saturated.
            disk = Get32(record + 16);
            directoryDisk = Get32(record + 20);
            onDisk = Get64(record + 24);
            count = Get64(record + 32);
            directorySize = Get64(record + 40);
            start = Get64(record + 48);
            limit = end64At;
        }
    }
    if (disk != 0 || directoryDisk != 0 || onDisk != count)
        return Fail(ZE_UNSUPPORTED, Quoted(path) + " is spanned over several files");
    // Comparing by subtraction avoids the overflow that start + directorySize could have. The
    // count is bounded by the smallest record, so 100 bytes of directory allow at most 2 entries;
    // this also bounds what parseDirectory reserves.
    if (start > limit || directorySize > limit - start || count > directorySize / CentralHeaderSize)
        return Fail(ZE_FORMAT, Quoted(path) + " is damaged (directory outside the file)");
    // Must be set before parseDirectory, which measures each entry's offset against it.
    directoryStart = start;
    std::vector<uint8_t> directory;
    try {
        directory.resize(size_t(directorySize));
    } catch (const std::bad_alloc&) {
        return Fail(ZE_MEMORY, "no memory for the directory of " + Quoted(path));
    }
    if (directorySize > 0 && !in.readAt(start, directory.data(), directory.size()))
        return Fail(ZE_READ, "cannot read " + Quoted(path));
    int result = parseDirectory(directory, count);
    // A fault in a late record would otherwise leave the earlier ones listed, as if the archive
    // were shorter.
    if (result != ZE_OK)
        entries.clear();
    return result;
}

// Walks exactly count records, with p at the start of the current one. Each length is checked
// against the bytes left before it is used, so p cannot pass the end and directory.size() - p
// cannot wrap.
int Reader::parseDirectory(const std::vector<uint8_t>& directory, uint64_t count)
{
    const std::string damaged = Quoted(path) + " is damaged (directory)";
    entries.reserve(size_t(count));
    size_t p = 0;
    for (uint64_t i = 0; i < count; ++i) {
        if (directory.size() - p < size_t(CentralHeaderSize))
            return Fail(ZE_FORMAT, damaged);
        const uint8_t* r = &directory[p];
        if (Get32(r) != CentralSignature)
            return Fail(ZE_FORMAT, damaged);
        Entry e;
        e.versionNeeded = Get16(r + 6);
        e.flags = Get16(r + 8);
        e.method = Get16(r + 10);
        e.dosTime = Get16(r + 12);
        e.dosDate = Get16(r + 14);
        e.crc = Get32(r + 16);
        const uint32_t compressed32 = Get32(r + 20);
        const uint32_t size32 = Get32(r + 24);
        const size_t nameLength = Get16(r + 28);
        const size_t extraLength = Get16(r + 30);
        const size_t commentLength = Get16(r + 32);
        uint32_t diskStart = Get16(r + 34);
        e.attributes = Get32(r + 38);
        const uint32_t offset32 = Get32(r + 42);
        // The three 16-bit lengths add up to at most 196605, so the sum cannot overflow.
        if (directory.size() - p - CentralHeaderSize < nameLength + extraLength + commentLength)
            return Fail(ZE_FORMAT, damaged);
        e.compressedSize = compressed32;
        e.size = size32;
        e.offset = offset32;
        std::string raw(reinterpret_cast<const char*>(r + CentralHeaderSize), nameLength);
        std::string ordered;

        const uint8_t* field = r + CentralHeaderSize + nameLength;
        size_t left = extraLength;
        // An extra field starts with a 2-byte id and a 2-byte length; a remainder of 1 to 3 bytes
        // cannot hold one and is ignored.
        while (left >= 4) {
            const uint16_t id = Get16(field);
            const size_t length = Get16(field + 2);
            if (length > left - 4)
                return Fail(ZE_FORMAT, damaged);
            const uint8_t* body = field + 4;
            if (id == Zip64ExtraId) {
                // Only the fields whose classic value is saturated are present, in this order.
                size_t q = 0;
                // q moves only when a value is taken. With size and offset saturated but not the
                // compressed size, the size is read at 0 and the offset at 8, and a body shorter
                // than 16 bytes counts as damage.
                auto take = [&](uint64_t& value) {
                    if (q + 8 > length)
                        return false;
                    value = Get64(body + q);
                    q += 8;
                    return true;
                };
                if ((size32 == Max32 && !take(e.size)) || (compressed32 == Max32 && !take(e.compressedSize)) ||
                    (offset32 == Max32 && !take(e.offset)))
                    return Fail(ZE_FORMAT, damaged);
                if (diskStart == Max16) {
                    if (q + 4 > length)
                        return Fail(ZE_FORMAT, damaged);
                    diskStart = Get32(body + q);
                }
            } else if (id == OrderedNameExtraId && length >= 1 && body[0] == 1) {
                // Another version byte leaves ordered empty, and the entry is then shown under its
                // stored name.
                ordered.assign(reinterpret_cast<const char*>(body + 1), length - 1);
            }
            field += 4 + length;
            left -= 4 + length;
        }
        // Tested after the extra fields, because a saturated disk number gets its real value from
        // the zip64 field.
        if (diskStart != 0)
            return Fail(ZE_UNSUPPORTED, Quoted(path) + " is spanned over several files");
        // Each entry's header and data lie before the directory.
        if (e.offset > directoryStart || directoryStart - e.offset < uint64_t(LocalHeaderSize) ||
            e.compressedSize > directoryStart - e.offset - LocalHeaderSize)
            return Fail(ZE_FORMAT, damaged);

        // The conversion comes before Slashes, so the '\' replaced are those of the ANSI name that
        // the checks and the platform will see.
        e.storedRaw = Slashes((e.flags & FlagUtf8) ? Utf8ToAnsi(raw) : OemToAnsi(raw));
        // A NUL would let the checks and the platform read two different names.
        e.badName = raw.find('\0') != std::string::npos || e.storedRaw.find('\0') != std::string::npos;
        // For display only: it may hold a drive or server root. Extraction builds its paths from
        // storedRaw.
        e.shown = ordered.empty() ? e.storedRaw : Slashes(Utf8ToAnsi(ordered));
        entries.push_back(std::move(e));
        p += CentralHeaderSize + nameLength + extraLength + commentLength;
    }
    return ZE_OK;
}

// Adds up the unpacked sizes the directory declares; no entry data is read.
uint64_t Reader::totalBytes() const
{
    uint64_t total = 0;
    for (const Entry& e : entries)
        total += e.size;
    return total;
}

// selected is false for every entry after open(); it can be set through the pointer that entry()
// returns.
uint64_t Reader::selectedBytes() const
{
    uint64_t total = 0;
    for (const Entry& e : entries)
        if (e.selected)
            total += e.size;
    return total;
}

int Reader::selectedCount() const
{
    return int(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.selected; }));
}

// An unusable folder, index or name ends the call before anything is written. After that, a failed
// entry does not stop the others: the first failure is remembered and returned at the end, while
// files already extracted stay.
int Reader::extract(const std::vector<int>& indexes, const std::string& folder, bool overwrite, bool keepFolders,
                    RunState& run)
{
    skippedFiles = 0;
    if (indexes.empty())
        return Fail(ZE_NOTHING, "no entry selected");
    std::string base = Slashes(folder);
    if (base.empty())
        return Fail(ZE_ARGUMENT, "no folder to extract into");
    // Relative names are appended directly, so without this '/' the folder "out" and "a.txt" would
    // give "outa.txt".
    if (base.back() != '/')
        base.push_back('/');
    DWORD attributes = GetFileAttributesA(base.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return Fail(ZE_OPEN, "the folder " + Quoted(folder) + " does not exist");

    // Every name is judged before anything is written.
    std::vector<std::string> relatives;
    // Fills relatives in step with indexes, so position i in both means the same entry below.
    for (int index : indexes) {
        const Entry* e = entry(index);
        if (!e)
            return Fail(ZE_ARGUMENT, "no entry " + std::to_string(index));
        std::string relative, why;
        if (e->badName)
            return Fail(ZE_UNSAFE, Quoted(e->storedRaw) + ": the name holds a NUL");
        if (!SafeRelativePath(e->storedRaw, keepFolders, relative, why))
            return Fail(ZE_UNSAFE, Quoted(e->storedRaw) + ": " + why);
        relatives.push_back(relative);
    }

    // Later failures overwrite the text behind LastError(), so the first one is kept here with its
    // words and recorded again after the loop.
    int first = ZE_OK;
    std::string firstText;
    for (size_t i = 0; i < indexes.size(); ++i) {
        const std::string& relative = relatives[i];
        int result = ZE_OK;
        // relative.back() below needs a name that is not empty, which SafeRelativePath guarantees
        // whenever it succeeds.
        if (keepFolders && !MakeFolders(base, relative))
            result = Fail(ZE_WRITE, "cannot make the folders of " + Quoted(base + relative));
        else if (relative.back() != '/')   // a folder entry needs only its folders
            result = extractEntry(entries[size_t(indexes[i])], base + relative, overwrite, run);
        // Cancelling ends the run at once and takes precedence over a failure remembered earlier.
        if (result == ZE_CANCELLED)
            return result;
        if (result != ZE_OK && first == ZE_OK) {
            first = result;
            firstText = LastError();
        }
        // Counts entries dealt with, including skipped and failed ones, so progress reaches the
        // number requested.
        ++run.files;
        run.report();
        // Folder entries and skipped files do not pass through copyData, so cancelling must be
        // noticed here as well.
        if (run.cancel)
            return Fail(ZE_CANCELLED, "cancelled");
    }
    if (first != ZE_OK)
        return Fail(first, firstText);
    return ZE_OK;
}

// The target is not touched until the data has been unpacked and verified: everything goes into a
// temporary file beside it, which a failure at any later step deletes. An existing file thus
// survives a damaged entry.
int Reader::extractEntry(const Entry& e, const std::string& target, bool overwrite, RunState& run)
{
    if (e.flags & FlagEncrypted)
        return Fail(ZE_UNSUPPORTED, Quoted(e.storedRaw) + " is encrypted");
    if (e.method != MethodStored && e.method != MethodDeflated)
        return Fail(ZE_UNSUPPORTED, Quoted(e.storedRaw) + " uses compression method " + std::to_string(e.method));
    // Stored data is copied as it is, so both sizes must agree; the copy loop relies on this and
    // checks the total only at its end.
    if (e.method == MethodStored && e.compressedSize != e.size)
        return Fail(ZE_FORMAT, Quoted(e.storedRaw) + " is damaged (sizes)");
    DWORD attributes = GetFileAttributesA(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES) {
        if (attributes & FILE_ATTRIBUTE_DIRECTORY)
            return Fail(ZE_WRITE, "a folder is in the way of " + Quoted(target));
        // Skipping is a success; skipped() tells how many files were left alone.
        if (!overwrite) {
            ++skippedFiles;
            return ZE_OK;
        }
    }

    uint8_t header[LocalHeaderSize];
    if (!in.readAt(e.offset, header, sizeof header))
        return Fail(ZE_READ, "cannot read " + Quoted(path));
    if (Get32(header) != LocalSignature)
        return Fail(ZE_FORMAT, Quoted(e.storedRaw) + " is damaged (local header)");
    // The local header has its own name and extra lengths, which may differ from the central ones,
    // so the data start must be worked out from here. With a name of 5 bytes and an extra of 20,
    // data begins at offset + 55.
    const uint64_t dataStart = e.offset + LocalHeaderSize + Get16(header + 26) + Get16(header + 28);
    // Repeats the directory's range check with the real start, since the local lengths can push
    // the data further back.
    if (dataStart > directoryStart || e.compressedSize > directoryStart - dataStart)
        return Fail(ZE_FORMAT, Quoted(e.storedRaw) + " is damaged (local header)");

    static LONG counter;
    // The process id separates processes and the counter separates calls within one, so two
    // extractions to the same target do not share a file. Being in the target's folder, it can be
    // moved into place by a rename.
    const std::string temporary = target + ".~bsz" + std::to_string(GetCurrentProcessId()) + "-" +
                                  std::to_string(InterlockedIncrement(&counter)) + ".tmp";
    FileHandle out;
    if (!out.createNew(temporary))
        return Fail(ZE_OPEN, "cannot create " + Quoted(temporary));
    int result = copyData(e, dataStart, out, run);
    if (result == ZE_OK) {
        FILETIME written;
        // The time is set after the flush, because a later write would replace it with the current
        // time.
        if (!out.flush())
            result = Fail(ZE_WRITE, "cannot write " + Quoted(target));
        else if (FileTimeOfDos(e.dosDate, e.dosTime, written))
            SetFileTime(out.platform(), nullptr, nullptr, &written);
    }
    // The file was opened without sharing, so it must be closed before it can be moved or deleted.
    out.close();
    // Without overwrite the flag is 0, so the move fails if a file has appeared at the target
    // since the check above.
    if (result == ZE_OK &&
        !MoveFileExA(temporary.c_str(), target.c_str(), overwrite ? MOVEFILE_REPLACE_EXISTING : 0))
        result = Fail(ZE_WRITE, "cannot write " + Quoted(target));
    if (result != ZE_OK)
        DeleteFileA(temporary.c_str());
    return result;
}

// Reads the packed data in blocks and writes the unpacked bytes to out, summing CRC and length on
// the way. On failure or cancelling, out holds a partial file, which extractEntry removes.
int Reader::copyData(const Entry& e, uint64_t dataStart, FileHandle& out, RunState& run)
{
    const std::string damaged = Quoted(e.storedRaw) + " is damaged";
    input.resize(BlockSize);
    output.resize(BlockSize);
    uLong crc = crc32(0, Z_NULL, 0);
    uint64_t position = dataStart;
    uint64_t left = e.compressedSize;
    uint64_t produced = 0;

    if (e.method == MethodStored) {
        while (left > 0) {
            // 600000 bytes are copied as 262144, 262144 and 75712.
            const size_t n = size_t(std::min<uint64_t>(left, input.size()));
            if (!in.readAt(position, input.data(), n))
                return Fail(ZE_READ, "cannot read " + Quoted(path));
            crc = crc32(crc, input.data(), uInt(n));
            if (!out.write(input.data(), n))
                return Fail(ZE_WRITE, "cannot write the extracted file");
            position += n;
            left -= n;
            produced += n;
            run.bytes += n;
            run.report();
            if (run.cancel)
                return Fail(ZE_CANCELLED, "cancelled");
        }
    } else {
        // Negative window bits select raw deflate: zip entries carry no zlib header or checksum,
        // so the CRC is checked separately below.
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return Fail(ZE_MEMORY, "the decompressor could not start");
        // Frees the inflate state on each of the returns below; it is declared only after a
        // successful start.
        struct Ender {
            z_stream* z;
            ~Ender() { inflateEnd(z); }
        } ender{&z};
        int status = Z_OK;
        while (status != Z_STREAM_END) {
            if (z.avail_in == 0) {
                if (left == 0)
                    return Fail(ZE_FORMAT, damaged + " (the data ends early)");
                const size_t n = size_t(std::min<uint64_t>(left, input.size()));
                if (!in.readAt(position, input.data(), n))
                    return Fail(ZE_READ, "cannot read " + Quoted(path));
                position += n;
                left -= n;
                z.next_in = input.data();
                z.avail_in = uInt(n);
            }
            const uInt before = z.avail_in;
            z.next_out = output.data();
            z.avail_out = uInt(output.size());
            status = inflate(&z, Z_NO_FLUSH);
            // Z_BUF_ERROR only says that this call could not move on; the progress test below
            // decides whether that is fatal.
            if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
                return Fail(ZE_FORMAT, damaged + " (compressed data)");
            const size_t have = output.size() - z.avail_out;
            if (have == 0 && z.avail_in == before && status != Z_STREAM_END)
                return Fail(ZE_FORMAT, damaged + " (compressed data)");   // no progress: never loop
            // Stops before the surplus is written, so a small entry cannot unpack far beyond its
            // declared size. It also keeps produced at or below e.size, so the subtraction cannot
            // wrap.
            if (have > e.size - produced)
                return Fail(ZE_CRC, damaged + " (more data than its size)");
            crc = crc32(crc, output.data(), uInt(have));
            if (have > 0 && !out.write(output.data(), have))
                return Fail(ZE_WRITE, "cannot write the extracted file");
            produced += have;
            run.bytes += have;
            run.report();
            if (run.cancel)
                return Fail(ZE_CANCELLED, "cancelled");
        }
    }
    // The final verdict for both methods; it also catches deflated data that ends properly but is
    // shorter than declared.
    if (produced != e.size || uint32_t(crc) != e.crc)
        return Fail(ZE_CRC, damaged + " (CRC or size does not match)");
    return ZE_OK;
}

}  // namespace bszip
