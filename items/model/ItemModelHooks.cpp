#include "items/model/ItemModelHooks.h"

ItemModelHooks& TheItemModelHooks()
{
    static ItemModelHooks hooks;
    return hooks;
}

double MaterialThickness(int material, int gauge)
{
    double thickness = 0;
    auto handler = TheItemModelHooks().materialThickness;
    if (!handler || !handler(material, gauge, thickness))
        return 0;
    return thickness;
}

namespace {

// A table's record through its hook: false, out the none record's, without one.
template <class Facts> bool RecordThrough(bool (*handler)(int, Facts&), int index, Facts& out)
{
    out = Facts();
    if (index != 0 && handler && handler(index, out))
        return true;
    out = Facts();
    return false;
}

} // namespace

bool ConnectorRecord(int index, ConnectorRecordFacts& out)
{
    return RecordThrough(TheItemModelHooks().connectorRecord, index, out);
}

bool SeamRecord(int index, SeamRecordFacts& out)
{
    return RecordThrough(TheItemModelHooks().seamRecord, index, out);
}
