#include "tables/materials/CustomFieldEditors.h"

#include "controls/ImageButton.h"
#include "controls/ListBox.h"
#include "controls/ListView.h"
#include "controls/MultiboxCell.h"
#include "controls/ToolTip.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/MessageTarget.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/Dialog.h"
#include "framework/LayoutRule.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>

namespace {

enum : int {
    TextFieldNone = 38, TextFieldText = 8420, TextFieldWhole = 8421, TextFieldNumber = 8422, TextFieldAlways = 3598,
    TextFieldOptional = 8423, TextFieldNumberColumn = 461, TextFieldNameColumn = 173, TextFieldOptionalColumn = 1945,
    TextFieldTypeColumn = 16, TextFieldDefaultColumn = 1604, TextFieldNewName = 4157, TextFieldDelete = 266,
    TextFieldDeleteCaption = 268, TextFieldPage = 4151
};
constexpr int CustomFieldAddBitmap = 2007;
constexpr int CustomFieldDeleteBitmap = 2008;

const char* FieldEditorText(int number)
{
    return TheDictionary().text(number);
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// CustomFieldGrid

CustomFieldGrid::CustomFieldGrid(Window* parent, LayoutRule* rule, int controlId, CustomFieldDefinitions& definitions,
                                 bool optionalEditable)
    : Multibox(parent, rule, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, nullptr, controlId), source(definitions),
      optionalOn(optionalEditable)
{
    copy.assign(source);
    addImage = std::make_unique<Bitmap>(ResourceRef(CustomFieldAddBitmap));
    deleteImage = std::make_unique<Bitmap>(ResourceRef(CustomFieldDeleteBitmap));
    for (int text : {TextFieldNone, TextFieldText, TextFieldWhole, TextFieldNumber})
        typeTexts.insertAt(new String(FieldEditorText(text)), -1);
    for (int text : {TextFieldAlways, TextFieldOptional})
        optionalTexts.insertAt(new String(FieldEditorText(text)), -1);
    const struct {
        double width;
        int heading;
    } plan[CustomFieldColumnCount] = {{10, TextFieldNumberColumn}, {25, TextFieldNameColumn},
                                       {20, TextFieldOptionalColumn}, {15, TextFieldTypeColumn},
                                       {20, TextFieldDefaultColumn}, {10, 0}};
    for (const auto& column : plan)
        columns.insertAt(new MultiboxColumn(column.width, -1, column.heading ? FieldEditorText(column.heading) : ""), -1);
    AddAppMessageHandler(this, this, &CustomFieldGrid::onCellChanged);
    rebuild();
}

CustomFieldGrid::~CustomFieldGrid() = default;

void CustomFieldGrid::keepValues(int row)
{
    const CustomFieldDefinition& definition = *copy.definitions.at(row);
    const size_t r = size_t(row);
    numbers[r] = definition.number();
    types[r] = definition.defaultValue.type;
    optionals[r] = definition.optional ? 1 : 0;
    texts[r] = definition.defaultValue.asText();
    ints[r] = definition.defaultValue.asInt();
    doubles[r] = definition.defaultValue.asDouble();
}

void CustomFieldGrid::rebuild()
{
    ++rebuilding;
    if (rowCount() > 0)
        removeRows(0, rowCount() - 1);
    const int n = copy.definitions.count();
    // The cells point into these lists: they are sized before any cell is made.
    numbers.assign(size_t(n), 0);
    types.assign(size_t(n), 0);
    optionals.assign(size_t(n), 0);
    texts.assign(size_t(n), String());
    ints.assign(size_t(n), 0);
    doubles.assign(size_t(n), 0.0);
    int shown = 1, precision = 3;
    CurrentUnits().decimals(&shown, &precision);
    insertRows(0, n + 1);
    for (int row = 0; row < n; ++row) {
        keepValues(row);
        const size_t r = size_t(row);
        const int tab = row * CustomFieldColumnCount;
        setCell(ColumnNumber, row, new IntCell(this, &numbers[r], 1, 2147483647, tab));
        setCell(ColumnName, row, new TextCell(this, &copy.definitions.at(row)->name, tab + 1));
        auto* optional = new ComboCell(this, &optionals[r], &optionalTexts, tab + 2);
        setCell(ColumnOptional, row, optional);
        if (!optionalOn)
            optional->disable();
        setCell(ColumnType, row, new ComboCell(this, &types[r], &typeTexts, tab + 3));
        switch (types[r]) {
        case CustomFieldText:
            setCell(ColumnDefault, row, new TextCell(this, &texts[r], tab + 4));
            break;
        case CustomFieldInteger:
            setCell(ColumnDefault, row, new SpinIntCell(this, &ints[r], 0, 0, 1, tab + 4));
            break;
        case CustomFieldNumber:
            setCell(ColumnDefault, row, new NumberCell(this, &doubles[r], 0, 0, shown, precision, tab + 4));
            break;
        default:
            break;
        }
        setCell(ColumnDelete, row, new ButtonCell(this, deleteImage.get(), false));
    }
    setCell(ColumnNumber, n, new ButtonCell(this, addImage.get(), false));
    load();
    layout();
    refresh();
    --rebuilding;
}

void CustomFieldGrid::saveCells()
{
    Multibox::save();
    for (int row = 0; row < copy.definitions.count(); ++row) {
        CustomFieldDefinition& definition = *copy.definitions.at(row);
        definition.defaultValue.fieldNumber = numbers[size_t(row)];
        definition.optional = optionals[size_t(row)] ? 1 : 0;
    }
}

void CustomFieldGrid::storeDefault(int row, int type)
{
    CustomFieldValue& value = copy.definitions.at(row)->defaultValue;
    const size_t r = size_t(row);
    switch (type) {
    case CustomFieldText:
        value.setTextAs(texts[r].c_str(), type);
        break;
    case CustomFieldInteger:
        value.setIntAs(ints[r], type);
        break;
    case CustomFieldNumber:
        value.setDoubleAs(doubles[r], type);
        break;
    default:
        break;
    }
}

int CustomFieldGrid::addDefinition()
{
    if (isReadOnly())
        return -1;
    saveCells();
    auto* definition = new CustomFieldDefinition(CustomFieldText);
    definition->defaultValue.fieldNumber = copy.nextNumber();
    definition->name.format("%s %i", FieldEditorText(TextFieldNewName), copy.definitions.count() + 1);
    copy.definitions.insertAt(definition, -1);
    const int row = copy.definitions.count() - 1;
    rebuild();
    setCurrentCell(CellPosition(ColumnNumber, row), false);
    return row;
}

bool CustomFieldGrid::deleteDefinition(int row, bool ask)
{
    if (isReadOnly() || row < 0 || row >= copy.definitions.count())
        return false;
    saveCells();
    if (ask) {
        String question;
        question.format("%s \"%s\"", FieldEditorText(TextFieldDelete), copy.definitions.at(row)->name.c_str());
        if (FoundationMessage(question.c_str(), FieldEditorText(TextFieldDeleteCaption), HookYesNo | HookIconWarning)
            == AnswerNo)
            return false;
    }
    copy.definitions.removeAt(row, true);
    rebuild();
    const int n = copy.definitions.count();
    if (n > 0)
        setCurrentCell(CellPosition(ColumnNumber, std::min(row, n - 1)), false);
    return true;
}

void CustomFieldGrid::changeType(int row, int newType)
{
    if (isReadOnly() || row < 0 || row >= copy.definitions.count())
        return;
    CustomFieldValue& value = copy.definitions.at(row)->defaultValue;
    const int oldType = value.type;
    storeDefault(row, oldType);
    if (newType != oldType)
        value.changeType(newType);
    rebuild();
}

void CustomFieldGrid::apply()
{
    saveCells();
    for (int row = 0; row < copy.definitions.count(); ++row)
        storeDefault(row, copy.definitions.at(row)->defaultValue.type);
    source.assign(copy);
}

void CustomFieldGrid::revert()
{
    copy.assign(source);
    rebuild();
}

int CustomFieldGrid::onCellChanged(WindowMessage& m)
{
    if (rebuilding)
        return 0;
    const int column = int(m.wParam);
    const int row = int(m.lParam);
    const int n = copy.definitions.count();
    if (row == n && column == ColumnNumber) {
        addDefinition();
        return 1;
    }
    if (row < 0 || row >= n)
        return 0;
    if (column == ColumnDelete) {
        deleteDefinition(row, true);
        return 1;
    }
    if (column == ColumnType) {
        saveCells();
        changeType(row, types[size_t(row)]);
        return 1;
    }
    return 0;
}

// ------------------------------------------------------------------------------------------------
// CustomFieldDefinitionsPage

CustomFieldDefinitionsPage::CustomFieldDefinitionsPage(PropertySheet* sheet, CustomFieldDefinitions& itemList,
                                                       CustomFieldDefinitions& jobList)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), FieldEditorText(TextFieldPage)), itemDefinitions(itemList),
      jobDefinitions(jobList), readOnly(!UserHasRights(RightChangeTables))
{
}

