#pragma once
// What the seam table tests share: a scratch database folder with its own current database, the seam
// classes and the real merger installed, seams made in one line, and the older "Seam.inf" built from
// its layout.

#include "database/DatabaseMerger.h"
#include "database/Setup.h"
#include "database/tests/DatabaseTestKit.h"
#include "geometry/GeometryClasses.h"
#include "tables/components/SeamTable.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace seamtest {

class SeamFolderTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        static bool registered = [] {
            RegisterSeamTable();
            RegisterGeometryClasses();
            return true;
        }();
        (void)registered;
        InstallDatabaseMerger();
    }
    static SeamTable& seams(Database& database) { return *static_cast<SeamTable*>(database.member(MemberSeams)); }
    SeamTable& seams() { return seams(*db); }
};

inline Seam* MakeSeam(const char* name, double m, double f, const char* origin = "")
{
    Seam* seam = new Seam(name, m, f);
    seam->origin = origin;
    return seam;
}

// Fills the table slot for slot; a null seam leaves the slot empty (none at the end: the table drops them).
inline void Fill(SeamTable& table, std::initializer_list<Seam*> list)
{
    table.clear();
    std::vector<int> empty;
    for (Seam* seam : list) {
        int index = table.add(seam ? seam : new Seam("gap"));
        if (!seam)
            empty.push_back(index);
    }
    for (int index : empty)
        table.remove(index);
}

inline std::vector<std::string> Names(const SeamTable& table)
{
    std::vector<std::string> names;
    for (int i = 1; i <= table.count(true); ++i)
        names.push_back(table.recordOrNull(i) ? table.recordOrNull(i)->name.c_str() : "");
    return names;
}

// One entry of "Seam.inf": the name as its counted field (length byte as given) and the five floats.
struct InfEntry {
    std::string name;
    float m, f, thickness, notchM, notchF;
    int lengthByte = -1;   // -1: the name's own length
};

inline std::string InfBytes(const std::vector<InfEntry>& entries)
{
    std::string bytes(SeamTable::LegacyFileSize, '\0');
    for (size_t i = 0; i < entries.size() && i < 60; ++i) {
        const InfEntry& e = entries[i];
        char* name = &bytes[i * 21];
        name[0] = char(e.lengthByte >= 0 ? e.lengthByte : int(e.name.size()));
        std::memcpy(name + 1, e.name.data(), std::min<size_t>(e.name.size(), 20));
        float values[5] = {e.m, e.f, e.thickness, e.notchM, e.notchF};
        std::memcpy(&bytes[1260 + i * 20], values, sizeof values);
    }
    return bytes;
}

} // namespace seamtest
