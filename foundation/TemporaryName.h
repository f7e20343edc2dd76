#pragma once
// The name of a writer's temporary beside the file it will replace.

#include "foundation/String.h"

// A name beside target, of this process and call: two writers of one file, in one program or in two, never
// share a temporary. Made with a create that refuses an existing file, as a name left by a program that
// ended in the middle of a save may come again.
String TemporaryNameBeside(const char* target);
