#pragma once
// The machine sheet's post-processor page (the plug-in among those beside the machine's own, coordinates,
// units, NC file naming, automatic loading) and its features page (the optional features of TOOLBASE.TXT
// that the chosen plug-in supports). Each plug-in is asked through the NC layer's host, loaded and unloaded
// at once.

#include "controls/CaptionedDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <vector>

class CheckListBox;
class Machine;
class PropertySheet;
struct PluginFacts;

// Every page of the machine's property sheet in their order: general, NC, post-processor, marking text (a
// machine with a text tool only), remarks, features (following the post-processor page's plug-in), web cut.
void AddMachinePages(PropertySheet& sheet, Machine& machine);

// The machine's tool tables the plug-in's tool support text does not name (by the first three characters
// of their stems; "NT0" never counts), each in double quotes, joined by ", "; empty when all are supported.
String UnsupportedToolTables(const Machine& machine, const char* toolSupport);

// Whether the comma list holds the key as one of its fields (blanks around fields and case ignored).
bool ListHoldsKey(const char* list, const char* key);

// The lines of TOOLBASE.TXT's [Features] the plug-in supports, in file order, each with whether the
// machine's stored keys hold it.
struct FeatureLine {
    String key;
    String label;
    bool on = false;
};
std::vector<FeatureLine> SupportedFeatures(const char* featureSupport, const char* enabledKeys);

// The open-file dialog for a plug-in file, starting at startPath's folder, else the folder of the record's
// plug-in when it exists, else the program folder. A chosen file is loaded with its errors shown; when it
// loads its path and description join the lists and its facts are given (the answer is its index), else
// the "not loaded" information is shown. -1 when nothing was added.
int BrowseForPlugin(Window* owner, Machine& record, const char* startPath, DynPtrArray<String>& paths,
                    DynPtrArray<String>& descriptions, PluginFacts& facts);

class MachinePostProcessorPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4077;
    enum : int {
        ItemPlugin = 4812, ItemBrowse = 4813, ItemCoordinateGroup = 4814, ItemAbsolute = 4815, ItemRelative = 4816,
        ItemOriginLabel = 4831, ItemOriginX = 4834, ItemOriginY = 4835, ItemUnitsForced = 4817, ItemUnitsGroup = 4826,
        ItemMetric = 4818, ItemImperial = 4819, ItemScale = 4820, ItemPrefix = 5034, ItemExtension = 4824,
        ItemDecimals = 4822, ItemAutoLoad = 4827, ItemMissing = 4830
    };

    // Remembers the plug-in and lists the plug-ins beside it.
    MachinePostProcessorPage(PropertySheet* sheet, Machine& machine);
    ~MachinePostProcessorPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    void updateEnabling();

    // The plug-in chosen on the page while it is open, else the machine's.
    String chosenPluginPath();
    int pluginState() const { return listed; }

private:
    int onPluginChosen(WindowMessage& m);
    int onBrowse(WindowMessage& m);
    int onClicked(WindowMessage& m);
    // Enables the automatic-load box for a plug-in that asks for it, clears field 39 for one that loads
    // without; one that does not load changes nothing.
    void checkAutoLoad();
    int chosenIndex();

    Machine& machine;
    String startPlugin;
    DynPtrArray<String> paths;
    DynPtrArray<String> descriptions;
    int listed = 0;
};

class MachineFeaturesPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4838;
    enum : int { ItemFeatures = 4839, ItemNoFeatures = 4840, ItemOptionA = 5392, ItemOptionB = 5393, ItemOptionC = 5633 };

    // pluginPage: the sheet's post-processor page, whose chosen plug-in decides the features (may be null).
    MachineFeaturesPage(PropertySheet* sheet, Machine& machine, MachinePostProcessorPage* pluginPage);

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int validate() override;
    // The keys of the lines shown, in list order.
    const std::vector<String>& shownKeys() const { return keys; }

private:
    void fill();
    String keysWithTicks();

    Machine& machine;
    MachinePostProcessorPage* pluginPage;
    CheckListBox* list = nullptr;
    std::vector<String> keys;
};
