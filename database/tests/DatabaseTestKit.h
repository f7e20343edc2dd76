#pragma once
// Helpers of the database tests: the classes and dictionary registered once, a scratch database folder
// with a database of its own made current, and a small table type that tests register for a member of
// their choosing.

#include "database/Database.h"
#include "database/DatabaseCheckReport.h"
#include "database/DatabaseHooks.h"
#include "database/DatabaseMerger.h"
#include "database/DatabaseTableType.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "database/PersistentClasses.h"
#include "foundation/Archive.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/ProgramPaths.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace dbtest {

// The classes and the built dictionary, once per test program.
inline void Prepare()
{
    static bool done = [] {
        RegisterFrameworkTypes();
        RegisterPersistentClasses();
        // Report columns are document classes, registered above the database at start-up.
        RegisterType<FilterTerm>(FilterTerm::TypeId);
        RegisterType<FieldElement>(FieldElement::TypeId);
        String path(BINARY_DIR "/diction.ary");
        TheDictionary().openWithLanguage(path.c_str(), Dictionary::BaseLanguage);
        return true;
    }();
    (void)done;
}

using testkit::Messages;
using testkit::ReadBytes;
using testkit::ScratchFolder;
using testkit::WriteBytes;

// A scratch folder that is the database folder and the working folder, and a database of its own that is
// current meanwhile; the hooks are put back afterwards.
class DatabaseFolderTest : public ::testing::Test {
protected:
    ScratchFolder folder;
    Messages messages;
    Database* db = nullptr;
    std::string savedWorking = WorkingFolder();

    void SetUp() override
    {
        Prepare();
        UseFolder(folder.withoutSlash().c_str());
        SetWorkingFolder(folder.path.c_str());
        db = new Database;
        SetCurrentDatabase(db);
    }
    void TearDown() override
    {
        SetCurrentDatabase(nullptr);
        delete db;
        SetWorkingFolder(savedWorking.c_str());
        TheProgramPaths().reset();
        TheDatabaseHooks() = DatabaseHooks();
    }
    static void UseFolder(const char* databaseFolder)
    {
        ProgramPaths& paths = TheProgramPaths();
        paths.reset();
        paths.addPath(PathDatabase, databaseFolder);
        paths.loaded = 1;
    }
    String path(const char* name) const { return folder / name; }
    bool exists(const char* name) const { return FileExists(path(name).c_str()); }
};

// A table of named records with their origins; an empty name is an empty slot. Its class id is chosen
// per member so that a block shows whose it is.
class TestTable : public Persistent {
public:
    explicit TestTable(int32_t id) : id(id) {}
    int32_t typeId() const override { return id; }
    int io(Archive& archive) override
    {
        fileTypeSeen = archive.fileType();
        int count = int(names.size());
        archive.ioCount(count, 8);
        if (archive.isReading()) {
            names.assign(std::size_t(count), "");
            origins.assign(std::size_t(count), "");
        }
        for (int i = 0; i < count; ++i) {
            String name(names[std::size_t(i)].c_str());
            String origin(origins[std::size_t(i)].c_str());
            archive.ioString(name);
            archive.ioString(origin);
            names[std::size_t(i)] = name.c_str();
            origins[std::size_t(i)] = origin.c_str();
        }
        return archive.endBlock();
    }
    void add(const char* name, const char* origin = "")
    {
        names.push_back(name);
        origins.push_back(origin);
    }

    int32_t id;
    std::vector<std::string> names;
    std::vector<std::string> origins;
    int fileTypeSeen = 0;
    std::vector<int> readReasons;
};

constexpr int32_t TestTableId = 99000000;

// A registered test table for one member, withdrawn again at the end of the test.
template <int Member> class TestTableRegistration {
public:
    explicit TestTableRegistration(const char* fileName, DatabaseTableType extra = DatabaseTableType())
    {
        type = extra;
        type.create = [] { return static_cast<Persistent*>(new TestTable(TestTableId + Member)); };
        type.fileName = fileName;
        static bool known = [] {
            GetTypeRegistry().add([](int32_t id) { return static_cast<Persistent*>(new TestTable(id)); },
                                  TestTableId + Member);
            return true;
        }();
        (void)known;
        RegisterDatabaseTable(DatabaseMember(Member), &type);
    }
    ~TestTableRegistration() { RegisterDatabaseTable(DatabaseMember(Member), nullptr); }
    TestTableRegistration(const TestTableRegistration&) = delete;
    TestTableRegistration& operator=(const TestTableRegistration&) = delete;

    static TestTable& of(Database& db) { return *static_cast<TestTable*>(db.member(Member)); }

    DatabaseTableType type;
};

