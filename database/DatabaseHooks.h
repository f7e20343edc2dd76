#pragma once
// Narrow services that the database needs from the layers above it (the user list, the open job, the
// merger), in the style of foundation/Hooks.h: the layers that own them install handlers at start-up;
// until then (and in tests) the defaults below apply.

class Database;
class DatabaseMerger;
class DrawContext;
class IntRect;
class TextStyle;
// The system's sheet function is a macro of our class's name once its header is in.
#ifdef PropertySheet
#undef PropertySheet
#endif
class PropertySheet;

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
    // Adds the base pages of a report field's element (the text style page for kind 3) to a property sheet;
    // answers how many. The pages live with the report fields above. Without it a field has no base pages.
    int (*addElementBasePages)(PropertySheet* sheet, TextStyle* element, DrawContext* dc, int kind) = nullptr;
    // Adds the format page of a report field's element (a field element) for the element's kind; answers
    // how many. Without it a field has no format page.
    int (*addFieldFormatPage)(PropertySheet* sheet, int fieldId, TextStyle* element, int kind) = nullptr;
    // Draws a report field's value as a barcode, with the caption given to it, for an element whose style
    // asks for one (the barcode layer, with the database's barcode settings adjusted from the style). False
    // when those settings choose no barcode. Without it such an element shows its text.
    bool (*drawFieldBarcode)(DrawContext& dc, const IntRect& rect, const char* value, const char* caption,
                             const TextStyle& element) = nullptr;
};
DatabaseHooks& TheDatabaseHooks();

bool UserHasRights(unsigned mask);
bool JobIsOpen();
