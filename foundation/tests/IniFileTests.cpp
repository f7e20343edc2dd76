#include "foundation/IniFile.h"

#include "foundation/Dictionary.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

using namespace testkit;

namespace {

// A copy of a golden input in a scratch folder, for the test to change.
String CopyOfData(const ScratchFolder& dir, const char* name)
{
    String path = dir / name;
    EXPECT_TRUE(WriteBytes(path.c_str(), ReadBytes(DataPath(name).c_str())));
    return path;
}

// Sets the user's decimal separator for the test's lifetime.
class DecimalSeparator {
public:
    explicit DecimalSeparator(char c) : saved(TheLocaleChars().decimal) { TheLocaleChars().decimal = c; }
    ~DecimalSeparator() { TheLocaleChars().decimal = saved; }

private:
    char saved;
};

std::vector<std::string> Texts(const DynPtrArray<String>& list)
{
    std::vector<std::string> texts;
    for (const String* s : list)
        texts.push_back(s ? s->c_str() : "<null>");
    return texts;
}

const char* const Shapes[] = {"Round", "Rect", "Oval"};

} // namespace

TEST(IniFile, ReadsEveryKindOfEntry)
{
    ScratchFolder dir;
    String path = CopyOfData(dir, "settings.ini");
    DecimalSeparator comma(','); // stored numbers use '.' whatever the user's setting

    String units, database, missing;
    int gauge = 0, scale = 0, shape = -1, shape2 = -1;
    double ratio = 0;
    Colour colour;
    DynPtrArray<String> recent, keys, values, fallbackKeys, fallbackValues, emptyList;
    emptyList.insertAt(new String("stale"), -1);
    {
        IniFile ini(path.c_str());
        ini.addEntry(IniEntry::stringEntry("GENERAL", "Units", &units, "Metric"));
        ini.addEntry(IniEntry::intEntry("general", "GAUGE", &gauge, 20));
        ini.addEntry(IniEntry::intEntry("GENERAL", "Scale", &scale, 1)); // stored as "Scale =": not this key
        ini.addEntry(IniEntry::doubleEntry("GENERAL", "Ratio", &ratio, 9));
        ini.addEntry(IniEntry::colourEntry("GENERAL", "Colour", &colour, Colour(1, 2, 3)));
        ini.addEntry(IniEntry::choiceEntry("GENERAL", "Shape", &shape, 0, Shapes, 3));
        ini.addEntry(IniEntry::choiceEntry("GENERAL", "Shape2", &shape2, 2, Shapes, 3));
        ini.addEntry(IniEntry::stringEntry("PROGRAM PATHS", "database", &database, ""));
        ini.addEntry(IniEntry::stringEntry("PROGRAM PATHS", "Missing", &missing, "dflt"));
        ini.addEntry(IniEntry::listEntry("RECENT FILES", &recent));
        ini.addEntry(IniEntry::pairListEntry("Pairs", &keys, &values, "Galv", "1"));
        ini.addEntry(IniEntry::pairListEntry("No Such Section", &fallbackKeys, &fallbackValues, "Galv", "1"));
        ini.addEntry(IniEntry::listEntry("Also Missing", &emptyList));
        EXPECT_EQ(ini.readEntries(), 1);
        EXPECT_FALSE(ini.linesLoaded());
    }
    EXPECT_STREQ(units.c_str(), "Imperial");
    EXPECT_EQ(gauge, 22);
    EXPECT_EQ(scale, 1);
    EXPECT_DOUBLE_EQ(ratio, 1.5);
    EXPECT_EQ(colour.red(), 255);
    EXPECT_EQ(colour.green(), 128);
    EXPECT_EQ(colour.blue(), 0);
    EXPECT_EQ(shape, 1);  // "RECT" in other case
    EXPECT_EQ(shape2, 2); // unknown name: the default
    EXPECT_STREQ(database.c_str(), "C:/BRX/data base"); // outer blanks and tabs go, inner ones stay
    EXPECT_STREQ(missing.c_str(), "dflt");
    EXPECT_EQ(Texts(recent), (std::vector<std::string>{"C:/jobs/a.bxj", "C:/jobs/b.bxj", "c:/jobs/c.bxj"}));
    EXPECT_EQ(Texts(keys), (std::vector<std::string>{"Steel", "Alu"}));
    EXPECT_EQ(Texts(values), (std::vector<std::string>{"22", "0.8"}));
    EXPECT_EQ(Texts(fallbackKeys), (std::vector<std::string>{"Galv"}));
    EXPECT_EQ(Texts(fallbackValues), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(emptyList.isEmpty());
    for (auto* list : {&recent, &keys, &values, &fallbackKeys, &fallbackValues})
        list->deleteAllObjects();
}

TEST(IniFile, ReadFiltersBySectionAndKey)
{
    ScratchFolder dir;
    String path = CopyOfData(dir, "settings.ini");
    int gauge = 0;
    String units("unchanged");
    IniFile ini(path.c_str());
    ini.addEntry(IniEntry::intEntry("GENERAL", "Gauge", &gauge, 20));
    ini.addEntry(IniEntry::stringEntry("GENERAL", "Units", &units, "Metric"));
    ini.addEntry(nullptr);
    EXPECT_EQ(ini.entryCount(), 2);
    ini.readEntries("general", "gauge");
    EXPECT_EQ(gauge, 22);
    EXPECT_STREQ(units.c_str(), "unchanged");
    ini.readEntries("OTHER", nullptr);
    EXPECT_STREQ(units.c_str(), "unchanged");
}

// Change one entry: every other byte of the file stays as it was.
TEST(IniFile, ChangingOneEntryKeepsEveryOtherLine)
{
    ScratchFolder dir;
    String path = CopyOfData(dir, "settings.ini");
    int gauge = 0;
    String units;
    IniFile ini(path.c_str());
    ini.addEntry(IniEntry::stringEntry("GENERAL", "Units", &units, "Metric"));
    ini.addEntry(IniEntry::intEntry("GENERAL", "Gauge", &gauge, 20));
    ASSERT_EQ(ini.readEntries(), 1);
    gauge = 24;
    EXPECT_EQ(ini.writeEntries("GENERAL", "Gauge"), 1);
    EXPECT_TRUE(ini.wasWritten());
    EXPECT_EQ(ReadBytes(path.c_str()), ReadBytes(DataPath("settings.gauge.ini").c_str()));
}

// New keys of a new section keep the order of their entries; a rewritten list is parted from the next
// section by one empty line; a key spelt with a blank before '=' gets a line of its own.
TEST(IniFile, WritesNewSectionsListsAndKeys)
{
    ScratchFolder dir;
    String path = CopyOfData(dir, "settings.ini");
    String first("one");
    int second = 2, scale = 1;
    double third = 0.5;
    DynPtrArray<String> recent;
    recent.insertAt(new String("  D:/x.bxj "), -1);
    recent.insertAt(new String("D:/y.bxj"), -1);
    recent.insertAt(new String(""), -1); // the list ends at the first empty item
    recent.insertAt(new String("never written"), -1);
    {
        IniFile ini(path.c_str());
        ini.addEntry(IniEntry::stringEntry("NEW", "First", &first, ""));
        ini.addEntry(IniEntry::intEntry("NEW", "Second", &second, 0));
        ini.addEntry(IniEntry::doubleEntry("NEW", "Third", &third, 0));
        ini.addEntry(IniEntry::listEntry("RECENT FILES", &recent));
        ini.addEntry(IniEntry::intEntry("GENERAL", "Scale", &scale, 1));
        EXPECT_EQ(ini.writeEntries("NEW", nullptr), 1);
        EXPECT_EQ(ini.writeEntries("RECENT FILES", nullptr), 1);
        EXPECT_EQ(ini.writeEntries("GENERAL", "Scale"), 1);
    }
    EXPECT_EQ(ReadBytes(path.c_str()), ReadBytes(DataPath("settings.written.ini").c_str()));
    recent.deleteAllObjects();
}

TEST(IniFile, SectionEntriesAtTheEndAndInTheMiddle)
{
    ScratchFolder dir;
    String path = dir / "lists.ini";
    ASSERT_TRUE(WriteBytes(path.c_str(), "[A]\r\nold\r\n\r\n\r\n[B]\r\nx=1\r\n[C]\r\nc1\r\n"));
    DynPtrArray<String> a, c, keys, values;
    a.insertAt(new String("a1"), -1);
    c.insertAt(new String("c2"), -1);
    c.insertAt(new String("c3"), -1);
    keys.insertAt(new String("k"), -1);
    values.insertAt(new String("v"), -1);
    keys.insertAt(new String("only a key"), -1); // written only for indexes below both counts
    {
        IniFile ini(path.c_str());
        ini.addEntry(IniEntry::listEntry("A", &a));
        ini.addEntry(IniEntry::listEntry("C", &c));
        ini.addEntry(IniEntry::pairListEntry("B", &keys, &values, "", ""));
        EXPECT_EQ(ini.writeEntries(), 1);
    }
    EXPECT_EQ(ReadBytes(path.c_str()), "[A]\r\na1\r\n\r\n[B]\r\nk=v\r\n\r\n[C]\r\nc2\r\nc3\r\n");
    for (auto* list : {&a, &c, &keys, &values})
        list->deleteAllObjects();
}

TEST(IniFile, DecimalsUseAPointWhateverTheUsersSeparator)
{
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {1.5, "1.5"}, {3, "3.0"}, {1.23456, "1.2346"}, {-0.25, "-0.25"}, {1234567.0, "1234567.0"},
    };
    DecimalSeparator comma(',');
    for (const Case& c : cases) {
        double value = c.value;
        IniEntry* entry = IniEntry::doubleEntry("S", "K", &value, 0);
        EXPECT_STREQ(entry->valueText().c_str(), c.text) << c.value;
        value = 99;
        entry->setFromText(c.text);
        EXPECT_NEAR(value, c.value, 0.00005) << c.text;
        delete entry;
    }
    // The user's own separator is no decimal point in a settings file.
    double value = 0;
    IniEntry* entry = IniEntry::doubleEntry("S", "K", &value, 0);
    entry->setFromText("1,5");
    EXPECT_EQ(value, 1.0);
    delete entry;
    EXPECT_EQ(TheLocaleChars().decimal, ',');
}

