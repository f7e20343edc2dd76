#pragma once
// The controller names the program it sends or asks for, and that name becomes a file name in an NC
// folder. A name from the line must never reach a file outside that folder, nor a device.

// False for names holding a folder separator, a drive colon or a wildcard, for "." and names starting
// with "..", for device names (CON, NUL, COM1 ... with or without an extension), and for an empty name
// (an all-zero number leaves none, and the file would be a bare extension) or one with a blank at either
// end (the platform drops trailing blanks, so "7 " would write program 7).
bool IsSafeProgramName(const char* name);
// Whether path, made absolute as the platform makes it, lies directly in folder.
bool PathStaysInFolder(const char* path, const char* folder);
