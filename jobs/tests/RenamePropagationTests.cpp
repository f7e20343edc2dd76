// Renamed records carried into a fixture catalogue and a fixture projects folder: which files are rewritten
// (and read back with the new names), which are left byte for byte (estimates, files open elsewhere, files
// nothing names, a damaged job, a folder that is no collection), and which locked item file is named.

#include "jobs/tests/JobRecordKit.h"

#include "database/Setup.h"
#include "foundation/CursorList.h"
#include "foundation/File.h"
#include "foundation/tests/TestKit.h"
#include "jobs/Job.h"
#include "jobs/RenamePropagation.h"
#include "tables/further/RenameSet.h"
#include "tables/further/SpecTable.h"
#include "tables/materials/SupplierItem.h"

#include <map>
#include <string>

namespace jobtest {
namespace {

// The fixture's parts depend on one order: SetUp fills the shop, itemFile and jobFile save files
// that name its records, renameRecords changes the records in place, and ItemNames and JobNames
// read a file back as one string to compare. Files have to be written before the renames, or they
// would already carry the new names.
class RenamePropagationTest : public JobRecordTest {
protected:
    void SetUp() override
    {
        JobRecordTest::SetUp();
        // SetUp runs for each test, but the function-local static is initialised once per process,
        // so the spec table is registered a single time.
        static bool registered = [] {
            RegisterSpecTable();
            return true;
        }();
        (void)registered;
        db->ensureDefaults();
        // As a running installation's: a job read must not load the tables from the folder over these.
        db->loaded = 1;
        FillShop();
    }
    // These accessors return references into the fixture's own database, so a rename made through
    // them is what a later file read resolves against.
    MaterialTable& materials() { return *MaterialsOf(*db); }
    SpecTable& specs() { return *SpecificationsOf(*db); }
    TimeTable& fabrication() { return *FabricationTimesOf(*db); }
    TimeTable& installation() { return *InstallationTimesOf(*db); }
    SupplierTable& suppliers() { return *SuppliersOf(*db); }

