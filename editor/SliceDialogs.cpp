// The slice-line dialog and the slice layers dialog.

#include "editor/SliceDialogs.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/EditBox.h"
#include "database/Database.h"
#include "database/Units.h"
#include "editor/EditorMenus.h"
#include "editor/PartCanvas.h"
#include "editor/PartEditor.h"
#include "editor/SliceLines.h"
#include "geometry/GeometryHooks.h"
#include "geometry/PathElement.h"
#include "database/Setup.h"
#include "editor/EditorRules.h"
#include "foundation/Dictionary.h"
#include "tables/components/SeamPickers.h"
#include "tables/further/LayerTable.h"

#include <windows.h>

namespace {

// Entry 0 of both the angle and the mark list, where index 0 means no choice.
constexpr const char* SliceNotUsedText = "Not Used";
// Steps of 15 degrees from 0 to 345; a further one would be 360, the same direction as 0.
constexpr int SliceAngleCount = 24;

// Works on a copy, so the caller's box keeps its size. The margin is 100 unit tolerances: a
// tolerance of 0.001 would give 0.1.
Extent InflatedBox(const Extent& box)
{
    Extent grown = Extent::fromBounds(box.minX(), box.minY(), box.maxX(), box.maxY());
    grown.inflate(100 * UnitTolerance());
    return grown;
}

}  // namespace

// --- the slice-line dialog

SliceLineDialog::SliceLineDialog(PartEditor* editor, PathElement* line, const Extent& partBox, int seamNumber)
    : FormDialog(editor, ResourceRef(TemplateId), 1, 1),
      placer(InflatedBox(partBox), line ? line->startPoint() : Point3(), line ? line->endPoint() : Point3()),
      seamNumber(seamNumber), editor(editor), line(line)
{
}

// Makes the controls, fills the lists, connects the handlers and then shows the placer's state.
// busy stays set until the end, so a handler set off by this work returns at once without changing
// the placer.
int SliceLineDialog::onInit(WindowMessage&)
{
    busy = true;
    const int decimals = CurrentUnits().decimals(nullptr, nullptr);
    const double tolerance = CurrentUnits().tolerance();
    startXEdit = new NumberEdit(this, ItemStartX, &startX, 0, decimals, -2147483647.0, 2147483647.0);
    startYEdit = new NumberEdit(this, ItemStartY, &startY, 0, decimals, -2147483647.0, 2147483647.0);
    endXEdit = new NumberEdit(this, ItemEndX, &endX, 0, decimals, -2147483647.0, 2147483647.0);
    endYEdit = new NumberEdit(this, ItemEndY, &endY, 0, decimals, -2147483647.0, 2147483647.0);
    // Exactly 0 and 100 would lay the line along the part's edge.
    percentageEdit = new NumberEdit(this, ItemPercentage, &percentage, 0, decimals, tolerance, 100 - tolerance);
    angleChoice = new ComboBox(this, ItemAngle);
    markChoice = new ComboBox(this, ItemMark);
    horizontalCheck = new CheckBox(this, ItemHorizontal, &horizontal);
    verticalCheck = new CheckBox(this, ItemVertical, &vertical);
    modeGroup = new RadioGroup(this, ItemModeGroup, ItemFree, ItemPercent, &mode);

    // Angles sit one place after their step because of this first entry: 45 degrees is k = 3 and
    // entry 4. The placer is given the entry's index, not the degrees.
    angleChoice->addString(SliceNotUsedText, 0);
    for (int k = 0; k < SliceAngleCount; ++k) {
        String text;
        text.format("%i", k * 15);
        angleChoice->addString(text.c_str(), k + 1);
    }
    angleChoice->setCurSel(0);
    // The box holds marks only, so each entry carries its index in the full snap point list: if
    // points 2 and 5 are the marks, their entries carry 2 and 5. The first entry carries -1,
    // because 0 is a valid snap point index.
    markChoice->addString(SliceNotUsedText, -1);
    if (PartCanvas* canvas = editor ? editor->canvas : nullptr)
        for (int i = 0; i < canvas->snaps.snapPoints.count(); ++i)
            if (SnapPoint* s = canvas->snaps.snapPoints.at(i); s && s->kind == SnapMark)
                markChoice->addString(canvas->markLabel(s).c_str(), i);
    markChoice->setCurSel(0);

    startXEdit->onChange(this, &SliceLineDialog::onStartX);
    startYEdit->onChange(this, &SliceLineDialog::onStartY);
    endXEdit->onChange(this, &SliceLineDialog::onEnd);
    endYEdit->onChange(this, &SliceLineDialog::onEnd);
    percentageEdit->onChange(this, &SliceLineDialog::onPercentage);
    angleChoice->onSelect(this, &SliceLineDialog::onAngle);
    markChoice->onSelect(this, &SliceLineDialog::onMark);
    onCommand(this, &SliceLineDialog::onHorizontal, ItemHorizontal);
    onCommand(this, &SliceLineDialog::onVertical, ItemVertical);
    modeGroup->onClick(this, &SliceLineDialog::onMode);

    // The line shows among the slice lines while the dialog is open.
    if (editor && editor->canvas && line && editor->canvas->sliceLines.indexOf(line) < 0)
        editor->canvas->sliceLines.insertAt(line);
    // The first call brings the controls, the line and the enabled states into agreement with the
    // placer before the user can type.
    apply(nullptr);
    busy = false;
    return 1;
}

