#include "jobs/ItemPageRules.h"

#include "database/Database.h"
#include "foundation/File.h"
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
