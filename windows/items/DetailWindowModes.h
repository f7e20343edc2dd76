#pragma once
// What the job item window does in each of its modes, kept apart from the window so that tables can test
// it: the mode table, the defaults a working copy takes, the request that hands the item over on OK, who
// owns the source item when the window closes, the tabs an item gets and how its views are arranged.

#include "database/SetupSwitches.h"
#include "foundation/ItemWindowRequest.h"

#include <cstdint>
#include <vector>

class FrameRequest;
class Item;
class Job;
class JobItem;

// Request codes of the hand-over.
enum : int { DetailHandOverAdd = 1, DetailHandOverSave = 9, DetailHandOverRefresh = 25 };

struct DetailModeRow {
    int mode;
    int statusText;        // the status bar's first pane
    bool locksItemFile;
    int32_t fieldMask;     // the job item fields the record form may show
    bool developsParts;    // OK builds the flat parts
    bool savesPicture;
    bool exportsDxf;       // OK runs the automatic DXF export when the set-up asks for it
    int handOver;          // the request code OK sends
};

// The row of a mode; null for a mode the window does not open in (0, 5, past 6).
const DetailModeRow* DetailMode(int mode);
// Modes in which the window shows a catalogue item (the grids then show their check column).
bool IsCatalogueDetailMode(int mode);

// The set-up switches the item windows read: those of the current database's set-up.
ItemWindowSwitches& TheItemWindowSwitches();

// Steps 4 and 5 of building, without the model: material and gauge from the job for an item in catalogue
// state, a quantity of at least 1, the job's item defaults in mode 4, and the specification and refresh of
// the mode.
void ApplyDetailModeDefaults(const ItemWindowRequest& request, JobItem& copy);

// The record form's field mask for a mode (0 for an unknown mode).
int32_t DetailFieldMask(int mode);

// The request OK hands to the frame: code 9 (modes 1, 2 and 6), 1 (mode 4) or 25 (mode 3), carrying the
// source item. Null for an unknown mode.
FrameRequest* BuildHandOverRequest(const ItemWindowRequest& request, int addSwitch);

// Whether the window deletes the source item when it closes: cancelled in any mode but 3 (the job owns
// that one), or accepted in modes 1, 2 and 6. An accepted add belongs to the frame.
bool DetailWindowOwnsSource(int mode, bool accepted, bool cancelled);
// The last step of closing: deletes the source (and clears the pointer) when the window owns it.
void ReleaseDetailSource(int mode, bool accepted, bool cancelled, JobItem*& source);

// Tab kinds the working copy gets, in kind order: 1, 3 and 4 always, 2 for category bit 32 or an item with
// options, 5 for a second side.
std::vector<int> DetailTabKinds(const JobItem& copy);
// The item builds a second pass, not for the thickness mode, and the job item has its second side on.
bool DetailHasSecondSide(const JobItem& copy);

// The view arrangement of an item's view count: 1 one view, 2 two stacked, anything else 2 x 2.
int DetailViewCount(int itemViewCount);
// The item's view count: items drawn from one fixed side have one view, the others four.
int ItemViewCount(const Item* item);
// Items whose model is only shown from a fixed side: never turned, settings page colours only.
bool ItemHasFixedModel(const Item* item);
