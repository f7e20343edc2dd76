/*
 * Checks how a Dictionary loads its texts, picks a language and looks texts up, with files from
 * the build folder and with files put together byte by byte. The usual path is to open a file with
 * a command line that names a language and then compare text(number) with the expected wording.
 * Language -1 is English, the base text of an entry, and numbers from 0 up index the languages
 * listed in the file. The tests of caret references and of growth fill the dictionary through
 * storeText instead and need no file.
 */
#include "foundation/Dictionary.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <gtest/gtest.h>

#include <string>

using namespace archivetest;

namespace {

// The constant exists only so that its initializer runs: the types are registered during static
// initialization, before gtest starts the first test.
const bool frameworkTypesRegistered = [] {
    RegisterFrameworkTypes();
    return true;
}();

std::string Built(const char* name)
{
    return std::string(BINARY_DIR) + "/" + name;
}

// Works on its own String because open() cuts the language switch out of the line it is given. A
// test that wants to see what is left of the line calls d.open() itself.
int Open(Dictionary& d, const std::string& path, const char* commandLine)
{
    String line(commandLine);
    return d.open(path.c_str(), line);
}

// The texts stand in the order of the file's language list, so with French and German the second
// one is German. The list may be shorter than the languages: {} writes a count of 0 and the entry
// has its base text alone.
Bytes EntryBlock(const char* base, const char* symbol, int number, std::initializer_list<const char*> texts)
{
    Bytes names;
    names.str(base).str("").str(symbol);
    Bytes numbers;
    numbers.i32(number).i32(0).u32(0).u32(0);
    Bytes list;
    list.i32(int32_t(texts.size()));
    for (const char* text : texts)
        list.str(text);
    return Block(DictionaryEntry::TypeId, {names, numbers, list});
}

// A current-form file with the languages French and German, built from the layout by hand.
Bytes TwoLanguageFile()
{
    // The order here gives the language numbers the tests expect: French is 0 and German is 1.
    Bytes languages;
    languages.i32(2).str("French").str("German");
    Bytes entries;
    // The count has to match the number of entry blocks added below. Two of the four share the
    // number 7, so that the tests can tell which one a lookup finds.
    entries.i32(4);
    entries.add(EntryBlock("Cancel", "TXT_CANCEL", 48, {"Annuler", "Abbrechen"}));
    entries.add(EntryBlock("Only English", "TXT_FIVE", 5, {"", ""}));
    entries.add(EntryBlock("Second seven", "TXT_SEVEN", 7, {}));
    entries.add(EntryBlock("Seven again", "TXT_SEVEN2", 7, {}));
    Bytes groups;
    groups.i32(1).add(Block(DictionaryGroup::TypeId, {Bytes().i32(0).str("General").u32(0).u32(0)}));
    // The keep-all test passes the same 2 to the Archive it writes with, and compares the two
    // files byte for byte.
    return Header(2).add(Block(Dictionary::TypeId, {languages, entries, groups}));
}

} // namespace

