#include "tables/machines/LinkSettings.h"

#include "foundation/TypeRegistry.h"

// The block has never had a fixed-part marker: two doubles and its end.
int LinkSettings::io(Archive& archive)
{
    archive.ioDouble(size);
    archive.ioDouble(overcut);
    return archive.endBlock();
}

void RegisterLinkSettings()
{
    RegisterType<ChainSettings>(ChainSettings::TypeId);
    RegisterType<BridgeSettings>(BridgeSettings::TypeId);
}
