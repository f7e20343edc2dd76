#pragma once
// Pages of a machine's property sheet, each bound to the machine's own fields: the general page (name,
// size, the five corner entries, the modes, the sheet's placement), the web cut and rip shear pages and
// the NC page. A new name is checked as a folder name
// and renames the machine folder on apply (or makes it when the old one is missing).

#include "controls/CaptionedDialog.h"
#include "controls/FormDialog.h"
#include "foundation/String.h"

#include <vector>

class ComboBox;
class Machine;
class PropertySheet;

// Why the name cannot be the machine's (startName: the name the page opened with): the message, or
// empty when it can. Checks the characters, emptiness, an existing folder of that name, and whether such
// a folder can be made.
String MachineNameProblem(const char* name, const char* startName);

// The radio buttons the corner entry allows: bit n for corner n. Only "Block Point" (entry 4) restricts
// them, to the two corners off the start corner's diagonal.
unsigned AllowedCorners(int entry, int startCorner);

// The NC page's tool order: drops empty and "NT0" entries from the machine's order, and answers a line
// "type - table name" per remaining stem.
std::vector<String> ToolOrderLines(Machine& machine);
// Swaps the stem at index with its neighbour above (up) or below; the moved stem's new index, -1 when
// there is no such neighbour.
int MoveToolOrder(Machine& machine, int index, bool up);

class MachineGeneralPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2030;
    enum : int {
        ItemName = 2620, ItemSizeX = 2635, ItemSizeY = 2636, ItemEntry = 2619, ItemBottomLeft = 2621,
        ItemTopLeft = 2622, ItemBottomRight = 2623, ItemTopRight = 2624, ItemFourthCorner = 2617,
        ItemExclusive = 2625, ItemFeed = 2643, ItemEndOption = 2618, ItemEndSettings = 3003,
        ItemFirstMode = 2613, ItemFirstSettings = 3011, ItemSecondMode = 2614, ItemSecondSettings = 3012,
        ItemAlign = 2637, ItemOriginFromPick = 2638
    };

    MachineGeneralPage(PropertySheet* sheet, Machine& machine);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // The corner code stored in entry 0-4 (fields 12, 4, 13, 5, 65).
    static int32_t& cornerOf(Machine& machine, int entry);
    void updateEnabling();

private:
    int onEntryChosen(WindowMessage& m);
    int onSwitchClicked(WindowMessage& m);
    int onSettings(WindowMessage& m);
    int shownCorner();
    void showCorner(int corner);

    Machine& machine;
    String startName;
    String startFolder;
    ComboBox* entries = nullptr;
};

class MachineWebCutPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4172;
    enum : int {
        ItemOn = 5451, ItemOption = 5452, ItemByGroup = 5453, ItemBySpacing = 5454, ItemByCount = 5455,
        ItemSpacingX = 5456, ItemSpacingY = 5457, ItemCountX = 5458, ItemCountY = 5459, ItemChoiceGroup = 5460,
        ItemChoiceA = 5461, ItemChoiceB = 5462, ItemValue = 5463
    };

    // Fills missing spacings from the machine's size and counts.
    MachineWebCutPage(PropertySheet* sheet, Machine& machine);

    int onInit(WindowMessage& m) override;
    void updateEnabling();

private:
    int onChanged(WindowMessage& m);

    Machine& machine;
};

// How the machine rips a nested sheet's free strips off: per direction (across, along) the switch, the
// strip the free strip must exceed, its side, the second pass and the silhouette.
class MachineRipShearPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 11250;
    // The items of one direction, each after its switch: limit, the side's two buttons, second, silhouette.
    enum : int {
        ItemAcrossGroup = 5470, ItemAcross = 5471, ItemAcrossLimit = 5472, ItemAcrossAbove = 5473,
        ItemAcrossBelow = 5474, ItemAcrossSecond = 5475, ItemAcrossProfile = 5476,
        ItemAlongGroup = 5480, ItemAlong = 5481, ItemAlongLimit = 5482, ItemAlongLeft = 5483, ItemAlongRight = 5484,
        ItemAlongSecond = 5485, ItemAlongProfile = 5486
    };

    MachineRipShearPage(PropertySheet* sheet, Machine& machine);

    int onInit(WindowMessage& m) override;
    // A direction's controls follow its switch.
    void updateEnabling();

private:
    int onChanged(WindowMessage& m);

    Machine& machine;
};

// The general page's settings buttons: each dialog stores its values straight into the machine on OK.
class OptionSettingsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4118;
    enum : int { ItemValue = 5079, ItemChoiceGroup = 5082, ItemChoiceA = 5080, ItemChoiceB = 5081 };
    OptionSettingsDialog(Window* parent, Machine& machine);
    int onInit(WindowMessage& m) override;

private:
    Machine& machine;
};

// The items of one mode dialog: value edit, the kind group and its first button, the order group and its
// first button (each group's second button follows its first), the extra checkbox.
struct ModeSettingsItems {
    int value, kindGroup, kindA, orderGroup, orderA, extra;
};

class ModeSettingsDialog : public FormDialog {
public:
    ModeSettingsDialog(Window* parent, int templateId, const ModeSettingsItems& items, Machine& machine, bool first);
    int onInit(WindowMessage& m) override;

    // The extra is offered only with the order group's second choice, and while the other mode (as stored)
    // does not have both its switch and its extra on.
    static bool extraAllowed(const Machine& machine, bool first, bool secondChoice);
    const ModeSettingsItems& itemIds() const { return items; }

private:
    int onOrderChanged(WindowMessage& m);
    void updateExtra();

    ModeSettingsItems items;
    Machine& machine;
    bool firstMode;
};

class FirstModeDialog : public ModeSettingsDialog {
public:
    static constexpr int TemplateId = 5104;
    FirstModeDialog(Window* parent, Machine& machine);
};

class SecondModeDialog : public ModeSettingsDialog {
public:
    static constexpr int TemplateId = 5112;
    SecondModeDialog(Window* parent, Machine& machine);
};

class MachineNcPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2032;
    enum : int {
        ItemOption1 = 2680, ItemPreKerfed = 2674, ItemOption7 = 3414, ItemSequencingOff = 2675,
        ItemOption4Group = 2676, ItemOption4A = 2677, ItemOption4B = 2678, ItemSequencingMode = 3332,
        ItemOrderGroup = 2681, ItemOrderAny = 2682, ItemOrderOn = 2683, ItemOrderList = 2684, ItemUp = 2685,
        ItemDown = 2686, ItemHomeAtSheetOrigin = 2687, ItemMarkAllFirst = 2688, ItemFullCircles = 2689,
        ItemNoArcStubs = 2690, ItemTraverseSpeed = 2691
    };

    MachineNcPage(PropertySheet* sheet, Machine& machine);

    int onInit(WindowMessage& m) override;
    int validate() override;
    void updateEnabling();
    int lineCount();

private:
    int onChanged(WindowMessage& m);
    int onMove(WindowMessage& m);
    void fillOrder(int selected);

    Machine& machine;
};
