#include "jobs/SpecApplication.h"

#include "database/Database.h"
#include "database/MaterialSection.h"
#include "database/Units.h"
#include "jobs/JobItem.h"
#include "tables/components/ConnectorReference.h"
#include "tables/further/SpecTable.h"

#include <utility>
#include <vector>

namespace {

// The parameters a specification row hands to the job item.
enum : int {
    RowConnector = 2000, RowOtherConnector = 2003, RowConnectorValue = 3019, RowGauge = 3001, RowLength = 3004,
    RowSeam = 2001, RowStiffener = 3002, RowStiffenerSpacing = 3003, RowSupport = 3014, RowSupportSpacing = 3015,
    RowSplitter = 3005, RowAirturn = 3006, RowSecondSeam = 2002, RowDamper = 3016, RowAncillary = 3007,
    RowShape = 1000, RowMaterial = 3000
};

// Connector rows of this shape give each end the value of 3019.
constexpr int SecondRoundShape = 0x100;
// The item model names no main end: its first end is the one the item is declared by.
constexpr int MainEnd = 0;

// One look-up of the application: the facts every step shares, and whether any step found no row.
class SpecLookup {
public:
    SpecLookup(const ParameterSet& specification, const JobItem& item, double measure)
        : specification(specification), item(item), material(item.material), itemClass(item.specificationClass()),
          measure(measure)
    {
    }
    const ParameterList* row(int id, int index, int shape)
    {
        const Size size = item.attachmentSize(id, index);
        const ParameterList* found =
            SpecTable::rowForSize(specification, rowsOfShape(shape), shape, size.width(), size.height());
        if (!found)
            failed = true;
        return found;
    }
    // The shape of an attachment's look-up (the item's category bits, or the end's section).
    const ParameterList* attachmentRow(int id, int index) { return row(id, index, item.categoryForAttachment(id, index)); }

    bool failed = false;

private:
    // Only the size differs between most look-ups of one item: the rows of each shape are filtered once.
    const ParameterSet::Candidates& rowsOfShape(int shape)
    {
        for (const auto& [known, rows] : shapes)
            if (known == shape)
                return rows;
        shapes.emplace_back(shape, SpecTable::candidateRows(specification, shape, material, measure, itemClass));
        return shapes.back().second;
    }

    const ParameterSet& specification;
    const JobItem& item;
    int material;
    int itemClass;
    double measure;
    std::vector<std::pair<int, ParameterSet::Candidates>> shapes;
};

int Record(const ParameterList& row, int id)
{
    return TruncatedInt32(row.valueOf(id));
}

}  // namespace

const ParameterSet& JobItem::specification() const
{
    static const ParameterSet noRecord;
    SpecTable* table = SpecificationsOf(GetDatabase());
    return table ? table->record(specificationIndex) : noRecord;
}

