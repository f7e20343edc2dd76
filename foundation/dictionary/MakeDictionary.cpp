// Compiles the readable lists of user-interface texts (texts.txt and the other *.txt beside it) into
// diction.ary.
//   MakeDictionary <output> <2 | 1 | text> <texts.txt> [more texts ...]
// The first source names the languages; each further one adds entries (and may repeat a group).
// 2 (the default) is the current archive form, 1 the older archive form without stored language names,
// text the oldest plain-text form (line n+1 holds message n).

#include "foundation/Archive.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/TypeRegistry.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

struct Source {
    std::vector<std::string> languages;
    std::vector<std::pair<int, std::string>> groups;
    struct Entry {
        int number = 0;
        int group = 0;
        std::string symbol;
        std::string text;
        std::map<std::string, std::string> translations;
    };
    std::vector<Entry> entries;
};

int lineNumber = 0;
const char* sourceName = "";

bool Fail(const char* what)
{
    std::fprintf(stderr, "%s:%d: %s\n", sourceName, lineNumber, what);
    return false;
}

// diction.ary holds Windows-1252 whatever the build machine's locale.
bool ToAnsi(const std::string& utf8, std::string& out)
{
    out.clear();
    if (utf8.empty())
        return true;
    int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
    if (units <= 0)
        return Fail("text is not valid UTF-8");
    std::wstring wide(size_t(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), wide.data(), units);
    BOOL lost = FALSE;
    int bytes = WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, wide.data(), units, nullptr, 0, nullptr, &lost);
    out.resize(size_t(bytes));
    WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, wide.data(), units, out.data(), bytes, nullptr, &lost);
    if (lost)
        return Fail("text has characters that Windows-1252 cannot hold");
    return true;
}

// A quoted text with C escapes; p is left after the closing quote.
bool TakeQuoted(const char*& p, std::string& out)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    if (*p != '"')
        return Fail("a quoted text was expected");
    out.clear();
    for (++p; *p && *p != '"'; ++p) {
        if (*p != '\\') {
            out += *p;
            continue;
        }
        switch (*++p) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        default: return Fail("unknown escape in a text");
        }
    }
    if (*p != '"')
        return Fail("a text lacks its closing quote");
    ++p;
    return true;
}

std::string TakeWord(const char*& p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    std::string word;
    while (*p && *p != ' ' && *p != '\t' && *p != '"')
        word += *p++;
    return word;
}

bool AtLineEnd(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return *p == 0 || *p == '#';
}

bool ReadSource(const char* path, Source& source)
{
    File file(path);
    if (!file.open(FileRead | FileText)) {
        std::fprintf(stderr, "%s: cannot open\n", path);
        return false;
    }
    static std::map<int, int> seen;
    int group = 0;
    lineNumber = 0;
    sourceName = path;
    String line;
    for (int more = 1; more;) {
        more = file.readLine(line, '\n', 32, 255);
        ++lineNumber;
        const char* p = line.c_str();
        bool indented = *p == ' ' || *p == '\t';
        if (AtLineEnd(p))
            continue;
        if (!indented && *p == '@') {
            std::string directive = TakeWord(p);
            if (directive == "@languages") {
                std::string name;
                while (!AtLineEnd(p)) {
                    if (!TakeQuoted(p, name))
                        return false;
                    source.languages.push_back(name);
                }
            } else if (directive == "@group") {
                std::string id = TakeWord(p);
                std::string name;
                if (id.empty() || !TakeQuoted(p, name))
                    return Fail("@group wants an id and a quoted name");
                group = std::atoi(id.c_str());
                bool known = false;
                for (const auto& g : source.groups)
                    known = known || g.first == group;
                if (!known)
                    source.groups.emplace_back(group, name);
            } else {
                return Fail("unknown directive");
            }
            continue;
        }
        if (indented) {
            if (source.entries.empty())
                return Fail("a translation before any entry");
            std::string language = TakeWord(p);
            std::string text;
            if (!TakeQuoted(p, text) || !AtLineEnd(p))
                return Fail("a translation is a language name and a quoted text");
            bool known = false;
            for (const std::string& name : source.languages)
                known = known || name == language;
            if (!known)
                return Fail("translation into a language that @languages does not list");
            source.entries.back().translations[language] = text;
            continue;
        }
        Source::Entry entry;
        std::string number = TakeWord(p);
        char* end = nullptr;
        long value = std::strtol(number.c_str(), &end, 10);
        if (number.empty() || *end || value < 0 || value >= Dictionary::NumberLimit)
            return Fail("an entry starts with its message number");
        entry.number = int(value);
        entry.symbol = TakeWord(p);
        if (!TakeQuoted(p, entry.text) || !AtLineEnd(p))
            return Fail("an entry is a number, a symbol and a quoted text");
        if (seen.count(entry.number))
            return Fail("message number given twice");
        seen[entry.number] = lineNumber;
        entry.group = group;
        source.entries.push_back(entry);
    }
    return true;
}

