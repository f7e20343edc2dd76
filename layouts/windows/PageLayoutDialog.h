#pragma once
// The editor of the worksheet layouts: report templates laid out freely on a page, printed as job
// worksheets (".WZN", print type 9) or part worksheets (".PWN", type 13). It lists the layouts of its type
// found in the reports folder, edits one at a time in a layout editor with a tree of report fields, and
// makes, copies, saves under another name, deletes and previews them. A read-only layout file is loaded and
// previewed but never written, and nothing is written without the right to change templates.

#include "controls/FormDialog.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"
#include "layouts/ChildAnchors.h"
#include "layouts/ReportTemplate.h"

#include <windows.h>

#include <memory>
#include <vector>

class ComboBox;
class FieldConditionEditor;
class FieldRemoveTarget;
class Job;
class LayoutEditorWindow;
class PrinterDC;
class ReportFieldTree;
class ReportSettings;
class ToolTip;
class WorksheetKind;

class PageLayoutDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4105;
    enum : int {
        ItemLayouts = 4965, ItemNew = 4969, ItemSaveAs = 4970, ItemPageSetup = 5364, ItemPageOption = 5424,
        ItemFieldList = 5243, ItemPreview = 5312, ItemDelete = 4971, ItemCondition = 4991, ItemEditorArea = 4972,
        ItemTree = 4966, ItemRemovePlace = 4968, ItemHint = 4967
    };

    // printType 9 (with the open job or null) or 13 (the part editor's, without a job). Nothing is owned.
    PageLayoutDialog(Window* parent, ReportSettings* settings, int printType, Job* job);
    ~PageLayoutDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;
    void onDestroy() override;
    // The editor takes the size change; the tree keeps to the right, the buttons below to the bottom.
    int onSize(WindowMessage& m) override;

    // ".WZN" for type 9, ".PWN" for type 13, else empty.
    String extension() const;
    // 1 with nothing to save (no current layout, a read-only one) or when the save worked.
    int saveCurrent();
    // The combo's selection loaded; with ask (a user's choice) the current layout is saved first, and a
    // failed save asks whether to leave it.
    void loadSelection(bool ask);
    void updateTitle();

    // The buttons' commands, as they run them; a chosen name given skips the file dialog (tests).
    void newLayout();
    void saveAs(const char* chosen);
    void deleteLayout();
    void preview();
    // The label stock and printer of the template through the label sheet dialog; on OK the editor shows
    // the page anew.
    void pageSetup();
    // The fields the worksheet's items sort by, chosen on a sheet of the report fields.
    void fieldList();
    // One worksheet per job item or per unit of its quantity (the template's copies by quantity).
    void pageOption();

    int layoutCount() const { return int(layouts.size()); }
    WorksheetKind* currentLayout() const { return current; }
    int selectedIndex() const { return selected; }
    bool isReadOnly() const { return readOnly; }
    ReportTemplate& edited() { return sheet; }
    LayoutEditorWindow* editor() const { return layoutEditor; }
    ReportFieldTree* fieldTree() const { return tree; }
    bool previewAllowed() const;
    // Print output goes to this file instead of the printer's port (empty: the port).
    String printFile;

private:
    int onButtonCommand(WindowMessage& m);
    int onChosen(WindowMessage& m);
    int onKey(WindowMessage& m);
    void enableControls();
    void clearEditor();
    void takeComboText();
    // The layout's file written beside the old one and moved in; false without the right or on a failed write.
    bool writeTemplate(const char* path);
    bool askToLeave();
    void setGrid();
    // The editor on the template's layout and a page made anew from its printer and stock.
    void showTemplatePage();
    void selectInCombo(int index);
    void message(const char* text, int caption, unsigned icon);
    void anchorControls();

    ChildAnchors anchors;

    ReportSettings* settings;           // not owned
    int printType;
    Job* job;                           // not owned
    std::unique_ptr<PrinterDC> printer; // the label printer's definition, for the field pages
    const int* fieldTable;
    std::vector<int> conditionFields;   // the table's ids, zero-ended
    ReportTemplate sheet;
    std::vector<WorksheetKind*> layouts;                 // the settings' kinds of this type
    std::vector<std::unique_ptr<WorksheetKind>> made;    // made here, until handed to the settings
    WorksheetKind* current = nullptr;
    int selected = -1;
    bool readOnly = false;
    std::unique_ptr<PrinterDC> page;    // the template's page
    int suppress = 0;

    ComboBox* combo = nullptr;          // children of the dialog
    ReportFieldTree* tree = nullptr;
    FieldRemoveTarget* bin = nullptr;
    LayoutEditorWindow* layoutEditor = nullptr;
    FieldConditionEditor* conditionEdit = nullptr;
    ToolTip* tips = nullptr;
};

// The job worksheet's page option: one sheet per job item (0) or one per unit of its quantity (1).
class PageOptionDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4167;
    enum : int { ItemPerItem = 5425, ItemPerUnit = 5426, ItemGroup = 5427 };
    PageOptionDialog(Window* parent, int* copiesByQuantity);
    int onInit(WindowMessage& m) override;

private:
    int* option; // not owned
};

// The worksheet layouts of the type on the set-up and the job, the set-up saved afterwards.
void RunPageLayoutDialog(Window* parent, ReportSettings& settings, int printType, Job* job);
// The worksheet layout editor's field tree for a print type, in ReportFieldTree::fill's form.
const int* WorksheetLayoutFieldTable(int printType);
