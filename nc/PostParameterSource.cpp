/*
 * Answers the plug-in's questions about named parameters, as numbers or as text. A call enters
 * through a table of plain functions, which cast the context back to its source object and forward
 * to the matching method. That method tries the built-in two-letter names first and then the bound
 * tool table, narrowed by the material record that bind selects. Tool table, sheet, machine and
 * current island are shared state, so they have to be set before the lookups that depend on them,
 * and one kind of name rebinds the table in mid-run. Text answers all share a single buffer.
 */
#include "nc/PostParameterSource.h"

#include "foundation/Point3.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "nesting/Sheet.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MaterialLookup.h"
#include "tables/machines/ToolTable.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// A special name: its two-letter prefix (upper case), the number after it and what follows the number.
struct SpecialName {
    char prefix[3] = {0, 0, 0};
    int number = 0;
    // Points into the caller's name, so it is usable only as long as that string lives.
    const char* rest = "";
};

// "ti-61x" splits into prefix "TI", number -61 and rest "x". Without digits the number is 0, so
// "TI" and "TI0" mean the same. A null name or one shorter than two characters keeps the zero
// prefix, which matches none of the prefixes tested below.
SpecialName SplitSpecialName(const char* name)
{
    SpecialName split;
    if (!name || !name[0] || !name[1])
        return split;
    split.prefix[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    split.prefix[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[1])));
    const char* at = name + 2;
    bool negative = false;
    if (*at == '+' || *at == '-') {
        negative = *at == '-';
        ++at;
    }
    long long value = 0;
    while (*at >= '0' && *at <= '9') {
        if (value < 1000000000LL)
            value = value * 10 + (*at - '0');
        ++at;
    }
    split.number = static_cast<int>(negative ? -value : value);
    split.rest = at;
    return split;
}

bool SpecialPrefix(const SpecialName& split, const char* prefix)
{
    return split.prefix[0] == prefix[0] && split.prefix[1] == prefix[1];
}

// The cast holds only because the context handed to the plug-in is the base part of a
// PostParameterSource.
PostParameterSource& SourceOf(PplHostContext* context)
{
    return *static_cast<PostParameterSource*>(context);
}

}

// One buffer serves every source, so a text answer lasts only until the next one is stored.
CharBuffer& PostParameterTextBuffer()
{
    static CharBuffer buffer;
    return buffer;
}

const PplHostOperations& PostParameterSource::operationTable()
{
    // The entries are matched to the struct's fields by position, so their order must follow its
    // declaration. The lambdas capture nothing, which lets them convert to plain function
    // pointers; the object arrives as the context argument.
    static const PplHostOperations table = {
        sizeof(PplHostOperations),
        [](PplHostContext* c, const char* name, const char* qualifier, double* value) -> int32_t {
            return SourceOf(c).numberByNameWithText(name, qualifier, value);
        },
        [](PplHostContext* c, const char* name, int32_t qualifier, double* value) -> int32_t {
            return SourceOf(c).numberByName(name, qualifier, value);
        },
        [](PplHostContext* c, const char* name, const char* qualifier) -> const char* {
            return SourceOf(c).textByNameWithText(name, qualifier);
        },
        [](PplHostContext* c, const char* name, int32_t number) -> const char* {
            return SourceOf(c).textByNameWithNumber(name, number);
        },
        [](PplHostContext* c, const char* name, double* value) -> int32_t {
            return SourceOf(c).resolveSpecialName(name, value);
        },
    };
    return table;
}

PostParameterSource::PostParameterSource() : PplHostContext{&operationTable(), nullptr} {}

PostParameterSource::~PostParameterSource()
{
    delete[] hostFolder;
}

void PostParameterSource::setHostFolder(const char* folder)
{
    delete[] hostFolder;
    hostFolder = nullptr;
    if (!folder)
        return;
    size_t n = std::strlen(folder);
    char* copy = new char[n + 1];
    std::memcpy(copy, folder, n + 1);
    hostFolder = copy;
}

// The material record is chosen here and not looked up again, so a sheet whose material changes
// later needs another bind.
void PostParameterSource::bind(ToolTable* table, Sheet* boundSheet, Machine* boundMachine)
{
    toolTable = table;
    sheet = boundSheet;
    machine = boundMachine;
    // Cleared first so that no record of the previous table survives when the new table is null or
    // the sheet has no material. The sheet member is already set, because sheetMaterial reads it.
    materialRecord = nullptr;
    int material = -1;
    int gauge = -1;
    if (table && sheetMaterial(material, gauge))
        materialRecord = table->selectMaterial(material, gauge, 0);
}

// Hands back the previous island so that a caller can restore it afterwards.
Island* PostParameterSource::setCurrentIsland(Island* island)
{
    Island* previous = currentIsland;
    currentIsland = island;
    return previous;
}