bool BuildDictionary(const Source& source, const std::vector<std::string>& languageOrder, Dictionary& d)
{
    for (const std::string& name : languageOrder) {
        std::string ansi;
        if (!ToAnsi(name, ansi))
            return false;
        d.languages.insertAt(new String(ansi.c_str()));
    }
    for (const auto& [id, name] : source.groups) {
        auto* group = new DictionaryGroup();
        group->id = id;
        std::string ansi;
        if (!ToAnsi(name, ansi))
            return false;
        group->name.assign(ansi.c_str());
        d.groups.insertAt(group);
    }
    d.sortGroups();
    for (const Source::Entry& e : source.entries) {
        auto* entry = new DictionaryEntry();
        d.entries.insertAt(entry);
        std::string ansi;
        if (!ToAnsi(e.text, ansi))
            return false;
        entry->baseText.assign(ansi.c_str());
        entry->symbol.assign(e.symbol.c_str());
        entry->number = e.number;
        entry->groupId = e.group;
        for (size_t i = 0; i < languageOrder.size(); ++i) {
            auto found = e.translations.find(languageOrder[i]);
            if (!ToAnsi(found == e.translations.end() ? std::string() : found->second, ansi))
                return false;
            entry->setText(int(i), ansi.c_str());
        }
    }
    return true;
}

bool WriteArchive(const Source& source, const char* output, int fileType)
{
    std::vector<std::string> order = source.languages;
    if (fileType == 1) {
        // The older form knows only its six built-in languages, by position.
        order = {"French", "German", "American", "Italian", "Spanish", "Swedish"};
        for (const std::string& name : source.languages) {
            bool builtIn = false;
            for (const std::string& known : order)
                builtIn = builtIn || known == name;
            if (!builtIn) {
                std::fprintf(stderr, "%s: the older form cannot hold the language %s\n", output, name.c_str());
                return false;
            }
        }
    }
    Dictionary d;
    d.languageIndex = Dictionary::KeepAll;
    if (!BuildDictionary(source, order, d))
        return false;
    Archive archive(output, ArchiveWrite, fileType, ArchiveIgnoreAll);
    archive.ioObject(&d);
    if (!archive.close() || archive.errorBits()) {
        std::fprintf(stderr, "%s: cannot write (error %d)\n", output, archive.errorBits());
        return false;
    }
    return true;
}

bool WriteText(const Source& source, const char* output)
{
    std::map<int, const Source::Entry*> byNumber;
    for (const Source::Entry& e : source.entries)
        byNumber[e.number] = &e;
    int last = byNumber.empty() ? -1 : byNumber.rbegin()->first;
    std::string text;
    for (int n = 0; n <= last; ++n) {
        auto found = byNumber.find(n);
        if (found != byNumber.end()) {
            std::string ansi;
            if (!ToAnsi(found->second->text, ansi))
                return false;
            // The plain form has no escapes: line breaks and quotes stay visible as written.
            text += '"';
            for (char c : ansi) {
                if (c == '\n')
                    text += "\\n";
                else if (c == '\t')
                    text += "\\t";
                else
                    text += c == '"' ? '\'' : c;
            }
            text += "\" // " + found->second->symbol;
        }
        text += "\r\n";
    }
    std::string temporary = std::string(output) + ".~wr";
    File file(temporary.c_str());
    if (!file.open(FileWrite) || file.write(text.data(), int(text.size())) != int(text.size())) {
        std::fprintf(stderr, "%s: cannot write\n", output);
        return false;
    }
    file.close();
    return MoveFileExA(temporary.c_str(), output, MOVEFILE_REPLACE_EXISTING) != 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: MakeDictionary <output> <2 | 1 | text> <texts.txt> [more texts ...]\n");
        return 2;
    }
    std::string form = argv[2];
    Source source;
    for (int i = 3; i < argc; ++i)
        if (!ReadSource(argv[i], source))
            return 1;
    bool written = form == "text" ? WriteText(source, argv[1]) : WriteArchive(source, argv[1], form == "1" ? 1 : 2);
    return written ? 0 : 1;
}