// Copies the placer's state into the bound variables, the line and the controls. The handlers
// change the placer and then come here, so the placer alone decides what the dialog shows. The
// control passed in is the one being typed in and is not reloaded, so its text stays as typed;
// null reloads them all.
void SliceLineDialog::apply(Control* from)
{
    // The former state is kept because this also runs inside onInit, where busy must not be
    // cleared early.
    const bool wasBusy = busy;
    busy = true;
    startX = placer.x1;
    startY = placer.y1;
    endX = placer.x2;
    endY = placer.y2;
    percentage = placer.percentage;
    horizontal = placer.horizontal ? 1 : 0;
    vertical = placer.vertical ? 1 : 0;
    mode = placer.mode;
    // The line on the canvas follows each change at once. Its extent has to be computed again
    // because both ends may have moved.
    if (line) {
        line->setStartPoint(Point3(placer.x1, placer.y1));
        line->setEndPoint(Point3(placer.x2, placer.y2));
        line->computeExtent();
    }
    for (Control* control : std::initializer_list<Control*>{startXEdit, startYEdit, endXEdit, endYEdit, percentageEdit,
                                                            horizontalCheck, verticalCheck, modeGroup})
        if (control && control != from)
            control->load();
    // Only the way back to "Not Used" is needed here: when the placer has dropped its angle the
    // box must follow, whereas an angle just chosen is already the one the box shows. The mark
    // below works the same way.
    if (angleChoice && placer.angleIndex == 0 && angleChoice->getCurSel() != 0)
        angleChoice->setCurSel(0);
    if (markChoice && placer.markIndex == 0 && markChoice->getCurSel() != 0)
        markChoice->setCurSel(0);
    // The placer also decides which inputs make sense in its present state, so the enabled flags
    // are set on every pass. The two end fields share one flag, as they are edited as one point.
    startXEdit->enable(placer.startXOn);
    startYEdit->enable(placer.startYOn);
    endXEdit->enable(placer.endOn);
    endYEdit->enable(placer.endOn);
    percentageEdit->enable(placer.percentageOn);
    angleChoice->enable(placer.angleOn);
    markChoice->enable(placer.markOn);
    busy = wasBusy;
    if (editor && editor->canvas)
        editor->canvas->invalidate();
}

int SliceLineDialog::onStartX(WindowMessage&)
{
    // While the text fails its check, the placer and the line keep their last good values.
    if (busy || !startXEdit->validate())
        return 0;
    startXEdit->save();
    placer.editStartX(startX);
    apply(startXEdit);
    return 0;
}