TEST(Dictionary, BuiltFormsReadInTheirLanguages)
{
    Messages quiet;
    struct Case {
        const char* file;
        const char* commandLine;
        int language;
        const char* cancel;
        const char* fileError;
    };
    // The language number is the place in that file's own list. The plain-text file gives -1 even
    // for German, so it is read as English. The literal is split after \xf6 because a hex escape
    // takes all hex digits that follow, and the next letter, f, is one.
    for (const Case& c : {Case{"diction.ary", "/l=German", 1, "Abbrechen", "Die Datei kann nicht ge\xf6""ffnet werden"},
                          Case{"diction.ary", "/l=French", 0, "Annuler", "Impossible d'ouvrir le fichier"},
                          Case{"diction.ary", "", -1, "Cancel", "Unable to open the file"},
                          Case{"dictionary/diction-type1.ary", "/l=German", 1, "Abbrechen", "Die Datei kann nicht ge\xf6""ffnet werden"},
                          Case{"dictionary/diction-type1.ary", "/l=Swedish", 5, "Cancel", "Unable to open the file"},
                          Case{"dictionary/diction-text.ary", "/l=German", -1, "Cancel", "Unable to open the file"}}) {
        Dictionary d;
        EXPECT_EQ(Open(d, Built(c.file), c.commandLine), 1) << c.file;
        EXPECT_EQ(d.language(), c.language) << c.file << " " << c.commandLine;
        // Swedish is found as language 5 and still answers "Cancel": choosing a language does not
        // promise that a text has a translation in it.
        EXPECT_STREQ(d.text(48), c.cancel) << c.file;
        EXPECT_STREQ(d.text(240), c.fileError) << c.file;
        // Untranslated texts fall back to English.
        EXPECT_STREQ(d.text(4592), "The file ended where more data was expected");
        // A number without a text, negative ones included, gives an empty string and not null,
        // since EXPECT_STREQ tells the two apart.
        EXPECT_STREQ(d.text(99999), "");
        EXPECT_STREQ(d.text(-3), "");
    }
    // The plain-text form is read only after the archive form failed, and the user is told both.
    ASSERT_GE(Messages::shown().size(), 2u);
    // These are the first two messages of the whole loop, so the archive files opened before the
    // plain-text one must not have shown any.
    EXPECT_EQ(Messages::shown()[0].caption, "Error Opening Specified Dictionary");
    EXPECT_EQ(Messages::shown()[1].text, "Imported old Diction.ary instead");
}

// A message of the file error box without a text would leave a gap in the box, or a word that means
// something else ("Unknown" before the number of an error the box names).
TEST(Dictionary, EveryMessageOfTheFileErrorBoxHasItsText)
{
    Dictionary d;
    ASSERT_EQ(Open(d, Built("diction.ary"), ""), 1);
    for (int n : ArchiveTexts)
        EXPECT_STRNE(d.text(n), "") << "message " << n;
    // Not being empty is too little for these two, so their exact wording is checked.
    EXPECT_STREQ(d.text(ArchiveTextErrorNumber), "Error");
    EXPECT_STREQ(d.text(ArchiveTextTitle), "File Error");
}

TEST(Dictionary, LanguageChoicesOnTheCommandLine)
{
    std::string path = ScratchPath("two-languages.ary");
    WriteFileBytes(path, TwoLanguageFile());
    struct Case {
        const char* commandLine;
        bool reopen;          // a dictionary that already knows the file's languages
        int language;
        const char* cancel;
    };
    // "#2" counts from 1 and means German, number 1, but only when the languages are known as the
    // line is read: on a fresh dictionary it ends in English. "#0" and "#9" lie outside the list.
    // The switch may be /l= or /L=, while the name must match in case, so "german" is not found.
    for (const Case& c : {Case{"/l=German", false, 1, "Abbrechen"}, Case{"job.bxj /L=French", false, 0, "Annuler"},
                          Case{"/l=English", true, -1, "Cancel"}, Case{"/l=all", false, -1, "Cancel"},
                          Case{"/l=ALL", true, -1, "Cancel"}, Case{"/l=#2", false, -1, "Cancel"},
                          Case{"/l=#2", true, 1, "Abbrechen"}, Case{"/l=#1", true, 0, "Annuler"},
                          Case{"/l=#0", true, -1, "Cancel"}, Case{"/l=#9", true, -1, "Cancel"},
                          Case{"/l=Klingon", false, -1, "Cancel"}, Case{"/l=german", false, -1, "Cancel"},
                          Case{"job.bxj", true, -1, "Cancel"}}) {
        Dictionary d;
        if (c.reopen) {
            // Leaves French chosen, so the reopened "job.bxj" case also shows that a line without
            // a switch goes back to English and does not keep the earlier choice.
            ASSERT_EQ(Open(d, path, "/l=French"), 1);
        }
        String line(c.commandLine);
        EXPECT_EQ(d.open(path.c_str(), line), 1) << c.commandLine;
        EXPECT_EQ(d.language(), c.language) << c.commandLine << (c.reopen ? " (reopen)" : "");
        EXPECT_STREQ(d.text(48), c.cancel) << c.commandLine;
        // String::find answers 0 for text it does not hold: "job.bxj" has no switch at all and
        // expects 0 too. This differs from std::string, which answers npos.
        EXPECT_EQ(line.find("/l="), 0) << c.commandLine;
        EXPECT_EQ(line.find("/L="), 0) << c.commandLine;
        // The requested name is used up by open(), even when it matches no language, as with
        // "Klingon".
        EXPECT_TRUE(d.requested().isEmpty());
    }
    String line("a /l=German b");
    Dictionary d;
    // No file has been read yet, so there is no list to look German up in. The name is kept in
    // requested() until there is one.
    EXPECT_EQ(d.languageFromCommandLine(line), Dictionary::Unresolved);
    // Only the switch itself is cut; the blanks on both sides of it stay, which leaves two.
    EXPECT_STREQ(line.c_str(), "a  b");
    EXPECT_STREQ(d.requested().c_str(), "German");
}

