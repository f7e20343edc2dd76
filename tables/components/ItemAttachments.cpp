#include "tables/components/ItemAttachments.h"

#include "foundation/TypeRegistry.h"
#include "items/model/ItemModelHooks.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/PartLabel.h"
#include "tables/components/RolledShell.h"
#include "tables/components/SeamReference.h"

#include <new>

String ReferenceLabel(const String& label, char letter, int position)
{
    String text;
    if (label.isEmpty())
        text.format("%c%i", letter, position + 1);
    else
        text.format("%s %c%i", label.c_str(), letter, position + 1);
    return text;
}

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
