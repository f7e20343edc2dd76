#pragma once
// The rectangular fittings' tests: their classes installed and registered once, and a fixture that makes an
// item of a class for a pattern number, owned by the test owner, calculated and given dimension and option
// values.

#include "foundation/tests/ArchiveTestKit.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "items/model/tests/ItemTestKit.h"
#include "items/rectangular/RectangularItemClasses.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace itemtest {

using IndexValues = std::vector<std::pair<int, double>>;

class RectangularItemTest : public ItemTest {
protected:
    void SetUp() override
    {
        ItemTest::SetUp();
        static bool installed = [] {
            InstallRectangularItemClasses();
            RegisterItemClasses();
            return true;
        }();
        (void)installed;
    }

    // An item of class T; withOwner false leaves it without a job item.
    template <class T>
    std::unique_ptr<T> make(int pattern, const IndexValues& parameters = {}, const IndexValues& options = {},
                            bool withOwner = true)
    {
        auto item = std::make_unique<T>(pattern);
        if (withOwner)
            item->setOwner(&owner);
        item->ensureCalculated();
        for (const auto& [n, value] : parameters)
            item->parameter(n)->value = value;
        for (const auto& [k, value] : options)
            item->option(k)->value = value;
        return item;
    }

    TestOwner owner;
};

// The item written to a scratch file and read back through the class table as a T (none when the record
// does not come back as one), not yet calculated: a test sees the stored version before it upgrades.
template <class T>
std::unique_ptr<T> ReadBackAs(Item& item, const char* scratchName)
{
    const std::string path = archivetest::ScratchPath(scratchName);
    {
        Archive archive(path.c_str(), ArchiveWrite);
        if (archive.writeObject(&item) != 1 || archive.close() != 1)
            return nullptr;
    }
    std::unique_ptr<Item> read;
    {
        Archive archive(path.c_str(), ArchiveRead);
        read.reset(archive.readObjectAs<Item>());
    }
    DeleteFileA(path.c_str());
    if (!dynamic_cast<T*>(read.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(read.release()));
}

// Every island of every finished part closes on its start.
inline bool AllIslandsClosed(Item& item)
{
    for (Part* part : item.parts)
        for (Island* island : part->islands)
            if (!island->isClosed(true))
                return false;
    return true;
}

} // namespace itemtest
