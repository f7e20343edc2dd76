#pragma once
// The texts the user sees, by message number, in one chosen language read from diction.ary. English is
// the base language: an entry without a text in the chosen language shows its English text.

#include "foundation/Archive.h"
#include "foundation/DateTime.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

// One message with its English text and its text per stored language.
class DictionaryEntry : public Persistent {
public:
    static constexpr int32_t TypeId = 15099801;

    DictionaryEntry() = default;
    ~DictionaryEntry() override;
    DictionaryEntry(const DictionaryEntry&) = delete;
    DictionaryEntry& operator=(const DictionaryEntry&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // The language's text when it exists and is not empty, else (with fallback) the base text, else "".
    const char* text(int languageIndex, bool fallback) const;
    // Sets the text of a language, adding empty texts before it as needed.
    void setText(int languageIndex, const char* text);

    String baseText;                   // English
    String comment;
    String symbol;                     // the message's name in the sources
    int32_t number = -1;
    int32_t groupId = 0;
    FileTime stamp;
    DynPtrArray<String> texts;         // owning; index = language index
};

class DictionaryGroup : public Persistent {
public:
    static constexpr int32_t TypeId = 18099801;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    int32_t id = -1;
    String name;
    FileTime stamp;
};

class Dictionary : public Persistent {
public:
    static constexpr int32_t TypeId = 15099802;
    static constexpr int BaseLanguage = -1;
    static constexpr int Unresolved = -2;
    static constexpr int KeepAll = 0x7fffffff;
    // Message numbers at or above this are refused: a damaged file must not make the table huge.
    static constexpr int NumberLimit = 1000000;

    Dictionary();
    ~Dictionary() override;
    Dictionary(const Dictionary&) = delete;
    Dictionary& operator=(const Dictionary&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    int ioOldFormat(Archive& archive);

    // The text of a number; never null, "" when it has none (also for negative numbers).
    const char* text(int number) const;
    // The text, or null (nullWhenMissing) or "" when the number has none.
    const char* lookup(int number, bool nullWhenMissing) const;
    // "^123..." gives text 123 when it has one (the digits end at the first non-digit; "^" alone is 0);
    // otherwise null (nullWhenMissing) or "".
    const char* resolve(const char* reference, bool nullWhenMissing) const;
    // Replaces every '^' and its digits by that number's text; references without a text stay as written.
    // Answers 1 when it replaced at least one.
    int expand(String& text) const;

    // Takes the "/l=" (else "/L=") word out of the command line and answers the language index it asks for.
    int languageFromCommandLine(String& commandLine);
    // Chooses the language from the command line and reads the file; answers opened.
    int open(const char* fileName, String& commandLine);
    // The opening step with a resolved index (KeepAll keeps entries and groups for editing).
    int openWithLanguage(const char* fileName, int languageIndex);
    String languageName(int index) const;
    // 1 when stored; 0 when the number already has a text (the first text of a number wins) or is refused.
    int storeText(const char* text, int number);
    // usedMnemonics: 36 flags, letters at 0..25, digits at 26..35. Non-zero when an '&' was inserted.
    static int assignMnemonic(String& text, bool* usedMnemonics);
    // The oldest form: line n+1 of a text file holds message n.
    int importText();
    DictionaryGroup* findGroup(int id) const;
    void sortGroups();
    // Drops every text, entry and group.
    void clear();

    int isOpened() const { return opened; }
    int language() const { return languageIndex; }
    void setLanguage(int index) { languageIndex = index; }
    int textCount() const;
    const String& path() const { return filePath; }
    const String& requested() const { return requestedLanguage; }

    int opened = 0;
    String requestedLanguage;
    int languageIndex = Unresolved;
    String filePath;
    DynPtrArray<String> languages;             // owning
    DynPtrArray<DictionaryEntry> entries;      // owning; only in keep-all mode
    DynPtrArray<DictionaryGroup> groups;       // owning; sorted by name

private:
    int ioEntriesAndGroups(Archive& archive);
    void setLanguages(const char* const* names, int count);
    void resolveRequested();
    void clearTexts();

    char* buffer = nullptr;                    // texts one after another, each with its zero byte
    uint32_t used = 0;
    uint32_t capacity = 0;
    std::vector<uint32_t> offsets;             // by number: offset + 1, 0 = no text
};

Dictionary& TheDictionary();
// The text of a message number in the current language.
inline const char* DictionaryText(int number)
{
    return TheDictionary().text(number);
}
