#pragma once
// MACHINE.CFG, the user's NC dialect: printf templates by key, grouped by tool family in sections, with the
// switches of the controller. Every template that is later formatted is checked here against the values
// its key is written with, so a template can never make the formatter read what was not passed.

#include "plugins/common/PluginString.h"

struct MachineConfigEntry {
    PluginString key;
    PluginString templateText; // "$" made line ends
    PluginString section;      // two letters: NT, CT, MT, PT, DT or SW
    PluginString match;        // the value up to its first "$", for reading programs back
    int line = 0;
    bool refused = false;      // failed its check: the key has no template
};

class MachineConfig {
public:
    static constexpr int MaxEntries = 102;
    static constexpr int MaxLine = 249;

    // Reads the file; false when it cannot be opened. Refused lines are told in messages().
    bool read(const char* path);
    // Reads from text, as the file would give it (tests and the file reader share this).
    void readText(const char* text);

    // The first entry's template for the key in any section; null when there is none or it was refused.
    const char* lookup(const char* key) const;
    // The template for the key in the section of the tool code's first two characters.
    const char* lookupInSection(const char* key, const char* toolCode) const;
    int switchValue(const char* key, int defaultValue) const;
    // The match text of the first entry with the key (empty when none).
    const char* matchText(const char* key) const;

    int entryCount() const { return count; }
    const MachineConfigEntry& entry(int i) const { return entries[i]; }
    // One line per refused line of the file, naming it; empty when every line was taken.
    const PluginString& messages() const { return refusals; }

    // The values a key's template is formatted with: 'i' an int, 'd' a double, one letter each; null for
    // the keys whose templates are written as they stand.
    static const char* argumentKinds(const char* key);
    // Whether the template's conversions fit the kinds (d/i for ints, f/e/g for doubles, flags, widths and
    // precisions; never s, n, * or more conversions than values). why says what does not fit.
    static bool templateFits(const char* templateText, const char* kinds, PluginString& why);

private:
    void takeLine(const char* line, int number);
    const MachineConfigEntry* find(const char* key, const char* section) const;

    MachineConfigEntry entries[MaxEntries];
    int count = 0;
    PluginString section{"NT"};
    bool keepUnderscore = false;
    PluginString refusals;
};
