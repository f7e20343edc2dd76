#pragma once
// The names a Windows library exports, read from its file as data (the PE headers, the section table and the
// export directory), so a folder's libraries can be told apart without running any of them: loading a
// library runs its start-up code, whatever it is. Every offset and count comes from the file and is checked
// against its size. Plain C++ only, so it is fuzzed natively.

#include <string>
#include <vector>

// The export names of a 32- or 64-bit library's bytes, in the file's order; false when the bytes are no
// such library or its export table does not lie within them (an empty list with true: a library that
// exports nothing).
bool ReadLibraryExports(const std::string& bytes, std::vector<std::string>& names);
// The same for the file at path; false as well when it cannot be read.
bool LibraryFileExports(const char* path, std::vector<std::string>& names);
// Whether the file is a library that exports every one of the names.
bool LibraryExportsAll(const char* path, const std::vector<const char*>& wanted);
