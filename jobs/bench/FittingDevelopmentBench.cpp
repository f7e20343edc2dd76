// The cost of developing the commonest fittings in their job items, as a job's build runs it: declarations,
// the flat parts of every pass and the model. Printed per development (median and 95th percentile of single
// rounds): the round straight with its defaults; the round straight of a 100 m run cut into 2500 sections;
// the taper falling back from one piece to four because its larger pieces fit no sheet. Then one rebuild of
// a job of 1,000 straights and tapers.
// Usage: bench_FittingDevelopmentBench [seconds per case]   (default 2)

#include "database/Database.h"
#include "foundation/bench/BenchTiming.h"
#include "geometry/ElementIterator.h"
#include "geometry/Part.h"
#include "items/model/Item.h"
#include "items/rectangular/ItemClass1217.h"
#include "items/round/ItemClass1010.h"
#include "jobs/JobItem.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A job item whose sheets take parts up to a width across: a part whose narrower side is wider fits none.
class SheetJobItem : public JobItem {
public:
    bool partsTooLarge(const DynPtrArray<Part>& parts, std::vector<int32_t>& indexes) override
    {
        for (int i = 0; i < parts.count(); ++i) {
            Extent box;
            parts.at(i)->extents(box, MaskContour);
            if (std::min(box.max.x - box.min.x, box.max.y - box.min.y) > sheetWidth)
                indexes.push_back(i);
        }
        return !indexes.empty();
    }
    double sheetWidth = 1e9;
};

// A job item holding a new item of the class for the pattern, with the values given.
std::unique_ptr<SheetJobItem> Place(Item* item, std::initializer_list<std::pair<int, double>> parameters,
                                    std::initializer_list<std::pair<int, double>> options)
{
    auto jobItem = std::make_unique<SheetJobItem>();
    item->ensureCalculated();
    for (const auto& [n, value] : parameters)
        item->parameter(n)->value = value;
    for (const auto& [k, value] : options)
        item->option(k)->value = value;
    jobItem->setItem(item);
    jobItem->redeclareAttachments();
    return jobItem;
}

int Develop(JobItem& jobItem)
{
    jobItem.item->buildParts(0, nullptr);
    return jobItem.item->parts.count();
}

void Report(const char* name, JobItem& jobItem, double seconds)
{
    int parts = 0;
    const RoundSpread spread = MillisecondsSpread(seconds, 5, [&] { parts = Develop(jobItem); });
    std::printf("  %-44s %4d parts  median %8.3f ms  p95 %8.3f ms  (%d rounds)\n", name, parts, spread.median,
                spread.p95, spread.rounds);
}

} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.2, std::atof(argv[1])) : 2.0;
    std::printf("fitting developments, per development:\n");

    auto straight = Place(new ItemClass1010(40), {}, {});
    Report("round straight 400 x 1000", *straight, seconds);

    auto longRun = Place(new ItemClass1010(40), {{1, 100000}}, {});
    longRun->setBlankLength(2500);
    Report("round straight 400, 100 m on 2500 sections", *longRun, seconds);

    // Three flat walls, both permissions: the U piece (1300 across) and the L piece (900) fit no sheet of
    // 600, the single walls (400 and 500) do.
    auto taper = Place(new ItemClass1217(1), {{2, 500}, {7, 0}, {8, 0}}, {{4, 1}, {5, 1}});
    taper->sheetWidth = 600;
    Report("taper falling back to four pieces", *taper, seconds);

    // A job of 500 straights and 500 tapers of varied sizes, rebuilt whole: parts and models.
    std::vector<std::unique_ptr<SheetJobItem>> job;
    for (int i = 0; i < 500; ++i) {
        job.push_back(Place(new ItemClass1010(40), {{0, 100 + 2.0 * i}, {1, 500 + 3.0 * i}}, {}));
        job.push_back(Place(new ItemClass1217(1), {{0, 300 + i}, {4, 500 + i}}, {}));
    }
    int parts = 0;
    const double ms = BestMilliseconds(3, [&] {
        parts = 0;
        for (auto& jobItem : job) {
            parts += Develop(*jobItem);
            jobItem->item->buildModel(0, 0);
        }
    });
    std::printf("rebuild of 1,000 straights and tapers (parts and models): %.1f ms, %d parts, %.3f ms per item\n",
                ms, parts, ms / 1000);
    return 0;
}
