#include "tables/further/LayerEditing.h"

#include "foundation/Dictionary.h"

namespace {

enum : int { TextLayerName = 4040 };
constexpr const char* LayerNullTool = "NT0";

}  // namespace

LayerEditing::LayerEditing(const LayerTable& table, std::vector<LayerToolChoice> toolChoices)
    : tools(std::move(toolChoices))
{
    working.assign(table);
    showTab(TabCut);
}

std::vector<LayerToolChoice> LayerEditing::ToolChoicesOf(Database& database)
{
    LayerAssignmentEditing listing(false, nullptr);
    listing.load(database);
    return listing.tools;
}

void LayerEditing::showTab(int tab)
{
    storeTools();
    shownTab = tab;
    rowPositions.clear();
    rowTools.clear();
    for (int position = 1; position <= working.count(true); ++position) {
        const LayerToolAssignment* record = working.recordOrNull(position);
        if (!record || LayerTabOfKind(record->recordKind) != tab)
            continue;
        rowPositions.push_back(position);
        rowTools.push_back(toolIndex(*record));
    }
}

LayerToolAssignment* LayerEditing::rowRecord(int row)
{
    return row >= 0 && row < rowCount() ? working.record(rowPositions[std::size_t(row)], true) : nullptr;
}

int LayerEditing::toolIndex(const LayerToolAssignment& record) const
{
    for (std::size_t i = 0; i < tools.size(); ++i)
        if (tools[i].value.equals(record.tool))
            return int(i);
    return 0;
}

int LayerEditing::addRow()
{
    String name;
    name.format("%s%2i", TheDictionary().text(TextLayerName), rowCount() + 1);
    const char* tool = shownTab == TabUncut || tools.empty() ? LayerNullTool : tools.front().value.c_str();
    auto* record = new LayerToolAssignment(name.c_str(), tool, name.c_str(), 7);
    record->recordKind = shownTab == TabUncut ? LayerKindUncut : LayerKindCut;
    record->enabled = 1;
    const int position = working.freeSlot();
    working.slot(position) = record;
    rowPositions.push_back(position);
    rowTools.push_back(toolIndex(*record));
    return rowCount() - 1;
}

void LayerEditing::removeRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    working.removeRecord(rowPositions[std::size_t(row)]);
    rowPositions.erase(rowPositions.begin() + row);
    rowTools.erase(rowTools.begin() + row);
}

void LayerEditing::storeTools()
{
    if (shownTab != TabCut)
        return;
    for (int row = 0; row < rowCount(); ++row) {
        LayerToolAssignment* record = rowRecord(row);
        const int choice = rowTools[std::size_t(row)];
        if (record && choice >= 0 && std::size_t(choice) < tools.size())
            record->tool = tools[std::size_t(choice)].value;
    }
}

void LayerEditing::apply(LayerTable& target)
{
    storeTools();
    target.assign(working);
}
