// Times what a large job's bill of supports and air turns costs: addUsage of 10,000 support records (each
// with six ancillaries, 4 supports apiece) and of 10,000 air turn records (five ancillaries) into one usage
// list, over sizes and shapes spread as a job's ducts are. Each figure is the best of five rounds.
// Usage: bench_FurtherTablesBench [records]

#include "database/Database.h"
#include "database/bench/BenchDatabaseFolder.h"
#include "foundation/bench/BenchTiming.h"
#include "tables/components/Ancillary.h"
#include "tables/components/AncillaryTable.h"
#include "tables/further/AirturnTable.h"
#include "tables/further/SupportTable.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int FurtherRounds = 5;

int AddBenchAncillary(int kind, const char* name)
{
    auto* a = new Ancillary(kind, name);
    a->appliesMask = AppliesPiecePrice | AppliesLengthPrice | AppliesPieceWeight | AppliesLengthWeight;
    a->values[RatePiecePrice] = 1.5;
    a->values[RateLengthPrice] = 4;
    a->values[RatePieceWeight] = 0.2;
    a->values[RateLengthWeight] = 2;
    return AncillariesOf(GetDatabase())->add(a);
}

}  // namespace

int main(int argc, char** argv)
{
    const int records = argc > 1 ? std::atoi(argv[1]) : 10000;
    RegisterAncillaryTable();
    RegisterSupportTable();
    RegisterAirturnTable();
    const BenchDatabaseFolder database("further-bench");

    const int rod = AddBenchAncillary(AncillaryKindSupport, "Rod");
    const int angle = AddBenchAncillary(AncillaryKindSupplierPriced, "Angle");
    const int nut = AddBenchAncillary(AncillaryKindFixing, "Nut");
    const int clip = AddBenchAncillary(AncillaryKindClip, "Clip");
    const int vane = AddBenchAncillary(AncillaryKindRail, "Vane");
    const int rail = AddBenchAncillary(AncillaryKindVane, "Rail");

    std::vector<SupportRecord> supports(static_cast<size_t>(records));
    std::vector<Airturn> airturns(static_cast<size_t>(records));
    for (int i = 0; i < records; ++i) {
        SupportRecord& s = supports[size_t(i)];
        s.type = i % 5;
        s.firstAncillary = rod;
        s.secondAncillary = angle;
        s.countedAncillary = nut;
        s.spanAncillary = angle;
        s.fixedAncillary1 = nut;
        s.fixedQuantity1 = 2;
        s.fixedAncillary2 = clip;
        s.fixedQuantity2 = 1;
        s.firstAllowance = 50;
        s.secondAllowance = 25;
        Airturn& a = airturns[size_t(i)];
        a.sectionWidth = 400;
        a.minimumSize = 150;
        a.fixingPitch = 150;
        a.ancillary1 = rail;
        a.ancillary2 = rail;
        a.ancillary3 = vane;
        a.ancillary4 = nut;
        a.ancillary5 = nut;
    }

    AncillaryTotals usage;
    const double supportMs = BestMilliseconds(FurtherRounds, [&] {
        usage.clear();
        for (int i = 0; i < records; ++i)
            supports[size_t(i)].addUsage(usage, 300 + i % 900, 200 + i % 300, 1 + i % 3, 4);
    });
    std::printf("SupportRecord::addUsage, %d records x 4 supports: %.2f ms, %.3f us per record (%d usage rows)\n",
                records, supportMs, supportMs * 1000.0 / records, usage.count());

    const double airturnMs = BestMilliseconds(FurtherRounds, [&] {
        usage.clear();
        for (int i = 0; i < records; ++i)
            airturns[size_t(i)].addUsage(usage, 300 + i % 900, 300 + i % 700, 90, 200 + i % 1200, 2);
    });
    std::printf("Airturn::addUsage, %d records: %.2f ms, %.3f us per record (%d usage rows)\n", records, airturnMs,
                airturnMs * 1000.0 / records, usage.count());
    return 0;
}