TEST(IniFile, ChoiceAndColourTexts)
{
    int index = 7; // outside the table: the default's name is written
    IniEntry* choice = IniEntry::choiceEntry("S", "K", &index, 5, Shapes, 3); // default outside too: 0
    EXPECT_STREQ(choice->valueText().c_str(), "Round");
    choice->setFromText("oVaL");
    EXPECT_EQ(index, 2);
    EXPECT_STREQ(choice->valueText().c_str(), "Oval");
    choice->setFromText(nullptr);
    EXPECT_EQ(index, 0);
    delete choice;

    Colour colour(10, 20, 30);
    IniEntry* entry = IniEntry::colourEntry("S", "K", &colour, Colour(1, 2, 3));
    EXPECT_STREQ(entry->valueText().c_str(), "10 20 30");
    entry->setFromText(nullptr);
    EXPECT_TRUE(colour.equals(Colour(1, 2, 3)));
    delete entry;
}

TEST(IniFile, MissingFileGivesDefaultsAndWritingCreatesIt)
{
    ScratchFolder dir;
    String path = dir / "fresh.ini";
    int gauge = 5;
    String name;
    IniFile ini(path.c_str());
    ini.addEntry(IniEntry::intEntry("GENERAL", "Gauge", &gauge, 20));
    ini.addEntry(IniEntry::stringEntry("GENERAL", "Name", &name, "shop"));
    EXPECT_EQ(ini.readEntries(), 0);
    EXPECT_EQ(gauge, 20);
    EXPECT_STREQ(name.c_str(), "shop");
    EXPECT_EQ(ini.writeEntries(), 1);
    // The empty line that parts a new section from what follows is trailing here, and so not written.
    EXPECT_EQ(ReadBytes(path.c_str()), "[GENERAL]\r\nGauge=20\r\nName=shop\r\n");
}

