#include "cutpaths/IslandLink.h"

#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "geometry/Island.h"

namespace {

enum : int {
    TextLinkSameIslandBridge = 1642,
    TextLinkBridgeOntoChain = 1643,
    TextLinkBridgeAtStart = 1644,
    TextLinkSameIslandChain = 1646,
};

// Rebuilding from stored links shows nothing; a link the user makes says why it cannot be.
int RefuseLink(int showMessages, int message)
{
    if (showMessages)
        FoundationMessage(DictionaryText(message), DictionaryText(TextInformation), HookOk | HookIconInformation);
    return 0;
}

}  // namespace

int ChLink::buildGeometry(Island* islandA, Island* islandB, int showMessages)
{
    if (!islandA || !islandB)
        return 0;
    if (islandA == islandB)
        return RefuseLink(showMessages, TextLinkSameIslandChain);
    return 0;
}

int BrLink::buildGeometry(Island* islandA, Island* islandB, int showMessages)
{
    if (!islandA || !islandB)
        return 0;
    if (islandA == islandB)
        return RefuseLink(showMessages, TextLinkSameIslandBridge);
    if (islandB->hasChainLink())
        return RefuseLink(showMessages, TextLinkBridgeOntoChain);
    return 0;
}

int ChLink::draw(ViewTransform&, int, const Extent*)
{
    return 0;
}

int BrLink::draw(ViewTransform&, int, const Extent*)
{
    return 0;
}
