#pragma once
// The part editor's command routing, apart from any window: every menu, tool-bar and key id with what it
// does (a command word entered as if typed, a command started, or an action of the editor), the ids whose
// actions are still to come and stay disabled, the rule that enables and checks the menu items, and the
// entries of the layer and ratio choices.

#include "foundation/String.h"

#include <string>
#include <vector>

class LayerTable;

// What an id does.
enum class MenuRouteKind : int {
    Word,           // entered at the command line as typed
    OneWord,        // one drafting command from inspection (leaving slicing first), then the word
    StartCommand,   // one drafting command, then the command started directly
    Action,         // an action of the editor or its canvas
    ToCome          // routed, but its action is still to come: left out of the menus and bars
};

struct MenuRoute {
    int id;
    MenuRouteKind kind;
    const char* word;    // the word or command; for an action its name
    const char* owner;   // who brings the action of a ToCome id
};

// Every id the menus, the tool bars and the key commands send, once each.
const std::vector<MenuRoute>& EditorMenuRoutes();
const MenuRoute* FindMenuRoute(int id);
// The ids left out of the menus and the tool bars because their action is still to come: those marked
// so, and the words whose command still has a step whose action is to come. Sent anyway (a key), they
// do nothing.
std::vector<int> DisabledToComeIds();
bool IsToComeId(int id);

// What the menu refresh reads, and what it gives: enabled and checked state by id.
struct MenuFacts {
    int draftingState = 0;
    int mode = 0;
    bool itemsPicked = false;
    bool clipboardFilled = false;
    bool partWasSplit = false;
    bool undoAvailable = false;
    bool rulersShown = false;
    bool gridSetting = false;
    bool referenceShown = false;
    bool commandBarSwitch = false;
    bool sliceSnapOn = false;
    int sliceLineCount = 0;
};
struct MenuItemState {
    int id;
    bool enabled;
    bool checked;
};
// In the order the refresh applies them; ids still to come end disabled.
std::vector<MenuItemState> EditorMenuState(const MenuFacts& facts);

// One entry of the layer choice.
struct LayerChoiceEntry {
    std::string text;
    int data;
};
// What the layer table offers the choice: the record's position, whether it is in use, and whether it is a
// layer that is not cut.
struct LayerChoiceSource {
    int position;
    std::string name;
    bool inUse;
    bool uncut;
};
// The layer table's records by position, empty slots passed over; none without a table. A record is in use
// while its on flag is set; kinds 1 and 2 are the layers that are not cut. Its name is its layer reference.
std::vector<LayerChoiceSource> LayerChoiceSources(const LayerTable* table);
// "None" (0), the cut layers in use ("%s: %s" with text 3426), the uncut ones in use (with text 43), and
// last text 43 alone (-1).
std::vector<LayerChoiceEntry> LayerChoiceEntries(const std::vector<LayerChoiceSource>& layers);
// "1:2" to "1:12".
std::vector<std::string> RatioChoiceEntries();

// Tool-bar buttons: id, image, tip; id 0 is a separator and a negative id a combo (its width as image).
struct ToolBarButton {
    int id;
    int image;
    int tip;
};
enum : int { DrawBarId = 100, EditBarId = 101, SliceBarId = 102 };
// The editor's own strip of tool-bar images (editor/resources/editor16.bmp), before the shared ones.
enum : int { EditorImagesBitmap = 9960, EditorImageCount = 36 };
enum : int { LayerChoiceId = 9913, RatioChoiceId = 9912 };
const std::vector<ToolBarButton>& ToolBarButtons(int bar);
