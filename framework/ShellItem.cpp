/*
 * Turns the platform's find records into ShellItem records by copying them byte for byte, and
 * formats their size and time for display. ListFolder drives the find loop and hands its visitor
 * one record that it reuses for each entry. EnumerateFiles runs on top of it, filters the entries
 * and stores a new copy of those that pass.
 */
#include "framework/ShellItem.h"

#include "foundation/Dictionary.h"
#include "foundation/DynPtrArray.h"
#include "foundation/File.h"

#include <windows.h>

#include <cstddef>
#include <cstring>

// CopyFound copies the raw bytes of a find record, so a moved field would silently put wrong data
// under a right name; these checks stop the build instead.
static_assert(offsetof(ShellItem, written) == offsetof(WIN32_FIND_DATAA, ftLastWriteTime));
static_assert(offsetof(ShellItem, sizeLow) == offsetof(WIN32_FIND_DATAA, nFileSizeLow));
static_assert(offsetof(ShellItem, fileName) == offsetof(WIN32_FIND_DATAA, cFileName));
static_assert(offsetof(ShellItem, shortName) == offsetof(WIN32_FIND_DATAA, cAlternateFileName));
static_assert(sizeof(ShellItem) == sizeof(WIN32_FIND_DATAA));

namespace {

// Dictionary texts of the size units.
enum : int { TextUnknownSize = 251, TextBytes = 257, TextKilobytes = 258, TextMegabytes = 259 };

void CopyFound(ShellItem& item, const WIN32_FIND_DATAA& found)
{
    std::memcpy(static_cast<void*>(&item), &found, sizeof item);
}

}  // namespace

int ShellItem::find(const char* path)
{
    *this = ShellItem();
    if (!path || !*path)
        return 0;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    FindClose(search);
    CopyFound(*this, found);
    return 1;
}

int ShellItem::isFolder() const
{
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? 1 : 0;
}

String ShellItem::sizeText() const
{
    String text;
    if (isFolder())
        return text;
    if (sizeHigh != 0)
        return String(TheDictionary().text(TextUnknownSize));
    int unit = TextBytes;
    if (sizeLow < 1024) {
        text.setInt(int(sizeLow), true);
    } else if (sizeLow < 1048576) {
        // Divided as a floating-point number to keep the fraction: 1536 bytes give 1.5. Below 1024
        // the plain byte count is shown.
        text.formatNumber(sizeLow / 1024.0, 1, 1, true, false);
        unit = TextKilobytes;
    } else {
        text.formatNumber(sizeLow / 1048576.0, 1, 1, true, false);
        unit = TextMegabytes;
    }
    text.appendFormat(" %s", TheDictionary().text(unit));
    return text;
}

String ShellItem::modifiedText() const
{
    return written.toDateTime().dateTimeText();
}

int ShellItem::compareModified(const ShellItem& a, const ShellItem& b)
{
    FILETIME x{a.written.low, a.written.high};
    FILETIME y{b.written.low, b.written.high};
    return CompareFileTime(&x, &y);
}

int ListFolder(const char* path, const std::function<bool(const ShellItem& entry)>& visit)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(path, &found);
    if (search == INVALID_HANDLE_VALUE)
        return 0;
    int visited = 0;
    ShellItem entry;
    do {
        CopyFound(entry, found);
        // Counted before the visit, so the entry at which the visitor stops is included in the
        // answer.
        ++visited;
        if (!visit(entry))
            break;
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return visited;
}

int EnumerateFiles(DynPtrArray<ShellItem>& records, const char* folder, const char* pattern, int maxCount,
                   uint32_t attributeMask, int includeEmpty)
{
    File path(folder);
    path.asFolder();
    path.name.append(pattern);
    int appended = 0;
    ListFolder(path.name.c_str(), [&](const ShellItem& entry) {
        bool passes = attributeMask == 0 ||
                      (attributeMask == FILE_ATTRIBUTE_NORMAL ? entry.attributes == 0
                                                              : (entry.attributes & attributeMask) == attributeMask);
        passes = passes && (includeEmpty || entry.sizeLow != 0);
        if (passes && (attributeMask & FILE_ATTRIBUTE_DIRECTORY) &&
            (std::strcmp(entry.fileName, ".") == 0 || std::strcmp(entry.fileName, "..") == 0))
            passes = false;
        if (passes) {
            // A copy is needed because ListFolder overwrites its one record for the next entry.
            records.insertAt(new ShellItem(entry));
            ++appended;
        }
        // Ends the listing as soon as the limit is reached: with maxCount 2 the second appended
        // entry answers false. Entries that were filtered out do not count towards it.
        return maxCount == 0 || appended < maxCount;
    });
    return appended;
}
