/*
 * Condenses the cost rows in three separate passes: by cost class, by cost source and by cost
 * group. Each pass takes unit values from the CostDetailTable, multiplies them by a quantity
 * summed over the row's members, and adds the products to a line or group. The passes differ in
 * how they filter: by class and by group the first item decides the cost group of the whole row,
 * while by source each member is tested by itself. Source lines are gathered in SourceLines, and
 * their percentages are derived only at the end, from the finished sums.
 */
#include "costing/detail/CostSummary.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/JobItem.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/Facing.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierTable.h"

#include <algorithm>

namespace {

enum : int {
    MsgSummaryMaterial = 134, MsgSummaryFabrication = 2704, MsgSummaryInstallation = 2705,
    MsgSummaryFixedPrice = 3008, MsgSummaryInsulation = 1217, MsgSummaryTotal = 3075
};

constexpr uint32_t SummaryAreaUnit = 257;
constexpr uint32_t SummaryHourUnit = 0x20200;
constexpr uint32_t SummaryLengthUnit = 256;

// The three forms of a value: without percentages, with the kind's mark-up and factors, with everything.
constexpr unsigned SummaryForms[3] = {CostRaw, 0x7ffffff, CostAll};

// Null when there is no supplier table, so callers must test the result before using it.
const Supplier* SummarySupplier(int index)
{
    const SupplierTable* suppliers = SuppliersOf(GetDatabase());
    return suppliers ? suppliers->record(index, false) : nullptr;
}

// The sum of quantityCost(1) over the row's members with items that pass.
template <class Pass> double SummaryMemberQuantity(const CostDetailTable& table, int r, Pass pass)
{
    // Members without an item are skipped, and a missing row gives 0.
    double sum = 0.0;
    const CostRow* row = table.row(r);
    for (size_t m = 0; row && m < row->members.size(); ++m)
        if (const JobItem* item = table.itemAt(r, int(m)); item && pass(*item))
            sum += item->quantityCost(1.0);
    return sum;
}

// The source lines of the detailed layout, found by name and detail, in creation order within each kind.
class SourceLines {
public:
    // From ItemExtra on, the order of these values is the display order of the lines, and
    // KindTotal is the array size, so a new kind belongs before it.
    enum Kind : int { Fixed, ItemExtra, Insulation, InsulationExtra, SupplierLine, FixedPrice, KindTotal };

    // The mode matters only when the line is created; a later call that finds the line leaves its
    // mode alone. The returned reference points into a vector and holds only until another line of
    // the same kind is added.
    CostSummaryLine& line(Kind kind, const String& name, const String& detail, int mode)
    {
        if (kind == Fixed) {
            for (CostSummaryLine& known : fixed)
                if (known.name.equals(name))
                    return known;
        }
        for (CostSummaryLine& known : byKind[kind])
            if (known.name.equals(name) && known.detail.equals(detail))
                return known;
        CostSummaryLine fresh;
        fresh.name = name;
        fresh.detail = detail;
        fresh.percentMode = mode;
        byKind[kind].push_back(fresh);
        return byKind[kind].back();
    }
    CostSummaryLine& fixedLine(int n) { return fixed[size_t(n)]; }
    void addFixed(const String& name, int mode)
    {
        CostSummaryLine fresh;
        fresh.name = name;
        fresh.percentMode = mode;
        fixed.push_back(fresh);
    }
    // Works on copies, so the collected lines stay underived. The total is derived from the summed
    // amounts, as percentages of single lines cannot be added. It gets no quantity, which leaves
    // its unit price at 0.
    std::vector<CostSummaryLine> ordered()
    {
        std::vector<CostSummaryLine> out = fixed;
        for (int k = ItemExtra; k < KindTotal; ++k)
            out.insert(out.end(), byKind[k].begin(), byKind[k].end());
        CostSummaryLine total;
        total.name = DictionaryText(MsgSummaryTotal);
        total.percentMode = 1;
        for (CostSummaryLine& line : out) {
            line.derive();
            line.addInto(total);
        }
        total.derive();
        out.push_back(total);
        return out;
    }

private:
    std::vector<CostSummaryLine> fixed;
    std::vector<CostSummaryLine> byKind[KindTotal];
};

// The values are per unit in the order of SummaryForms, and b is the quantity they are multiplied
// by.
void AddForms(CostSummaryLine& line, const double values[3], double b)
{
    line.cost += values[0] * b;
    line.price += values[1] * b;
    line.finalPrice += values[2] * b;
}

} // namespace

