#pragma once
// The editors of the report templates, one per template type: the templates of the type found in the
// reports folder in a combo box on the tool bar, the type's report fields in a palette, the template's
// column groups and columns in a list, and the selected column on the column pages. The editor creates,
// renames, deletes and saves templates and prints a trial report of the open job through the print dialog.
// It lives with the printing layer because it edits and prints list reports; the set-up stays the caller's.

#include "framework/Dialog.h"
#include "reports/templates/TemplateColumns.h"

#include <memory>
#include <vector>

class ColumnPageSet;
class ComboBox;
class Job;
class ListBox;
class ListReport;
class ReportListView;
class ReportSettings;
class ReportTemplateKind;
class TabControl;
class ToolBar;

class ReportTemplateEditor : public Dialog {
public:
    static constexpr int TemplateId = 4066;
    enum : int {
        ItemTemplates = 4701, ItemNew = 4702, ItemRename = 4703, ItemPageLayout = 4728, ItemFitWidths = 5643,
        ItemPrinter = 4744, ItemOptions = 5244, ItemPrint = 5310, ItemDeleteTemplate = 4739, ItemPalette = 5647,
        ItemColumns = 4705, ItemAdd = 4707, ItemDelete = 4706, ItemUp = 4710, ItemDown = 4709, ItemNewGroup = 5648,
        ItemTabs = 5250, ItemLine = 5251, ItemBarPlace = 5597
    };
    // The column list's context menu.
    enum : int { MenuCopyGroup = 5898, MenuPasteGroup = 5899, MenuRename = 5897, MenuDelete = 5900 };

    // Nothing is owned; the set-up's template kinds are re-listed from the reports folder.
    ReportTemplateEditor(Window* owner, ReportSettings* settings, Job* job);
    ~ReportTemplateEditor() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;
    void onDestroy() override;

    // What the five editors differ in.
    virtual void fillPalette();
    virtual int titleText() const { return 0; }
    virtual const char* defaultFileName() const { return ""; }
    virtual int templateType() const { return 0; }
    virtual bool printingAllowed() const { return false; }

    // The commands, as the buttons and menus run them (tests call them too).
    void newTemplate();
    void renameTemplate(const char* chosen);
    void deleteTemplate();
    void chooseTemplate(int index);
    void addColumn();
    void deleteLine();
    void moveLine(int delta);
    void newGroup();
    void renameLine(const char* text);
    void copyGroup();
    void pasteGroup();
    void fitWidths();
    void print();
    // Stores the column pages and the template's name; false when a page refused.
    bool storeCurrent();
    // Writes the template to its file (read-only templates are left alone); false when not written.
    bool saveTemplate();

    ListReport& report() const { return *definition; }
    int templateCount() const { return int(templates.size()); }
    ReportTemplateKind* currentTemplate() const;
    int selectedLine() const { return line; }
    void selectLine(int index);
    const std::vector<TemplateLine>& lines() const { return listed; }
    bool isReadOnly() const { return readOnly; }
    ComboBox* templateBox() const { return templateCombo; }
    ToolBar* toolBar() const { return bar; }
    ReportListView* fieldPalette() const { return palette; }
    ColumnPageSet* columnPages() const { return pages.get(); }
    // Print output goes to this file instead of the printer's port (empty: the port).
    String printFile;
    int accepted = 0;

protected:
    Job* printedJob() const { return job; }
    // The extension of new templates (".IRP" ...), from the default file name.
    String extension() const;

private:
    int onToolCommand(WindowMessage& m);
    int onButtonCommand(WindowMessage& m);
    int onMenuCommand(WindowMessage& m);
    int onLineChosen(WindowMessage& m);
    int onPaletteActivate(WindowMessage& m);
    int onContextMenuMessage(WindowMessage& m);
    void buildToolBar();
    void fillTemplates();
    void loadTemplate();
    void fillList(int keepGroup, int keepColumn);
    String lineText(const TemplateLine& entry) const;
    void redrawLine(int index);
    void bindPages();
    void refresh();
    void editOptions();
    void editPrintFont();
    // The page header and footer of the template's pages, on the reports printer.
    void editPageFrame();
    std::vector<TemplateColumnSort>* sortsOf(int group);
    TemplateLine lineAt(int index) const;
    void rememberLastEdited();

    ReportSettings* settings;                   // not owned
    Job* job;                                   // not owned
    std::vector<ReportTemplateKind*> templates; // the set-up's
    int selected = -1;
    std::unique_ptr<ListReport> definition;
    std::vector<std::vector<TemplateColumnSort>> sorts; // per group, per column
    std::vector<TemplateLine> listed;
    int line = -1;
    bool readOnly = false;
    int refreshing = 0;
    std::unique_ptr<ColumnSet> copiedGroup;
    int chosenTemplate = 0;
    ToolBar* bar = nullptr;                     // children of the dialog
    ComboBox* templateCombo = nullptr;
    ReportListView* palette = nullptr;
    ListBox* columnList = nullptr;
    TabControl* tabs = nullptr;
    std::unique_ptr<ColumnPageSet> pages;
};

class ItemReportEditor : public ReportTemplateEditor {
public:
    using ReportTemplateEditor::ReportTemplateEditor;
    int titleText() const override { return 239; }
    const char* defaultFileName() const override { return "DEFAULT.IRP"; }
    int templateType() const override { return 2; }
    bool printingAllowed() const override;
};

class AncillaryReportEditor : public ReportTemplateEditor {
public:
    using ReportTemplateEditor::ReportTemplateEditor;
    int titleText() const override { return 1416; }
    const char* defaultFileName() const override { return "DEFAULT.ARP"; }
    int templateType() const override { return 14; }
    bool printingAllowed() const override;
};

class NestReportEditor : public ReportTemplateEditor {
public:
    using ReportTemplateEditor::ReportTemplateEditor;
    int titleText() const override { return 9723; }
    const char* defaultFileName() const override { return "DEFAULT.NRP"; }
    int templateType() const override { return 4; }
    bool printingAllowed() const override;
};

class PartReportEditor : public ReportTemplateEditor {
public:
    using ReportTemplateEditor::ReportTemplateEditor;
    int titleText() const override { return 766; }
    const char* defaultFileName() const override { return "DEFAULT.PRP"; }
    int templateType() const override { return 5; }
    bool printingAllowed() const override;
};

class ToolReportEditor : public ReportTemplateEditor {
public:
    using ReportTemplateEditor::ReportTemplateEditor;
    int titleText() const override { return 1138; }
    const char* defaultFileName() const override { return "DEFAULT.MRP"; }
    int templateType() const override { return 6; }
    bool printingAllowed() const override;
};

// The editor of a template type (2, 4, 5, 6 or 14) run on the set-up and the job, the set-up saved
// afterwards; false for another type.
bool RunReportTemplateEditor(Window* owner, int templateType, ReportSettings& settings, Job* job);
