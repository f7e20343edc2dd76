/*
 * Builds the short names by which lists show references, and makes the attachment record classes
 * known to the type registry at start-up. It also hands the item model a function that creates
 * part labels, so that the model can attach them through a hook.
 */
#include "tables/components/ItemAttachments.h"

#include "foundation/TypeRegistry.h"
#include "items/model/ItemModelHooks.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/AncillaryReference.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/DamperReference.h"
#include "tables/components/DuctSplit.h"
#include "tables/components/Insulation.h"
#include "tables/components/PartLabel.h"
#include "tables/components/RolledShell.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SilencerReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/StiffenerReference.h"
#include "tables/components/SupportReference.h"

#include <new>

// Positions are 0-based and shown from 1: label "Main", letter C and position 0 give "Main C1",
// while an empty label with S and 2 gives "S3".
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
    // Girth pieces are registered in their own right because DuctSplit stores each one as a
    // separate object.
    RegisterType<GirthPiece>(GirthPiece::TypeId);
    RegisterType<RolledShell>(RolledShell::TypeId);
    RegisterType<PartLabel>(PartLabel::TypeId);
    RegisterType<Insulation>(Insulation::TypeId);
    RegisterType<SplitterReference>(SplitterReference::TypeId);
    RegisterType<DamperReference>(DamperReference::TypeId);
    RegisterType<SilencerReference>(SilencerReference::TypeId);
    RegisterType<AirturnReference>(AirturnReference::TypeId);
    RegisterType<AncillaryReference>(AncillaryReference::TypeId);
    RegisterType<SupportReference>(SupportReference::TypeId);
    RegisterType<StiffenerReference>(StiffenerReference::TypeId);

    TheItemModelHooks().makePartLabel = [](double value, double angle, int kind) -> PartRecord* {
        // With nothrow, a failed allocation gives the caller null in place of an exception.
        return new (std::nothrow) PartLabel(value, angle, kind);
    };
}
