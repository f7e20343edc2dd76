/*
 * Implements two panels that edit parts of one job item through child grids and controls. Both
 * follow the same cycle: setJobItem binds the grids, load fills them, validate asks them, and save
 * writes their contents back. The attachments page also recomputes its stacking on each binding
 * and resize, since the rows a grid holds decide whether it is shown. Stepping the focus through
 * either page runs through StepControl, which sends the change notice synchronously, so the
 * owner's handler has finished before the next control is returned.
 */
#include "windows/items/JobItemPages.h"

#include "controls/Button.h"
#include "controls/Control.h"
#include "controls/MultiboxCell.h"
#include "controls/StaticText.h"
#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "items/model/Item.h"
#include "jobs/JobItem.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialPickers.h"
#include "tables/materials/MaterialTable.h"
#include "windows/items/AttachmentGrids.h"
#include "windows/items/ItemOptionGrid.h"
#include "windows/items/ParameterGrid.h"

#include <windows.h>

namespace {

// The weights are relative shares of the height left after the gaps. With all five grids shown the
// total is 17, and the parameter grid takes 7 of 17 shares.
constexpr int ParameterWeight = 7;
constexpr int OptionWeight = 3;
constexpr int ConnectorWeight = 3;
constexpr int SeamWeight = 2;
constexpr int DamperWeight = 2;
constexpr unsigned PageStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
constexpr unsigned GridStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP;

// Eight vertical dialog units make one character height of the system font: with a base height of
// 16 pixels, 12 units are 24 pixels.
int VerticalDialogUnits(int units)
{
    return MulDiv(units, HIWORD(GetDialogBaseUnits()), 8);
}

// Four horizontal units make one average character width: with a base width of 8 pixels, 4 units
// are 8 pixels.
int HorizontalDialogUnits(int units)
{
    return MulDiv(units, LOWORD(GetDialogBaseUnits()), 4);
}

// The page travels in lParam so that a handler serving several pages can tell the sender. Without
// a windowed ancestor nobody is told.
void NoticeOwner(Window* page)
{
    if (Window* ancestor = page->ancestorWithHandle())
        SendMessageA(ancestor->handle(), MsgJobItemPageChanged, 0, reinterpret_cast<LPARAM>(page));
}

// The next (or previous) control of the order after from, wrapped when asked; the owner hears of the step.
Window* StepControl(Window* page, const DynPtrArray<Control>& order, Window* from, bool forward, bool wrap)
{
    int at = -1;
    for (int i = 0; i < order.count(); ++i)
        if (order.at(i) == from)
            at = i;
    // A control outside the order ends the search here, before any notice is sent.
    if (at < 0)
        return nullptr;
    // With four controls, stepping forward from index 3 gives 4: wrapping turns it into 0, and
    // without wrapping the answer is null. The notice goes out in both cases, since the focus is
    // leaving the control either way.
    int next = forward ? at + 1 : at - 1;
    if (wrap && next >= order.count())
        next = 0;
    if (wrap && next < 0)
        next = order.count() - 1;
    NoticeOwner(page);
    return next >= 0 && next < order.count() ? order.at(next) : nullptr;
}

}  // namespace

// Example: weights 7, 0, 3, 0, 2, a height of 206 and a gap of 4. Two gaps leave 198 pixels, a
// share is 198 / 12 = 16, and the grids get 112, 48 and 32. The 6 pixels lost to rounding widen
// the gap by 6 / 3 to 6, so the grids start at 0, 118 and 172 and the last ends at 204.
std::array<IntRect, 5> StackGridRects(const std::array<int, 5>& weights, const IntRect& client, int gap, int margin)
{
    std::array<IntRect, 5> rects{};
    int total = 0;
    int gaps = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        total += weights[i];
        // The parameter grid brings no gap of its own.
        if (i > 0 && weights[i] > 0)
            ++gaps;
    }
    // With all weights 0 each rectangle stays empty; this also keeps the division below from
    // dividing by zero.
    if (total <= 0)
        return rects;
    const int free = client.bottom - gaps * gap - client.top;
    const int share = free / total;
    int used = 0;
    for (int w : weights)
        used += w * share;
    const int left = free - used;
    if (left > 0)
        gap += left / (gaps + 1);
    int y = client.top;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] <= 0)
            continue;
        const int height = weights[i] * share;
        rects[i] = IntRect(0, y, client.right - margin - client.left, y + height);
        y += height + gap;
    }
    return rects;
}

