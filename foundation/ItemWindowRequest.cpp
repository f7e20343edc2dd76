#include "foundation/ItemWindowRequest.h"

ItemWindowRequest::ItemWindowRequest(Job* job, int32_t commandMask) : job(job), commandMask(commandMask)
{
}

ItemWindowRequest::ItemWindowRequest(const ItemWindowRequest& other)
    : item(other.item), path(other.path, 32), kind(other.kind), editable(other.editable),
      confirmReplace(other.confirmReplace), job(other.job), commandMask(other.commandMask)
{
}

ItemWindowRequest& ItemWindowRequest::operator=(const ItemWindowRequest& other)
{
    if (&other == this)
        return *this;
    item = other.item;
    kind = other.kind;
    editable = other.editable;
    confirmReplace = other.confirmReplace;
    job = other.job;
    commandMask = other.commandMask;
    path = other.path;
    return *this;
}
