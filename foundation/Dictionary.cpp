#include "foundation/Dictionary.h"

#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/MemoryPool.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {
// The languages of the older file form, which did not store their names.
const char* const BuiltInLanguages[] = {"French", "German", "American", "Italian", "Spanish", "Swedish"};

// Stored texts are limited so that one damaged length cannot claim the whole file.
constexpr int MaxTextLength = 65535;

bool IsAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

int MnemonicSlot(char c)
{
    if (c >= 'a' && c <= 'z')
        return c - 'a';
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= '0' && c <= '9')
        return 26 + (c - '0');
    return -1;
}

void ReadStringList(Archive& archive, DynPtrArray<String>& list)
{
    int count = 0;
    archive.ioCount(count, 4);
    for (int i = 0; i < count && !archive.failed(); ++i) {
        auto* text = new String();
        archive.ioString(*text);
        if (archive.failed() || text->length() > MaxTextLength) {
            delete text;
            archive.failDamaged();
            return;
        }
        list.insertAt(text);
    }
}

void WriteStringList(Archive& archive, DynPtrArray<String>& list)
{
    int count = list.count();
    archive.ioCount(count);
    for (String* text : list) {
        if (text && text->length() > MaxTextLength) {
            String cut(*text);
            cut.keepRange(1, MaxTextLength);
            archive.ioString(cut);
        } else {
            String empty;
            archive.ioString(text ? *text : empty);
        }
    }
}

int GroupComesFirst(const DictionaryGroup* a, const DictionaryGroup* b)
{
    return a->name.compareNatural(b->name.c_str(), true) < 0;
}
}

// ------------------------------------------------------------------------------------------------
// DictionaryEntry and DictionaryGroup

DictionaryEntry::~DictionaryEntry()
{
    texts.deleteAllObjects();
}

int DictionaryEntry::io(Archive& archive)
{
    archive.ioString(baseText);
    archive.ioString(comment);
    archive.ioString(symbol);
    archive.endFixedPart();
    archive.ioInt(number);
    archive.ioInt(groupId);
    archive.ioFileTime(stamp);
    archive.endFixedPart();
    if (archive.isWriting()) {
        WriteStringList(archive, texts);
    } else {
        texts.deleteAllObjects();
        ReadStringList(archive, texts);
    }
    return archive.endBlock();
}

const char* DictionaryEntry::text(int languageIndex, bool fallback) const
{
    const String* own = texts.at(languageIndex);
    if (own && !own->isEmpty())
        return own->c_str();
    return fallback ? baseText.c_str() : "";
}

void DictionaryEntry::setText(int languageIndex, const char* text)
{
    if (languageIndex < 0)
        return;
    while (texts.count() <= languageIndex)
        texts.insertAt(new String());
    texts.at(languageIndex)->assign(text);
}

int DictionaryGroup::io(Archive& archive)
{
    archive.ioInt(id);
    archive.ioString(name);
    archive.ioFileTime(stamp);
    return archive.endBlock();
}

// ------------------------------------------------------------------------------------------------
// Dictionary

Dictionary::Dictionary()
{
    groups.setCondition(&GroupComesFirst);
}

Dictionary::~Dictionary()
{
    clear();
    languages.deleteAllObjects();
}

Dictionary& TheDictionary()
{
    static Dictionary dictionary;
    return dictionary;
}

void Dictionary::clearTexts()
{
    if (buffer)
        TheMemoryPool().free(buffer);
    buffer = nullptr;
    used = 0;
    capacity = 0;
    offsets.clear();
}

void Dictionary::clear()
{
    clearTexts();
    entries.deleteAllObjects();
    groups.deleteAllObjects();
    opened = 0;
}

int Dictionary::textCount() const
{
    int n = 0;
    for (uint32_t offset : offsets)
        n += offset != 0;
    return n;
}

const char* Dictionary::lookup(int number, bool nullWhenMissing) const
{
    if (number >= 0 && size_t(number) < offsets.size() && offsets[size_t(number)] != 0)
        return buffer + offsets[size_t(number)] - 1;
    return nullWhenMissing ? nullptr : "";
}

const char* Dictionary::text(int number) const
{
    return lookup(number, false);
}

const char* Dictionary::resolve(const char* reference, bool nullWhenMissing) const
{
    if (reference && reference[0] == '^') {
        long number = 0;
        const char* p = reference + 1;
        while (*p >= '0' && *p <= '9' && number < NumberLimit)
            number = number * 10 + (*p++ - '0');
        if (number < NumberLimit)
            if (const char* found = lookup(int(number), true))
                return found;
    }
    return nullWhenMissing ? nullptr : "";
}

