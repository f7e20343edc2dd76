#pragma once
// The export window: a sheet over one export definition of a kind, in which the user starts a new
// definition or loads a saved one, picks its columns, chooses whether and under which name it is saved,
// and where and how its file is written; OK saves and runs it as chosen, over the job or the records the
// calling list had selected.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "exchange/exports/ExportSettings.h"

#include <vector>

class ComboBox;
class EditBox;
class Job;
class PushButton;
class RadioGroup;
class SelectionDialog;

// The first "DBOUT000" to "DBOUT999" with no definition of the kind in the reports folder; DBOUT999 when
// all are taken.
String FirstFreeExportName(int kind);

// A saved definition of a kind: its name and file.
struct SavedExportDefinition {
    String name;
    String path;
};
// The definitions of the kind in the reports folder that load, in the folder's order.
std::vector<SavedExportDefinition> ListExportDefinitions(int kind);

// The kind's column catalogue in the layout the column chooser reads (grouped, filter triples).
const int* ExportCatalogueTable(int kind);

class SelectionExportWindow : public PropertySheet {
public:
    SelectionExportWindow(Window* owner, Job* job, const std::vector<int>& selection, int kind);

    // Runs the sheet modally; on OK saves and runs the definition as chosen. Answers the rows written
    // (0 when nothing ran).
    int runWindow();
    // What OK does once every page has applied its values.
    int finish();
    // "Export (Job Items)" and the like.
    static String caption(int kind);

    Job* job;                      // not owned
    std::vector<int> selection;    // empty: every record
    int kind;
    int32_t saveFlag = 1;
    int32_t runFlag = 0;
    ExportSettings definition;
    String newName;                // the DBOUT name the window opened with
    SelectionDialog* columnPage = nullptr;   // a page of the sheet
};

class ExportLoadPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4127;
    enum : int { ItemChoice = 5314, ItemNew = 5174, ItemSaved = 5175, ItemList = 5176 };

    explicit ExportLoadPage(SelectionExportWindow* window);

    int onInit(WindowMessage& m) override;
    int onSetActive() override;

    // Lists the saved definitions again; answers whether the selection changed.
    bool fill();
    // A saved definition chosen: it replaces the window's; new: the DBOUT name comes back.
    void applyChoice();

    int32_t choice = 0;            // 0 new, 1 saved

private:
    int onChoice(WindowMessage& m);
    int onList(WindowMessage& m);
    void enableList();

    SelectionExportWindow& window;
    std::vector<SavedExportDefinition> saved;
    RadioGroup* choiceGroup = nullptr;   // children of the page
    ComboBox* list = nullptr;
    bool filling = false;
};

class ExportSavePage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4130;
    enum : int { ItemChoice = 5313, ItemDoNotSave = 5188, ItemSave = 5189, ItemName = 5182 };

    explicit ExportSavePage(SelectionExportWindow* window);

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int validate() override;

private:
    int onChoice(WindowMessage& m);

    SelectionExportWindow& window;
    RadioGroup* choiceGroup = nullptr;   // children of the page
    EditBox* nameBox = nullptr;
};

class ExportOutputPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4129;
    enum : int {
        ItemFile = 5179, ItemExtension = 5638, ItemChooseFile = 5181, ItemChooseFolder = 5639, ItemMode = 5642,
        ItemNamedFile = 5640, ItemFolder = 5641, ItemFormat = 5177, ItemSeparatorLabel = 5316, ItemSeparator = 5315,
        ItemRun = 5503
    };

    explicit ExportOutputPage(SelectionExportWindow* window);

    int onInit(WindowMessage& m) override;
    int onSetActive() override;
    int onKillActive(int direction) override;

    // The separators offered, in list order.
    static constexpr char Separators[4] = {'\t', ' ', ',', ';'};

private:
    int onMode(WindowMessage& m);
    int onChooseFile(WindowMessage& m);
    int onChooseFolder(WindowMessage& m);
    void enableForMode();

    SelectionExportWindow& window;
    int32_t separatorIndex = 2;
    RadioGroup* modeGroup = nullptr;   // children of the page
    EditBox* fileBox = nullptr;
    EditBox* extensionBox = nullptr;
    ComboBox* separatorBox = nullptr;
};

// Opens the export window of the kind over the job (and the list's selection) and runs it.
int RunSelectionExportWindow(Window* owner, Job* job, const std::vector<int>& selection, int kind);