// ---- the attachments page

JobItemAttachmentsPage::JobItemAttachmentsPage(Window* parent, LayoutRule* rule, JobItem* jobItem,
                                               bool withoutParameterLists, bool shut)
    : Panel(parent, rule, PageStyle, 0), readOnly(shut)
{
    // The grids are created as children below, so the page needs its window first.
    if (!handle())
        create();
    if (!withoutParameterLists) {
        parameters = new ParameterGrid(this, new LayoutRule(), GridStyle, nullptr, ParameterGridId);
        options = new ItemOptionGrid(this, new LayoutRule(), GridStyle, nullptr, OptionGridId, nullptr, this, true,
                                     false, readOnly);
    }
    connectors = new ConnectorGrid(this, new LayoutRule(), GridStyle, nullptr, ConnectorGridId, true, false);
    seams = new SeamGrid(this, new LayoutRule(), GridStyle, nullptr, SeamGridId, true, false);
    dampers = new DamperGrid(this, new LayoutRule(), GridStyle, nullptr, DamperGridId, true);
    // This one order serves the focus steps as well as validating, saving and loading. A grid that
    // was left out is null here and is skipped.
    for (Control* grid : {static_cast<Control*>(parameters), static_cast<Control*>(options),
                          static_cast<Control*>(connectors), static_cast<Control*>(seams),
                          static_cast<Control*>(dampers)})
        if (grid)
            order.insertAt(grid);
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);
    setJobItem(jobItem);
}

JobItemAttachmentsPage::~JobItemAttachmentsPage() = default;

// Rebinds each grid, then lays the page out. The parameter grid has three sources: the item object
// when the job item has one, the job item's own list when it has none, and nothing without a job
// item.
int JobItemAttachmentsPage::setJobItem(JobItem* jobItem)
{
    item = jobItem;
    Item* shown = item ? item->item : nullptr;
    if (parameters) {
        if (shown)
            parameters->setItem(shown, item, true, readOnly);
        else if (item)
            parameters->setList(item, true, readOnly);
        else
            parameters->setItem(nullptr, nullptr, true, readOnly);
    }
    if (options)
        options->setItem(shown, this, true, readOnly);
    connectors->setOwner(item, readOnly);
    seams->setOwner(item, readOnly);
    dampers->setOwner(item, readOnly);
    // The layout has to follow the setOwner calls: the weights ask the grids whether they have
    // rows for the new job item.
    layout();
    for (Control* grid : order)
        grid->invalidate(nullptr, true);
    return 1;
}

std::array<int, 5> JobItemAttachmentsPage::weightsNow() const
{
    // The places in this array are those of StackGridRects and of the grids array in layout; the
    // three must keep the same order. Without a job item all stay 0, which hides each grid.
    std::array<int, 5> weights{};
    if (!item)
        return weights;
    if (parameters)
        weights[0] = ParameterWeight;
    if (options && item->item && item->item->hasOptions())
        weights[1] = OptionWeight;
    if (connectors->hasRows())
        weights[2] = ConnectorWeight;
    if (seams->hasRows())
        weights[3] = SeamWeight;
    if (dampers->hasRows())
        weights[4] = DamperWeight;
    return weights;
}

