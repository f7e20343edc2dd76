/*
 * Lists what happened to one job item over the job's revisions, as the instances of a multi-value
 * field. instanceCount and instanceAt share one numbering: an optional first state at index 0,
 * then the history entries shifted by it. The value methods first turn their index into an
 * Instance and then read cost, quantity or revision from it. The three choice methods translate
 * between states 1 to 3 and choice indexes 0 to 2.
 */
#include "reports/fields/RevisionField.h"

#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobRevision.h"
#include "reports/JobItemField.h"
#include "reports/fields/CostField.h"

namespace {
enum : int {
    MsgRevisionFirstState = 12066,
    MsgRevisionStateAdded = 1945, MsgRevisionStateRemoved = 2977, MsgRevisionStateReplaced = 333
};
enum : uint32_t { RevisionNetTotalMask = 0xFFFFFF, RevisionLongLength = 0x100 };

const JobRevision* RevisionNumbered(const Job* job, int revision)
{
    return job ? job->revisions.at(revision) : nullptr;
}
}

const JobItem* RevisionField::item() const
{
    // No job means no item, so code that got an item or an instance may use job() without a check
    // of its own.
    return job() ? static_cast<const JobItem*>(contextObject()) : nullptr;
}

int RevisionField::instanceCount(int) const
{
    const JobItem* jobItem = item();
    if (!jobItem)
        return 0;
    const RevisionHistory* history = jobItem->revisionHistory;
    // An item without a history counts as there from the start and has this one instance. With a
    // history present at 0 and three entries up to the current revision the count is 4; if not
    // present at 0, it is 3.
    const int first = !history || history->isPresent(0) ? 1 : 0;
    return history ? first + history->countUpTo(job()->currentRevision) : first;
}

bool RevisionField::instanceAt(int index, Instance& out) const
{
    out = Instance();
    const JobItem* jobItem = item();
    if (!jobItem || index < 0 || index >= instanceCount(-1))
        return false;
    const RevisionHistory* history = jobItem->revisionHistory;
    const int first = !history || history->isPresent(0) ? 1 : 0;
    // entry stays -1 here, so callers must test firstState before they look anything up in the
    // history.
    if (index < first) {
        out.firstState = true;
        out.state = 1;
        return true;
    }
    // Without a history only index 0 passes the range check, and that is the first state; from
    // here on history is not null.
    out.entry = index - first;
    // The order decides the state: a replacement wins over any cost change, then the sign of the
    // change counts, and the recorded kind is used only when the change is 0.
    if (history->replacedAt(out.entry))
        out.state = 3;
    else if (const double change = history->costChangeAt(out.entry); change < 0)
        out.state = 2;
    else if (change > 0)
        out.state = 1;
    else
        out.state = history->kindAt(out.entry);
    return true;
}

UnitCode RevisionField::unitOfField(int id) const
{
    switch (id) {
    case 289: case 290: return UnitCode(FieldMoneyUnit);
    case 406: return UnitCode(RevisionLongLength);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode RevisionField::unitCode(int) const
{
    return unitOfField(id);
}

double RevisionField::quantityChange(const JobItem& jobItem, const Instance& instance) const
{
    const double quantity = jobItem.quantityCost(1.0);
    if (instance.firstState)
        return quantity;
    const RevisionHistory* history = jobItem.revisionHistory;
    if (!history)
        return 0;
    const double change = history->costChangeAt(instance.entry);
    if (change != 0)
        return change;
    // With no recorded change the whole quantity came or went: an item of quantity 4 gives 4 when
    // added, -4 when removed and 0 when replaced.
    return instance.state == 1 ? quantity : instance.state == 2 ? -quantity : 0;
}

double RevisionField::numericValue(int id, int index, UnitCode unit, int mode) const
{
    if (id == -1)
        id = this->id;
    Instance instance;
    if (!instanceAt(index, instance))
        return 0;
    auto& jobItem = const_cast<JobItem&>(*item());
    switch (id) {
    case 291: return instance.state;
    case 294: return instance.firstState ? 0 : jobItem.revisionHistory->revisionAt(instance.entry);
    case 289: case 290: {
        // Field 289 shows the cost only for state 1 and field 290 only for state 2; a replaced
        // instance gives 0 in both.
        const double total = instance.state == (id == 289 ? 1 : 2) ? jobItem.addCostLines(RevisionNetTotalMask, nullptr) : 0;
        const int ownMode = FieldModePerCostUnit;
        // Mode 0 means no mode was asked for and leaves the total in its own mode.
        return JobItemField::moveMode(jobItem, total, ownMode, mode == 0 ? ownMode : mode);
    }
    case 406: {
        double change = quantityChange(jobItem, instance);
        // Only an item costed by measure has a length to convert; otherwise the change is a plain
        // number and the unit is ignored.
        if (jobItem.costByMeasure() && unit.isSet() && unit.word != RevisionLongLength)
            change = CurrentUnits().convert(change, UnitCode(RevisionLongLength), unit);
        return change;
    }
    default: return 0;
    }
}

void RevisionField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    Instance instance;
    if (!instanceAt(index, instance))
        return;
    const JobItem& jobItem = *item();
    // Null for the first state, and also when the job has no revision at that number; name and
    // date then fall back to the first-state text and the job's own date.
    const JobRevision* revision =
        instance.firstState ? nullptr : RevisionNumbered(job(), jobItem.revisionHistory->revisionAt(instance.entry));
    if (!unit.isSet())
        unit = unitOfField(id);
    switch (id) {
    case 292: out = revision ? revision->name : String(DictionaryText(MsgRevisionFirstState)); return;
    case 293: out = revision ? revision->date : job()->header.date.dateText(); return;
    case 291:
        // A recorded kind outside 1 to 3 has no choice text and leaves the output empty.
        if (instance.state >= 1 && instance.state <= 3)
            choiceText(out, choiceOfValue(instance.state));
        return;
    case 406: {
        const double change = numericValue(id, index, unit, mode);
        if (jobItem.costByMeasure()) {
            formatDecimal(out, change);
            String unitText;
            unit.format(&unitText, UnitCode(UnitCodeUnset));
            out.appendString(unitText);
        } else {
            formatPlainNumber(out, change);
        }
        return;
    }
    default: format(out, numericValue(id, index, unit, mode), unit); return;
    }
}

int RevisionField::choiceCount() const
{
    return id == 291 ? 3 : 0;
}

void RevisionField::choiceText(String& out, int index) const
{
    out = "";
    // Must stay in the order of states 1, 2, 3, since choiceOfValue only subtracts 1.
    constexpr int states[] = {MsgRevisionStateAdded, MsgRevisionStateRemoved, MsgRevisionStateReplaced};
    if (index >= 0 && index < choiceCount())
        out = DictionaryText(states[index]);
}

int RevisionField::choiceOfValue(int value) const
{
    // For fields other than 291 choiceCount is 0 and the value passes through unchanged.
    return choiceCount() && value >= 1 && value <= 3 ? value - 1 : value;
}

int RevisionField::valueOfChoice(int index) const
{
    return choiceCount() && index >= 0 && index <= 2 ? index + 1 : index;
}

void RevisionField::modeText(String& out, int mode) const
{
    if (!JobItemField::itemModeText(out, mode))
        ReportField::modeText(out, mode);
}
