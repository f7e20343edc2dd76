/*
 * Runs the making of a dimension as a list of step codes taken from a table row for its kind.
 * Starting a run fills the list; showing a step's prompt either waits for the user or, for a
 * silent step, performs it at once and moves on to the next. The steps gather snap points, a
 * selected element and a text position, build a preview shape in the pick view, and finally bind
 * the geometry to a new parameter of the item. Reset drops whatever a run has gathered, and
 * refresh brings the grid, the parameter list and the 3D view up to date.
 */
#include "windows/items/DimensionEditor.h"

#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/StaticText.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/LayoutRule.h"
#include "geometry/EditorShape.h"
#include "geometry/Part.h"
#include "geometry/PartDimension.h"
#include "geometry/PathElement.h"
#include "items/model/Parameter.h"
#include "items/nonduct/ItemClass1998.h"
#include "jobs/JobItem.h"
#include "windows/items/DimensionPickView.h"
#include "windows/items/ParameterGrid.h"
#include "windows/items/View3DWindow.h"

#include <windows.h>

#include <memory>

namespace {

constexpr int MsgNewDimension = 4102;
constexpr int MsgRemoveDimension = 7799;
constexpr int MsgFirstPoint = 7803;
constexpr int MsgSecondPoint = 7804;
constexpr int MsgPlace = 7805;
constexpr int MsgLabel = 7806;
constexpr int MsgSelectLine = 7807;
constexpr int MsgSelectCircle = 7808;
// The grid's notice that the editor answers with 0.
constexpr unsigned GridNotice = 32773;

struct EditorStep {
    int code;
    int prompt;   // 0: a silent step
};
// The list text labels the kind in the drop-down; the name stands before the colon in every prompt
// of its run.
struct EditorKind {
    int name;
    int listText;
    std::vector<EditorStep> steps;
};

const EditorKind& KindRow(int kind)
{
    using E = DimensionEditor;
    // Indexed by kind, so the rows must stay in the order linear, aligned, radial. Each build step
    // must follow the picks it reads, and the text must be applied before the store step, which
    // ends the run.
    static const EditorKind kinds[] = {
        {7800, 7809, {{E::StepSnapPoint, MsgFirstPoint}, {E::StepSnapPoint, MsgSecondPoint}, {E::StepBuildLinear, 0},
                      {E::StepPlace, MsgPlace}, {E::StepStopFollowing, 0}, {E::StepText, MsgLabel},
                      {E::StepApplyText, 0}, {E::StepStore, 0}}},
        {7801, 7810, {{E::StepSelectElement, MsgSelectLine}, {E::StepBuildAligned, 0}, {E::StepPlace, MsgPlace},
                      {E::StepStopFollowing, 0}, {E::StepText, MsgLabel}, {E::StepApplyText, 0}, {E::StepStore, 0}}},
        {7802, 7811, {{E::StepSelectElement, MsgSelectCircle}, {E::StepBuildRadial, 0}, {E::StepPlace, MsgPlace},
                      {E::StepStopFollowing, 0}, {E::StepText, MsgLabel}, {E::StepApplyText, 0}, {E::StepStore, 0}}},
    };
    return kinds[kind >= 0 && kind <= 2 ? kind : 0];
}

// Steps that need nothing from the user. A new silent step must be added here as well as to the
// table, or the run stops at it with an empty prompt.
bool PerformedAtOnce(int code)
{
    using E = DimensionEditor;
    return code == E::StepBuildLinear || code == E::StepApplyText || code == E::StepStore ||
           code == E::StepBuildRadial || code == E::StepStopFollowing || code == E::StepBuildAligned;
}

LayoutRule* At(int left, int top, int right, int bottom)
{
    return LayoutRule::constructWithRect(IntRect(left, top, right, bottom));
}

}  // namespace