// The parts of the first block of an archive file written with a file-type id: the bytes of each part.
inline std::vector<std::string> BlockParts(const std::string& bytes)
{
    std::vector<std::string> parts;
    auto word = [&](std::size_t at) {
        uint32_t value = 0;
        if (at + 4 <= bytes.size())
            std::memcpy(&value, bytes.data() + at, 4);
        return value;
    };
    std::size_t at = 12;                 // file type, block tag, double tag
    uint32_t total = word(at + 4);
    std::size_t blockEnd = at + 8 + total;
    at += 8;
    while (at + 4 <= blockEnd) {
        uint32_t length = word(at);
        parts.push_back(bytes.substr(at + 4, length));
        at += 4 + length;
    }
    return parts;
}

inline int32_t WordAt(const std::string& bytes, std::size_t at)
{
    int32_t value = 0;
    if (at + 4 <= bytes.size())
        std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// A table type whose hooks keep the report, delete and compaction rules of a mergeable table.
inline DatabaseTableType Mergeable()
{
    DatabaseTableType type;
    type.reportOrigins = [](Persistent& member, DatabaseCheckReport& report) {
        auto& table = static_cast<TestTable&>(member);
        int added = 0;
        int good = 0;
        for (std::size_t i = 0; i < table.names.size(); ++i) {
            good += !table.names[i].empty();
            if (!table.origins[i].empty())
                added += report.add(table.origins[i].c_str(), 0, "Seams");
        }
        report.addCounts("Seams", good, int(table.names.size()) - good);
        return added;
    };
    type.deleteOrigin = [](Persistent& member, const char* origin) {
        auto& table = static_cast<TestTable&>(member);
        int deleted = 0;
        for (std::size_t i = 0; i < table.names.size(); ++i)
            if (!table.names[i].empty() && _stricmp(table.origins[i].c_str(), origin) == 0) {
                table.names[i].clear();
                table.origins[i].clear();
                ++deleted;
            }
        return deleted;
    };
    type.passAll = [](Persistent& member, DatabaseMerger& merger) {
        auto& table = static_cast<TestTable&>(member);
        auto& target = static_cast<TestTable&>(*merger.targetDatabase().member(MemberSeams));
        int passed = 0;
        for (std::size_t i = 0; i < table.names.size(); ++i)
            if (!table.names[i].empty()) {
                target.add(table.names[i].c_str(), table.origins[i].c_str());
                ++passed;
            }
        return passed;
    };
    type.takeRecords = [](Persistent& member, Persistent& temporary) {
        auto& table = static_cast<TestTable&>(member);
        auto& target = static_cast<TestTable&>(temporary);
        int removed = int(table.names.size() - target.names.size());
        table.names.swap(target.names);
        table.origins.swap(target.origins);
        target.names.clear();
        target.origins.clear();
        return removed;
    };
    type.ensureDefaults = [](Persistent& member, Database&) {
        auto& table = static_cast<TestTable&>(member);
        if (table.names.empty())
            table.add("Default");
    };
    type.afterRead = [](Persistent& member, Database&, int reason) {
        static_cast<TestTable&>(member).readReasons.push_back(reason);
    };
    return type;
}

// A seam-like table with records merged in from two files (one named in two spellings) among one of its
// own: Own, Merged A (JOB1), Merged B (job1), Other (JOB2).
inline void FillMergedRecords(TestTable& table)
{
    table.names.clear();
    table.origins.clear();
    table.add("Own");
    table.add("Merged A", "JOB1");
    table.add("Merged B", "job1");
    table.add("Other", "JOB2");
}

}  // namespace dbtest

namespace dbtest {

// One record as the only object of a file; answers the file's bytes.
inline std::string WriteRecord(const char* name, Persistent& record, int fileType = 1)
{
    {
        Archive archive(name, ArchiveWrite, fileType);
        EXPECT_EQ(archive.ioObject(&record), 1);
    }
    return ReadBytes(name);
}

inline int ReadRecord(const char* name, Persistent& record, int fileType = 1)
{
    Archive archive(name, ArchiveRead, fileType);
    return archive.ioObject(&record) && archive.error() == 0;
}

// A stored record of a class another subsystem owns, stood in for by a text and a number.
class StoredNote : public Persistent {
public:
    explicit StoredNote(int32_t id, const char* text = "", int32_t number = 0) : id(id), text(text), number(number) {}
    int32_t typeId() const override { return id; }
    int io(Archive& archive) override
    {
        archive.ioString(text);
        archive.ioInt(number);
        return archive.endBlock();
    }
    int32_t id;
    String text;
    int32_t number;
};

inline void RegisterStoredNote(int32_t id)
{
    GetTypeRegistry().add([](int32_t typeId) { return static_cast<Persistent*>(new StoredNote(typeId)); }, id);
}

}  // namespace dbtest
