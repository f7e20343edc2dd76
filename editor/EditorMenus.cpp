// The part editor's command routing and menu rules.

#include "editor/EditorMenus.h"

#include "editor/EditCommand.h"
#include "editor/EditorRules.h"
#include "editor/StepHandlers.h"
#include "foundation/Dictionary.h"
#include "tables/further/LayerTable.h"

#include <algorithm>

namespace {

using K = MenuRouteKind;

// These are message numbers for DictionaryText. The cut and uncut texts become prefixes in the
// layer choice, and the uncut text also stands alone as the label of its last entry.
enum : int { MenusCutLayerText = 3426, MenusUncutLayerText = 43, MenusNoLayerText = 0 };

// Each row holds an id, a kind, a text and a group. For an Action row the text merely describes
// it; for the other kinds in this list it is a command word that must match an entry of the
// command table, since WordStillToCome looks it up. Several ids may share a word, as three do with
// "refs", but an id must stay unique, because FindMenuRoute answers the first match and would
// never reach a second row.
const std::vector<MenuRoute> Routes = {
    // Edit
    {9832, K::Action, "undo", ""},
    {9224, K::Action, "restore split part", "slicing"},
    {9850, K::Action, "cut", ""},
    {9851, K::Action, "copy", ""},
    {9852, K::Action, "paste", ""},
    {9937, K::Action, "paste into a new part", "tools"},
    {9947, K::Action, "paste into a new item", ""},
    {9836, K::Action, "clear picks", ""},
    {9866, K::Action, "select every island", ""},
    {9934, K::Action, "pick the part", ""},
    // Editor
    {9801, K::Action, "mode 0", ""},
    {9802, K::Action, "mode 1", ""},
    {9803, K::Action, "mode 2", ""},
    {9815, K::Action, "mode 8", ""},
    {9826, K::StartCommand, "tooluse", "tools"},
    {9903, K::OneWord, "stitch", "editing"},
    {9904, K::OneWord, "manstitch", "editing"},
    {9905, K::OneWord, "remstitch", "editing"},
    {9805, K::Action, "check", ""},
    {9821, K::Action, "check in rounds", ""},
    {9894, K::Action, "repair", "tools"},
    {9933, K::Action, "group islands", ""},
    {9813, K::Action, "scale", "tools"},
    {9823, K::Action, "separate", ""},
    {9824, K::Action, "slice mode", "slicing"},
    {9834, K::Action, "simplify", ""},
    {9938, K::OneWord, "common", "tools"},
    {9822, K::Action, "dxf export", "tools"},
    {9806, K::Action, "nc program", ""},
    // Slice
    {9921, K::Action, "slice snap off", "slicing"},
    {9916, K::Action, "slice snap on", "slicing"},
    {9917, K::Action, "vertical slice line", "slicing"},
    {9918, K::Action, "horizontal slice line", "slicing"},
    {9907, K::Action, "slice lines 1", "slicing"},
    {9908, K::Action, "slice lines 2", "slicing"},
    {9910, K::Action, "slice lines 0", "slicing"},
    {9920, K::Action, "slice", "slicing"},
    {9925, K::Action, "slice lines from layers", "slicing"},
    {9926, K::Action, "slice settings", "slicing"},
    {9927, K::Action, "seam options", "slicing"},
    {9870, K::Action, "leave", ""},
    // View
    {9880, K::Action, "drafting", ""},
    {1, K::Action, "nothing", ""},
    {3800, K::Action, "zoom in", ""},
    {3801, K::Action, "zoom out", ""},
    {3802, K::Action, "show all", ""},
    {9835, K::Action, "zoom to selection", ""},
    {9924, K::Word, "zoom", "tools"},
    {9014, K::Action, "snap settings", "tools"},
    {9807, K::Action, "item properties", "tools"},
    {9949, K::Word, "grid", "tools"},
    {9950, K::Word, "length", "tools"},
    {9812, K::Action, "part information", "tools"},
    {9932, K::Action, "print the part", ""},
    {9930, K::Action, "print all parts", ""},
    {9931, K::Action, "page layout", ""},
    {9221, K::Action, "rulers", ""},
    {9222, K::Action, "grid", ""},
    {9865, K::Action, "command bar", ""},
    {9223, K::Action, "reference part", ""},
    // Drafting
    {9868, K::Action, "select islands", ""},
    {9867, K::Action, "pick elements", ""},
    {9871, K::Word, "refs", "tools"},
    {9874, K::Word, "refs", "tools"},
    {9873, K::Word, "refs", "tools"},
    {9875, K::Action, "remove Ip marks", ""},
    {9876, K::Action, "remove R marks", ""},
    {9895, K::Word, "diml", "dimensions"},
    {9896, K::Word, "dimal", "dimensions"},
    {9897, K::Word, "dimrad", "dimensions"},
    {9898, K::Word, "dimang", "dimensions"},
    {9900, K::Word, "label", "dimensions"},
    {9899, K::Action, "dimension style", "dimensions"},
    {9915, K::Word, "stretch", "editing"},
    {9860, K::Word, "line", ""},
    {9862, K::Word, "circle", ""},
    {9901, K::Word, "rectangle", ""},
    {9902, K::Word, "ellipse", ""},
    {9945, K::Word, "slottedhole", "editing"},
    {9881, K::Word, "arcs", ""},
    {9883, K::Word, "arc2", ""},
    {9884, K::Word, "arc1", ""},
    {9885, K::Word, "arc3", ""},
    {9886, K::Word, "arc4", ""},
    {9939, K::Word, "slit", "editing"},
    {9944, K::Word, "perp", "editing"},
    {9942, K::Word, "veenotch", "editing"},
    {9941, K::Word, "slopingnotch", "editing"},
    {9943, K::Word, "junctionnotch", "editing"},
    {9940, K::Word, "tag", "editing"},
    {9946, K::Word, "rectnotch", "editing"},
    {9853, K::Word, "move", "editing"},
    {9892, K::Word, "copy", "editing"},
    {9854, K::Word, "rotate", "editing"},
    {9877, K::Word, "align", "editing"},
    {9948, K::Word, "align2", "editing"},
    {9872, K::Word, "mirror", "editing"},
    {9838, K::Action, "circular hole", "tools"},
    {9839, K::Action, "rectangular hole", "tools"},
    {9840, K::Action, "import item geometry", "tools"},
    {9814, K::Action, "autotext", "tools"},
    {9906, K::StartCommand, "truetext", "dimensions"},
    {9888, K::Word, "filletj", "editing"},
    {9890, K::Word, "fillet", "editing"},
    {9891, K::Word, "chamfer", "editing"},
    {9856, K::Word, "trim", "editing"},
    {9857, K::Word, "extend", "editing"},
    {9863, K::Word, "break", "editing"},
    {9887, K::Word, "offset", "editing"},
    {9858, K::Word, "array", "editing"},
    {9859, K::Action, "erase", ""},
    // Without a menu item
    {9811, K::Action, "translate and rotate", "tools"},
    {9427, K::Action, "enter", ""},
    {9841, K::Action, "next snap", ""},
    {9842, K::Action, "previous snap", ""},
    {9878, K::Action, "ortho", ""},
    {LayerChoiceId, K::Action, "layer", ""},
    {RatioChoiceId, K::Action, "ratio", ""},
};

// Whether the command behind a word still has a step whose action is to come.
bool WordStillToCome(const char* word)
{
    // Built on the first call and kept for the rest of the run, so later calls only search it.
    // Only the step kinds of its entries are read here.
    static DynPtrArray<EditCommand> table = [] {
        DynPtrArray<EditCommand> built;
        BuildCommandTable(built, 2, true);
        return built;
    }();
    const std::vector<int> pending = PendingActionKinds();
    const EditCommand* command = FindCommand(table, word);
    // A word the table doesn't know counts as still to come, so a mistyped word in a route leaves
    // its item disabled instead of offering a command that can't start.
    if (!command)
        return true;
    // One pending kind is enough. If the pending list held 23 (DoRotate), a command with the steps
    // 38, 3, 23 would be held back by its last step, although the first two have their handlers.
    for (int kind : command->stepKinds)
        if (std::find(pending.begin(), pending.end(), kind) != pending.end())
            return true;
    // Also reached by a command with no steps at all, which therefore counts as ready.
    return false;
}

}  // namespace