int Dictionary::expand(String& text) const
{
    if (text.findChar('^') == 0)
        return 0;
    const char* source = text.c_str();
    String result;
    int replaced = 0;
    for (const char* p = source; *p;) {
        if (*p == '^' && p[1] >= '0' && p[1] <= '9') {
            const char* digits = p + 1;
            const char* end = digits;
            long number = 0;
            while (*end >= '0' && *end <= '9') {
                if (number < NumberLimit)
                    number = number * 10 + (*end - '0');
                ++end;
            }
            const char* found = number < NumberLimit ? lookup(int(number), true) : nullptr;
            if (found) {
                result.append(found);
                ++replaced;
            } else {
                for (const char* q = p; q < end; ++q)
                    result.appendChar(*q);
            }
            p = end;
            continue;
        }
        result.appendChar(*p++);
    }
    if (replaced)
        text = result;
    return replaced ? 1 : 0;
}

int Dictionary::storeText(const char* text, int number)
{
    if (number < 0 || number >= NumberLimit)
        return 0;
    if (size_t(number) < offsets.size() && offsets[size_t(number)] != 0)
        return 0;
    if (!text)
        text = "";
    uint32_t length = uint32_t(std::strlen(text));
    uint32_t needed = used + length + 1;
    if (needed > capacity) {
        uint32_t grown = (needed / 8192 + 1) * 8192;
        auto* bigger = static_cast<char*>(TheMemoryPool().realloc(buffer, grown));
        if (!bigger)
            return 0;
        buffer = bigger;
        capacity = grown;
    }
    if (size_t(number) >= offsets.size())
        offsets.resize(size_t(number) + 1, 0);
    offsets[size_t(number)] = used + 1;
    std::memcpy(buffer + used, text, length + 1);
    used += length + 1;
    return 1;
}

String Dictionary::languageName(int index) const
{
    if (index == BaseLanguage)
        return String("English");
    if (const String* name = languages.at(index))
        return *name;
    return String("No Language");
}

void Dictionary::setLanguages(const char* const* names, int count)
{
    languages.deleteAllObjects();
    for (int i = 0; i < count; ++i)
        languages.insertAt(new String(names[i]));
}

void Dictionary::resolveRequested()
{
    if (languageIndex != Unresolved)
        return;
    languageIndex = BaseLanguage;
    if (requestedLanguage.isEmpty())
        return;
    for (int i = 0; i < languages.count(); ++i) {
        if (languages.at(i)->equals(requestedLanguage)) {
            languageIndex = i;
            return;
        }
    }
}

int Dictionary::io(Archive& archive)
{
    if (archive.fileType() == 1)
        return ioOldFormat(archive);
    if (archive.isWriting()) {
        WriteStringList(archive, languages);
    } else {
        DynPtrArray<String> names;
        ReadStringList(archive, names);
        if (archive.failed()) {
            names.deleteAllObjects();
            return archive.endBlock();
        }
        languages.deleteAllObjects();
        languages.appendAll(names);
        names.setSize(0);
        resolveRequested();
    }
    archive.endFixedPart();
    return ioEntriesAndGroups(archive);
}

int Dictionary::ioOldFormat(Archive& archive)
{
    if (archive.isReading()) {
        setLanguages(BuiltInLanguages, 6);
        resolveRequested();
    }
    return ioEntriesAndGroups(archive);
}

int Dictionary::ioEntriesAndGroups(Archive& archive)
{
    bool keep = archive.isWriting() || languageIndex == KeepAll;
    int count = entries.count();
    archive.ioCount(count);
    if (archive.isWriting()) {
        for (DictionaryEntry* entry : entries)
            archive.writeObject(entry);
    } else {
        if (keep)
            entries.deleteAllObjects();
        for (int i = 0; i < count; ++i) {
            auto* entry = archive.readObjectAs<DictionaryEntry>();
            if (!entry)
                break;
            if (keep) {
                entries.insertAt(entry);
                continue;
            }
            const char* text = entry->text(languageIndex, true);
            if (*text)
                storeText(text, entry->number);
            delete entry;
        }
    }
    archive.endFixedPart();

    count = groups.count();
    archive.ioCount(count);
    if (archive.isWriting()) {
        for (DictionaryGroup* group : groups)
            archive.writeObject(group);
    } else {
        if (keep)
            groups.deleteAllObjects();
        for (int i = 0; i < count; ++i) {
            auto* group = archive.readObjectAs<DictionaryGroup>();
            if (!group)
                break;
            if (keep)
                groups.insertAt(group);
            else
                delete group;
        }
        if (keep)
            sortGroups();
    }
    return archive.endBlock();
}

