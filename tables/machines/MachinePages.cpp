/*
 * Runs the property pages on which one machine is edited, together with the name, folder and tool
 * order rules behind them. Each page gets a reference to the same kind of record, a Machine, and
 * in onInit hands its controls pointers to that record's fields; what has no such control, like
 * the corner buttons, the combo boxes and the order list, the page fills and reads back itself.
 * Click handlers do little more than call updateEnabling, which works out from the check marks
 * what may be used, so it runs last in onInit too. Leaving the general page can also create or
 * rename the machine's folder on disk.
 */
#include "tables/machines/MachinePages.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "tables/machines/Machine.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

enum : int {
    PageTextBadCharacters = 271, PageTextNameEmpty = 937, PageTextNameTaken = 938, PageTextChooseAnother = 939,
    PageTextFolderNotMade = 294, PageTextFolderNotRenamed = 936, PageTextErrorCaption = 290, PageTextGeneralPage = 8933,
    PageTextWebCutPage = 2582, PageTextHomeCorner = 8934, PageTextStartCorner = 331, PageTextThirdCorner = 913,
    PageTextFourthCorner = 332,
};

// The characters Windows refuses in file names, and the dot besides, so a name such as "Saw.2" is
// turned down.
constexpr const char* PageForbiddenNameCharacters = ".\"><|\\/?:*";
constexpr const char* PageBlockPoint = "Block Point";
// Position of the Block Point entry in the combo box: the four dictionary texts go in first as 0
// to 3. It is also the highest entry onEntryChosen accepts and must agree with the cases of
// cornerOf.
constexpr int PageBlockPointEntry = 4;

// True only for an existing folder; a plain file of that name does not count. The failure value
// has all its bits set, the directory bit included, so it must be ruled out before the bit is
// tested.
bool PageFolderThere(const String& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// A folder path as the platform's rename takes it: backslashes, no trailing separator.
String PagePlatformFolder(const String& path)
{
    std::string text(path.c_str());
    for (char& c : text)
        if (c == '/')
            c = '\\';
    // Takes off repeated separators as well: "C:/data/M1//" ends as "C:\data\M1".
    while (!text.empty() && text.back() == '\\')
        text.pop_back();
    return String(text.c_str());
}

// Asks a temporary Machine carrying the name, so the rule that turns a name into a path stays in
// Machine::folderPath and matches the path validate gets for the real machine.
String PageFolderOfName(const char* name)
{
    Machine probe;
    probe.name = name;
    return probe.folderPath();
}

void PageShowError(const String& text)
{
    FoundationMessage(text.c_str(), TheDictionary().text(PageTextErrorCaption), HookOk | HookIconError);
}

}  // namespace

// Returns an empty string when the name can be used, otherwise the text to show. The checks run
// from cheap to costly: characters, empty name, unchanged name, folder already there, and last a
// trial on the disk, so a call can briefly create a folder.
String MachineNameProblem(const char* name, const char* startName)
{
    Dictionary& dictionary = TheDictionary();
    String text;
    std::string offending;
    // Gathers each forbidden character once, in the order met: "a?b?*" reports "?*".
    for (const char* c = name; *c; ++c)
        if (std::strchr(PageForbiddenNameCharacters, *c) && offending.find(*c) == std::string::npos)
            offending.push_back(*c);
    if (!offending.empty()) {
        text.format("%s :\n\n'%s'", dictionary.text(PageTextBadCharacters), offending.c_str());
        return text;
    }
    if (!*name)
        return String(dictionary.text(PageTextNameEmpty));
    // The unchanged name has to pass before the disk is looked at, because the machine's own
    // folder would otherwise make its name count as taken.
    if (String(name).equals(startName))
        return text;
    const String folder = PageFolderOfName(name);
    if (PageFolderThere(folder)) {
        text.format("%s\n%s", dictionary.text(PageTextNameTaken), dictionary.text(PageTextChooseAnother));
        return text;
    }
    // A name the file system refuses (a device name, a trailing blank) shows when a test folder is made.
    const String platform = PagePlatformFolder(folder);
    if (!CreateDirectoryA(platform.c_str(), nullptr) || !PageFolderThere(folder)) {
        text.format("%s :\n\n'%s'", dictionary.text(PageTextBadCharacters), name);
        return text;
    }
    // The test folder has to go again: validate renames the old folder only while nothing stands
    // at the new path, and a leftover here would make it skip the rename.
    RemoveDirectoryA(platform.c_str());
    return text;
}