int SliceLineDialog::onStartY(WindowMessage&)
{
    if (busy || !startYEdit->validate())
        return 0;
    startYEdit->save();
    placer.editStartY(startY);
    apply(startYEdit);
    return 0;
}

// Serves both end fields, because the placer takes the end as a whole point. Both fields must
// therefore pass their check before either is used.
int SliceLineDialog::onEnd(WindowMessage& m)
{
    if (busy || !endXEdit->validate() || !endYEdit->validate())
        return 0;
    endXEdit->save();
    endYEdit->save();
    placer.editEnd(Point3(endX, endY));
    // The low word of wParam in a command message is the control's identifier. It tells which of
    // the two fields was typed in and must be spared; the other is loaded again.
    apply(LOWORD(m.wParam) == ItemEndX ? static_cast<Control*>(endXEdit) : endYEdit);
    return 0;
}

int SliceLineDialog::onPercentage(WindowMessage&)
{
    if (busy || !percentageEdit->validate())
        return 0;
    percentageEdit->save();
    // When the placer does not take the percentage, nothing is reloaded and the line stays where
    // it was.
    if (placer.editPercentage(percentage))
        apply(percentageEdit);
    return 0;
}

int SliceLineDialog::onAngle(WindowMessage&)
{
    if (busy)
        return 0;
    const int index = angleChoice->getCurSel();
    // A combo box without a selection answers a negative index, which is taken as entry 0, no
    // angle.
    placer.chooseAngle(index < 0 ? 0 : index);
    apply(nullptr);
    return 0;
}

int SliceLineDialog::onMark(WindowMessage&)
{
    if (busy)
        return 0;
    const int index = markChoice->getCurSel();
    // Turns the entry back into a snap point index through its item data. Entry 0 and a missing
    // selection give -1, so no point is looked up.
    const intptr_t candidate = index > 0 ? markChoice->itemData(index) : -1;
    PartCanvas* canvas = editor ? editor->canvas : nullptr;
    SnapPoint* mark = canvas && candidate >= 0 ? canvas->snaps.snapPoints.at(static_cast<int>(candidate)) : nullptr;
    // The placer gets the entry's index, which apply() later compares with 0, and the mark's
    // position. Without a mark it gets 0 and an origin that stands for no point.
    placer.chooseMark(mark ? index : 0, mark ? mark->point : Point3());
    apply(nullptr);
    return 0;
}

int SliceLineDialog::onHorizontal(WindowMessage&)
{
    if (busy)
        return 0;
    horizontalCheck->save();
    placer.tickHorizontal(horizontal != 0);
    // Everything is reloaded, both check boxes included, so whatever the placer makes of the tick
    // shows in all the controls.
    apply(nullptr);
    return 0;
}

int SliceLineDialog::onVertical(WindowMessage&)
{
    if (busy)
        return 0;
    verticalCheck->save();
    placer.tickVertical(vertical != 0);
    apply(nullptr);
    return 0;
}

int SliceLineDialog::onMode(WindowMessage&)
{
    if (busy)
        return 0;
    modeGroup->save();
    placer.chooseMode(mode);
    apply(nullptr);
    return 0;
}

// --- the layers dialog

std::vector<SliceLayerChoice*> SliceLayerRows(const std::vector<std::unique_ptr<SliceLayerChoice>>& choices,
                                              const std::vector<LayerChoiceSource>& layers)
{
    // The rows point into the caller's choices and do not own them, so the choices must outlive
    // the rows. Their order is kept.
    std::vector<SliceLayerChoice*> rows;
    for (const auto& choice : choices) {
        if (!choice || choice->kind() == 0)
            continue;
        // The built-in layers (0 and below) have no record in the table and always show.
        bool row = layers.empty() || choice->layer < 0;
        // A record in the table overrides the default above: a layer that is found shows only when
        // it is in use and uncut. With a filled table, layer -2 without a record gets a row, and
        // layer 7 without a record gets none.
        for (const LayerChoiceSource& layer : layers)
            if (layer.position == choice->layer)
                row = layer.inUse && layer.uncut;
        if (row)
            rows.push_back(choice.get());
    }
    return rows;
}

