// Times the pointer array's and the cursor list's sorts against std::sort on the same elements: random
// keys, sorted, reversed, nearly sorted (one pair exchanged), a sawtooth, an organ pipe and all equal (under
// a strict and a non-strict condition). Their pivot is the last element of each range; the guard against bad
// splits must keep every input within a small factor of std::sort, which the last columns show.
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
int KeyLessOrEqual(const Record* a, const Record* b) { return a->key <= b->key; }
// Read at run time, so that std::sort calls through the pointer as the containers do.
int (*volatile StrictCondition)(const Record*, const Record*) = KeyLess;

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::vector<Record> Input(std::string_view shape, int n)
{
    std::mt19937 random(12345);
    std::vector<Record> records(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        int key = 42;
        if (shape == "random")
            key = int(random() % 1000000);
        else if (shape == "sorted" || shape == "nearly")
            key = i;
        else if (shape == "reversed")
            key = n - i;
        else if (shape == "sawtooth")
            key = i % 1000;
        else if (shape == "organpipe")
            key = i < n / 2 ? i : n - i;
        records[static_cast<std::size_t>(i)].key = key;
    }
    if (shape == "nearly")
        std::swap(records[static_cast<std::size_t>(n / 3)], records[static_cast<std::size_t>(2 * n / 3)]);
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
    std::printf("Sorting %d pointers by an int key (condition through a function pointer in all three; best of 5)\n\n", n);
    std::printf("%-12s %14s %14s %14s %10s %10s\n", "input", "DynPtrArray ms", "CursorList ms", "std::sort ms",
                "array/std", "list/std");

    struct Row {
        const char* shape;
        const char* label;
        bool strict;
    } rows[] = {
        {"random", "random", true},       {"sorted", "sorted", true},       {"reversed", "reversed", true},
        {"nearly", "nearly", true},       {"sawtooth", "sawtooth", true},   {"organpipe", "organ pipe", true},
        {"equal", "equal <", true},       {"equal", "equal <=", false},
    };
    for (const Row& row : rows) {
        const std::vector<Record> input = Input(row.shape, n);
        int (*cond)(const Record*, const Record*) = row.strict ? KeyLess : KeyLessOrEqual;
        double arrayMs = 1e9, listMs = 1e9, stdMs = 1e9;
        bool sorted = true;
        // The best of five: other work on the machine only ever adds time.
        for (int round = 0; round < 5; ++round) {
            std::vector<Record> records = input;
            DynPtrArray<Record> array(false);
            array.setSize(n);
            for (int i = 0; i < n; ++i)
                array.at(i) = &records[static_cast<std::size_t>(i)];
            array.setCondition(cond);
            auto start = Clock::now();
            array.sort();
            arrayMs = std::min(arrayMs, Milliseconds(start));
            sorted = sorted && Ascending(array.begin(), array.end());

            CursorList<Record> list;
            for (const Record& r : records)
                list.insertAt(r, -1);
            list.setCondition(cond);
            start = Clock::now();
            list.sort();
            listMs = std::min(listMs, Milliseconds(start));
            sorted = sorted && std::is_sorted(list.begin(), list.end(),
                                              [](const Record& a, const Record& b) { return a.key < b.key; });

            // std::sort needs a strict condition: the strict one for every row.
            std::vector<Record*> reference;
            for (Record& r : records)
                reference.push_back(&r);
            int (*strict)(const Record*, const Record*) = StrictCondition;
            start = Clock::now();
            std::sort(reference.begin(), reference.end(),
                      [strict](const Record* a, const Record* b) { return strict(a, b) != 0; });
            stdMs = std::min(stdMs, Milliseconds(start));
        }
        std::printf("%-12s %14.1f %14.1f %14.1f %9.1fx %9.1fx%s\n", row.label, arrayMs, listMs, stdMs,
                    arrayMs / stdMs, listMs / stdMs, sorted ? "" : "   NOT SORTED");
    }
    return 0;
}
