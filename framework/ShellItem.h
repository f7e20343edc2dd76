#pragma once
// The record of one folder entry exactly as the platform's find functions report it, with its display
// texts, and the plain listing of a folder by a wildcard pattern. No window and no shared state: worker
// threads use both.

#include "foundation/DateTime.h"
#include "foundation/String.h"

#include <cstdint>
#include <functional>

template <class T> class DynPtrArray;

// Field for field the platform's WIN32_FIND_DATAA (320 bytes); a new record is all zero.
struct ShellItem {
    uint32_t attributes = 0;
    FileTime created;
    FileTime accessed;
    FileTime written;
    uint32_t sizeHigh = 0;
    uint32_t sizeLow = 0;
    uint32_t reserved0 = 0;
    uint32_t reserved1 = 0;
    char fileName[260] = {};
    char shortName[14] = {};

    void assign(const ShellItem& other) { *this = other; }
    // Fills the record from the first match of path (its find handle closed at once); an empty path or no
    // match zeroes it. 1 when found.
    int find(const char* path);
    int isFolder() const;
    // The low 32 bits of the size.
    uint32_t size() const { return sizeLow; }
    uint64_t fullSize() const { return (uint64_t(sizeHigh) << 32) | sizeLow; }
    // "1,023 bytes", "1.5 KB", "1.0 MB" in the dictionary's words; "Unknown" from 4 GB; empty for a folder.
    String sizeText() const;
    const FileTime& modified() const { return written; }
    String modifiedText() const;
    String name() const { return String(fileName); }
    // -1, 0 or 1 by last write time.
    static int compareModified(const ShellItem& a, const ShellItem& b);
};
static_assert(sizeof(ShellItem) == 320, "the platform's find record");

// Calls visit with each entry the platform finds for path (a folder and a wildcard pattern) until visit
// answers false; answers how many it visited.
int ListFolder(const char* path, const std::function<bool(const ShellItem& entry)>& visit);

// Appends a new ShellItem (owned by records) for each entry of folder + pattern that passes the filters:
// attributeMask 0 takes any entry, 128 (normal) entries without attributes, any other mask entries holding
// every bit of it; entries of size 0 (folders among them) only with includeEmpty; with the folder bit
// (16) in the mask "." and ".." are left out. maxCount 0 means no limit. Answers the number appended.
int EnumerateFiles(DynPtrArray<ShellItem>& records, const char* folder, const char* pattern, int maxCount,
                   uint32_t attributeMask, int includeEmpty);
