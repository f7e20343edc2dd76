/*
 * Holds a working copy of a parts list with undo and redo made of whole-list snapshots. The
 * editing methods hand a function to change(), which runs it on the copy and keeps the earlier
 * state as an undo step if the function reports success. undo() and redo() swap the copy with the
 * newest snapshot of their stack and put the current state on the other one. finish() tidies the
 * copy and assigns it to the caller's list.
 */
#include "windows/items/PartsListEdits.h"

#include <algorithm>

// Past UndoLimit the oldest step, at the front, is given up.
void PartsListEdits::push(std::vector<std::unique_ptr<PartsListImport>>& steps, std::unique_ptr<PartsListImport> list)
{
    steps.push_back(std::move(list));
    if (int(steps.size()) > UndoLimit)
        steps.erase(steps.begin());
}

bool PartsListEdits::change(const std::function<bool(PartsListImport&)>& work)
{
    // Taken first because work changes the copy in place. When work answers false the snapshot is
    // dropped, so work must then have left the list unchanged.
    auto pending = std::make_unique<PartsListImport>(copy);
    if (!work(copy))
        return false;
    push(undoSteps, std::move(pending));
    // The undone states no longer follow from the list as it now is.
    redoSteps.clear();
    return true;
}

bool PartsListEdits::undo()
{
    if (undoSteps.empty())
        return false;
    // The current state is saved before the assignment below overwrites it.
    push(redoSteps, std::make_unique<PartsListImport>(copy));
    copy.assign(*undoSteps.back());
    undoSteps.pop_back();
    return true;
}

bool PartsListEdits::redo()
{
    if (redoSteps.empty())
        return false;
    push(undoSteps, std::make_unique<PartsListImport>(copy));
    copy.assign(*redoSteps.back());
    redoSteps.pop_back();
    return true;
}

int PartsListEdits::addRow()
{
    change([](PartsListImport& list) { return list.addRow("") > 0; });
    // The new row stands last. Its name is empty, and finish() removes it if it stays so.
    return copy.rows.count() - 1;
}

bool PartsListEdits::deleteRows(std::vector<int> rows)
{
    return change([&](PartsListImport& list) { return list.removeRows(rows) > 0; });
}

bool PartsListEdits::moveRow(int row, int by)
{
    return change([&](PartsListImport& list) { return list.moveRow(row, by) != 0; });
}

bool PartsListEdits::addColumn(int kind, double value, const char* text)
{
    const char* given = text ? text : "";
    return change([&](PartsListImport& list) {
        switch (kind) {
        case PartsColumnDimension: return list.appendDimensionColumn(value) > 0;
        case PartsColumnOption: return list.appendOptionColumn(value) > 0;
        case PartsColumnArea: list.setArea(value); return true;
        case PartsColumnWeight: list.setWeight(value); return true;
        case PartsColumnOrder: list.setOrder(given); return true;
        case PartsColumnAlias: list.setAlias(given); return true;
        case PartsColumnCadBlock: list.setCadBlock(given); return true;
        default: return false;
        }
    });
}

bool PartsListEdits::deleteColumns(const PartsListMarks& marks)
{
    return change([&](PartsListImport& list) {
        // All marked columns go within one change, so a single undo brings them back together.
        int gone = 0;
        if (!marks.dimensions.empty())
            gone += list.removeDimensionColumns(marks.dimensions);
        if (!marks.options.empty())
            gone += list.removeOptionColumns(marks.options);
        for (int kind : marks.extras) {
            switch (kind) {
            case PartsColumnArea: gone += list.clearArea(); break;
            case PartsColumnWeight: gone += list.clearWeight(); break;
            case PartsColumnOrder: gone += list.clearOrder(); break;
            case PartsColumnAlias: gone += list.clearAlias(); break;
            case PartsColumnCadBlock: gone += list.clearCadBlock(); break;
            default: break;
            }
        }
        return gone > 0;
    });
}

bool PartsListEdits::moveColumn(const PartsListMarks& marks, int by)
{
    if (!marks.extras.empty() || marks.dimensions.size() + marks.options.size() != 1)
        return false;
    return change([&](PartsListImport& list) {
        if (!marks.dimensions.empty())
            return list.moveDimensionColumn(marks.dimensions.front(), by) != 0;
        return list.moveOptionColumn(marks.options.front(), by) != 0;
    });
}

bool PartsListEdits::setRow(int row, const PartsListRow& edited)
{
    if (row < 0 || row >= copy.rows.count())
        return false;
    return change([&](PartsListImport& list) {
        PartsListRow* target = list.rows.at(row);
        // Opening and closing an editor without a change makes no undo step.
        if (target->equals(edited))
            return false;
        *target = edited;
        return true;
    });
}

int PartsListEdits::import(const char* path)
{
    int answer = 0;
    change([&](PartsListImport& list) {
        answer = list.read(path);
        // True whatever read answered, so an import leaves an undo step even when it answers 0.
        return true;
    });
    return answer;
}

void PartsListEdits::finish(PartsListImport& target)
{
    // Indexes are gathered first and removed together, as removing inside the loop would shift the
    // rows still to come. Of "A", "  " and "B", index 1 is gathered and the target gets A and B.
    std::vector<int> nameless;
    for (int i = 0; i < copy.rows.count(); ++i) {
        PartsListRow* row = copy.rows.at(i);
        row->name.trim();
        if (row->name.isEmpty())
            nameless.push_back(i);
    }
    if (!nameless.empty())
        copy.removeRows(nameless);
    target.assign(copy);
}
