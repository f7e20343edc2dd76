/*
 * Answers report field ids for one item of a job: its text, number, unit, choices and quantity
 * mode. valueText writes the ids that need a special text itself and sends the rest through
 * numericValue, which takes the figure from rawValue, converts its unit and moves it to the
 * quantity mode asked for. Ids that repeat a field of the source job go to the job header
 * functions instead. Names of materials, suppliers, times and connectors are looked up in the
 * database's tables, and several fall back to a text stored in the item.
 */
#include "reports/JobItemField.h"

#include "costing/NumberedEntry.h"
#include "costing/ServiceOptions.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "items/model/Item.h"
#include "items/model/Parameter.h"
#include "jobs/Job.h"
#include "jobs/JobHeader.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "jobs/PartsListImport.h"
#include "jobs/ValueHistory.h"
#include "reports/JobField.h"
#include "tables/components/Connector.h"
#include "tables/components/ConnectorReference.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/SeamReference.h"
#include "tables/components/SilencerReference.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/Facing.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/SupplierTable.h"
#include "tables/materials/TimeTable.h"

#include <algorithm>
#include <iterator>

namespace {
// Dictionary message numbers. MsgItemFieldModeFirst begins a run of three that itemModeText
// reaches by adding 0, 1 and 2, so those texts must stay consecutive.
enum : int {
    MsgItemFieldYes = 66, MsgItemFieldNo = 65, MsgItemFieldNoEntry = 38,
    MsgItemFieldPattern = 12067, MsgItemFieldCountAsOne = 12068,
    MsgItemFieldModeFirst = 3127,     // 0x1000, 0x2000, 0x3000
    MsgItemFieldInsulationNone = 184, MsgItemFieldInsulationInside = 115, MsgItemFieldInsulationOutside = 114,
    MsgItemFieldCostClass7 = 1501,
    MsgItemFieldKindUnknown = 251
};

// Fields 5019, 5025 and 5026 name an entry of the shop's first, second and third numbered list.
int EntryListOfField(int id)
{
    switch (id) {
    case 5019: return 0;
    case 5025: return 1;
    case 5026: return 2;
    default: return -1;
    }
}

// The entry number the item holds for that list: the current value of its history for the first, its
// service code for the second, its report code for the third.
int ItemEntryNumber(const JobItem& item, int list)
{
    // An item without a rate history holds entry number 0 for the first list.
    switch (list) {
    case 0: return item.rateHistory ? item.rateHistory->value : 0;
    case 1: return item.serviceCode;
    default: return item.reportCode;
    }
}

// Source-job fields of an item and the job field each one repeats for the job the item came from.
constexpr struct {
    int id;
    // The first row makes item field 344 show job field 1, the date of the source job.
    int jobFieldId;
} ItemSourceJobFields[] = {{344, 1},   {345, 2},   {346, 335}, {347, 336}, {348, 337}, {349, 338},
                           {350, 339}, {351, 340}, {463, 462}, {352, 4},   {353, 13},  {354, 14},
                           {355, 15},  {356, 44},  {389, 388}, {357, 59},  {460, 459}};

int SourceJobFieldOf(int id)
{
    // 0 can stand for "no source-job field" because no row maps to job field 0; valueText uses the
    // result directly as a condition.
    for (const auto& row : ItemSourceJobFields)
        if (row.id == id)
            return row.jobFieldId;
    return 0;
}

// Multi-valued in name only: the record form edits attachment lists under these ids.
constexpr int ItemListFieldIds[] = {112, 113, 202, 242, 259, 361, 386, 401};

// Field 41's choices: choice index to the stored flag bit.
constexpr int ItemFlagChoiceBits[] = {0, 2, 4, 8, 1, 16, 32, 64};

// Each of these offers two choices, and valueText prints it as the dictionary's yes or no.
constexpr int ItemYesNoFieldIds[] = {102, 129, 281, 446, 480};

constexpr struct {
    // The unit in which rawValue delivers the ids of the row. An id in no row has no unit and is
    // never converted.
    uint32_t unit;
    // Shorter rows are filled up with zeros, which unitOfField has to skip. The longest row uses
    // 38 of the 40 places.
    int ids[40];
} ItemFieldUnits[] = {
    {BaseLength, {23, 26, 27, 80, 141, 143, 144, 145, 147, 161, 162, 163, 164, 177, 230, 300, 420, 520, 521, 522,
                  523, 540, 541, 600, 601, 602, 603, 604, 605, 606, 607, 608, 609, 610, 611, 698, 699, 5027}},
    {0x10100, {30, 139, 257, 258}},
    {LargeArea, {43, 135, 136, 137, 140, 179, 700}},
    {0x20100, {76, 77, 78, 224, 225, 226, 301, 302, 303, 304, 305, 306, 308, 332}},
};

template <size_t N>
bool ItemFieldIn(const int (&ids)[N], int id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

String StarredText(const String& text)
{
    String out;
    out.appendFormat("*%s*", text.c_str());
    return out;
}

// The name a table gives the record, or the item's own stored text in stars when the record is missing.
String ItemRecordText(const String* recordName, const String& ownText)
{
    // A record that is found but has an empty name prints as empty, while a missing record with an
    // empty stored text prints as two stars.
    return recordName ? *recordName : StarredText(ownText);
}

const String* ItemTimeRecordName(TimeTable* table, int index)
{
    // An index of 0 or less means that no record is chosen, so the table is not asked.
    const TimeRecord* record = table && index > 0 ? table->record(index, true) : nullptr;
    return record ? &record->name : nullptr;
}

// "%i/%i" of placed and required pieces; "-" without a requirement; message 553 for a count-as-one part.
void ItemPiecesText(const JobItem& item, int kindMask, String& out)
{
    // Tested before the requirement, so such a part never shows "-" or a fraction.
    if (item.hasUnlimitedPart()) {
        out = DictionaryText(MsgItemFieldCountAsOne);
        return;
    }
    // Mask 2 is measured against kind6Pieces, any other mask against piecesToNest. With 3 placed
    // and 8 required the text is "3/8".
    const int required = kindMask == 2 ? item.kind6Pieces() : item.piecesToNest();
    if (required == 0) {
        out = "-";
        return;
    }
    out = "";
    out.appendFormat("%i/%i", item.partQuantity(kindMask), required);
}

double ItemPiecesNumber(const JobItem& item, int kindMask)
{
    if (item.hasUnlimitedPart())
        return 100;
    const int required = kindMask == 2 ? item.kind6Pieces() : item.piecesToNest();
    // Without a requirement the number is 0 where the text is "-". The test also keeps the
    // division below from dividing by zero.
    if (required == 0)
        return 0;
    const int quotient = item.partQuantity(kindMask) / required;
    return kindMask == 2 ? quotient * 100 : quotient;
}

// The gauge's name when gauge names are shown and it has one, else its thickness in the unit asked for.
void ItemGaugeText(const ReportField& field, int material, int gauge, UnitCode unit, String& out, double thickness)
{
    out = "";
    const MaterialTable* table = MaterialsOf(GetDatabase());
    const Gauge* found = table ? table->gauge(material, gauge) : nullptr;
    if (!found)
        return;
    // The gauge number alone decides: if it is not 0 the label is printed, and the unit and
    // thickness passed in play no part.
    if (found->gaugeNumber != 0) {
        out = found->label();
        return;
    }
    // The thickness comes in the base length unit, so it is converted before format gets it
    // together with the target unit.
    field.format(out, CurrentUnits().convert(thickness, UnitCode(BaseLength), unit), unit);
}

double ItemGaugeThickness(int material, int gauge)
{
    const MaterialTable* table = MaterialsOf(GetDatabase());
    const Gauge* found = table ? table->gauge(material, gauge) : nullptr;
    return found ? found->thickness : 0;
}

// The two sides of connector reference end (0-based); false when the item has no such reference.
bool ItemConnectorSides(const JobItem& item, int end, double& first, double& second, bool& round)
{
    const ConnectorReference* reference = item.connectorRef(end, 0);
    if (!reference)
        return false;
    first = reference->endWidth;
    second = reference->endDepth;
    // Section type 2 counts as round. Callers then use the first side alone and ignore the second.
    round = reference->sectionType == 2;
    return true;
}

// The extent of the connector references that name a connector and have a size: its larger and smaller
// side.
void ItemConnectorExtent(const JobItem& item, double& larger, double& smaller)
{
    // Width and depth are maximised separately over the ends, so the result need not be the size
    // of any one connector. Ends of 400 by 200 and 300 by 350 give 400 and 350.
    double width = 0, depth = 0;
    for (int end = 0; end < item.connectorCount(0); end++) {
        const ConnectorReference* reference = item.connectorRef(end, 0);
        // References without a connector or without a width are passed over; if none remains, both
        // results are 0.
        if (!reference || reference->connectorIndex <= 0 || reference->endWidth <= 0)
            continue;
        width = std::max(width, reference->endWidth);
        depth = std::max(depth, reference->endDepth);
    }
    larger = std::max(width, depth);
    smaller = std::min(width, depth);
}

// The size value of the connector record of connector reference end (0-based): the joint's perimeter
// around the end's two sides, asked bare. 0 without the reference or its record.
double ItemConnectorSizeValue(const JobItem& item, int end)
{
    const ConnectorReference* reference = item.connectorRef(end, 0);
    // The table is fetched only when there is a reference, so a record implies a valid reference
    // for the two sides read below.
    const ConnectorTable* table = reference ? ConnectorsOf(GetDatabase()) : nullptr;
    const Connector* record = table ? table->recordOrNull(reference->connectorIndex) : nullptr;
    return record ? record->perimeter(reference->endWidth, reference->endDepth, true) : 0;
}

// A facing of the material table's second list as "name (origin)"; empty for none.
String ItemFacingText(int index)
{
    const MaterialTable* table = MaterialsOf(GetDatabase());
    const Facing* facing = table && index > 0 ? table->facingSlot(index) : nullptr;
    return facing ? facing->label() : String();
}

// The item object's areas come in the base length unit squared; the fields hold the larger area unit.
double ItemObjectArea(double baseArea)
{
    return CurrentUnits().convert(baseArea, UnitCode(BaseArea), UnitCode(LargeArea));
}

// The item object's second area, or the item's costed area when the object gives none; never below the
// cost table's least area (kept in the base area unit, as costing compares it).
double ItemSecondArea(const JobItem& item)
{
    // The object's area needs converting here, while area() already comes in the larger unit. Both
    // must match before the least area is compared.
    double area = item.item ? ItemObjectArea(item.item->onormSecondDerivedValue()) : 0;
    if (area == 0)
        area = item.area();
    const CostTable* costs = CostsOf(GetDatabase());
    // Without a cost table there is no least area and the value stands as it is.
    return costs ? std::max(area, ItemObjectArea(costs->minimumArea)) : area;
}

double ItemStoredDimension(const JobItem& item, size_t index)
{
    // An index past the stored values and a value of 2147483647 or more both count as no
    // dimension.
    if (index >= item.parameterValues.size() || item.parameterValues[index] >= 2147483647.0)
        return 0;
    return item.parameterValues[index];
}

// The item's dimensions in display order, joined by " ".
void ItemDimensionsText(const JobItemField& field, JobItem& item, String& out)
{
    out = "";
    if (Item* object = item.item) {
        // The order is rebuilt before the loop, because parameterInOrder answers by position in
        // it.
        const int count = object->rebuildParameterOrder(0);
        for (int i = 0; i < count; i++) {
            const Parameter* parameter = object->parameterInOrder(i);
            if (!parameter)
                continue;
            String one;
            // A special value prints its own wording instead of the number behind it.
            if (parameter->showsSpecialValue())
                parameter->formatValue(one, 0);
            else
                field.formatDecimalText(one, parameter->value);
            // The blank goes in front of each later part, so a parameter that is skipped leaves no
            // stray separator.
            if (!out.isEmpty())
                out.appendChar(' ');
            out.appendString(one);
        }
        return;
    }
    // Without an item object the stored values are printed in stored order, leaving out those that
    // mark no dimension.
    for (double value : item.parameterValues) {
        if (value >= 2147483647.0)
            continue;
        String one;
        field.formatDecimalText(one, value);
        if (!out.isEmpty())
            out.appendChar(' ');
        out.appendString(one);
    }
}
}

const JobItem* JobItemField::item() const
{
    // The cast is unchecked, so the context must hold a JobItem or nothing. valueText and
    // numericValue test for null before they use it.
    return static_cast<const JobItem*>(contextObject());
}

void JobItemField::gaugeText(String& out, int material, int gauge, UnitCode unit) const
{
    // The thickness is read from the gauge's own record, so a gauge missing from the material
    // table gives an empty text.
    ItemGaugeText(*this, material, gauge, unit, out, ItemGaugeThickness(material, gauge));
}

UnitCode JobItemField::unitOfField(int id)
{
    // Testing the listed id against 0 keeps a lookup of id 0 from matching the filler zeros of a
    // row.
    for (const auto& row : ItemFieldUnits)
        for (int listed : row.ids)
            if (listed == id && listed != 0)
                return UnitCode(row.unit);
    return UnitCode(UnitCodeUnset);
}

UnitCode JobItemField::unitCode(int) const
{
    // The argument is ignored: the answer is for the field's own id. valueText and numericValue
    // call unitOfField themselves when they are asked about another id.
    return unitOfField(id);
}

bool JobItemField::isMultiValue() const
{
    return ItemFieldIn(ItemListFieldIds, id);
}

void JobItemField::modeText(String& out, int mode) const
{
    // A default mode of 0 means the value has no quantity mode, so the base class names it. The
    // base class also names modes that itemModeText does not know.
    if (defaultMode() == 0) {
        ReportField::modeText(out, mode);
        return;
    }
    if (!itemModeText(out, mode))
        ReportField::modeText(out, mode);
}

bool JobItemField::itemModeText(String& out, int mode)
{
    switch (mode) {
    case FieldModeOnePiece: out = DictionaryText(MsgItemFieldModeFirst); return true;
    case FieldModePerCostUnit: out = DictionaryText(MsgItemFieldModeFirst + 1); return true;
    case FieldModeWholeQuantity: out = DictionaryText(MsgItemFieldModeFirst + 2); return true;
    default: return false;
    }
}

// Converts by way of the value for the whole quantity: the first switch brings the value there,
// the second takes it on to the target mode. With a quantity of 4, a value of 2.5 for one piece
// becomes 10 for the whole quantity, and 10 goes back to 2.5. If either mode is 0 the value is
// returned unchanged.
double JobItemField::moveMode(const JobItem& item, double value, int from, int to)
{
    if (from == 0 || to == 0 || from == to)
        return value;
    switch (from) {
    case FieldModeOnePiece: value *= item.quantity; break;
    case FieldModePerCostUnit: value = item.quantityCost(value); break;
    default: break;
    }
    switch (to) {
    case FieldModeOnePiece:
        // With a quantity of 0 the whole value is passed on undivided.
        if (item.quantity != 0)
            value /= item.quantity;
        break;
    case FieldModePerCostUnit: value = item.unitCost(value); break;
    default: break;
    }
    return value;
}

int JobItemField::choiceCount() const
{
    if (ItemFieldIn(ItemYesNoFieldIds, id))
        return 2;
    switch (id) {
    case 9: return 3;
    case 40: return 11;
    // Must equal the length of ItemFlagChoiceBits, because choiceText indexes that table after
    // checking only against this count.
    case 41: return 8;
    case 236: return 3;
    case 285: return 10;
    case 295: return 3;
    // Entry field 5026 is left out, so it offers no choices although valueText prints it.
    case 5019:
    case 5025: {
        const NumberedEntryList* list = ServiceEntryList(EntryListOfField(id));
        return list ? list->count() : 0;
    }
    default: return 0;
    }
}

void JobItemField::choiceText(String& out, int index) const
{
    out = "";
    // This range test also protects the list access for 5019 and 5025 below: a missing list has a
    // count of 0, so no index gets past here.
    if (index < 0 || index >= choiceCount())
        return;
    switch (id) {
    case 9: {
        // The order follows insulation.side, which valueText passes in as the index: 0 none, 1
        // inside, 2 outside.
        constexpr int sides[] = {MsgItemFieldInsulationNone, MsgItemFieldInsulationInside, MsgItemFieldInsulationOutside};
        out = DictionaryText(sides[index]);
        break;
    }
    case 40: out = JobItem::itemTypeText(index); break;
    // The index is a position in the table, not a bit: choice 4 asks for the text of flag 1.
    case 41: out = JobItem::categoryText(ItemFlagChoiceBits[index]); break;
    case 236: out = JobItem::workScopeText(index); break;
    // Choice 7 takes its text from the dictionary, the other classes from JobItem.
    case 285: out = index == 7 ? String(DictionaryText(MsgItemFieldCostClass7)) : JobItem::costClassText(index); break;
    case 295: out = JobItem::costGroupName(index); break;
    case 5019:
    case 5025: out = ServiceEntryList(EntryListOfField(id))->entryAt(index).name; break;
    default: ReportField::choiceText(out, index); break;
    }
}

int JobItemField::choiceOfValue(int value) const
{
    // The value is an entry's number, which need not be its position in the list; -1 is returned
    // when no list is kept.
    if (id == 5019 || id == 5025) {
        const NumberedEntryList* list = ServiceEntryList(EntryListOfField(id));
        return list ? list->indexOfNumber(value) : -1;
    }
    // Looks the stored flag up in the table to get its position: flag 16 is choice 5.
    if (id == 41)
        for (int i = 0; i < int(std::size(ItemFlagChoiceBits)); i++)
            if (ItemFlagChoiceBits[i] == value)
                return i;
    return value;
}

int JobItemField::valueOfChoice(int index) const
{
    // The reverse of choiceOfValue for the flags: choice 5 gives back flag 16.
    if (id == 41 && index >= 0 && index < int(std::size(ItemFlagChoiceBits)))
        return ItemFlagChoiceBits[index];
    if (id == 5019 || id == 5025) {
        const NumberedEntryList* list = ServiceEntryList(EntryListOfField(id));
        return list ? list->entryAt(index).number : 0;
    }
    return index;
}

void JobItemField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    // The parameter hides the member of the same name, so the field's own id has to be read
    // through this.
    if (id == -1)
        id = this->id;
    // The default unit depends on the id, so it can be filled in only after -1 has been replaced.
    if (!unit.isSet())
        unit = unitOfField(id);
    const JobItem* jobItem = item();
    if (!jobItem)
        return;
    // Needed only by ItemDimensionsText, which takes a writable item.
    JobItem& target = const_cast<JobItem&>(*jobItem);
    // Source-job ids are finished here and never reach the switch or numericValue. If the source
    // header cannot be found the text stays empty.
    if (const int jobFieldId = SourceJobFieldOf(id)) {
        const Job* owner = job();
        const JobHeader* header = owner ? owner->sourceHeaderOfItem(*jobItem) : nullptr;
        if (!header)
            return;
        // Of the mapped ids only 389 comes to the number, since its job field 388 is the one
        // without a text of its own.
        if (!JobHeaderFieldText(*header, jobFieldId, out))
            formatPlainNumber(out, JobHeaderFieldNumber(*header, jobFieldId));
        return;
    }
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    auto yesNo = [&](bool yes) { out = DictionaryText(yes ? MsgItemFieldYes : MsgItemFieldNo); };
    switch (id) {
    case 3:
        out = jobItem->itemName;
        // An unnamed item with an object is shown by a dictionary word and its pattern number;
        // without an object it stays empty.
        if (out.isEmpty() && jobItem->item)
            out.appendFormat("%s %i", DictionaryText(MsgItemFieldPattern), jobItem->item->patternNumber);
        return;
    case 5:
        if (materials)
            out = materials->describe(jobItem->material, jobItem->gauge, -1);
        return;
    case 8: out = jobItem->notes; return;
    // The item's origin: the item file's folder and name, the first two texts before its item number.
    case 404: out = jobItem->folder; return;
    case 6: out = jobItem->fileName; return;
    case 18: out = jobItem->extraText; return;
    case 107: out = jobItem->itemReference; return;
    case 9:
        // Only sides 0 to 2 have a text, and insulation that is not set prints nothing.
        if (jobItem->insulation.isSet() && jobItem->insulation.side <= 2)
            choiceText(out, jobItem->insulation.side);
        return;
    case 17: out = jobItem->orderNumber; return;
    case 20: out = jobItem->itemNumber; return;
    case 19:
        // An index of 0 or less means the name has no specification record behind it, so it gets
        // the stars that missing records get elsewhere.
        out = jobItem->specificationIndex > 0 ? jobItem->specificationName : StarredText(jobItem->specificationName);
        return;
    case 22:
        if (const Material* material = materials ? materials->materialSlot(jobItem->material) : nullptr)
            out = material->name;
        return;
    case 23:
        ItemGaugeText(*this, jobItem->material, jobItem->gauge, unit, out,
                      ItemGaugeThickness(jobItem->material, jobItem->gauge));
        return;
    case 177:
        ItemGaugeText(*this, jobItem->insulation.materialIndex, jobItem->insulation.gaugeIndex, unit, out,
                      ItemGaugeThickness(jobItem->insulation.materialIndex, jobItem->insulation.gaugeIndex));
        return;
    case 40: out = jobItem->itemTypeName(-1); return;
    case 41: out = JobItem::categoryText(jobItem->categoryBits); return;
    case 102: yesNo(jobItem->categoryBits != 0); return;
    case 103: {
        // One column per flag bit, so that lists line the letters up.
        static const char Letters[] = " GIOTEMDCL";
        out = "";
        // The blanks are laid down first so that each letter can be set in its fixed place and a
        // clear flag keeps its column empty.
        out.appendRepeated(' ', 32);
        // The table starts with a blank for bit 0, and sizeof also counts the closing zero byte,
        // so the loop runs over bits 1 to 9, from G to L.
        for (int bit = 1; bit < int(sizeof Letters) - 1; bit++)
            if (jobItem->categoryBits & (1 << bit))
                *out.at(bit + 1) = Letters[bit];
        return;
    }
    case 175:
        if (materials && jobItem->insulation.isSet())
            out = materials->describe(jobItem->insulation.materialIndex, jobItem->insulation.gaugeIndex, -1);
        return;
    case 178: case 176:
        if (const Material* material = materials ? materials->materialSlot(jobItem->insulation.materialIndex) : nullptr)
            out = id == 178 ? material->name : material->description;
        return;
    case 330: out = ItemFacingText(jobItem->insulation.facingIndex); return;
    case 433: out = ItemFacingText(jobItem->materialExtraRecord); return;
    case 491: case 5015: case 5016:
        if (const SilencerReference* silencer = jobItem->silencer)
            out = id == 491 ? silencer->silencerName() : id == 5015 ? silencer->materialName() : silencer->facingName();
        return;
    case 104: ItemPiecesText(*jobItem, 1, out); return;
    case 5003: ItemPiecesText(*jobItem, 2, out); return;
    case 5012:
        if (const PartsListImport* list = jobItem->partsListRows)
            out = list->revision;
        return;
    case 174: out = jobItem->pallet; return;
    case 229: out = jobItem->costName(); return;
    case 236: out = jobItem->workScopeName(-1); return;
    case 238: case 284: {
        const SupplierTable* suppliers = SuppliersOf(GetDatabase());
        // The supplier's item needs both indexes above 0, the supplier only its own. Otherwise no
        // table is asked and the name stored in the item is printed in stars.
        if (id == 238) {
            const SupplierItem* found = suppliers && jobItem->supplierIndex > 0 && jobItem->supplierItemIndex > 0
                ? suppliers->supplierItem(jobItem->supplierIndex, jobItem->supplierItemIndex, true)
                : nullptr;
            out = ItemRecordText(found ? &found->code : nullptr, jobItem->supplierItemName);
        } else {
            const Supplier* found =
                suppliers && jobItem->supplierIndex > 0 ? suppliers->record(jobItem->supplierIndex, true) : nullptr;
            out = ItemRecordText(found ? &found->name : nullptr, jobItem->supplierName);
        }
        return;
    }
    case 282:
        out = ItemRecordText(ItemTimeRecordName(FabricationTimesOf(GetDatabase()), jobItem->fabricationTimeIndex),
                             jobItem->fabricationTimeName);
        return;
    case 283:
        out = ItemRecordText(ItemTimeRecordName(InstallationTimesOf(GetDatabase()), jobItem->erectionTimeIndex),
                             jobItem->erectionTimeName);
        return;
    case 285: out = jobItem->costClassName(-1); return;
    case 295: out = JobItem::costGroupName(jobItem->costGroup()); return;
    case 281: yesNo(jobItem->isState1() != 0); return;
    case 129: yesNo(jobItem->mode != 0); return;
    case 446: yesNo(jobItem->printedState > 0); return;
    case 480: yesNo(jobItem->statusHeld > 0); return;
    case 492: out = jobItem->drawingFile; return;
    case 500: case 501: case 138: case 502: {
        // The ids are not in sequence: 500, 501, 138 and 502 stand for ends 0, 1, 2 and 3.
        const int end = id == 500 ? 0 : id == 501 ? 1 : id == 138 ? 2 : 3;
        if (const ConnectorReference* reference = jobItem->connectorRef(end, 0))
            out = reference->connectorName();
        return;
    }
    case 550:
        if (const SeamReference* reference = jobItem->seamRef(0, 0))
            out = reference->seamName();
        return;
    case 385: ItemDimensionsText(*this, target, out); return;
    case 520: case 521: case 522: case 523: {
        double first = 0, second = 0;
        bool round = false;
        if (!ItemConnectorSides(*jobItem, id - 520, first, second, round))
            return;
        const Units units = CurrentUnits();
        formatDecimal(out, units.convert(first, UnitCode(BaseLength), unit));
        // A round end prints its first side only; any other prints both, as in 400x200.
        if (!round) {
            String depth;
            formatDecimal(depth, units.convert(second, UnitCode(BaseLength), unit));
            out.append("x");
            out.appendString(depth);
        }
        return;
    }
    case 701:
        // A code of 0 prints as nothing rather than "0".
        if (jobItem->item && jobItem->item->onormCode != 0)
            out.appendFormat("%i", jobItem->item->onormCode);
        return;
    case 5019:
    case 5025:
    case 5026: {
        // Empty while no list is kept; the third names a missing entry.
        const int which = EntryListOfField(id);
        const NumberedEntryList* list = ServiceEntryList(which);
        if (!list)
            return;
        const int found = list->indexOfNumber(ItemEntryNumber(*jobItem, which));
        if (which < 2)
            out = list->entryAt(found).name;
        else
            out = found >= 0 ? list->entryAt(found).text(false, false) : String(DictionaryText(MsgItemFieldNoEntry));
        return;
    }
    case 5029: out = TerminalProductText(jobItem->terminalProduct); return;
    case FieldServiceRecord: out = ServiceRecordName(jobItem->serviceRecord); return;
    default: break;
    }
    // List fields and fields without a value kind stay empty here instead of printing a 0.
    if (isMultiValue() || !hasValueKind())
        return;
    // numericValue already returns the figure in this unit and mode, so format gets the same unit.
    format(out, numericValue(id, index, unit, mode), unit);
}

