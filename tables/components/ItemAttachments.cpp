#include "tables/components/ItemAttachments.h"

#include "foundation/TypeRegistry.h"
#include "items/model/ItemModelHooks.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/PartLabel.h"
#include "tables/components/RolledShell.h"
#include "tables/components/SeamReference.h"

#include <new>

void RegisterItemAttachments()
{
    RegisterType<ConnectorReference>(ConnectorReference::TypeId);
    RegisterType<SeamReference>(SeamReference::TypeId);
    RegisterType<DuctSplit>(DuctSplit::TypeId);
    RegisterType<GirthPiece>(GirthPiece::TypeId);
    RegisterType<RolledShell>(RolledShell::TypeId);
    RegisterType<PartLabel>(PartLabel::TypeId);

    TheItemModelHooks().makePartLabel = [](double value, double angle, int kind) -> PartRecord* {
        return new (std::nothrow) PartLabel(value, angle, kind);
    };
}