DimensionEditor::DimensionEditor(Window* parent, LayoutRule* rule, ParameterGrid* parameterGrid, JobItem* item)
    : Panel(parent, rule, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0), grid(nullptr), jobItem(item)
{
    if (!handle())
        create();
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);
    ImageList* images = TheApp() ? TheApp()->imageList() : nullptr;
    const unsigned button = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
    new ImageButton(this, At(5, 5, 30, 30), button, ItemNew, DictionaryText(MsgNewDimension), images, 16, false,
                    nullptr, false);
    kinds = new ComboBox(this, At(35, 5, 235, 155), button | CBS_DROPDOWNLIST | WS_VSCROLL, ItemKind, &kind);
    new ImageButton(this, At(5, 65, 30, 90), button, ItemRemove, DictionaryText(MsgRemoveDimension), images, 10,
                    false, nullptr, false);
    parameterList = new ComboBox(this, At(35, 65, 235, 215), button | CBS_DROPDOWNLIST | WS_VSCROLL, ItemParameters,
                                 &parameterRow);
    prompt = new StaticText(this, At(35, 90, 235, 115), WS_CHILD | WS_VISIBLE, "", ItemPrompt);
    textField = new EditBox(this, At(35, 120, 235, 145), WS_CHILD | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, ItemText,
                            &typed);
    accept = new ImageButton(this, At(240, 120, 265, 145), WS_CHILD | WS_TABSTOP, ItemAccept, "", images, 34, false,
                             nullptr, false);
    // The lists and the prompt are filled just below, so their windows are made first where they
    // do not exist yet.
    for (Window* w : std::initializer_list<Window*>{kinds, parameterList, prompt, textField})
        if (!w->handle())
            w->create();
    for (int k = KindLinear; k <= KindRadial; ++k)
        kinds->addString(DictionaryText(KindRow(k).listText), k);
    // Each row carries its kind number as data, and the selection is matched to the kind by that
    // number rather than by position.
    kinds->setByData(true);
    kinds->load();
    fillParameters();
    for (int id : {int(ItemNew), int(ItemRemove), int(ItemAccept)})
        onCommand(this, &DimensionEditor::onButton, id);
    // Relies on the grid member starting as null, since setGrid first unhooks from the grid it
    // finds there.
    setGrid(parameterGrid);
    reset();
}

// Moves the notice handler from the old grid to the new one; null just detaches. A grid that goes
// away before the editor must be detached this way first, because the destructor still calls the
// one it holds.
void DimensionEditor::setGrid(ParameterGrid* parameterGrid)
{
    if (grid)
        grid->removeHandler(this, &DimensionEditor::onGridNotice, GridNotice);
    grid = parameterGrid;
    if (grid)
        grid->addHandler(this, &DimensionEditor::onGridNotice, GridNotice);
}

DimensionEditor::~DimensionEditor()
{
    if (grid)
        grid->removeHandler(this, &DimensionEditor::onGridNotice, GridNotice);
    // Once the shape is in the pick view's list it belongs to that list, and deleting it here
    // would free it twice.
    if (!shapeShown)
        delete building;
}