TEST(IniFile, LastLineWithoutLineEndAndTrailingEmptyLines)
{
    ScratchFolder dir;
    String path = dir / "ends.ini";
    ASSERT_TRUE(WriteBytes(path.c_str(), "[S]\r\na=1\r\n\r\n\r\n[T]\nb=2"));
    int a = 0, b = 0;
    IniFile ini(path.c_str());
    ini.addEntry(IniEntry::intEntry("S", "a", &a, 0));
    ini.addEntry(IniEntry::intEntry("T", "b", &b, 0));
    ini.readEntries();
    EXPECT_EQ(b, 2);
    a = 3;
    EXPECT_EQ(ini.writeEntries("S", nullptr), 1);
    EXPECT_EQ(ReadBytes(path.c_str()), "[S]\r\na=3\r\n\r\n\r\n[T]\r\nb=2\r\n");

    ASSERT_TRUE(WriteBytes(path.c_str(), "[S]\r\na=1\r\n\r\n\r\n"));
    EXPECT_EQ(ini.writeEntries("S", nullptr), 1);
    EXPECT_EQ(ReadBytes(path.c_str()), "[S]\r\na=3\r\n");
}

// A file that cannot be replaced is reported, answered as not saved, and left exactly as it was.
TEST(IniFile, FailedSaveLeavesTheOldFile)
{
    ScratchFolder dir;
    String path = CopyOfData(dir, "settings.ini");
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
    String folderPath = dir / "folder.ini";
    CreateDirectoryA(folderPath.c_str(), nullptr);
    String nowhere = dir / "no/such/folder/x.ini";

    for (const String* target : {&path, &folderPath, &nowhere}) {
        Messages messages;
        int gauge = 99;
        IniFile ini(target->c_str());
        ini.addEntry(IniEntry::intEntry("GENERAL", "Gauge", &gauge, 20));
        EXPECT_EQ(ini.writeEntries(), 0) << target->c_str();
        EXPECT_FALSE(ini.wasWritten());
        ASSERT_EQ(messages.count(), 1u) << target->c_str();
        EXPECT_EQ(messages[0].text, target->c_str());
        EXPECT_EQ(messages[0].caption, TheDictionary().text(240));
    }
    EXPECT_EQ(ReadBytes(path.c_str()), ReadBytes(DataPath("settings.ini").c_str()));
    EXPECT_TRUE(GetFileAttributesA(folderPath.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
}
