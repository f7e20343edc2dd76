/*
 * Looks up codes in a sectioned text file and builds tool tables from them. Each lookup rewinds
 * the file, finds the section's header line and reads on from there, so lookups may come in any
 * order. readEntry depends on findKey leaving the rest of the matched line in the member line;
 * readToolItems and composeTable are built on readEntry. When the file did not open, the readers
 * return 0 and composeTable adds no tools, items or rules.
 */
#include "tables/machines/ToolBaseFile.h"

#include "database/DatabaseTableType.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "tables/machines/ToolRecords.h"
#include "tables/machines/ToolTable.h"

#include <cstring>
#include <string>

namespace {

enum : int { TextToolBaseMissingCaption = 844 };

// The key of a line: its text up to the first "=" (the whole line without one), trimmed; the rest after
// the "=" stays in the line.
String TakeKey(String& line)
{
    // String positions count from 1 and 0 means not found. For "TI34=Multiple torches,I" the cut
    // takes "TI34=", dropRight removes the "=", and "Multiple torches,I" stays in the line.
    int equals = line.findChar('=');
    String key;
    if (equals == 0) {
        key = line;
        line.free();
    } else {
        key = line.cut(1, equals);
        key.dropRight(1);
    }
    key.trim(0);
    return key;
}

bool StartsWith(const String& text, const char* prefix)
{
    return std::strncmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// Tells whether a comes strictly before b. It must use the same comparison as the walk in
// mergeLists, which relies on both lists being in this order.
int CodeOrder(const ToolItem* a, const ToolItem* b)
{
    return a->code.compareNatural(b->code.c_str(), true) < 0;
}

}  // namespace

ToolBaseFile::ToolBaseFile(int report) : file(DatabaseFilePath(FileName))
{
    if (!FileExists(file.name.c_str())) {
        String found;
        file.searchPath(found, true);
    }
    if (!file.open(FileRead | FileText) && report) {
        Dictionary& dictionary = TheDictionary();
        FoundationMessage(file.name.c_str(), dictionary.text(TextToolBaseMissingCaption), HookOk | HookIconError);
    }
}

int ToolBaseFile::findKey(const char* section, const char* key, String& value)
{
    if (!isOpen())
        return 0;
    file.seekTo(0);
    if (!file.seekLine(section, false))
        return 0;
    String wanted(key);
    for (;;) {
        if (file.readLines(line, 1, true) == 0)
            return 0;
        String lineKey = TakeKey(line);
        // An empty key marks the end of the section, so a blank line between entries hides those
        // after it.
        if (lineKey.isEmpty())
            return 0;
        if (lineKey.equals(wanted))
            break;
    }
    // Taking the name off leaves the kind letter at the front of line, where readEntry picks it
    // up. An entry with an empty name counts as not found.
    value = line.takeField(',');
    return value.isEmpty() ? 0 : 1;
}

int ToolBaseFile::readToolNames(std::vector<ToolName>& names)
{
    names.clear();
    if (!isOpen())
        return 0;
    file.seekTo(0);
    if (!file.seekLine(ToolNames, false))
        return 0;
    String text;
    while (file.readLines(text, 1, true) > 0) {
        if (text.c_str()[0] == '[')
            break;
        ToolName entry;
        // The detour through std::string copes with lines shorter than three characters. "ABC
        // Laser" gives the stem "ABC" and the text "Laser"; the fourth character is dropped as the
        // separator.
        entry.stem = std::string(text.c_str()).substr(0, 3).c_str();
        entry.stem.trim(0);
        if (entry.stem.isEmpty())
            continue;
        if (text.length() > 4)
            entry.text = text.c_str() + 4;
        names.push_back(entry);
    }
    return int(names.size());
}

int ToolBaseFile::readFeatures(std::vector<Feature>& features)
{
    features.clear();
    if (!isOpen())
        return 0;
    file.seekTo(0);
    if (!file.seekLine(Features, false))
        return 0;
    while (file.readLines(line, 1, true) > 0) {
        Feature feature;
        feature.key = TakeKey(line);
        if (feature.key.isEmpty())
            break;
        // The whole rest of the line becomes the label, commas included, unlike the values findKey
        // returns.
        feature.label = line;
        feature.label.trim(0);
        features.push_back(feature);
    }
    return int(features.size());
}

int ToolBaseFile::readEntry(const char* section, const char* key, String& name, int& kind)
{
    if (!findKey(section, key, name))
        return 0;
    // This must directly follow the successful findKey, before anything else reads into line.
    // Without a letter the kind becomes ToolKindNumber.
    String letter = line.takeField(',');
    kind = kindOfLetter(letter.c_str());
    return 1;
}

int ToolBaseFile::readToolItems(const char* codes, DynPtrArray<ToolItem>& items, int append)
{
    if (!append)
        items.deleteAllObjects();
    String list(codes);
    int added = 0;
    for (;;) {
        String code = list.takeField(',');
        if (code.isEmpty())
            break;
        // A code of another sort is passed over while an empty field ends the list:
        // "TI04,CC1,TI05" reads both items, "TI04,,TI05" only the first.
        if (!StartsWith(code, "TI"))
            continue;
        String name;
        int kind = 0;
        if (readEntry(ToolItems, code.c_str(), name, kind)) {
            items.insertAt(new ToolItem(code.c_str(), name.c_str(), kind));
            ++added;
        }
    }
    return added;
}

int ToolBaseFile::kindOfLetter(const char* letter)
{
    switch (letter ? *letter : 0) {
    case 'I': case 'i': return ToolKindInteger;
    case 'B': case 'b': return ToolKindYesNo;
    case 'T': case 't': return ToolKindThreeWay;
    case 'A': case 'a': return ToolKindListChoice;
    case 'W': case 'w': return ToolKindText;
    default: return ToolKindNumber;
    }
}

// Sorts both input arrays in place, so callers see them reordered, then walks them side by side.
// With TI3, TI5, TI9 supported and TI05, TI07 in use, TI3 is cloned, TI5 meets TI05 and is left
// out, TI07 is passed, and the closing loop clones TI9. The array out must be neither of the
// inputs, since it is emptied first.
void ToolBaseFile::mergeLists(DynPtrArray<ToolItem>& supported, DynPtrArray<ToolItem>& inUse,
                              DynPtrArray<ToolItem>& out)
{
    out.deleteAllObjects();
    supported.setCondition(&CodeOrder);
    supported.sort();
    inUse.setCondition(&CodeOrder);
    inUse.sort();
    int a = 0;
    int b = 0;
    while (a < supported.count() && b < inUse.count()) {
        int order = supported.at(a)->code.compareNatural(inUse.at(b)->code.c_str(), true);
        if (order < 0)
            out.insertAt(supported.at(a++)->clone());
        else if (order == 0)
            ++a, ++b;
        else
            ++b;
    }
    while (a < supported.count())
        out.insertAt(supported.at(a++)->clone());
}

void ToolBaseFile::defaultToolItems(const char* stem, const char* stemList, String& codes)
{
    String stemText(stem);
    String stems(stemList);
    // The comma goes in only after existing codes; a leading one would make an empty first field,
    // at which readToolItems stops.
    if (!codes.isEmpty())
        codes.appendChar(',');
    codes.append("TI32,TI33");
    bool marking = stems.find("MT") > 0;
    if (stemText.find("CT") > 0 && codes.find("TI06") > 0 && marking)
        codes.append(",TI74");
    if (stemText.find("DT") > 0 && marking)
        codes.append(",TI112");
}

// The table's stem must be set before the call, because it decides the default codes. Nothing is
// cleared here, so entries already in the table stay.
void ToolBaseFile::composeTable(ToolTable& table, const char* globalSupport, const char* detailSupport,
                                const char* conditionSupport, const char* stemList)
{
    String toolCodes(globalSupport);
    defaultToolItems(table.stem.c_str(), stemList, toolCodes);
    DynPtrArray<ToolItem> found;
    readToolItems(toolCodes.c_str(), found, 0);
    for (ToolItem* item : found) {
        // Multiple torches: one until the shop says otherwise.
        double number = item->code.equalsNoCase("TI34") ? 1.0 : 0.0;
        table.tools.insertAt(new Tool(item->code.c_str(), item->name.c_str(), number, item->kind));
    }
    found.deleteAllObjects();

    readToolItems(detailSupport, table.items, 1);

    // "CC1,TI04,TI03,CC2,TI05": each condition code is followed by the item codes of its rule.
    String list(conditionSupport);
    // Stays null until a condition is found in the file; item codes before that are dropped.
    ToolRule* rule = nullptr;
    for (;;) {
        String code = list.takeField(',');
        if (code.isEmpty())
            break;
        if (StartsWith(code, "CC")) {
            // A condition the file lacks leaves the rule before it receiving the items.
            String name;
            int kind = 0;
            if (readEntry(ToolConditions, code.c_str(), name, kind))
                rule = table.rules.insertAt(new ToolRule(code.c_str(), name.c_str(), kind));
        } else if (rule) {
            // The single code is passed as a list of one, and appending keeps the items the rule
            // already has.
            readToolItems(code.c_str(), rule->items, 1);
        }
    }
}