void JobItemAttachmentsPage::layout()
{
    lastWeights = weightsNow();
    IntRect client;
    clientRect(client);
    // The right margin goes with the parameter and option grids; a page built without them uses
    // the full width.
    const int margin = parameters || options ? HorizontalDialogUnits(4) : 0;
    const std::array<IntRect, 5> rects = StackGridRects(lastWeights, client, VerticalDialogUnits(2), margin);
    Control* grids[5] = {parameters, options, connectors, seams, dampers};
    for (size_t i = 0; i < 5; ++i) {
        Control* grid = grids[i];
        if (!grid)
            continue;
        // The rule keeps the rectangle and the window is moved to it, so both agree when the rule
        // is next consulted.
        if (LayoutRule* rule = grid->layoutRule()) {
            rule->setRect(rects[i]);
            rule->moveWindowToRect(true);
        }
        grid->show(lastWeights[i] > 0 ? SW_SHOW : SW_HIDE);
    }
}

// Stops at the first grid that refuses, so later grids are not asked.
int JobItemAttachmentsPage::validate()
{
    if (!item)
        return 1;
    for (Control* grid : order)
        if (!grid->validate())
            return 0;
    return 1;
}

int JobItemAttachmentsPage::save()
{
    if (!item)
        return 0;
    for (Control* grid : order)
        grid->save();
    return 1;
}

int JobItemAttachmentsPage::load()
{
    if (!item)
        return 0;
    for (Control* grid : order)
        grid->load();
    return 1;
}

int JobItemAttachmentsPage::focusField(int code)
{
    Control* grid = nullptr;
    switch (code) {
    case PageFieldParameters: grid = parameters; break;
    case PageFieldConnectors: grid = connectors; break;
    case PageFieldSeams: grid = seams; break;
    case PageFieldDampers: grid = dampers; break;
    default: break;
    }
    // An unknown code, or the parameter code on a page without that grid, moves no focus but still
    // beeps and answers -1.
    if (grid)
        grid->setFocus();
    MessageBeep(MB_OKCANCEL);
    return -1;
}

int JobItemAttachmentsPage::focusedCell(Window*& editor, int& code)
{
    // Multibox is the base the four grids share here, which lets one loop ask each for its focus
    // and current cell. The option grid has no field code and is left out.
    struct Coded {
        Multibox* grid;
        int code;
    };
    const Coded coded[] = {{parameters, PageFieldParameters}, {connectors, PageFieldConnectors},
                           {seams, PageFieldSeams}, {dampers, PageFieldDampers}};
    int found = 0;
    for (const Coded& c : coded) {
        if (!c.grid || !c.grid->hasFocus(true))
            continue;
        code = c.code;
        MultiboxCell* cell = c.grid->cellAt(c.grid->currentCell());
        // A focused grid without a current cell answers a null editor. When no grid has the focus,
        // editor and code keep the caller's values.
        editor = cell ? cell->editorWindow() : nullptr;
        found = 1;
    }
    return found;
}

void JobItemAttachmentsPage::onSysColorChange()
{
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), true);
}

int JobItemAttachmentsPage::onSize(WindowMessage&)
{
    layout();
    return 0;
}

int JobItemAttachmentsPage::onFocus(WindowMessage&)
{
    // The preferred grid may be hidden for lack of rows; the first visible one in focus order then
    // takes its place. If none is visible, the preferred grid is kept.
    Control* first = parameters ? static_cast<Control*>(parameters) : static_cast<Control*>(connectors);
    if (!first->isVisible())
        for (Control* grid : order)
            if (grid->isVisible()) {
                first = grid;
                break;
            }
    first->setFocus();
    return 0;
}

Window* JobItemAttachmentsPage::nextControl(Window* from, bool wrap)
{
    return StepControl(this, order, from, true, wrap);
}

Window* JobItemAttachmentsPage::previousControl(Window* from, bool wrap)
{
    return StepControl(this, order, from, false, wrap);
}

// ---- the sides page

namespace {

constexpr int MsgFirstSide = 7792;
constexpr int MsgSecondSide = 4870;
constexpr int MsgInside = 115;
constexpr int MsgOutside = 114;
constexpr int MsgFirstMaterial = 134;
constexpr int MsgSecondMaterial = 1217;
constexpr unsigned ChooserStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST;
constexpr unsigned RadioStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// Maps the stored side to the radio index: 1 to 0, 2 to 1, and anything else to -1, which stands
// for no choice. save uses the reverse table.
int SideIndexOf(int side)
{
    return side == JobItemSidesPage::InsideSide ? 0 : side == JobItemSidesPage::OutsideSide ? 1 : -1;
}

}  // namespace

