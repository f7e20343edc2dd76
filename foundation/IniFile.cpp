/*
 * Binds variables of the program to keys and sections of an ini file and carries values both ways.
 * An IniFile loads the file into a list of lines and hands that list to each entry that matches
 * the asked section and key; the entry finds its own lines and either sets its variable from them
 * or rewrites them. Saving writes the whole list back, so lines that no entry touched survive.
 * Single-key entries differ only in how they turn a value into text and back, while section
 * entries own all lines below their header. A null text stands for a missing key or an empty
 * section and brings the default, if there is one.
 */
#include "foundation/IniFile.h"

#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"

#include <cstring>

// ---- finding lines

static bool StartsSection(const String* line)
{
    // Only a bracket in the first column counts; a line with a blank before it belongs to the
    // section above.
    return line && line->firstChar() == '[';
}

int IniFindSection(const DynPtrArray<String>& lines, const char* section)
{
    String wanted("[");
    wanted.append(section);
    wanted.appendChar(']');
    for (int i = 0; i < lines.count(); ++i) {
        const String* line = lines.at(i);
        // The whole line must match, apart from case, so text after the closing bracket hides a
        // section. Of two equal headers the first is used.
        if (line && line->equalsNoCase(wanted.c_str()))
            return i;
    }
    return -1;
}

int IniFindKey(const DynPtrArray<String>& lines, int sectionLine, const char* key)
{
    // A missing section is accepted, so the answer of IniFindSection can be passed straight in.
    if (sectionLine < 0)
        return -1;
    for (int i = sectionLine + 1; i < lines.count() && !StartsSection(lines.at(i)); ++i) {
        const String* line = lines.at(i);
        // Positions count from 1, and 0 means there is no equals sign.
        int equals = line ? line->findChar('=') : 0;
        if (equals == 0)
            continue;
        String before(*line);
        // Drops the equals sign and all after it: "Width=40" has length 8 and the sign at 6, so 3
        // characters go and "Width" is left. Blanks before the sign stay part of the key.
        before.dropRight(before.length() - equals + 1);
        if (before.equalsNoCase(key))
            return i;
    }
    return -1;
}

// The line after the section's last line: the next section line, or the end.
static int SectionEnd(const DynPtrArray<String>& lines, int sectionLine)
{
    int i = sectionLine + 1;
    while (i < lines.count() && !StartsSection(lines.at(i)))
        ++i;
    return i;
}

// Puts a missing section at the top of the file, parted from what follows by an empty line.
static int InsertSectionAtTop(DynPtrArray<String>& lines, const String& section)
{
    String* header = new String("[");
    header->appendString(section);
    header->appendChar(']');
    lines.insertAt(new String(), 0);
    lines.insertAt(header, 0);
    return 0;
}

// ---- single-key entries

IniEntry::IniEntry(const char* sectionName, const char* keyName) : section(sectionName), key(keyName) {}

IniEntry::~IniEntry() = default;

String IniEntry::valueText() const
{
    return String();
}

void IniEntry::setFromText(const char*) {}

void IniEntry::write(DynPtrArray<String>& lines)
{
    int sectionLine = IniFindSection(lines, section.c_str());
    if (sectionLine < 0)
        sectionLine = InsertSectionAtTop(lines, section);
    String* line = new String(key);
    line->appendChar('=');
    line->appendString(valueText());
    int keyLine = IniFindKey(lines, sectionLine, key.c_str());
    // An existing key keeps its place in the section. The old line is deleted by hand because the
    // assignment only overwrites the pointer.
    if (keyLine >= 0) {
        delete lines.at(keyLine);
        lines.at(keyLine) = line;
    } else {
        // A new key goes directly below the header; IniFile::writeEntries counts on this when it
        // walks the entries backwards.
        lines.insertAt(line, sectionLine + 1);
    }
}

