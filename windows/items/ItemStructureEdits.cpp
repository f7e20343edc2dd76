/*
 * Carries out the edits of the structure tabs on a job item and the model item it holds, without
 * touching a window. A parameter has a display row, which follows orderKey, and a stored index,
 * which connector pairs refer to; StructureParameterAt and StructureParameterIndex lead from the
 * first to the second. The functions that add, rename, declare or move answer a row to show, or -1
 * when they refuse. Connectors are spread over parallel arrays that share row numbers, so a
 * removal takes the same row out of each.
 */
#include "windows/items/ItemStructureEdits.h"

#include "foundation/Dictionary.h"
#include "items/model/Option.h"
#include "items/model/Parameter.h"
#include "items/nonduct/ItemClass1263.h"
#include "jobs/JobItem.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/SeamReference.h"

namespace {

constexpr int StructureMsgRectangular = 34;
constexpr int StructureMsgRound = 142;
constexpr int StructureMsgOval = 385;
// Connectors declared here are ordinary ones, as the item's own build operations declare them.
constexpr int StructureOrdinaryDeclaration = 1;

// After a removal the same row stays chosen, or the new last one when the last went.
int RowAfterRemoval(int row, int rowsLeft)
{
    // Removing row 2 of 3 leaves 2 rows and answers 1; removing row 0 of 3 answers 0, where the
    // next row has moved up; removing the only row answers -1.
    return rowsLeft <= 0 ? -1 : row < rowsLeft ? row : rowsLeft - 1;
}

int ParameterRows(Item& item)
{
    // Counting also rebuilds the order, so a caller that has counted can read the rows by
    // parameterInOrder.
    return item.rebuildParameterOrder(1);
}

// The display positions above one close up after it went.
template <class T>
void CloseUpPositions(DynPtrArray<T>& list, int32_t removedKey)
{
    // Compares keys and not array places, since the two orders can differ. Keys 0, 1, 2, 3 without
    // 1 become 0, 1, 2. The element to be removed keeps its key, so this can run while it is still
    // in the list.
    for (T* element : list)
        if (element && element->orderKey > removedKey)
            --element->orderKey;
}

}  // namespace

const char* StructureKindText(int kind)
{
    switch (kind) {
    case StructureKindRectangular: return DictionaryText(StructureMsgRectangular);
    case StructureKindRound: return DictionaryText(StructureMsgRound);
    case StructureKindOval: return DictionaryText(StructureMsgOval);
    default: return "";
    }
}

String StructureParameterRow(const Parameter& parameter)
{
    String name, row;
    parameter.displayName(name);
    row.format("%c %s", parameter.letter(), name.c_str());
    return row;
}

std::vector<String> ItemStructureRows(JobItem& jobItem, int tab)
{
    std::vector<String> rows;
    Item* item = jobItem.item;
    switch (tab) {
    case StructureParameters:
        if (!item)
            break;
        for (int r = 0, count = ParameterRows(*item); r < count; ++r)
            rows.push_back(StructureParameterRow(*item->parameterInOrder(r)));
        break;
    case StructureOptions:
        if (!item)
            break;
        // Options are listed in stored order. A null entry still gets an empty row, so that a row
        // number stays equal to the option's index.
        for (const Option* option : item->options)
            rows.emplace_back(option ? DictionaryText(option->label) : "");
        break;
    case StructureConnectors:
        for (int r = 0; r < jobItem.connectors.count(); ++r) {
            const ConnectorReference* c = jobItem.connectors.at(r);
            String row;
            row.format("%s %s (%s)", c->labelAt(r).c_str(), StructureKindText(c->sectionType),
                       c->connectorName().c_str());
            rows.push_back(row);
        }
        break;
    case StructureSeams:
        for (int r = 0; r < jobItem.seams.count(); ++r) {
            const SeamReference* s = jobItem.seams.at(r);
            String row;
            row.format("%s (%s)", s->labelAt(r).c_str(), s->seamName().c_str());
            rows.push_back(row);
        }
        break;
    default: break;
    }
    return rows;
}

