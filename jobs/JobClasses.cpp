#include "jobs/JobClasses.h"

#include "database/SelectionSet.h"
#include "database/ToolUsageTally.h"
#include "jobs/DatedRecord.h"
#include "jobs/Job.h"
#include "jobs/JobHeader.h"
#include "jobs/JobItem.h"
#include "jobs/SpecApplication.h"
#include "jobs/JobHooks.h"
#include "jobs/JobItemLink.h"
#include "jobs/PartGroup.h"
#include "jobs/JobTotals.h"
#include "jobs/JobPart.h"
#include "jobs/JobRevision.h"
#include "jobs/PartsListImport.h"
#include "jobs/ValueHistory.h"

#include <algorithm>
#include <utility>

namespace {

struct JobClassRow {
    int32_t typeId;
    TypeFactory factory;
};

// A job file's classes in their order. Only the rows of this folder carry a creator here; the database's and
// the job parts' classes are registered by their own routines, the folders above give theirs through
// SetJobClassFactory.
std::vector<JobClassRow>& JobClassRows()
{
    static std::vector<JobClassRow> rows = {
        {6180996, nullptr},     // the nesting state kept with a job
        {28109701, nullptr},    // its reference record
        {28109702, nullptr},    // its entry record
        {1070598, nullptr},     // an older nest record without data
        {ToolUsageTally::TypeId, nullptr},   // the database's
        {100071001, nullptr},   // layout marking text
        {1060002, nullptr},     // layout object record
        {1060003, nullptr},     // nest layout
        {1060006, nullptr},     // bridge link
        {1060005, nullptr},     // chain link
        {1060007, nullptr},     // cut path
        {1060008, nullptr},     // cut path list
        {1060004, nullptr},     // island link
        {1060009, nullptr},     // layout group
        {21070001, nullptr},    // sheet
        {1060001, nullptr},     // object reference
        {100071301, nullptr},   // layout text record
        {100070301, nullptr},   // layout value record
        {1040701, nullptr},     // nest part entry
        {290601, nullptr},      // nest part list
        {Job::TypeId, &MakePersistent<Job>},
        {JobHeader::TypeId, &MakePersistent<JobHeader>},
        {17119801, nullptr},    // remnant record
        {8189801, nullptr},     // catalogue folder record of the item browser
        {SelectionSet::TypeId, nullptr},     // the database's
        {8029902, nullptr},     // sheet value record
        {29049902, nullptr},    // saved export definition
        {2000021001, nullptr},  // estimating import record
        {13110002, nullptr},    // layout list entry
        {13110003, nullptr},    // layout list
        {JobItemLink::TypeId, &MakePersistent<JobItemLink>},
        {101053101, nullptr},   // sheet position record
        {PartMark::TypeId, nullptr},         // with the job parts
        {PartMarkList::TypeId, nullptr},
        {JobTotals::TypeId, &MakePersistent<JobTotals>},
    };
    return rows;
}

OldNestConverter& OldNestConverterSlot()
{
    static OldNestConverter converter = nullptr;
    return converter;
}

}  // namespace

void SetOldNestConverter(OldNestConverter converter)
{
    OldNestConverterSlot() = converter;
}

OldNestConverter TheOldNestConverter()
{
    return OldNestConverterSlot();
}

JobHooks& TheJobHooks()
{
    static JobHooks hooks;
    return hooks;
}

void RegisterJobClasses()
{
    RegisterType<JobItem>(JobItem::TypeId);
    RegisterJobPartClasses();
    RegisterType<JobRevision>(JobRevision::TypeId);
    RegisterType<RevisionEntry>(RevisionEntry::TypeId);
    RegisterType<RevisionHistory>(RevisionHistory::TypeId);
    RegisterType<ValueHistory>(ValueHistory::TypeId);
    RegisterType<PartsListImport>(PartsListImport::TypeId);
    RegisterDatedRecord();
    InstallSpecificationHooks();
    InstallPartGroupContext();
    for (const JobClassRow& row : JobClassRows())
        if (row.factory)
            GetTypeRegistry().add(row.factory, row.typeId);
}

const std::vector<int32_t>& JobFileClassIds()
{
    static const std::vector<int32_t> ids = [] {
        std::vector<int32_t> list;
        for (const JobClassRow& row : JobClassRows())
            list.push_back(row.typeId);
        return list;
    }();
    return ids;
}

void SetJobClassFactory(int32_t typeId, TypeFactory factory)
{
    const std::vector<int32_t>& ids = JobFileClassIds();
    if (factory && std::find(ids.begin(), ids.end(), typeId) != ids.end())
        GetTypeRegistry().add(factory, typeId);
}

std::vector<int32_t> JobClassIdsWithoutFactory()
{
    std::vector<int32_t> missing;
    for (int32_t id : JobFileClassIds())
        if (!GetTypeRegistry().contains(id))
            missing.push_back(id);
    return missing;
}