// Changes the machine as well as reading it: empty stems and "NT0" in either case are erased from
// toolOrder first. Line n then stands for toolOrder[n], which lets a list box index be passed
// straight to MoveToolOrder. An order of "", "nt0" and two other stems gives two lines and is
// itself cut to two entries.
std::vector<String> ToolOrderLines(Machine& machine)
{
    std::vector<String>& order = machine.toolOrder;
    order.erase(std::remove_if(order.begin(), order.end(),
                               [](const String& stem) { return stem.isEmpty() || stem.equalsNoCase("NT0"); }),
                order.end());
    std::vector<String> lines;
    for (const String& stem : order) {
        String line;
        line.format("%s - %s", Machine::toolTypeName(Machine::toolTypeIndex(stem.c_str(), 0)).c_str(),
                    machine.toolTableNameByStem(stem.c_str()).c_str());
        lines.push_back(line);
    }
    return lines;
}

// Swaps an entry with its neighbour and returns its new index, or -1 with nothing changed when
// there is no such neighbour. With three entries, moving index 1 down swaps 1 and 2 and returns 2;
// moving index 0 up returns -1.
int MoveToolOrder(Machine& machine, int index, bool up)
{
    const int other = up ? index - 1 : index + 1;
    const int count = int(machine.toolOrder.size());
    // The index needs its own test besides the neighbour's: -1, a list box's answer when nothing
    // is selected, would give the valid neighbour 0 when moving down.
    if (index < 0 || index >= count || other < 0 || other >= count)
        return -1;
    std::swap(machine.toolOrder[std::size_t(index)], machine.toolOrder[std::size_t(other)]);
    return other;
}

// Returns a mask in which bit n allows the corner of value n. Entries other than Block Point allow
// all four. Block Point allows just the two corners next to the start corner: a start at bottom
// left, or at the opposite top right, leaves top left and bottom right.
unsigned AllowedCorners(int entry, int startCorner)
{
    if (entry != PageBlockPointEntry)
        return 0xF;
    if (startCorner == CornerBottomLeft || startCorner == CornerTopRight)
        return (1u << CornerTopLeft) | (1u << CornerBottomRight);
    if (startCorner == CornerTopLeft || startCorner == CornerBottomRight)
        return (1u << CornerBottomLeft) | (1u << CornerTopRight);
    return 0x10;   // other values leave the buttons as they are
}

// ------------------------------------------------------------------------------------------------
// MachineGeneralPage

namespace {
// Indexed by the stored corner value, which is also the bit number in the AllowedCorners mask. The
// order here must therefore follow the Corner values; changing it would show and store other
// corners than the machine holds.
const int PageCornerButtons[4] = {MachineGeneralPage::ItemBottomLeft, MachineGeneralPage::ItemTopLeft,
                              MachineGeneralPage::ItemBottomRight, MachineGeneralPage::ItemTopRight};
}

MachineGeneralPage::MachineGeneralPage(PropertySheet* sheet, Machine& shown)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(PageTextGeneralPage)), machine(shown)
{
    // The page opens on entry 0, the home corner, whichever entry was shown last.
    machine.cornerEntryShown = 0;
    // Name and folder are noted before any control can change them. validate needs both to tell
    // whether the name changed and which folder to rename.
    startName = machine.name;
    startFolder = machine.folderPath();
}

// Maps a combo box entry to its field and returns a reference, so callers can both read and assign
// through it. Entry 0 and any number outside 1 to 4 lead to the home corner.
int32_t& MachineGeneralPage::cornerOf(Machine& m, int entry)
{
    switch (entry) {
    case 1: return m.startCorner;
    case 2: return m.cornerEntry3;
    case 3: return m.cornerEntry4;
    case 4: return m.cornerEntry5;
    default: return m.homeCorner;
    }
}

