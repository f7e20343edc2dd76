#pragma once
// The grid of a catalogue item's options: one row per listed option with its number, its name and an editor
// for its value by the option's kind, and for a catalogue item a check column that locks options. Which
// options are listed and which cells are shut is kept free of the grid, for tables to test.

#include "controls/Multibox.h"

#include <memory>
#include <vector>

class Bitmap;
class Item;
class Option;
struct ItemWindowSwitches;

// The decimals the item grids show their numbers with: the installation's display decimals.
int ItemGridDecimals();

// The value editor of an option row.
enum : int {
    OptionEditorNamed = 0,   // named values, besides free numbers in the range
    OptionEditorInteger,
    OptionEditorNumber,
    OptionEditorChoice,
    OptionEditorNotch,
    OptionEditorSeam,
    OptionEditorNone         // kind 3: never listed
};

// The options the grid lists, in the item's order: never kind 3; keep-value options only with the set-up
// switch; locked ones only for a catalogue item or with the set-up switch.
std::vector<int> ListedOptionIndexes(const Item& item, bool catalogue, const ItemWindowSwitches& switches);
int OptionEditorKind(const Option& option);
// The value a named value stores: 1000000 + its index.
std::vector<double> OptionNamedValues(const Option& option);
// Shut (and drawn in their own colours): a read-only grid, a keep-value option, a locked option outside the
// catalogue.
bool OptionValueShut(const Option& option, bool readOnly, bool catalogue);

class ItemOptionGrid : public Multibox {
public:
    static constexpr int GridId = 7202;

    ItemOptionGrid(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id, Item* item,
                   Window* secondWindow, bool captions, bool catalogue, bool readOnly);
    ~ItemOptionGrid() override;

    // Empties the grid, then builds the columns and rows of the item; 1 when there is an item.
    int setItem(Item* shown, Window* second, bool withCaptions, bool shut);
    // Row 0's value becomes current when the item has options.
    int focusFirstValue();
    Item* shownItem() const { return item; }
    // The option of each row.
    const std::vector<int>& rowOptions() const { return listed; }

private:
    void build();

    Item* item = nullptr;              // not owned
    Window* secondWindow = nullptr;    // the caller's; not used by the grid
    bool captions;
    bool catalogue;
    bool readOnly;
    std::vector<int> listed;
    std::unique_ptr<Bitmap> unlockedImage;
    std::unique_ptr<Bitmap> lockedImage;
    std::vector<std::unique_ptr<DynPtrArray<String>>> choiceLists;   // owned: the choice cells' texts
};
