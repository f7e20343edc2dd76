#include "jobs/Job.h"

#include "jobs/JobItem.h"

Job::~Job()
{
    items.deleteAllObjects();
}
