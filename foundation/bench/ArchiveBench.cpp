// Archive write and read speed for 100,000 small nested objects, beside a raw read of the same bytes, with
// 10 and with 450 registered types (about as many as the whole program registers): the type lookup of every
// block must not slow the reading as the registrations grow.

#include "foundation/Archive.h"
#include "foundation/File.h"
#include "foundation/TypeRegistry.h"

#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

class BenchLeaf : public Persistent {
public:
    static constexpr int32_t TypeId = 9200001;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& a) override
    {
        a.ioInt(index);
        a.ioDouble(x);
        a.ioDouble(y);
        a.endFixedPart();
        a.ioString(name);
        return a.endBlock();
    }
    int index = 0;
    double x = 0, y = 0;
    String name;
};

class BenchGroup : public Persistent {
public:
    static constexpr int32_t TypeId = 9200002;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& a) override
    {
        a.ioInt(id);
        a.endFixedPart();
        int count = int(leaves.size());
        a.ioCount(count);
        if (a.isWriting()) {
            for (auto& leaf : leaves)
                a.writeObject(leaf.get());
        } else {
            leaves.clear();
            leaves.reserve(size_t(count));
            for (int i = 0; i < count; ++i) {
                BenchLeaf* leaf = a.readObjectAs<BenchLeaf>();
                if (!leaf)
                    break;
                leaves.emplace_back(leaf);
            }
        }
        return a.endBlock();
    }
    int id = 0;
    std::vector<std::unique_ptr<BenchLeaf>> leaves;
};

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return double(t.QuadPart) / double(frequency.QuadPart);
}

// A class that only fills the registry.
class Filler : public Persistent {
public:
    int32_t typeId() const override { return 9300000; }
};

struct Figures {
    double write = 1e9, read = 1e9, raw = 1e9;
    uint32_t bytes = 0;
};

// The two classes of the file are registered first, so that any search from the newest registration would
// meet them last.
void RegisterTypes(int registered)
{
    TypeRegistry& registry = GetTypeRegistry();
    registry.clear();
    RegisterType<BenchLeaf>(BenchLeaf::TypeId);
    RegisterType<BenchGroup>(BenchGroup::TypeId);
    for (int i = 2; i < registered; ++i)
        RegisterType<Filler>(9300000 + i);
}

// One round of writing, reading and reading raw; the best times are kept.
bool Round(const std::vector<std::unique_ptr<BenchGroup>>& groups, const std::string& path, Figures& best)
{
    double start = Now();
    {
        Archive a(path.c_str(), ArchiveWrite, 1);
        for (auto& group : groups)
            a.writeObject(group.get());
        best.bytes = a.tell();
        if (!a.close()) {
            std::printf("write failed\n");
            return false;
        }
    }
    best.write = std::min(best.write, Now() - start);

    start = Now();
    {
        // The end of the file ends the loop; it is no error worth a box here.
        Archive a(path.c_str(), ArchiveRead, 1, ArchiveEndOfFile);
        int read = 0;
        while (std::unique_ptr<Persistent> group{a.readObjectOrSkip()})
            ++read;
        if (read != 1000 || (a.errorBits() & ~ArchiveEndOfFile)) {
            std::printf("read failed (%d groups, error %d)\n", read, a.errorBits());
            return false;
        }
    }
    best.read = std::min(best.read, Now() - start);

    start = Now();
    {
        File file(path.c_str());
        file.open(FileRead);
        std::vector<char> window(65536);
        while (file.read(window.data(), int(window.size())) > 0) {
        }
    }
    best.raw = std::min(best.raw, Now() - start);
    return true;
}

} // namespace

int main()
{
    // 1,000 groups of 99 leaves: 100,000 objects.
    std::vector<std::unique_ptr<BenchGroup>> groups;
    for (int g = 0; g < 1000; ++g) {
        auto group = std::make_unique<BenchGroup>();
        group->id = g;
        for (int i = 0; i < 99; ++i) {
            auto leaf = std::make_unique<BenchLeaf>();
            leaf->index = i;
            leaf->x = g * 0.5;
            leaf->y = i * 0.25;
            leaf->name.format("P%d-%d", g, i);
            group->leaves.push_back(std::move(leaf));
        }
        groups.push_back(std::move(group));
    }
    const double objects = 1000.0 * 100.0;

    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string path = std::string(temp) + "archive-bench.bin";

    // The two registries take turns, round by round, so that other work on the machine weighs on both alike.
    const int counts[] = {10, 450};
    Figures figures[2];
    for (int round = 0; round < 9; ++round) {
        for (int k = 0; k < 2; ++k) {
            RegisterTypes(counts[k]);
            if (!Round(groups, path, figures[k]))
                return 1;
        }
    }
    DeleteFileA(path.c_str());

    double mb = figures[0].bytes / 1e6;
    std::printf("Archive benchmark: %.0f nested objects, %.2f MB (best of 9)\n", objects, mb);
    for (int k = 0; k < 2; ++k) {
        const Figures& f = figures[k];
        std::printf("%d registered types\n", counts[k]);
        std::printf("  write    %8.1f ms  %8.1f MB/s  %10.0f objects/s\n", f.write * 1e3, mb / f.write, objects / f.write);
        std::printf("  read     %8.1f ms  %8.1f MB/s  %10.0f objects/s\n", f.read * 1e3, mb / f.read, objects / f.read);
        std::printf("  raw read %8.1f ms  %8.1f MB/s\n", f.raw * 1e3, mb / f.raw);
    }
    const double slower = (figures[1].read / figures[0].read - 1.0) * 100.0;
    std::printf("read with 450 types against 10: %+.1f %% time (%.1f against %.1f MB/s)\n", slower,
                mb / figures[1].read, mb / figures[0].read);
    return 0;
}
