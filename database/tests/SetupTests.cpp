/*
 * Checks that a set-up record, and the smaller records stored with it, survive being written and
 * read, and that older, damaged or missing files give sensible values. Most tests fill a Setup
 * with Populate, send it through WriteRecord and ReadRecord under a path from the folder fixture,
 * and compare bytes first and chosen fields second. Older files come from small Persistent classes
 * that write a shorter field list under the real type id, or from a hex fixture with four parts.
 * The load and save tests go through SETUP.BRX and also count the messages shown, since a silent
 * failure and a reported one differ there.
 */
#include "DatabaseTestKit.h"

#include "database/Address.h"
#include "database/Setup.h"
#include "database/UserOptions.h"
#include "SetupFourPartsFixture.h"

using namespace dbtest;

namespace {

// The job header and dated records stand in registered; the part editor's and the lead records do not,
// so both ways of an embedded record of another subsystem are covered.
void RegisterForeignRecords()
{
    // The initializer of a function's static runs on the first call, so the two ids are registered
    // once per process although SetUp calls this before each test.
    static bool done = [] {
        RegisterStoredNote(::Setup::FieldDefinitionsId);
        RegisterStoredNote(19100101);
        return true;
    }();
    (void)done;
}

// Registration has to come before a test constructs a Setup: headerFieldDefinitions is used as a
// StoredNote straight after construction, while the pointer of an unregistered class,
// editorShapeSettings, starts out null.
class SetupRecord : public DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        RegisterForeignRecords();
    }
};

// Gives the record values that a lost field would betray. autoSave becomes 0 where the default is
// 1, and overlapDistance 12.5 where it is 25, so a value dropped while reading changes the bytes
// of the next file written.
void Populate(::Setup& s)
{
    s.unitSystem = 1;
    s.displayDecimals = 2;
    s.secondaryDecimals = 1;
    s.currentLead = 3;
    s.defaultLayer.assign("CT1");
    s.machineName.assign("Plasma 2");
    s.matchMode = 1;
    s.autoSave = 0;
    s.defaultCompensation = 2;
    s.defaultLayerKind1.assign("MT");
    s.defaultLayerKind2.assign("PT");
    s.dxfImportOption1 = 2;
    s.layerAliases.insertAt(new StoredNote(19100101, "Layer 0", 4));
    s.companyAddress.name.assign("Acme Ducts");
    s.companyAddress.postalAddress.assign("1 Sheet Lane\nTinford");
    s.companyAddress.value = 2.5;
    s.printFont.assign("Arial");
    s.autoSaveInterval = 10;
    s.geometryTolerance = 0.02;
    s.checkTolerance = 0.2;
    s.overlapDistance = 12.5;
    s.editorLastInput.assign("line 10,20");
    s.editorSetting3 = 7;
    s.editorDefaults.value2 = 3.5;
    s.editorDefaults.flag = 0;
    s.itemDefaultFlags.flags[4] = 1;
    // insertAt without an index appends, so 5 lands at 0 and -2 at 1. The negative entry also
    // shows that the sign survives storage.
    s.intList.insertAt(5);
    s.intList.insertAt(-2);
    // The cast holds because RegisterForeignRecords made StoredNote the class behind
    // FieldDefinitionsId. With another class registered for that id it would be invalid.
    static_cast<StoredNote*>(s.headerFieldDefinitions)->text.assign("Customer ref");
    // The entries must exist before at(1) is dereferenced below; defaultCurrency then refers to
    // that same entry by its index.
    s.ensureCurrencies();
    s.currencies.at(1)->code.assign("USD");
    s.currencies.at(1)->rate = 1.3;
    s.defaultCurrency = 1;
    s.datedRecords.insertAt(new StoredNote(19100101, "Cut", 1));
    s.datedRecords.insertAt(new StoredNote(19100101, "Folded", 0));
}

}  // namespace

