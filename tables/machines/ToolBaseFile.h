#pragma once
// TOOLBASE.TXT of the database folder: the names of the tools a machine can have ([Tool Names]), the names
// and kinds of the tool item codes ([Tool Items]) and of the rule conditions ([Tool Conditions]). Also the
// composition of a new tool table from the post-processor's capability answers (comma lists of codes).
//
//     [Tool Items]
//     TI04=Kerf width,N
//     TI34=Multiple torches,I
//
// A section runs from its header line to the first line without a key (a blank line or the end).

#include "foundation/DynPtrArray.h"
#include "foundation/File.h"
#include "foundation/String.h"

#include <vector>

class ToolItem;
class ToolTable;

class ToolBaseFile {
public:
    static constexpr const char* FileName = "TOOLBASE.TXT";
    static constexpr const char* ToolNames = "[Tool Names]";
    static constexpr const char* ToolItems = "[Tool Items]";
    static constexpr const char* ToolConditions = "[Tool Conditions]";
    static constexpr const char* Features = "[Features]";

    // Opens the database folder's file, else the one found along the system search path. When neither
    // opens and report is set, an error box shows the path.
    explicit ToolBaseFile(int report);
    bool isOpen() const { return file.isOpen(); }
    const String& path() const { return file.name; }

    // The first comma field of the key's line in the section; 1 when it is not empty.
    int findKey(const char* section, const char* key, String& value);
    // The lines of [Tool Names] up to the next section or the end of the file: each line's stem (its first
    // three characters) and text (from its fifth character on); lines without a stem are left out.
    struct ToolName {
        String stem;
        String text;
    };
    int readToolNames(std::vector<ToolName>& names);
    // The lines of [Features] up to the first without a key: key before the first "=", label after it.
    struct Feature {
        String key;
        String label;
    };
    int readFeatures(std::vector<Feature>& features);
    // The name and the kind (from the next field's letter) of a code of the section.
    int readEntry(const char* section, const char* key, String& name, int& kind);
    // Appends an item for each "TI" code of the comma list that [Tool Items] names (the list ends at its
    // first empty field); without append the array is emptied first. Answers the number appended.
    int readToolItems(const char* codes, DynPtrArray<ToolItem>& items, int append);

    // The kind a kind letter stands for: I 1, B 2, T 3, A 4, W 5, anything else 0 (ignoring case).
    static int kindOfLetter(const char* letter);
    // Clones of the supported items that are not in use, in code order. Both lists are sorted by code in
    // natural order ignoring case (TI9 and TI09 are one code).
    static void mergeLists(DynPtrArray<ToolItem>& supported, DynPtrArray<ToolItem>& inUse, DynPtrArray<ToolItem>& out);
    // Appends the codes every table of the stem has: TI32 and TI33, TI74 for a cutting table with TI06 on a
    // machine with a marking table, TI112 for a drilling table there.
    static void defaultToolItems(const char* stem, const char* stemList, String& codes);

    // Fills a new table from the plug-in's answers for its stem: a tool for each code of globalSupport (with
    // the default codes; TI34 starts at 1), an item for each code of detailSupport, and a rule for each
    // condition of conditionSupport with the item codes that follow it. stemList: the stems of the
    // machine's tables.
    void composeTable(ToolTable& table, const char* globalSupport, const char* detailSupport,
                      const char* conditionSupport, const char* stemList);

private:
    File file;
    String line;   // the line findKey stopped at, less what has been taken from it
};
