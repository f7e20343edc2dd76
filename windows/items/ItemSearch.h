#pragma once
// Finding item files by what the user types in the search bar: the whole value of the chosen report field
// against a text in which '*' stands for any run of characters, without regard to case.

#include "foundation/CursorList.h"
#include "foundation/String.h"

// The search modes are report field ids.
enum : int { SearchByPatternNumber = 39, SearchByPatternAlias = 107, SearchByFileName = 3 };

// Whether the file matches: mode 3 its name without extension; modes 39 and 107 the pattern number and
// alias of the item read quickly from it (a file that cannot be read does not match). A path in excluded
// (case and '/' against '\' ignored) never matches.
bool MatchItemFile(const char* path, const char* text, int mode, const CursorList<String>* excluded);
// The same test on a value already known.
bool MatchSearchValue(const String& value, const char* text);
