/*
 * Edits custom leads on private copies and writes them back to the lead table in one step. Two
 * lists run in parallel: the working leads, and for each the table position it was loaded from.
 * Adding and removing change both together, and apply uses the second list to renumber the kinds
 * stored in the lead sets.
 */
#include "tables/further/CustomLeads.h"

#include "geometry/Lead.h"
#include "tables/machines/LeadTable.h"

CustomLeadsEditing::CustomLeadsEditing(const LeadTable& table)
{
    for (int i = 0; i < table.customLeads.count(); ++i) {
        const CustomLead* from = table.customLeads.at(i);
        // An empty entry in the table becomes a default lead, so working indices start out equal
        // to table positions.
        working.insertAt(from ? new CustomLead(*from) : new CustomLead, -1);
        loadedFrom.push_back(i);
    }
}

CustomLeadsEditing::~CustomLeadsEditing()
{
    working.deleteAllObjects();
}

int CustomLeadsEditing::add(CustomLead* lead)
{
    working.insertAt(lead, -1);
    loadedFrom.push_back(-1);
    return working.count() - 1;
}

bool CustomLeadsEditing::remove(int index)
{
    if (index < 0 || index >= working.count())
        return false;
    delete working.removeAt(index, false);
    loadedFrom.erase(loadedFrom.begin() + index);
    return true;
}

std::vector<CustomLeadsEditing::ResetLead> CustomLeadsEditing::apply(LeadTable& table) const
{
    // Where each custom lead the table had when the page opened now stands; -1 when it was deleted.
    const int before = table.customLeads.count();
    // The inverse of loadedFrom. With three leads loaded and the middle one removed, loadedFrom is
    // {0, 2} and newPosition {0, -1, 1}: kind 102 becomes 101, and kind 101 is reset to the
    // default.
    std::vector<int> newPosition(std::size_t(before), -1);
    for (std::size_t i = 0; i < loadedFrom.size(); ++i)
        if (loadedFrom[i] >= 0 && loadedFrom[i] < before)
            newPosition[std::size_t(loadedFrom[i])] = int(i);

    std::vector<ResetLead> reset;
    const Lead defaults;
    auto remap = [&](const LeadSet& set, int32_t& kind, int32_t defaultKind) {
        if (kind < CustomLeadKind)
            return;
        const int old = kind - CustomLeadKind;
        if (old >= before)
            return;   // named no lead before either: left as it was
        const int now = newPosition[std::size_t(old)];
        if (now >= 0) {
            kind = CustomLeadKind + now;
            return;
        }
        // The old kind is recorded before it is overwritten. A set is listed once for each reset
        // kind, so its name can appear several times.
        reset.push_back({set.name, kind});
        kind = defaultKind;
    };
    for (LeadSet* set : table.sets) {
        if (!set)
            continue;
        for (Lead* lead : {&set->outerLead, &set->innerLead, &set->otherLead}) {
            remap(*set, lead->inKind, defaults.inKind);
            remap(*set, lead->outKind, defaults.outKind);
        }
    }

    // The old leads can go now because the remapping needed only their count. The table gets
    // copies, so the working list keeps its own objects.
    table.customLeads.deleteAllObjects();
    for (const CustomLead* lead : working)
        table.customLeads.insertAt(lead ? new CustomLead(*lead) : new CustomLead, -1);
    // The sets' copies of names and shapes follow the new list.
    const std::vector<CustomLeadShape> shapes = table.customLeadShapes();
    for (LeadSet* set : table.sets)
        if (set)
            for (Lead* lead : {&set->outerLead, &set->innerLead, &set->otherLead})
                lead->resolveCustomLeads(shapes);
    return reset;
}
