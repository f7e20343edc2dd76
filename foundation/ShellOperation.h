#pragma once
// The one road to the shell's file operations (delete to the Recycle Bin, copy, move, rename with the
// shell's own progress and questions) and the one reader of shortcut files. The foundation's File uses
// them for its shell forms, the framework's shell services for theirs.

#include "foundation/String.h"

#include <string>

// The same declarations as <windows.h> and <shellapi.h> give, so that this header needs neither.
struct HWND__;
typedef HWND__* HWND;
struct _SHFILEOPSTRUCTA;

// The path with '\' separators, as the shell takes paths.
String ToShellPath(const char* path);

// A path list as the shell's file operations take it: each non-empty path in shell form followed by a
// zero byte, the whole ended by a second zero byte.
class ShellPathList {
public:
    ShellPathList() = default;
    explicit ShellPathList(const char* path) { add(path); }

    // An empty path is left out.
    void add(const char* path);
    int count() const { return paths; }
    // Never null: two zero bytes for an empty list.
    const char* block() const;
    // Bytes of the block, the final zero byte included.
    int size() const { return paths == 0 ? 2 : int(bytes.size()) + 1; }

private:
    std::string bytes;   // each path and its zero byte; c_str() adds the final one
    int paths = 0;
};

// One shell file operation (FO_DELETE, FO_COPY, FO_MOVE or FO_RENAME) with the FOF_ flags given as they
// stand, a progress title (null for none) and the owner of the shell's windows. to is null for a delete.
// 1 when the shell answers 0 and reports nothing aborted.
int ShellFileOperation(unsigned operation, const ShellPathList& from, const ShellPathList* to, HWND owner,
                       unsigned flags, const char* title);

// Tests watch the shell through this: the runner receives the operation record exactly as the shell
// would and answers as the shell would (0 for success). Null puts the shell back; answers the previous.
using ShellOperationRunner = int (*)(_SHFILEOPSTRUCTA* operation);
ShellOperationRunner SetShellOperationRunner(ShellOperationRunner runner);

// The target path of a shortcut (.lnk) file as the shell reads it; empty when the file does not exist or
// names no file-system target. Safe on any thread: it initialises COM for itself.
String ResolveLink(const char* linkFile);
