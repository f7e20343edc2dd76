#include "editor/CommonBlock.h"

#include "editor/EditSteps.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"

namespace {

constexpr uint32_t BlockBoxMask = 2220;

Extent BlockBox(Part& part)
{
    Extent box;
    part.invalidate(true, false, true);
    part.extents(box, BlockBoxMask);
    return box;
}

Point3 BlockCentre(Part& part)
{
    const Extent box = BlockBox(part);
    return Point3((box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2);
}

// The copy moved onto the previous one's reference corner, then out along x or y until it just clears the
// previous one, and the gap further.
void BlockPlace(Part& copy, Part& previous, double gap, bool alongX)
{
    copy.move(BlockBox(previous).min.minus(BlockBox(copy).min));
    copy.invalidate(true, false, true);
    double offset = 0;
    previous.slideTo(offset, copy, 0, NoValue, alongX);
    offset += gap;
    copy.move(alongX ? Point3(offset, 0) : Point3(0, offset));
    copy.invalidate(true, false, true);
}

void BlockTake(Part& placed, std::vector<std::unique_ptr<Island>>& out)
{
    for (Island* island : placed.islands)
        if (island)
            out.emplace_back(island->clone());
}

}  // namespace

bool CommonBlockTooLarge(double rows, double perRow, double elements)
{
    return rows * perRow * elements > MaxArrayElements;
}

int ContourElementCount(Part& part)
{
    int n = 0;
    for (Island* island : part.islands)
        if (island) {
            ElementIterator it(MaskContour, island);
            n += it.count();
        }
    return n;
}

std::vector<std::unique_ptr<Island>> LayCommonBlock(Part& part, int rows, int perRow, double gap,
                                                    CommonArrangement arrangement)
{
    std::vector<std::unique_ptr<Island>> out;
    const bool rotate = arrangement == CommonArrangement::Rotate;
    const bool mirror = arrangement == CommonArrangement::Mirror;

    // One row: copy i beside copy i - 1, every odd one turned or mirrored about the model's centre.
    std::unique_ptr<Part> model(part.clone(0));
    const Point3 centre = BlockCentre(*model);
    std::unique_ptr<Part> row(part.clone(0));
    std::unique_ptr<Part> previous;
    Part* last = model.get();
    for (int i = 1; i < perRow; ++i) {
        std::unique_ptr<Part> copy(model->clone(0));
        if (i % 2 == 1) {
            if (rotate)
                copy->rotate(centre, 180, true);
            if (mirror)
                copy->mirror(centre, true);
        }
        BlockPlace(*copy, *last, gap, true);
        BlockTake(*copy, out);
        for (Island* island : copy->islands)
            if (island)
                row->appendIsland(island->clone());
        previous = std::move(copy);
        last = previous.get();
    }

    // The rows: the whole row copied above the one before, every odd row mirrored top to bottom.
    const Point3 rowCentre = BlockCentre(*row);
    last = row.get();
    for (int j = 1; j < rows; ++j) {
        std::unique_ptr<Part> copy(row->clone(0));
        if (j % 2 == 1 && (rotate || mirror)) {
            copy->rotate(rowCentre, 90, true);
            copy->mirror(rowCentre, true);
            copy->rotate(rowCentre, -90, true);
        }
        BlockPlace(*copy, *last, gap, false);
        BlockTake(*copy, out);
        previous = std::move(copy);
        last = previous.get();
    }
    return out;
}