// The controls keep the addresses of fields in machine, so the Machine must stay alive and in
// place as long as the page does. The corner buttons are tied to no field: showCorner sets them,
// and onEntryChosen and validate store them.
int MachineGeneralPage::onInit(WindowMessage&)
{
    new EditBox(this, ItemName, &machine.name);
    new NumberEdit(this, ItemSizeX, &machine.sizeX, 1, 2);
    new NumberEdit(this, ItemSizeY, &machine.sizeY, 1, 2);
    new NumberEdit(this, ItemFeed, &machine.defaultFeed, 1, 2);
    new CheckBox(this, ItemFourthCorner, &machine.fourthCornerOn);
    new CheckBox(this, ItemExclusive, &machine.exclusiveSwitch);
    new CheckBox(this, ItemEndOption, &machine.endOptionOn);
    new CheckBox(this, ItemFirstMode, &machine.firstModeOn);
    new CheckBox(this, ItemSecondMode, &machine.secondModeOn);
    new CheckBox(this, ItemAlign, &machine.alignToCorner);
    new CheckBox(this, ItemOriginFromPick, &machine.originMode);
    entries = new ComboBox(this, ItemEntry);
    Dictionary& dictionary = TheDictionary();
    // The order of adding sets the entry numbers that cornerOf and PageBlockPointEntry rely on,
    // and the entries must be in before one can be selected.
    for (int text : {int(PageTextHomeCorner), int(PageTextStartCorner), int(PageTextThirdCorner), int(PageTextFourthCorner)})
        SendDlgItemMessageA(handle(), ItemEntry, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(dictionary.text(text)));
    SendDlgItemMessageA(handle(), ItemEntry, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(PageBlockPoint));
    SendDlgItemMessageA(handle(), ItemEntry, CB_SETCURSEL, WPARAM(machine.cornerEntryShown), 0);
    showCorner(cornerOf(machine, machine.cornerEntryShown));
    onCommand(this, &MachineGeneralPage::onEntryChosen, ItemEntry);
    for (int id : {int(ItemFirstMode), int(ItemSecondMode), int(ItemFourthCorner), int(ItemExclusive), int(ItemEndOption)})
        onButton(this, &MachineGeneralPage::onSwitchClicked, id);
    onButton(this, &MachineGeneralPage::onSettings, ItemEndSettings);
    onButton(this, &MachineGeneralPage::onSettings, ItemFirstSettings);
    onButton(this, &MachineGeneralPage::onSettings, ItemSecondSettings);
    updateEnabling();
    return 1;
}

// One handler serves three buttons: the low word of wParam carries the id of the one clicked. Each
// dialog works on the page's own machine.
int MachineGeneralPage::onSettings(WindowMessage& m)
{
    switch (int(m.wParam & 0xFFFF)) {
    case ItemEndSettings: {
        OptionSettingsDialog dialog(this, machine);
        dialog.run(1);
        break;
    }
    case ItemFirstSettings: {
        FirstModeDialog dialog(this, machine);
        dialog.run(1);
        break;
    }
    case ItemSecondSettings: {
        SecondModeDialog dialog(this, machine);
        dialog.run(1);
        break;
    }
    default: break;
    }
    return 1;
}

// With no button checked it returns the stored value, so a caller that writes the result back
// leaves the field as it was.
int MachineGeneralPage::shownCorner()
{
    for (int corner = 0; corner < 4; ++corner)
        if (IsDlgButtonChecked(handle(), PageCornerButtons[corner]) == BST_CHECKED)
            return corner;
    return cornerOf(machine, machine.cornerEntryShown);
}

// A value outside 0 to 3 clears all four buttons; shownCorner then falls back on the stored value,
// so that value survives being shown.
void MachineGeneralPage::showCorner(int corner)
{
    for (int i = 0; i < 4; ++i)
        CheckDlgButton(handle(), PageCornerButtons[i], i == corner ? BST_CHECKED : BST_UNCHECKED);
}