// Equal bytes cover each stored field without naming it, but a field missing from both files would
// pass unnoticed. The checks after the comparison therefore look at the values themselves, one for
// each kind of content: text, number list, record list, embedded record and currency.
TEST_F(SetupRecord, WritesReadsAndWritesTheSameBytes)
{
    ::Setup original;
    Populate(original);
    std::string first = WriteRecord(path("first.brx").c_str(), original, ::Setup::FileType);

    ::Setup copy;
    ASSERT_EQ(ReadRecord(path("first.brx").c_str(), copy, ::Setup::FileType), 1);
    std::string second = WriteRecord(path("second.brx").c_str(), copy, ::Setup::FileType);
    EXPECT_EQ(first, second);

    EXPECT_STREQ(copy.machineName.c_str(), "Plasma 2");
    EXPECT_STREQ(copy.companyAddress.postalAddress.c_str(), "1 Sheet Lane\nTinford");
    EXPECT_EQ(copy.intList.count(), 2);
    EXPECT_EQ(copy.intList.at(1), -2);
    ASSERT_EQ(copy.datedRecords.count(), 2);
    EXPECT_STREQ(static_cast<StoredNote*>(copy.datedRecords.at(1))->text.c_str(), "Folded");
    EXPECT_STREQ(static_cast<StoredNote*>(copy.headerFieldDefinitions)->text.c_str(), "Customer ref");
    EXPECT_EQ(copy.editorShapeSettings, nullptr) << "the part editor's class is not registered here";
    EXPECT_DOUBLE_EQ(copy.currencies.at(1)->rate, 1.3);
    EXPECT_EQ(copy.defaultCurrency, 1);
}

// One file is read twice and gives two results, because the lower limit of the tolerances follows
// the unit system of the database's current set-up and not the one stored in the record. The blank
// record's tolerances lie below both limits: system 0 lifts them to 0.001 and 0.01, system 1 to
// 0.00005 and 0.0005.
TEST_F(SetupRecord, ReadingRaisesTolerancesAndFillsCurrencies)
{
    ::Setup blank;
    // Stores an empty font name, so that the Courier New expected below has to come from reading
    // and not from the file.
    blank.printFont.free();
    WriteRecord(path("blank.brx").c_str(), blank, ::Setup::FileType);

    struct Case {
        int currentSystem;
        double geometry, check;
    };
    for (Case c : {Case{0, 0.001, 0.01}, Case{1, 0.00005, 0.0005}}) {
        // This is the installed set-up, a different object from the one being read into.
        db->setup().unitSystem = c.currentSystem;
        ::Setup read;
        ASSERT_EQ(ReadRecord(path("blank.brx").c_str(), read, ::Setup::FileType), 1);
        EXPECT_DOUBLE_EQ(read.geometryTolerance, c.geometry);
        EXPECT_DOUBLE_EQ(read.checkTolerance, c.check);
        EXPECT_STREQ(read.printFont.c_str(), "Courier New");
        // The list is filled to 16 entries. The first takes its name from dictionary text 1604 and
        // the last is still blank, so code that walks the list must expect blank entries.
        ASSERT_EQ(read.currencies.count(), 16);
        EXPECT_STREQ(read.currencies.at(0)->name.c_str(), TheDictionary().text(1604));
        EXPECT_TRUE(read.currencies.at(15)->isBlank());
    }
}

// A new installation's set-up is written from the built-in one: it must be what that file reads back as,
// or its tolerances stay 0 until the set-up is saved and loaded once.
TEST_F(SetupRecord, WithoutAFileTheSetupIsTheOneASavedOneReadsBackAs)
{
    // Pins the unit system, since the limits expected below, 0.001 and 0.01, belong to system 0.
    db->setup().unitSystem = 0;
    ::Setup missing;
    // The return value 0 says that no file was read, yet the object is usable afterwards: its
    // tolerances are already raised, as they would be after a successful read.
    EXPECT_EQ(missing.load(0), 0);
    EXPECT_DOUBLE_EQ(missing.geometryTolerance, 0.001);
    EXPECT_DOUBLE_EQ(missing.checkTolerance, 0.01);
    const std::string first = WriteRecord(path("first.brx").c_str(), missing, ::Setup::FileType);
    ::Setup read;
    ASSERT_EQ(ReadRecord(path("first.brx").c_str(), read, ::Setup::FileType), 1);
    EXPECT_EQ(WriteRecord(path("second.brx").c_str(), read, ::Setup::FileType), first);
}

