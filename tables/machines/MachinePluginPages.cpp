#include "tables/machines/MachinePluginPages.h"

#include "controls/Button.h"
#include "controls/CheckListBox.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/PropertySheet.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "framework/CommonDialogs.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineDefinitions.h"
#include "tables/machines/MachineItemPages.h"
#include "tables/machines/MachinePages.h"
#include "tables/machines/ToolBaseFile.h"
#include "tables/machines/ToolPluginSupport.h"
#include "tables/machines/ToolTable.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace {

enum : int {
    PlugTextPage = 1861, PlugTextNoneChosen = 540, PlugTextNoneChosenCaption = 541, PlugTextUnsupported = 958,
    PlugTextUnsupportedTail = 959, PlugTextFeaturesPage = 2078, PlugTextMissing = 8937,
    PlugTextBrowseTitle = 537, PlugTextNotLoaded = 538, PlugTextNotLoadedCaption = 539, PlugTextFilter = 960,
};

constexpr const char* PlugAutoLoadMark = "*AUTOLOAD*";
constexpr const char* PlugExtension = "VPL";

bool PlugFacts(const char* path, const char* folder, PluginFacts& facts, bool interactive = false)
{
    ToolPluginHooks& hooks = TheToolPluginHooks();
    facts = PluginFacts();
    return hooks.probe && path && *path && hooks.probe(path, folder, interactive, facts);
}

bool PlugFolderThere(const String& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void PlugDropLeadingPoints(String& text)
{
    text.trim(0);
    while (text.length() > 0 && *text.at(1) == '.')
        text.keepRange(2, text.length());
}

}  // namespace

String UnsupportedToolTables(const Machine& machine, const char* toolSupport)
{
    const std::string support(toolSupport ? toolSupport : "");
    String list;
    for (const ToolTable* table : machine.toolTables) {
        if (!table)
            continue;
        const std::string stem = std::string(table->stem.c_str()).substr(0, 3);
        String prefix(stem.c_str());
        if (prefix.equalsNoCase("NT0") || (!stem.empty() && support.find(stem) != std::string::npos))
            continue;
        if (!list.isEmpty())
            list.append(", ");
        list.appendFormat("\"%s\"", table->name.c_str());
    }
    return list;
}

bool ListHoldsKey(const char* list, const char* key)
{
    String rest(list ? list : "");
    String wanted(key ? key : "");
    wanted.trim(0);
    if (wanted.isEmpty())
        return false;
    while (!rest.isEmpty()) {
        String field = rest.takeField(',');
        field.trim(0);
        if (field.equalsNoCase(wanted.c_str()))
            return true;
    }
    return false;
}

std::vector<FeatureLine> SupportedFeatures(const char* featureSupport, const char* enabledKeys)
{
    std::vector<FeatureLine> lines;
    if (!featureSupport || !*featureSupport)
        return lines;
    ToolBaseFile base(1);
    std::vector<ToolBaseFile::Feature> features;
    base.readFeatures(features);
    for (const ToolBaseFile::Feature& feature : features) {
        // Whole keys only: "FT1" is not supported by a plug-in that offers "FT10".
        if (!ListHoldsKey(featureSupport, feature.key.c_str()))
            continue;
        FeatureLine line;
        line.key = feature.key;
        line.label = feature.label;
        line.on = ListHoldsKey(enabledKeys, feature.key.c_str());
        lines.push_back(line);
    }
    return lines;
}