// Delivers the bare figure in the unit that unitOfField names for the id, before any change of
// unit or mode; numericValue does both afterwards. An id without a case, or one whose item object
// is missing, mostly gives 0.
double JobItemField::rawValue(const JobItem& item, int id) const
{
    Item* object = item.item;
    switch (id) {
    case 26: return ItemStoredDimension(item, 0);
    case 27: return ItemStoredDimension(item, 1);
    case 29: return item.quantity;
    // The count part labels show after the slash.
    case 152: return item.partCount;
    case 5019:
    case 5025:
    case 5026: return ItemEntryNumber(item, EntryListOfField(id));
    case FieldServiceRecord: return item.serviceRecord;
    // The round and oval shells the build collected.
    case 241: return item.markers.count();
    case 30: return item.totalWeight();
    // Total weight comes as a pair: 30 is the item's own figure and 139 the same figure passed
    // through quantityCost. Extra amount (257, 258), area (43, 140) and the times (78, 226; 76,
    // 224; 77, 225) follow the same pattern.
    case 139: return item.quantityCost(item.totalWeight());
    case 257: return item.attachmentParameters.extraAmount;
    case 258: return item.quantityCost(item.attachmentParameters.extraAmount);
    case 43: return item.area();
    case 140: return item.quantityCost(item.area());
    case 448: return item.perItemSum(0);
    case 39: return item.patternNumber;
    case 286: return object ? object->patternNumber : 0;
    case 78: return item.cuttingTime();
    case 226: return item.quantityCost(item.cuttingTime());
    case 76: return item.fabricationTime();
    case 77: return item.installationTime();
    case 224: return item.quantityCost(item.fabricationTime());
    case 225: return item.quantityCost(item.installationTime());
    case 179: return item.insulationArea();
    case 300: return item.itemMeasure();
    case 301: return item.connectorsFabricationTime();
    case 302: return item.stiffenersFabricationTime();
    case 303: return item.airturnsFabricationTime();
    case 304: return item.supportFabricationTime();
    case 305: return item.connectorsInstallationTime();
    case 306: return item.stiffenersInstallationTime();
    case 308: return item.supportInstallationTime();
    case 332: return item.insulationExtraTime();
    case 359: return item.extraIntA;
    case 387: return item.extraIntB;
    case 40: return item.itemType;
    case 41: return item.categoryBits;
    case 104: return ItemPiecesNumber(item, 1);
    case 5003: return ItemPiecesNumber(item, 2);
    case 236: return item.workScope;
    case 285: return item.costClass();
    case 295: return item.costGroup();
    case 230:
        // This is a length only for items costed by measure and otherwise a plain count, which is
        // why numericValue must not convert the count.
        return item.costByMeasure() ? item.itemMeasure() * item.quantity : item.quantity;
    // 99 stands for a missing object, because 0 is a kind that an object can have.
    case 134: return object ? object->kind() : 99;
    case 341: return item.costRecordCode();
    // The duct-section record is the item's supports along its run: the run, less the allowances of
    // the connector records at its two ends; the spacing, plus them.
    case 142: return item.supportCount();
    case 143: return item.supportLength(false);
    case 163: return item.supportLength(true);
    case 144: return item.supportSpan(false);
    case 164: return item.supportSpan(true);
    case 80: return item.cutLength();
    case 141: return item.cutLength() * item.quantity;
    // Ids 540 and 541 ask for ends 0 and 1.
    case 540: case 541: return ItemConnectorSizeValue(item, id - 540);
    case 137: return object ? ItemObjectArea(object->onormDerivedValue()) : 0;
    case 135: case 136: {
        if (!object || object->kind() == 0)
            return 0;
        // The two ids share out the area that 137 shows: with the flag set it appears under 135
        // and 136 gives 0, without the flag the other way round. Objects of kind 0 appear under
        // neither.
        const bool test = object->onormFlag() != 0;
        return test == (id == 135) ? ItemObjectArea(object->onormDerivedValue()) : 0;
    }
    case 5005: return ItemSecondArea(item);
    // The three flags are tested independently, so one item's area can appear under more than one
    // of 5006, 5007 and 5008.
    case 5006: return object && object->reportFlagA() ? ItemSecondArea(item) : 0;
    case 5007: return object && object->reportFlagB() ? ItemSecondArea(item) : 0;
    case 5008: return object && object->reportFlagC() ? ItemSecondArea(item) : 0;
    case 520: case 521: case 522: case 523: {
        double first = 0, second = 0;
        bool round = false;
        if (!ItemConnectorSides(item, id - 520, first, second, round))
            return 0;
        // The text of these fields shows both sides, but the number can hold only one: an end of
        // 400 by 200 gives 400.
        return round ? first : std::max(first, second);
    }
    case 161: case 162: {
        double first = 0, second = 0;
        bool round = false;
        if (!ItemConnectorSides(item, 0, first, second, round))
            return 0;
        // Looks at end 0 alone, whereas 420 and 5027 below take the extent over the item's
        // connectors.
        return id == 161 ? std::min(first, second) : std::max(first, second);
    }
    case 420: case 5027: {
        double larger = 0, smaller = 0;
        ItemConnectorExtent(item, larger, smaller);
        return id == 420 ? larger : smaller;
    }
    case 145: return object ? object->length() : 0;
    case 146: return object ? object->secondLength() : 0;
    case 147: {
        int first = 0;
        return object ? object->effectiveLength(first) : 0;
    }
    case 698: case 699: {
        // Field 698 chooses between 605 and 610, field 699 between 608 and 612. These ids are
        // answered by the range test after the switch, so the recursion goes one level deep.
        const double a = rawValue(item, id == 698 ? 605 : 608);
        const double b = rawValue(item, id == 698 ? 610 : 612);
        // A value is returned only when exactly one of the two is set: 0 and 250 give 250, while
        // 200 and 250 give 0.
        if ((a == 0) == (b == 0))
            return 0;
        return a != 0 ? a : b;
    }
    default: break;
    }
    // Ids 600 to 612 ask for dimensions 1 to 13, so 603 reads dimension 4.
    if (id >= 600 && id <= 612)
        return object ? object->onormDimensionValue(id - 599) : 0;
    // Ids 702 to 715 ask for second dimensions 1 to 14. Id 701 is not among them; valueText prints
    // it as a code.
    if (id >= 702 && id <= 715)
        return object ? object->onormSecondDimensionValue(id - 701) : 0;
    if (id == 700)
        return object ? object->onormValue() : 0;
    return 0;
}

double JobItemField::numericValue(int id, int, UnitCode unit, int mode) const
{
    if (id == -1)
        id = this->id;
    const JobItem* jobItem = item();
    if (!jobItem)
        return 0;
    const UnitCode own = unitOfField(id);
    // With no unit asked for, source and target are the same and the conversion below is skipped.
    if (!unit.isSet())
        unit = own;
    double value = rawValue(*jobItem, id);
    // Field 230 is listed as a length, but for an item not costed by measure it holds a count,
    // which conversion would distort.
    const bool convertible = !(id == 230 && !jobItem->costByMeasure());
    // A field without a unit of its own comes back unchanged, whatever unit was asked for.
    if (convertible && own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    // defaultMode describes this field's own id only. Another id gets mode 0, which makes moveMode
    // return its value as it is.
    const int ownMode = id == this->id ? defaultMode() : 0;
    // A mode of 0 asks for the field's own mode, so both modes are equal and nothing is moved.
    return moveMode(*jobItem, value, ownMode, mode == 0 ? ownMode : mode);
}