// The first twelve fields of an older set-up, where the company's name and address lines were texts of
// the set-up itself; the file ends there.
class OlderSetup : public Persistent {
public:
    // Borrowing the type id of Setup is what lets ReadRecord take this file for a set-up.
    int32_t typeId() const override { return ::Setup::TypeId; }
    int io(Archive& archive) override
    {
        // The values are locals, so this io is of use for writing; anything read through it would
        // be lost on return.
        int32_t unitSystem = 1, zero = 0, lead = 2, match = 1, older = 9;
        String layer("CT"), machine("Laser"), name("Old Name Ltd"), lines("Old Street");
        archive.ioInt(unitSystem);
        // These four integers stand between the unit system and the lead. The reader goes by
        // position, so leaving one out would shift every later field.
        for (int i = 0; i < 4; ++i)
            archive.ioInt(zero);
        archive.ioInt(lead);
        archive.ioString(layer);
        archive.ioString(machine);
        archive.ioInt(match);
        archive.ioInt(older);
        // On reading, these two texts end up in companyAddress.name and
        // companyAddress.postalAddress.
        archive.ioString(name);
        archive.ioString(lines);
        return archive.endBlock();
    }
};

TEST_F(SetupRecord, OlderFileGivesItsAddressAndKeepsDefaultsForTheRest)
{
    OlderSetup older;
    WriteRecord(path("older.brx").c_str(), older, ::Setup::FileType);
    ::Setup read;
    // Set away from its default of 1 on purpose. The file ends before this field, so a reader that
    // merely left missing fields alone would keep the 0.
    read.autoSave = 0;
    ASSERT_EQ(ReadRecord(path("older.brx").c_str(), read, ::Setup::FileType), 1);
    EXPECT_EQ(read.unitSystem, 1);
    EXPECT_EQ(read.currentLead, 2);
    EXPECT_STREQ(read.machineName.c_str(), "Laser");
    EXPECT_STREQ(read.companyAddress.name.c_str(), "Old Name Ltd");
    EXPECT_STREQ(read.companyAddress.postalAddress.c_str(), "Old Street");
    EXPECT_EQ(read.autoSave, 1) << "reading starts from the defaults";
    EXPECT_DOUBLE_EQ(read.overlapDistance, 25.0);
    EXPECT_EQ(read.editorDisplayFlagB, 1);
    EXPECT_EQ(read.itemDefaultFlags.flags[9], 1);
}

// Records of classes this program does not know (yet) come back byte for byte: the part editor's and the
// lead records embedded in the set-up, and an entry of a list, where the rest of the record still reads.
TEST_F(SetupRecord, RecordsOfUnknownClassesAreKeptAsTheyWere)
{
    ::Setup original;
    Populate(original);
    // The pointers are overwritten next, so this one must be empty or the record it held would be
    // lost.
    ASSERT_EQ(original.editorShapeSettings, nullptr) << "the part editor's class is not registered here";
    original.editorShapeSettings = new StoredNote(::Setup::EditorShapeSettingsId, "shape", 3);
    original.chainSettings = new StoredNote(::Setup::ChainSettingsId, "lead", 1);
    // Index 0 puts the unknown entry in front of "Layer 0". The reader has to step over a record
    // it cannot interpret to reach the known one, and the count of 2 below shows that it did.
    original.layerAliases.insertAt(new StoredNote(77777, "Nobody knows me", 5), 0);
    std::string first = WriteRecord(path("first.brx").c_str(), original, ::Setup::FileType);

    ::Setup read;
    ASSERT_EQ(ReadRecord(path("first.brx").c_str(), read, ::Setup::FileType), 1);
    EXPECT_EQ(read.layerAliases.count(), 2);
    EXPECT_EQ(read.datedRecords.count(), 2) << "the rest of the record still reads";
    ASSERT_NE(read.editorShapeSettings, nullptr);
    // A kept record still answers with the type id it was stored under, which is also how the list
    // entry 77777 is recognised below.
    EXPECT_EQ(read.editorShapeSettings->typeId(), ::Setup::EditorShapeSettingsId);
    ASSERT_NE(read.chainSettings, nullptr);
    EXPECT_EQ(read.bridgeSettings, nullptr) << "an empty block stays empty";
    EXPECT_EQ(read.layerAliases.at(0)->typeId(), 77777);
    std::string second = WriteRecord(path("second.brx").c_str(), read, ::Setup::FileType);
    // Comparing the sizes first gives a short failure when a record was dropped or padded, before
    // the full byte comparison prints both files.
    EXPECT_EQ(second.size(), first.size());
    EXPECT_EQ(second, first);

    // Once the class exists, the kept record reads as that class.
    RegisterStoredNote(77777);
    ::Setup known;
    // Reads the second file, which was written from the kept records, so the unknown entry has by
    // now passed through a program that did not know its class.
    ASSERT_EQ(ReadRecord(path("second.brx").c_str(), known, ::Setup::FileType), 1);
    // A dynamic_cast tells a real StoredNote from a record that was merely kept; a static_cast
    // would accept both.
    auto* note = dynamic_cast<StoredNote*>(known.layerAliases.at(0));
    ASSERT_NE(note, nullptr);
    EXPECT_STREQ(note->text.c_str(), "Nobody knows me");
    EXPECT_EQ(note->number, 5);
}

