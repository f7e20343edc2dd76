/*
 * Converts names between code pages, checks and rewrites them on their way into and out of an
 * archive, translates DOS times and wraps a platform file. Text goes through UTF-16, Widen first
 * and Narrow after. StoredNameFor handles a name entering an archive and SafeRelativePath one
 * leaving it; both first turn '\' into '/', so that one separator is left to check. FileHandle
 * gathers writes in pending and sends them out in blocks, while end counts the bytes accepted, so
 * position() can run ahead of the disk until flush().
 */
#include "ZipCore.h"

#include <climits>

namespace bszip {

// ---------------------------------------------------------------- texts

namespace {

// The first call only measures, the second fills. An empty result means either empty text or a
// failed conversion, so a caller that cares must look at its input too, as Utf8ToAnsi does.
std::wstring Widen(const std::string& text, UINT codePage, DWORD flags)
{
    if (text.empty())
        return std::wstring();
    int n = MultiByteToWideChar(codePage, flags, text.data(), int(text.size()), nullptr, 0);
    if (n <= 0)
        return std::wstring();
    std::wstring wide(size_t(n), L'\0');
    MultiByteToWideChar(codePage, flags, text.data(), int(text.size()), wide.data(), n);
    return wide;
}

std::string Narrow(const std::wstring& wide, UINT codePage)
{
    if (wide.empty())
        return std::string();
    // No best fit: a look-alike such as a full-width dot must not become a real '.' or '/' in a path.
    DWORD flags = codePage == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
    // The length is passed explicitly, so n counts no terminator and a NUL inside the name
    // survives the conversion.
    int n = WideCharToMultiByte(codePage, flags, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0)
        return std::string();
    std::string text(size_t(n), '\0');
    WideCharToMultiByte(codePage, flags, wide.data(), int(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

}  // namespace

std::string AnsiToUtf8(const std::string& text)
{
    return Narrow(Widen(text, CP_ACP, 0), CP_UTF8);
}

std::string Utf8ToAnsi(const std::string& text)
{
    // MB_ERR_INVALID_CHARS makes malformed UTF-8 fail instead of being replaced silently; that
    // failure is what triggers the OEM fallback below.
    std::wstring wide = Widen(text, CP_UTF8, MB_ERR_INVALID_CHARS);
    if (wide.empty() && !text.empty())
        return OemToAnsi(text);   // flagged but not UTF-8 after all
    return Narrow(wide, CP_ACP);
}

std::string OemToAnsi(const std::string& text)
{
    return Narrow(Widen(text, CP_OEMCP, 0), CP_ACP);
}

// ---------------------------------------------------------------- names

namespace {

// Keeps empty parts: "a//b" gives "a", "", "b", a trailing '/' gives a last "", and an empty path
// gives one empty part.
std::vector<std::string> Segments(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            return parts;
        start = slash + 1;
    }
}

// ".." and the forms the platform reads as it (".. ", "...") climb out of a folder; "." stays in place.
bool ClimbsUp(const std::string& segment)
{
    // A single character is left to the callers: StoredNameFor and OnlyDots test for "."
    // themselves.
    if (segment.size() < 2)
        return false;
    for (char c : segment)
        if (c != '.' && c != ' ')
            return false;
    return true;
}

bool OnlyDots(const std::string& segment)
{
    return segment == "." || ClimbsUp(segment);
}

}  // namespace

// "C:\a\b.txt" loses its drive, splits into "", "a", "b.txt" and is stored as "C/a/b.txt";
// "\\srv\x\f" becomes "UNC/srv/x/f". On failure stored is left untouched, but rooted may already
// be set.
bool StoredNameFor(const std::string& ordered, std::string& stored, bool& rooted, std::string& why)
{
    std::string name = ordered;
    for (char& c : name)
        if (c == '\\')
            c = '/';
    rooted = false;
    std::string prefix;
    if (name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'))) {
        prefix = name.substr(0, 1);
        name.erase(0, 2);
        rooted = true;
    } else if (name.size() >= 2 && name[0] == '/' && name[1] == '/') {
        prefix = "UNC";
        rooted = true;
    }
    // Empty segments ("a//b", the slashes of a root) carry nothing.
    std::string rest;
    for (const std::string& segment : Segments(name)) {
        if (segment.empty())
            continue;
        // Such parts are refused, not resolved, so "a/../b" fails even though it would stay
        // inside.
        if (ClimbsUp(segment) || segment == ".") {
            why = "a name with a \".\" or \"..\" part cannot be stored";
            return false;
        }
        // The drive's own ':' was cut off above, so one found here belongs to a later part of the
        // name.
        if (segment.find(':') != std::string::npos) {
            why = "a name with a ':' inside cannot be stored";
            return false;
        }
        if (!rest.empty())
            rest.push_back('/');
        rest += segment;
    }
    // The order matters: a rest that is not empty proves that name has a last character to look
    // at.
    if (rest.empty() || name.back() == '/') {
        why = "the name has no file name";
        return false;
    }
    stored = prefix.empty() ? rest : prefix + "/" + rest;
    return true;
}

bool SafeRelativePath(const std::string& storedName, bool keepFolders, std::string& relative, std::string& why)
{
    std::string name = storedName;
    for (char& c : name)
        if (c == '\\')
            c = '/';
    // With folders kept, the whole name must pass, and a trailing '/' is let through to mark a
    // folder entry. Without them only the part after the last '/' counts, so "../x/f.txt" yields
    // "f.txt".
    if (keepFolders) {
        if (name.find(':') != std::string::npos) {
            why = "the name holds a drive or a ':'";
            return false;
        }
        if (!name.empty() && name[0] == '/') {
            why = "the name starts at a root";
            return false;
        }
        for (const std::string& segment : Segments(name)) {
            if (ClimbsUp(segment)) {
                why = "the name climbs out of the folder with \"..\"";
                return false;
            }
        }
        if (name.empty()) {
            why = "the name is empty";
            return false;
        }
        relative = name;
        return true;
    }
    size_t slash = name.rfind('/');
    std::string last = slash == std::string::npos ? name : name.substr(slash + 1);
    if (last.empty() || OnlyDots(last)) {
        why = "the name has no file name";
        return false;
    }
    // "a:b" would be a stream of file a, not a file of its own.
    if (last.find(':') != std::string::npos) {
        why = "the name holds a ':'";
        return false;
    }
    relative = last;
    return true;
}

int KiB(uint64_t bytes)
{
    // Adding 1023 before dividing rounds up: 1024 bytes give 1, 1025 give 2, and 0 stays 0.
    uint64_t k = (bytes + 1023) / 1024;
    return k > uint64_t(INT_MAX) ? INT_MAX : int(k);
}

void DosTimeOf(const FILETIME& time, uint16_t& dosDate, uint16_t& dosTime)
{
    FILETIME local;
    WORD date = 0, clock = 0;
    // A DOS date packs years since 1980 from bit 9, the month from bit 5 and the day below, so
    // month 1, day 1 is 32 + 1 = 0x21. A smaller value has no valid month or day.
    if (!FileTimeToLocalFileTime(&time, &local) || !FileTimeToDosDateTime(&local, &date, &clock) || date < 0x21) {
        date = 0x21;   // 1 January 1980, the first day a zip can hold
        clock = 0;
    }
    dosDate = date;
    dosTime = clock;
}

// False when the fields form no real date, such as month 0; time is then not to be used.
bool FileTimeOfDos(uint16_t dosDate, uint16_t dosTime, FILETIME& time)
{
    FILETIME local;
    return DosDateTimeToFileTime(dosDate, dosTime, &local) && LocalFileTimeToFileTime(&local, &time);
}

// ---------------------------------------------------------------- files

bool FileHandle::openRead(const std::string& path, bool shareWrite)
{
    // Closing first writes out what a previous file still had pending and resets the position.
    close();
    DWORD share = FILE_SHARE_READ | (shareWrite ? FILE_SHARE_WRITE | FILE_SHARE_DELETE : 0);
    handle = CreateFileA(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    return isOpen();
}

bool FileHandle::createNew(const std::string& path)
{
    close();
    // CREATE_NEW fails if the file exists, so nothing is overwritten, and share mode 0 keeps
    // others out until close().
    handle = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
    end = 0;
    pending.clear();
    return isOpen();
}

// The result tells whether the last buffered bytes reached the file. The destructor drops it, so a
// writer that needs to know must call flush() or close() itself.
bool FileHandle::close()
{
    bool good = true;
    if (isOpen()) {
        good = flush();
        CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
    pending.clear();
    end = 0;
    return good;
}

// A closed file and a failed query both answer 0, just like an empty file.
uint64_t FileHandle::size() const
{
    LARGE_INTEGER n;
    return isOpen() && GetFileSizeEx(handle, &n) ? uint64_t(n.QuadPart) : 0;
}

bool FileHandle::readAt(uint64_t offset, void* buffer, size_t n)
{
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(offset);
    if (!isOpen() || !SetFilePointerEx(handle, at, nullptr, FILE_BEGIN))
        return false;
    auto* bytes = static_cast<uint8_t*>(buffer);
    while (n > 0) {
        size_t got = 0;
        // One read may bring less than asked, hence the loop; success with 0 bytes is the end of
        // the file and counts as failure here.
        if (!readSome(bytes, n, got) || got == 0)
            return false;
        bytes += got;
        n -= got;
    }
    return true;
}

bool FileHandle::readSome(void* buffer, size_t n, size_t& got)
{
    // ReadFile takes a 32-bit count, so a request is capped at 1 GiB and the caller continues from
    // got.
    DWORD want = n > (1u << 30) ? (1u << 30) : DWORD(n);
    DWORD read = 0;
    bool good = ReadFile(handle, buffer, want, &read, nullptr) != 0;
    got = read;
    return good;
}

bool FileHandle::write(const void* bytes, size_t n)
{
    pending.append(static_cast<const char*>(bytes), n);
    end += n;
    // Small writes only join the buffer, so true does not yet mean the bytes are on disk; a
    // failure may show up in a later write, flush or close.
    return pending.size() < BlockSize || flush();
}

bool FileHandle::flush()
{
    const char* p = pending.data();
    size_t n = pending.size();
    while (n > 0) {
        DWORD written = 0;
        DWORD want = n > (1u << 30) ? (1u << 30) : DWORD(n);
        if (!WriteFile(handle, p, want, &written, nullptr) || written == 0) {
            // The rest is dropped, so a later close() does not try it again. end is not wound
            // back, which makes the file unusable for further writing.
            pending.clear();
            return false;
        }
        p += written;
        n -= written;
    }
    pending.clear();
    return true;
}

bool FileHandle::patch(uint64_t offset, const std::string& bytes)
{
    // Pending bytes belong at the current file pointer, so they must go out before it moves.
    if (!flush())
        return false;
    LARGE_INTEGER at;
    at.QuadPart = LONGLONG(offset);
    DWORD written = 0;
    bool good = SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) &&
                WriteFile(handle, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    // flush() writes wherever the pointer stands; without this return the next block would land
    // just after the patch.
    at.QuadPart = LONGLONG(end);
    return SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) && good;
}

}  // namespace bszip
