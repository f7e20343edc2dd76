#include "windows/items/ParameterGrid.h"

#include "controls/MultiboxCell.h"
#include "foundation/Dictionary.h"
#include "framework/Bitmap.h"
#include "framework/GdiObject.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"
#include "jobs/JobItem.h"
#include "windows/items/DetailWindowModes.h"
#include "windows/items/ItemOptionGrid.h"

namespace {

constexpr int MsgParameterName = 351;
constexpr int MsgParameterValue = 135;
constexpr int ParameterUnlockedBitmap = 2012;
constexpr int ParameterLockedBitmap = 2013;
constexpr int AddRowBitmap = 2007;
constexpr int DeleteRowBitmap = 2008;
constexpr double ParameterLimit = 2147483647;
constexpr double ParameterNamedBase = 1000000;

}  // namespace

ParameterValueRule ParameterValueRuleOf(const Parameter& parameter, bool readOnly, bool withJobItem)
{
    ParameterValueRule rule;
    const bool setByClass = parameter.state == ParameterSecondary;
    const bool lockedShut = parameter.isLocked() && !withJobItem;
    rule.shut = readOnly || setByClass || lockedShut;
    rule.grey = setByClass || lockedShut;
    return rule;
}

std::vector<double> ParameterNamedValues(const Parameter& parameter)
{
    std::vector<double> values;
    if (parameter.hasSpecialValues)
        for (size_t i = 0; i < parameter.specialValues.size(); ++i)
            values.push_back(ParameterNamedBase + double(i));
    return values;
}

ParameterGrid::ParameterGrid(Window* parent, LayoutRule* rule, unsigned style, const LogFont* font, int id)
    : Multibox(parent, rule, style, font, id)
{
    onCellButton(this, &ParameterGrid::onCellButtonPressed);
}

ParameterGrid::~ParameterGrid()
{
    // The cells show the bitmaps: they go first.
    clear();
}

void ParameterGrid::clearGrid()
{
    suspendRedraw();
    clear();
    item = nullptr;
    jobItem = nullptr;
}

int ParameterGrid::setItem(Item* shown, JobItem* owner, bool withHeadings, bool shut)
{
    clearGrid();
    listMode = false;
    item = shown;
    jobItem = owner;
    headings = withHeadings;
    readOnly = shut;
    if (item)
        buildItemRows();
    resumeRedraw(true, true);
    refresh();
    return item ? 1 : 0;
}

int ParameterGrid::setList(JobItem* owner, bool withHeadings, bool shut)
{
    clearGrid();
    listMode = true;
    jobItem = owner;
    headings = withHeadings;
    readOnly = shut;
    if (jobItem)
        buildListRows();
    resumeRedraw(true, true);
    refresh();
    return jobItem ? 1 : 0;
}

