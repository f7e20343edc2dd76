/*
 * Keeps apart the settings of a step, which the shop decides, and its state, which belongs to one
 * job. copySettings carries the settings alone and assign adds done and doneDate, so MergeSteps
 * can renew a job's steps without losing ticks or dates. A new setting needs a line in both
 * copySettings and io.
 */
#include "jobs/DatedRecord.h"

#include "foundation/CursorList.h"
#include "foundation/TypeRegistry.h"

DatedRecord::DatedRecord(int32_t doneValue) : done(doneValue) {}

DatedRecord::DatedRecord(const DatedRecord& other) : Persistent(other)
{
    assign(other);
}

DatedRecord& DatedRecord::operator=(const DatedRecord& other)
{
    assign(other);
    return *this;
}

void DatedRecord::assign(const DatedRecord& other)
{
    if (&other == this)
        return;
    done = other.done;
    doneDate = other.doneDate;
    other.copySettings(*this);
}

void DatedRecord::copySettings(DatedRecord& other) const
{
    if (&other == this)
        return;
    other.name = name;
    other.copyJob = copyJob;
    other.copyFolder = copyFolder;
    other.runExport = runExport;
    other.exportName = exportName;
    other.stepOption = stepOption;
}

int DatedRecord::io(Archive& archive)
{
    // One part and no end of the fixed part: the block simply closes after the last field.
    archive.ioString(name);
    // The order of these calls is the stored order; moving one would misread data already written.
    archive.ioInt(done);
    archive.ioDateTime(doneDate);
    archive.ioInt(copyJob);
    archive.ioString(copyFolder);
    archive.ioInt(runExport);
    archive.ioString(exportName);
    archive.ioInt(stepOption);
    return archive.endBlock();
}

namespace {

// Step names match as record names do: same length, a-z taken as A-Z, every other byte as it is.
bool SameName(const String& a, const String& b)
{
    if (a.length() != b.length())
        return false;
    for (int i = 1; i <= a.length(); ++i) {
        char x = *a.at(i), y = *b.at(i);
        if (x >= 'a' && x <= 'z')
            x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = char(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

}  // namespace

int MergeSteps(const CursorList<DatedRecord>& shop, CursorList<DatedRecord>& job)
{
    for (const DatedRecord& step : shop) {
        DatedRecord* match = nullptr;
        // The first step of that name wins; a later duplicate in the job keeps its old settings.
        for (DatedRecord& own : job) {
            if (SameName(own.name, step.name)) {
                match = &own;
                break;
            }
        }
        if (match)
            step.copySettings(*match);
        else
            job.insertAt(step, -1);
    }
    // The index moves on only past a step that stays, because a removal brings the next one to the
    // same place: with A, X, B, removing X at 1 puts B at 1. An empty shop list removes every
    // step.
    for (int i = 0; i < job.count();) {
        bool known = false;
        for (const DatedRecord& step : shop) {
            if (SameName(step.name, job.at(i).name)) {
                known = true;
                break;
            }
        }
        if (known)
            ++i;
        else
            job.removeAt(i);
    }
    return job.count();
}

void RegisterDatedRecord()
{
    RegisterType<DatedRecord>(DatedRecord::TypeId);
}