SliceLayersDialog::SliceLayersDialog(Window* parent, std::vector<std::unique_ptr<SliceLayerChoice>>& choices,
                                     PartCanvas* canvas)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1),
      rows(SliceLayerRows(choices, LayerChoiceSources(LayersOf(GetDatabase())))), canvas(canvas)
{
}

// Makes two check boxes for each row at run time, since the number of layers is not known to the
// template. The template's list control only gives the area where they are laid out.
int SliceLayersDialog::onInit(WindowMessage&)
{
    const std::vector<LayerChoiceSource> layers = LayerChoiceSources(LayersOf(GetDatabase()));
    // Both vectors get their full size before any check box takes the address of an element.
    // Growing them later could move the elements and leave the boxes with dangling pointers.
    shownFlags.assign(rows.size(), 0);
    lineFlags.assign(rows.size(), 0);
    HWND list = GetDlgItem(handle(), ItemList);
    RECT area{};
    if (list) {
        GetWindowRect(list, &area);
        // Child windows are placed in the dialog's client coordinates, while GetWindowRect answers
        // screen coordinates. The 2 converts both corners of the rectangle.
        MapWindowPoints(nullptr, handle(), reinterpret_cast<POINT*>(&area), 2);
    }
    const int rowHeight = 20;
    for (size_t i = 0; i < rows.size(); ++i) {
        shownFlags[i] = rows[i]->values[0];
        lineFlags[i] = rows[i]->values[1];
        String name;
        // The number serves as the name when the table has no record for the layer.
        name.format("%d", rows[i]->layer);
        for (const LayerChoiceSource& layer : layers)
            if (layer.position == rows[i]->layer)
                name = layer.name.c_str();
        // Each row takes two identifiers, so none is used twice: row 3 gets 9606 and 9607.
        const int id = 9600 + static_cast<int>(i) * 2;
        auto* shown = new CheckBox(this, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, "",
                                   &shownFlags[i], id);
        auto* lines = new CheckBox(this, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                                   name.c_str(), &lineFlags[i], id + 1);
        // Row 2 starts 4 + 2 * 20 = 44 below the top of the area and is 16 high, which leaves 4
        // before the next row.
        const IntRect first(area.left + 4, area.top + 4 + static_cast<int>(i) * rowHeight, area.left + 24,
                            area.top + 4 + static_cast<int>(i) * rowHeight + 16);
        const IntRect second(first.right + 8, first.top, area.right - 4, first.bottom);
        shown->setWindowPos(SWP_NOZORDER, false, &first);
        lines->setWindowPos(SWP_NOZORDER, false, &second);
        shown->load();
        lines->load();
        onCommand(this, &SliceLayersDialog::onCheck, id);
        onCommand(this, &SliceLayersDialog::onCheck, id + 1);
        checks.push_back(shown);
        checks.push_back(lines);
    }
    return 1;
}

// Takes the flags from the check boxes first and then copies them into the caller's choices. The
// rows must still match the flag vectors index by index, as onInit made them.
void SliceLayersDialog::store()
{
    for (CheckBox* check : checks)
        check->save();
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i]->values[0] = shownFlags[i];
        rows[i]->values[1] = lineFlags[i];
    }
}

int SliceLayersDialog::onCheck(WindowMessage&)
{
    // The shown layers appear at once.
    store();
    // The repaint is asked for after store(), so that it finds the new flags.
    if (canvas)
        canvas->invalidate();
    return 0;
}

int SliceLayersDialog::validate()
{
    const int answer = FormDialog::validate();
    // An answer of 0 means the base check passed; only then are the flags stored.
    if (answer == 0)
        store();
    return answer;
}

// --- the slice settings