// Saves the corner of the entry being left, then shows that of the entry chosen.
int MachineGeneralPage::onEntryChosen(WindowMessage& m)
{
    if (HIWORD(m.wParam) != CBN_SELCHANGE)
        return 0;
    const int entry = int(SendDlgItemMessageA(handle(), ItemEntry, CB_GETCURSEL, 0, 0));
    // An empty selection comes back as -1 and must not become cornerEntryShown.
    if (entry < 0 || entry > PageBlockPointEntry)
        return 1;
    // Must come before cornerEntryShown changes, since the buttons still show the old entry. Going
    // from entry 0 to 1 with the top left button checked stores 1 in homeCorner, and only then is
    // startCorner shown.
    cornerOf(machine, machine.cornerEntryShown) = shownCorner();
    machine.cornerEntryShown = entry;
    showCorner(cornerOf(machine, entry));
    updateEnabling();
    return 1;
}

int MachineGeneralPage::onSwitchClicked(WindowMessage&)
{
    updateEnabling();
    return 0;
}

// Works from the check marks on screen, not the machine's fields, so it is right straight after a
// click. Setting a mark with CheckDlgButton sends no click message, so it does not call itself
// again.
void MachineGeneralPage::updateEnabling()
{
    HWND h = handle();
    auto checked = [h](int id) { return IsDlgButtonChecked(h, id) == BST_CHECKED; };
    EnableWindow(GetDlgItem(h, ItemEndSettings), checked(ItemEndOption));
    EnableWindow(GetDlgItem(h, ItemFirstSettings), checked(ItemFirstMode));
    EnableWindow(GetDlgItem(h, ItemSecondSettings), checked(ItemSecondMode));
    // The fourth corner and exclusive switches shut each other out: the checked one disables the
    // other, and the user has to clear it first. Should both be set in the machine, the fourth
    // corner wins, because exclusive is cleared here before it is tested below.
    if (checked(ItemFourthCorner))
        CheckDlgButton(h, ItemExclusive, BST_UNCHECKED);
    EnableWindow(GetDlgItem(h, ItemExclusive), !checked(ItemFourthCorner));
    if (checked(ItemExclusive))
        CheckDlgButton(h, ItemFourthCorner, BST_UNCHECKED);
    EnableWindow(GetDlgItem(h, ItemFourthCorner), !checked(ItemExclusive));
    // The start corner as the radio buttons show it when entry 2 is the one shown.
    const int start = machine.cornerEntryShown == 1 ? shownCorner() : machine.startCorner;
    // For Block Point the start corner comes from the machine; onEntryChosen has stored it by then
    // if it was changed on the buttons.
    const unsigned allowed = AllowedCorners(machine.cornerEntryShown, start);
    // A mask above 0xF names no corners, and the buttons then keep the state they have.
    if (allowed <= 0xF)
        for (int corner = 0; corner < 4; ++corner)
            EnableWindow(GetDlgItem(h, PageCornerButtons[corner]), (allowed >> corner) & 1u);
}

// Returns 0 to accept, or a nonzero value to refuse. The typed name is checked first, straight
// from the edit box; then the base class checks the controls; the disk is touched last, so a
// refused entry leaves the machine's folder where it was.
int MachineGeneralPage::validate()
{
    String typed;
    if (HWND edit = GetDlgItem(handle(), ItemName)) {
        char text[256] = {};
        GetWindowTextA(edit, text, int(sizeof text));
        typed = text;
    }
    const String problem = MachineNameProblem(typed.c_str(), startName.c_str());
    if (!problem.isEmpty()) {
        PageShowError(problem);
        SetFocus(GetDlgItem(handle(), ItemName));
        return ItemName;
    }
    if (const int refused = CaptionedDialog::validate())
        return refused;
    // Entries left earlier were stored by onEntryChosen; the one still on view is stored only
    // here.
    cornerOf(machine, machine.cornerEntryShown) = shownCorner();

    // Taken after the base class has run, so that the path is built from the accepted name.
    const String newFolder = machine.folderPath();
    // Shared ending for a failed folder operation. It puts the old name back, so that the machine
    // does not carry a name whose folder could not be made, and hands validate the id of the name
    // box to return.
    auto refuse = [&](const String& text) {
        PageShowError(text);
        machine.name = startName;
        SetFocus(GetDlgItem(handle(), ItemName));
        return int(ItemName);
    };
    Dictionary& dictionary = TheDictionary();
    // With no old folder there is nothing to rename: the new one is created, or used as it is when
    // it already exists.
    if (!PageFolderThere(startFolder)) {
        if (!PageFolderThere(newFolder) && !CreateDirectoryA(PagePlatformFolder(newFolder).c_str(), nullptr)) {
            String text;
            text.format("%s\n\n%s", dictionary.text(PageTextFolderNotMade), newFolder.c_str());
            return refuse(text);
        }
        return 0;
    }
    // MoveFileA fails when the target exists, so a rename is tried only for a changed name whose
    // folder is not there yet.
    if (machine.name.equals(startName) || PageFolderThere(newFolder))
        return 0;
    const String from = PagePlatformFolder(startFolder), to = PagePlatformFolder(newFolder);
    if (!MoveFileA(from.c_str(), to.c_str())) {
        String text;
        text.format("%s\n  %s\n->\n  %s", dictionary.text(PageTextFolderNotRenamed), from.c_str(), to.c_str());
        return refuse(text);
    }
    return 0;
}

