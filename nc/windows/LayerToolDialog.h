#pragma once
// Which layer of a DXF drawing is cut with which tool, decided when the drawing becomes an item: a grid of
// the drawing's layers (used, colour, name, layer assignment, tool and the two import options) beside a
// preview of the used layers in their colours. OK writes each row's assignment and tool name into its layer
// record; Cancel leaves the records' names as they were.
//
// LayerToolEditing is the dialog's logic without a window.

#include "controls/FormDialog.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "geometry/windows/DrawingView.h"
#include "tables/further/LayerTable.h"

#include <memory>
#include <vector>

class Bitmap;
class LayerToolAssignment;
class Multibox;
class Part;

class LayerToolEditing {
public:
    // The layers stay the caller's. The assignments are a copy of the database's layer table.
    explicit LayerToolEditing(const DynPtrArray<LayerToolAssignment>& layers);

    // Each row's choices from its layer's names: the first equal entry, else 0.
    void fillRows();
    // A row's assignment as chosen: the layer takes the assignment record's name, used flag, colour, tool
    // and options, and the row's tool choice follows the tool. Nothing for a name no record has.
    void applyAssignment(int row);
    // The three buttons: every layer used, every used flag inverted, none used.
    void setAllUsed();
    void invertUsed();
    void clearUsed();
    // OK: each row's chosen assignment name and tool name into its layer.
    void accept();
    // Cancel: every row's layer as fillRows found it (an assignment change and the grid's used flags and
    // options reach the records before OK).
    void restore();

    const DynPtrArray<LayerToolAssignment>& layers;   // not owned
    std::vector<LayerToolAssignment*> rowLayers;
    LayerTable assignments;
    std::vector<String> assignmentNames;
    std::vector<String> toolTexts;
    std::vector<String> toolNames;
    std::vector<int> assignmentChoice;
    std::vector<int> toolChoice;

private:
    struct Kept {
        String layerRef, tool;
        int32_t colour, enabled, option1, option2;
    };
    std::vector<Kept> kept;
};

// The drawing with the elements of every used layer in the layer's colour.
class LayerPreview : public DrawingView {
public:
    // The drawing and the layers stay the caller's.
    LayerPreview(Window* parent, LayoutRule* rule, Part* drawing, const DynPtrArray<LayerToolAssignment>& layers);
    int paint(WindowMessage& m) override;
    // Fits the drawing's extent into the window.
    void fit();

private:
    Part* drawing;                                     // not owned
    const DynPtrArray<LayerToolAssignment>& layers;    // not owned
};

// The dialog for a drawing read from the file, over the main window: the DXF import's confirmation of its
// layers' tools. False when cancelled.
bool ConfirmLayerTools(const DynPtrArray<LayerToolAssignment>& layers, Part* drawing, const char* path);

class LayerToolDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4125;
    enum : int { ItemGrid = 5387, ItemAllUsed = 5421, ItemInvert = 5422, ItemNoneUsed = 5423, ItemPreview = 5424 };
    enum : int {
        ColumnHeader, ColumnUsed, ColumnColour, ColumnName, ColumnAssignment, ColumnTool, ColumnOption1,
        ColumnOption2, ColumnCount
    };

    LayerToolDialog(Window* parent, const DynPtrArray<LayerToolAssignment>& layers, Part* drawing, const char* fileName);
    ~LayerToolDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;
    int onSize(WindowMessage& m) override;

    const LayerToolEditing& editing() const { return edit; }
    Multibox* grid() const { return table; }
    LayerPreview* preview() const { return previewView; }

private:
    int onCellChanged(WindowMessage& m);
    int onAllUsed(WindowMessage& m);
    int onInvert(WindowMessage& m);
    int onNoneUsed(WindowMessage& m);
    // The grid's rows from the layers and choices.
    void buildRows();
    // Every cell but the check box follows its layer's used flag; the preview is redrawn.
    void refreshRows();
    // The preview above, the grid below it, the three buttons in a row beneath with OK and Cancel.
    void arrange();

    String fileName;
    Part* drawing;   // not owned
    LayerToolEditing edit;
    Multibox* table = nullptr;            // children of the dialog
    LayerPreview* previewView = nullptr;
    DynPtrArray<String> assignmentTexts{true, 16};
    DynPtrArray<String> toolTextList{true, 16};
    DynPtrArray<String> optionTexts{true, 4};
    std::unique_ptr<Bitmap> unchecked, checked;
};