// A result of 1 ends the search, even where the value was left untouched; 0 sends the caller on to
// the tool table.
int PostParameterSource::resolveSpecialName(const char* name, double* value)
{
    if (!value)
        return 0;
    SpecialName split = SplitSpecialName(name);
    if (SpecialPrefix(split, "ST")) {
        if (machine) {
            int index = machine->findToolTable(split.rest, false);
            // Switches the table for all later lookups while sheet and machine stay. An unknown
            // name binds null, after which only special names get an answer.
            bind(index >= 0 ? machine->toolTable(index) : nullptr, sheet, machine);
        }
        return 1;
    }
    // Without a current island the name still counts as answered, so the tool table is not asked.
    if (SpecialPrefix(split, "CC")) {
        if (!currentIsland)
            return 1;
        if (split.number == 1) {
            *value = std::abs(currentIsland->signedArea());
        } else if (split.number == 2) {
            *value = currentIsland->length(1);
        } else if (split.number == 3) {
            Extent box;
            currentIsland->extents(box, 172);
            // The longer side of the bounding box: 30 by 12 gives 30.
            double width = box.max.x - box.min.x;
            double height = box.max.y - box.min.y;
            *value = width > height ? width : height;
        }
        return 1;
    }
    // These write a value yet answer "not found", so that a tool item of the same name in the bound table,
    // asked next, takes precedence.
    if (SpecialPrefix(split, "TI")) {
        int material = -1;
        int gauge = -1;
        double width = 0;
        double height = 0;
        switch (split.number) {
        case 0:
            if (sheetMaterial(material, gauge)) {
                const char* materialName = nullptr;
                double thickness = 0;
                // The value is written only when a lookup is installed and succeeds; otherwise it
                // stays as the caller passed it.
                if (TheMaterialLookup().lookup && TheMaterialLookup().lookup(material, gauge, materialName, thickness))
                    *value = thickness;
            }
            break;
        case 47:
            if (machine)
                *value = machine->defaultFeed;
            break;
        case 61:
        case 62:
            if (sheetOutlineSize(width, height))
                *value = split.number == 61 ? width : height;
            break;
        case 65:
            if (machine)
                *value = machine->autoLoad;
            break;
        case 71:
            *value = firstCuttingTool;
            break;
        default:
            break;
        }
    }
    return 0;
}

int PostParameterSource::numberByName(const char* name, int qualifier, double* value)
{
    if (!value)
        return 0;
    if (int found = resolveSpecialName(name, value))
        return found;
    if (!toolTable)
        return 0;
    // The integer qualifier counts thousandths, so 2500 is searched as 2.5. The value may already
    // hold a TI default at this point.
    return toolTable->findTool(name, *value, qualifier * 0.001, materialRecord);
}

int PostParameterSource::numberByNameWithText(const char* name, const char* qualifier, double* value)
{
    if (!value)
        return 0;
    if (int found = resolveSpecialName(name, value))
        return found;
    if (!toolTable)
        return 0;
    return toolTable->findToolByText(name, *value, qualifier ? qualifier : "", materialRecord);
}

const char* PostParameterSource::keepText(const String& text)
{
    // The text is copied because the callers' strings are locals that end with the call.
    PostParameterTextBuffer().assign(text.c_str());
    return PostParameterTextBuffer().c_str();
}

// TS0 joins the stems of the machine's tool tables, for example "A,B"; TS1 gives the bound table's
// name. An empty result becomes null, so the caller goes on to the tool table.
const char* PostParameterSource::resolveSpecialText(const char* name)
{
    SpecialName split = SplitSpecialName(name);
    if (!SpecialPrefix(split, "TS"))
        return nullptr;
    String answer;
    if (split.number == 0 && machine) {
        for (int i = 0; i < machine->toolTables.count(); ++i) {
            if (!answer.isEmpty())
                answer.appendChar(',');
            answer.appendString(machine->toolTable(i)->stem);
        }
    } else if (split.number == 1 && toolTable) {
        answer = toolTable->name;
    }
    return answer.isEmpty() ? nullptr : keepText(answer);
}

const char* PostParameterSource::textByNameWithNumber(const char* name, int number)
{
    if (const char* special = resolveSpecialText(name))
        return special;
    if (!toolTable)
        return nullptr;
    String text;
    // Here the number is passed on as it is, not scaled to thousandths as in numberByName.
    if (!toolTable->findText(name, text, number, materialRecord))
        return nullptr;
    return keepText(text);
}

const char* PostParameterSource::textByNameWithText(const char* name, const char* qualifier)
{
    if (const char* special = resolveSpecialText(name))
        return special;
    if (!toolTable)
        return nullptr;
    String text;
    if (!toolTable->findTextByText(name, text, qualifier ? qualifier : "", materialRecord))
        return nullptr;
    return keepText(text);
}

// Both indices must be set; on false the outputs keep the caller's values.
bool PostParameterSource::sheetMaterial(int& material, int& gauge) const
{
    if (!sheet || sheet->materialIndex < 0 || sheet->gaugeIndex < 0)
        return false;
    material = sheet->materialIndex;
    gauge = sheet->gaugeIndex;
    return true;
}

// Measures the outline's bounding box, so an irregular sheet yields its enclosing width and
// height.
bool PostParameterSource::sheetOutlineSize(double& width, double& height) const
{
    if (!sheet || !sheet->outline)
        return false;
    Extent box;
    sheet->outline->extents(box, 579);
    width = box.max.x - box.min.x;
    height = box.max.y - box.min.y;
    return true;
}
