#pragma once
// The dimension editor of a dimension-driven part item: a new dimension measured on the item's flat part
// in a fixed run of steps for its kind (linear between two snap points, aligned along a line, radial on an
// arc or circle), its label typed, then stored as a new parameter of the item bound to the picked geometry.
// Beside it the pick view (DimensionPickView) shows the part and hands over the clicks.

#include "controls/Panel.h"
#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <vector>

class ComboBox;
class DimensionAnchor;
class DimensionPickView;
class EditBox;
class EditorShape;
class ImageButton;
class JobItem;
class ParameterGrid;
class StaticText;
class View3DWindow;

class DimensionEditor : public Panel {
public:
    enum : int {
        ItemNew = 7035, ItemKind = 7038, ItemRemove = 7036, ItemParameters = 7039, ItemPrompt = 7040,
        ItemText = 7041, ItemAccept = 7042
    };
    enum : int { KindLinear = 0, KindAligned = 1, KindRadial = 2 };
    // The step codes.
    enum : int {
        StepPlace = 1, StepBuildLinear = 2, StepText = 3, StepApplyText = 4, StepSelectElement = 5, StepStore = 6,
        StepBuildRadial = 8, StepStopFollowing = 9, StepBuildAligned = 10, StepSnapPoint = 11
    };

    DimensionEditor(Window* parent, LayoutRule* rule, ParameterGrid* grid, JobItem* jobItem);
    ~DimensionEditor() override;

    // The pick view for the job item made in the parent (fill rule) and shown; 1 when it has a part.
    int attachPickView(Window* parent, Window* commandWindow);
    void setView(View3DWindow* view) { view3d = view; }
    // The job item window's parameter grid, made after the editor's strip (which docks first).
    void setGrid(ParameterGrid* parameterGrid);

    // Button 7035: the kind of list 7038 starts afresh.
    void start();
    void start(int kind);
    void performStep();
    void skipStep();
    void mouseMoved();
    void refresh();
    // Button 7036: the parameter of the row of list 7039 goes; the others are numbered again in stored order.
    void removeParameter();
    // Button 7042: the typed text taken, the shape stops following.
    void acceptText();
    void reset();

    int stepIndex() const { return step; }
    int currentStepCode() const;
    int referenceCount() const { return references.count(); }
    EditorShape* shape() const { return building; }
    DimensionPickView* pickView() const { return picks; }
    String promptText() const;
    String typed;
    int kind = KindLinear;
    int parameterRow = 0;

private:
    int onButton(WindowMessage& m);
    int onGridNotice(WindowMessage& m);
    void showPrompt();
    // false when the run does not go on to the next step.
    bool perform(int code);
    void addShape(EditorShape* made);
    bool store();
    void fillParameters();

    ParameterGrid* grid;            // not owned
    JobItem* jobItem;               // not owned
    DimensionPickView* picks = nullptr;   // not owned: a child of the item window
    View3DWindow* view3d = nullptr;       // not owned
    std::vector<int> codes;
    std::vector<String> prompts;
    int step = -1;
    String kindName;
    DynPtrArray<DimensionAnchor> references;   // owned
    std::vector<Point3> points;
    EditorShape* building = nullptr;   // owned until it is in the view's shapes
    bool shapeShown = false;
    bool following = false;
    ComboBox* kinds = nullptr;         // children
    ComboBox* parameterList = nullptr;
    StaticText* prompt = nullptr;
    EditBox* textField = nullptr;
    ImageButton* accept = nullptr;
};