const std::vector<MenuRoute>& EditorMenuRoutes()
{
    // A reference to the one shared list, so pointers to its rows stay good while the program
    // runs. The list is filled during static initialisation, so it must not be read from another
    // source file's static initialisers.
    return Routes;
}

const MenuRoute* FindMenuRoute(int id)
{
    // A linear search in table order. An id without a row answers null, so callers must test the
    // result: 9833, for instance, has a menu state below but no route.
    for (const MenuRoute& route : Routes)
        if (route.id == id)
            return &route;
    return nullptr;
}

std::vector<int> DisabledToComeIds()
{
    std::vector<int> ids;
    // The test of the kind has to come before the word lookup. An Action's text, such as "zoom
    // in", is a description; looked up as a command it would normally be unknown, and unknown
    // words count as to come, which would disable working items.
    for (const MenuRoute& route : Routes)
        if (route.kind == K::ToCome || (route.kind != K::Action && WordStillToCome(route.word)))
            ids.push_back(route.id);
    return ids;
}

bool IsToComeId(int id)
{
    // Worked out once, on the first call. A change in what PendingActionKinds answers after that
    // is not noticed here.
    static const std::vector<int> toCome = DisabledToComeIds();
    return std::find(toCome.begin(), toCome.end(), id) != toCome.end();
}

