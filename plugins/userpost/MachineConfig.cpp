/*
 * Turns the text of the user's dialect into a table of keyed templates and answers look-ups from
 * it. Two readers cut their input into lines and hand them to one line handler, which carries the
 * current section and the underscore setting from line to line, so the order of the lines matters.
 * An entry keeps its value in two forms, one for writing programs and one for matching them when
 * they are read. Templates of keys written with values are checked as they are stored, and the
 * look-ups give null for one that failed.
 */
#include "plugins/userpost/MachineConfig.h"

#include "plugins/common/PostProcessor.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Entries are added to those already held; nothing is cleared first. The file is opened in binary,
// so the carriage return of a Windows line end is taken off here.
bool MachineConfig::read(const char* path)
{
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return false;
    // Lines are cut at 249 characters; the rest of a longer line is dropped, not taken as a line of its own.
    char line[MaxLine + 1];
    int length = 0;
    int number = 0;
    bool cut = false;
    for (;;) {
        int c = std::fgetc(file);
        if (c == EOF || c == '\n') {
            // A file that ends with a line end has nothing pending now and must not yield one more
            // empty line; a last line without a line end is still taken.
            if (c == EOF && length == 0 && !cut)
                break;
            if (length > 0 && line[length - 1] == '\r')
                --length;
            line[length] = '\0';
            takeLine(line, ++number);
            length = 0;
            cut = false;
            if (c == EOF)
                break;
        } else if (length < MaxLine) {
            // A zero byte becomes a blank, as it would otherwise end the line early for the string
            // functions that look at it.
            line[length++] = static_cast<char>(c == '\0' ? ' ' : c);
        } else {
            cut = true;
        }
    }
    std::fclose(file);
    return true;
}

void MachineConfig::readText(const char* text)
{
    int number = 0;
    const char* at = text ? text : "";
    while (*at) {
        const char* end = std::strchr(at, '\n');
        size_t n = end ? static_cast<size_t>(end - at) : std::strlen(at);
        size_t kept = n > static_cast<size_t>(MaxLine) ? MaxLine : n;
        char line[MaxLine + 1];
        std::memcpy(line, at, kept);
        // On a cut line the last character kept comes from the middle of the text, so just a whole
        // line loses its carriage return.
        if (kept > 0 && line[kept - 1] == '\r' && kept == n)
            --kept;
        line[kept] = '\0';
        takeLine(line, ++number);
        // Steps over the full length and not the kept one, so the tail of a long line is dropped.
        at += n;
        if (*at == '\n')
            ++at;
    }
}

void MachineConfig::takeLine(const char* line, int number)
{
    if (line[0] == ';')
        return;
    // A bracket anywhere makes the line a heading, which is never stored as an entry. An unknown
    // heading leaves the section as it was.
    if (std::strchr(line, '[')) {
        if (std::strstr(line, "[Switches]"))
            section.assign("SW");
        else if (std::strstr(line, "[Drill/Tap]"))
            section.assign("DT");
        else if (std::strstr(line, "[Printing]"))
            section.assign("PT");
        else if (std::strstr(line, "[Marking]"))
            section.assign("MT");
        else if (std::strstr(line, "[Cutting]"))
            section.assign("CT");
        return;
    }
    // Takes effect for the lines that follow; entries already stored keep their blanks.
    if (std::strstr(line, "keep_underscore=1")) {
        keepUnderscore = true;
        return;
    }
    // The first "=" divides key from value, and later ones belong to the value. The key is not
    // trimmed, so a blank before the "=" becomes part of it.
    const char* equals = std::strchr(line, '=');
    if (!equals)
        return;
    if (count >= MaxEntries) {
        refusals.appendFormat("MACHINE.CFG line %i: more than %i entries, ignored\n", number, MaxEntries);
        return;
    }
    MachineConfigEntry& e = entries[count++];
    char* key = PluginDuplicate(line);
    if (key)
        key[equals - line] = '\0';
    e.key.assign(key);
    std::free(key);
    e.section = section;
    e.line = number;
    PluginString value(equals + 1);
    char* templateText = PluginDuplicate(value.c_str());
    char* match = PluginDuplicate(value.c_str());
    // With underscores not kept, "G01_X%.3f$M5" gives the template "G01 X%.3f", a line end and
    // "M5", and the match text "G01 X%.3f".
    if (templateText && match) {
        for (char* c = templateText; *c; ++c) {
            if (*c == '$')
                *c = '\n';
            else if (*c == '_' && !keepUnderscore)
                *c = ' ';
        }
        if (char* dollar = std::strchr(match, '$'))
            *dollar = '\0';
        for (char* c = match; *c; ++c)
            if (*c == '_' && !keepUnderscore)
                *c = ' ';
    }
    e.templateText.assign(templateText);
    e.match.assign(match);
    std::free(templateText);
    std::free(match);

    PluginString why;
    if (const char* kinds = argumentKinds(e.key.c_str())) {
        if (!templateFits(e.templateText.c_str(), kinds, why)) {
            // The entry stays in the table with its mark. Look-ups stop at the first entry of a
            // key, so a refused one hides a later line with the same key instead of letting it
            // step in.
            e.refused = true;
            e.templateText.clear();
            // The message goes into every program as a remark: it names the line by its number and its
            // known key and quotes nothing of the shop's text, so no bracket of its can end the remark early.
            refusals.appendFormat("MACHINE.CFG line %i refused, %s: %s\n", number, e.key.c_str(), why.c_str());
        }
    }
}

