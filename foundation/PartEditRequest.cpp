/*
 * Builds a request around one job item or, with a null item, around the open job as a whole.
 */
#include "foundation/PartEditRequest.h"

PartEditRequest::PartEditRequest(JobItem* item, int32_t initialPart, ReportSettings* reportSettings)
    : item(item), initialPart(initialPart), reportSettings(reportSettings)
{
}

PartEditRequest PartEditRequest::forJob(Job* job, ReportSettings* reportSettings)
{
    PartEditRequest request(nullptr, 0, reportSettings);
    request.job = job;
    return request;
}