void IniEntry::read(DynPtrArray<String>& lines)
{
    int keyLine = IniFindKey(lines, IniFindSection(lines, section.c_str()), key.c_str());
    if (keyLine < 0) {
        // Null says the key is missing; a key with nothing after its equals sign gives an empty
        // text instead, which does not bring a string's default back.
        setFromText(nullptr);
        return;
    }
    String value(*lines.at(keyLine));
    // Cuts the key and the equals sign away, leaving " 40" of "Width= 40" for the trim. The sign
    // is sure to be there, as IniFindKey skips lines without one.
    value.cut(1, value.findChar('='));
    value.trim(0);
    setFromText(value.c_str());
}

// Stored numbers use '.' whatever the user's decimal separator, so files travel between machines. The
// texts are translated rather than the separator changed, as a worker may be formatting numbers meanwhile.
String PointText(double value, int minDecimals, int maxDecimals)
{
    String text;
    text.setFixed(value, minDecimals, maxDecimals, false);
    const char decimal = TheLocaleChars().decimal;
    if (decimal != '.')
        for (int i = 1; i <= text.length(); ++i)
            if (*text.at(i) == decimal)
                *text.at(i) = '.';
    return text;
}

double PointValue(const char* stored)
{
    // With a comma as the user's separator, a stored "3.5" becomes "3,5" and reads as 3.5, while a
    // stored "3,5" becomes "3 5" and reads as 3.
    String text(stored);
    const char decimal = TheLocaleChars().decimal;
    if (decimal != '.') {
        // The user's separator means nothing here: it ends the number as any other stray character would.
        for (int i = 1; i <= text.length(); ++i) {
            char& c = *text.at(i);
            if (c == decimal)
                c = ' ';
            else if (c == '.')
                c = decimal;
        }
    }
    return text.toDouble();
}

