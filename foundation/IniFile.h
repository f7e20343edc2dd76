#pragma once
// Settings files: section lines ("[NAME]") each followed by key lines ("KEY=value"). An IniFile binds typed
// entries to program variables; reading gives each variable its stored value or its default, writing puts
// each entry's line back. Lines that no entry knows are kept as they stand, so programs and versions can
// share one file.

#include "foundation/Colour.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

// A number as settings lines store it: between minDecimals and maxDecimals decimals, and '.' whatever the
// user's decimal separator.
String PointText(double value, int minDecimals = 1, int maxDecimals = 4);
// A number written with '.' whatever the user's decimal separator (settings lines, files from other
// programs); the separator itself is only read, never changed.
double PointValue(const char* stored);

class IniEntry {
public:
    // The variable's value as it is written after "KEY=".
    virtual String valueText() const;
    // Sets the variable from a stored text; null gives the default.
    virtual void setFromText(const char* text);
    virtual ~IniEntry();
    // Puts the entry into the lines / reads it from them.
    virtual void write(DynPtrArray<String>& lines);
    virtual void read(DynPtrArray<String>& lines);

    // The entry kinds. The file that the entry is added to owns it; the variables stay the caller's.
    static IniEntry* stringEntry(const char* section, const char* key, String* variable, const char* defaultValue);
    // Written with 1 to 4 decimals and '.' whatever the user's decimal separator.
    static IniEntry* doubleEntry(const char* section, const char* key, double* variable, double defaultValue);
    static IniEntry* intEntry(const char* section, const char* key, int* variable, int defaultValue);
    // "red green blue".
    static IniEntry* colourEntry(const char* section, const char* key, Colour* variable, Colour defaultValue);
    // The variable is an index into names; the stored text is the name, matched without regard to case.
    static IniEntry* choiceEntry(const char* section, const char* key, int* variable, int defaultIndex,
                                 const char* const* names, int count);
    // The whole section, one item per non-empty line.
    static IniEntry* listEntry(const char* section, DynPtrArray<String>* list);
    // The whole section as "key=value" lines; the default pair fills a section that has none.
    static IniEntry* pairListEntry(const char* section, DynPtrArray<String>* keys, DynPtrArray<String>* values,
                                   const char* defaultKey, const char* defaultValue);

    String section;
    String key; // empty for section entries

protected:
    IniEntry(const char* section, const char* key);
};

// An entry that stands for a whole section, one item per line.
class IniSectionEntry : public IniEntry {
public:
    void write(DynPtrArray<String>& lines) override;
    void read(DynPtrArray<String>& lines) override;
    // The item's line text; empty past the end.
    virtual String itemText(int index) const = 0;
    // Adds the item read from a line (null: the section had none).
    virtual void addItem(const char* text, int index) = 0;
    virtual void clearItems() = 0;

protected:
    explicit IniSectionEntry(const char* section) : IniEntry(section, nullptr) {}
};

class IniFile {
public:
    explicit IniFile(const char* fileName);
    ~IniFile();

    IniFile(const IniFile&) = delete;
    IniFile& operator=(const IniFile&) = delete;

    // The file owns the entry; null is ignored. Answers the entry.
    IniEntry* addEntry(IniEntry* entry);

    // Runs read for every entry whose section and key equal the filters without regard to case (null
    // matches all), in the order the entries were added. Answers whether the file could be read; a missing
    // file gives every entry its default. keepLines leaves the lines loaded for a following write.
    int readEntries(const char* section = nullptr, const char* key = nullptr, bool keepLines = false);
    // Runs write for every matching entry, last added first (so the keys of a new section keep the order
    // of their entries), and saves the file. Answers whether it was saved.
    int writeEntries(const char* section = nullptr, const char* key = nullptr);

    int loadLines();
    // Replaces the file safely: a failure leaves the old file as it was and is reported.
    int save();
    void freeLines();

    const String& fileName() const { return name; }
    DynPtrArray<String>& lineList() { return lines; }
    bool linesLoaded() const { return loaded; }
    bool wasWritten() const { return written; }
    int entryCount() const { return entries.count(); }

private:
    bool matches(const IniEntry* entry, const char* section, const char* key) const;

    String name;
    bool loaded = false;
    bool written = false;
    DynPtrArray<IniEntry> entries;
    DynPtrArray<String> lines;
};

// Helpers on the lines of a settings file, shared by the entry kinds.
// The index of the line "[section]" (case ignored), -1 when there is none.
int IniFindSection(const DynPtrArray<String>& lines, const char* section);
// The index of the first key line of the section whose text before its first '=' equals key (case
// ignored, blanks as they stand), -1 when there is none.
int IniFindKey(const DynPtrArray<String>& lines, int sectionLine, const char* key);
