// Tool value lookups as nesting and NC output make them, beside a hashed lookup of the same values, and the
// load of a shop's machines beside a raw read of the same files.
//
//   findTool:        10^6 lookups in a table of 40 tools, 60 items, 1,000 material records, 3 rules x 10 keys
//   selectMaterial:  10^5 selections among the 1,000 records through the material look-up
//   load:            10 machines x 20 tool tables x 1,000 material records

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "foundation/File.h"
#include "foundation/MemoryPool.h"
#include "foundation/ProgramPaths.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/MaterialLookup.h"
#include "tables/machines/ToolTable.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The clock is steady, so a change of the system time during a run cannot bend a result.
double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr int Materials = 100;
constexpr int GaugesPerMaterial = 10;   // 1,000 material records

// The material look-up hands out c_str() pointers into these strings, so the list must not grow
// once look-ups have begun: a reallocation could leave such a pointer dangling.
std::vector<std::string>& MaterialNames()
{
    static std::vector<std::string> names;
    return names;
}

// Gauge 0 gives 0.5, gauge 3 gives 1.25 and gauge 9 gives 2.75. Steps of a quarter are exact in
// binary, so the thickness stored in a record and the one the look-up returns are the same double.
double Thickness(int gauge)
{
    return 0.5 + 0.25 * gauge;
}

void InstallMaterials()
{
    for (int m = 0; m < Materials; ++m)
        MaterialNames().push_back("Material " + std::to_string(m));
    TheMaterialLookup().lookup = [](int material, int gauge, const char*& name, double& thickness) {
        // Out-of-range indexes return false and leave name and thickness as the caller set them.
        if (material < 0 || material >= Materials || gauge < 0 || gauge >= GaugesPerMaterial)
            return false;
        name = MaterialNames()[std::size_t(material)].c_str();
        thickness = Thickness(gauge);
        return true;
    };
}

String Code(const char* prefix, int n)
{
    String code;
    code.format("%s%02d", prefix, n);
    return code;
}

// tools TI00-TI39, items TI40-TI99, rules CC1-CC3 over items TR00-TR14 with keys 10, 20 ... 90 and the open
// range, a record per material and gauge.
std::unique_ptr<ToolTable> BenchTable(int tools, int items, int rules, int keys, int itemsPerRule)
{
    // Tools, items and rules go in before the first record, because the record loop writes a
    // number for each item and reaches a rule table for each rule as soon as the record is
    // constructed.
    auto table = std::make_unique<ToolTable>("Bench");
    table->stem = "CT1";
    for (int i = 0; i < tools; ++i)
        table->tools.insertAt(new Tool(Code("TI", i).c_str(), "tool", i * 1.5, ToolKindNumber));
    // Numbering carries on from the tools, so no code is used twice; with 10 tools and 8 items the
    // items are TI10 to TI17.
    for (int i = 0; i < items; ++i)
        table->items.insertAt(new ToolItem(Code("TI", tools + i).c_str(), "item", ToolKindNumber));
    for (int r = 0; r < rules; ++r) {
        ToolRule* rule = new ToolRule(Code("CC", r + 1).c_str(), "rule", 0);
        for (int i = 0; i < itemsPerRule; ++i)
            rule->items.insertAt(new ToolItem(Code("TR", r * itemsPerRule + i).c_str(), "rule item", ToolKindNumber));
        table->rules.insertAt(rule);
    }
    for (int m = 0; m < Materials; ++m)
        for (int g = 0; g < GaugesPerMaterial; ++g) {
            const char* name = MaterialNames()[std::size_t(m)].c_str();
            // The record receives the table through its constructor; unlike the tools, items and
            // rules, it is not inserted here.
            ToolMaterialRecord* record = new ToolMaterialRecord(*table, name, Thickness(g));
            for (int i = 0; i < items; ++i)
                record->rows.at(0)->numbers[std::size_t(i)] = m * 1000 + g * 100 + i;
            for (int r = 0; r < rules; ++r) {
                ToolRuleTable& ruleTable = *record->ruleTables.at(r);
                // The last key is the open range: 10 keys give 10 to 90 and then the open one, 3
                // keys give 10, 20 and the open one.
                for (int k = 0; k < keys; ++k)
                    ruleTable.insertNumberKey(k + 1 < keys ? 10.0 * (k + 1) : OpenRangeKey, itemsPerRule);
            }
        }
    return table;
}

