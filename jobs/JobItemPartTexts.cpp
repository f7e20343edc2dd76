// Texts written in the flat parts of an item made from part files: the text mapping and the part naming
// turn them into the item's quantity, material, names and numbers, and the texts used leave the parts.

#include "jobs/JobItem.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "jobs/JobPart.h"
#include "tables/further/PartNaming.h"
#include "tables/further/TextAttributeTable.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/MaterialTable.h"

#include <cstring>
#include <vector>

namespace {

bool IsPartText(const PathElement* element)
{
    // The text pointer is tested here so that the visitors below can build a String from it
    // unchecked.
    return element && element->kind == KindConnector && element->connectorText();
}

// Every text element of the part under the mask, in island and walking order.
template <class Visit> void ForEachPartText(Part& part, uint32_t mask, Visit visit)
{
    // A visitor that returns false ends the walk of the whole part, not just of the island.
    // Visitors must not take elements or islands out, since both loops are still running over
    // them; callers note what they want removed and do it afterwards.
    for (Island* island : part.islands) {
        if (!island)
            continue;
        ElementIterator it(mask, island);
        if (!it.isValid())
            continue;
        do {
            if (IsPartText(it.element()) && !visit(*island, *it.element()))
                return;
        } while (!it.advance());
    }
}

// Takes the element out of the part; an island left without elements goes too.
void RemovePartText(Part& part, Island& island, PathElement* element)
{
    ElementIterator at(MaskAll, &island);
    if (at.locateElement(element))
        at.remove(0);
    // A second iterator over all element kinds shows whether the island still holds anything after
    // the removal.
    ElementIterator rest(MaskAll, &island);
    if (!rest.isValid())
        part.islands.removeAt(part.islands.indexOf(&island), true);
    part.invalidate(true, true, true);
}

String ValidFileName(const String& name, bool nameAsTyped)
{
    return nameAsTyped ? name : MakeValidFileName(name.c_str(), true);
}

} // namespace

void JobItem::startTextParse()
{
    // Starts from the item's present material, so a text that gives only a thickness is combined
    // with the current material name, and the other way round. If the lookup fails, the thickness
    // is 0 and resolveParsedMaterial refuses until a text supplies one.
    parsedMaterialName = String();
    parsedThickness = 0;
    if (MaterialTable* table = MaterialsOf(GetDatabase()))
        if (!table->lookup(material, gauge, &parsedMaterialName, &parsedThickness))
            parsedThickness = 0;
}

bool JobItem::resolveParsedMaterial(int32_t& materialOut, int32_t& gaugeOut)
{
    // Both halves are needed; the negated comparison also turns away a thickness that is not a
    // number. A true result means that the lookup was made: the outputs start at -1 and are passed
    // on as resolveMaterial leaves them.
    if (parsedMaterialName.isEmpty() || !(parsedThickness > 0))
        return false;
    int m = -1, g = -1;
    GetDatabase().resolveMaterial(parsedMaterialName.c_str(), parsedThickness, 0, &m, &g, 1);
    materialOut = m;
    gaugeOut = g;
    return true;
}

int JobItem::matchPartTexts()
{
    TextAttributeTable* mapping = TextAttributesOf(GetDatabase());
    if (!mapping || !mapping->enabled)
        return 0;
    int marked = 0;
    for (JobPart* part : parts) {
        if (!part || !part->geometry)
            continue;
        // Stores in each text element the attribute code that applyPartTexts later hands to
        // applyAttribute, with -1 for a text that matches nothing. The result counts the matched
        // texts over all parts.
        ForEachPartText(*part->geometry, MaskAllPaths, [&](Island&, PathElement& element) {
            String text(element.connectorText());
            element.textAttribute = mapping->match(text);
            // Written back after the match, so the element keeps the text as match leaves it. The
            // extent is then computed afresh for that text.
            element.setConnectorText(text.c_str());
            element.clearFlag(~0u);
            element.extentValid = 0;
            element.computeExtent();
            if (element.textAttribute != -1)
                ++marked;
            return true;
        });
    }
    return marked;
}

// Carries out one text: the code selects the field, and 1 is returned if the text was used. Blank
// text, a null part or an unknown code, -1 included, changes nothing and returns 0, which is why
// applyPartTexts leaves such texts in the part.
int JobItem::applyAttribute(JobPart* part, const String& text, int attribute)
{
    String value(text);
    value.trim();
    if (!part || value.isEmpty())
        return 0;
    // Texts in parts are written with '.' whatever the user's locale says.
    DecimalPointScope decimalPoint;
    const bool imperial = !CurrentUnits().isMetric();
    switch (attribute) {
    case 0:
        // Material name and thickness are only noted here; the callers turn the pair into material
        // and gauge numbers with resolveParsedMaterial, as the two may come from separate texts.
        parsedMaterialName = value;
        break;
    case 1:
        parsedThickness = String(value).takeLength(imperial);
        break;
    case 2:
        quantity = String(value).toInt();
        part->remaining = quantity;
        break;
    case 3:
        orderNumber = value;
        break;
    case 4:
        notes = value;
        break;
    case 5: {
        AttachmentParameter& entry = attachmentParameters.slots[0];
        // The slot is unlocked while the value is set and left locked afterwards.
        entry.locked = 0;
        entry.set(String(value).takeLength(imperial));
        entry.locked = 1;
        break;
    }
    case 6:
        if (part->geometry)
            part->geometry->name = value;
        itemName = value;
        break;
    case 7:
        itemReference = value;
        break;
    case 8:
        extraText = value;
        break;
    case 9:
        pallet = value;
        break;
    case 10: {
        storedCostName = value;
        CostTable* costs = CostsOf(GetDatabase());
        int found = costs ? costs->findByName(value.c_str()) : 0;
        // The name is stored even when the cost table does not know it; a missing table or a
        // result of 0 or less gives index -1.
        costIndex = found > 0 ? found : -1;
        break;
    }
    case 11:
        folder = value;
        break;
    case 12:
        fileName = value;
        break;
    case 13:
        itemNumber = value;
        break;
    default:
        return 0;
    }
    return 1;
}