int DimensionEditor::attachPickView(Window* parent, Window* commandWindow)
{
    picks = new DimensionPickView(parent, new FillLayoutRule(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                  jobItem, this);
    picks->bindZoomCommands(commandWindow);
    picks->show(SW_SHOW);
    return picks->shownPart() ? 1 : 0;
}

int DimensionEditor::onGridNotice(WindowMessage&)
{
    return 0;
}

int DimensionEditor::onButton(WindowMessage& m)
{
    switch (LOWORD(m.wParam)) {
    case ItemNew: start(); return 1;
    case ItemRemove: removeParameter(); return 1;
    case ItemAccept: acceptText(); return 1;
    default: return 0;
    }
}

void DimensionEditor::fillParameters()
{
    parameterList->clear();
    Item* item = jobItem ? jobItem->item : nullptr;
    if (item)
        for (int r = 0, count = item->rebuildParameterOrder(1); r < count; ++r) {
            const Parameter* p = item->parameterInOrder(r);
            String name, row;
            p->displayName(name);
            row.format("[%c] %s", p->letter(), name.c_str());
            parameterList->addString(row.c_str(), r);
        }
    // The remembered row may have gone: with row 2 selected out of three, removing it leaves two
    // rows and the selection returns to row 0. An empty list also gives 0.
    if (parameterRow >= parameterList->count())
        parameterRow = 0;
    parameterList->load();
}

// Ends a run at any point and returns the editor to idle. It is also how a failed step gives up,
// so it must cope with a run that has no shape, no view or no picks yet.
void DimensionEditor::reset()
{
    codes.clear();
    prompts.clear();
    references.deleteAllObjects();
    references.setSize(0);
    points.clear();
    // A shape already in the view's list has to leave through that list, so that no dangling
    // pointer is left to be painted; one that never got there is deleted directly.
    if (building && shapeShown && picks && picks->annotationList())
        picks->annotationList()->eraseValue(building, true);
    else
        delete building;
    building = nullptr;
    shapeShown = following = false;
    if (picks) {
        picks->clearSelection();
        picks->invalidate(nullptr, true);
    }
    // With step -1 the current code is 0, so showPrompt blanks the line and leaves the text field
    // hidden.
    step = -1;
    showPrompt();
}

void DimensionEditor::start()
{
    // Brings the list's selection into the kind member, which is then passed on.
    kinds->save();
    start(kind);
}

void DimensionEditor::start(int chosen)
{
    kind = chosen;
    // Must come before the lists are filled, because it empties them and drops the shape of an
    // unfinished run.
    reset();
    const EditorKind& row = KindRow(kind);
    kindName = DictionaryText(row.name);
    for (const EditorStep& s : row.steps) {
        // The two lists run in parallel: the same step index reads the code and its prompt.
        codes.push_back(s.code);
        prompts.emplace_back(s.prompt ? DictionaryText(s.prompt) : "");
    }
    step = 0;
    showPrompt();
}

int DimensionEditor::currentStepCode() const
{
    // No step has code 0, so 0 stands for idle, both before a run (step -1) and after its last
    // step (step equal to the number of codes).
    return step >= 0 && step < int(codes.size()) ? codes[size_t(step)] : 0;
}

String DimensionEditor::promptText() const
{
    String text;
    if (prompt && prompt->handle()) {
        char buffer[256] = {};
        GetWindowTextA(prompt->handle(), buffer, sizeof buffer);
        text = buffer;
    }
    return text;
}

// Drives the run together with performStep: the two call each other through consecutive silent
// steps until one needs the user or the run ends. After the second snap point of a linear
// dimension, for example, the shape is built and the prompt for placing it appears within the same
// call.
void DimensionEditor::showPrompt()
{
    textField->show(SW_HIDE);
    accept->show(SW_HIDE);
    const int code = currentStepCode();
    if (!code) {
        prompt->setText("");
        return;
    }
    String line;
    line.format("%s: %s", kindName.c_str(), prompts[size_t(step)].c_str());
    prompt->setText(line.c_str());
    if (PerformedAtOnce(code)) {
        performStep();
    } else if (code == StepText) {
        textField->show(SW_SHOW);
        accept->show(SW_SHOW);
        textField->setFocus();
    }
}

void DimensionEditor::performStep()
{
    const int code = currentStepCode();
    if (!code)
        return;
    // A snap step without a hot point repeats; a reset has started over by itself.
    if (!perform(code))
        return;
    // Reached after a successful store too: a linear run goes from step 7 to 8, past its eight
    // codes, and the prompt empties.
    ++step;
    showPrompt();
}

// Passes over the current step without its work, though silent steps after it still run. A skipped
// pick leaves the build step without its input, so no shape is made and the store step resets.
void DimensionEditor::skipStep()
{
    if (!currentStepCode())
        return;
    ++step;
    showPrompt();
}

bool DimensionEditor::perform(int code)
{
    switch (code) {
    case StepSnapPoint:
        // The anchor goes into the references, which the editor owns and deletes on reset or after
        // storing.
        if (DimensionAnchor* reference = picks ? picks->hotPointReference() : nullptr) {
            references.insertAt(reference);
            return true;
        }
        return false;
    case StepPlace:
        // A hot point wins over the bare cursor position. The first point kept here becomes the
        // text position of the stored dimension.
        if (picks)
            points.push_back(picks->hotState().point ? picks->hotState().at : picks->cursorPoint());
        break;
    case StepSelectElement:
        // Toggles, so picking the same element twice would unselect it; the build and store steps
        // both want exactly one selected.
        if (picks)
            picks->toggleHotElement();
        break;
    case StepBuildLinear:
        if (references.count() == 2)
            addShape(new LinearDimension(references.at(0)->point(), references.at(1)->point()));
        break;
    case StepBuildAligned:
    case StepBuildRadial: {
        // With no element, or more than one, nothing is built and the run still goes on; store
        // then finds no shape and resets.
        const ElementIterator* at = picks && picks->selectedCount() == 1 ? picks->selectedElement(0) : nullptr;
        PathElement* element = at ? const_cast<ElementIterator*>(at)->element() : nullptr;
        if (!element)
            break;
        // An arc or circle has no aligned length, a line no radius: the user starts again.
        if (element->isCircular() != (code == StepBuildRadial)) {
            reset();
            return false;
        }
        if (code == StepBuildRadial)
            addShape(new RadialDimension(*element));
        else
            addShape(new AlignedDimension(element->startPoint(), element->endPoint()));
        break;
    }
    case StepStopFollowing: following = false; break;
    case StepText: break;
    case StepApplyText:
        // The typed member is filled only here, and both the preview and the stored parameter read
        // it afterwards.
        textField->save();
        if (building) {
            building->applyDimensionText(typed);
            if (picks)
                picks->invalidate(nullptr, true);
        }
        break;
    case StepStore: return store();
    default: break;
    }
    return true;
}

// Makes the shape the current one and, if there is a view with a list, hands it over for drawing.
// From then on the list owns it and shapeShown records that.
void DimensionEditor::addShape(EditorShape* made)
{
    building = made;
    // The database's dimension appearance, as the part editor's dimensions take it, before any text.
    if (auto* sizes = dynamic_cast<ShapeAppearance*>(GetDatabase().setup().editorShapeSettings))
        made->setAppearance(*sizes);
    if (picks)
        made->trackPoint(picks->cursorPoint());
    // Drawn with the part only once its text is built; while it is being placed every paint lays out
    // its lines afresh.
    made->layout();
    made->previewed = 1;
    if (picks && picks->annotationList()) {
        picks->annotationList()->insertAt(made);
        shapeShown = true;
        picks->invalidate(nullptr, true);
    }
    // From here each mouse move drags the shape along, until the step after placing turns this
    // off.
    following = true;
}

void DimensionEditor::mouseMoved()
{
    if (currentStepCode() && building && following && picks) {
        building->trackPoint(picks->cursorPoint());
        picks->invalidate(nullptr, true);
    }
}

// The text step itself does nothing, so performing it only moves the run on; the silent steps
// behind it then apply the text and store the dimension within this one click.
void DimensionEditor::acceptText()
{
    following = false;
    performStep();
}

// Turns the finished run into a parameter of the item. Without a shape, an item of the right
// class, a part or a complete binding it resets and returns false, which keeps performStep from
// advancing the cleared run.
bool DimensionEditor::store()
{
    auto* item = dynamic_cast<ItemClass1998*>(jobItem ? jobItem->item : nullptr);
    Part* part = jobItem ? jobItem->firstJobPartGeometry() : nullptr;
    if (!building || !item || !part) {
        reset();
        return false;
    }
    // Empty when the placing step was skipped; the text position is then a default point.
    const Point3 textPoint = points.empty() ? Point3() : points.front();
    std::unique_ptr<PartDimension> binding;
    if (kind == KindLinear) {
        // The cast holds because start sets the kind and drops the old shape together, so a linear
        // kind goes with a linear shape.
        auto* linear = static_cast<LinearDimension*>(building);
        binding = std::make_unique<PartDimension>(part, linear->measuresWidth() ? PartDimension::Horizontal
                                                                                : PartDimension::Vertical);
        if (references.count() == 2)
            binding->defineFromAnchors(references.at(0), references.at(1), textPoint, 0);
    } else if (picks && picks->selectedCount() == 1) {
        binding = std::make_unique<PartDimension>(part, kind == KindAligned ? PartDimension::Aligned : PartDimension::Radial);
        binding->defineFromElement(*picks->selectedElement(0), textPoint, 0);
    }
    if (!binding || !binding->isComplete()) {
        reset();
        return false;
    }
    binding->setPart(part);
    const double measured = binding->measure();
    // Read before the call below: arguments have no fixed order of evaluation, and after release
    // the pointer is null.
    const int32_t bindingKind = binding->kind;
    item->addDimensionParameter(bindingKind, binding.release(), typed.c_str(), measured);
    typed.assign("");
    if (picks && picks->annotationList()) {
        // The preview shape is in this list and goes with it, so the pointer is only cleared
        // below, not deleted.
        picks->annotationList()->deleteAllObjects();
        picks->annotationList()->setSize(0);
    }
    building = nullptr;
    shapeShown = following = false;
    if (picks)
        picks->clearSelection();
    references.deleteAllObjects();
    references.setSize(0);
    points.clear();
    refresh();
    return true;
}

// The model is rebuilt before the 3D view is given the item, so that the view shows the changed
// parameters.
void DimensionEditor::refresh()
{
    Item* item = jobItem ? jobItem->item : nullptr;
    if (grid && item)
        grid->setItem(item, jobItem, true, false);
    fillParameters();
    if (item) {
        item->buildModel(0, 0);
        if (view3d)
            view3d->showItem(item, nullptr, false, true);
    }
}

void DimensionEditor::removeParameter()
{
    Item* item = jobItem ? jobItem->item : nullptr;
    // Takes the selected row into parameterRow, which is then looked up in the same order that
    // filled the list.
    parameterList->save();
    Parameter* p = item ? item->parameterInOrder(parameterRow) : nullptr;
    if (!p)
        return;
    item->parameters.eraseValue(p, true);
    // Closes the gap the removed parameter leaves: keys 0, 1, 2, 3 without the second become 0, 1,
    // 2. Empty slots take no number.
    int position = 0;
    for (Parameter* left : item->parameters)
        if (left)
            left->orderKey = position++;
    refresh();
}