int Dictionary::languageFromCommandLine(String& commandLine)
{
    const char* line = commandLine.c_str();
    const char* hit = std::strstr(line, "/l=");
    if (!hit)
        hit = std::strstr(line, "/L=");
    if (!hit)
        return Unresolved;
    requestedLanguage.assign("");
    const char* end = hit;
    while (*end && *end != ' ')
        ++end;
    String word;
    for (const char* p = hit + 3; p < end; ++p)
        word.appendChar(*p);
    word.trim();
    String rest;
    for (const char* p = line; p < hit; ++p)
        rest.appendChar(*p);
    rest.append(end);
    commandLine = rest;

    if (word.equalsNoCase("all"))
        return KeepAll;
    if (std::strcmp(word.c_str(), "English") == 0)
        return BaseLanguage;
    if (word.firstChar() == '#') {
        long n = 0;
        for (const char* p = word.c_str() + 1; *p >= '0' && *p <= '9' && n < NumberLimit; ++p)
            n = n * 10 + (*p - '0');
        if (n == 0)
            return BaseLanguage;
        if (n - 1 < languages.count()) {
            requestedLanguage = *languages.at(int(n - 1));
            return int(n - 1);
        }
        return Unresolved;
    }
    requestedLanguage = word;
    for (int i = 0; i < languages.count(); ++i)
        if (std::strcmp(languages.at(i)->c_str(), word.c_str()) == 0)
            return i;
    return Unresolved;
}

int Dictionary::open(const char* fileName, String& commandLine)
{
    int index = languageFromCommandLine(commandLine);
    if (index == KeepAll)
        index = BaseLanguage;
    return openWithLanguage(fileName, index);
}

int Dictionary::openWithLanguage(const char* fileName, int languageIndex)
{
    filePath.assign(fileName ? fileName : "");
    bool found = FileExists(filePath.c_str());
    if (!found && !filePath.isEmpty()) {
        File probe(filePath.c_str());
        String full;
        found = probe.searchPath(full, false) && FileExists(full.c_str());
        if (found)
            filePath = full;
    }
    clearTexts();
    entries.deleteAllObjects();
    this->languageIndex = languageIndex;
    opened = 0;

    bool good = false;
    if (found) {
        int mask = languageIndex == KeepAll ? ~ArchiveWideStrings : ArchiveIgnoreAll;
        auto* archive = new Archive(filePath.c_str(), ArchiveRead, 2, mask);
        // Decided on the raw bits: the mask keeps the box quiet, not the read from counting as failed.
        if (archive->errorBits() == ArchiveWrongFileType) {
            delete archive;
            archive = new Archive(filePath.c_str(), ArchiveRead, 1, mask);
        }
        if (!archive->failed())
            good = archive->ioObject(this) && !archive->failed();
        delete archive;
    }
    if (good) {
        requestedLanguage.assign("");
        opened = 1;
        return opened;
    }
    // Nothing half-read stays behind.
    clearTexts();
    entries.deleteAllObjects();
    groups.deleteAllObjects();
    if (this->languageIndex == Unresolved)
        this->languageIndex = BaseLanguage;   // the text form holds English only
    FoundationMessage(filePath.c_str(), "Error Opening Specified Dictionary", HookOk | HookIconInformation);
    if (importText())
        FoundationMessage("Imported old Diction.ary instead", "", HookOk | HookIconInformation);
    requestedLanguage.assign("");
    return opened;
}