int BrowseForPlugin(Window* owner, Machine& record, const char* startPath, DynPtrArray<String>& paths,
                    DynPtrArray<String>& descriptions, PluginFacts& facts)
{
    Dictionary& texts = TheDictionary();
    String start;
    if (startPath && *startPath) {
        start = startPath;
    } else {
        const String folder = FolderPart(record.pluginPath.c_str(), false);
        if (!record.pluginPath.isEmpty() && PlugFolderThere(folder))
            start = folder;
        else
            ProgramPaths::pathString(start, PathMain);
    }
    String description, pattern;
    description.format("%s (*.%s)", texts.text(PlugTextFilter), PlugExtension);
    pattern.format("*.%s", PlugExtension);
    const char* filters[] = {description.c_str(), pattern.c_str(), nullptr};
    OpenFileDialog dialog(owner, texts.text(PlugTextBrowseTitle), start.c_str(), filters);
    if (!dialog.chosen)
        return -1;
    // The program's own separators, as the plug-in listing stores paths.
    std::string typed(dialog.fileName().c_str());
    std::replace(typed.begin(), typed.end(), '\\', '/');
    const String chosen(typed.c_str());
    if (chosen.isEmpty())
        return -1;
    if (!PlugFacts(chosen.c_str(), record.folderPath().c_str(), facts, true)) {
        FoundationMessage(texts.text(PlugTextNotLoaded), texts.text(PlugTextNotLoadedCaption), HookOk | HookIconInformation);
        return -1;
    }
    paths.insertAt(new String(chosen));
    descriptions.insertAt(new String(facts.description));
    return paths.count() - 1;
}

// ------------------------------------------------------------------------------------------------
// MachinePostProcessorPage

MachinePostProcessorPage::MachinePostProcessorPage(PropertySheet* sheet, Machine& shown)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(PlugTextPage)), machine(shown)
{
    startPlugin = machine.pluginPath;
    listed = ListMachinePlugins(machine, paths, descriptions);
}

MachinePostProcessorPage::~MachinePostProcessorPage()
{
    paths.deleteAllObjects();
    descriptions.deleteAllObjects();
}

int MachinePostProcessorPage::onInit(WindowMessage&)
{
    auto* coordinates = new RadioGroup(this, ItemCoordinateGroup, ItemAbsolute, ItemRelative, &machine.coordinateMode);
    coordinates->onClick(this, &MachinePostProcessorPage::onClicked);
    new NumberEdit(this, ItemOriginX, &machine.originX, 1, 3);
    new NumberEdit(this, ItemOriginY, &machine.originY, 1, 3);
    new CheckBox(this, ItemUnitsForced, &machine.unitsForced);
    new RadioGroup(this, ItemUnitsGroup, ItemMetric, ItemImperial, &machine.ncUnits);
    new NumberEdit(this, ItemScale, &machine.scale, 1, 4);
    new EditBox(this, ItemPrefix, &machine.ncPrefix);
    new EditBox(this, ItemExtension, &machine.ncExtension);
    new CheckBox(this, ItemAutoLoad, &machine.autoLoad);
    onButton(this, &MachinePostProcessorPage::onClicked, ItemUnitsForced);
    onButton(this, &MachinePostProcessorPage::onBrowse, ItemBrowse);

    HWND decimals = GetDlgItem(handle(), ItemDecimals);
    for (const char* item : {"1", "2", "3"})
        SendMessageA(decimals, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    SendMessageA(decimals, CB_SETCURSEL, WPARAM(std::clamp(machine.ncDecimals, 0, 2)), 0);

    HWND combo = GetDlgItem(handle(), ItemPlugin);
    int chosen = -1;
    for (int i = 0; i < descriptions.count(); ++i) {
        SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(descriptions.at(i)->c_str()));
        if (paths.at(i)->equalsNoCase(machine.pluginPath.c_str()))
            chosen = i;
    }
    SendMessageA(combo, CB_SETCURSEL, WPARAM(chosen), 0);
    onCommand(this, &MachinePostProcessorPage::onPluginChosen, ItemPlugin);
    // A plug-in that is not where plug-ins may come from is said to be missing; the user chooses again.
    if (listed == PluginsMissing) {
        String text;
        text.format("%s\n[%s]", TheDictionary().text(PlugTextMissing), machine.pluginPath.c_str());
        SetDlgItemTextA(handle(), ItemMissing, text.c_str());
    }
    ShowWindow(GetDlgItem(handle(), ItemMissing), listed == PluginsMissing ? SW_SHOW : SW_HIDE);
    checkAutoLoad();
    updateEnabling();
    return 1;
}

