#include "jobs/JobClasses.h"

#include "foundation/TypeRegistry.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/JobRevision.h"
#include "jobs/PartsListImport.h"
#include "jobs/ValueHistory.h"

void RegisterJobClasses()
{
    RegisterType<JobItem>(JobItem::TypeId);
    RegisterJobPartClasses();
    RegisterType<JobRevision>(JobRevision::TypeId);
    RegisterType<RevisionEntry>(RevisionEntry::TypeId);
    RegisterType<RevisionHistory>(RevisionHistory::TypeId);
    RegisterType<ValueHistory>(ValueHistory::TypeId);
    RegisterType<PartsListImport>(PartsListImport::TypeId);
}
