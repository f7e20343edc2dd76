#pragma once
// The new catalogue's rows as make_database writes them: each row's file path, and whether a class and
// pattern calculate with the class's defaults. make_database refuses a row that does not; the table test
// holds the left-out rows to the same verdict.

#include "foundation/String.h"

#include <cstddef>
#include <cstdio>

namespace newinstall {
struct CatalogueFitting;
}

// The row's file below the installation folder: its family's folder, its name and ".ITM".
String CatalogueFittingFile(const newinstall::CatalogueFitting& row);

class Item;
class JobItem;

// The item (the job item takes it) developed as the job item window develops an item it accepts: in the job
// item on the current database's first material and gauge, calculated, its dimensions in the window's
// order, validated, its parts developed and, withModel, its model built, so that its dimensions hold the
// labels and values the window shows; a catalogue row's commands (the item's own, taking the first kind they
// offer) run and its changes (ApplyCatalogueChanges) are set once the job item holds it. Messages a class
// shows meanwhile are answered quietly. True when it is valid.
bool BuildCatalogueItem(JobItem& jobItem, Item* item, bool withModel, const char* changes = "", int commands = 0);

// A new item of the class and pattern (with the row's commands and changes), calculated, validated and its
// parts developed in a job item on the current database's first material and gauge, as the job item window
// develops an item it accepts. True when it is valid; otherwise why names the refusal ("dimension J", "the
// item" for one that names no dimension, "no item" for a class or pattern that makes none) and letter the
// dimension ('-' for none).
bool CatalogueRowCalculates(int classId, int pattern, String& why, char& letter, const char* changes = "",
                            int commands = 0);

// A row's changes ("N=VALUE ...": parameter N takes VALUE) written into a new item of its class. False (the
// changes before it made) at a change that names no parameter of the item or gives no number.
bool ApplyCatalogueChanges(Item& item, const char* changes);

// Every row calculates with its class's defaults; the first that does not is named on the report stream
// ("make_database: class 1226 pattern 392 (...) does not calculate with its defaults: dimension B") and
// answers false.
bool CatalogueRowsCalculate(const newinstall::CatalogueFitting* rows, std::size_t count, std::FILE* report);