TEST(Dictionary, FallbackFirstTextWinsAndLanguageNames)
{
    std::string path = ScratchPath("two-languages.ary");
    WriteFileBytes(path, TwoLanguageFile());
    Dictionary d;
    ASSERT_EQ(Open(d, path, "/l=German"), 1);
    // Entry 5 has an empty German text and entry 7 has no list at all; both fall back to the base
    // text.
    EXPECT_STREQ(d.text(5), "Only English");
    EXPECT_STREQ(d.text(7), "Second seven");
    // Four entries but three numbers, 48, 5 and 7: the second entry with number 7 is dropped and
    // the first one keeps its text.
    EXPECT_EQ(d.textCount(), 3);
    EXPECT_STREQ(d.lookup(6, false), "");
    // With true a caller can tell a missing text from an empty one, and must then be ready for
    // null.
    EXPECT_EQ(d.lookup(6, true), nullptr);
    EXPECT_STREQ(d.languageName(-1).c_str(), "English");
    EXPECT_STREQ(d.languageName(1).c_str(), "German");
    // With two languages the last valid number is 1, so 2 is the first one past the end.
    EXPECT_STREQ(d.languageName(2).c_str(), "No Language");
}

TEST(Dictionary, KeepAllModeReadsAndWritesTheSameBytes)
{
    std::string path = ScratchPath("keep-all.ary");
    Bytes original = TwoLanguageFile();
    WriteFileBytes(path, original);
    Dictionary d;
    // KeepAll keeps the entries as objects with the texts of all languages, duplicates included.
    // That is why the count below is 4 and not 3.
    ASSERT_EQ(d.openWithLanguage(path.c_str(), Dictionary::KeepAll), 1);
    ASSERT_EQ(d.entries.count(), 4);
    EXPECT_STREQ(d.entries.at(0)->symbol.c_str(), "TXT_CANCEL");
    EXPECT_STREQ(d.entries.at(0)->text(1, false), "Abbrechen");
    // The second argument decides about the fallback: false gives the translation as stored, here
    // empty, and true gives the base text in its place.
    EXPECT_STREQ(d.entries.at(1)->text(1, false), "");
    EXPECT_STREQ(d.entries.at(1)->text(1, true), "Only English");
    ASSERT_NE(d.findGroup(0), nullptr);
    EXPECT_STREQ(d.findGroup(0)->name.c_str(), "General");

    std::string copy = ScratchPath("keep-all-copy.ary");
    {
        // The inner block ends the archive's life before the copy is read back, so that the file
        // is complete by then.
        Archive a(copy.c_str(), ArchiveWrite, 2);
        ASSERT_EQ(a.ioObject(&d), 1);
    }
    EXPECT_EQ(ReadFileBytes(copy), original.v);
}