ItemStructureButtons ItemStructureButtonStates(int tab, int selected, int rows)
{
    ItemStructureButtons b;
    // A selection beyond the count is treated as none.
    const bool chosen = selected >= 0 && selected < rows;
    b.remove = chosen;
    if (tab == StructureParameters) {
        b.edit = chosen;
        // A row can move only where it has a neighbour: of three rows, row 0 can go down, row 2
        // can go up and row 1 can do both.
        b.up = chosen && selected > 0;
        b.down = chosen && selected + 1 < rows;
    } else if (tab == StructureConnectors) {
        b.edit = chosen;
    }
    return b;
}

Parameter* StructureParameterAt(JobItem& jobItem, int row)
{
    if (!jobItem.item)
        return nullptr;
    // Rebuilt before each lookup, so that row refers to the present keys even right after an
    // addition, a removal or a move.
    ParameterRows(*jobItem.item);
    return jobItem.item->parameterInOrder(row);
}

int StructureParameterIndex(const Item& item, const Parameter* parameter)
{
    return parameter ? item.parameters.indexOf(parameter) : -1;
}

int AddStructureParameter(JobItem& jobItem, const char* name)
{
    // Only an ItemClass1263 takes named dimensions. A null item or one of another class casts to
    // null and is refused.
    auto* item = dynamic_cast<ItemClass1263*>(jobItem.item);
    if (!item)
        return -1;
    // Counted before the addition: with rows keyed 0 to 2 this is 3, the key that puts the new
    // dimension behind them.
    const int rows = ParameterRows(*item);
    const int added = item->addNamedDimension(name);
    if (added < 0)
        return -1;
    // A new dimension is listed last, whatever was removed or moved before.
    item->parameter(added)->orderKey = rows;
    // The order is rebuilt once more so that the new key takes effect; the new dimension is then
    // the last row.
    return ParameterRows(*item) - 1;
}

int AddStructureOption(JobItem& jobItem, const char* name)
{
    auto* item = dynamic_cast<ItemClass1263*>(jobItem.item);
    if (!item)
        return -1;
    const int before = item->options.count();
    // An answer that is not negative does not suffice: if the count has not grown, there is no new
    // row to select.
    if (item->addNamedOption(name) < 0 || item->options.count() == before)
        return -1;
    return item->options.count() - 1;
}

int AddStructureConnector(JobItem& jobItem, int kind, ConnectorPair pair)
{
    Item* item = jobItem.item;
    if (!item)
        return -1;
    item->declareConnector(pair.first, pair.second, kind, -1, nullptr, StructureOrdinaryDeclaration);
    return jobItem.connectors.count() - 1;
}

int AddStructureSeam(JobItem& jobItem)
{
    const int connectors = jobItem.connectors.count();
    // Uses the first two connectors. With none both numbers are -1, with one both are 0, and with
    // two or more they are 0 and 1.
    const int a = connectors > 0 ? 0 : -1;
    const int b = connectors > 1 ? 1 : a;
    if (jobItem.item)
        jobItem.item->declareSeam(a, b, nullptr);
    else
        jobItem.addSeam(a, b, "");
    return jobItem.seams.count() - 1;
}

