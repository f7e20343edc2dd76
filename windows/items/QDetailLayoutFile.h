#pragma once
// The item quantities window's layout file "QDETAIL.BRX": the job items list's settings, the pane order,
// the layout record and the four field selections (plain items, collections, form mode, catalogue
// folders). The older form (file type 1) kept the field selections as flagged tab lists; it is read and
// the next write puts the current form in its place. A damaged file is never half read: every object keeps
// its defaults. Kept free of windows so that tables test it.

#include "database/SelectionSet.h"
#include "windows/items/DetailLayout.h"

class Persistent;

constexpr int QDetailLayoutFileType = 2;
constexpr int QDetailLayoutOldFileType = 1;

struct QDetailLayoutObjects {
    Persistent* listSettings = nullptr;   // the job items list's (DetailListSettings)
    DetailTabList* panes = nullptr;
    QDetailLayout* layout = nullptr;
    SelectionSet* plain = nullptr;
    SelectionSet* collections = nullptr;
    SelectionSet* form = nullptr;
    SelectionSet* catalogue = nullptr;
};

enum class QDetailLayoutRead { Missing, Read, ReadOlder, Damaged };

// Reads the file into the objects. Missing or damaged: the objects are left as they were (the caller gives
// them their defaults); a file that ends before its last selections rebuilds those from their tables.
QDetailLayoutRead ReadQDetailLayout(const char* path, const QDetailLayoutObjects& objects);
// Writes the current form beside the path and then puts it in the old file's place, so that a failed write
// leaves the old file; 1 written.
int WriteQDetailLayout(const char* path, const QDetailLayoutObjects& objects);