TEST(Dictionary, DamagedFileLeavesNoHalfReadTexts)
{
    Messages quiet;
    Bytes file = TwoLanguageFile();
    std::string path = ScratchPath("damaged.ary");
    // Cut inside the second entry, and inside the last block.
    for (size_t cut : {size_t(120), file.size() - 3}) {
        Bytes shorter;
        shorter.raw(file.v.data(), cut);
        WriteFileBytes(path, shorter);
        // The cut near the end lies in the group, after all four entries have been read, and still
        // the dictionary must end up empty: one failure drops everything read so far.
        Dictionary d;
        EXPECT_EQ(Open(d, path, "/l=German"), 0);
        EXPECT_EQ(d.textCount(), 0);
        EXPECT_STREQ(d.text(48), "");
    }
    EXPECT_EQ(Messages::shown().front().caption, "Error Opening Specified Dictionary");

    Dictionary missing;
    EXPECT_EQ(Open(missing, ScratchPath("no-dictionary.ary"), ""), 0);
}

TEST(Dictionary, PlainTextImportWithSymbols)
{
    std::string folder = ScratchPath("plain");
    CreateDirectoryA(folder.c_str(), nullptr);
    std::string text = folder + "\\diction.ary";
    Bytes lines;
    // A quoted text ends at its closing quote and an unquoted one after its first word; the rest
    // of the line becomes the comment, without its slashes. The empty line still uses up number 2.
    const char body[] = "\"Zero text\" // first\r\nOne two three\r\n\r\n\"Three, with a comma\" extra words\r\n";
    lines.raw(body, sizeof body - 1);
    WriteFileBytes(text, lines);
    Bytes symbols;
    // Symbols belong to text lines by position: the fourth define goes with the fourth line and
    // gives it the number 103.
    const char header[] = "#define MSG_ZERO 0\r\n#define MSG_ONE 1\r\n#define MSG_TWO 2\r\n#define MSG_THREE   103  \r\n";
    symbols.raw(header, sizeof header - 1);
    WriteFileBytes(folder + "\\textlib.h", symbols);

    Dictionary d;
    // importText() is called without open(), so the path and the language have to be set first.
    // The symbols are read from textlib.h in the same folder.
    d.filePath.assign(text.c_str());
    d.setLanguage(-1);
    ASSERT_EQ(d.importText(), 1);
    EXPECT_STREQ(d.text(0), "Zero text");
    EXPECT_STREQ(d.text(1), "One");
    EXPECT_STREQ(d.text(2), "");
    // Here a text is found under its line number counted from 0, so the last one is 3 although its
    // symbol says 103.
    EXPECT_STREQ(d.text(3), "Three, with a comma");

    Dictionary all;
    all.filePath.assign(text.c_str());
    all.setLanguage(Dictionary::KeepAll);
    ASSERT_EQ(all.importText(), 1);
    ASSERT_EQ(all.entries.count(), 4);
    DictionaryEntry* three = all.entries.at(3);
    EXPECT_EQ(three->number, 103);
    EXPECT_STREQ(three->symbol.c_str(), "MSG_THREE");
    EXPECT_STREQ(three->baseText.c_str(), "Three, with a comma");
    EXPECT_STREQ(three->comment.c_str(), "extra words");
    EXPECT_STREQ(all.entries.at(0)->comment.c_str(), "first");
    EXPECT_STREQ(all.entries.at(1)->comment.c_str(), "two three");
    ASSERT_NE(all.findGroup(0), nullptr);
    EXPECT_STREQ(all.findGroup(0)->name.c_str(), "General");
}