// With quantity 5, cost 100, price 120 and final price 150, the unit price is 20, the profit 20
// and the mark-up 20 percent. The second step of 30 is then 20 percent as a margin on 150 (mode
// 1), or 25 percent as a mark-up on 120.
void CostSummaryLine::derive()
{
    unitPrice = quantity != 0.0 ? cost / quantity : 0.0;
    profit = price - cost;
    markUpPercent = cost != 0.0 ? (price - cost) / cost * 100.0 : 0.0;
    if (percentMode == 1)
        secondPercent = finalPrice != 0.0 ? (finalPrice - price) * 100.0 / finalPrice : 0.0;
    else
        secondPercent = price != 0.0 ? (finalPrice - price) / price * 100.0 : 0.0;
}

void CostSummaryLine::addInto(CostSummaryLine& total) const
{
    total.cost += cost;
    total.price += price;
    total.finalPrice += finalPrice;
}

bool CostSummaryFilter::groupMatches(const JobItem& item) const
{
    return costGroup == 3 || item.costGroup() == costGroup;
}

// With byDifficulty set and an empty list, no item matches.
bool CostSummaryFilter::difficultyMatches(const JobItem& item) const
{
    return !byDifficulty || std::find(difficulties.begin(), difficulties.end(), item.costIndex) != difficulties.end();
}

CostClassSummary SummariseByCostClass(const CostDetailTable& table, const CostSummaryFilter& filter)
{
    CostClassSummary summary;
    const CostTable* costs = CostsOf(GetDatabase());
    std::vector<CostClassLine>& lines = summary.lines;
    for (int r = 0; r < table.rowCount(); ++r) {
        const JobItem* first = table.itemAt(r, 0);
        if (!first || !filter.groupMatches(*first))
            continue;
        // With a difficulty filter only the matching members count. A row where none match still
        // opens its class line below, but adds 0 to it.
        const double m = filter.byDifficulty
                             ? SummaryMemberQuantity(table, r, [&](const JobItem& i) { return filter.difficultyMatches(i); })
                             : table.rowQuantity(r);
        const int costClass = first->costClass();
        const String text = first->costClassName(costClass);
        // Class 7 is split further by its text, without regard to case; every other class has a
        // single line.
        auto same = [&](const CostClassLine& line) {
            return line.costClass == costClass && (costClass != 7 || line.text.compareNatural(text.c_str(), true) == 0);
        };
        auto found = std::find_if(lines.begin(), lines.end(), same);
        if (found == lines.end()) {
            // Finds the first line that must follow the new one, which keeps the list sorted by
            // class and, within class 7, by text. With classes 2 and 5 present, class 3 goes in
            // before 5.
            auto after = [&](const CostClassLine& line) {
                if (costClass == 7 && line.costClass == 7)
                    return line.text.compareNatural(text.c_str(), true) > 0;
                return line.costClass > costClass;
            };
            CostClassLine fresh;
            fresh.costClass = costClass;
            fresh.text = text;
            // Rate and supplier come from the row that opens the line, and later rows of the class
            // do not change them. A fixed cost item that is not excluded from cutting keeps the
            // rate 0.
            if (first->isExcludedFromCutting()) {
                const Supplier* supplier = SummarySupplier(first->supplierIndex);
                fresh.rate = supplier ? supplier->percentage : 0.0;
                fresh.supplier = first->supplierIndex;
            } else if (!first->isFixedCostItem()) {
                fresh.rate = costs ? costs->materialMarkupPercent : 0.0;
            }
            // The insertion may move the lines in memory, so found must be taken from its result.
            found = lines.insert(std::find_if(lines.begin(), lines.end(), after), fresh);
        }
        found->material += table.materialValue(r, CostRaw) * m;
        found->fabrication += table.fabricationValue(r, CostRaw) * m;
        found->installation += table.installationValue(r, CostRaw) * m;
        found->raw += table.unitTotal(r, CostRaw) * m;
        const double total = table.unitTotal(r, CostAll) * m;
        found->total += total;
        // Only rows that pass the group filter get here, so the shares refer to the filtered total
        // and not to the whole job.
        summary.grandTotal += total;
    }
    return summary;
}