namespace {

IntRect CustomFieldPlace(HWND page, int id)
{
    RECT r{};
    HWND place = GetDlgItem(page, id);
    GetWindowRect(place, &r);
    MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&r), 2);
    return IntRect(r.left, r.top, r.right, r.bottom);
}

}  // namespace

int CustomFieldDefinitionsPage::onInit(WindowMessage&)
{
    HWND page = handle();
    items = new CustomFieldGrid(this, LayoutRule::constructWithRect(CustomFieldPlace(page, ItemPlaceId)), ItemPlaceId + 100,
                                itemDefinitions, true);
    jobs = new CustomFieldGrid(this, LayoutRule::constructWithRect(CustomFieldPlace(page, JobPlaceId)), JobPlaceId + 100,
                               jobDefinitions, false);
    items->setReadOnly(readOnly);
    jobs->setReadOnly(readOnly);
    arrange();
    return 1;
}

int CustomFieldDefinitionsPage::onSize(WindowMessage& m)
{
    CaptionedDialog::onSize(m);
    arrange();
    return 0;
}

void CustomFieldDefinitionsPage::arrange()
{
    HWND page = handle();
    if (!page || !items || !jobs)
        return;
    // Label, grid, label, grid: the grids share the height the labels leave.
    RECT client;
    GetClientRect(page, &client);
    RECT unit{6, 10, 0, 0};
    MapDialogRect(page, &unit);
    const int margin = unit.left;
    const int label = unit.top;
    const int width = client.right - 2 * margin;
    const int gridHeight = std::max(0, (int(client.bottom) - 4 * margin - 2 * label) / 2);
    int y = margin;
    auto placeLabel = [&](int id) {
        SetWindowPos(GetDlgItem(page, id), nullptr, margin, y, width, label, SWP_NOZORDER | SWP_NOACTIVATE);
        y += label;
    };
    auto placeGrid = [&](Window* grid) {
        grid->layoutRule()->setRect(IntRect(margin, y, margin + width, y + gridHeight));
        grid->layoutRule()->moveWindowToRect(true);
        y += gridHeight + margin;
    };
    placeLabel(ItemLabelId);
    placeGrid(items);
    placeLabel(JobLabelId);
    placeGrid(jobs);
}

