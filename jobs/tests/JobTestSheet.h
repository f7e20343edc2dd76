#pragma once
// A sheet for the job tests: what the job asks of nesting's sheets, stored as a name, a count, a kind word,
// an NC number and the machines holding its NC programs. Its io can be told to fail while writing, which
// stands for a write that breaks after the backup was made.

#include "foundation/TypeRegistry.h"
#include "jobs/JobSheet.h"

#include <string>
#include <vector>

namespace jobtest {

class TestSheet : public JobSheet {
public:
    static constexpr int32_t TypeId = 99021001;

    TestSheet() = default;
    TestSheet(const char* sheetNameText, int countValue) : name(sheetNameText), pieces(countValue) {}

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override
    {
        if (archive.isWriting() && failWriting)
            archive.failDamaged();
        archive.ioString(name);
        archive.ioInt(pieces);
        archive.ioInt(kind);
        archive.ioInt(nc);
        archive.ioInt(sourceIndex);
        int machines = int(programs.size());
        archive.ioCount(machines, 4);
        if (archive.isReading())
            programs.assign(size_t(machines), std::string());
        for (std::string& machine : programs) {
            String text(machine.c_str());
            archive.ioString(text);
            machine = text.c_str();
        }
        return archive.endBlock();
    }
    int prepareForSave(const Job&) override
    {
        ++prepared;
        return 1;
    }
    int afterRead(Job&, int fileTypeId) override
    {
        typeSeen = fileTypeId;
        return 1;
    }
    void remapRecords(DatabaseMerger&) override {}
    int count() const override { return pieces; }
    int kindWord() const override { return kind; }
    int ncProgramCount() const override { return int(programs.size()); }
    String ncProgramMachine(int index) const override { return String(programs.at(size_t(index)).c_str()); }
    void removeNcProgram(int index) override { programs.erase(programs.begin() + index); }
    void resetNcName() override { nc = -1; }
    int ncNumber() const override { return nc; }
    void setNcNumber(int number) override { nc = number; }
    String sheetName() const override { return name; }
    String outlineName() const override { return name; }
    void setName(const char* text, int) override { name = text; }
    int acquirePartList(int) override { return ++listUses; }
    void releasePartList() override { --listUses; }
    int partListHeld() const override { return listUses > 0 ? 1 : 0; }
    int compareByKey(const JobSheet& other, int) const override
    {
        return strcmp(name.c_str(), static_cast<const TestSheet&>(other).name.c_str());
    }

    static void Register()
    {
        static bool done = [] {
            RegisterType<TestSheet>(TypeId);
            return true;
        }();
        (void)done;
    }

    String name;
    int32_t pieces = 1;
    int32_t kind = 1;
    int32_t nc = 0;
    std::vector<std::string> programs;
    bool failWriting = false;
    int prepared = 0;
    int typeSeen = 0;
    int listUses = 0;
};

} // namespace jobtest