namespace {

class IniStringEntry : public IniEntry {
public:
    // A null variable is allowed: the key is then written without a value and reading changes
    // nothing.
    IniStringEntry(const char* s, const char* k, String* v, const char* d) : IniEntry(s, k), variable(v), fallback(d) {}
    String valueText() const override { return variable ? String(*variable) : String(); }
    void setFromText(const char* text) override
    {
        if (variable)
            variable->assign(text ? text : fallback.c_str());
    }

private:
    String* variable; // not owned
    String fallback;
};

// An entry of one plain value: a missing key puts the default back, a present one is parsed.
template <class T> class IniValueEntry : public IniEntry {
public:
    IniValueEntry(const char* s, const char* k, T* v, T d) : IniEntry(s, k), variable(v), fallback(d) {}
    String valueText() const override { return variable ? format(*variable) : String(); }
    void setFromText(const char* text) override
    {
        if (variable)
            *variable = text ? parse(text) : fallback;
    }

protected:
    virtual String format(const T& value) const = 0;
    // Must read back what format writes, since the text in the file is the only link between one
    // run and the next.
    virtual T parse(const char* text) const = 0;

private:
    T* variable; // not owned
    T fallback;
};

class IniDoubleEntry : public IniValueEntry<double> {
public:
    using IniValueEntry::IniValueEntry;

protected:
    String format(const double& value) const override { return PointText(value); }
    double parse(const char* text) const override { return PointValue(text); }
};

class IniIntEntry : public IniValueEntry<int> {
public:
    using IniValueEntry::IniValueEntry;

protected:
    String format(const int& value) const override
    {
        String text;
        text.format("%i", value);
        return text;
    }
    int parse(const char* text) const override
    {
        String parsed(text);
        return parsed.toInt();
    }
};

class IniColourEntry : public IniValueEntry<Colour> {
public:
    using IniValueEntry::IniValueEntry;

protected:
    String format(const Colour& value) const override
    {
        String text;
        text.format("%i %i %i", value.red(), value.green(), value.blue());
        return text;
    }
    Colour parse(const char* text) const override
    {
        String parsed(text);
        // Each call has to take its number off the front of the text for the next one to find its
        // own, so the order must stay that of format: "255 128 0" is red 255, green 128, blue 0.
        int red = parsed.toInt();
        int green = parsed.toInt();
        int blue = parsed.toInt();
        return Colour(red, green, blue);
    }
};

class IniChoiceEntry : public IniEntry {
public:
    // Without names the count is 0, and a default outside the names becomes 0, so whenever there
    // are names the fallback is a valid index.
    IniChoiceEntry(const char* s, const char* k, int* v, int d, const char* const* n, int c)
        : IniEntry(s, k), variable(v), names(n), count(n && c > 0 ? c : 0), fallback(d >= 0 && d < count ? d : 0)
    {
    }
    String valueText() const override
    {
        if (count == 0 || !variable)
            return String();
        // A variable out of range is written as the default's name: with two names, default 0 and
        // a variable of 7, the first name goes to the file.
        int index = *variable >= 0 && *variable < count ? *variable : fallback;
        return String(names[index]);
    }
    void setFromText(const char* text) override
    {
        if (!variable)
            return;
        *variable = fallback;
        if (!text)
            return;
        // The fallback is already in place, so a name that is not in the list leaves the default.
        // Case is ignored and the first equal name wins.
        String stored(text);
        for (int i = 0; i < count; ++i) {
            if (stored.equalsNoCase(names[i])) {
                *variable = i;
                return;
            }
        }
    }

private:
    int* variable;            // not owned
    const char* const* names; // not owned
    // Must stay declared before fallback: members are initialised in this order, and the fallback
    // is checked against count.
    int count;
    int fallback;
};

// ---- section entries

class IniListEntry : public IniSectionEntry {
public:
    IniListEntry(const char* s, DynPtrArray<String>* l) : IniSectionEntry(s), list(l) {}
    String itemText(int index) const override
    {
        // IniSectionEntry::write asks for items until one comes back empty, so it also asks for
        // the index after the last; at has to answer null there.
        const String* item = list ? list->at(index) : nullptr;
        return item ? String(*item) : String();
    }
    void addItem(const char* text, int) override
    {
        // The null text for an empty section adds nothing, so this list has no default and simply
        // stays empty.
        if (list && text)
            list->insertAt(new String(text), -1);
    }
    void clearItems() override
    {
        if (list)
            list->deleteAllObjects();
    }

private:
    DynPtrArray<String>* list; // not owned
};

class IniPairListEntry : public IniSectionEntry {
public:
    IniPairListEntry(const char* s, DynPtrArray<String>* k, DynPtrArray<String>* v, const char* dk, const char* dv)
        : IniSectionEntry(s), keys(k), values(v), defaultKey(dk), defaultValue(dv)
    {
    }
    String itemText(int index) const override
    {
        // The shorter of the two lists sets the end. The empty text stops the writing loop,
        // whereas a pair with both halves empty still gives "=" and does not.
        if (!keys || !values || index < 0 || index >= keys->count() || index >= values->count())
            return String();
        String text;
        if (const String* k = keys->at(index))
            text.appendString(*k);
        text.appendChar('=');
        if (const String* v = values->at(index))
            text.appendString(*v);
        return text;
    }
    void addItem(const char* text, int) override
    {
        if (!keys || !values)
            return;
        if (!text) {
            // An empty default key means that a missing section leaves both lists empty.
            if (!defaultKey.isEmpty())
                addPair(defaultKey, defaultValue);
            return;
        }
        String line(text);
        int equals = line.findChar('=');
        if (equals == 0)
            return;
        // For "Tax = 19%" the sign is at 5: the cut takes "Tax =" and leaves " 19%", and after
        // dropping the sign and trimming the pair is "Tax" and "19%". Lines without a sign or
        // without a key are passed over.
        String k = line.cut(1, equals);
        k.dropRight(1);
        k.trim(0);
        line.trim(0);
        if (!k.isEmpty())
            addPair(k, line);
    }
    void clearItems() override
    {
        if (keys)
            keys->deleteAllObjects();
        if (values)
            values->deleteAllObjects();
    }

private:
    // Both lists grow together, so one index names the key and its value. Callers have checked
    // that neither list is null.
    void addPair(const String& k, const String& v)
    {
        keys->insertAt(new String(k), -1);
        values->insertAt(new String(v), -1);
    }