JobItemSidesPage::JobItemSidesPage(Window* parent, LayoutRule* rule, JobItem* jobItem, bool readOnly)
    : Panel(parent, rule, PageStyle, 0), bound(jobItem)
{
    if (!handle())
        create();
    // One row of the strip is 12 dialog units high, and the strip holds four rows: two of sides
    // and two of materials.
    const int d = VerticalDialogUnits(12);
    strip = new Panel(this, new DockLayoutRule(DockTop, 4 * d), WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0);
    if (!strip->handle())
        strip->create();
    strip->setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);
    const auto at = [](int l, int t, int r, int b) { return LayoutRule::constructWithRect(IntRect(l, t, r, b)); };
    // Builds one pair of radio buttons in a row and ties it to an index variable. WS_GROUP on the
    // first button starts a new group, so the two rows switch independently. The second button's
    // id is the first plus 1, such as 101 and 102 under group 103.
    const auto radios = [&](int row, int groupId, int firstId, int* variable) {
        DynPtrArray<RadioButton> pair(false);
        pair.insertAt(new RadioButton(strip, at(100, row * d, 150, (row + 1) * d), RadioStyle | WS_GROUP,
                                      DictionaryText(MsgInside), firstId));
        pair.insertAt(new RadioButton(strip, at(150, row * d, 250, (row + 1) * d), RadioStyle,
                                      DictionaryText(MsgOutside), firstId + 1));
        auto* group = new RadioGroup(strip, WS_CHILD, groupId, pair, variable);
        group->onClick(this, &JobItemSidesPage::onSideClick);
        return group;
    };
    new StaticText(strip, at(0, 0, 100, d), WS_CHILD | WS_VISIBLE, DictionaryText(MsgFirstSide), -1);
    firstSide = radios(0, 103, 101, &sideIndex[0]);
    new StaticText(strip, at(0, d, 100, 2 * d), WS_CHILD | WS_VISIBLE, DictionaryText(MsgSecondSide), -1);
    secondSide = radios(1, 106, 104, &sideIndex[1]);

    const MaterialTable* table = MaterialsOf(GetDatabase());
    // The combo boxes need variables to work on even without a job item, so they start from the
    // spare values and are pointed at the job item's fields when there is one.
    int* values[4] = {&spare[0], &spare[1], &spare[2], &spare[3]};
    if (bound) {
        values[0] = &bound->material;
        values[1] = &bound->gauge;
        values[2] = &bound->materialB;
        values[3] = &bound->gaugeB;
    }
    new StaticText(strip, at(0, 2 * d, 50, 3 * d), WS_CHILD | WS_VISIBLE, DictionaryText(MsgFirstMaterial), -1);
    // The gauge box is made first because the material box below takes it as an argument. The
    // extra 200 pixels of height are room for the drop-down list.
    firstGauge = new GaugeComboBox(strip, at(175, 2 * d, 225, 3 * d + 200), ChooserStyle, 107, values[1]);
    firstMaterial = new MaterialComboBox(strip, at(50, 2 * d, 175, 2 * d + 200), ChooserStyle, 108, values[0],
                                         table, firstGauge, MaterialSheet, true);
    new StaticText(strip, at(0, 3 * d, 50, 4 * d), WS_CHILD | WS_VISIBLE, DictionaryText(MsgSecondMaterial), -1);
    secondGauge = new GaugeComboBox(strip, at(175, 3 * d, 225, 4 * d + 200), ChooserStyle, 109, values[3]);
    secondMaterial = new MaterialComboBox(strip, at(50, 3 * d, 175, 4 * d + 200), ChooserStyle, 110, values[2],
                                          table, secondGauge, MaterialSheet, true);

    connectors = new ConnectorGrid(this, new ProportionalDockLayoutRule(DockTop, 50), GridStyle | WS_VISIBLE,
                                   nullptr, ConnectorGridId, true, true);
    seams = new SeamGrid(this, new FillLayoutRule(), GridStyle | WS_VISIBLE, nullptr, SeamGridId, true, true);
    for (Control* c : {static_cast<Control*>(firstMaterial), static_cast<Control*>(firstGauge),
                       static_cast<Control*>(secondMaterial), static_cast<Control*>(secondGauge),
                       static_cast<Control*>(connectors), static_cast<Control*>(seams)})
        order.insertAt(c);
    // This disables the strip's controls alone; the grids learn of the read-only state through
    // readOnlyGrids in setJobItem.
    if (readOnly)
        for (Control* c : {static_cast<Control*>(firstSide), static_cast<Control*>(secondSide),
                           static_cast<Control*>(firstMaterial), static_cast<Control*>(firstGauge),
                           static_cast<Control*>(secondMaterial), static_cast<Control*>(secondGauge)})
            c->disableWindow();
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), false);
    readOnlyGrids = readOnly;
    // item is still null here, so this load fills the strip and returns before the grids, which
    // have no owner until setJobItem runs.
    load();
    setJobItem(jobItem);
}

