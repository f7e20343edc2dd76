#pragma once
// Helpers of the machine tests: the classes registered once, a scratch database folder with a database of
// its own, a small material table behind the material look-up, and files written from hand-made bytes.

#include "database/DatabaseTableType.h"
#include "database/tests/DatabaseTestKit.h"
#include "foundation/tests/ArchiveTestKit.h"
#include "geometry/GeometryClasses.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "tables/machines/MachineTables.h"
#include "tables/machines/MaterialLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace machinetest {

using archivetest::Block;
using archivetest::Bytes;
using archivetest::Header;
using dbtest::Messages;
using dbtest::ScratchFolder;

inline void Prepare()
{
    static bool done = [] {
        dbtest::Prepare();
        // The lead records embed the geometry's leads and shapes, as at the program's start-up.
        RegisterGeometryClasses();
        RegisterMachineTables();
        return true;
    }();
    (void)done;
}

// A material table of a few materials, each with gauges (thickness and gauge number), behind the look-up.
struct TestMaterial {
    const char* name;
    std::vector<std::pair<double, int>> gauges;
};

inline std::vector<TestMaterial>& TestMaterials()
{
    static std::vector<TestMaterial> materials;
    return materials;
}

class TestMaterialTable {
public:
    explicit TestMaterialTable(std::vector<TestMaterial> materials) : saved(TheMaterialLookup())
    {
        TestMaterials() = std::move(materials);
        MaterialLookup& lookup = TheMaterialLookup();
        lookup.lookup = [](int material, int gauge, const char*& name, double& thickness) {
            auto& list = TestMaterials();
            if (material < 0 || std::size_t(material) >= list.size() || gauge < 0
                || std::size_t(gauge) >= list[std::size_t(material)].gauges.size())
                return false;
            name = list[std::size_t(material)].name;
            thickness = list[std::size_t(material)].gauges[std::size_t(gauge)].first;
            return true;
        };
        lookup.findGauge = [](const char* name, double thickness, int& material, int& gauge) {
            auto& list = TestMaterials();
            for (std::size_t m = 0; m < list.size(); ++m) {
                if (_stricmp(list[m].name, name) != 0)
                    continue;
                for (std::size_t g = 0; g < list[m].gauges.size(); ++g)
                    if (std::fabs(list[m].gauges[g].first - thickness) <= 0.0005) {
                        material = int(m);
                        gauge = int(g);
                        return true;
                    }
            }
            return false;
        };
        lookup.gaugeText = [](int material, int gauge, String& text) {
            text.format("%i", TestMaterials()[std::size_t(material)].gauges[std::size_t(gauge)].second);
            return true;
        };
        lookup.materialCount = []() { return int(TestMaterials().size()); };
        lookup.gaugeCount = [](int material) {
            auto& list = TestMaterials();
            return material >= 0 && std::size_t(material) < list.size()
                       ? int(list[std::size_t(material)].gauges.size())
                       : 0;
        };
    }
    ~TestMaterialTable() { TheMaterialLookup() = saved; }
    TestMaterialTable(const TestMaterialTable&) = delete;
    TestMaterialTable& operator=(const TestMaterialTable&) = delete;

private:
    MaterialLookup saved;
};