// ------------------------------------------------------------------------------------------------
// MachineWebCutPage

MachineWebCutPage::MachineWebCutPage(PropertySheet* sheet, Machine& shown)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(PageTextWebCutPage)), machine(shown)
{
    // A spacing that is zero or negative is worked out from the count: a sizeX of 3000 and a count
    // of 4 give 750. A positive spacing is kept, and a count of zero is passed over, which also
    // avoids dividing by it. This happens in the constructor, so the edit boxes made in onInit
    // start from the result.
    if (machine.webCutSpacingX <= 0 && machine.webCutCountX > 0)
        machine.webCutSpacingX = machine.sizeX / machine.webCutCountX;
    if (machine.webCutSpacingY <= 0 && machine.webCutCountY > 0)
        machine.webCutSpacingY = machine.sizeY / machine.webCutCountY;
}

int MachineWebCutPage::onInit(WindowMessage&)
{
    new CheckBox(this, ItemOn, &machine.webCutOn);
    new CheckBox(this, ItemOption, &machine.webCutOption);
    auto* by = new RadioGroup(this, ItemByGroup, ItemBySpacing, ItemByCount, &machine.webCutByCount);
    by->onClick(this, &MachineWebCutPage::onChanged);
    new NumberEdit(this, ItemSpacingX, &machine.webCutSpacingX, 1, 2);
    new NumberEdit(this, ItemSpacingY, &machine.webCutSpacingY, 1, 2);
    // The upper bound is the largest value of a signed 32-bit integer.
    new IntEdit(this, ItemCountX, &machine.webCutCountX, 1, 2147483647.0);
    new IntEdit(this, ItemCountY, &machine.webCutCountY, 1, 2147483647.0);
    new RadioGroup(this, ItemChoiceGroup, ItemChoiceA, ItemChoiceB, &machine.webCutChoice);
    new NumberEdit(this, ItemValue, &machine.webCutValue, 1, 2);
    for (int id : {int(ItemOn), int(ItemOption)})
        onButton(this, &MachineWebCutPage::onChanged, id);
    updateEnabling();
    return 1;
}

int MachineWebCutPage::onChanged(WindowMessage&)
{
    updateEnabling();
    return 0;
}

// The controls open in steps: ItemOn opens the option, the value and the choice; the option opens
// the by-spacing or by-count pair; that pair opens either the counts or the spacings. With ItemOn
// unchecked all the others are disabled, but their marks and values stay and are back when it is
// checked again.
void MachineWebCutPage::updateEnabling()
{
    HWND h = handle();
    auto checked = [h](int id) { return IsDlgButtonChecked(h, id) == BST_CHECKED; };
    auto enable = [h](int id, bool on) { EnableWindow(GetDlgItem(h, id), on); };
    const bool on = checked(ItemOn), option = on && checked(ItemOption), byCount = checked(ItemByCount);
    for (int id : {int(ItemOption), int(ItemValue), int(ItemChoiceGroup), int(ItemChoiceA), int(ItemChoiceB)})
        enable(id, on);
    for (int id : {int(ItemByGroup), int(ItemBySpacing), int(ItemByCount)})
        enable(id, option);
    enable(ItemCountX, option && byCount);
    enable(ItemCountY, option && byCount);
    enable(ItemSpacingX, option && !byCount);
    enable(ItemSpacingY, option && !byCount);
}

