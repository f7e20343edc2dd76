/*
 * Tests by trial rotation whether a job part goes onto a stock sheet of its material and gauge,
 * and lays out the fitted part for the part preview. Both routes give a PartRotator a job part and
 * read 0 from fitToSheet as a fit. The preview route works on a temporary job part around a cloned
 * geometry. It is reached through a hook, so InstallSheetFitting has to run before a preview can
 * use it.
 */
#include "jobs/JobPart.h"

#include "database/Database.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "items/model/PartPreviewHooks.h"
#include "jobs/JobItem.h"
#include "jobs/PartRotator.h"
#include "tables/machines/RectangleParts.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <vector>

// Answers 0 for a fit. A part that is not nestable or is already placed also gets 0, untried, and
// its size is then the table's sheet size, not a tested one. On a non-zero answer size is left as
// it was, so look at the answer first.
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
    // The selected sheet goes in front, so it wins whenever the part fits it, even if a smaller
    // sheet would do.
    if (selected >= 0 && size_t(selected) < sheet->sheetSizes.size())
        sizes.push_back(sheet->sheetSizes[size_t(selected)]);
    for (size_t i = 0; i < sheet->sheetSizes.size(); ++i)
        if (int(i) != selected)
            sizes.push_back(sheet->sheetSizes[i]);
    // With a selected sheet of area 6 in front and others of 8, 3 and 4.5, the trial order is 6,
    // 3, 4.5, 8.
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

namespace {

// The part on the first sheet of the item's material, for the sheet-fitting preview.
int FitPreviewPartOnSheet(const Part& part, const JobItem* jobItem, int rotationLocked, DynPtrArray<Part>& outlines)
{
    const MaterialTable* table = MaterialsOf(GetDatabase());
    if (!jobItem || !table)
        return 0;
    const Size sheet = table->sheetSize(jobItem->material, jobItem->gauge);
    if (!(sheet.width() > 0) || !(sheet.height() > 0))
        return 0;
    // A trial part of the item: it reads the item's material and rotation, never changes the item.
    JobPart trial(const_cast<JobItem*>(jobItem), part.clone(), jobItem->material, jobItem->gauge, 1, 1, 0);
    trial.partKind = PartKindNestedOnly;
    if (rotationLocked)
        trial.rotationStep = 0;
    PartRotator rotator(&trial, 0, 90);
    if (rotator.fitToSheet(sheet, nullptr, 1) != 0 || !rotator.part)
        return 0;
    Part* placed = rotator.part->clone();
    Extent box;
    placed->extents(box, MaskContour);
    // A fittedAngle of 360 means no angle was set. The turn is relative: a part at 30 fitted at 90
    // is turned by 60.
    if (rotator.fittedAngle != 360 && rotator.fittedAngle != placed->angle)
        placed->rotate(box.centre(), rotator.fittedAngle - placed->angle, true);
    // Turning changes the box, so it is measured again before the move.
    placed->extents(box, MaskContour);
    const double gap = GetDatabase().nestPartGap();
    // With a gap of 10 and a box starting at (-5, 12), the move is (15, -2) and the corner lands
    // on (10, 10).
    placed->move(Point3(gap - box.min.x, gap - box.min.y));
    outlines.insertAt(MakeRectanglePart(Extent::fromBounds(0, 0, sheet.width(), sheet.height()), IslandOuter, "NT0", 0));
    outlines.insertAt(placed);
    return 1;
}

} // namespace

void InstallSheetFitting()
{
    ThePartPreviewHooks().fitPartOnSheet = &FitPreviewPartOnSheet;
}