int JobItem::applyPartTexts(bool nameAsTyped)
{
    // Called once, before the loop, so a material name or thickness read from one part also holds
    // for the parts after it until another text replaces it.
    startTextParse();
    int applied = 0;
    for (JobPart* part : parts) {
        if (!part || !part->geometry)
            continue;
        Part& geometry = *part->geometry;
        // Used texts are collected during the walk and removed after it. Several may share an
        // island, which goes only with its last element, so the island pointers of the entries
        // still to come stay valid.
        std::vector<std::pair<Island*, PathElement*>> used;
        ForEachPartText(geometry, MaskContour, [&](Island& island, PathElement& element) {
            if (applyAttribute(part, String(element.connectorText()), element.textAttribute))
                used.emplace_back(&island, &element);
            return true;
        });
        for (auto& [island, element] : used)
            RemovePartText(geometry, *island, element);
        applied |= used.empty() ? 0 : 1;
        int32_t m = -1, g = -1;
        if (resolveParsedMaterial(m, g)) {
            part->material = m;
            part->gauge = g;
        }
    }
    // The item itself takes the material of its first part, even where later parts resolved to
    // another one.
    if (JobPart* first = parts.at(0)) {
        material = first->material;
        gauge = first->gauge;
    }
    if (!nameAsTyped)
        fileName = ValidFileName(fileName, false);
    return applied;
}

int JobItem::nameFromPartTexts(bool nameAsTyped)
{
    PartNaming* naming = PartNamingOf(GetDatabase());
    if (!naming || !naming->enabled)
        return 0;
    // Two candidates are kept: first is the first text that is not empty in any part, and taken is
    // the first one that begins with the search text. The fallback to first is used only when no
    // text has the prefix and useAnyText is set.
    struct Found {
        JobPart* part = nullptr;
        Island* island = nullptr;
        PathElement* element = nullptr;
    } first, taken;
    String takenText;
    for (JobPart* part : parts) {
        if (!part || !part->geometry || taken.element)
            continue;
        ForEachPartText(*part->geometry, MaskAllPaths, [&](Island& island, PathElement& element) {
            String text(element.connectorText());
            if (text.isEmpty())
                return true;
            if (!first.element)
                first = {part, &island, &element};
            const String& search = naming->searchText;
            // The comparison is case-sensitive and covers the prefix only: with a search text of
            // "NO:" the text "NO:A12" is taken, and it becomes "A12" if removeSearchText is set.
            // An empty search text matches nothing here.
            if (!search.isEmpty() && std::strncmp(text.c_str(), search.c_str(), std::size_t(search.length())) == 0) {
                if (naming->removeSearchText)
                    text = String(text.c_str() + search.length());
                taken = {part, &island, &element};
                takenText = text;
                return false;
            }
            return true;
        });
    }
    if (!taken.element && naming->useAnyText && first.element) {
        taken = first;
        takenText = String(first.element->connectorText());
    }
    if (!taken.element) {
        fileName = itemName;
        return 0;
    }
    // takenText is a copy, so the name survives the removal of the element that held it.
    if (!naming->keepText)
        RemovePartText(*taken.part->geometry, *taken.island, taken.element);
    itemName = ValidFileName(takenText, nameAsTyped);
    // The fields are read from the text as found, not from its file name form, whose characters
    // may have been changed. A field can set itemName again, so fileName is copied from it only
    // after this call.
    applyNameFields(nameAsTyped, takenText);
    fileName = itemName;
    return 1;
}

int JobItem::applyNameFields(bool nameAsTyped, const String& text)
{
    PartNaming* naming = PartNamingOf(GetDatabase());
    if (!naming)
        return 0;
    startTextParse();
    int applied = 0;
    int index = 0;
    // A field that takes nothing (a switched-off element, a missing field) is passed over, not the end.
    while (index < naming->elements.count()) {
        String value;
        int attribute = -1;
        const int before = index;
        if (naming->nextField(text, index, value, attribute))
            applied |= applyAttribute(parts.at(0), value, attribute);
        // nextField must move index forward; without this stop, a call that leaves it in place
        // would repeat forever.
        if (index == before)
            break;
        int32_t m = -1, g = -1;
        // Resolved after every field, since name and thickness can arrive one after the other. If
        // a name comes first, it is looked up with the old thickness, and again once the new
        // thickness is read.
        if (resolveParsedMaterial(m, g)) {
            material = m;
            gauge = g;
        }
    }
    // Every part gets the item's material, so differing materials among the parts do not survive
    // this call.
    for (JobPart* part : parts) {
        if (part) {
            part->material = material;
            part->gauge = gauge;
        }
    }
    if (!nameAsTyped)
        fileName = ValidFileName(fileName, false);
    return applied;
}