int CustomFieldDefinitionsPage::validate()
{
    if (int refused = CaptionedDialog::validate())
        return refused;
    // Without the right the shop's definitions stay as they were.
    if (readOnly || !items || !jobs)
        return 0;
    items->apply();
    jobs->apply();
    // The set-up record holds the database's lists: it is saved as the other set-up pages save it.
    Database& database = GetDatabase();
    if (ItemFieldDefinitions(database) == &itemDefinitions || HeaderFieldDefinitions(database) == &jobDefinitions)
        database.setup().save();
    return 0;
}

// ------------------------------------------------------------------------------------------------
// CustomFieldItemPage

namespace {

enum : int {
    TextItemName = 15, TextItemNumber = 461, TextItemType = 16, TextItemTypeText = 8420, TextItemTypeWhole = 8421,
    TextItemTypeNumber = 73, TextItemGone = 8424, TextItemAdd = 1945, TextItemRemove = 1946, TextItemUp = 1535,
    TextItemDown = 1536
};
// The application's images of add, remove, up and down.
constexpr int ItemPageImages[4] = {20, 18, 19, 21};

}  // namespace

CustomFieldItemPage::CustomFieldItemPage(PropertySheet* sheet, const CustomFieldDefinitions& list,
                                         CustomFieldValues& values)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), FieldEditorText(TextFieldPage)), definitions(list),
      target(values)
{
    copy.assign(target);
}

