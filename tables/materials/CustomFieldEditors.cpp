#include "tables/materials/CustomFieldEditors.h"

#include "controls/MultiboxCell.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/MessageTarget.h"
#include "framework/Bitmap.h"
#include "framework/LayoutRule.h"

#include <windows.h>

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
