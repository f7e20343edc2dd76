#pragma once
// Reading and writing one object as a data file of its own.
//
// A data file that is there but cannot be read is the shop's data, not ours to replace with defaults: it is
// reported and moved out of the way before any save can write a fresh file over it. A missing file is no
// fault: the table quietly keeps its defaults.

#include "foundation/String.h"

#include <functional>

class Archive;
class Persistent;

// Tells the user that the file could not be read (reason: the archive's own words) and, when the user may
// change the tables, moves it at once to its set-aside name (SetAsideName). Files found by listing a folder
// (tool tables, definitions) are moved at once, since no save of theirs would set them aside later. Without
// that right nothing will be written over it, so it stays where it is for someone who may. Answers the new
// path, empty when the file stayed.
String SetAsideDamagedFileNow(const char* path, const char* reason);

// What ReadDataFile found.
enum : int { DataFileMissing = 0, DataFileRead = 1, DataFileDamaged = -1 };

// Opens path as an archive of the file type (0: none) and lets read(archive) read from it. A file that
// does not exist or cannot be opened is missing (reported by the archive only when reportMissing is set);
// one that opens but leaves an archive error (other than the tolerated bits) is damaged and set aside as
// above. The archive reports nothing else itself: the set-aside message says it all.
int ReadDataFile(const char* path, int fileType, int reportMissing, int toleratedErrors,
                 const std::function<void(Archive&)>& read);

// Writes the object as the one object of a data file of the file type (0: none). The file is replaced only
// when everything was written. Answers 1 when it was.
int WriteDataFile(const char* path, int fileType, Persistent& object);