    DynPtrArray<String>* keys;   // not owned
    DynPtrArray<String>* values; // not owned
    String defaultKey;
    String defaultValue;
};

}  // namespace

void IniSectionEntry::write(DynPtrArray<String>& lines)
{
    int sectionLine = IniFindSection(lines, section.c_str());
    if (sectionLine >= 0) {
        int end = SectionEnd(lines, sectionLine);
        for (int i = end - 1; i > sectionLine; --i)
            lines.removeAt(i, true);
        // Anything still below the header is the next section, so an empty line is put between
        // them; the items then go in above it and push it down.
        if (sectionLine + 1 < lines.count())
            lines.insertAt(new String(), sectionLine + 1);
    } else {
        sectionLine = InsertSectionAtTop(lines, section);
    }
    for (int i = 0;; ++i) {
        String* item = new String(itemText(i));
        // Items are stored trimmed, and the first one with nothing left marks the end of the list.
        item->trim(0);
        if (item->isEmpty()) {
            delete item;
            break;
        }
        // The line list owns the item from here on.
        lines.insertAt(item, sectionLine + 1 + i);
    }
}

void IniSectionEntry::read(DynPtrArray<String>& lines)
{
    // Emptied before anything else, so reading twice does not double the items.
    clearItems();
    int sectionLine = IniFindSection(lines, section.c_str());
    // With no section, or with its header as the very last line, there are no items and the entry
    // is asked for its default.
    if (sectionLine < 0 || sectionLine == lines.count() - 1) {
        addItem(nullptr, 0);
        return;
    }
    int added = 0;
    int end = SectionEnd(lines, sectionLine);
    for (int i = sectionLine + 1; i < end; ++i) {
        String item(*lines.at(i));
        item.trim(0);
        // The index passed on counts only lines with text, so empty lines leave no gaps in it.
        if (!item.isEmpty())
            addItem(item.c_str(), added++);
    }
    if (added == 0)
        addItem(nullptr, 0);
}

// The entry keeps the address of the variable, not a copy, so the variable must outlive it. The
// same holds for the variables and lists given to the other makers below.
IniEntry* IniEntry::stringEntry(const char* section, const char* key, String* variable, const char* defaultValue)
{
    return new IniStringEntry(section, key, variable, defaultValue);
}

IniEntry* IniEntry::doubleEntry(const char* section, const char* key, double* variable, double defaultValue)
{
    return new IniDoubleEntry(section, key, variable, defaultValue);
}

IniEntry* IniEntry::intEntry(const char* section, const char* key, int* variable, int defaultValue)
{
    return new IniIntEntry(section, key, variable, defaultValue);
}

IniEntry* IniEntry::colourEntry(const char* section, const char* key, Colour* variable, Colour defaultValue)
{
    return new IniColourEntry(section, key, variable, defaultValue);
}

// The array of names is kept by address too and must live as long as the entry.
IniEntry* IniEntry::choiceEntry(const char* section, const char* key, int* variable, int defaultIndex,
                                const char* const* names, int count)
{
    return new IniChoiceEntry(section, key, variable, defaultIndex, names, count);
}

IniEntry* IniEntry::listEntry(const char* section, DynPtrArray<String>* list)
{
    return new IniListEntry(section, list);
}

IniEntry* IniEntry::pairListEntry(const char* section, DynPtrArray<String>* keys, DynPtrArray<String>* values,
                                  const char* defaultKey, const char* defaultValue)
{
    return new IniPairListEntry(section, keys, values, defaultKey, defaultValue);
}

