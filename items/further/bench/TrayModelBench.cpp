// The cost of a tray fitting's model, the whole product of a model-only item: one model build (the
// calculation done, the parameters ordered, the faces built) per round, median and 95th percentile. Each
// class with its defaults in every construction; a 30 m wire-basket reducer (two baskets of 15 m, 200 cross
// frames each); and a basket whose pitch is a millionth of a millimetre, which only the grid's cap keeps
// finite (a check refuses it, but the 3D view builds models before anything checks them).
// Usage: bench_TrayModelBench [seconds per case]   (default 1)

#include "database/Database.h"
#include "items/further/bench/ModelBuildTiming.h"
#include "items/further/ItemClass1338.h"
#include "items/further/ItemClass1348.h"
#include "items/further/ItemClass1349.h"
#include "items/further/ItemClass1350.h"
#include "items/further/ItemClass1351.h"
#include "items/further/ItemClass1356.h"
#include "items/model/Option.h"
#include "items/model/Pattern3d.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct TrayCase {
    const char* name;
    int32_t classId;
    int construction;   // option index of the construction
    int values;         // how many constructions
};

Item* MakeTray(int32_t classId)
{
    switch (classId) {
    case ItemClass1338::TypeId:
        return new ItemClass1338(1);
    case ItemClass1348::TypeId:
        return new ItemClass1348(1);
    case ItemClass1349::TypeId:
        return new ItemClass1349(1);
    case ItemClass1350::TypeId:
        return new ItemClass1350(1);
    case ItemClass1351::TypeId:
        return new ItemClass1351(1);
    default:
        return new ItemClass1356(1);
    }
}


} // namespace

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::max(0.1, std::atof(argv[1])) : 1.0;
    GetDatabase();
    std::printf("tray models, per model build:\n");
    const TrayCase cases[] = {
        {"horizontal bend 1348", ItemClass1348::TypeId, ItemClass1348::Construction, 5},
        {"tee 1349", ItemClass1349::TypeId, ItemClass1349::Construction, 4},
        {"reducer 1351", ItemClass1351::TypeId, ItemClass1351::Construction, 4},
        {"vertical bend 1350", ItemClass1350::TypeId, ItemClass1350::Construction, 3},
        {"offset 1356", ItemClass1356::TypeId, ItemClass1356::Construction, 3},
        {"cross 1338", ItemClass1338::TypeId, ItemClass1338::Construction, 3},
    };
    const char* const constructionNames[] = {"channel", "ladder", "closed box", "basket", "rod basket"};
    for (const TrayCase& c : cases) {
        for (int value = 0; value < c.values; ++value) {
            std::unique_ptr<Item> item(MakeTray(c.classId));
            item->ensureCalculated();
            item->option(c.construction)->value = value;
            // The offset's second construction is its rod-joined basket.
            const char* what = c.classId == ItemClass1356::TypeId && value == 1 ? "rod basket" : constructionNames[value];
            ReportModelBuilds(std::string(c.name) + ", " + what, *item, seconds);
        }
    }

    // The reducer over 30 m as a basket, its slope worked out over the whole length.
    ItemClass1351 long30(1);
    long30.ensureCalculated();
    long30.parameter(ItemClass1351::Length)->value = 30000;
    long30.option(ItemClass1351::Construction)->value = TrayItem::Basket;
    long30.option(ItemClass1351::SlopeMode)->value = ItemClass1351::SlopeCalculated;
    ReportModelBuilds("reducer 1351, 30 m basket", long30, seconds);

    ItemClass1351 capped(1);
    capped.ensureCalculated();
    capped.parameter(ItemClass1351::Length)->value = 30000;
    capped.option(ItemClass1351::Construction)->value = TrayItem::Basket;
    capped.option(ItemClass1351::SlopeMode)->value = ItemClass1351::SlopeCalculated;
    capped.parameter(ItemClass1351::WireBlock + 1)->value = 1e-6;
    capped.parameter(ItemClass1351::WireBlock + 2)->value = 1e-6;
    const double ms = BestMilliseconds(1, [&] { capped.buildModel(0, 0); });
    std::printf("reducer 1351, 30 m basket of pitch 1e-6 (capped): %.1f ms, %d faces\n", ms,
                capped.model ? capped.model->faces.count() : 0);
    return 0;
}