int MachinePostProcessorPage::chosenIndex()
{
    if (!handle())
        return -1;
    const int index = int(SendDlgItemMessageA(handle(), ItemPlugin, CB_GETCURSEL, 0, 0));
    return index >= 0 && index < paths.count() ? index : -1;
}

String MachinePostProcessorPage::chosenPluginPath()
{
    if (!handle())
        return machine.pluginPath;
    const int index = chosenIndex();
    return index >= 0 ? *paths.at(index) : String();
}

void MachinePostProcessorPage::updateEnabling()
{
    HWND h = handle();
    const bool forced = IsDlgButtonChecked(h, ItemUnitsForced) == BST_CHECKED;
    for (int id : {int(ItemUnitsGroup), int(ItemMetric), int(ItemImperial)})
        EnableWindow(GetDlgItem(h, id), forced);
    const bool absolute = IsDlgButtonChecked(h, ItemAbsolute) == BST_CHECKED;
    for (int id : {int(ItemOriginLabel), int(ItemOriginX), int(ItemOriginY)})
        EnableWindow(GetDlgItem(h, id), absolute);
}

int MachinePostProcessorPage::onClicked(WindowMessage&)
{
    updateEnabling();
    return 0;
}

void MachinePostProcessorPage::checkAutoLoad()
{
    const String path = chosenPluginPath();
    PluginFacts facts;
    if (!PlugFacts(path.c_str(), machine.folderPath().c_str(), facts))
        return;
    const bool offered = facts.toolSupport.find(PlugAutoLoadMark) > 0;
    if (!offered) {
        machine.autoLoad = 0;
        CheckDlgButton(handle(), ItemAutoLoad, BST_UNCHECKED);
    }
    EnableWindow(GetDlgItem(handle(), ItemAutoLoad), offered);
}

int MachinePostProcessorPage::onPluginChosen(WindowMessage& m)
{
    if (HIWORD(m.wParam) != CBN_SELCHANGE)
        return 0;
    const int index = chosenIndex();
    PluginFacts facts;
    if (index >= 0 && PlugFacts(paths.at(index)->c_str(), machine.folderPath().c_str(), facts)) {
        SetDlgItemTextA(handle(), ItemExtension, facts.extension.c_str());
        checkAutoLoad();
    }
    return 0;
}

int MachinePostProcessorPage::onBrowse(WindowMessage&)
{
    const int index = chosenIndex();
    PluginFacts facts;
    const int added = BrowseForPlugin(this, machine, index >= 0 ? paths.at(index)->c_str() : nullptr, paths,
                                      descriptions, facts);
    if (added < 0)
        return 1;
    HWND combo = GetDlgItem(handle(), ItemPlugin);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(descriptions.at(added)->c_str()));
    SendMessageA(combo, CB_SETCURSEL, WPARAM(added), 0);
    SetDlgItemTextA(handle(), ItemExtension, facts.extension.c_str());
    ShowWindow(GetDlgItem(handle(), ItemMissing), SW_HIDE);
    checkAutoLoad();
    return 1;
}

int MachinePostProcessorPage::validate()
{
    Dictionary& texts = TheDictionary();
    const int index = chosenIndex();
    if (index < 0) {
        FoundationMessage(texts.text(PlugTextNoneChosen), texts.text(PlugTextNoneChosenCaption), HookOk | HookIconWarning);
        SetFocus(GetDlgItem(handle(), ItemPlugin));
        return ItemPlugin;
    }
    if (const int refused = CaptionedDialog::validate())
        return refused;
    machine.pluginPath = *paths.at(index);
    const int decimals = int(SendDlgItemMessageA(handle(), ItemDecimals, CB_GETCURSEL, 0, 0));
    if (decimals >= 0)
        machine.ncDecimals = decimals;
    machine.ncPrefix.trim(0);
    PlugDropLeadingPoints(machine.ncExtension);

    PluginFacts facts;
    PlugFacts(machine.pluginPath.c_str(), machine.folderPath().c_str(), facts);
    const String unsupported = UnsupportedToolTables(machine, facts.toolSupport.c_str());
    if (!unsupported.isEmpty()) {
        String text;
        text.format("%s '%s' -\n\n%s\n\n%s.", texts.text(PlugTextUnsupported), descriptions.at(index)->c_str(),
                    unsupported.c_str(), texts.text(PlugTextUnsupportedTail));
        FoundationMessage(text.c_str(), texts.text(TextInformationTitle), HookOk | HookIconInformation);
    }
    return 0;
}