// ------------------------------------------------------------------------------------------------
// MachineRipShearPage

namespace {
enum : int { PageTextRipShearPage = 11202 };
// A limit is a length from 0 up, bounded as the page's counts are.
constexpr double PageLargestRipLimit = 2147483647.0;
}

MachineRipShearPage::MachineRipShearPage(PropertySheet* sheet, Machine& shown)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(PageTextRipShearPage)), machine(shown)
{
}

// The controls named across work on the ripY fields, those named along on the ripX fields; keep
// the two sets apart when adding one.
int MachineRipShearPage::onInit(WindowMessage&)
{
    MachineRipSettings& rip = machine.rip;
    new CheckBox(this, ItemAcross, &rip.ripY);
    new NumberEdit(this, ItemAcrossLimit, &rip.ripYLimit, 1, 2, 0, PageLargestRipLimit);
    new RadioGroup(this, ItemAcrossGroup, ItemAcrossAbove, ItemAcrossBelow, &rip.ripYAtBottom);
    new CheckBox(this, ItemAcrossSecond, &rip.ripYSecond);
    new CheckBox(this, ItemAcrossProfile, &rip.ripYProfile);
    new CheckBox(this, ItemAlong, &rip.ripX);
    new NumberEdit(this, ItemAlongLimit, &rip.ripXLimit, 1, 2, 0, PageLargestRipLimit);
    new RadioGroup(this, ItemAlongGroup, ItemAlongLeft, ItemAlongRight, &rip.ripXAtRight);
    new CheckBox(this, ItemAlongSecond, &rip.ripXSecond);
    new CheckBox(this, ItemAlongProfile, &rip.ripXProfile);
    onButton(this, &MachineRipShearPage::onChanged, ItemAcross);
    onButton(this, &MachineRipShearPage::onChanged, ItemAlong);
    updateEnabling();
    return 1;
}

int MachineRipShearPage::onChanged(WindowMessage&)
{
    updateEnabling();
    return 0;
}

// Treats both halves of the page alike, each governed by its own first check box.
void MachineRipShearPage::updateEnabling()
{
    HWND h = handle();
    for (int first : {int(ItemAcross), int(ItemAlong)}) {
        // Counts on the dialog template: the five dependent controls must carry the five ids
        // directly after their switch. A control added or renumbered there has to keep to this run
        // or be enabled separately.
        const bool on = IsDlgButtonChecked(h, first) == BST_CHECKED;
        // The group box keeps its caption readable; the controls after the switch follow it.
        for (int id = first + 1; id <= first + 5; ++id)
            EnableWindow(GetDlgItem(h, id), on);
    }
}

// ------------------------------------------------------------------------------------------------
// The settings dialogs of the general page

OptionSettingsDialog::OptionSettingsDialog(Window* parent, Machine& shown)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), machine(shown)
{
    setFlags(DialogCentre);
}

int OptionSettingsDialog::onInit(WindowMessage&)
{
    new NumberEdit(this, ItemValue, &machine.endOptionValue, 1, 2);
    new RadioGroup(this, ItemChoiceGroup, ItemChoiceA, ItemChoiceB, &machine.endOptionChoice);
    return 1;
}

// One class serves both modes: modeItems says which controls to use, and first selects the set of
// machine fields they are tied to.
ModeSettingsDialog::ModeSettingsDialog(Window* parent, int templateId, const ModeSettingsItems& modeItems,
                                       Machine& shown, bool first)
    : FormDialog(parent, ResourceRef(templateId), 1, 1), items(modeItems), machine(shown), firstMode(first)
{
    setFlags(DialogCentre);
}

int ModeSettingsDialog::onInit(WindowMessage&)
{
    Machine& m = machine;
    new NumberEdit(this, items.value, firstMode ? &m.firstModeValue : &m.secondModeValue, 1, 2);
    // Only the first button's id of each pair is passed in; the second is taken as that id plus
    // one, so the two must be numbered next to each other in the template.
    new RadioGroup(this, items.kindGroup, items.kindA, items.kindA + 1, firstMode ? &m.firstModeChoiceA : &m.secondModeChoiceA);
    auto* order = new RadioGroup(this, items.orderGroup, items.orderA, items.orderA + 1,
                                 firstMode ? &m.firstModeChoiceB : &m.secondModeChoiceB);
    new CheckBox(this, items.extra, firstMode ? &m.firstModeExtra : &m.secondModeExtra);
    // The extra box depends on this choice, so each click on it has the box worked out again.
    order->onClick(this, &ModeSettingsDialog::onOrderChanged);
    updateExtra();
    return 1;
}