void ParameterGrid::buildItemRows()
{
    const bool withJobItem = jobItem != nullptr;
    if (withJobItem && !lockedImage) {
        unlockedImage = std::make_unique<Bitmap>(ResourceRef(ParameterUnlockedBitmap));
        lockedImage = std::make_unique<Bitmap>(ResourceRef(ParameterLockedBitmap));
    }
    columns.insertAt(new MultiboxColumn(10, 1, ""), -1);
    columns.insertAt(
        new MultiboxColumn(withJobItem ? 48 : 58, 2, headings ? DictionaryText(MsgParameterName) : ""), -1);
    columns.insertAt(new MultiboxColumn(32, 1, headings ? DictionaryText(MsgParameterValue) : ""), -1);
    if (withJobItem)
        columns.insertAt(new MultiboxColumn(10, 1, ""), -1);

    const int count =
        item->rebuildParameterOrder(withJobItem || TheItemWindowSwitches().showLockedParameters ? 1 : 0);
    insertRows(0, count);
    const int decimals = ItemGridDecimals();
    int tab = 0;
    for (int i = 0; i < count; ++i) {
        Parameter* parameter = item->parameterInOrder(i);
        if (!parameter)
            continue;
        const char letter[2] = {parameter->letter(), 0};
        setCell(0, i, new LabelCell(this, letter, -1));
        String name;
        parameter->displayName(name);
        setCell(1, i, new LabelCell(this, name.c_str(), -1));
        const std::vector<double> named = ParameterNamedValues(*parameter);
        MultiboxCell* value = nullptr;
        if (!named.empty()) {
            auto* cell = new NumberChoiceCell(this, &parameter->value, -ParameterLimit, ParameterLimit, 10, decimals,
                                              tab++);
            for (size_t k = 0; k < named.size(); ++k)
                cell->addChoice(DictionaryText(parameter->specialValues[k]), named[k]);
            value = cell;
        } else {
            value = new NumberCell(this, &parameter->value, -ParameterLimit, ParameterLimit, 10, decimals, tab++);
        }
        setCell(2, i, value);
        const ParameterValueRule rule = ParameterValueRuleOf(*parameter, readOnly, withJobItem);
        if (rule.shut)
            value->disable();
        if (rule.grey)
            value->setColours(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), Colour(128, 128, 128));
        if (withJobItem)
            setCell(3, i, new CheckCell(this, unlockedImage.get(), lockedImage.get(), i, &parameter->locked.value));
    }
}

void ParameterGrid::buildListRows()
{
    if (!readOnly && !addImage) {
        addImage = std::make_unique<Bitmap>(ResourceRef(AddRowBitmap));
        deleteImage = std::make_unique<Bitmap>(ResourceRef(DeleteRowBitmap));
    }
    columns.insertAt(new MultiboxColumn(20, 1, headings ? "Dim" : ""), -1);
    columns.insertAt(new MultiboxColumn(70, 2, headings ? DictionaryText(MsgParameterValue) : ""), -1);
    if (!readOnly)
        columns.insertAt(new MultiboxColumn(10, 1, ""), -1);
    std::vector<double>& values = jobItem->parameterValues;
    const int n = int(values.size());
    insertRows(0, n + (readOnly ? 0 : 1));
    const int decimals = ItemGridDecimals();
    for (int i = 0; i < n; ++i) {
        String number;
        number.format("%i", i + 1);
        setCell(0, i, new LabelCell(this, number.c_str(), -1));
        MultiboxCell* value =
            new NumberCell(this, &values[size_t(i)], -ParameterLimit, ParameterLimit, 10, decimals, i);
        setCell(1, i, value);
        if (readOnly)
            value->disable();
        else
            setCell(2, i, new ButtonCell(this, deleteImage.get(), false));
    }
    if (!readOnly)
        setCell(0, n, new ButtonCell(this, addImage.get(), false));
}

int ParameterGrid::onCellButtonPressed(WindowMessage& m)
{
    // The release (wParam 0) acts; the press only makes the button current.
    if (!listMode || readOnly || !jobItem || m.wParam != 0)
        return 0;
    const CellPosition at = positionOf(reinterpret_cast<MultiboxCell*>(m.lParam));
    if (at.row < 0)
        return 0;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c)
            if (MultiboxCell* cell = this->cell(c, r))
                cell->save();
    std::vector<double>& values = jobItem->parameterValues;
    const int n = int(values.size());
    if (at.column == 0 && at.row == n) {
        values.push_back(0);
        setList(jobItem, headings, readOnly);
        setCurrentCell(CellPosition(1, at.row), false);
    } else if (at.column == 2 && at.row < n) {
        values.erase(values.begin() + at.row);
        setList(jobItem, headings, readOnly);
    }
    return 1;
}

int ParameterGrid::focusFirstEditable()
{
    const int column = listMode ? 1 : 2;
    for (int r = 0; r < rowCount(); ++r) {
        MultiboxCell* cell = this->cell(column, r);
        if (cell && cell->isEnabled() && canBecomeCurrent(cell)) {
            setCurrentCell(CellPosition(column, r), false);
            return 1;
        }
    }
    return 0;
}