// ---- the file

IniFile::IniFile(const char* fileName) : name(fileName) {}

IniFile::~IniFile()
{
    freeLines();
    // The entries belong to the file and go with it; the variables they point to are not touched.
    entries.deleteAllObjects();
}

// Takes over the entry and answers it for further use by the caller, who must not delete it. The
// order of adding becomes the order of new keys in the file.
IniEntry* IniFile::addEntry(IniEntry* entry)
{
    if (entry)
        entries.insertAt(entry, -1);
    return entry;
}

bool IniFile::matches(const IniEntry* entry, const char* section, const char* key) const
{
    // A null section or key matches every entry, so two nulls select them all.
    if (!entry)
        return false;
    if (section && !entry->section.equalsNoCase(section))
        return false;
    return !key || entry->key.equalsNoCase(key);
}

int IniFile::readEntries(const char* section, const char* key, bool keepLines)
{
    // Lines kept by an earlier call are used again without opening the file. When the file cannot
    // be opened the list is empty, so the matching entries below are given their defaults.
    int opened = loaded ? 1 : loadLines();
    for (IniEntry* entry : entries)
        if (matches(entry, section, key))
            entry->read(lines);
    if (!keepLines)
        freeLines();
    return opened;
}

int IniFile::writeEntries(const char* section, const char* key)
{
    // The present lines are needed even to write one key, because save writes the whole list.
    if (!loaded)
        loadLines();
    // Each new key or section goes in above the earlier ones, so walking backwards leaves them in
    // the order of addEntry: of width and height, height is written first and width then lands
    // above it.
    for (int i = entries.count() - 1; i >= 0; --i)
        if (matches(entries.at(i), section, key))
            entries.at(i)->write(lines);
    int saved = save();
    // Dropped whether or not the save worked, so the next read takes its lines from the file.
    freeLines();
    return saved;
}

int IniFile::loadLines()
{
    freeLines();
    // Set before the file is opened: a file that is not there counts as loaded with no lines.
    loaded = true;
    File file(name);
    if (!file.open(FileRead | FileText))
        return 0;
    String line;
    for (;;) {
        // The answer is 0 when the file ended before a line end. For "a", line end, "b" the first
        // call gives "a" and 1, the second "b" and 0, and both lines are kept.
        int more = file.readLine(line, '\n', 32, 255);
        // A last line without a line end still counts; the empty rest after the last line end does not.
        if (more || !line.isEmpty())
            lines.insertAt(new String(line), -1);
        if (!more)
            break;
    }
    return 1;
}

int IniFile::save()
{
    // Empty lines at the end are dropped, such as the one InsertSectionAtTop leaves when the file
    // had no lines.
    while (lines.count() > 0 && (!lines.at(lines.count() - 1) || lines.at(lines.count() - 1)->isEmpty()))
        lines.removeAt(-1, true);
    String text;
    for (const String* line : lines) {
        if (line)
            text.appendString(*line);
        text.appendChar('\n');
    }
    File file(name);
    int done = file.openReplacing(FileWrite | FileText);
    if (done) {
        // The text counts each line end once, so one more per line is added: "[A]" and "x=1" make
        // 8 characters in 2 lines, and 10 bytes on disk.
        int expected = text.length() + lines.count(); // each line end goes out as CR LF
        // The commit is reached only when the full length went out; otherwise the File throws its
        // temporary away as it closes and the old file stays.
        done = file.writeText(text) == expected && file.commit();
    }
    if (!done) {
        FoundationMessage(name.c_str(), TheDictionary().text(240), HookOk | HookIconInformation);
        return 0;
    }
    written = true;
    return 1;
}

void IniFile::freeLines()
{
    // The flag must fall together with the lines, or the next read would take the empty list for
    // the file's content.
    lines.deleteAllObjects();
    loaded = false;
}