// ------------------------------------------------------------------------------------------------
// MachineFeaturesPage

MachineFeaturesPage::MachineFeaturesPage(PropertySheet* sheet, Machine& shown, MachinePostProcessorPage* page)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(PlugTextFeaturesPage)), machine(shown),
      pluginPage(page)
{
}

int MachineFeaturesPage::onInit(WindowMessage&)
{
    new CheckBox(this, ItemOptionA, &machine.featureOptionA);
    new CheckBox(this, ItemOptionB, &machine.featureOptionB);
    new CheckBox(this, ItemOptionC, &machine.featureOptionC);
    list = new CheckListBox(this, ItemFeatures, nullptr);
    fill();
    return 1;
}

int MachineFeaturesPage::onSetActive()
{
    if (list)
        fill();
    return CaptionedDialog::onSetActive();
}

// The stored keys with the ticks of the lines shown: ticked keys in, unticked ones out.
String MachineFeaturesPage::keysWithTicks()
{
    std::vector<String> result;
    String rest = machine.enabledFeatures;
    while (!rest.isEmpty()) {
        String key = rest.takeField(',');
        key.trim(0);
        bool shown = false;
        for (const String& k : keys)
            shown = shown || k.equalsNoCase(key.c_str());
        if (!key.isEmpty() && !shown)
            result.push_back(key);
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (list->state(int(i)) == 1)
            result.push_back(keys[i]);
    String joined;
    for (const String& key : result)
        joined.appendFormat("%s%s", joined.isEmpty() ? "" : ",", key.c_str());
    return joined;
}

void MachineFeaturesPage::fill()
{
    // Shown again after another plug-in was chosen: the ticks of the last showing still count.
    const String enabled = keysWithTicks();
    const String path = pluginPage ? pluginPage->chosenPluginPath() : machine.pluginPath;
    PluginFacts facts;
    PlugFacts(path.c_str(), machine.folderPath().c_str(), facts);
    list->clear();
    keys.clear();
    for (const FeatureLine& line : SupportedFeatures(facts.featureSupport.c_str(), enabled.c_str())) {
        list->addItem(line.label.c_str(), line.on ? 1 : 0);
        keys.push_back(line.key);
    }
    const bool none = facts.featureSupport.isEmpty();
    ShowWindow(list->handle(), none ? SW_HIDE : SW_SHOW);
    ShowWindow(GetDlgItem(handle(), ItemNoFeatures), none ? SW_SHOW : SW_HIDE);
}

int MachineFeaturesPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    if (!list)
        return 0;
    // Only what the chosen plug-in supports stays: the ticked lines, in list order.
    String enabled;
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (list->state(int(i)) == 1)
            enabled.appendFormat("%s%s", enabled.isEmpty() ? "" : ",", keys[i].c_str());
    machine.enabledFeatures = enabled;
    return 0;
}

void AddMachinePages(PropertySheet& sheet, Machine& machine)
{
    sheet.addPage(new MachineGeneralPage(&sheet, machine));
    sheet.addPage(new MachineNcPage(&sheet, machine));
    auto* pluginPage = new MachinePostProcessorPage(&sheet, machine);
    sheet.addPage(pluginPage);
    if (machine.textToolTable())
        sheet.addPage(new MachineMarkingTextPage(&sheet, machine));
    sheet.addPage(new MachineRemarksPage(&sheet, machine));
    sheet.addPage(new MachineFeaturesPage(&sheet, machine, pluginPage));
    sheet.addPage(new MachineWebCutPage(&sheet, machine));
    sheet.addPage(new MachineRipShearPage(&sheet, machine));
}