// A defaults record of an older writer that stopped after the first two values.
class ShortEditorDefaults : public Persistent {
public:
    int32_t typeId() const override { return PartEditorDefaults::TypeId; }
    int io(Archive& archive) override
    {
        double first = 1.5, second = 2.5;
        archive.ioDouble(first);
        archive.ioDouble(second);
        return archive.endBlock();
    }
};

// The two stored values win, and what lies past the end of the block keeps its default: NotSet for
// value3, 20 for value4 and 1 for flag.
TEST_F(SetupRecord, EditorDefaultsEndingEarlyKeepTheLaterDefaults)
{
    ShortEditorDefaults older;
    WriteRecord(path("short.brx").c_str(), older);
    PartEditorDefaults read;
    ASSERT_EQ(ReadRecord(path("short.brx").c_str(), read), 1);
    EXPECT_DOUBLE_EQ(read.value1, 1.5);
    EXPECT_DOUBLE_EQ(read.value2, 2.5);
    EXPECT_DOUBLE_EQ(read.value3, PartEditorDefaults::NotSet);
    EXPECT_DOUBLE_EQ(read.value4, 20.0);
    EXPECT_EQ(read.flag, 1);
}

// The stored order is value1, value2, value3, value2 again, value4 and then flag. Writing fills
// both places with the same number, so the test patches the file to find out which of them counts
// on reading.
TEST_F(SetupRecord, EditorDefaultsStoreTheSecondValueTwiceAndTheLaterCopyWins)
{
    PartEditorDefaults defaults;
    defaults.value1 = 1.0;
    defaults.value2 = 2.0;
    defaults.value3 = 3.0;
    defaults.value4 = 4.0;
    defaults.flag = 5;
    std::string bytes = WriteRecord(path("defaults.brx").c_str(), defaults);
    // Measured from the end, 5 * 8 + 4 = 44 bytes back, so the test does not depend on the length
    // of the header before the fields.
    std::size_t fields = bytes.size() - (5 * 8 + 4);   // five doubles and the int end the file
    double stored[5];
    // Copied out because the offset need not be aligned for a double.
    std::memcpy(stored, bytes.data() + fields, sizeof stored);
    EXPECT_EQ(std::vector<double>(stored, stored + 5), (std::vector<double>{1.0, 2.0, 3.0, 2.0, 4.0}));
    EXPECT_EQ(WordAt(bytes, bytes.size() - 4), 5);

    double laterSecond = 9.0;
    // Byte 24 of the fields is the fourth double, the second copy of value2. The first copy still
    // holds 2, so reading 9 shows that the later one wins, and value4 staying 4 shows that nothing
    // shifted.
    std::memcpy(bytes.data() + fields + 3 * 8, &laterSecond, 8);
    WriteBytes(path("defaults.brx").c_str(), bytes);
    PartEditorDefaults read;
    ASSERT_EQ(ReadRecord(path("defaults.brx").c_str(), read), 1);
    EXPECT_DOUBLE_EQ(read.value2, 9.0);
    EXPECT_DOUBLE_EQ(read.value4, 4.0);
}

