#pragma once
// Narrow services that the database needs from the layers above it (the user list, the open job, the
// merger), in the style of foundation/Hooks.h: the layers that own them install handlers at start-up;
// until then (and in tests) the defaults below apply.

#include "database/TablePrintBlocks.h"

#include <vector>

class Database;
class DatabaseMerger;
class Window;

// User rights as the user list numbers them.
enum : unsigned { RightChangeTables = 2 };

struct DatabaseHooks {
    // True when the logged-in user holds every bit of the mask. Default: every right, as the built-in
    // account of an installation without a users folder has.
    bool (*hasRights)(unsigned mask) = nullptr;
    // True while a job is open: its items refer to table records by index, so nothing may renumber them.
    bool (*jobIsOpen)() = nullptr;
    // Makes and frees the merger that compaction passes every table through (null: nothing collapses).
    DatabaseMerger* (*makeMerger)(Database& source, Database& target, int matchMode) = nullptr;
    void (*freeMerger)(DatabaseMerger* merger) = nullptr;
    // Asks the user which material and gauge stand for one the material table lacks (the material choice
    // dialog), the pair preselected in material and gauge; 1 with the choice in them, 0 when cancelled.
    // Without it a material that is not found stays not found.
    int (*askMaterial)(const char* name, double thickness, int gaugeNumber, int& material, int& gauge) = nullptr;
    // Shows the table print window over the owner with the records under the title (the print list of the
    // printing layer). Without it a table editor's print command does nothing.
    void (*printTableRecords)(Window* owner, const char* title, const std::vector<PrintedTableRecord>& records) = nullptr;
};
DatabaseHooks& TheDatabaseHooks();

bool UserHasRights(unsigned mask);
bool JobIsOpen();
