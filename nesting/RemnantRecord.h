#pragma once
// What a stored remnant is and how many copies of it are in stock: the first block of a ".rem" file in the
// remnant folder. Workstations share the folder, so a count changes only under the file's ".LOK" lock.

#include "foundation/Archive.h"
#include "foundation/DateTime.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstdint>

struct HWND__;
typedef HWND__* HWND;

class File;
class Sheet;

// Remnant files: their extension and the file types of the current and the older layout.
constexpr const char* RemnantExtension = ".rem";
constexpr int32_t RemnantFileType = 7;
constexpr int32_t OlderRemnantFileType = 6;

class RemnantRecord : public Persistent {
public:
    static constexpr int32_t TypeId = 17119801;

    RemnantRecord() = default;
    // What the sheet would be in stock as: its material, gauge, the share already cut away and its size;
    // one copy.
    explicit RemnantRecord(const Sheet& sheet);
    // Not locked.
    RemnantRecord(const RemnantRecord& other);
    RemnantRecord& operator=(const RemnantRecord&) = delete;
    ~RemnantRecord() override;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // Takes the remnant file's lock (nested calls count); without an owner nobody is asked and a lock held
    // elsewhere for longer than the lock wait gives 0.
    int lock(const char* path, HWND owner);
    // 1 when it was locked; the last unlock removes the lock file, unless the lock was broken and taken by
    // another workstation meanwhile (then theirs stays).
    int unlock();
    bool isLocked() const { return lockCount > 0; }
    // Whether the lock file on disk is still the one this record made.
    bool holdsLock() const;
    // Before a write under a lock taken long ago: keeps a lock still held, else forgets the broken one and
    // takes the lock afresh (asking the owner as lock does). 1 when locked.
    int retakeLock(const char* path, HWND owner);

    // Holds the other's lock from now on (the other holds none); this record must hold none.
    void takeLockOf(RemnantRecord& other);
    // Drops a lock that is no longer ours without touching the file.
    void forgetLock();
    bool lockFileIsOurs() const;

    File* lockFile = nullptr;   // owned while locked
    int32_t lockCount = 0;
    String lockToken;           // second line of the lock file this record made
    String materialName;
    double thickness = 0;
    double usedPercent = 0;
    Size size;
    int32_t count = 0;
    FileTime fileTime;          // not stored: the file's write time when the record was read
    String fileName;            // not stored: the file's title without extension
};