std::vector<CostSummaryLine> SummariseBySource(const CostDetailTable& table, const CostSummaryFilter& filter)
{
    const CostTable* costs = CostsOf(GetDatabase());
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    const int materialMode = costs ? costs->materialMarkupMode : 0;
    const int insulationMode = costs ? costs->insulationMarkupMode : 0;
    SourceLines lines;
    lines.addFixed(DictionaryText(MsgSummaryMaterial), materialMode);
    lines.addFixed(DictionaryText(MsgSummaryFabrication), costs ? costs->fabricationMarkupMode : 0);
    lines.addFixed(DictionaryText(MsgSummaryInstallation), costs ? costs->installationMarkupMode : 0);
    // All three lines must be added before these references are taken, since another addFixed
    // could move them. Lines of the other kinds live in vectors of their own and do not disturb
    // them.
    CostSummaryLine& material = lines.fixedLine(0);
    CostSummaryLine& fabrication = lines.fixedLine(1);
    CostSummaryLine& installation = lines.fixedLine(2);
    material.unit = UnitCode(SummaryAreaUnit);
    fabrication.unit = installation.unit = UnitCode(SummaryHourUnit);

    for (int r = 0; r < table.rowCount(); ++r) {
        const JobItem* first = table.itemAt(r, 0);
        if (!first)
            continue;
        const double b = SummaryMemberQuantity(table, r, [&](const JobItem& i) {
            return filter.groupMatches(i) && filter.difficultyMatches(i);
        });
        // Skipping here keeps rows with nothing to count from opening empty lines.
        if (b == 0.0)
            continue;
        const CostRow& row = *table.row(r);
        double base[3], withExtra[3], extra[3], insulation[3], insulationExtra[3], labourA[3], labourB[3];
        // An extra's value is found by difference: if the material is 12 with slot 11 and 10
        // without it, the extra is 2. Doing so in each of the three forms gives the extra its own
        // cost, price and final price. Insulation is split the same way with slot 12.
        for (int f = 0; f < 3; ++f) {
            withExtra[f] = table.materialValue(r, SummaryForms[f]);
            base[f] = table.materialValue(r, SummaryForms[f] & ~unsigned(CostWithSlot11));
            extra[f] = withExtra[f] - base[f];
            const double insulationWith = table.insulationValue(r, SummaryForms[f]);
            insulation[f] = table.insulationValue(r, SummaryForms[f] & ~unsigned(CostWithSlot12));
            insulationExtra[f] = insulationWith - insulation[f];
            labourA[f] = table.fabricationValue(r, SummaryForms[f]);
            labourB[f] = table.installationValue(r, SummaryForms[f]);
        }
        // The slots hold amounts per unit, read from the row's own cost record, so they too are
        // multiplied by b.
        const double materialQuantity = row.slots[1].remaining * b;
        const double insulationQuantity = row.slots[8].remaining * b;
        const double fabricationTime = row.slots[4].remaining * b;
        const double installationTime = row.slots[6].remaining * b;

        if (row.supplierIndex == -1) {
            material.quantity += materialQuantity;
            AddForms(material, base, b);
        } else {
            // A locked first slot or a supplier index of 0 makes a fixed price, with one line per
            // item description. Other rows here are gathered by supplier name. In both cases the
            // quantity is b itself, not the area that the material line counts.
            const bool fixedPrice = row.slots[0].locked || row.supplierIndex == 0;
            const Supplier* supplier = fixedPrice ? nullptr : SummarySupplier(first->supplierIndex);
            CostSummaryLine& line =
                fixedPrice ? lines.line(SourceLines::FixedPrice, DictionaryText(MsgSummaryFixedPrice), first->description(), materialMode)
                           : lines.line(SourceLines::SupplierLine, supplier ? supplier->name : String(), String(), materialMode);
            line.quantity += b;
            AddForms(line, base, b);
        }
        // A row whose extra has no value opens no line. Extras whose record is not found share one
        // line with an empty name.
        if (extra[0] != 0.0 || extra[2] != 0.0) {
            const Facing* record = materials ? materials->extraRecord(first->materialExtraRecord, false) : nullptr;
            CostSummaryLine& line = lines.line(SourceLines::ItemExtra, record ? record->name : String(), String(), materialMode);
            line.quantity += materialQuantity;
            line.unit = UnitCode(SummaryAreaUnit);
            AddForms(line, extra, b);
        }
        const Insulation& lining = first->insulation;
        if (lining.isSet()) {
            String name;
            double thickness = 0.0;
            String detail;
            // The detail keeps materials and thicknesses on separate lines. When the lookup fails
            // it stays empty, and all such rows share one line.
            if (materials && materials->lookup(lining.materialIndex, lining.gaugeIndex, &name, &thickness))
                detail.format("%s %s %s", name.c_str(), DisplayNumber(thickness).c_str(),
                              CurrentUnits().unitName(UnitCode(SummaryLengthUnit)).c_str());
            CostSummaryLine& line = lines.line(SourceLines::Insulation, DictionaryText(MsgSummaryInsulation), detail, insulationMode);
            line.quantity += insulationQuantity;
            line.unit = UnitCode(SummaryAreaUnit);
            AddForms(line, insulation, b);
            if (lining.facingIndex != 0) {
                const Facing* facing = materials ? materials->extraRecord(lining.facingIndex, false) : nullptr;
                CostSummaryLine& extraLine =
                    lines.line(SourceLines::InsulationExtra, facing ? facing->name : String(), String(), insulationMode);
                extraLine.quantity += insulationQuantity;
                extraLine.unit = UnitCode(SummaryAreaUnit);
                AddForms(extraLine, insulationExtra, b);
            }
        }
        // Time in either slot is enough for both labour values to be added. The slots hold minutes
        // and the lines show hours, so 90 becomes 1.5.
        if (fabricationTime != 0.0 || installationTime != 0.0) {
            fabrication.quantity += fabricationTime / 60.0;
            AddForms(fabrication, labourA, b);
            installation.quantity += installationTime / 60.0;
            AddForms(installation, labourB, b);
        }
    }
    return lines.ordered();
}

