#pragma once
// The specification dialog: a page that edits a copy of a specification table one specification at a time,
// for one material, shape and class, with a tab per measure value over the row list, and puts the copy
// back on OK; and its two small dialogs, the new specification and the rows copied from another.

#include "controls/CaptionedDialog.h"
#include "controls/FormDialog.h"
#include "foundation/String.h"

#include <vector>

class ComboBox;
class EditBox;
class MaterialComboBox;
class ParameterSet;
class PropertySheet;
class SpecComboBox;
class SpecRowListView;
class SpecTable;
class TablePrintout;

// The page's own commands besides its controls' ids.
enum : int { CmdSpecChangeMeasure = 3840, CmdSpecNewMeasure = 3841, CmdSpecDeleteMeasure = 3842 };

class SpecificationPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2045;
    enum : int {
        NameId = 2852, ShortNameId = 2853, MaterialId = 2850, ShapeId = 2851, ClassId = 3335, TabsId = 3189,
        RowsId = 2854, OriginId = 3397, NewId = 2856, DeleteId = 2855, CopyRowsId = 2857, PrintId = 3304,
        DetachId = 3400
    };

    // table: the caller's, null: the current database's; currentIndex below 1: the first of kind 0.
    SpecificationPage(PropertySheet* sheet, SpecTable* table, int currentIndex);
    ~SpecificationPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    // The sheet's extra button applies the page as OK does, and the sheet stays open.
    int onExtraButton() override;

    // The page's operations, as its controls and commands run them.
    void select(int index);
    void chooseMeasureTab(int tab);
    // The tab commands; each refused without the right to change tables. value: the number asked for.
    bool changeMeasure(double value);
    bool newMeasure(double value, bool copyRows);
    bool deleteMeasure(bool quiet);
    // A new specification named and moded so (copying the current one when asked); answers its index.
    int newSpecification(const String& name, int mode, bool copyCurrent);
    bool deleteSpecification(bool quiet);
    bool detachFromOrigin(bool quiet);
    int copyRowsFrom(int sourceIndex, int sourceMaterial);
    void fillPrintout(TablePrintout& out, bool every);

    SpecTable& copy() const { return *working; }
    SpecRowListView* rows() const { return rowList; }
    int currentIndex() const { return current; }
    int currentMaterial() const { return material; }
    int currentShape() const { return shape; }
    double currentMeasure() const { return measure; }
    const std::vector<double>& measures() const { return tabValues; }
    bool accepted() const { return okPressed; }

private:
    ParameterSet* shown() const;
    void applyPending();
    void rebuildTabs();
    void fillNames();
    void showOrigin();
    void enableCommands();
    void setCombos();
    int onName(WindowMessage&);
    int onViewChange(WindowMessage&);
    int onTab(WindowMessage&);
    int onChangeMeasure(WindowMessage&);
    int onNewMeasure(WindowMessage&);
    int onDeleteMeasure(WindowMessage&);
    int onNew(WindowMessage&);
    int onDelete(WindowMessage&);
    int onCopyRows(WindowMessage&);
    int onPrint(WindowMessage&);
    int onDetach(WindowMessage&);

    SpecTable* edited;                 // not owned
    SpecTable* working;                // owned
    int current = 0;
    int material = -1;
    int shape = 0;
    int itemClass = 255;
    double measure = 0;
    std::vector<double> tabValues;
    bool guard = false;
    bool okPressed = false;
    ComboBox* names = nullptr;         // children of the page
    EditBox* shortName = nullptr;
    MaterialComboBox* materials = nullptr;
    ComboBox* shapes = nullptr;
    ComboBox* classes = nullptr;
    SpecRowListView* rowList = nullptr;
};

class NewSpecificationDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2094;
    enum : int { NameId = 3187, ModeGroupId = 3181, FirstModeId = 3182, CopyId = 3186 };

    NewSpecificationDialog(Window* parent, String& name, int& mode, int& copyCurrent, bool canCopy);
    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    String& name;
    int& mode;
    int& copyCurrent;
    bool canCopy;
};

class CopyRowsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2046;
    enum : int { SourceId = 2863, MaterialId = 2864 };

    // target: the specification the rows go to (its index in the table); shape: the page's.
    CopyRowsDialog(Window* parent, SpecTable& table, int target, int shape);
    int onInit(WindowMessage& m) override;
    int validate() override;
    int chosenSource() const { return source; }
    int chosenMaterial() const { return sourceMaterial; }

private:
    void fillMaterials();
    int onSource(WindowMessage&);

    SpecTable& table;
    int target;
    int shape;
    int source = 0;
    int sourceMaterial = -1;
    SpecComboBox* sources = nullptr;   // children
    ComboBox* materialList = nullptr;
};
