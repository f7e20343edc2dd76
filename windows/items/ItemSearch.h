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

class ItemFolderTree;
class Window;

// The next item file that matches, walking the registered folders from the tree's selected one (backwards:
// in reverse file order, and rows upwards). In the folder the list shows, the rows after the one selected
// row are tested, then the rows before it; in the others only their .ITM files and .COL folder names. With
// select the folder and the row of the file found become the selection. Answers the path, empty when
// nothing matches.
String FindItemInFolders(ItemFolderTree* tree, const char* text, int mode, bool backwards,
                         const CursorList<String>* excluded, bool select);
// The search bar's search: the same with selecting, and an error box when nothing was found.
String SearchItemFolders(ItemFolderTree* tree, const char* text, int mode, bool backwards, Window* owner);
