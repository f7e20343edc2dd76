#include "jobs/JobPart.h"

#include "database/Database.h"
#include "jobs/JobItem.h"
#include "jobs/PartRotator.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <vector>

int JobPart::fitsNoSheet(bool allSizes, Size* size)
{
    const MaterialTable* table = MaterialsOf(GetDatabase());
    if (!isNestable() || placed > 0) {
        if (size && table)
            *size = table->sheetSize(material, gauge);
        return 0;
    }
    const Gauge* sheet = table ? table->gauge(material, gauge) : nullptr;
    if (!sheet)
        return 1;
    PartRotator rotator(this, 0, 90);
    if (!allSizes) {
        const Size chosen = sheet->sheetSize();
        const int answer = rotator.fitToSheet(chosen);
        if (answer == 0 && size)
            *size = chosen;
        return answer;
    }
    std::vector<Size> sizes;
    const int selected = sheet->selectedSheet;
    if (selected >= 0 && size_t(selected) < sheet->sheetSizes.size())
        sizes.push_back(sheet->sheetSizes[size_t(selected)]);
    for (size_t i = 0; i < sheet->sheetSizes.size(); ++i)
        if (int(i) != selected)
            sizes.push_back(sheet->sheetSizes[i]);
    if (sizes.size() > 2)
        std::stable_sort(sizes.begin() + 1, sizes.end(), [](const Size& a, const Size& b) { return a.area() < b.area(); });
    for (const Size& candidate : sizes)
        if (rotator.fitToSheet(candidate) == 0) {
            if (size)
                *size = candidate;
            return 0;
        }
    return 1;
}
