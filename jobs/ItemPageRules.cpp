#include "jobs/ItemPageRules.h"
#include "jobs/ItemMultiEdit.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "items/model/Item.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobNameRules.h"
#include "jobs/JobPart.h"
#include "tables/materials/MaterialTable.h"

#include <string>

namespace {

std::string Lower(const String& text)
{
    std::string out(text.c_str());
    for (char& c : out)
        if (c == '\\')
            c = '/';
        else
            c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string BaseName(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find_last_of('.'));
}

}

bool JobItemTakesMaterial(const JobItem& item)
{
    return item.item != nullptr || item.hasOwnParts();
}

bool PrepareNewItem(JobItem& item, const Job& job, bool materialShown, bool quantityShown)
{
    bool changed = false;
    if (materialShown) {
        int material = -1, gauge = -1;
        if (JobItemTakesMaterial(item) && job.defaultItem) {
            material = job.defaultItem->material;
            gauge = job.defaultItem->gauge;
            if (const MaterialTable* table = MaterialsOf(GetDatabase()); table && !table->gauge(material, gauge))
                table->validateSelection(material, gauge);
        }
        if (item.material < 0 || item.gauge < 0) {
            changed = changed || item.material != material || item.gauge != gauge;
            item.material = material;
            item.gauge = gauge;
        }
        for (JobPart* part : item.parts)
            if (part && !part->isInsulation() && (part->material < 0 || part->gauge < 0)) {
                part->material = material;
                part->gauge = gauge;
                changed = true;
            }
    }
    if (quantityShown) {
        if (item.quantity < 0) {
            item.quantity = 0;
            changed = true;
        }
        for (JobPart* part : item.parts)
            if (part && (part->remaining < 0 || part->unlimited)) {
                part->remaining = 0;
                changed = true;
            }
    }
    return changed;
}

bool PartsShareOtherMaterial(const JobItem& item, int& material, int& gauge)
{
    bool any = false;
    for (const JobPart* part : item.parts) {
        if (!part || part->isInsulation())
            continue;
        if (!any) {
            material = part->material;
            gauge = part->gauge;
            any = true;
        } else if (part->material != material || part->gauge != gauge) {
            return false;
        }
    }
    return any && (material != item.material || gauge != item.gauge);
}

int WrappedPartIndex(int index, int count, int step)
{
    if (count <= 0)
        return -1;
    return ((index + step) % count + count) % count;
}

String StoredPicturePath(const char* chosen, const char* pagePicture, const char* databaseFolder,
                         const char* imagesFolder)
{
    String bmp(chosen ? chosen : "");
    ChangeExtension(".bmp", bmp);
    const std::string path = Lower(bmp);
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    const std::string page = Lower(String(pagePicture ? pagePicture : ""));
    const String fileName = FileNamePart(bmp.c_str(), false);
    if (!page.empty() && folder == page.substr(0, page.find_last_of('/') + 1)) {
        if (BaseName(path) == BaseName(page))
            return String();
        return String("./").plusString(fileName);
    }
    for (const char* base : {databaseFolder, imagesFolder})
        if (base && *base && folder == Lower(FolderWithSlash(base)))
            return fileName;
    return bmp;
}

const std::vector<int>& ItemRecordPageFields(int kind)
{
    static const std::vector<int> item{20, 29, 5019, 5, 9, 330, 433, 17, 174, 8, 112, 113, 202, 242, 491, 492};
    static const std::vector<int> further{5026, FieldServiceRecord, 229, 359, 481, 236, 43, 30, 218, 328, 220, 329, 219, 322};
    static const std::vector<int> partsList{438};
    return kind == 1 ? item : kind == 3 ? partsList : further;
}

uint32_t ItemRecordPresence(const std::vector<int>& fieldIds, bool newItem)
{
    uint32_t presence = 0;
    for (int id : fieldIds) {
        if (id == 20)
            presence |= ShowsItemNumber;
        else if (id == 5)
            presence |= ShowsMaterial;
        else if (id == 29)
            presence |= ShowsQuantity;
        else if (id == 9 || (newItem && id == 330))
            presence |= ShowsInsulation;
    }
    return presence;
}

RememberedItemValues::RememberedItemValues(const JobItem& item)
    : material(item.material), gauge(item.gauge), quantity(item.quantity), insulation(item.insulation)
{
}