int ModeSettingsDialog::onOrderChanged(WindowMessage&)
{
    updateExtra();
    return 0;
}

// The extra is open only with the second order choice, and only while the other mode is not using
// its own. If the second mode is on with its extra set, the first mode's is refused whatever the
// choice; if the second mode is off, its stored extra does not count.
bool ModeSettingsDialog::extraAllowed(const Machine& m, bool first, bool secondChoice)
{
    const bool otherBoth = first ? (m.secondModeOn && m.secondModeExtra) : (m.firstModeOn && m.firstModeExtra);
    return secondChoice && !otherBoth;
}

// A box that may not be used is cleared as well as disabled, so that no hidden check mark is kept.
// Picking the first choice and then the second again therefore brings the box back empty.
void ModeSettingsDialog::updateExtra()
{
    const bool allowed = extraAllowed(machine, firstMode, IsDlgButtonChecked(handle(), items.orderA + 1) == BST_CHECKED);
    if (!allowed)
        CheckDlgButton(handle(), items.extra, BST_UNCHECKED);
    EnableWindow(GetDlgItem(handle(), items.extra), allowed);
}

// The ids and the closing flag belong together: true makes the base class edit the first mode's
// fields and look to the second mode for a conflict. SecondModeDialog passes false for the
// reverse.
FirstModeDialog::FirstModeDialog(Window* parent, Machine& machine)
    : ModeSettingsDialog(parent, TemplateId, {5105, 5106, 5107, 5109, 5110, 5318}, machine, true)
{
}

SecondModeDialog::SecondModeDialog(Window* parent, Machine& machine)
    : ModeSettingsDialog(parent, TemplateId, {5113, 5114, 5115, 5117, 5118, 5317}, machine, false)
{
}

// ------------------------------------------------------------------------------------------------
// MachineNcPage

namespace {
enum : int { PageTextNcPage = 1865, PageTextSequenceFirst = 4225, PageTextSequenceSecond = 4150,
             PageTextSequenceThird = 4224 };
// A speed beyond any machine's, so that a slip of the keyboard is refused rather than stored.
constexpr double PageLargestTraverseSpeed = 1.0e9;
}

MachineNcPage::MachineNcPage(PropertySheet* sheet, Machine& shown)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(PageTextNcPage)), machine(shown)
{
}

int MachineNcPage::onInit(WindowMessage&)
{
    new CheckBox(this, ItemOption1, &machine.ncOption1);
    new CheckBox(this, ItemPreKerfed, &machine.preKerfed);
    new CheckBox(this, ItemOption7, &machine.ncOption7);
    new CheckBox(this, ItemSequencingOff, &machine.sequencingOff);
    new RadioGroup(this, ItemOption4Group, ItemOption4A, ItemOption4B, &machine.ncOption4);
    auto* order = new RadioGroup(this, ItemOrderGroup, ItemOrderAny, ItemOrderOn, &machine.toolOrderOn);
    order->onClick(this, &MachineNcPage::onChanged);
    MachineNcSwitches& nc = machine.ncSwitches;
    new CheckBox(this, ItemHomeAtSheetOrigin, &nc.homeAtSheetOrigin);
    new CheckBox(this, ItemMarkAllFirst, &nc.markAllFirst);
    new CheckBox(this, ItemFullCircles, &nc.fullCircles);
    new CheckBox(this, ItemNoArcStubs, &nc.noArcStubs);
    new NumberEdit(this, ItemTraverseSpeed, &nc.traverseSpeed, 1, 2, 0, PageLargestTraverseSpeed);
    // The position of each text is the value kept in sequencingMode, 0 to 2, so the order must not
    // change.
    for (int text : {int(PageTextSequenceFirst), int(PageTextSequenceSecond), int(PageTextSequenceThird)})
        SendDlgItemMessageA(handle(), ItemSequencingMode, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TheDictionary().text(text)));
    // A stored value out of range would select nothing. Clamped, 7 shows the third entry and -1
    // the first, and validate then stores the entry shown.
    SendDlgItemMessageA(handle(), ItemSequencingMode, CB_SETCURSEL, WPARAM(std::clamp(machine.sequencingMode, 0, 2)), 0);
    for (int id : {int(ItemSequencingOff), int(ItemPreKerfed)})
        onButton(this, &MachineNcPage::onChanged, id);
    onButton(this, &MachineNcPage::onMove, ItemUp);
    onButton(this, &MachineNcPage::onMove, ItemDown);
    // The list is filled before updateEnabling, which counts its lines; -1 leaves no line
    // selected.
    fillOrder(-1);
    updateEnabling();
    return 1;
}