bool applyToJobItem(const ParameterSet& specification, JobItem& item)
{
    // 1. The measure, with the length record's value cleared first.
    double measure = 0;
    if (specification.usesMeasure()) {
        if (item.hasLengthRecord())
            item.setBlankLength(0);
        measure = CurrentUnits().convert(item.itemObjectMeasure(), UnitCode(0), UnitCode(256));
    }
    SpecLookup lookup(specification, item, measure);

    // 2. Connectors: the other ends take 2003 where the row gives one.
    for (int i = 0; i < item.connectors.count(); ++i) {
        item.setConnectorRecord(i, -1, 0);
        const int shape = item.categoryForAttachment(RowConnector, i);
        const ParameterList* row = lookup.row(RowConnector, i, shape);
        if (row) {
            const double other = row->valueOf(RowOtherConnector);
            const bool useOther = item.item && i != MainEnd && other != ParameterNotGiven;
            item.setConnectorRecord(i, useOther ? TruncatedInt32(other) : Record(*row, RowConnector), 0);
        }
        if (ConnectorReference* reference = item.connectors.at(i))
            reference->overrideValue = row && shape == SecondRoundShape ? row->valueOf(RowConnectorValue)
                                                                        : ConnectorReference::AutomaticSize;
    }
    // 3. and 4. What the item takes as a whole is chosen by its main category.
    if (!item.keepsGauge())
        if (const ParameterList* row = lookup.row(RowGauge, 0, item.mainCategory()))
            item.gauge = Record(*row, RowGauge);
    // The length goes to the item's length record only where it keeps one: a record made for every item
    // would change what every job file stores.
    if (const ParameterList* row = lookup.row(RowLength, 0, item.mainCategory()))
        if (item.blankList)
            item.setBlankLength(row->valueOf(RowLength));
    // 5. Seams.
    for (int i = 0; i < item.seams.count(); ++i)
        if (const ParameterList* row = lookup.attachmentRow(RowSeam, i))
            item.setSeamRecord(i, Record(*row, RowSeam));
    // 6. Stiffeners: in measure mode 3003 counts them, otherwise it is their spacing.
    for (int i = 0; i < item.stiffeners.count(); ++i) {
        const ParameterList* row = lookup.attachmentRow(RowStiffener, i);
        if (!row)
            continue;
        item.setStiffenerRecord(i, Record(*row, RowStiffener));
        if (specification.usesMeasure())
            item.setStiffenerCount(i, Record(*row, RowStiffenerSpacing));
        else
            item.setStiffenerValue(i, row->valueOf(RowStiffenerSpacing));
    }
    // 7. Support.
    if (const ParameterList* row = lookup.attachmentRow(RowSupport, 0)) {
        item.setSupportRecord(Record(*row, RowSupport));
        item.setSupportSpacing(row->valueOf(RowSupportSpacing));
    }
    // 8. to 11. Splitters, air turns, second seams and dampers.
    for (int i = 0; i < item.splitters.count(); ++i)
        if (const ParameterList* row = lookup.attachmentRow(RowSplitter, i))
            item.setSplitterRecord(i, Record(*row, RowSplitter));
    for (int i = 0; i < item.airturns.count(); ++i)
        if (const ParameterList* row = lookup.attachmentRow(RowAirturn, i))
            item.setAirturnRecord(i, Record(*row, RowAirturn));
    for (int i = 0; i < item.markers.count(); ++i)
        if (const ParameterList* row = lookup.attachmentRow(RowSecondSeam, i))
            item.setSecondSeam(i, Record(*row, RowSecondSeam));
    for (int i = 0; i < item.dampers.count(); ++i)
        if (const ParameterList* row = lookup.attachmentRow(RowDamper, i)) {
            item.refreshDamper(i, Record(*row, RowDamper));
            item.takeDamperDefault(i);
        }
    // 12. The ancillary, where the item holds one.
    if (item.ancillary)
        if (const ParameterList* row = lookup.attachmentRow(RowAncillary, 0))
            item.setAncillaryRecord(Record(*row, RowAncillary));
    // 13. The length record's division follows the length the specification gave.
    item.refreshExtraReference();
    return !lookup.failed;
}

bool chooseMaterial(const ParameterSet& specification, JobItem& item)
{
    if (specification.listCount() == 0)
        return false;
    const int bits = item.maskedCategoryBits();
    const ParameterFact both[] = {{RowMaterial, double(item.material)}, {RowShape, double(bits)}};
    if (specification.hasMatchAll(both, 2))
        return true;
    const int first = specification.indexOfMatch(RowShape, bits);
    if (first < 0)
        return false;
    item.material = Record(*specification.list(first), RowMaterial);
    return true;
}

void InstallSpecificationHooks()
{
    TheMaterialPickerHooks().applySpecification = [](FormRecord& record, int specification) {
        auto* item = dynamic_cast<JobItem*>(&record);
        SpecTable* table = SpecificationsOf(GetDatabase());
        const ParameterSet* set = table ? table->record(specification, true) : nullptr;
        if (!item || !set)
            return false;
        applyToJobItem(*set, *item);
        return true;
    };
}