// One letter for each value in the order the writer passes them. A key newly written through
// writeTemplate needs its row here, or its template goes unchecked into the formatter.
const char* MachineConfig::argumentKinds(const char* key)
{
    static const struct {
        const char* key;
        const char* kinds;
    } table[] = {
        {"program_start", "i"}, {"program_end", "i"}, {"auto_load", "i"}, {"block", "i"},
        {"traverse", "dd"},     {"line", "dd"},       {"cw_arc", "dddd"}, {"ccw_arc", "dddd"},
        {"feedrate", "d"},      {"dwell", "d"},
    };
    for (const auto& k : table)
        if (key && std::strcmp(key, k.key) == 0)
            return k.kinds;
    return nullptr;
}

// Follows the conversions through the text and pairs the first with the first kind, and so on.
// "X%.3f Y%.3f" fits "dd"; "X%d" does not, as its conversion 1 takes an integer where a number is
// passed. Fewer conversions than values are accepted, since printf ignores surplus arguments.
bool MachineConfig::templateFits(const char* text, const char* kinds, PluginString& why)
{
    const size_t wanted = std::strlen(kinds);
    size_t used = 0;
    for (const char* c = text; *c; ++c) {
        if (*c != '%')
            continue;
        ++c;
        // "%%" prints a percent sign and uses up no value.
        if (*c == '%')
            continue;
        // strchr also finds the terminating zero, so the end of the text has to be tested first.
        while (*c && std::strchr("-+ #0", *c))
            ++c;
        while (*c >= '0' && *c <= '9')
            ++c;
        if (*c == '.') {
            ++c;
            while (*c >= '0' && *c <= '9')
                ++c;
        }
        if (*c == 'l')
            ++c;
        char kind = 0;
        if (*c == 'd' || *c == 'i')
            kind = 'i';
        else if (*c && std::strchr("fFeEgG", *c))
            kind = 'd';
        if (!kind) {
            // A letter may be quoted in the message; any other character is described, because the
            // message is later written inside a remark.
            if (*c == '*')
                why.assign("\"*\" takes a value that is not passed");
            else if (std::isalpha(static_cast<unsigned char>(*c)))
                why.assignFormat("\"%%%c\" is not a number conversion", *c);
            else if (*c)
                why.assign("a conversion that is not a number");
            else
                why.assign("a lone \"%\" ends the template");
            return false;
        }
        if (used >= wanted) {
            why.assignFormat("more than %i conversions", static_cast<int>(wanted));
            return false;
        }
        // A conversion that reads the wrong type would also misread the values after it, so the
        // kinds must agree place by place.
        if (kinds[used] != kind) {
            why.assignFormat("conversion %i takes %s, the value written is %s", static_cast<int>(used + 1),
                             kind == 'i' ? "an integer" : "a number",
                             kinds[used] == 'i' ? "an integer" : "a number");
            return false;
        }
        ++used;
    }
    return true;
}

// The first entry in file order wins. Sections compare by two characters, so the tool code "CT1"
// finds entries of "CT"; a null section accepts them all.
const MachineConfigEntry* MachineConfig::find(const char* key, const char* wantedSection) const
{
    if (!key)
        return nullptr;
    for (int i = 0; i < count; ++i) {
        if (!entries[i].key.equals(key))
            continue;
        if (wantedSection && std::strncmp(entries[i].section.c_str(), wantedSection, 2) != 0)
            continue;
        return &entries[i];
    }
    return nullptr;
}

const char* MachineConfig::lookup(const char* key) const
{
    const MachineConfigEntry* e = find(key, nullptr);
    return e && !e->refused ? e->templateText.c_str() : nullptr;
}

const char* MachineConfig::lookupInSection(const char* key, const char* toolCode) const
{
    if (!toolCode || std::strlen(toolCode) < 2)
        return nullptr;
    const MachineConfigEntry* e = find(key, toolCode);
    return e && !e->refused ? e->templateText.c_str() : nullptr;
}

int MachineConfig::switchValue(const char* key, int defaultValue) const
{
    // Looked for under [Switches] alone. A missing or empty value takes the default, while a text
    // that is not a number reads as 0.
    const char* value = lookupInSection(key, "SW");
    if (!value || !value[0])
        return defaultValue;
    return PluginWholePart(std::strtod(value, nullptr));
}

const char* MachineConfig::matchText(const char* key) const
{
    // Unlike the template look-ups this does not test the refusal mark, since the match text is
    // kept either way.
    const MachineConfigEntry* e = find(key, nullptr);
    return e ? e->match.c_str() : "";
}