// Rebuilds the whole list from the machine and selects the given line. ToolOrderLines drops
// unusable stems on the way, so list positions and toolOrder positions agree afterwards, as onMove
// requires.
void MachineNcPage::fillOrder(int selected)
{
    HWND list = GetDlgItem(handle(), ItemOrderList);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (const String& line : ToolOrderLines(machine))
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageA(list, LB_SETCURSEL, WPARAM(selected), 0);
}

int MachineNcPage::lineCount()
{
    return int(SendDlgItemMessageA(handle(), ItemOrderList, LB_GETCOUNT, 0, 0));
}

int MachineNcPage::onChanged(WindowMessage&)
{
    updateEnabling();
    return 0;
}

// Changes the machine's order at once rather than in validate, then refills the list with the
// moved line selected, so repeated clicks carry the same tool on. With no selection, or at either
// end of the list, it only beeps.
int MachineNcPage::onMove(WindowMessage& m)
{
    const int selected = int(SendDlgItemMessageA(handle(), ItemOrderList, LB_GETCURSEL, 0, 0));
    const int moved = MoveToolOrder(machine, selected, int(m.wParam & 0xFFFF) == ItemUp);
    if (moved < 0) {
        MessageBeep(MB_OK);
        return 1;
    }
    fillOrder(moved);
    return 1;
}

// Three things decide: the pre-kerfed switch opens option 7, the sequencing switch closes the
// rest, and the order controls also need at least two lines to put in order.
void MachineNcPage::updateEnabling()
{
    HWND h = handle();
    auto checked = [h](int id) { return IsDlgButtonChecked(h, id) == BST_CHECKED; };
    auto enable = [h](int id, bool on) { EnableWindow(GetDlgItem(h, id), on); };
    enable(ItemOption7, checked(ItemPreKerfed));
    const bool off = checked(ItemSequencingOff);
    const bool several = lineCount() > 1;
    // With fewer than two lines there is nothing to order, so the field and both buttons go back
    // to the any-order choice together. While sequencing is off this is skipped and the stored
    // choice is left alone.
    if (!off && !several) {
        machine.toolOrderOn = 0;
        CheckDlgButton(h, ItemOrderAny, BST_CHECKED);
        CheckDlgButton(h, ItemOrderOn, BST_UNCHECKED);
    }
    for (int id : {int(ItemOption4Group), int(ItemOption4A), int(ItemOption4B), int(ItemSequencingMode)})
        enable(id, !off);
    for (int id : {int(ItemOrderGroup), int(ItemOrderAny), int(ItemOrderOn)})
        enable(id, !off && several);
    // Tested after the reset above, so it sees the corrected buttons. With three lines, sequencing
    // in use and ItemOrderOn checked, the list and both move buttons are open.
    const bool listOn = !off && several && checked(ItemOrderOn);
    for (int id : {int(ItemOrderList), int(ItemUp), int(ItemDown)})
        enable(id, listOn);
}

int MachineNcPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    // The combo box is tied to no field, so it is read here, once the base class has accepted the
    // page. Without a selection the answer is -1 and the stored mode stays.
    const int mode = int(SendDlgItemMessageA(handle(), ItemSequencingMode, CB_GETCURSEL, 0, 0));
    if (mode >= 0)
        machine.sequencingMode = mode;
    return 0;
}
