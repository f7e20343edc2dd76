#pragma once
// The lock that keeps two users from editing one item file: a lock file beside it (its extension changed
// to ".LOK") that holds the holder's display name. The lock is held by a job item and nests: every lock is
// paired with an unlock, and the file goes with the last unlock (or the item).

#include <windows.h>

class JobItem;

class EditLock {
public:
    // The first lock waits for and takes the lock file (asking through the window when another user holds
    // it); a nested one answers 1 only for the path of the lock already held, the item file's path with the
    // extension ".lok" (case and slashes ignored), else 0 with an error box when there is a window. The
    // depth grows either way.
    static int lock(JobItem& item, HWND window, const char* path);
    // 0 when nothing is held; the last unlock releases the lock file and answers whether it went.
    static int unlock(JobItem& item);
};
