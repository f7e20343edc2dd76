#pragma once
// The name of a writer's temporary beside the file it will replace.

#include "foundation/String.h"

#include <string>

// A name beside target, of this process and call: two writers of one file, in one program or in two, never
// share a temporary. Made with a create that refuses an existing file, as a name left by a program that
// ended in the middle of a save may come again.
String TemporaryNameBeside(const char* target);

// While it lives, the safe saves this thread makes of files in one folder write their temporaries in a
// hidden scratch folder inside it, made at the first such save and removed with the scope, and move each
// finished file over its target from there. For a walk that rewrites many files of one big folder: under
// Wine and on a shared drive every new name in a folder reads the whole folder (to rule the name out in
// another case), while the scratch folder stays empty and the target's own name is found at once. The
// scratch folder lies on the target's volume, so the move is the same rename as from beside the target.
class SavesThroughScratch {
public:
    explicit SavesThroughScratch(const char* folder);
    ~SavesThroughScratch();
    SavesThroughScratch(const SavesThroughScratch&) = delete;
    SavesThroughScratch& operator=(const SavesThroughScratch&) = delete;

    // The temporary for a save of target: in the scratch folder when target lies directly in the folder
    // and the scratch folder is there; else empty (the temporary goes beside the target).
    String temporaryFor(const char* target);
    // The scratch folder's path, empty until a save made it.
    const String& scratchFolder() const { return scratch; }

private:
    std::string folder;              // without its last slash
    String scratch;
    bool refused = false;            // the scratch folder could not be made: saves go beside their targets
    SavesThroughScratch* outer;      // the scope this one hides on the thread
};
