#pragma once
// The rules the job header page checks a typed job name and folder name by, and the revisions page's
// summary of what a revision changed. Window-free, so the pages only show what these answer.

#include "foundation/String.h"

class Job;

// Messages the job header page shows for a refused name.
enum : int { TextJobNameTitle = 3037, TextJobNameInvalid = 3038 };

// Whether the name can be a job file's base name, and a folder name typed for the header page's folder
// buttons: not empty, none of the characters "\";:/\\><?*+|" nor control characters, not a device name
// (CON, NUL, COM1 ... with or without an extension), not "." or ".." and not ending in a dot or a blank,
// which Windows would strip and so save a different file. A folder so named lies directly below the one
// selected, inside the projects root.
bool IsValidJobName(const char* name);
// The header page's folder buttons, each for a folder inside the projects root (with or without its closing
// '/'). 1 when done; 0 with nothing changed when the name is not a valid one, the folder lies outside the
// root (or is the root itself, for rename and delete), the target exists, or the file system refused.
// A made or renamed folder's path is put into made.
enum : int { FolderDone = 1, FolderRefused = 0, FolderExists = -1 };
int MakeJobFolder(const char* root, const char* parent, const char* name, String& made);
int RenameJobFolder(const char* root, const char* folder, const char* newName, String& made);
// viaShell: a folder with contents goes with them.
int DeleteJobFolder(const char* root, const char* folder, bool viaShell);
// Whether the folder holds any file at all ("*.*" finds something), which the delete question tells.
bool FolderHoldsFiles(const char* folder);

// A folder path without, or with, its closing separator (either slash).
String FolderWithoutSlash(const char* path);
String FolderWithSlash(const char* path);

// The job's file extension for the header page's switches.
const char* JobFileExtension(bool jotFile, bool archive);

// The revisions page's summary of revision: one line per history entry of that revision (not a replacement
// half) of every item with a history, or the "no changes" text of the base or a later revision.
String RevisionSummary(const Job& job, int revision);