// The address is taken over when the set-up has none. Later loads find one in SETUP.BRX and leave
// the older file alone, although it is still there.
TEST_F(SetupRecord, LoadTakesTheAddressFromTheOlderCommunicationsFileOnce)
{
    // The four texts sit 31 bytes apart, at 20, 51, 82 and 113: a length byte and room for 30
    // characters each. The last slot ends at 113 + 31 = 144, the size of the record.
    std::string record(144, '\0');
    auto put = [&](std::size_t at, const std::string& text) {
        record[at] = char(text.size());
        // Replaces as many characters as it inserts, so the record keeps its 144 bytes and the
        // later slots stay in place.
        record.replace(at + 1, text.size(), text);
    };
    put(20, "  Acme Ducts\t");
    put(51, "1 Sheet Lane");
    // An empty line between two filled ones. The expected address has no blank line there, and the
    // blanks and the tab around the other texts are gone too.
    put(82, "");
    put(113, " Tinford ");
    ASSERT_TRUE(WriteBytes(path("RS232.INF").c_str(), record));

    ::Setup fresh;
    EXPECT_EQ(fresh.load(0), 0) << "no SETUP.BRX";
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_STREQ(fresh.companyAddress.name.c_str(), "Acme Ducts");
    EXPECT_STREQ(fresh.companyAddress.postalAddress.c_str(), "1 Sheet Lane\nTinford");

    // Set before save() here and in the test of the cut file.
    db->loaded = 1;
    fresh.companyAddress.name.assign("Renamed Ducts");
    ASSERT_EQ(fresh.save(), 1);
    ::Setup again;
    EXPECT_EQ(again.load(1), 1);
    EXPECT_STREQ(again.companyAddress.name.c_str(), "Renamed Ducts") << "an address of its own wins";

    ::Setup reported;
    // The argument of load decides whether a missing file is told: 0 kept the message count at 0
    // above, 1 raises it to 1 here.
    DeleteFileA(path("SETUP.BRX").c_str());
    reported.load(1);
    EXPECT_EQ(messages.count(), 1u) << "a missing file is reported when asked";
}

// A missing file makes load return false and leaves openJobMode at its default of 1. Unlike
// Setup::load(1) it shows no message, which the count at the end confirms for both loads.
TEST_F(SetupRecord, UserOptionsRoundTripAndMissingFile)
{
    UserOptions options;
    EXPECT_FALSE(options.load());
    EXPECT_EQ(options.openJobMode, 1);
    options.openJobMode = 2;
    options.childCloseOption = 1;
    ASSERT_TRUE(options.save());
    UserOptions read;
    EXPECT_TRUE(read.load());
    EXPECT_EQ(read.openJobMode, 2);
    EXPECT_EQ(read.childCloseOption, 1);
    EXPECT_EQ(messages.count(), 0u);
}

