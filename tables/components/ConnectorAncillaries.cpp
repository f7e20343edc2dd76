#include "tables/components/ConnectorAncillaries.h"

#include "tables/components/Connector.h"

int FirstAncillaryOfKind(int)
{
    // No ancillary table in this build yet: no ancillary of any kind.
    return 0;
}

bool Connector::convertLegacyRates()
{
    // Without an ancillary table the older rates stay where they are, to be converted once it is there.
    return false;
}