int CustomFieldItemPage::onInit(WindowMessage&)
{
    definitionsView = new ListView(this, DefinitionListId);
    definitionsView->insertColumn(0, FieldEditorText(TextItemName), 120, LVCFMT_LEFT, -1);
    definitionsView->insertColumn(1, FieldEditorText(TextItemNumber), 40, LVCFMT_LEFT, -1);
    definitionsView->insertColumn(2, FieldEditorText(TextItemType), 80, LVCFMT_LEFT, -1);
    for (int i = 0; i < definitions.definitions.count(); ++i) {
        const CustomFieldDefinition* definition = definitions.definitions.at(i);
        if (!definition || !definition->optional)
            continue;
        int row = definitionsView->insertItem(
            new ListViewItem(definitionsView, definition->name.c_str(), -1, reinterpret_cast<void*>(intptr_t(i))), -1);
        definitionsView->setItemTextF(row, 1, "%i", int(definition->number()));
        const int type = definition->defaultValue.type;
        definitionsView->setItemText(row, 2,
                                     type == CustomFieldText      ? FieldEditorText(TextItemTypeText)
                                     : type == CustomFieldInteger ? FieldEditorText(TextItemTypeWhole)
                                     : type == CustomFieldNumber  ? FieldEditorText(TextItemTypeNumber)
                                                                  : "");
    }
    valuesBox = new ListBox(this, ValueListId, nullptr);
    valuesBox->onSelChange(this, &CustomFieldItemPage::onValueChosen);
    Application* app = TheApp();
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    const int buttons[4] = {AddId, RemoveId, UpId, DownId};
    const int texts[4] = {TextItemAdd, TextItemRemove, TextItemUp, TextItemDown};
    for (int b = 0; b < 4; ++b) {
        auto* button = new ImageButton(this, buttons[b], app ? app->imageList() : nullptr, ItemPageImages[b], false,
                                       nullptr, false);
        tips->addTool(button, FieldEditorText(texts[b]));
        onButton(this, &CustomFieldItemPage::onButtonClicked, buttons[b]);
    }
    fillValues(copy.values.count() - 1);
    return 1;
}

void CustomFieldItemPage::fillValues(int select)
{
    if (!valuesBox)
        return;
    valuesBox->clear();
    for (int i = 0; i < copy.values.count(); ++i) {
        const CustomFieldValue* value = copy.values.at(i);
        const CustomFieldDefinition* definition = value ? definitions.findByNumber(value->fieldNumber) : nullptr;
        String shown;
        if (!definition)
            shown = FieldEditorText(TextItemGone);
        else if (!definition->optional)
            shown.format("%s*", definition->name.c_str());
        else
            shown = definition->name;
        valuesBox->addString(shown.c_str());
    }
    if (select >= 0 && select < copy.values.count())
        valuesBox->select(select, false);
    updateButtons();
}

const CustomFieldDefinition* CustomFieldItemPage::chosenDefinition()
{
    if (!definitionsView)
        return nullptr;
    int row = definitionsView->firstSelected();
    if (row < 0 || definitionsView->nextItem(row, LVNI_SELECTED) >= 0)
        return nullptr;
    ListViewItem* item = definitionsView->itemAt(row);
    return item ? definitions.definitions.at(int(reinterpret_cast<intptr_t>(item->data))) : nullptr;
}

