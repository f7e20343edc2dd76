/*
 * Edits the records of one time table, one record at a time. The controls are bound to a working
 * copy: showRecord fills it from the table, and storePage writes it back before another record is
 * shown, added, deleted or printed, and on validation. Grid, rate and applies-to controls show one
 * layer of that copy, so they must be stored before the layer number changes. While lists are
 * being filled, loading keeps the selection handlers quiet, and a current of 0 means no record is
 * shown and makes storePage do nothing. The table's file is written only by validate, and only
 * when saveOnOk is set.
 */
#include "tables/materials/TimeTableDialog.h"

#include "controls/Button.h"
#include "controls/ComboBox.h"
#include "controls/ImageButton.h"
#include "controls/InputDialog.h"
#include "controls/PropertySheet.h"
#include "controls/ToolBar.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/UnitComboBox.h"
#include "database/Units.h"
#include "database/ValueGrid.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/ImageList.h"
#include "framework/LayoutRule.h"
#include "framework/User.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/PriceTableEditing.h"
#include "tables/materials/SupplierReport.h"
#include "database/TablePrintout.h"
#include "tables/materials/SupplierPickers.h"
#include "tables/materials/ValueTablePages.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

enum : int {
    TextTimeNone = 38, TextTimeNew = 136, TextTimeDelete = 266, TextTimeConfirmDelete = 268,
    TextTimeChangeUnit = 3279, TextTimeConvertTimes = 3286, TextTimeAllLayers = 3287,
    TextTimeLayer = 3288, TextTimeCopyLayer = 3289, TextTimeAddLayer = 3290, TextTimeRemoveLayer = 3291,
    TextTimeAddLayerTip = 3284, TextTimeRemoveLayerTip = 3285
};
// The applies-to codes by their place in the list.
constexpr int TimeAppliesCodes[] = {0, 1, 2, 3};
// Runs in step with the codes above: the same place in both arrays is one entry of the list.
constexpr int TimeAppliesTexts[] = {3599, 3009, 1501, 3598};
constexpr int TimeNewImage = 16;
constexpr int TimePrintImage = 23;
constexpr int TimeDeleteImage = 10;
// The tool bar's own pictures: the four layers, then add and remove.
constexpr int TimeFirstLayerBitmap = 4241;
constexpr int TimeBarBitmaps = 6;
constexpr int TimeBarAddImage = 4;
constexpr int TimeBarRemoveImage = 5;

const char* TimeText(int number)
{
    return TheDictionary().text(number);
}

// An entry with a mass unit is a rate and is named by its mass and time together; the others are
// named by the time unit alone.
String TimeResultEntryText(int entry)
{
    const TimeResultUnit& unit = TimeResultUnitEntry(entry);
    String text;
    if (unit.mass.isSet())
        CurrentUnits().formatRange(&text, unit.mass, unit.time);
    else
        text = ValuePageUnitName(unit.time);
    return text;
}

}  // namespace

TimeTableDialog::TimeTableDialog(PropertySheet* sheet, TimeTable& edited, bool save, bool addAndRemove,
                                 bool onlyRead, int record)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), edited.title.c_str()), table(edited), saveOnOk(save),
      addRemove(addAndRemove), readOnly(onlyRead || !UserHasRights(RightChangeShared)), working(UnitCodeUnset),
      blank(edited.tableUnit)
{
    // A record number that names no record falls back to the table's first one.
    chosenRecord = table.recordOrNull(record) ? record : table.firstIndex();
}