    static Material* Sheet(const char* name)
    {
        auto* material = new Material(MaterialSheet);
        material->name = name;
        // Item picks gauge index 0, so each sheet material needs at least this one gauge.
        material->addGauge(new Gauge(1.0, 0));
        return material;
    }
    // The order of adding matters, because Item and renameRecords address these records by fixed
    // index. Swapping two names here would rename the wrong record without any compile error.
    void FillShop()
    {
        // ensureDefaults has already put one material in slot 0, so Alu lands in slot 1 and Galv
        // in slot 2, which makes three materials.
        for (const char* name : {"Alu", "Galv"})
            materials().addMaterial(Sheet(name));
        for (const char* name : {"Low", "Medium"})
            specs().add(new ParameterSet(0, name));
        for (const char* name : {"Bench", "Shop"}) {
            auto* record = new TimeRecord;
            record->name = name;
            fabrication().add(record);
        }
        auto* site = new TimeRecord;
        site->name = "Site";
        installation().add(site);
        auto* supplier = new Supplier("Acme");
        auto* code = new SupplierItem;
        code->code = "A-1";
        supplier->addItem(code);
        suppliers().add(supplier);
    }
    // An item that names Galv, Medium, Shop, Site and Acme's A-1; plain names the first records only.
    static JobItem* Item(const char* number, bool renamed)
    {
        // The caller takes ownership of the raw pointer: itemFile wraps it in a unique_ptr,
        // jobFile hands it to the job.
        auto* item = new JobItem;
        item->itemNumber = number;
        item->itemName = "Straight";
        item->quantity = 1;
        item->serviceCode = 0;
        item->mode = 1;
        item->materialChosenByHand = 1;
        item->material = renamed ? 2 : 1;   // after the installation's default material
        item->gauge = 0;
        // For specifications and fabrication times, index 2 is Medium and Shop, and index 1 is Low
        // and Bench, which no test renames.
        item->specificationIndex = renamed ? 2 : 1;
        item->fabricationTimeIndex = renamed ? 2 : 1;
        // Site, Acme and A-1 each sit at index 1 of their lists, so the plain item's 0 refers to
        // none of them.
        item->erectionTimeIndex = renamed ? 1 : 0;
        item->supplierIndex = renamed ? 1 : 0;
        item->supplierItemIndex = renamed ? 1 : 0;
        return item;
    }
    String itemFile(const char* name, bool renamed)
    {
        const String path = file(name);
        // Names such as Items/Bends.COL/Bend.ITM include subfolders, so the folder is created
        // before the save.
        File(FolderPart(path.c_str(), false).c_str()).createFolder();
        std::unique_ptr<JobItem> item(Item(name, renamed));
        // EXPECT rather than ASSERT, because gtest's fatal macros return without a value and
        // cannot be used in a function that returns a String.
        EXPECT_EQ(item->saveToFile(path.c_str(), 0), 1) << name;
        return path;
    }
    String jobFile(const char* name, bool renamed)
    {
        const String path = file(name);
        File(FolderPart(path.c_str(), false).c_str()).createFolder();
        Job job;
        job.setLockingEnabled(0);
        // The last argument is 1 for an estimate, told by its extension with case ignored:
        // Quote.ESJ gives 1, Tower.BXJ gives 0.
        job.createNew(FolderPart(path.c_str(), true).c_str(), FileNamePart(path.c_str(), false).c_str(), FileExtension(name).equalsNoCase(".ESJ") ? 1 : 0);
        job.header.setName(path.c_str());
        job.addItem(Item("J1", renamed), false, false);
        // The second item is plain in each job, so a rewritten job holds one item that names
        // renamed records and one that does not. JobNames relies on this count of two and on J1
        // coming first.
        job.addItem(Item("J2", false), false, false);
        EXPECT_EQ(job.writeFile(nullptr, path.c_str(), false), 1) << name;
        return path;
    }
    // The tables' editor renames Galv, Medium, Shop, Site, Acme and A-1; the set keeps the pairs.
    void renameRecords(RenameSet& set, bool materialsOnly)
    {
        // The snapshots must come before the renames and the comparisons after them, since the set
        // learns a pair such as Galv to Galvanised from the difference between the two states.
        set.snapshotMaterials(materials());
        set.snapshotSpecs(specs());
        set.snapshotFTimes(fabrication());
        set.snapshotETimes(installation());
        set.snapshotSuppliers(suppliers());
        materials().materialSlot(2)->name = "Galvanised";
        // With materialsOnly the other four tables are still compared below but have not changed,
        // so the set holds no pairs for them.
        if (!materialsOnly) {
            specs().recordOrNull(2)->name = "Middle";
            fabrication().recordOrNull(2)->name = "Workshop";
            installation().recordOrNull(1)->name = "Field";
            suppliers().recordOrNull(1)->name = "Acme Ltd";
            suppliers().recordOrNull(1)->itemOrNull(1)->code = "A-100";
        }
        set.compareMaterials(materials());
        set.compareSpecs(specs());
        set.compareFTimes(fabrication());
        set.compareETimes(installation());
        set.compareSuppliers(suppliers());
    }
    static std::string Bytes(const String& path) { return testkit::ReadBytes(path.c_str()); }
    // The names a stored item reads back with, in the current database.
    std::string NamesOf(JobItem& item)
    {
        // The material is looked up in the table by index, while the other names are the texts
        // held by the item. A result looks like Galv|Medium|Shop|Site|Acme:A-1|2,2,1, where the
        // numbers are the specification, fabrication time and supplier item indices.
        const Material* material = materials().material(item.material, true);
        return std::string(material ? material->name.c_str() : "-") + "|" + item.specificationName.c_str() + "|" +
               item.fabricationTimeName.c_str() + "|" + item.erectionTimeName.c_str() + "|" + item.supplierName.c_str() +
               ":" + item.supplierItemName.c_str() + "|" + std::to_string(item.specificationIndex) + "," +
               std::to_string(item.fabricationTimeIndex) + "," + std::to_string(item.supplierItemIndex);
    }
    std::string ItemNames(const String& path)
    {
        JobItem item;
        // A failed read returns a word instead of stopping, so it shows up as a mismatch in the
        // caller's comparison.
        if (!item.loadFromFile(path.c_str(), 0, 0, true))
            return "unreadable";
        // Binding comes before NamesOf, which reads the name texts and indices of the item.
        item.bindRecordNames(1, true, true);
        return NamesOf(item);
    }
    std::string JobNames(const String& path)
    {
        Job job;
        job.setLockingEnabled(0);
        job.setFileName(path.c_str());
        if (!job.readFile(nullptr, true, true) || job.items.count() != 2)
            return "unreadable";
        job.items.at(0)->bindRecordNames(1, true, true);
        return NamesOf(*job.items.at(0));
    }
};

TEST_F(RenamePropagationTest, RenamedRecordsReachTheFilesThatNameThemAndNoOthers)
{
    const String renamedItem = itemFile("Items/Straight.ITM", true);
    const String plainItem = itemFile("Items/Plain.ITM", false);
    const String inCollection = itemFile("Items/Bends.COL/Bend.ITM", true);
    const String heldItem = itemFile("Items/Held.ITM", true);
    const String notCollection = itemFile("Items/Other/Elbow.ITM", true);
    const String job = jobFile("Projects/North/Tower.BXJ", true);
    const String plainJob = jobFile("Projects/North/Plain.BXJ", false);
    const String heldJob = jobFile("Projects/South/Held.BXJ", true);
    const String estimate = jobFile("Projects/South/Quote.ESJ", true);
    const String damaged = file("Projects/South/Damaged.BXJ");
    // Forty bytes of a good job make a file that has the right extension but cannot be read. It
    // still counts among the files the walk reports.
    ASSERT_TRUE(testkit::WriteBytes(damaged.c_str(), Bytes(job).substr(0, 40)));
    // Another window holds the item's edit lock; another workstation holds the job.
    ASSERT_TRUE(testkit::WriteBytes(file("Items/Held.LOK").c_str(), "Other User\r\n"));
    // A lock lies beside its file under the same base name, with .LOK for an item and .BXK for a
    // job.
    ASSERT_TRUE(testkit::WriteBytes(file("Projects/South/Held.BXK").c_str(), "Other User\r\n"));

    const std::string before = "Galv|Medium|Shop|Site|Acme:A-1|2,2,1";
    // Checked before any rename, this proves that the fixed indices in Item point at the intended
    // records.
    ASSERT_EQ(ItemNames(renamedItem), before);
    std::vector<std::pair<String, std::string>> untouched;
    // The bytes are taken once the files are complete and before the walk. The list includes plain
    // files, which the walk opens and must leave unwritten.
    for (const String* path : {&plainItem, &heldItem, &notCollection, &plainJob, &heldJob, &estimate, &damaged})
        untouched.emplace_back(*path, Bytes(*path));

    RenameSet set;
    renameRecords(set, false);
    ASSERT_TRUE(RenamesReachJobs(set));
    RenamePropagation run(set);
    std::vector<std::string> seen;
    run.onFile = [&seen](const char* path) { seen.push_back(path); };
    run.updateItemFolder(file("Items").c_str());
    EXPECT_EQ(materials().materialCount(), 3) << "the renamed material matched the shop's, no copy came in";
    run.updateJobFolder(file("Projects").c_str());

    // The two are Straight and the Bend inside the .COL folder. Held is locked, Plain names
    // nothing renamed, and Elbow lies in a folder that is not a collection.
    EXPECT_EQ(run.itemFilesWritten, 2);
    EXPECT_EQ(run.jobFilesWritten, 1);
    EXPECT_EQ(run.lockedJobFiles, 1);
    ASSERT_EQ(run.lockedItemFiles.size(), 1u);
    EXPECT_EQ(run.lockedItemFiles[0].comparePath(heldItem.c_str()), 0) << run.lockedItemFiles[0].c_str();
    EXPECT_EQ(seen.size(), 8u) << "four item files, four job files; the estimate and the unregistered folder not";

    // The names change but the indices stay 2,2,1, because the records were renamed in their slots
    // and not moved.
    const std::string after = "Galvanised|Middle|Workshop|Field|Acme Ltd:A-100|2,2,1";
    EXPECT_EQ(ItemNames(renamedItem), after);
    EXPECT_EQ(ItemNames(inCollection), after);
    EXPECT_EQ(JobNames(job), "Galv|Middle|Workshop|Field|Acme Ltd:A-100|2,2,1")
        << "a job keeps materials of its own";
    for (const auto& [path, bytes] : untouched)
        EXPECT_TRUE(Bytes(path) == bytes) << path.c_str();
    // Ours taken and given back; the holders' left as they were.
    EXPECT_FALSE(FileExists(file("Items/Straight.LOK").c_str()));
    EXPECT_FALSE(FileExists(file("Projects/North/Tower.BXK").c_str()));
    EXPECT_EQ(Bytes(file("Items/Held.LOK")), "Other User\r\n");
}

// A folder of some hundreds of item files, its locks read in one listing, each file read before it is
// locked and the locks taken some at a time: the same files written as a file's own load and save gives,
// the same held ones remembered (also those whose lock another user takes in another case during the walk),
// the others untouched.
TEST_F(RenamePropagationTest, AFolderOfHundredsWritesTheRenamedAndRemembersEveryHeldFile)
{
    // Each of the 300 files goes into exactly one list: 45 held, 83 renamed and 172 plain.
    std::vector<String> renamed, held, plain;
    // Locks that other users take while the walk reads the files before theirs, named in lower case.
    std::map<std::string, String> lateLocks;
    for (int i = 0; i < 300; ++i) {
        String name;
        name.format("Items/Item %03d.ITM", i);
        const bool names = i % 3 == 0;
        const String path = itemFile(name.c_str(), names);
        String lock(path);
        ChangeExtension(".LOK", lock);
        // Multiples of 7 are locked from the start, 43 files in all, of which 15 also name renamed
        // records, such as 0 and 21.
        if (i % 7 == 0) {
            ASSERT_TRUE(testkit::WriteBytes(lock.c_str(), "Other User\r\n"));
            held.push_back(path);
        } else if (names && i % 50 == 3) {
            // The key is the file two places earlier: when the walk reports Item 001, the lock for
            // Item 003 appears. Windows ignores case in file names, so item 003.lok is the lock of
            // Item 003.ITM.
            lateLocks[String().format("Item %03d.ITM", i - 2).c_str()] = file(String().format("Items/item %03d.lok", i).c_str());
            held.push_back(path);
        } else {
            (names ? renamed : plain).push_back(path);
        }
    }
    // The two are 3 and 153. Of the other numbers with remainder 3 by 50, namely 53, 103, 203 and
    // 253, none is a multiple of 3.
    ASSERT_EQ(lateLocks.size(), 2u);
    std::vector<std::pair<String, std::string>> untouched;
    for (const std::vector<String>* list : {&held, &plain})
        for (const String& path : *list)
            untouched.emplace_back(path, Bytes(path));
    auto entries = [&] {
        CursorList<String> names;
        ListFolder(file("Items").c_str(), "*", ListFiles | ListFolders, names);
        std::vector<std::string> all;
        for (int i = 0; i < names.count(); ++i)
            all.push_back(names.at(i).c_str());
        return all;
    };
    // Taken with the 43 early locks in place but before any late one, so the late locks must be
    // deleted before the listings are compared.
    const std::vector<std::string> entriesBefore = entries();

    RenameSet set;
    renameRecords(set, false);
    // What each renamed file becomes by its own load and save.
    std::vector<std::string> expectedBytes;
    // This has to run before the walk, which rewrites the originals. The copies go to a folder
    // outside Items, so they do not disturb the listing or the counts.
    for (const String& path : renamed) {
        const String copy = file(String().format("Alone/%s", FileNamePart(path.c_str(), false).c_str()).c_str());
        File(FolderPart(copy.c_str(), false).c_str()).createFolder();
        ASSERT_TRUE(testkit::WriteBytes(copy.c_str(), Bytes(path)));
        JobItem item;
        // The callback translates material names during the load, in the Database it is handed.
        // The remaining names are changed afterwards by ApplyRenames.
        ASSERT_TRUE(item.loadFromFile(copy.c_str(), 0, 0, true, [&](Database& records) {
            for (int i = 0; i < MaterialsOf(records)->materialCount(); ++i)
                if (Material* material = MaterialsOf(records)->materialSlot(i))
                    set.translateMaterial(material->name);
        }));
        ASSERT_TRUE(ApplyRenames(item, set));
        ASSERT_EQ(item.saveToFile(copy.c_str(), 0), 1);
        expectedBytes.push_back(Bytes(copy));
    }
    RenamePropagation run(set);
    run.onFile = [&](const char* path) {
        const auto late = lateLocks.find(FileNamePart(path, false).c_str());
        if (late != lateLocks.end())
            ASSERT_TRUE(testkit::WriteBytes(late->second.c_str(), "Late User\r\n"));
    };
    run.updateItemFolder(file("Items").c_str());
    // The late locks must still hold their owners' text, which shows the walk neither replaced nor
    // removed them. Deleting them here also frees the two files for the second run below.
    for (const auto& [before, lock] : lateLocks) {
        EXPECT_EQ(Bytes(lock), "Late User\r\n") << lock.c_str();
        ASSERT_TRUE(DeleteFileA(lock.c_str()));
    }
    EXPECT_EQ(entries(), entriesBefore) << "no lock, temporary or scratch folder is left, nothing is renamed";
    EXPECT_EQ(run.itemFilesWritten, int(renamed.size()));
    std::vector<std::string> remembered, expected;
    for (const String& path : run.lockedItemFiles)
        remembered.push_back(FileNamePart(path.c_str(), false).c_str());
    for (const String& path : held)
        expected.push_back(FileNamePart(path.c_str(), false).c_str());
    // Both lists are sorted because the order in which held files are remembered is not part of
    // what is tested.
    std::sort(remembered.begin(), remembered.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(remembered, expected) << "held whether or not they name a renamed record";
    for (size_t i = 0; i < renamed.size(); ++i) {
        const String& path = renamed[i];
        // expectedBytes was filled in the order of renamed, so the same index pairs a file with
        // its expected content.
        EXPECT_TRUE(Bytes(path) == expectedBytes[i]) << path.c_str();
        EXPECT_EQ(ItemNames(path), "Galvanised|Middle|Workshop|Field|Acme Ltd:A-100|2,2,1") << path.c_str();
        String lock(path);
        ChangeExtension(".LOK", lock);
        EXPECT_FALSE(FileExists(lock.c_str())) << lock.c_str();
    }
    for (const auto& [path, bytes] : untouched)
        EXPECT_TRUE(Bytes(path) == bytes) << path.c_str();

    // The late users have let go: only their files are left to write.
    RenamePropagation again(set);
    again.updateItemFolder(file("Items").c_str());
    // The 83 files already written no longer carry old names, so the same set finds just the two
    // late files to write, and the 43 early locks remain.
    EXPECT_EQ(again.itemFilesWritten, int(lateLocks.size()));
    EXPECT_EQ(again.lockedItemFiles.size(), held.size() - lateLocks.size());
}

TEST_F(RenamePropagationTest, MaterialRenamesAloneReachItemFilesOnly)
{
    const String item = itemFile("Items/Straight.ITM", true);
    RenameSet set;
    renameRecords(set, true);
    // A job keeps its own materials, so a set with nothing but material pairs gives no reason to
    // walk the jobs.
    EXPECT_FALSE(RenamesReachJobs(set));
    RenamePropagation run(set);
    run.updateItemFolder(file("Items").c_str());
    EXPECT_EQ(run.itemFilesWritten, 1);
    EXPECT_EQ(ItemNames(item), "Galvanised|Medium|Shop|Site|Acme:A-1|2,2,1");
    // Nothing that still resolves is touched a second time.
    RenamePropagation again(set);
    again.updateItemFolder(file("Items").c_str());
    EXPECT_EQ(again.itemFilesWritten, 0);
}

}  // namespace
}  // namespace jobtest