std::vector<MenuItemState> EditorMenuState(const MenuFacts& f)
{
    // Each entry is an id, whether it is enabled, and its on/off mark. The two are independent: in
    // slice mode 9221 is disabled yet still shows whether the rulers are on. 9921 and 9916 are a
    // pair with opposite marks, so exactly one of them is marked. Ids that aren't listed get no
    // state from this function.
    std::vector<MenuItemState> out = {
        {9224, f.partWasSplit, false},
        {9851, f.itemsPicked, false},
        {9850, f.itemsPicked, false},
        {9852, f.clipboardFilled, false},
        {9937, f.clipboardFilled, false},
        {9947, f.clipboardFilled, false},
        {9832, f.undoAvailable, false},
        {9833, false, false},
        {9221, f.mode != ModeSlice, f.rulersShown},
        {9222, f.draftingState > 0, f.gridSetting},
        {9223, true, f.referenceShown},
        {9865, f.draftingState != StateInspection, f.commandBarSwitch},
        {9824, true, f.mode == ModeSlice},
        {9921, true, !f.sliceSnapOn},
        {9916, true, f.sliceSnapOn},
        {9920, f.sliceLineCount > 0, false},
        {9917, true, false},
        {9918, true, false},
        // Erasing works while drafting only.
        {9859, f.draftingState == StateDrafting, false},
    };
    // Runs after the facts are filled in so that it has the last word: it can only switch an item
    // off, never on, and leaves the mark as it was.
    for (MenuItemState& item : out)
        if (IsToComeId(item.id))
            item.enabled = false;
    return out;
}

std::vector<LayerChoiceSource> LayerChoiceSources(const LayerTable* table)
{
    // Positions count from 1 and travel with each entry, so a gap left by an emptied slot doesn't
    // shift the layers behind it. A null table gives an empty list. Layers that are switched off
    // are still listed, with their in-use flag false, and LayerChoiceEntries drops them.
    std::vector<LayerChoiceSource> out;
    // Every slot: positions after an emptied one keep their records.
    for (int i = 1; table && i <= table->count(true); ++i)
        if (const LayerToolAssignment* record = table->recordOrNull(i))
            out.push_back({i, record->layerRef.c_str(), record->enabled != 0, LayerTabOfKind(record->recordKind) == 1});
    return out;
}

