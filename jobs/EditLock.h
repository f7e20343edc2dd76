#pragma once
// The lock that keeps two users from editing one item file: a lock file beside it (its extension changed
// to ".LOK") that holds the holder's display name. A job item holds it (the job item is an EditLock, so
// the lock's operations are called on the item) and it nests: every lock is paired with an unlock, and
// the file goes with the last unlock, or with the item.

#include <windows.h>

#include <cstdint>

class File;

class EditLock {
public:
    EditLock() = default;
    EditLock(const EditLock&) = delete;
    EditLock& operator=(const EditLock&) = delete;

    // The depth grows either way. The first lock waits for and takes the lock file (asking through the
    // window while another user holds it) and answers whether it got it. A nested one answers 1 only for
    // the path of the lock already held (the item file's path with the extension ".lok"; case and slashes
    // ignored); else 0, with an error box when there is a window.
    int lock(HWND window, const char* path);
    // 0 when nothing is held; the last unlock releases the lock file and answers whether it went.
    int unlock();

    // Not stored.
    File* lockFile = nullptr;   // owned: the lock file while the lock is held
    int32_t lockDepth = 0;

protected:
    // The holder releases the lock in its own destructor.
    ~EditLock() = default;
};
