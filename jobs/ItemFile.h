#pragma once
// The kinds of item files: single items (".ITM"), collection folders (".COL"), calculated collections
// (".CAL") and links to item files (".LNK"). The item file operations themselves are the job item's
// (JobItem::saveToFile and its kin, ItemFile.cpp); the lock on an item file is EditLock.

#include "foundation/String.h"

#include <cstdint>

// The archive file type of an item file: a job item block, then the records it uses.
constexpr int32_t ItemFileTypeId = 2;

// The extension with its dot, or with pattern the wildcard pattern for file dialogs.
String ColFileExtension(bool pattern);
String CalFileExtension(bool pattern);
String ItemFileExtension(bool pattern);
String LinkFileExtension(bool pattern);
