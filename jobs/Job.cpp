#include "jobs/Job.h"

#include "jobs/JobItem.h"
#include "jobs/JobRevision.h"

Job::~Job()
{
    items.deleteAllObjects();
    revisions.deleteAllObjects();
}