CostGroupTotals SumCostGroups(const CostDetailTable& table, const CostSummaryFilter& filter)
{
    CostGroupTotals totals;
    for (int r = 0; r < table.rowCount(); ++r) {
        // Added before any test, so that the shares of the groups are measured against the whole
        // table whatever the filter.
        totals.grandTotal += table.rowTotal(r, CostAll);
        const JobItem* first = table.itemAt(r, 0);
        if (!first)
            continue;
        const int group = first->costGroup();
        // Guards the index into the three groups below.
        if (group < 0 || group > 2)
            continue;
        double m = 0.0;
        const CostRow& row = *table.row(r);
        for (size_t k = 0; k < row.members.size(); ++k) {
            const JobItem* member = table.itemAt(r, int(k));
            if (!member || !filter.difficultyMatches(*member))
                continue;
            // Depends on the difficulty filter alone, so every group's costs are filled in
            // whichever group is chosen. The chosen group limits only the minutes.
            m += member->quantityCost(1.0);
            if (filter.costGroup == 3 || filter.costGroup == group) {
                // The minutes come from each member's own record, not from the row's copy, and
                // quantityCost scales them by that member's quantity.
                totals.fabricationMinutes += member->quantityCost(member->attachmentParameters.slots[4].remaining);
                totals.installationMinutes += member->quantityCost(member->attachmentParameters.slots[6].remaining);
            }
        }
        CostGroupTotals::Group& sums = totals.groups[group];
        sums.material += table.materialValue(r, CostRaw) * m;
        sums.insulation += table.insulationValue(r, CostRaw) * m;
        sums.fabrication += table.fabricationValue(r, CostRaw) * m;
        sums.installation += table.installationValue(r, CostRaw) * m;
        sums.raw += table.unitTotal(r, CostRaw) * m;
        sums.total += table.unitTotal(r, CostAll) * m;
    }
    return totals;
}