StructureRemoval RemoveStructureRow(JobItem& jobItem, int tab, int row)
{
    StructureRemoval result;
    Item* item = jobItem.item;
    switch (tab) {
    case StructureParameters: {
        Parameter* p = StructureParameterAt(jobItem, row);
        if (!p)
            return result;
        const int index = StructureParameterIndex(*item, p);
        // All pairs are checked before anything is changed, so a refused removal leaves the item
        // untouched. The pairs hold stored indices, which is why index is compared and not row.
        for (size_t c = 0; c < item->connectorPairs.size(); ++c) {
            const ConnectorPair& pair = item->connectorPairs[c];
            if (pair.first == index || pair.second == index) {
                result.usedByConnector = int(c) + 1;
                return result;
            }
        }
        // Taking a parameter out moves the later ones down by one, and the pairs have to follow or
        // they would refer to the wrong dimension. Removing index 2 turns the pair (1, 4) into (1,
        // 3).
        for (ConnectorPair& pair : item->connectorPairs) {
            if (pair.first > index)
                --pair.first;
            if (pair.second > index)
                --pair.second;
        }
        // The key is read while the parameter is still in the list, so this comes before removeAt.
        CloseUpPositions(item->parameters, p->orderKey);
        item->parameters.removeAt(index, true);
        result.select = RowAfterRemoval(row, ParameterRows(*item));
        return result;
    }
    case StructureOptions: {
        if (!item || row < 0 || row >= item->options.count())
            return result;
        CloseUpPositions(item->options, item->option(row)->orderKey);
        item->options.removeAt(row, true);
        result.select = RowAfterRemoval(row, item->options.count());
        return result;
    }
    case StructureConnectors: {
        if (row < 0 || row >= jobItem.connectors.count())
            return result;
        // The references come in pairs, one per pass side: both go, so that the sides stay alike.
        jobItem.connectors.removeAt(row, true);
        // Each of the parallel arrays is tested against its own length, as it may be shorter than
        // the connector list.
        if (row < jobItem.secondPassConnectors.count())
            jobItem.secondPassConnectors.removeAt(row, true);
        if (item) {
            if (size_t(row) < item->connectorPairs.size())
                item->connectorPairs.erase(item->connectorPairs.begin() + row);
            if (size_t(row) < item->connectorKinds.size())
                item->connectorKinds.erase(item->connectorKinds.begin() + row);
        }
        result.select = RowAfterRemoval(row, jobItem.connectors.count());
        return result;
    }
    case StructureSeams: {
        if (row < 0 || row >= jobItem.seams.count())
            return result;
        jobItem.seams.removeAt(row, true);
        if (row < jobItem.secondPassSeams.count())
            jobItem.secondPassSeams.removeAt(row, true);
        result.select = RowAfterRemoval(row, jobItem.seams.count());
        return result;
    }
    default: return result;
    }
}

int RenameStructureParameter(JobItem& jobItem, int row, const char* name)
{
    Parameter* p = StructureParameterAt(jobItem, row);
    if (!p)
        return -1;
    // A null name counts as empty, and blanks around the name are dropped before the comparison.
    String typed(name ? name : "");
    typed.trim();
    // An empty name or the label's own dictionary text is stored as an empty text, so typing the
    // standard name undoes a renaming.
    if (typed.isEmpty() || typed.equals(String(DictionaryText(p->label))))
        p->text.assign("");
    else
        p->text.assign(typed.c_str());
    return row;
}

int DeclareStructureConnector(JobItem& jobItem, int row, int kind, ConnectorPair pair)
{
    Item* item = jobItem.item;
    if (!item || row < 0 || row >= jobItem.connectors.count() || size_t(row) >= item->connectorPairs.size())
        return -1;
    item->connectorPairs[size_t(row)] = pair;
    if (jobItem.changeConnectorType(row, kind, nullptr, 0))
        if (ConnectorReference* second = jobItem.secondPassConnectors.at(row)) {
            // The second side takes over the kind, index and choice flag that the first side has
            // after the change, which keeps the two sides alike.
            const ConnectorReference* first = jobItem.connectors.at(row);
            second->sectionType = first->sectionType;
            second->connectorIndex = first->connectorIndex;
            second->chosenByUser = first->chosenByUser;
        }
    // Also answered when the type change reports false, because the pair has been replaced by
    // then.
    return row;
}

int MoveStructureParameter(JobItem& jobItem, int row, int by)
{
    Parameter* p = StructureParameterAt(jobItem, row);
    Parameter* other = StructureParameterAt(jobItem, row + by);
    // Refuses a step to a row without a parameter and any step other than one up or down.
    if (!p || !other || (by != -1 && by != 1))
        return -1;
    // Only the display keys change places. The stored indices stay, so the connector pairs remain
    // right without the correction a removal needs. Moving row 2 by -1 swaps the keys of rows 2
    // and 1 and answers 1.
    std::swap(p->orderKey, other->orderKey);
    ParameterRows(*jobItem.item);
    return row + by;
}