int CommitItemRecord(JobItem& item, RememberedItemValues& remembered, uint32_t presence, Window* owner,
                     const std::function<bool()>& askPartsPair)
{
    int result = 1;
    if (presence & ShowsQuantity) {
        const int edited = item.quantity;
        item.quantity = remembered.quantity;
        result = item.changeQuantity(edited - remembered.quantity, owner);
        if (result)
            remembered.quantity = item.quantity;
    }
    if (presence & ShowsMaterial) {
        int material = item.material, gauge = item.gauge;
        if (material < 0 || gauge < 0)
            material = gauge = -1;
        for (JobPart* part : item.parts)
            if (part && (part->material < 0 || part->gauge < 0))
                part->material = part->gauge = -1;
        item.material = remembered.material;
        item.gauge = remembered.gauge;
        item.changeMaterial(material, gauge);
        int partsMaterial = -1, partsGauge = -1;
        if (PartsShareOtherMaterial(item, partsMaterial, partsGauge) && askPartsPair && askPartsPair()) {
            item.material = partsMaterial;
            item.gauge = partsGauge;
        }
        remembered.material = item.material;
        remembered.gauge = item.gauge;
    }
    if ((presence & ShowsInsulation) && item.insulation.notEquals(remembered.insulation)) {
        item.buildInsulationParts(GetDatabase().takeoff().insulationBuildOption);
        remembered.insulation.assign(item.insulation);
    }
    return result;
}

String PartStateText(const JobPart& part)
{
    const int check = !(part.checkFlags & 1) ? 1440 : part.checkFlags == 1 ? 1438 : 1439;
    String text, nesting;
    text.format("%s.", DictionaryText(check));
    if (part.placed == 0)
        nesting.format("\n%s.", DictionaryText(863));
    else if (part.placed == 1)
        nesting.format("\n%s.", DictionaryText(860));
    else
        nesting.format("\n%s %i %s.", DictionaryText(861), int(part.placed), DictionaryText(862));
    return text.appendString(nesting);
}

String PartGroupCaption(const JobPart& part)
{
    String caption;
    return caption.format("%s %s (%i %s)", DictionaryText(part.isInsulation() ? 1217 : 766), part.label().c_str(),
                          int(part.perItem), DictionaryText(1437));
}

String PartSizeText(JobPart* part)
{
    if (!part || !part->geometry)
        return String("0 x 0");
    const Size size = part->extents();
    String text;
    return text.format("%.2f x %.2f", size.width(), size.height());
}

bool PartMaterialEditable(const JobPart& part, bool materialEditable)
{
    return materialEditable && part.placed == 0 && !part.isInsulation();
}

bool PartRotationEditable(const JobPart& part)
{
    return part.placed == 0;
}

std::vector<int> NewItemFields(const JobItem& item)
{
    if (item.partsListRows)
        return {3, 20, 29, 5026, 229, 5019, 174, 8};
    if (item.hasCategory32()) {
        switch (item.item ? int(item.item->patternNumber) : 999) {
        case 166: return {29, 28, 19, 5, 33, 229, 20};
        case 837: return {29, 28, 19, 33, 229, 20};
        case 838: return {29, 28, 19, 5, 242, 229, 20};
        default: return {29, 28, 229, 20, 218, 329, 219};
        }
    }
    if (item.isPartItem(false) || item.isNonDuct(false))
        return {20, 29, 5, 17, 174, 8, 330};
    return {20, 29, 229, 19, 5, 9, 330, 17, 174, 8, 112, 113, 202, 242, 401};
}

std::vector<ItemDefaultsRow> ItemDefaultsRows(const std::function<bool(int)>& known, int optionWord)
{
    static const ItemDefaultsRow table[] = {
        {2555, 1, 0},    {2559, 6, 8},     {2560, 5, 9},    {4691, 9, 433},   {2558, 4, 17}, {2556, 2, 174},
        {2557, 3, 174},  {2722, 7, 229},   {3449, 8, 359},  {4803, 10, 5026}, {4804, 11, 5019}};
    std::vector<ItemDefaultsRow> rows;
    for (const ItemDefaultsRow& row : table) {
        if (row.field && !(known && known(row.field)))
            continue;
        if (row.text == 2722 && !(optionWord & 0x10))
            continue;
        rows.push_back(row);
    }
    return rows;
}

uint32_t ItemDefaultsPermissions(const int32_t* switches)
{
    uint32_t permissions = 0x3;
    if (switches[1])
        permissions |= 0x800;
    if (switches[5])
        permissions |= 0x100;
    if (switches[3])
        permissions |= 0x40;
    if (switches[4])
        permissions |= 0x10;
    if (switches[7])
        permissions |= 0x2000;
    return permissions;
}

std::vector<int> ItemDefaultsFieldList::preset() const
{
    return fields.empty() ? DefaultMultiEditFields() : fields;
}

void ItemDefaultsFieldList::choose(const std::vector<int>& chosen, const std::function<bool(int)>& known)
{
    auto shown = [&](const std::vector<int>& ids) {
        std::vector<int> out;
        for (int id : ids)
            if (!known || known(id))
                out.push_back(id);
        return out;
    };
    if (chosen == shown(preset()))
        return;
    fields = chosen == shown(DefaultMultiEditFields()) ? std::vector<int>() : chosen;
}

const int* MultiEditCatalogue()
{
    static const std::vector<int> pairs = [] {
        std::vector<int> out;
        for (const MultiEditDefault& entry : BuiltInMultiEditTable()) {
            out.push_back(entry.fieldId);
            out.push_back(entry.on ? 1 : 0);
        }
        out.push_back(0);
        out.push_back(0);
        return out;
    }();
    return pairs.data();
}