void BenchFindTool()
{
    const int tools = 40, items = 60, rules = 3, keys = 10, itemsPerRule = 5;
    std::unique_ptr<ToolTable> table = BenchTable(tools, items, rules, keys, itemsPerRule);
    // The record is selected once, outside the timed loop, so the findTool figure holds no
    // material selection.
    const ToolMaterialRecord* record = table->selectMaterial(57, 3, 0);

    // The codes asked for: fixed tools, per-material items and rule items alike.
    std::vector<String> codes;
    // Every third code from TI00 to TI99 makes 34, of which 14 are tools and 20 are items; the 15
    // rule items bring the list to 49.
    for (int i = 0; i < tools + items; i += 3)
        codes.push_back(Code("TI", i));
    for (int i = 0; i < rules * itemsPerRule; ++i)
        codes.push_back(Code("TR", i));

    // The map keeps one value per code, taken at 45, so the reference loop does no search by rule
    // key.
    std::unordered_map<std::string, double> hashed;
    for (const String& code : codes) {
        double value = 0.0;
        table->findTool(code.c_str(), value, 45.0, record);
        hashed[code.c_str()] = value;
    }

    const int calls = 1000000;
    double check = 0.0;
    unsigned long long allocations = TheMemoryPool().allocationCount();
    auto start = Clock::now();
    for (int i = 0; i < calls; ++i) {
        double value = 0.0;
        // The key runs from 0 to 119, below the first rule key and past 90. As 49 and 120 share no
        // factor, every code meets every key within 5,880 calls.
        table->findTool(codes[std::size_t(i) % codes.size()].c_str(), value, double(i % 120), record);
        // The sum is printed at the end, which keeps the compiler from dropping the loops as
        // unused work.
        check += value;
    }
    double ours = Seconds(start);
    allocations = TheMemoryPool().allocationCount() - allocations;

    unsigned long long hashedAllocations = TheMemoryPool().allocationCount();
    start = Clock::now();
    for (int i = 0; i < calls; ++i) {
        // The map is keyed by std::string, so each find first builds a temporary string from the
        // code, and that is part of the reference time.
        auto found = hashed.find(codes[std::size_t(i) % codes.size()].c_str());
        check += found == hashed.end() ? 0.0 : found->second;
    }
    double reference = Seconds(start);
    hashedAllocations = TheMemoryPool().allocationCount() - hashedAllocations;

    std::printf("findTool        %8.1f ns/lookup  %.3f allocations/lookup   "
                "hashed map %6.1f ns/lookup  %.3f allocations   (%zu codes, check %.0f)\n",
                ours * 1e9 / calls, double(allocations) / calls, reference * 1e9 / calls,
                double(hashedAllocations) / calls, codes.size(), check);
}

void BenchSelectMaterial()
{
    std::unique_ptr<ToolTable> table = BenchTable(40, 60, 3, 10, 5);
    std::unordered_map<std::string, const ToolMaterialRecord*> hashed;
    // The thickness is rounded to a whole number of 1/2000 steps, so the key does not hang on the
    // text of a double: material 57 at 1.25 becomes "Material 57|2500".
    auto key = [](const char* name, double thickness) {
        return std::string(name) + "|" + std::to_string(long(thickness * 2000 + 0.5));
    };
    for (const ToolMaterialRecord* record : table->materialRecords)
        hashed[key(record->materialName.c_str(), record->thickness)] = record;

    const int calls = 100000;
    // Both loops add to this count, so it reaches 200,000 when every call finds its record.
    std::size_t found = 0;
    unsigned long long allocations = TheMemoryPool().allocationCount();
    auto start = Clock::now();
    for (int i = 0; i < calls; ++i)
        found += table->selectMaterial((i * 37) % Materials, i % GaugesPerMaterial, 0) != nullptr;
    double ours = Seconds(start);
    allocations = TheMemoryPool().allocationCount() - allocations;

    unsigned long long hashedAllocations = TheMemoryPool().allocationCount();
    start = Clock::now();
    for (int i = 0; i < calls; ++i) {
        const char* name = nullptr;
        double thickness = 0.0;
        // The remainders keep both indexes within what the look-up accepts, so name is set before
        // key() builds a string from it. This call counts towards the reference time.
        TheMaterialLookup().lookup((i * 37) % Materials, i % GaugesPerMaterial, name, thickness);
        found += hashed.count(key(name, thickness));
    }
    double reference = Seconds(start);
    hashedAllocations = TheMemoryPool().allocationCount() - hashedAllocations;

    std::printf("selectMaterial  %8.1f ns/call    %.3f allocations/call     "
                "hashed map %6.1f ns/call    %.3f allocations   (%d records, %zu found)\n",
                ours * 1e9 / calls, double(allocations) / calls, reference * 1e9 / calls,
                double(hashedAllocations) / calls, table->materialRecords.count(), found);
}