int Dictionary::importText()
{
    String path(filePath.isEmpty() ? "diction.ary" : filePath.c_str());
    if (!FileExists(path.c_str())) {
        File probe(path.c_str());
        String full;
        if (!probe.searchPath(full, false))
            return 0;
        path = full;
    }
    File file(path.c_str());
    if (!file.open(FileRead | FileText) || !file.isTextFile())
        return 0;
    file.seekTo(0);

    bool keepAll = languageIndex == KeepAll;
    File symbols;
    if (keepAll) {
        String symbolPath = FolderPart(path.c_str(), false);
        symbolPath.append("textlib.h");
        symbols.setName(symbolPath.c_str());
        symbols.open(FileRead | FileText);
    }

    clearTexts();
    entries.deleteAllObjects();
    int lines = 0;
    String line;
    for (int number = 0; number < NumberLimit; ++number) {
        int more = file.readLine(line, '\n', 32, 255);
        if (!more && line.isEmpty() && file.atEnd())
            break;
        ++lines;

        // Tokens: runs of letters, digits, '_' and '\', or quoted texts; "//" starts a comment.
        String text;
        String comment;
        int tokens = 0;
        const char* p = line.c_str();
        while (*p) {
            if (p[0] == '/' && p[1] == '/') {
                String rest(p + 2);
                rest.trim();
                if (!comment.isEmpty() && !rest.isEmpty())
                    comment.appendChar(' ');
                comment.appendString(rest);
                break;
            }
            String token;
            if (*p == '"') {
                const char* close = std::strchr(p + 1, '"');
                const char* end = close ? close : p + std::strlen(p);
                for (const char* q = p + 1; q < end; ++q)
                    token.appendChar(*q);
                p = close ? close + 1 : end;
            } else if (IsAsciiAlnum(*p) || *p == '_' || *p == '\\' || (unsigned char)*p >= 128) {
                while (IsAsciiAlnum(*p) || *p == '_' || *p == '\\' || (unsigned char)*p >= 128)
                    token.appendChar(*p++);
            } else {
                ++p;
                continue;
            }
            if (tokens++ == 0) {
                text = token;
            } else {
                if (!comment.isEmpty())
                    comment.appendChar(' ');
                comment.appendString(token);
            }
        }

        if (!keepAll) {
            if (!text.isEmpty())
                storeText(text.c_str(), number);
        } else {
            auto* entry = new DictionaryEntry();
            entry->number = number;
            entry->groupId = 0;
            entry->baseText = text;
            entry->comment = comment;
            String symbolLine;
            if (symbols.isOpen()) {
                // "#define SYMBOL number": the first word is skipped.
                symbols.readLine(symbolLine, '\n', 32, 255);
                const char* p = symbolLine.c_str();
                auto skipBlanks = [&p] { while (*p == ' ' || *p == '\t') ++p; };
                skipBlanks();
                while (*p && *p != ' ' && *p != '\t')
                    ++p;
                skipBlanks();
                String symbol;
                while (*p && *p != ' ' && *p != '\t')
                    symbol.appendChar(*p++);
                String rest(p);
                rest.trim();
                entry->symbol = symbol;
                if (!rest.isEmpty())
                    entry->number = std::atoi(rest.c_str());
            }
            for (int i = 0; i < languages.count(); ++i)
                entry->texts.insertAt(new String());
            entries.insertAt(entry);
        }
        if (!more)
            break;
    }
    if (keepAll && !findGroup(0)) {
        auto* general = new DictionaryGroup();
        general->id = 0;
        general->name.assign("General");
        groups.insertAt(general);
        sortGroups();
    }
    opened = lines > 0;
    return opened;
}

DictionaryGroup* Dictionary::findGroup(int id) const
{
    for (DictionaryGroup* group : groups)
        if (group && group->id == id)
            return group;
    return nullptr;
}

void Dictionary::sortGroups()
{
    groups.sort();
}

int Dictionary::assignMnemonic(String& text, bool* usedMnemonics)
{
    const char* s = text.c_str();
    int length = text.length();
    for (int i = 0; i < length; ++i) {
        if (s[i] != '&')
            continue;
        if (s[i + 1] == '&') {
            ++i;
            continue;
        }
        int slot = MnemonicSlot(s[i + 1]);
        if (slot >= 0 && usedMnemonics)
            usedMnemonics[slot] = true;
        return 0;
    }
    int tab = text.findChar('\t');
    int limit = tab > 0 ? tab - 1 : length;
    int first = -1;
    for (int i = 0; i < limit; ++i) {
        int slot = MnemonicSlot(s[i]);
        if (slot < 0)
            continue;
        if (first < 0)
            first = i;
        if (!usedMnemonics || !usedMnemonics[slot]) {
            if (usedMnemonics)
                usedMnemonics[slot] = true;
            text.insertAt("&", i + 1);
            return 1;
        }
    }
    if (first < 0)
        return 0;
    text.insertAt("&", first + 1);
    return 1;
}
