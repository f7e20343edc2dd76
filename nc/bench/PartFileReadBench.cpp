// Reads a 100,000-line word-address program through zovizpost and a 10 MB CAD drawing (named records) and a
// VEXA3 file of the same size through their filters, as the NC program window and the part import read
// them, and prints the time of each step: parse, build elements, make the part.
// Usage: bench_PartFileReadBench  (the plug-ins of the build's plugins folder)

#include "database/Database.h"
#include "geometry/Part.h"
#include "nc/bench/BenchPluginHost.h"
#include "nc/NcProgramReader.h"
#include "tables/machines/Machine.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

double ReadBenchSince(std::chrono::steady_clock::time_point begin)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
}

void ReadBenchPut(std::vector<unsigned char>& out, const void* data, size_t n)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    out.insert(out.end(), bytes, bytes + n);
}

// Named CAD records: 20-sided polygons of lines in metres, a text after every fiftieth, to about 10 MB.
std::vector<unsigned char> ReadBenchCad(size_t size)
{
    std::vector<unsigned char> out;
    // Nine letters and seven zeros make the 16 bytes; the literal's own closing zero is not
    // copied.
    ReadBenchPut(out, "EMaterial\0\0\0\0\0\0\0", 16);
    long n = 0;
    // The size is tested before a record is added, so the result may pass it by part of a line
    // record and a following text, at most 128 bytes.
    while (out.size() < size) {
        // n counts lines: n / 20 is the polygon, n % 20 its side. For n = 2047 that is polygon
        // 102, side 7, which falls in column 2 of row 1, centre 0.071, 0.043. After 100 columns,
        // 50 rows and 20 sides, which is 100,000 lines, the grid starts again over the first
        // polygons.
        const double cx = 0.015 + (n / 20 % 100) * 0.028;
        const double cy = 0.015 + (n / 2000 % 50) * 0.028;
        const double a0 = 2 * 3.14159265358979 * (n % 20) / 20;
        const double a1 = 2 * 3.14159265358979 * (n % 20 + 1) / 20;
        const double v[4] = {cx + 0.01 * std::cos(a0), cy + 0.01 * std::sin(a0), cx + 0.01 * std::cos(a1),
                             cy + 0.01 * std::sin(a1)};
        // The start point takes bytes 8 to 23 and the end point bytes 26 to 41. The second pair is
        // not on a multiple of 8, so the doubles are copied in bytewise rather than stored through
        // a pointer.
        unsigned char body[46] = {};
        std::memcpy(body + 8, &v[0], 8);
        std::memcpy(body + 16, &v[1], 8);
        body[24] = 1;
        std::memcpy(body + 26, &v[2], 8);
        std::memcpy(body + 34, &v[3], 8);
        body[42] = 0x01;
        body[43] = 0x80;
        ReadBenchPut(out, "ELineEntity", 11);
        ReadBenchPut(out, body, sizeof body);
        if (++n % 50 == 0) {
            // The offsets below follow from these sizes: the letters start at 5, two bytes after
            // them the five doubles start at 11, and these end at 51, where the last ten bytes
            // begin.
            unsigned char text[4 + 1 + 4 + 2 + 40 + 8 + 2] = {};
            text[4] = 4;
            std::memcpy(text + 5, "P123", 4);
            const double t[5] = {cx, cy, 0.005, 0.7, 0};
            std::memcpy(text + 11, t, sizeof t);
            text[51 + 2] = 1;
            text[51 + 4] = 2;
            ReadBenchPut(out, "ETextEntity", 11);
            ReadBenchPut(out, text, sizeof text);
        }
    }
    return out;
}

// VEXA3 line records of the same polygons, to the size.
std::vector<unsigned char> ReadBenchVexa3(size_t size)
{
    std::vector<unsigned char> out;
    // Only whole records that still fit are added, so the size is never passed: 10,485,760 bytes
    // take 283,398 records of 37 bytes and stay 34 bytes short.
    for (long n = 0; out.size() + 37 <= size; ++n) {
        // The same grid as the CAD records with numbers a thousand times larger: pitch 28 and
        // radius 10 here, 0.028 and 0.01 there.
        const float cx = 15 + (n / 20 % 100) * 28.0f;
        const float cy = 15 + (n / 2000 % 50) * 28.0f;
        const double a0 = 2 * 3.14159265358979 * (n % 20) / 20;
        const double a1 = 2 * 3.14159265358979 * (n % 20 + 1) / 20;
        const float v[4] = {cx + 10 * static_cast<float>(std::cos(a0)), cy + 10 * static_cast<float>(std::sin(a0)),
                            cx + 10 * static_cast<float>(std::cos(a1)), cy + 10 * static_cast<float>(std::sin(a1))};
        unsigned char record[37] = {};
        record[7] = 1;
        // Four floats of 4 bytes each fill bytes 12 to 27 of the record.
        std::memcpy(record + 12, v, sizeof v);
        ReadBenchPut(out, record, sizeof record);
    }
    return out;
}

