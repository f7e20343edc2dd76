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

bool ConnectorRecord(int index, ConnectorRecordFacts& out)
{
    out = ConnectorRecordFacts();
    auto handler = TheItemModelHooks().connectorRecord;
    if (index != 0 && handler && handler(index, out))
        return true;
    out = ConnectorRecordFacts();
    return false;
}

bool SeamRecord(int index, SeamRecordFacts& out)
{
    out = SeamRecordFacts();
    auto handler = TheItemModelHooks().seamRecord;
    if (index != 0 && handler && handler(index, out))
        return true;
    out = SeamRecordFacts();
    return false;
}