std::vector<LayerChoiceEntry> LayerChoiceEntries(const std::vector<LayerChoiceSource>& layers)
{
    // The number beside each label tells the choices apart: 0 for none, a positive number for a
    // layer's position, -1 for uncut without a particular layer. As positions start at 1, they
    // can't collide with the other two.
    std::vector<LayerChoiceEntry> out = {{"None", 0}};
    auto named = [](int message, const std::string& name) {
        String text;
        text.format("%s: %s", DictionaryText(message), name.c_str());
        return std::string(text.c_str());
    };
    // Two passes put the cut layers before the uncut ones and keep the given order within each
    // group. With A at 1 uncut, B at 2 cut and C at 3 not in use, the numbers come out as 0, 2, 1,
    // -1.
    for (bool uncut : {false, true})
        for (const LayerChoiceSource& layer : layers)
            if (layer.inUse && layer.uncut == uncut)
                out.push_back({named(uncut ? MenusUncutLayerText : MenusCutLayerText, layer.name), layer.position});
    // Added whether or not any uncut layer is in use, so the list always has at least two entries.
    out.push_back({DictionaryText(MenusUncutLayerText), -1});
    return out;
}

std::vector<std::string> RatioChoiceEntries()
{
    std::vector<std::string> out;
    // Gives eleven entries, "1:2" to "1:12". The entry at index n stands for the ratio n + 2, so
    // index 0 is "1:2" and index 10 is "1:12".
    for (int i = 2; i <= 12; ++i)
        out.push_back("1:" + std::to_string(i));
    return out;
}

const std::vector<ToolBarButton>& ToolBarButtons(int bar)
{
    // Images of the editor's own strip count from 0; the shared images are written 100 + k for shared image
    // k, chosen by what they show in this program's strip: cut 3, copy 8, paste 5, undo 6, stop 26.
    static const std::vector<ToolBarButton> draw = {
        {9860, 3, 2426}, {9881, 9, 2428}, {9886, 6, 2428}, {9901, 8, 2768}, {9862, 10, 2427}, {9902, 13, 2769},
        {9945, 35, 4466}, {0, 0, 0}, {9906, 12, 3495}, {0, 0, 0}, {9887, 5, 967}, {9856, 21, 2142},
        {9857, 22, 2143}, {9863, 23, 10125}, {9890, 24, 2141}, {9891, 25, 2345}};
    // A row of three zeros separates groups of buttons. A negated id marks a choice whose route is
    // listed under the positive id, so it must be negated again before FindMenuRoute can find it.
    static const std::vector<ToolBarButton> edit = {
        {9850, 103, 1621}, {9851, 108, 2687}, {9852, 105, 1169}, {0, 0, 0}, {9832, 106, 1030}, {0, 0, 0},
        {-LayerChoiceId, 150, 0}, {0, 0, 0}, {9853, 19, 10122}, {9854, 20, 2135}, {9872, 17, 1799},
        {9915, 26, 10853}, {9858, 18, 2144}, {9840, 33, 10121}, {0, 0, 0}, {9859, 14, 266}, {9892, 15, 2687},
        {0, 0, 0}, {9924, 32, 2767}};
    // The leave entry shows the image numbering at work: 126 is 100 + 26, the shared stop image,
    // while 27 on the slice entry is an image of the editor's own strip.
    static const std::vector<ToolBarButton> slice = {
        {9916, 28, 3574}, {9921, 31, 1805}, {0, 0, 0}, {9917, 30, 3576}, {9918, 29, 3575}, {0, 0, 0},
        {9907, 0, 2593}, {9908, 1, 2592}, {9910, 2, 2626}, {-RatioChoiceId, 50, 2184}, {0, 0, 0},
        {9926, 34, 3934}, {0, 0, 0}, {9920, 27, 10852}, {9870, 126, 48}};
    // An unknown bar gets this empty list. It is static like the others because the function
    // answers a reference, which would dangle if it named a local vector.
    static const std::vector<ToolBarButton> none;
    return bar == DrawBarId ? draw : bar == EditBarId ? edit : bar == SliceBarId ? slice : none;
}