// A scratch database folder, current database and the machine tables registered.
class MachineFolderTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        Prepare();
        DatabaseFolderTest::SetUp();
    }

    // Writes bytes to a file of the database folder, making its folders.
    void put(const char* relative, const Bytes& bytes) const
    {
        put(relative, std::string(bytes.v.begin(), bytes.v.end()));
    }
    void put(const char* relative, const std::string& bytes) const
    {
        String full = path(relative);
        File(FolderPart(full.c_str(), false)).createFolder();
        ASSERT_TRUE(dbtest::WriteBytes(full.c_str(), bytes)) << relative;
    }
    std::string bytesOf(const char* relative) const { return dbtest::ReadBytes(path(relative).c_str()); }

    // The file cut at every length short of its own: each load (answering 1 when read) must tell about it
    // once and read nothing, and the next save (answering 1 when written) must set it aside unchanged first.
    // The whole file loads quietly; the caller checks what it holds.
    template <class Load, class Save>
    void expectEveryCutSetAside(const char* name, const Bytes& whole, Load load, Save save)
    {
        const std::string bytes(whole.v.begin(), whole.v.end());
        const String aside = SetAsideName(path(name).c_str());
        for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
            SCOPED_TRACE(testing::Message() << name << " cut to " << cut << " of " << bytes.size() << " bytes");
            put(name, bytes.substr(0, cut));
            const std::size_t told = messages.count();
            EXPECT_EQ(load(), 0);
            EXPECT_EQ(messages.count(), told + 1);
            // Loading is what depends on where the file ends; setting aside is one path for every cut, so
            // it is tried on a stride (and the ends) to keep the run short.
            if (cut % 61 == 0 || cut + 1 == bytes.size()) {
                EXPECT_EQ(save(), 1);
                EXPECT_TRUE(dbtest::ReadBytes(aside.c_str()) == bytes.substr(0, cut)) << "set aside unchanged";
                DeleteFileA(aside.c_str());
            }
        }
        put(name, bytes);
        const std::size_t told = messages.count();
        EXPECT_EQ(load(), 1);
        EXPECT_EQ(messages.count(), told);
    }
    // Every file below the database folder, relative and sorted.
    std::vector<std::string> allFiles() const
    {
        std::vector<std::string> files;
        collect(folder.withoutSlash(), "", files);
        std::sort(files.begin(), files.end());
        return files;
    }

private:
    static void collect(const String& base, const std::string& relative, std::vector<std::string>& files)
    {
        WIN32_FIND_DATAA entry;
        String pattern(base);
        pattern.append("/*");
        HANDLE handle = FindFirstFileA(pattern.c_str(), &entry);
        if (handle == INVALID_HANDLE_VALUE)
            return;
        do {
            std::string name = entry.cFileName;
            if (name == "." || name == "..")
                continue;
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                collect(base.plus("/").plus(name.c_str()), relative + name + "/", files);
            else
                files.push_back(relative + name);
        } while (FindNextFileA(handle, &entry));
        FindClose(handle);
    }
};

// A hand-made file and our rewrite of it, left for cmp (a tool we did not write) to compare.
inline void KeepForCmp(const char* kind, const std::string& golden, const std::string& rewritten)
{
    String folder(BINARY_DIR "/tables/machines/golden/");
    File(folder).createFolder();
    dbtest::WriteBytes(folder.plus(kind).plus(".golden").c_str(), golden);
    dbtest::WriteBytes(folder.plus(kind).plus(".rewritten").c_str(), rewritten);
}

inline std::vector<std::string> Texts(const std::vector<String>& list)
{
    std::vector<std::string> texts;
    for (const String& text : list)
        texts.push_back(text.c_str());
    return texts;
}

// A custom lead's shape: one straight piece of that length along +x from the attach point.
inline IslandPath* StraightLeadShape(double length)
{
    auto* shape = new IslandPath("CT");
    shape->append(new LineElement(0, 0, length, 0));
    return shape;
}

// Every MessageBox text shown that starts with the dictionary text of number `message`.
inline bool ShowedStartingWith(const Messages& messages, int message)
{
    std::string start = TheDictionary().text(message);
    for (std::size_t i = 0; i < messages.count(); ++i)
        if (messages[i].text.compare(0, start.size(), start) == 0)
            return true;
    return false;
}

// Whether some message shown holds the text.
inline bool SomeMessageHolds(const Messages& messages, const std::string& part)
{
    for (std::size_t i = 0; i < messages.count(); ++i)
        if (messages[i].text.find(part) != std::string::npos)
            return true;
    return false;
}

}  // namespace machinetest