namespace {

// Two digits make one byte: "0A41" gives 0x0A and 0x41. The loop tests hex[i] before hex[i + 1],
// so it does not look past the terminator, and an odd last digit is dropped. A pair that does not
// start with a hex digit makes std::stoi throw.
std::string FromHex(const char* hex)
{
    std::string bytes;
    for (std::size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        bytes.push_back(char(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    return bytes;
}

// Every stored switch, in its stored order, so that a table of values covers them all.
std::vector<int32_t*> SwitchFields(SetupSwitches& s)
{
    // The returned pointers lead into the caller's object and are valid as long as it lives. A new
    // stored switch has to be added to this list, or the tests below pass without checking it.
    // dxfFolder is a text and is compared separately.
    ItemWindowSwitches& w = s.itemWindows;
    return {&w.showLockedOptions, &w.showKeepValueOptions, &w.showLockedParameters, &w.addItemsSwitch,
            &w.automaticDxfExport, &w.digitizerSetting, &w.playItemSounds, &s.itemsView.duplicateNaming,
            &s.itemsView.automaticPartCheck, &s.adding.autoNumberNames, &s.adding.numberReferences,
            &s.adding.numberReferencesToo, &s.adding.saveAfterItems, &s.adding.saveAfterItemsCount,
            &s.adding.defaultMaterials, &s.labels.nestLabelsWithParts, &s.labels.itemLabelsWithParts,
            &s.labels.itemLabelPerJobItem, &s.labels.skipFillPartLabels, &s.slice.secondSliceLayer,
            &s.slice.sliceValuesOn};
}

// Copies the numbers out, because the pointers of two objects differ even when their switches
// agree.
std::vector<int32_t> SwitchValues(SetupSwitches& s)
{
    std::vector<int32_t> values;
    for (int32_t* field : SwitchFields(s))
        values.push_back(*field);
    return values;
}

}  // namespace

TEST_F(SetupRecord, SetupStoredSwitchesOlderFileReadsTheDefaults)
{
    // The fixture holds four parts and the switches are stored in a fifth, so this file has
    // nothing to say about them.
    const std::string older = FromHex(SetupFourPartsHex);
    ASSERT_TRUE(WriteBytes(path("SETUP.BRX").c_str(), older));
    ::Setup read;
    // Filling the switches with 7, and the folder with a stale path, shows that load puts defaults
    // back where the file is silent.
    for (int32_t* field : SwitchFields(read.switches))
        *field = 7;
    read.switches.itemWindows.dxfFolder.assign("C:\\stale");
    ASSERT_EQ(read.load(1), 1);
    EXPECT_EQ(messages.count(), 0u);
    EXPECT_STREQ(read.machineName.c_str(), "Plasma 2");
    ASSERT_EQ(read.datedRecords.count(), 2) << "the older parts read whole";
    // A freshly constructed object supplies the expected values, so the test follows a changed
    // default without an edit.
    SetupSwitches defaults;
    EXPECT_EQ(SwitchValues(read.switches), SwitchValues(defaults));
    EXPECT_TRUE(read.switches.itemWindows.dxfFolder.isEmpty());
}

TEST_F(SetupRecord, SetupStoredSwitchesReadBackAndKeepTheOlderPartsByteForByte)
{
    ::Setup original;
    Populate(original);
    // The 21 fields get 1 to 21, all different, so two fields swapped between writing and reading
    // cannot cancel out.
    int32_t value = 1;
    for (int32_t* field : SwitchFields(original.switches))
        *field = value++;
    // Replaces the 6 that the loop gave this field, to cover a negative value.
    original.switches.itemWindows.digitizerSetting = -1;
    original.switches.itemWindows.dxfFolder.assign("D:\\Exports\\DXF");
    WriteRecord(path("now.brx").c_str(), original, ::Setup::FileType);

    ::Setup read;
    ASSERT_EQ(ReadRecord(path("now.brx").c_str(), read, ::Setup::FileType), 1);
    EXPECT_EQ(SwitchValues(read.switches), SwitchValues(original.switches));
    EXPECT_STREQ(read.switches.itemWindows.dxfFolder.c_str(), "D:\\Exports\\DXF");

    // The older file read and written again with switches set: its four parts stay as they were.
    const std::string older = FromHex(SetupFourPartsHex);
    ASSERT_TRUE(WriteBytes(path("older.brx").c_str(), older));
    ::Setup fromOlder;
    ASSERT_EQ(ReadRecord(path("older.brx").c_str(), fromOlder, ::Setup::FileType), 1);
    // Changes nothing but the content of the fifth part, so any difference in the first four comes
    // from reading and writing them.
    fromOlder.switches = original.switches;
    const std::vector<std::string> olderParts = BlockParts(older);
    const std::vector<std::string> parts =
        BlockParts(WriteRecord(path("again.brx").c_str(), fromOlder, ::Setup::FileType));
    // The sizes are asserted, not just expected, because the loop below indexes both lists.
    ASSERT_EQ(olderParts.size(), 4u);
    ASSERT_EQ(parts.size(), 5u);
    for (std::size_t i = 0; i < olderParts.size(); ++i)
        EXPECT_EQ(parts[i], olderParts[i]) << "part " << i + 1;
}

TEST_F(SetupRecord, SetupStoredSwitchesFileCutInsideTheNewPartIsToldAndSetAside)
{
    ::Setup original;
    Populate(original);
    original.switches.labels.nestLabelsWithParts = 1;
    const std::string whole = WriteRecord(path("whole.brx").c_str(), original, ::Setup::FileType);
    // Ten bytes off the end leave the first four parts whole. A reader that kept what it had
    // managed to read would therefore show "Plasma 2" as the machine name.
    const std::string cut = whole.substr(0, whole.size() - 10);
    ASSERT_GT(cut.size(), FromHex(SetupFourPartsHex).size() + 4) << "the cut lies inside the fifth part";
    ASSERT_TRUE(WriteBytes(path("SETUP.BRX").c_str(), cut));

    ::Setup read;
    EXPECT_EQ(read.load(0), 0);
    EXPECT_EQ(messages.count(), 1u) << "a damaged file is told even when a missing one is not";
    EXPECT_TRUE(read.machineName.isEmpty()) << "nothing half read stays";
    EXPECT_EQ(read.switches.labels.nestLabelsWithParts, 0);

    db->loaded = 1;
    // Saving after a failed load writes the defaults. The cut file must by then be under the name
    // SETUP.BAD, byte for byte, and the new SETUP.BRX must load again.
    ASSERT_EQ(read.save(), 1);
    EXPECT_EQ(ReadBytes(path("SETUP.BAD").c_str()), cut) << "the shop's file is kept, not written over";
    ::Setup again;
    EXPECT_EQ(again.load(1), 1);
}

TEST(Address, OlderFieldsFoldInAndValuesCompareWithinTolerance)
{
    // This test does not use the folder fixture, so it does the preparation itself and brings its
    // own scratch folder.
    Prepare();
    // An address as an older writer stored it: prefixes of two texts and text10 as a number.
    class OlderAddress : public Persistent {
    public:
        int32_t typeId() const override { return Address::TypeId; }
        int io(Archive& archive) override
        {
            int32_t id = 4, number = 42;
            String empty, prefix("01234"), rest("567"), name("Site office");
            double value = 1.5;
            archive.ioInt(id);
            archive.ioString(name);
            for (int i = 0; i < 5; ++i)
                archive.ioString(empty);
            // Prefix and rest are joined with a blank, "01234" and "567" giving "01234 567" in
            // text5. The next pair has an empty prefix and gives "567" in text6, without a leading
            // blank.
            archive.ioString(prefix);
            archive.ioString(rest);
            archive.ioString(empty);
            archive.ioString(rest);
            for (int i = 0; i < 3; ++i)
                archive.ioString(empty);
            // An integer stands where the others are texts; reading turns 42 into the text "42".
            archive.ioInt(number);
            archive.ioString(empty);
            archive.ioString(empty);
            archive.ioDouble(value);
            return archive.endBlock();
        }
    } older;
    ScratchFolder folder;
    String name = folder / "address.brx";
    WriteRecord(name.c_str(), older);
    Address read;
    ASSERT_EQ(ReadRecord(name.c_str(), read), 1);
    EXPECT_EQ(read.id, 4);
    EXPECT_STREQ(read.text5.c_str(), "01234 567");
    EXPECT_STREQ(read.text6.c_str(), "567");
    EXPECT_STREQ(read.text10.c_str(), "42");
    EXPECT_DOUBLE_EQ(read.value, 1.5);

    Address a(1), b(1);
    // The names differ in case alone, which equals is expected to ignore.
    a.name.assign("Acme");
    b.name.assign("ACME");
    // A difference of 0.0005 still counts as equal and 0.002 does not, so the tolerance lies
    // between the two.
    b.value = 0.0005;
    EXPECT_TRUE(a.equals(b));
    b.value = 0.002;
    EXPECT_FALSE(a.equals(b));
}
