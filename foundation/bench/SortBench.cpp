// Times the pointer array's sort against std::sort on the same elements: random keys, already sorted,
// reversed and all equal. The array's pivot is the last element of each range, so ordered input costs
// quadratic time; the figures show by how much.
// Usage: bench_SortBench [count]   (default 100,000)

#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Record {
    int key;
};

int KeyLess(const Record* a, const Record* b) { return a->key < b->key; }

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<Record> Input(const char* shape, int n)
{
    std::mt19937 random(12345);
    std::vector<Record> records(static_cast<std::size_t>(n));
    std::string_view kind = shape;
    for (int i = 0; i < n; ++i) {
        int key = 42;
        if (kind == "random")
            key = int(random() % 1000000);
        else if (kind == "sorted")
            key = i;
        else if (kind == "reversed")
            key = n - i;
        records[static_cast<std::size_t>(i)].key = key;
    }
    return records;
}

bool Ascending(Record* const* begin, Record* const* end)
{
    return std::is_sorted(begin, end, [](const Record* a, const Record* b) { return a->key < b->key; });
}

} // namespace

int main(int argc, char** argv)
{
    int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (n < 1)
        n = 100000;
    std::printf("Sorting %d pointers by an int key (condition through a function pointer in both)\n\n", n);
    std::printf("%-10s %16s %16s %16s\n", "input", "DynPtrArray ms", "CursorList ms", "std::sort ms");

    for (const char* shape : {"random", "sorted", "reversed", "equal"}) {
        std::vector<Record> records = Input(shape, n);

        DynPtrArray<Record> array(false);
        array.setSize(n);
        for (int i = 0; i < n; ++i)
            array.at(i) = &records[static_cast<std::size_t>(i)];
        array.setCondition(KeyLess);
        auto start = Clock::now();
        array.sort();
        double arrayMs = Milliseconds(start);
        bool arrayOk = Ascending(array.begin(), array.end());

        CursorList<Record> list;
        for (const Record& r : records)
            list.insertAt(r, -1);
        list.setCondition([](const Record* a, const Record* b) { return int(a->key < b->key); });
        start = Clock::now();
        list.sort();
        double listMs = Milliseconds(start);
        bool listOk = std::is_sorted(list.begin(), list.end(), [](const Record& a, const Record& b) { return a.key < b.key; });

        std::vector<Record*> reference;
        for (Record& r : records)
            reference.push_back(&r);
        int (*cond)(const Record*, const Record*) = KeyLess;
        start = Clock::now();
        std::sort(reference.begin(), reference.end(), [cond](const Record* a, const Record* b) { return cond(a, b) != 0; });
        double stdMs = Milliseconds(start);

        std::printf("%-10s %16.1f %16.1f %16.1f%s\n", shape, arrayMs, listMs, stdMs,
                    arrayOk && listOk ? "" : "   NOT SORTED");
    }
    return 0;
}