// A temporary database folder of 10 machines with 20 tool tables of 1,000 records each.
String WriteShop(const char* root)
{
    // The root must end in a slash, since machine folder names are appended to it directly.
    String folder(root);
    File(folder).createFolder();
    std::unique_ptr<ToolTable> table = BenchTable(10, 8, 1, 3, 2);
    for (int m = 0; m < 10; ++m) {
        Machine machine;
        machine.name.format("Machine %d", m);
        String machineFolder;
        machineFolder.format("%sMachine %d.mch/", root, m);
        File(machineFolder).createFolder();
        {
            Archive archive(machineFolder.plus(Machine::FileName).c_str(), ArchiveWrite, 1);
            archive.ioObject(&machine);
        }
        for (int t = 0; t < 20; ++t) {
            // One table in memory serves for all 200 files; only its stem changes, and it must be
            // set before fileName() is asked.
            table->stem.format("CT%d", t);
            Archive archive(machineFolder.plusString(table->fileName()).c_str(), ArchiveWrite, 0);
            archive.writeObject(table.get());
        }
    }
    return folder;
}

// Adds to bytes and files without clearing them, so the caller zeroes both before a pass that is
// to be reported. Files that cannot be opened are skipped and not counted.
void RawRead(const String& root, unsigned long long& bytes, int& files)
{
    CursorList<String> folders;
    ListFolder(root.c_str(), "*.mch", ListFolders, folders);
    // Shared by all files, so it is reallocated only when a file is larger than those before it.
    std::vector<char> buffer;
    for (const String& name : folders) {
        String folder = root.plusString(name).plus("/");
        CursorList<String> names;
        ListFolder(folder.c_str(), "*.BRX", ListFiles, names);
        for (const String& fileName : names) {
            File file(folder.plusString(fileName));
            if (!file.open(FileRead))
                continue;
            buffer.resize(std::size_t(file.size()));
            bytes += std::size_t(file.read(buffer.data(), file.size()));
            ++files;
        }
    }
}

void BenchLoad()
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    String root;
    // GetTempPathA ends its path with a backslash, and the process id keeps runs at the same time
    // in separate folders.
    root.format("%stool-bench-%lu/", temp, GetCurrentProcessId());
    // String positions count from 1, hence the loop up to and including length().
    for (int i = 1; i <= root.length(); ++i)
        if (*root.at(i) == '\\')
            *root.at(i) = '/';
    WriteShop(root.c_str());
    String databaseFolder(root);
    // The database path goes without the closing slash, while root keeps it for RawRead, which
    // appends names to it.
    databaseFolder.dropRight(1);
    TheProgramPaths().addPath(PathDatabase, databaseFolder.c_str());
    TheProgramPaths().loaded = 1;

    unsigned long long bytes = 0;
    int files = 0;
    RawRead(root, bytes, files);   // warms the file cache for both
    bytes = 0;
    files = 0;
    auto start = Clock::now();
    RawRead(root, bytes, files);
    double raw = Seconds(start);

    Database database;
    SetCurrentDatabase(&database);
    unsigned long long allocations = TheMemoryPool().allocationCount();
    start = Clock::now();
    int machines = database.loadMachines();
    double ours = Seconds(start);
    allocations = TheMemoryPool().allocationCount() - allocations;
    int tables = 0;
    for (int m = 0; m < machines; ++m)
        tables += database.machine(m)->toolTables.count();
    // Cleared before the local database goes out of scope, so the current database never points at
    // a destroyed object.
    SetCurrentDatabase(nullptr);

    // Both rates divide by the bytes the raw read counted, so they compare the same amount of
    // data.
    std::printf("load            %8.3f s for %d machines, %d tables (%.1f MB in %d files, %.0f MB/s, "
                "%.1f M allocations)   raw read %6.3f s (%.0f MB/s)\n",
                ours, machines, tables, bytes / 1e6, files, bytes / 1e6 / ours, allocations / 1e6, raw,
                bytes / 1e6 / raw);
    File::removeFolder(databaseFolder.c_str(), false);
}

}  // namespace

int main()
{
    RegisterMachineTables();
    // Must come before the benchmarks, as BenchTable indexes the material names and would find an
    // empty list.
    InstallMaterials();
    BenchFindTool();
    BenchSelectMaterial();
    BenchLoad();
    return 0;
}
