// The part file conversion: how long an older part file of many items (one flat part each, with its item
// file of as many records) takes to become a folder of item files with their pictures, on this thread as
// the progress box's worker would run it.
// Usage: bench_PartConversionBench [items]   (default 200; needs a display)

#include "windows/items/bench/ItemBenchKit.h"
#include "foundation/CursorList.h"
#include "foundation/File.h"
#include "frame/RunApplication.h"
#include "framework/Application.h"
#include "framework/MessageBox.h"
#include "reports/ReportFieldCatalogue.h"
#include "windows/items/FolderLayout.h"
#include "windows/items/ItemFolderSettings.h"
#include "windows/items/PartFileConversion.h"

#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr size_t PartRecordSize = 35;
constexpr size_t ItemRecordSize = 435;

template <class T> void Put(std::string& record, size_t offset, T value)
{
    std::memcpy(&record[offset], &value, sizeof value);
}

// The older programs' part records: the part start (counting itself), its header naming the item, lines.
std::string PartOfItem(int item, float size)
{
    std::string header(PartRecordSize, '\0');
    header[0] = 21;
    Put<int32_t>(header, 19, item);
    const float corners[5][2] = {{0, 0}, {size, 0}, {size, size}, {0, size}, {0, 0}};
    std::string body = header;
    for (int k = 0; k < 4; ++k) {
        std::string line(PartRecordSize, '\0');
        line[0] = 1;
        Put<float>(line, 10, corners[k][0]);
        Put<float>(line, 14, corners[k][1]);
        Put<float>(line, 18, corners[k + 1][0]);
        Put<float>(line, 22, corners[k + 1][1]);
        body += line;
    }
    std::string end(PartRecordSize, '\0');
    end[0] = 3;
    body += end;
    std::string start(PartRecordSize, '\0');
    Put<int32_t>(start, 14, int32_t(body.size() / PartRecordSize + 1));
    return start + body;
}

// An item file record of a flat part (pattern 998), its number counted as the older programs wrote texts.
std::string ItemRecord(int item)
{
    std::string record(ItemRecordSize, '\0');
    const std::string number = "P" + std::to_string(item);
    record[0] = char(number.size());
    std::memcpy(&record[1], number.data(), number.size());
    Put<int16_t>(record, 9, 998);
    Put<int16_t>(record, 32, 7);
    Put<int16_t>(record, 42, 1);
    Put<int16_t>(record, 44, 1);
    Put<int16_t>(record, 46, 1);
    return record;
}

bool WriteWhole(const String& path, const std::string& bytes)
{
    File file(path.c_str());
    if (!file.open(FileWrite))
        return false;
    file.write(bytes.data(), int(bytes.size()));
    file.close();
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    const int items = argc > 1 ? std::atoi(argv[1]) : 200;
    StartItemWindowBench(true);

    const String root = BenchTempFolder("conversion-bench");
    const String sources = root.plus("parts/"), target = root.plus("catalogue/");
    File(sources.c_str()).createFolder();
    File(target.c_str()).createFolder();
    std::string parts, records;
    for (int i = 0; i < items; ++i) {
        parts += PartOfItem(i, float(50 + i % 100));
        records += ItemRecord(i);
    }
    if (!WriteWhole(sources.plus("Many.PRT"), parts) || !WriteWhole(sources.plus("Many.itm"), records)) {
        std::fprintf(stderr, "the part file could not be written\n");
        return 1;
    }

    ItemFolderSettings settings(root.plus("FOLDERS.INI").c_str());
    settings.addFolder(nullptr, "Catalogue", target.c_str(), 1);
    PartFileConversion conversion(nullptr, &settings, target.c_str(), 0, nullptr);
    conversion.takeFiles({sources.plus("Many.PRT")}, false);
    const auto start = std::chrono::steady_clock::now();
    conversion.run(nullptr, nullptr);
    const double elapsed =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();

    CursorList<String> written, pictures;
    ListFolder(target.plus("Many/").c_str(), "*.ITM", ListFiles, written);
    ListFolder(target.plus("Many/").c_str(), "*.BMP", ListFiles, pictures);
    std::printf("items in the part file        %d\n", items);
    std::printf("converted                     %.1f ms (%d item files, %d pictures, %.2f ms an item)\n", elapsed,
                written.count(), pictures.count(), items > 0 ? elapsed / items : 0.0);
    File::removeFolder(root.c_str(), false);
    return 0;
}
