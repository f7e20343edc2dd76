#pragma once
// Machines, machine definitions and decoiler settings are stored under their names (a folder "name.mch/",
// "FILTERS/name", "DECOILER/name.BRX"), so a name must be a plain file name: one that cannot climb out of
// its folder or reach a drive or a device. Every write, rename and delete under such a name asks here first.

#include "foundation/String.h"

// What is wrong with a name.
enum : int { NameUsable = 0, NameHasBadCharacters = 1, NameReserved = 2 };

// NameHasBadCharacters with the characters that may not appear in detail; NameReserved (detail: the name)
// for an empty name, one that holds "..", or a device name (CON, NUL, COM1 ... with or without extension).
int RecordNameProblem(const char* name, String& detail);
// True when the name can be used; otherwise, when tell is set, the user is told why (the characters with
// message 271, a reserved name with message 8143).
bool CheckRecordName(const char* name, bool tell);

// Whether the name ends in the ending, ignoring case (".mch", ".BAD").
bool EndsWithNoCase(const String& name, const char* ending);
