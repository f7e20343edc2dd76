#pragma once
// The decoiler window: a property sheet on the first decoiler settings with the general page (processor,
// name, output folder and file name) and the seams and connectors pages, which edit the processor's options
// of those tables through the option dialog. Each page that asks the processor loads its own instance.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "database/SortOrderDialog.h"
#include "foundation/String.h"
#include "nc/DecoilerPlugin.h"

#include <cstdint>
#include <memory>
#include <vector>

class DecoilerSettings;

// One option of the seams (two) or connectors (three) that a processor takes: its choices (count -1: any
// whole number), the dictionary texts of the choices, and its heading.
struct DecoilerOption {
    int index = 0;          // 0-based option of the record
    int count = 0;
    int heading = 0;
    std::vector<int> texts;
};

// The options the processor takes, for the seam table or the connector table.
std::vector<DecoilerOption> DecoilerOptionsOf(DecoilerPlugin& plugin, bool connectors);
// A stored value as the list shows it: its choice's text, or the number when it lies outside the choices.
String DecoilerOptionText(const DecoilerOption& option, int value);
// The option's field of the table's record (1-based); null without one.
int32_t* DecoilerOptionField(bool connectors, int record, int option);

class DecoilerGeneralPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4109;
    enum : int {
        ItemPlugin = 5005, ItemBrowse = 5006, ItemName = 5007, ItemOwnFolder = 5008, ItemCncFolder = 5009,
        ItemFolder = 5010, ItemBrowseFolder = 5011, ItemOwnName = 5012, ItemJobName = 5013, ItemFileName = 5014,
        ItemExtension = 5015
    };
    DecoilerGeneralPage(PropertySheet* sheet, DecoilerSettings& settings);

    int onInit(WindowMessage& m) override;
    int onKillActive(int direction) override;
    int validate() override;
    int onCancel() override;

    // The listed processors' paths, in the combo box's order.
    const std::vector<String>& listedPaths() const { return paths; }

private:
    void fillPlugins();
    void followChoices();
    String chosenPath();
    int onBrowse(WindowMessage& m);
    int onBrowseFolder(WindowMessage& m);
    int onChoice(WindowMessage& m);

    DecoilerSettings& settings;
    String startPath;
    String name, folder, fileName, extension;
    std::vector<String> paths;
};

class DecoilerTablePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4111;
    enum : int { ItemHint = 5022, ItemList = 5023, ItemEdit = 5024 };
    DecoilerTablePage(PropertySheet* sheet, DecoilerSettings& settings, bool connectors);

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int validate() override;
    int onContextMenu(WindowMessage& m) override;

    // The 1-based records of the selected rows.
    std::vector<int> selectedRecords();
    // Edits the options of the selected records in the option dialog; 1 on OK.
    int editSelected();

private:
    void reload();
    int onEdit(WindowMessage& m);

    DecoilerSettings& settings;
    bool connectors;
    std::unique_ptr<DecoilerPlugin> plugin;
    std::vector<DecoilerOption> options;
    std::vector<int> rows;   // the record of each row
    bool changed = false;
};

// Remainders and their minimum, the connector offset test of shapes 2, 3 and 4, the sheet allowance.
class DecoilerOptionsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4135;
    enum : int {
        ItemRemainders = 5224, ItemMinimum = 5225, ItemOffsetTest = 5216, ItemShapeTest = 5217, ItemShapeLimit = 5218,
        ItemSheetAllowance = 5331
    };
    DecoilerOptionsPage(PropertySheet* sheet, DecoilerSettings& settings);
    int onInit(WindowMessage& m) override;

private:
    int onSwitch(WindowMessage& m);
    void follow();
    DecoilerSettings& settings;
};

// The extra option codes the processor offers, ticked when the settings hold them.
class DecoilerExtraOptionsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 8360;   // 4170 is another page's template here
    enum : int { ItemList = 5446 };
    DecoilerExtraOptionsPage(PropertySheet* sheet, DecoilerSettings& settings);
    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int validate() override;

    const std::vector<int32_t>& shownCodes() const { return codes; }

private:
    void fill();
    std::vector<int32_t> marked();
    DecoilerSettings& settings;
    class CheckListBox* list = nullptr;
    std::vector<int32_t> codes;
};

class DecoilerOptionDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4136;
    enum : int { ItemTitle = 5400, ItemLabel = 5401, ItemChoice = 5404 };
    DecoilerOptionDialog(Window* parent, bool connectors, const std::vector<DecoilerOption>& options,
                         const std::vector<int>& records);

    int onInit(WindowMessage& m) override;
    int validate() override;
    bool accepted = false;

private:
    // Whether the selected records hold different values of the option.
    bool differ(const DecoilerOption& option) const;

    bool connectors;
    std::vector<DecoilerOption> options;
    std::vector<int> records;
};

class DecoilerWindow : public PropertySheet {
public:
    static constexpr int TitleText = 2462;
    DecoilerWindow(Window* owner, DecoilerSettings& settings);
    // After run: OK reached every page.
    bool confirmed();

    DecoilerGeneralPage* general = nullptr;   // the sheet's
    DecoilerTablePage* seams = nullptr;
    DecoilerTablePage* connectors = nullptr;
    SortOrderDialog* itemSort = nullptr;
    SortOrderDialog* sheetSort = nullptr;
    DecoilerOptionsPage* options = nullptr;
    DecoilerExtraOptionsPage* extra = nullptr;
};

// Before a run: the output path (edit or save-file dialog) and whether the nested sheets go too.
class DecoilerOutputDialog : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4110;
    enum : int { ItemSheets = 5018, ItemBrowse = 5019, ItemPath = 5020, ItemSettings = 5021 };
    DecoilerOutputDialog(Window* parent, const char* path, int includeSheets, const DecoilerSettings& settings);

    int onInit(WindowMessage& m) override;
    int validate() override;

    String path;
    int includeSheets = 0;
    bool accepted = false;

private:
    int onBrowse(WindowMessage& m);
    String settingsName;
};

// The window on the database's first decoiler settings; saved when confirmed. 1 when saved.
int RunDecoilerWindow(Window* owner);