TEST(Dictionary, ResolveAndExpandCaretReferences)
{
    Dictionary d;
    d.storeText("OK", 47);
    d.storeText("Font", 2263);
    d.storeText("zero", 0);
    // A number that is taken is refused and keeps its first text. The accepted numbers start at 0
    // and end below NumberLimit.
    EXPECT_EQ(d.storeText("Again", 47), 0);
    EXPECT_EQ(d.storeText("Refused", -1), 0);
    EXPECT_EQ(d.storeText("Refused", Dictionary::NumberLimit), 0);

    struct Resolve {
        const char* reference;
        const char* text;
    };
    // A caret without digits means number 0, and what follows the digits is ignored. The long
    // number does not fit an int and must not wrap around to some stored text.
    for (Resolve r : {Resolve{"^47", "OK"}, Resolve{"^2263...", "Font"}, Resolve{"^", "zero"}, Resolve{"^48", nullptr},
                      Resolve{"47", nullptr}, Resolve{"^99999999999999", nullptr}}) {
        const char* found = d.resolve(r.reference, true);
        if (r.text)
            EXPECT_STREQ(found, r.text) << r.reference;
        else
            EXPECT_EQ(found, nullptr) << r.reference;
        EXPECT_STREQ(d.resolve(r.reference, false), r.text ? r.text : "") << r.reference;
    }

    struct Expand {
        const char* before;
        const char* after;
        int answer;
    };
    // The answer is 1 when at least one reference was replaced, not how many: two in "^47^2263"
    // still give 1. Unknown numbers stay as written. Unlike in resolve(), a lone caret is left
    // alone although number 0 has a text.
    for (Expand e : {Expand{"Press ^47 now", "Press OK now", 1}, Expand{"^2263...", "Font...", 1},
                     Expand{"^47^2263", "OKFont", 1}, Expand{"keep ^48 as written", "keep ^48 as written", 0},
                     Expand{"^47 and ^48", "OK and ^48", 1}, Expand{"a ^ b", "a ^ b", 0}, Expand{"", "", 0},
                     Expand{"^0047", "OK", 1}}) {
        String text(e.before);
        EXPECT_EQ(d.expand(text), e.answer) << e.before;
        EXPECT_STREQ(text.c_str(), e.after) << e.before;
    }
}

TEST(Dictionary, TextStoreGrowsInSteps)
{
    Dictionary d;
    std::string longText(3000, 'x');
    // About 150,000 bytes in all, under the numbers 1000 to 1343. The string passed in is gone
    // after each statement, so the texts read back below must be the store's own copies.
    for (int n = 0; n < 50; ++n)
        ASSERT_EQ(d.storeText((longText + std::to_string(n)).c_str(), 1000 + n * 7), 1);
    EXPECT_EQ(d.textCount(), 50);
    EXPECT_EQ(std::string(d.text(1000 + 49 * 7)), longText + "49");
    EXPECT_EQ(std::string(d.text(1000)), longText + "0");
}

TEST(Dictionary, AssignMnemonic)
{
    struct Case {
        const char* before;
        const char* usedLetters;
        const char* after;
        int answer;
        char marked;
    };
    // "&&" is a plain ampersand and no mark, so "R&&D" still gets one. Text after a tab is the
    // shortcut and is not searched: the t of "Ctrl" is free, yet "Open" takes its used first
    // letter. "ab" shows the same last resort, and "..." has nothing to mark.
    for (const Case& c : {Case{"&Apply", "", "&Apply", 0, 'a'}, Case{"Save", "s", "S&ave", 1, 'a'},
                          Case{"Save &As", "", "Save &As", 0, 'a'}, Case{"R&&D", "", "&R&&D", 1, 'r'},
                          Case{"Open\tCtrl+O", "opencrl", "&Open\tCtrl+O", 1, 0}, Case{"...", "", "...", 0, 0},
                          Case{"1 file", "", "&1 file", 1, '1'}, Case{"ab", "ab", "&ab", 1, 0}}) {
        // Slots 0 to 25 are the letters without regard to case, 26 to 35 the digits.
        bool used[36] = {};
        for (const char* p = c.usedLetters; *p; ++p)
            used[*p - 'a'] = true;
        String text(c.before);
        EXPECT_EQ(Dictionary::assignMnemonic(text, used), c.answer) << c.before;
        EXPECT_STREQ(text.c_str(), c.after) << c.before;
        if (c.marked) {
            // Digits come before the letters in ASCII, so '1' goes to the second branch and gives
            // slot 27.
            int slot = c.marked >= 'a' ? c.marked - 'a' : 26 + (c.marked - '0');
            EXPECT_TRUE(used[slot]) << c.before;
        }
    }
}