bool CustomFieldItemPage::addChosen()
{
    const CustomFieldDefinition* definition = chosenDefinition();
    if (!definition)
        return false;
    if (copy.findByNumber(definition->number())) {
        WarningBeep(300, 300);
        return false;
    }
    const int selected = valuesBox ? valuesBox->currentIndex() : -1;
    const int last = copy.values.count() - 1;
    const int at = selected < 0 || selected >= last ? copy.values.count() : selected;
    copy.values.insertAt(new CustomFieldValue(definition->defaultValue, 0), at);
    fillValues(at);
    return true;
}

bool CustomFieldItemPage::removeSelected()
{
    const int selected = valuesBox ? valuesBox->currentIndex() : -1;
    if (selected < 0 || selected >= copy.values.count())
        return false;
    const CustomFieldValue* value = copy.values.at(selected);
    const CustomFieldDefinition* definition = value ? definitions.findByNumber(value->fieldNumber) : nullptr;
    // A field every item gets stays; a field whose definition went can go.
    if (definition && !definition->optional)
        return false;
    copy.values.removeAt(selected, true);
    fillValues(std::min(selected, copy.values.count() - 1));
    return true;
}

bool CustomFieldItemPage::moveSelected(bool up)
{
    const int selected = valuesBox ? valuesBox->currentIndex() : -1;
    const int other = up ? selected - 1 : selected + 1;
    if (selected < 0 || other < 0 || other >= copy.values.count())
        return false;
    CustomFieldValue* moved = copy.values.removeAt(selected, false);
    copy.values.insertAt(moved, other);
    fillValues(other);
    return true;
}

void CustomFieldItemPage::updateButtons()
{
    HWND page = handle();
    if (!page)
        return;
    const int selected = valuesBox ? valuesBox->currentIndex() : -1;
    const int n = copy.values.count();
    bool removable = false;
    if (selected >= 0 && selected < n) {
        const CustomFieldValue* value = copy.values.at(selected);
        const CustomFieldDefinition* definition = value ? definitions.findByNumber(value->fieldNumber) : nullptr;
        removable = !definition || definition->optional;
    }
    EnableWindow(GetDlgItem(page, AddId), chosenDefinition() != nullptr);
    EnableWindow(GetDlgItem(page, RemoveId), removable);
    EnableWindow(GetDlgItem(page, UpId), selected > 0 && selected < n);
    EnableWindow(GetDlgItem(page, DownId), selected >= 0 && selected < n - 1);
}

int CustomFieldItemPage::onButtonClicked(WindowMessage& m)
{
    switch (LOWORD(m.wParam)) {
    case AddId:
        addChosen();
        break;
    case RemoveId:
        removeSelected();
        break;
    case UpId:
        moveSelected(true);
        break;
    case DownId:
        moveSelected(false);
        break;
    default:
        break;
    }
    updateButtons();
    return 1;
}

int CustomFieldItemPage::onValueChosen(WindowMessage&)
{
    updateButtons();
    return 1;
}

int CustomFieldItemPage::onMessage(WindowMessage& m)
{
    int answer = CaptionedDialog::onMessage(m);
    if (m.message == WM_NOTIFY && m.lParam) {
        const auto* header = reinterpret_cast<const NMHDR*>(m.lParam);
        if (header->idFrom == UINT_PTR(DefinitionListId) && header->code == LVN_ITEMCHANGED)
            updateButtons();
    }
    return answer;
}

int CustomFieldItemPage::validate()
{
    if (int refused = CaptionedDialog::validate())
        return refused;
    // The page chooses which fields the item carries; a value another page of the sheet typed meanwhile
    // into a field that stays is kept.
    CustomFieldValues chosen;
    for (const CustomFieldValue* value : copy.values) {
        const CustomFieldValue* typed = target.findByNumber(value->fieldNumber);
        chosen.values.insertAt((typed ? typed : value)->clone(), -1);
    }
    target.assign(chosen);
    return 0;
}
