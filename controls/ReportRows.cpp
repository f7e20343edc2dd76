/*
 * Keeps a list's rows in display order and handles their groups, selection, sorting, type-ahead
 * and collapsing, leaving drawing and measuring to virtual calls such as repaintRow and textWidth.
 * Ordinary rows belong to allRows and group rows to groups, while rows holds pointers to both in
 * display order. Selection, current and tracked are indexes into rows, and each selected row also
 * carries a flag, so whatever inserts, removes, moves or sorts rows must correct the indexes in
 * the same step. Collapsed rows stay in rows with visible off, so collapsing changes visible
 * positions but no index. Changes end in rowsChanged and the repaint calls, and in notify when the
 * selection changed.
 */
#include "controls/ReportRows.h"

#include "framework/Timer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <unordered_map>

namespace {

constexpr unsigned TypeAheadDelay = 1400;
constexpr int CellFormatBuffer = 1024;

// The list whose rows the pointer array is sorting now: its condition takes no context of its own.
thread_local ReportListModel* sortingList = nullptr;
thread_local int sortingColumn = 0;
thread_local bool sortingDescending = false;

char foldLetter(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// 0 equal, 1 the buffer a proper prefix, -1 no match; letters a-z without regard to case, the rest exactly.
int typeAheadRank(const String& buffer, const String& text)
{
    const char* b = buffer.c_str();
    const char* t = text.c_str();
    // The buffer "ab" gives 0 for "AB", 1 for "Abc" and -1 for "a", where the text ends first. An
    // empty buffer would match every text.
    for (; *b; ++b, ++t) {
        if (!*t || foldLetter(*b) != foldLetter(*t))
            return -1;
    }
    return *t ? 1 : 0;
}

} // namespace

// ---------------------------------------------------------------- rows

ReportRow::ReportRow(ReportListModel* owner, const char* text, int image, void* data)
    : owner(owner), image(image), data(data), text(text ? text : "")
{
}

ReportRow::~ReportRow() = default;

String ReportRow::cellText(int column) const
{
    return column == 0 ? text : String();
}

// Only column 0 is stored here, but the cell of any column is repainted, because ReportTextRow
// stores its own cell first and then calls this for the repaint.
int ReportRow::setCellText(int column, const char* value)
{
    if (column == 0)
        text = value ? value : "";
    if (owner) {
        // A row that is not in the display order, such as a group added while grouping is off,
        // gives -1 and is changed without a repaint.
        const int index = owner->findRowObject(this);
        if (index >= 0)
            owner->repaintCells(index, column, column);
    }
    return 1;
}

int ReportRow::setImage(int index)
{
    const int previous = image;
    image = index;
    if (owner) {
        const int at = owner->findRowObject(this);
        if (at >= 0)
            owner->repaintCells(at, 0, 0);
    }
    return previous;
}

ReportTextRow::ReportTextRow(ReportListModel* owner, const char* text, int image, void* data)
    : ReportRow(owner, text, image, data)
{
    // The first text is held twice: as cell 0, and as the text member that comparison, type-ahead
    // and width measuring read. setCellText keeps the two equal.
    cells.insertAt(new String(text ? text : ""));
}

ReportTextRow::~ReportTextRow()
{
    cells.deleteAllObjects();
}

String ReportTextRow::cellText(int column) const
{
    if (column < 0 || column >= cells.count())
        return String();
    return *cells.at(column);
}

int ReportTextRow::setCellText(int column, const char* value)
{
    if (column < 0)
        return 0;
    // Gaps are filled with empty strings, so setting column 3 on a row with one cell adds cells 1,
    // 2 and 3 before the last is written.
    while (cells.count() <= column)
        cells.insertAt(new String());
    *cells.at(column) = value ? value : "";
    // The base call copies a column 0 value into text and repaints the cell. Without it sorting
    // and type-ahead would go on using the old text.
    return ReportRow::setCellText(column, value);
}

ReportGroupRow::ReportGroupRow(ReportListModel* owner, int key, const char* text, int image, void* data,
                               bool expanded)
    : ReportRow(owner, text, image, data), expanded(expanded)
{
    groupKey = key;
}

// ---------------------------------------------------------------- the list

ReportListModel::ReportListModel()
{
    typeAheadTimer = new Timer(this, &ReportListModel::onTypeAheadTimer, TypeAheadDelay);
}

// Each row object is freed once, through groups or allRows. The rows array only points at the same
// objects and must not delete them too.
ReportListModel::~ReportListModel()
{
    delete typeAheadTimer;
    selection.clear();
    groups.deleteAllObjects();
    allRows.deleteAllObjects();
}

// Runs when typing has paused: the collected letters are dropped, so the next key begins a new
// word, and the timer stops itself until typeAhead starts it again.
int ReportListModel::onTypeAheadTimer(void* self)
{
    auto* list = static_cast<ReportListModel*>(self);
    list->typeAheadBuffer.free();
    list->typeAheadTimer->stop();
    return 1;
}

// The column is ignored: this comparison uses the row's main text whichever column is being
// sorted.
int ReportListModel::compareRows(const ReportRow& a, const ReportRow& b, int)
{
    return a.text.compareNatural(b.text.c_str(), true);
}

// Answers null for any index outside the list, which lets callers pass -1 for "no row" without
// testing it first.
ReportRow* ReportListModel::row(int index)
{
    return index >= 0 && index < rows.count() ? rows.at(index) : nullptr;
}

int ReportListModel::findRowObject(const ReportRow* r) const
{
    return r ? rows.indexOf(r) : -1;
}

ReportGroupRow* ReportListModel::findGroup(int key)
{
    for (ReportGroupRow* g : groups)
        if (g->groupKey == key)
            return g;
    return nullptr;
}

int ReportListModel::findRow(const void* data)
{
    for (int i = 0; i < rows.count(); ++i)
        if (rows.at(i)->data == data)
            return i;
    return -1;
}

// Finds the place just after the last row of a group. With rows G1, a, b, G2, c, the key of G1
// gives 3, in front of G2, and the key of G2 gives 5, the end. A key without a displayed group row
// also gives the end.
int ReportListModel::groupInsertPosition(int key)
{
    int i = 0;
    const int n = rows.count();
    while (i < n && !(rows.at(i)->isGroup() && rows.at(i)->groupKey == key))
        ++i;
    if (i == n)
        return n;
    for (++i; i < n; ++i)
        if (rows.at(i)->isGroup())
            return i;
    return n;
}

int ReportListModel::addGroup(ReportGroupRow* group)
{
    if (!group)
        return -1;
    // The list owns the group from here on. With grouping off it is kept but not displayed, so the
    // -1 below does not mean that it was refused.
    groups.insertAt(group);
    if (!grouping)
        return -1;
    rows.insertAt(group);
    rowsChanged();
    repaintRow(rows.count() - 1);
    return rows.count() - 1;
}

int ReportListModel::addRow(ReportRow* r, int key)
{
    if (!r)
        return -1;
    r->groupKey = key;
    // The serial records insertion order, which rowBefore uses to break ties.
    r->serial = nextSerial++;
    allRows.insertAt(r);
    ReportGroupRow* group = findGroup(key);
    // A member of a collapsed group is still inserted into rows, only hidden, so expanding the
    // group later just has to switch the flag.
    if (collapsible && group && !group->expanded)
        r->visible = false;
    int at = rows.count();
    // Rows with a negative key, and rows of a list without groups, go to the end.
    if (grouping && groups.count() > 0 && key >= 0)
        at = groupInsertPosition(key);
    insertRow(r, at);
    // Without a header the widest text sets the content width, so a new row can only widen it;
    // deleteRow measures again from the start.
    if (!hasHeader()) {
        const int w = textWidth(r->text.c_str());
        if (w > contentWidthValue)
            setContentWidth(w);
    }
    if (group && !group->hasMembers) {
        group->hasMembers = true;
        repaintRow(findRowObject(group));
    }
    return at;
}

// Moves every stored index at or past from by delta. After an insertion at 2, a selection of 1, 2,
// 5 becomes 1, 3, 6. A mark of -1 is left alone because from is never negative here.
void ReportListModel::shiftSelection(int from, int delta)
{
    for (int& index : selection)
        if (index >= from)
            index += delta;
    if (current >= from)
        current += delta;
    if (tracked >= from)
        tracked += delta;
}

// Any position outside 0 to the row count means the end. Ownership is not touched; addRow has
// already put the row in allRows.
int ReportListModel::insertRow(ReportRow* r, int at)
{
    if (!r)
        return -1;
    if (at < 0 || at > rows.count())
        at = rows.count();
    rows.insertAt(r, at);
    shiftSelection(at, 1);
    repaintAll();
    rowsChanged();
    return at;
}

int ReportListModel::removeRowAt(int index)
{
    ReportRow* r = row(index);
    if (!r)
        return 0;
    // The row must leave the selection while index still leads to it, since dropFromSelection
    // clears the flag through that index. Only then may the later indexes slide down.
    const int k = selection.indexOf(index);
    if (k >= 0)
        dropFromSelection(k);
    if (current == index)
        current = -1;
    if (tracked == index)
        tracked = -1;
    shiftSelection(index + 1, -1);
    // Takes the pointer out of the display order without deleting the object; deleteRow frees it
    // afterwards.
    rows.removeAt(index, false);
    repaintAll();
    rowsChanged();
    return 1;
}

// The exception lets deleteRow ask whether other members remain while the row being deleted is
// still in allRows.
bool ReportListModel::keyHasMembers(int key, const ReportRow* except)
{
    for (ReportRow* r : allRows)
        if (r != except && r->groupKey == key)
            return true;
    return false;
}

void ReportListModel::deleteRowObject(ReportRow* r)
{
    if (r->isGroup())
        groups.removeValue(static_cast<ReportGroupRow*>(r));
    else
        allRows.removeValue(r);
    delete r;
}

// Deleting a group row takes its members with it only when groups are collapsible; otherwise the
// members stay in the list. However many selected rows go, the parent is told once, at the end.
int ReportListModel::deleteRow(int index)
{
    ReportRow* r = row(index);
    if (!r)
        return 0;
    bool notice = false;
    if (r->isGroup() && collapsible) {
        // Members first, each through the same path so that their selection goes with them.
        for (int i = rows.count() - 1; i >= 0; --i) {
            ReportRow* member = rows.at(i);
            if (!member->isGroup() && member->groupKey == r->groupKey) {
                // The flag is read before the nested call, which frees the member. The nested
                // notices are held back in favour of the single one below.
                notice = notice || member->selected;
                suppressSelectionNotice = true;
                deleteRow(i);
                suppressSelectionNotice = false;
            }
        }
        // Hidden members are in allRows only.
        for (int i = allRows.count() - 1; i >= 0; --i)
            if (allRows.at(i)->groupKey == r->groupKey && rows.indexOf(allRows.at(i)) < 0)
                allRows.removeAt(i, true);
        // Members removed from in front of the group row would have shifted it, so its index is
        // looked up again.
        index = findRowObject(r);
    }
    // Read now, because removeRowAt clears the flag.
    const bool wasSelected = r->selected;
    removeRowAt(index);
    if (!r->isGroup()) {
        ReportGroupRow* group = findGroup(r->groupKey);
        if (group && group->hasMembers && !keyHasMembers(r->groupKey, r)) {
            group->hasMembers = false;
            repaintRow(findRowObject(group));
        }
    }
    deleteRowObject(r);
    // The parent must not go on showing a deleted record.
    if (notice || wasSelected)
        notify();
    if (!hasHeader())
        recomputeContentWidth();
    return 1;
}

// Answers 0 when nothing is to be moved: a null row, a group row or an unchanged key. With
// grouping off only the key changes and the row keeps its place.
int ReportListModel::moveRowToGroup(ReportRow* r, int key)
{
    if (!r || r->isGroup() || r->groupKey == key)
        return 0;
    const int oldKey = r->groupKey;
    r->groupKey = key;
    if (!grouping)
        return 1;
    const int from = findRowObject(r);
    if (from < 0)
        return 1;
    rows.removeAt(from, false);
    // The target is found after the row has been taken out, so it is the row's final index. Moving
    // a in G1, a, b, G2, c to the group of G2 gives from 1 and to 4; b then goes from 2 to 1 and c
    // from 4 to 3.
    const int to = groupInsertPosition(key);
    rows.insertAt(r, to);
    // Every index between the two places slides one step towards the old place.
    auto follow = [from, to](int& index) {
        if (index == from)
            index = to;
        else if (from < to && index > from && index <= to)
            --index;
        else if (to < from && index >= to && index < from)
            ++index;
    };
    for (int& s : selection)
        follow(s);
    if (current >= 0)
        follow(current);
    if (tracked >= 0)
        follow(tracked);
    ReportGroupRow* newGroup = findGroup(key);
    ReportGroupRow* oldGroup = findGroup(oldKey);
    if (collapsible && newGroup && oldGroup) {
        if (!newGroup->hasMembers) {
            newGroup->hasMembers = true;
            repaintRow(findRowObject(newGroup));
        }
        if (oldGroup->hasMembers && !keyHasMembers(oldKey, nullptr)) {
            oldGroup->hasMembers = false;
            repaintRow(findRowObject(oldGroup));
        }
        // The row takes on the state of its new group: moved into a collapsed group it disappears
        // from view, moved into an expanded one it shows.
        r->visible = newGroup->expanded;
    }
    repaintAll();
    rowsChanged();
    return 1;
}

void ReportListModel::removeEmptyGroups()
{
    // Runs backwards because both branches shorten groups, deleteRow doing so through
    // deleteRowObject.
    for (int i = groups.count() - 1; i >= 0; --i) {
        ReportGroupRow* g = groups.at(i);
        if (g->hasMembers)
            continue;
        const int index = findRowObject(g);
        if (index >= 0)
            deleteRow(index);
        else
            groups.removeAt(i, true);
    }
}

void ReportListModel::clearRows()
{
    const bool hadSelection = selection.count() > 0;
    // Indexes and display pointers are emptied before the objects are freed, so none of them leads
    // to a deleted row. The notice waits until the list is consistent again.
    selection.clear();
    rows.setSize(0);
    groups.deleteAllObjects();
    allRows.deleteAllObjects();
    current = -1;
    tracked = -1;
    if (!hasHeader())
        setContentWidth(0);
    rowsChanged();
    repaintAll();
    if (hadSelection)
        notify();
}

int ReportListModel::setCellTextF(int index, int column, const char* format, ...)
{
    ReportRow* r = row(index);
    if (!r || !format)
        return 0;
    char buffer[CellFormatBuffer];
    va_list args;
    va_start(args, format);
    // Text beyond 1023 characters is cut off, the last byte being the terminator.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return r->setCellText(column, buffer);
}

// Turns a display index into a place in allRows, whose order sorting does not change. Group rows
// are not in that array and give -1.
int ReportListModel::allRowIndex(int index)
{
    ReportRow* r = row(index);
    return r && !r->isGroup() ? allRows.indexOf(r) : -1;
}

int ReportListModel::displayIndexOfAllRow(int i)
{
    return i >= 0 && i < allRows.count() ? findRowObject(allRows.at(i)) : -1;
}

int ReportListModel::groupIndex(int index)
{
    ReportRow* r = row(index);
    return r && r->isGroup() ? groups.indexOf(static_cast<ReportGroupRow*>(r)) : -1;
}

// ---------------------------------------------------------------- columns

void ReportListModel::setContentWidth(int width)
{
    contentWidthValue = width;
    rowsChanged();
}

void ReportListModel::recomputeContentWidth()
{
    int width = 0;
    if (hasHeader()) {
        for (int i = 0; i < columnCount(); ++i)
            width += columnWidth(i);
    } else {
        // Members of collapsed groups are measured too, so the width does not jump when a group is
        // collapsed or expanded. Group texts do not count.
        for (ReportRow* r : allRows)
            width = std::max(width, textWidth(r->text.c_str()));
    }
    setContentWidth(width);
}

// Fits each column to its title and its widest cell, hidden rows included, and answers the sum of
// the new widths. A last of -1 means the last column, so 0, -1 covers them all.
int ReportListModel::autoSizeColumns(int first, int last)
{
    const int n = columnCount();
    if (first < 0)
        first = 0;
    if (last < 0 || last >= n)
        last = n - 1;
    if (n <= 0 || first > last)
        return 0;
    const int x2 = 2 * textWidth("X");
    int total = 0;
    for (int c = first; c <= last; ++c) {
        // A hidden column stays hidden.
        if (columnWidth(c) == 0)
            continue;
        // With an X of 7 pixels the margin x2 is 14: a title of 30 needs 48, a cell of 60 needs
        // 76, and in column 0 a row image of 16 raises that to 92.
        int width = textWidth(columnTitle(c).c_str()) + x2 + 4;
        for (ReportRow* r : allRows) {
            int w = textWidth(r->cellText(c).c_str()) + x2 + 2;
            if (c == 0)
                w += rowImageWidth();
            width = std::max(width, w);
        }
        width = std::min(width, widthLimit());
        storeColumnWidth(c, width);
        total += width;
    }
    recomputeContentWidth();
    repaintAll();
    return total;
}

// ---------------------------------------------------------------- selection

void ReportListModel::notify()
{
    if (!suppressSelectionNotice)
        sendSelectionNotice();
}

// Flag and index are set together. Group rows and rows already selected are refused, so no index
// is listed twice.
void ReportListModel::addToSelection(int index)
{
    ReportRow* r = row(index);
    if (!r || r->isGroup() || r->selected)
        return;
    r->selected = true;
    selection.insertAt(index);
    repaintRow(index);
}

// k is a place within the selection, not a display index; callers that hold a row index convert it
// with indexOf first.
void ReportListModel::dropFromSelection(int k)
{
    const int index = selection.at(k);
    if (ReportRow* r = row(index))
        r->selected = false;
    selection.removeAt(k);
    repaintRow(index);
}

void ReportListModel::dropWholeSelection()
{
    // Runs from the end so that each removal leaves the places still to come unchanged.
    for (int k = selection.count() - 1; k >= 0; --k)
        dropFromSelection(k);
}

bool ReportListModel::isSelected(int index)
{
    ReportRow* r = row(index);
    return r && r->selected;
}

ReportRow* ReportListModel::selectedRow(int k)
{
    return row(selectedIndex(k));
}

int ReportListModel::selectedIndex(int k)
{
    return k >= 0 && k < selection.count() ? selection.at(k) : -1;
}

// Only the mode changes: switching to single selection does not cut down rows already selected.
bool ReportListModel::setMultipleSelection(bool on)
{
    const bool old = multiSelect;
    multiSelect = on;
    return old;
}

// Makes index the current row and the only selected one. A group row can become current but is not
// selected, so moving to it just clears the selection, and an index of -1 clears both.
int ReportListModel::setCurrent(int index, bool notifyParent)
{
    const int old = current;
    current = index;
    if (old != index)
        repaintRow(old);
    // When the row is already the sole selection, nothing changes for the parent and no notice
    // goes out.
    if (selection.count() == 1 && selection.at(0) == index)
        return 1;
    const bool hadSelection = selection.count() > 0;
    dropWholeSelection();
    ReportRow* r = row(index);
    const bool adds = r && !r->isGroup();
    if (adds)
        addToSelection(index);
    if (old != index)
        repaintRow(index);
    const bool changed = hadSelection || adds;
    if (notifyParent && changed)
        notify();
    return changed ? 1 : 0;
}

// Rows a to b in either order, within the list: b < 0 is row a alone, a < 0 every row.
std::pair<int, int> ReportListModel::rowRange(int a, int b) const
{
    if (a < 0)
        return {0, rows.count() - 1};
    if (b < 0)
        b = a;
    // In a list of 5 rows, 7 and 3 give 3 to 4. For an empty list the upper end is -1, so the
    // callers' loops do not run.
    return {std::min(a, b), std::min(std::max(a, b), rows.count() - 1)};
}

// Adds the range to the selection and leaves rows selected elsewhere as they are. The mode is not
// checked here, so several rows can become selected whatever multiSelect says.
int ReportListModel::selectRange(int a, int b, bool notifyParent)
{
    const auto [low, high] = rowRange(a, b);
    bool changed = false;
    for (int i = low; i <= high; ++i) {
        ReportRow* r = rows.at(i);
        if (!r->isGroup() && !r->selected) {
            addToSelection(i);
            changed = true;
        }
    }
    if (changed && notifyParent)
        notify();
    return 1;
}

int ReportListModel::toggleRange(int a, int b, bool notifyParent)
{
    const auto [low, high] = rowRange(a, b);
    bool changed = false;
    for (int i = low; i <= high; ++i) {
        ReportRow* r = rows.at(i);
        if (r->isGroup()) {
            repaintRow(i);
            continue;
        }
        if (r->selected) {
            dropFromSelection(selection.indexOf(i));
            changed = true;
            continue;
        }
        // In single selection the new row replaces the old one and the current mark is removed.
        // With row 2 selected, toggling row 4 leaves only 4 selected and no current row.
        if (!multiSelect && selection.count() > 0) {
            dropWholeSelection();
            markCurrent(-1);
        }
        addToSelection(i);
        changed = true;
    }
    if (changed && notifyParent)
        notify();
    return 1;
}

// Makes the selection exactly the members of one group: outsiders are dropped first, then missing
// members are added, with one notice for both steps.
void ReportListModel::selectGroupRows(int key)
{
    bool changed = false;
    for (int k = selection.count() - 1; k >= 0; --k) {
        ReportRow* r = row(selection.at(k));
        if (!r || r->groupKey != key) {
            dropFromSelection(k);
            changed = true;
        }
    }
    if (markGroupMembers(key, false))
        changed = true;
    if (changed)
        notify();
}

// Each member flips on its own, so a half-selected group is inverted, not made uniform.
void ReportListModel::toggleGroupRows(int key)
{
    if (markGroupMembers(key, true))
        notify();
}

// Collapsed members are marked as well, since visible is not looked at. The group's own row
// becomes current without being selected.
bool ReportListModel::markGroupMembers(int key, bool toggle)
{
    bool changed = false;
    int groupRow = -1;
    for (int i = 0; i < rows.count(); ++i) {
        ReportRow* r = rows.at(i);
        if (r->groupKey != key)
            continue;
        if (r->isGroup()) {
            groupRow = i;
        } else if (!r->selected) {
            addToSelection(i);
            changed = true;
        } else if (toggle) {
            dropFromSelection(selection.indexOf(i));
            changed = true;
        }
    }
    if (groupRow >= 0)
        markCurrent(groupRow);
    return changed;
}

void ReportListModel::moveMark(int& mark, int index)
{
    if (index == mark)
        return;
    const int old = mark;
    // The new value is stored before the repaints, so the old row is drawn without the mark and
    // the new row with it.
    mark = index;
    repaintRow(old);
    repaintRow(index);
}

// Unlike setCurrent, this moves the mark alone and leaves the selection as it is.
void ReportListModel::markCurrent(int index)
{
    moveMark(current, index);
}

void ReportListModel::setTrackedRow(int index)
{
    moveMark(tracked, index);
}

// While tracking is on, moveBy moves the tracked row and neither selects anything nor tells the
// parent.
bool ReportListModel::setDropDownTracking(bool on, int r)
{
    const bool old = tracking;
    tracking = on;
    if (on) {
        setTrackedRow(r);
    } else {
        setTrackedRow(-1);
        repaintAll();
    }
    return old;
}

void ReportListModel::moveBy(int delta)
{
    // Movement counts visible rows, so collapsed ones are skipped. Without a visible starting row
    // the start is -1, and a step of either sign lands on the first row. From position 3 of 5, a
    // step of 10 stops at 4.
    const int start = visiblePosition(tracking ? tracked : current);
    const int last = visibleCount() - 1;
    if (last < 0)
        return;
    int target = start + delta;
    if (delta > 0)
        target = std::min(target, last);
    else if (target <= 0)
        target = 0;
    if (target == start)
        return;
    const int index = rowAtVisible(target);
    if (tracking) {
        setTrackedRow(index);
        scrollIntoView(index);
    } else {
        setCurrent(index, true);
        scrollIntoView(index);
    }
}

// ---------------------------------------------------------------- visible rows

int ReportListModel::visibleCount() const
{
    int n = 0;
    for (const ReportRow* r : rows)
        n += r->visible ? 1 : 0;
    return n;
}

// The inverse of rowAtVisible. If the middle one of three rows is hidden, index 2 has position 1
// and index 1 gives -1. Both methods count through the rows, so their cost grows with the list.
int ReportListModel::visiblePosition(int index) const
{
    if (index < 0 || index >= rows.count() || !rows.at(index)->visible)
        return -1;
    int n = 0;
    for (int i = 0; i < index; ++i)
        n += rows.at(i)->visible ? 1 : 0;
    return n;
}

int ReportListModel::rowAtVisible(int position) const
{
    if (position < 0)
        return -1;
    for (int i = 0; i < rows.count(); ++i) {
        if (!rows.at(i)->visible)
            continue;
        if (position-- == 0)
            return i;
    }
    return -1;
}

// ---------------------------------------------------------------- sorting and type-ahead

int ReportListModel::rowBefore(const ReportRow* a, const ReportRow* b)
{
    // Strict, with insertion order breaking ties: a condition that also held for equal rows would let the
    // partition run past equal keys, and leave their order to chance.
    int order = sortingList->compareRows(*a, *b, sortingColumn);
    // Only the comparison is reversed. Rows that compare equal keep their insertion order in a
    // descending sort too.
    if (sortingDescending)
        order = -order;
    if (order != 0)
        return order < 0;
    return a->serial < b->serial;
}

int ReportListModel::sortBy(int column, bool descending, bool remember)
{
    if (column < 0 || column >= columnCount())
        return 0;
    sortColumn = column;
    sortDescending = descending;
    // The sort makes every stored index stale, so the selected rows, the current row and the
    // tracked row are remembered as objects and looked up again afterwards.
    DynPtrArray<ReportRow> chosen{false};
    for (int index : selection)
        chosen.insertAt(rows.at(index));
    ReportRow* currentObject = row(current);
    ReportRow* trackedObject = row(tracked);

    // The previous sort context is saved and put back, so a sort started on this thread during
    // another one does not disturb it.
    ReportListModel* outer = sortingList;
    const int outerColumn = sortingColumn;
    const bool outerDescending = sortingDescending;
    sortingList = this;
    sortingColumn = column;
    sortingDescending = descending;
    rows.setCondition(&ReportListModel::rowBefore);
    // Group rows bound the runs and never move.
    int runStart = 0;
    // The loop runs one step past the end to close the last run. For G1, c, a, G2, b it sorts
    // places 1 to 2 and skips the single row at 4.
    for (int i = 0; i <= rows.count(); ++i) {
        if (i == rows.count() || rows.at(i)->isGroup()) {
            if (i - runStart > 1)
                rows.sort(runStart, i - 1);
            runStart = i + 1;
        }
    }
    sortingList = outer;
    sortingColumn = outerColumn;
    sortingDescending = outerDescending;

    // Column and direction share one number, and the added 1 keeps 0 free for "not sorted": column
    // 2 is stored as 3 ascending and -3 descending.
    if (remember)
        sortStateValue = descending ? -(column + 1) : column + 1;
    // The selected rows' new places in one pass over the rows: a search of the rows for each selected row
    // made sorting a selected big list quadratic.
    std::unordered_map<const ReportRow*, int> placeOf;
    for (int i = 0; i < rows.count(); ++i)
        if (rows.at(i)->selected)
            placeOf.emplace(rows.at(i), i);
    int k = 0;
    // chosen was filled in selection order, so each entry gets its own row's new place and the
    // order of the selection survives.
    for (int& index : selection)
        index = placeOf[chosen.at(k++)];
    current = findRowObject(currentObject);
    tracked = findRowObject(trackedObject);
    repaintAll();
    return 1;
}

// Repeats the remembered sort, for example -3 as column 2 descending. With nothing remembered it
// sorts column 0 ascending, and the state stays unchanged.
void ReportListModel::resort()
{
    const int column = std::max(0, std::abs(sortStateValue) - 1);
    sortBy(column, sortStateValue < 0, false);
}

void ReportListModel::sortByHeaderClick(int column)
{
    // Descends only when this column is already sorted ascending. Clicks on column 2 thus store 3,
    // -3, 3 and so on, and a click on another column starts ascending.
    sortBy(column, sortStateValue == column + 1, true);
}

// Scans all rows once, wrapping round from the starting place. An empty list answers -1.
int ReportListModel::findTypeAhead(int start, bool afterStart)
{
    const int n = rows.count();
    int begin = 0;
    if (start >= 0 && start < n) {
        begin = afterStart ? start + 1 : start;
        // Starting on the last row scans from the first.
        if (begin >= n - 1)
            begin = 0;
    }
    int best = -1;
    int bestRank = 2;
    for (int k = 0; k < n; ++k) {
        const int i = (begin + k) % n;
        ReportRow* r = rows.at(i);
        if (r->isGroup())
            continue;
        const int rank = typeAheadRank(typeAheadBuffer, r->text);
        // An exact match ends the search, while a prefix match is only kept until a better one
        // turns up. Typing "rep" finds "Rep" even when "Report" comes first, and among prefix
        // matches the first one met stays.
        if (rank >= 0 && rank < bestRank) {
            best = i;
            bestRank = rank;
            if (rank == 0)
                break;
        }
    }
    return best;
}

int ReportListModel::typeAhead(char c)
{
    // A zero character adds nothing; it empties the buffer so that the next letter starts a new
    // word.
    if (c == 0) {
        typeAheadTimer->start();
        typeAheadBuffer.free();
        return 0;
    }
    typeAheadBuffer.appendChar(c);
    const int start = tracking ? tracked : current;
    // The search includes the starting row, so typing more letters of its text stays on it.
    int found = findTypeAhead(start, false);
    while (found < 0 && typeAheadBuffer.length() > 1) {
        typeAheadBuffer = String(typeAheadBuffer.c_str() + 1);
        ReportRow* startRow = row(start);
        // Without a match the oldest letters are dropped one by one. If the starting row matches
        // the rest, the search begins after it, so a repeated letter steps on: with Anna, Adam,
        // Bob and Anna current, a second "a" moves to Adam.
        const bool after = startRow && typeAheadRank(typeAheadBuffer, startRow->text) >= 0;
        found = findTypeAhead(start, after);
    }
    if (found >= 0) {
        // Finding a row ends tracking, and the row is then selected with a notice to the parent.
        if (tracking) {
            tracking = false;
            setTrackedRow(-1);
        }
        setCurrent(found, true);
        scrollIntoView(found);
    }
    typeAheadTimer->start();
    return 1;
}

// ---------------------------------------------------------------- groups

bool ReportListModel::setCollapsibleGroups(bool on)
{
    const bool old = collapsible;
    // Expanding has to come before the flag is cleared, because setGroupRowsVisible does nothing
    // once groups are not collapsible. Otherwise members would stay hidden with no way to show
    // them.
    if (!on && collapsible)
        expandAll();
    collapsible = on;
    onGlyphsChanged(on);
    repaintAll();
    return old;
}

void ReportListModel::setGroupRowsVisible(int key, bool on)
{
    ReportGroupRow* group = findGroup(key);
    if (!collapsible || !group || group->expanded == on)
        return;
    bool changed = false;
    for (ReportRow* r : rows) {
        if (!r->isGroup() && r->groupKey == key && r->visible != on) {
            r->visible = on;
            changed = true;
        }
    }
    // This second pass also reaches members that are not in the display order. They do not count
    // as a change, so they cause no repaint of the list.
    for (ReportRow* r : allRows)
        if (r->groupKey == key)
            r->visible = on;
    group->expanded = on;
    repaintRow(findRowObject(group));
    if (changed) {
        rowsChanged();
        repaintAll();
    }
}

void ReportListModel::expandGroup(int key)
{
    setGroupRowsVisible(key, true);
}

// Hidden members keep their selection, and the current row may be among them; moveBy then starts
// again from the top.
void ReportListModel::collapseGroup(int key)
{
    setGroupRowsVisible(key, false);
}

void ReportListModel::toggleGroupAt(int index)
{
    ReportRow* r = row(index);
    if (!r || !r->isGroup())
        return;
    if (static_cast<ReportGroupRow*>(r)->expanded)
        collapseGroup(r->groupKey);
    else
        expandGroup(r->groupKey);
}

void ReportListModel::expandAll()
{
    for (ReportGroupRow* g : groups)
        expandGroup(g->groupKey);
}

void ReportListModel::collapseAll()
{
    for (ReportGroupRow* g : groups)
        collapseGroup(g->groupKey);
}
