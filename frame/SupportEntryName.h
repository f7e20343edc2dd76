#pragma once
// The name a file is stored under in the support archive. Plain C++ only, so it is fuzzed natively.

#include <string>

// '/' separators, without the long-path or device prefix ("\\?\", "\\?\UNC\"), the drive or server root and
// one leading separator; "." steps dropped and each ".." step taken back with the step before it. Empty for
// a name that leaves its root that way (or names nothing): such a file is not stored.
std::string SupportEntryNameOf(const std::string& path);
