/*
 * Turns the dated records of a job's header into report values, one instance per record. Text and
 * number requests both go through stage(), which answers null for a missing job or an index out of
 * range, so such a request yields empty text or 0. A negative fieldId stands for the object's own
 * id.
 */
#include "reports/fields/JobRecordListField.h"

#include "foundation/Dictionary.h"
#include "jobs/DatedRecord.h"
#include "jobs/Job.h"

namespace {
// The done text has the lower number, so choiceText() picks by name and cannot add the index to a
// base.
enum : int { TextNotDone = 4693, TextDone = 4692 };
}

const DatedRecord* JobRecordListField::stage(int index) const
{
    // The list's element access is not const; nothing here changes it.
    Job* owner = job();
    if (!owner || index < 0 || index >= owner->header.datedRecords.count())
        return nullptr;
    return &owner->header.datedRecords.at(index);
}

int JobRecordListField::instanceCount(int) const
{
    const Job* owner = job();
    return owner ? owner->header.datedRecords.count() : 0;
}

void JobRecordListField::valueText(String& out, int fieldId, int index, UnitCode, int) const
{
    out = "";
    const DatedRecord* record = stage(index);
    if (!record)
        return;
    switch (fieldId < 0 ? id : fieldId) {
    case 458:
        // A done stage with a valid date reads "[X] " and then the date; a stage not done shows
        // its date too if it has a valid one.
        out = record->done ? "[X]" : "[ ]";
        if (record->doneDate.isDateValid())
            out.appendFormat(" %s", record->doneDate.dateText().c_str());
        return;
    case 5001: choiceText(out, record->done ? 1 : 0); return;
    case 5002:
        if (record->doneDate.isDateValid())
            out = record->doneDate.dateText();
        return;
    case 5013: out = record->name; return;
    default: return;
    }
}

double JobRecordListField::numericValue(int fieldId, int index, UnitCode, int) const
{
    const DatedRecord* record = stage(index);
    if (!record)
        return 0;
    switch (fieldId < 0 ? id : fieldId) {
    case 458:
    case 5001: return record->done;
    case 5002: return record->doneDate.isDateValid() ? double(record->doneDate.dateKey()) : 0.0;
    default: return 0;
    }
}

void JobRecordListField::choiceText(String& out, int index) const
{
    out = "";
    if (id == 5001 && (index == 0 || index == 1))
        out = DictionaryText(index ? TextDone : TextNotDone);
}
