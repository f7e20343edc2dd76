// Times reading a customer's parts list of 100,000 rows (a header of two dimensions, an option, area and
// order columns), and one of 100,000 rows where every 1,000th row is one dimension wider than any before it,
// so the whole list widens a hundred times while it is read.
// Usage: bench_PartsListReadBench [rows]

#include "foundation/bench/BenchTiming.h"
#include "jobs/PartsListImport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool WriteText(const std::string& path, const std::string& text)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    char folder[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, folder);
    const std::string plain = std::string(folder) + "bench-parts-list.csv";
    const std::string widening = std::string(folder) + "bench-parts-list-wide.csv";
    std::string text = "REVISION=A\nNAME,DIM,DIM,OPTION,AREA,ORDER\n";
    std::string wide = "NAME,DIM\n";
    for (int i = 0; i < rows; ++i) {
        text += "P" + std::to_string(i) + "," + std::to_string(100 + i % 900) + ".5," + std::to_string(200 + i % 50) +
                "," + std::to_string(i % 3) + ",0." + std::to_string(i % 10) + ",ORD-" + std::to_string(i) + "\n";
        wide += "W" + std::to_string(i);
        for (int k = 0; k <= i / 1000; ++k)
            wide += "," + std::to_string(k + 1);
        wide += "\n";
    }
    if (!WriteText(plain, text) || !WriteText(widening, wide)) {
        std::fprintf(stderr, "bench_PartsListReadBench: the lists could not be written\n");
        return 1;
    }
    for (const auto& [label, path] : {std::pair{"plain", plain}, std::pair{"widening", widening}}) {
        PartsListImport list;
        int answer = 0;
        const double ms = BestMilliseconds(3, [&] { answer = list.read(path.c_str()); });
        std::printf("read %s: %d rows, %d dimension columns, %ld bytes, %.1f ms (answer %d)\n", label,
                    list.rows.count(), list.dimensionColumnCount(), FileBytes(path), ms, answer);
    }
    DeleteFileA(plain.c_str());
    DeleteFileA(widening.c_str());
    return 0;
}