// Times are in milliseconds. Each step also leaves a count: parse the commands, build the
// elements, part the islands.
struct ReadBenchTimes {
    double parse = 0;
    double build = 0;
    double part = 0;
    int commands = 0;
    int elements = 0;
    int islands = 0;
};

ReadBenchTimes ReadBenchRun(NcProgramReader& reader, std::vector<String>* lines,
                            const std::vector<unsigned char>* bytes)
{
    ReadBenchTimes t;
    auto begin = std::chrono::steady_clock::now();
    // lines decides the way: when it is given bytes is not looked at, and when it is null bytes
    // must be given.
    t.commands = lines ? reader.parseText(*lines, nullptr, false) : reader.parseBinary(*bytes, nullptr);
    t.parse = ReadBenchSince(begin);
    begin = std::chrono::steady_clock::now();
    // The steps hand nothing to each other here; what one leaves for the next is kept in the
    // reader. They must run in this order, and each file gets a reader of its own.
    t.elements = reader.buildElements();
    t.build = ReadBenchSince(begin);
    begin = std::chrono::steady_clock::now();
    int material = -1, gauge = -1, quantity = 1;
    // The part is freed when the function returns, after t.part was taken, so its destruction is
    // not in the time.
    std::unique_ptr<Part> part(reader.makePart(material, gauge, quantity, true, 1));
    t.part = ReadBenchSince(begin);
    // Without a part the contour count is 0.
    t.islands = part ? part->islandCount() : 0;
    return t;
}

void ReadBenchPrint(const char* what, const ReadBenchTimes& t)
{
    std::printf("%s: parse %.0f ms, build elements %.0f ms (together %.0f ms), make part %.0f ms; %d commands, "
                "%d elements, %d contours\n",
                what, t.parse, t.build, t.parse + t.build, t.part, t.commands, t.elements, t.islands);
}

}

int main(int argc, char** argv)
{
    String folder;
    const String zoviz = BenchPluginPath(argc, argv, "zovizpost.VPL", folder);
    const String plugins = FolderPart(zoviz.c_str(), false);
    auto* database = new Database;
    SetCurrentDatabase(database);
    Machine machine;
    machine.name = "Bench";
    machine.sizeX = 3000;
    machine.sizeY = 1500;
    machine.ncDecimals = 2;

    // 100,000 lines: 5,000 contours of a traverse, tool on, 18 moves and tool off.
    std::vector<String> lines;
    // Each pass adds 20 lines: the traverse, M04, 17 moves and M03. The size is tested once a
    // contour and so ends at exactly 100,000 after 5,000 contours, which fill the grid of 100 by
    // 50 once. The farthest points, 2797 and 1397, stay on the 3000 by 1500 machine.
    for (int c = 0; lines.size() < 100000; ++c) {
        const double cx = 15 + (c % 100) * 28.0;
        const double cy = 15 + (c / 100 % 50) * 28.0;
        char text[64];
        std::snprintf(text, sizeof text, "G00X%.3fY%.3f", cx + 10, cy);
        lines.emplace_back(text);
        lines.emplace_back("M04");
        for (int i = 1; i <= 17; ++i) {
            const double a = 2 * 3.14159265358979 * i / 17;
            std::snprintf(text, sizeof text, "G01X%.3fY%.3f", cx + 10 * std::cos(a), cy + 10 * std::sin(a));
            lines.emplace_back(text);
        }
        lines.emplace_back("M03");
    }
    // Set before the reader is made, because the reader's plug-in is checked right after its
    // construction.
    machine.pluginPath = zoviz;
    {
        // The enclosing block ends this reader before pluginPath is changed for the next file.
        NcProgramReader reader(&machine, false);
        if (reader.plugin().created() != 1) {
            std::fprintf(stderr, "cannot load %s\n", zoviz.c_str());
            return 1;
        }
        ReadBenchPrint("word-address program of 100,000 lines", ReadBenchRun(reader, &lines, nullptr));
    }

    // Both filters share the one machine; each call points it at another plug-in and makes a new
    // reader. False means the plug-in could not be loaded.
    auto binary = [&](const char* filter, const char* kind, const std::vector<unsigned char>& bytes) {
        machine.pluginPath = plugins.plus(filter);
        NcProgramReader reader(&machine, false);
        if (reader.plugin().created() != 1) {
            std::fprintf(stderr, "cannot load %s\n", filter);
            return false;
        }
        char what[64];
        std::snprintf(what, sizeof what, "%s of %.1f MB", kind, bytes.size() / 1048576.0);
        ReadBenchPrint(what, ReadBenchRun(reader, nullptr, &bytes));
        return true;
    };
    // The CAD drawing goes first; if its filter does not load, the VEXA3 bytes are not even built
    // and the program ends with 1.
    if (!binary("cadpost.VPL", "CAD drawing", ReadBenchCad(10u << 20)) ||
        !binary("vexa3post.VPL", "VEXA3 file", ReadBenchVexa3(10u << 20)))
        return 1;
    // Cleared before the delete, so that the current database is not left pointing at a freed one.
    SetCurrentDatabase(nullptr);
    delete database;
    return 0;
}