int TimeTableDialog::onInit(WindowMessage&)
{
    // Filling the lists below must not run the selection handlers, which would act on a page that
    // is only half built.
    loading = true;
    ImageList* images = TheApp() ? TheApp()->imageList() : nullptr;
    records = new TimeRecordComboBox(this, ItemRecords, &chosenRecord, &table, false);
    records->setRelabel(!readOnly);
    records->onSelect(this, &TimeTableDialog::onRecordChosen);
    new ImageButton(this, ItemNew, images, TimeNewImage, false, nullptr, false);
    new ImageButton(this, ItemDelete, images, TimeDeleteImage, false, nullptr, false);
    onCommand(this, &TimeTableDialog::onNew, ItemNew);
    onCommand(this, &TimeTableDialog::onDelete, ItemDelete);
    new ImageButton(this, ItemPrint, images, TimePrintImage, false, nullptr, false);
    onCommand(this, &TimeTableDialog::onPrint, ItemPrint);

    columnKinds = new ComboBox(this, ItemColumnKind, &working.columnKind);
    rowKinds = new ComboBox(this, ItemRowKind, &working.rowKind);
    for (ComboBox* kinds : {columnKinds, rowKinds}) {
        // Bound by entry data: the working copy receives the kind's code, which is not its
        // position in the list.
        kinds->setByData(true);
        fillKinds(kinds);
        kinds->onSelect(this, &TimeTableDialog::onKindChosen);
    }
    columnUnits = new UnitComboBox(this, ItemColumnUnit, &working.columnUnit, false);
    rowUnits = new UnitComboBox(this, ItemRowUnit, &working.rowUnit, false);
    columnUnits->onSelect(this, &TimeTableDialog::onUnitChosen);
    rowUnits->onSelect(this, &TimeTableDialog::onUnitChosen);
    // The entries are added in order from 0, so the list position is also the entry number for
    // TimeResultUnitEntry.
    results = new ComboBox(this, ItemResult, &resultEntry);
    for (int entry = 0; entry < TimeResultUnitCount; ++entry)
        results->addString(TimeResultEntryText(entry).c_str(), entry);
    results->onSelect(this, &TimeTableDialog::onResultChosen);
    perMeasure = new RadioGroup(this, ItemPerGroup, ItemPerItem, ItemPerMeasure, &working.perMeasure);

    rates = new ComboBox(this, ItemRate, &layerRate);
    rates->setByData(true);
    fillRates();
    applies = new ComboBox(this, ItemAppliesTo, &appliesPosition);
    for (int i = 0; i < 4; ++i)
        applies->addString(TimeText(TimeAppliesTexts[i]), i);
    new ImageButton(this, ItemMultiply, images, 13, false, nullptr, false);
    new ImageButton(this, ItemAdd, images, 14, false, nullptr, false);
    onCommand(this, &TimeTableDialog::onAdjust, ItemMultiply);
    onCommand(this, &TimeTableDialog::onAdjust, ItemAdd);

    layers = new ToolBar(this, LayoutRule::constructWithRect(IntRect()), WS_CHILD | WS_VISIBLE, ItemLayerBar);
    layers->setImageList(new ImageList(IntPoint(16, 16), ILC_COLOR24 | ILC_MASK, 0, TimeBarBitmaps), true);
    for (int i = 0; i < TimeBarBitmaps; ++i)
        layers->addBitmap(new Bitmap(ResourceRef(TimeFirstLayerBitmap + i)), true, Colour(192, 192, 192));
    for (int i = 0; i < TimeRecord::Layers; ++i)
        onCommand(this, &TimeTableDialog::onLayerButton, ItemFirstLayer + i);
    onCommand(this, &TimeTableDialog::onAddLayer, ItemAddLayer);
    onCommand(this, &TimeTableDialog::onRemoveLayer, ItemRemoveLayer);

    // The grid needs a table from the start, so it gets the blank record's; showRecord binds it to
    // the working copy.
    valueGrid = new ValueGrid(this, LayoutRule::constructWithRect(IntRect()), WS_CHILD | WS_VISIBLE | WS_BORDER,
                              ItemGrid, &blank.values);
    // The group frames the bar and the grid: below them, or it paints over them.
    SetWindowPos(GetDlgItem(handle(), ItemGroup), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    arrange();
    loading = false;
    // With no current record, the storePage inside showRecord cannot write the still empty
    // controls over a record.
    current = 0;
    showRecord(chosenRecord);
    return 1;
}

int TimeTableDialog::onSize(WindowMessage& m)
{
    CaptionedDialog::onSize(m);
    arrange();
    return 0;
}

void TimeTableDialog::arrange()
{
    PlaceBarAndGridInGroup(this, ItemGroup, layers, valueGrid);
}

void TimeTableDialog::fillKinds(ComboBox* kinds)
{
    kinds->clear();
    // Code 0 is the kind for which TimeRecord::measure takes no measure.
    kinds->addString(TimeText(TextTimeNone), 0);
    for (const SupplierKindText& kind : TimeMeasureKinds) {
        String text;
        // The sign tells the user that a key is an upper limit for the item's measure.
        text.format("%s <=", TimeText(kind.text));
        kinds->addString(text.c_str(), kind.code);
    }
}

void TimeTableDialog::fillRates()
{
    if (!rates)
        return;
    rates->clear();
    const CostTable* costs = CostsOf(GetDatabase());
    if (!costs)
        return;
    // The fabrication table's layers are paid at the fabrication rates, the installation table's at the other.
    const bool fabrication = FabricationTimesOf(GetDatabase()) == &table;
    const int slots = fabrication ? costs->fabricationRateSlots() : costs->installationRateSlots();
    // Empty slots are left out, so each entry carries its slot number as data. With slots 0 and 2
    // in use, the list positions are 0 and 1 but the stored numbers stay 0 and 2.
    for (int i = 0; i < slots; ++i)
        if (const HourlyRate* rate = fabrication ? costs->fabricationRate(i) : costs->installationRate(i))
            rates->addString(rate->name.c_str(), i);
}

// Writes the rate and applies-to controls into the working copy at the layer still shown, so it
// has to run before layer is changed.
void TimeTableDialog::storeLayerControls()
{
    if (!current || readOnly || layer < 0 || layer >= TimeRecord::Layers)
        return;
    rates->save();
    applies->save();
    working.layerRates[layer] = layerRate;
    // The working copy keeps a code, not a position. The clamp keeps the index inside the four
    // codes: with nothing chosen, -1 becomes place 0.
    working.appliesTo[layer] = TimeAppliesCodes[std::clamp(appliesPosition, 0, 3)];
}

void TimeTableDialog::loadLayerControls()
{
    layerRate = working.layerRates[layer];
    // A code that is not in the list is shown as the last entry, so the next store writes code 3
    // in its place.
    appliesPosition = 3;
    for (int i = 0; i < 4; ++i)
        if (TimeAppliesCodes[i] == working.appliesTo[layer])
            appliesPosition = i;
    rates->load();
    applies->load();
}

// Copies everything on the page into the current record in the table, in memory only. Every path
// that leaves or reads the record calls it first.
void TimeTableDialog::storePage()
{
    TimeRecord* record = table.recordOrNull(current);
    if (!record || readOnly)
        return;
    // A cell still being typed in has to be closed with its value kept, or the save below would
    // miss it.
    if (valueGrid->editorOpen())
        valueGrid->closeEditor(true);
    valueGrid->save();
    storeLayerControls();
    for (Control* c : std::initializer_list<Control*>{columnKinds, rowKinds, columnUnits, rowUnits, perMeasure})
        c->save();
    results->save();
    // With no entry chosen, the record keeps the result unit and rate mass unit it has.
    if (resultEntry >= 0) {
        const TimeResultUnit& unit = TimeResultUnitEntry(resultEntry);
        working.resultUnit = unit.time;
        working.rateMassUnit = unit.mass;
    }
    // A name typed into the record list goes to the table's record first. It is then copied into
    // the working copy, as assign would otherwise put the old name back.
    records->relabelSelection(true);
    working.name = record->name;
    record->assign(working);
}

void TimeTableDialog::showRecord(int index)
{
    // Has to come first: it still needs the old current, layer and working copy, all of which are
    // replaced below.
    storePage();
    loading = true;
    const TimeRecord* record = table.recordOrNull(index);
    // An index without a record leaves current at 0, and the page then shows the blank record with
    // no result unit chosen.
    current = record ? index : 0;
    chosenRecord = current;
    records->load();
    working.assign(record ? *record : blank);
    resultEntry = record ? TimeResultEntryOf(working) : -1;
    for (Control* c : std::initializer_list<Control*>{columnKinds, rowKinds, columnUnits, rowUnits, perMeasure,
                                                      results})
        c->load();
    valueGrid->setBoundTable(&working.values);
    // Each record opens on its first layer. This is set before the layer controls and buttons are
    // renewed, since both read it.
    layer = 0;
    valueGrid->load();
    valueGrid->setLayer(0);
    loadLayerControls();
    rebuildLayerButtons();
    loading = false;
    // Comes last because it enables controls by the new current and by the layer count of the new
    // working copy.
    updateControls();
}

void TimeTableDialog::showLayer(int shown)
{
    // Ignores a layer the record does not have, so layer stays a valid index.
    if (shown < 0 || shown >= working.values.layerCount())
        return;
    if (valueGrid->editorOpen())
        valueGrid->closeEditor(true);
    // The controls still belong to the old layer here; after the next line they would be stored
    // into the new one.
    storeLayerControls();
    layer = shown;
    valueGrid->setLayer(layer);
    loadLayerControls();
    for (int i = 0; i < layerButtons; ++i)
        layers->checkButton(ItemFirstLayer + i, i == layer);
}

void TimeTableDialog::rebuildLayerButtons()
{
    // Taken away from the end, so the positions of the remaining items do not move.
    while (layers->itemCount() > 0)
        layers->removeItem(layers->itemCount() - 1, false);
    // Without a record the bar holds only add and remove, which updateControls then disables.
    layerButtons = current ? working.values.layerCount() : 0;
    for (int i = 0; i < layerButtons; ++i) {
        String text;
        text.format("%s %i", TimeText(TextTimeLayer), i + 1);
        // Layer i uses command ItemFirstLayer + i and picture i. onLayerButton turns the command
        // back into the layer by subtracting.
        layers->addButton(ItemFirstLayer + i, i, text.c_str(), i == layer);
    }
    layers->addSeparator();
    layers->addButton(ItemAddLayer, TimeBarAddImage, TimeText(TextTimeAddLayerTip), false);
    layers->addButton(ItemRemoveLayer, TimeBarRemoveImage, TimeText(TextTimeRemoveLayerTip), false);
    // The bar fits itself to its buttons: placed again at the group's width, more buttons stay on one row.
    arrange();
    layers->relayout();
}

// Works from two conditions: a record is chosen, and it may also be edited. Printing needs only
// the first, and so does the grid, which a read-only user can still move about in.
void TimeTableDialog::updateControls()
{
    const bool chosen = current != 0;
    const bool edit = chosen && !readOnly;
    auto enableItem = [this](int id, bool on) { EnableWindow(GetDlgItem(handle(), id), on); };
    enableItem(ItemNew, addRemove && !readOnly);
    enableItem(ItemDelete, addRemove && !readOnly && chosen);
    enableItem(ItemPrint, chosen);
    records->setEditReadOnly(readOnly);
    for (int id : {ItemColumnKind, ItemRowKind, ItemColumnUnit, ItemRowUnit, ItemResult, ItemRate, ItemAppliesTo,
                   ItemPerItem, ItemPerMeasure, ItemMultiply, ItemAdd})
        enableItem(id, edit);
    valueGrid->setReadOnly(!edit);
    valueGrid->enable(chosen);
    const int count = working.values.layerCount();
    // A record keeps between one and four layers: add stops at the fourth, remove at the last one
    // left.
    layers->enableButton(ItemAddLayer, edit && count < TimeRecord::Layers);
    layers->enableButton(ItemRemoveLayer, edit && count > 1);
}

// Adds a layer to the working copy and shows it. Returns its index, or -1 when there is no record,
// the page is read-only or the layer is refused.
int TimeTableDialog::addLayer(bool copy)
{
    if (!current || readOnly)
        return -1;
    if (valueGrid->editorOpen())
        valueGrid->closeEditor(true);
    // The layer is added to the working copy, so whatever grid and controls still hold must be in
    // there first, above all when the shown layer is to be copied.
    valueGrid->save();
    storeLayerControls();
    const int added = AddTimeLayer(working, layer, copy);
    if (added < 0)
        return -1;
    // Set before the buttons are rebuilt, as the new button is marked by comparing with it.
    layer = added;
    valueGrid->load();
    rebuildLayerButtons();
    valueGrid->setLayer(layer);
    loadLayerControls();
    updateControls();
    return added;
}

bool TimeTableDialog::removeLayer()
{
    if (!current || readOnly)
        return false;
    if (valueGrid->editorOpen())
        valueGrid->closeEditor(true);
    valueGrid->save();
    storeLayerControls();
    // Answers the layer to show next, or a negative number when the removal is refused.
    const int shown = RemoveTimeLayer(working, layer);
    if (shown < 0) {
        MessageBeep(MB_ICONEXCLAMATION);
        return false;
    }
    layer = shown;
    valueGrid->load();
    rebuildLayerButtons();
    valueGrid->setLayer(layer);
    loadLayerControls();
    updateControls();
    return true;
}

int TimeTableDialog::onRecordChosen(WindowMessage&)
{
    // The list is also filled and loaded by code; only a choice by the user may change the record.
    if (!loading)
        showRecord(ChosenEntryData(*records));
    return 1;
}

int TimeTableDialog::onNew(WindowMessage&)
{
    if (readOnly || !addRemove)
        return 1;
    // Keeps the edits of the old record before the list changes and current is cleared.
    storePage();
    NewRecordChoice choice;
    choice.settle(false);
    TimeRecord* made = MakeNewTimeRecord(choice, nullptr, nullptr, table.tableUnit);
    const int index = table.add(made);
    // The old record is already stored. With 0 here, showRecord will not store the same page a
    // second time.
    current = 0;
    loading = true;
    records->fill();
    loading = false;
    showRecord(index);
    return 1;
}

int TimeTableDialog::onDelete(WindowMessage&)
{
    // Stored first so that the question below shows the name as just typed.
    storePage();
    const TimeRecord* record = table.recordOrNull(current);
    if (!record || readOnly || !addRemove)
        return 1;
    String question;
    question.format("%s \"%s\"", TimeText(TextTimeDelete), record->name.c_str());
    if (!AskValuePage(question, TextTimeConfirmDelete))
        return 1;
    // The place in the list is taken before refilling, since it decides which neighbour is shown
    // after the removal.
    const int position = records->getCurSel();
    const int removed = current;
    // Cleared before the record goes, so that no later storePage can write the page to the freed
    // index; removed keeps the number.
    current = 0;
    table.remove(removed);
    loading = true;
    records->fill();
    loading = false;
    showRecord(EntryAfterRemoval(*records, position));
    return 1;
}

int TimeTableDialog::onKindChosen(WindowMessage& m)
{
    if (loading || !current)
        return 1;
    // The low word of wParam is the control's id, which lets one handler serve both axes.
    const bool columns = LOWORD(m.wParam) == ItemColumnKind;
    TakeChosenKind(columns, *(columns ? columnKinds : rowKinds), *(columns ? columnUnits : rowUnits), working);
    return 1;
}

int TimeTableDialog::onUnitChosen(WindowMessage& m)
{
    if (loading || !current)
        return 1;
    const bool columns = LOWORD(m.wParam) == ItemColumnUnit;
    const AxisUnitChoice unit = ChosenAxisUnit(columns, *(columns ? columnUnits : rowUnits), working);
    // The user is asked only when the change calls for it. A No does not cancel the change: the
    // new unit is set either way, and the answer only goes along as convert.
    const bool convert = TimeAxisChangeAsks(working, unit.axis, unit.chosen) &&
                         AskValuePage(ConvertKeysQuestion(unit.old, unit.chosen), TextTimeChangeUnit);
    // The change works on the working copy, so the grid's figures go in before it and are fetched
    // again after it.
    valueGrid->save();
    ChangeTimeAxisUnit(working, unit.axis, unit.chosen, convert, CurrentUnits());
    valueGrid->load();
    return 1;
}

int TimeTableDialog::onResultChosen(WindowMessage&)
{
    if (loading || !current)
        return 1;
    const int chosen = results->getCurSel();
    // Nothing chosen: a negative number is no entry of the result unit list.
    if (chosen < 0)
        return 1;
    valueGrid->save();
    bool convert = false;
    if (ResultUnitChangeAsks(working, chosen)) {
        String question;
        question.format("%s? %s -> %s", TimeText(TextTimeConvertTimes), ValuePageUnitName(working.resultUnit).c_str(),
                        ValuePageUnitName(TimeResultUnitEntry(chosen).time).c_str());
        convert = AskValuePage(question, TextTimeChangeUnit);
    }
    ChangeResultUnit(working, chosen, convert, CurrentUnits());
    // The list is not saved here, so its bound number is brought up to date by hand.
    resultEntry = chosen;
    valueGrid->load();
    return 1;
}

int TimeTableDialog::onLayerButton(WindowMessage& m)
{
    showLayer(LOWORD(m.wParam) - ItemFirstLayer);
    return 1;
}

int TimeTableDialog::onAddLayer(WindowMessage&)
{
    if (!current || readOnly || working.values.layerCount() >= TimeRecord::Layers)
        return 1;
    String question;
    // Layers count from 0 inside and from 1 for the user: layer 0 is asked about as layer 1.
    question.format("%s %i?", TimeText(TextTimeCopyLayer), layer + 1);
    const int answer =
        FoundationMessage(question.c_str(), TimeText(TextTimeAddLayer), HookYesNoCancel | HookIconQuestion);
    // Yes adds a copy of the shown layer, No adds one without copying, and Cancel adds none.
    if (answer == AnswerYes || answer == AnswerNo)
        addLayer(answer == AnswerYes);
    return 1;
}

int TimeTableDialog::onRemoveLayer(WindowMessage&)
{
    if (!current || readOnly)
        return 1;
    // Checked before asking, so the user is not asked to confirm the removal of the only layer.
    if (working.values.layerCount() <= 1) {
        MessageBeep(MB_ICONEXCLAMATION);
        return 1;
    }
    String question;
    question.format("%s %i?", TimeText(TextTimeRemoveLayer), layer + 1);
    if (AskValuePage(question, TextTimeConfirmDelete))
        removeLayer();
    return 1;
}

int TimeTableDialog::onAdjust(WindowMessage& m)
{
    if (!current || readOnly)
        return 1;
    const bool multiply = LOWORD(m.wParam) == ItemMultiply;
    // Starts from the value that changes nothing: a factor of 1 or an addend of 0.
    double value = multiply ? 1.0 : 0.0;
    if (!AskAdjustment(this, multiply, value, "Enter Adjust", "Alter Contents by +/-"))
        return 1;
    // Brings the grid's figures into the working copy, so that the adjustment applies to what the
    // user sees.
    valueGrid->save();
    int target = layer;
    // The kind of adjustment, its value and the number of layers decide whether there is nothing
    // to do, only the shown layer is meant, or the user has to choose.
    switch (AdjustQuestion(multiply, value, working.values.layerCount())) {
    case AdjustAsk::Nothing: return 1;
    case AdjustAsk::ShownLayer: break;
    case AdjustAsk::WhichLayers: {
        String question;
        question.format("%s?", TimeText(TextTimeAllLayers));
        const int answer = FoundationMessage(question.c_str(), "Adjust Values", HookYesNoCancel | HookIconQuestion);
        if (answer == AnswerCancel)
            return 1;
        // Yes passes -1, which stands for every layer; No keeps to the shown one.
        target = answer == AnswerYes ? -1 : layer;
        break;
    }
    }
    AdjustValues(working.values, multiply, value, target);
    valueGrid->load();
    return 1;
}

void TimeTableDialog::printout(TablePrintout& out, bool all)
{
    // The printout reads the table and not the working copy, so open edits have to be stored
    // first.
    storePage();
    PrintTimeRecords(out, table, all, current, CostsOf(GetDatabase()), FabricationTimesOf(GetDatabase()) == &table);
}

int TimeTableDialog::onPrint(WindowMessage&)
{
    if (!current)
        return 1;
    storePage();
    bool all = false;
    // The question is put only when there is more than one record; otherwise all stays false and
    // the current record is printed.
    if (table.count(true) > 1 && !AskPrintEveryRecord(3292, all))
        return 1;
    TablePrintout out(table.title.c_str());
    printout(out, all);
    ShowTablePrintout(this, out);
    return 1;
}

int TimeTableDialog::validate()
{
    // Closes an open cell and keeps its value before the base class checks the page.
    if (valueGrid && valueGrid->editorOpen())
        valueGrid->closeEditor(true);
    const int refused = CaptionedDialog::validate();
    if (refused)
        return refused;
    // Without a window there are no controls to read, and a read-only page has nothing to store;
    // both count as accepted.
    if (!handle() || readOnly)
        return 0;
    // The page goes into the table before the table goes to its file, or the last edits would be
    // left out.
    storePage();
    if (saveOnOk)
        table.save();
    return 0;
}

int TimeTableDialog::onExtraButton()
{
    return apply();
}