JobItemSidesPage::~JobItemSidesPage() = default;

// Rebinds the two grids but not the strip, whose controls hold addresses inside the job item given
// to the constructor. That job item must outlive their use.
int JobItemSidesPage::setJobItem(JobItem* jobItem)
{
    item = jobItem;
    connectors->setOwner(item, readOnlyGrids);
    seams->setOwner(item, readOnlyGrids);
    connectors->invalidate(nullptr, true);
    seams->invalidate(nullptr, true);
    return 1;
}

int JobItemSidesPage::validate()
{
    if (!item)
        return 1;
    // The seam grid is asked after the connector grid has accepted.
    return connectors->validate() && seams->validate() ? 1 : 0;
}

int JobItemSidesPage::save()
{
    if (!item)
        return 0;
    connectors->save();
    seams->save();
    if (!bound)
        return 1;
    firstMaterial->save();
    secondMaterial->save();
    // The groups write their choice into sideIndex, so they must save before the indexes are
    // turned into side values below.
    firstSide->save();
    secondSide->save();
    const int sides[2] = {InsideSide, OutsideSide};
    // An index of -1 means that no side was chosen; the job item then keeps the value it had.
    if (sideIndex[0] >= 0)
        bound->firstPassSide = sides[sideIndex[0]];
    if (sideIndex[1] >= 0)
        bound->secondPassSide = sides[sideIndex[1]];
    return 1;
}

int JobItemSidesPage::load()
{
    if (bound) {
        // The indexes must be set before the groups load, because the groups read them.
        sideIndex[0] = SideIndexOf(bound->firstPassSide);
        sideIndex[1] = SideIndexOf(bound->secondPassSide);
        firstSide->load();
        secondSide->load();
        firstMaterial->load();
        secondMaterial->load();
    }
    if (!item)
        return 0;
    connectors->load();
    seams->load();
    return 1;
}

int JobItemSidesPage::onSideClick(WindowMessage&)
{
    // A job item without an item object sends no notice; its side choice waits for the next save.
    if (item && item->item)
        NoticeOwner(this);
    return 1;
}

void JobItemSidesPage::onSysColorChange()
{
    setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), true);
    strip->setBackgroundColour(Colour::fromValue(GetSysColor(COLOR_BTNFACE)), true);
}

int JobItemSidesPage::onSize(WindowMessage&)
{
    return 0;
}

int JobItemSidesPage::onFocus(WindowMessage&)
{
    connectors->setFocus();
    return 0;
}

Window* JobItemSidesPage::nextControl(Window* from, bool wrap)
{
    return StepControl(this, order, from, true, wrap);
}

Window* JobItemSidesPage::previousControl(Window* from, bool wrap)
{
    return StepControl(this, order, from, false, wrap);
}