SliceSettingsDialog::SliceSettingsDialog(Window* parent, int32_t seam)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), seam(seam)
{
    // The fields are working copies for the controls to bind to, and the settings change only in
    // validate(). Switches are held as int because that is what the check boxes take. The seam
    // comes from the caller, not from the settings.
    markedLayer = EditorSettings::sliceLayer();
    keepLines = EditorSettings::keepSliceLines() ? 1 : 0;
    secondLayer = EditorSettings::secondSliceLayer();
    valuesOn = EditorSettings::sliceValuesOn() ? 1 : 0;
    firstValue = EditorSettings::sliceValue(0);
    secondValue = EditorSettings::sliceValue(1);
}

// Entry 0 means no layer and carries 0; the others carry the layer's position. A chosen layer that
// is no longer in use or uncut is not listed, so the box falls back to entry 0.
void SliceSettingsDialog::fillLayers(ComboBox* box, int32_t chosen)
{
    box->addString(DictionaryText(38), 0);
    int selected = 0;
    for (const LayerChoiceSource& layer : LayerChoiceSources(LayersOf(GetDatabase())))
        if (layer.inUse && layer.uncut) {
            // The selection uses the index addString() answers, not the layer's position, as
            // skipped layers make the two differ.
            const int at = box->addString(layer.name.c_str(), layer.position);
            if (layer.position == chosen)
                selected = at;
        }
    box->setCurSel(selected);
}

int SliceSettingsDialog::onInit(WindowMessage&)
{
    const int decimals = CurrentUnits().decimals(nullptr, nullptr);
    new SeamComboBox(this, ItemSeam, &seam, nullptr, true, SeamNotchAny, -1);
    markedChoice = new ComboBox(this, ItemMarkedLayer);
    secondChoice = new ComboBox(this, ItemSecondLayer);
    new CheckBox(this, ItemKeepLines, &keepLines);
    valuesCheck = new CheckBox(this, ItemValuesSwitch, &valuesOn);
    firstEdit = new NumberEdit(this, ItemFirstValue, &firstValue, 0, decimals, -2147483647.0, 2147483647.0);
    secondEdit = new NumberEdit(this, ItemSecondValue, &secondValue, 0, decimals + 1, -2147483647.0, 2147483647.0);
    fillLayers(markedChoice, markedLayer);
    fillLayers(secondChoice, secondLayer);
    onCommand(this, &SliceSettingsDialog::onValuesSwitch, ItemValuesSwitch);
    // Loads the controls through the child list, because the seam box and the keep-lines box have
    // no pointer of their own. The cast passes over children that are not controls.
    for (Window* child : children())
        if (auto* control = dynamic_cast<Control*>(child))
            control->load();
    // The two values can be edited only while their switch is on, so this has to come after the
    // settings are in valuesOn.
    firstEdit->enable(valuesOn != 0);
    secondEdit->enable(valuesOn != 0);
    return 1;
}

int SliceSettingsDialog::onValuesSwitch(WindowMessage&)
{
    // The tick must reach valuesOn before the fields are enabled by it.
    valuesCheck->save();
    firstEdit->enable(valuesOn != 0);
    secondEdit->enable(valuesOn != 0);
    return 0;
}

int SliceSettingsDialog::validate()
{
    const int answer = FormDialog::validate();
    if (answer != 0)
        return answer;
    // Entry 0 and a missing selection (a negative index) both give 0, no layer. Any other entry
    // gives the layer position that fillLayers() stored as its item data.
    auto layerOf = [](ComboBox* box) {
        const int index = box->getCurSel();
        return index > 0 ? static_cast<int32_t>(box->itemData(index)) : 0;
    };
    markedLayer = layerOf(markedChoice);
    secondLayer = layerOf(secondChoice);
    EditorSettings::setSliceLayer(markedLayer);
    EditorSettings::setKeepSliceLines(keepLines != 0);
    EditorSettings::setSecondSliceLayer(secondLayer);
    EditorSettings::setSliceValuesOn(valuesOn != 0);
    EditorSettings::setSliceValue(0, firstValue);
    EditorSettings::setSliceValue(1, secondValue);
    // Saving comes after all the setters, so one write covers every changed setting. The seam is
    // not among them; it stays in its member.
    GetDatabase().setup().save();
    return 0;
}
