// Times the merger on the work of a large job: the seam references of 1,000 items (parts whose paths carry
// seam tags) resolved into a current database of 2,000 seams, as a job file is read; then the round trip
// of writing (into an empty database and back). Two jobs: 300 seams of which nine in ten have an equal
// at a random place in the current table; and every path a seam of its own that the table lacks, so
// that every one is compared with every record before it is copied in.
// Usage: bench_SeamMergeBench [items] [records]   (default 1,000 and 2,000)

#include "database/Database.h"
#include "database/DatabaseMerger.h"
#include "database/Setup.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "tables/components/SeamTable.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int PathsPerItem = 8;

SeamTable& Seams(Database& database)
{
    return *static_cast<SeamTable*>(database.member(MemberSeams));
}

std::unique_ptr<Part> Item(std::mt19937& random, int fileSeams)
{
    auto part = std::make_unique<Part>();
    auto* island = new Island(IslandOuter);
    for (int i = 0; i < PathsPerItem; ++i) {
        auto* path = new IslandPath("CT");
        path->append(new LineElement(i, 0, i + 1, 0));
        path->setSeamTag(1 + int(random() % unsigned(fileSeams)), int(random() % 2), 1, i + 1, 0);
        island->appendPath(path);
    }
    part->appendIsland(island);
    return part;
}

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// One job's worth: a file of fileSeams seams, of which the share `equalShare` (0 to 1) has an equal at a
// random place among the current database's records.
void Run(const char* title, int items, int records, int fileSeams, double equalShare)
{
    std::mt19937 random(26);
    Database file;
    for (int i = 0; i < fileSeams; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Seam %d", i);
        Seams(file).add(new Seam(name, 1 + i % 7, 0.5 * (i % 5)));
    }
    std::vector<int> places(static_cast<size_t>(records));
    std::iota(places.begin(), places.end(), 0);
    std::shuffle(places.begin(), places.end(), random);
    std::vector<Seam*> current(static_cast<size_t>(records), nullptr);
    int equals = std::min(records, int(fileSeams * equalShare));
    for (int i = 0; i < equals; ++i)
        current[size_t(places[size_t(i)])] = Seams(file).record(i + 1).clone();
    for (int i = 0; i < records; ++i) {
        if (!current[size_t(i)]) {
            char name[32];
            std::snprintf(name, sizeof name, "Shop seam %d", i);
            current[size_t(i)] = new Seam(name, 2, 2);
        }
    }
    Database shop;
    SetCurrentDatabase(&shop);
    shop.setup().matchMode = MatchNameAndValues;
    for (Seam* seam : current)
        Seams(shop).add(seam);

    std::vector<std::unique_ptr<Part>> parts;
    for (int i = 0; i < items; ++i)
        parts.push_back(Item(random, fileSeams));

    auto start = std::chrono::steady_clock::now();
    DatabaseMerger reading(file, shop, "JOB1", DatabaseMerger::CurrentMatchMode);
    for (auto& part : parts)
        part->remapReferences(reading);
    double readMs = Milliseconds(start);
    int added = Seams(shop).count(true) - records;

    start = std::chrono::steady_clock::now();
    Database temporary;
    DatabaseMerger writing(shop, temporary, "", DatabaseMerger::CurrentMatchMode);
    for (auto& part : parts)
        part->remapReferences(writing);
    writing.reverse();
    for (auto& part : parts)
        part->remapReferences(writing);
    double writeMs = Milliseconds(start);
    SetCurrentDatabase(nullptr);

    std::printf("%s\n", title);
    std::printf("  resolve the seam references of %d items (%d paths) into a %d-record database: %.2f ms\n", items,
                items * PathsPerItem, records, readMs);
    std::printf("  %d file seams, %d of them copied in as new records\n", fileSeams, added);
    std::printf("  write round trip (into an empty database and back): %.2f ms, %d seams written\n", writeMs,
                Seams(temporary).count(true));
}

} // namespace

int main(int argc, char** argv)
{
    int items = argc > 1 ? std::atoi(argv[1]) : 1000;
    int records = argc > 2 ? std::atoi(argv[2]) : 2000;
    RegisterSeamTable();
    Run("A job of 300 seams, nine in ten already in the database:", items, records, 300, 0.9);
    Run("Worst case, every path its own seam and none in the database:", items, records, items * PathsPerItem, 0);
    return 0;
}
