#include "tables/further/PartNaming.h"

#include "database/Database.h"
#include "database/DatabaseTableType.h"
#include "database/RecordTable.h"
#include "foundation/TypeRegistry.h"

#include <string>
#include <vector>

namespace {

struct PartNameSeparator {
    const char* name;
    char character;
};

constexpr PartNameSeparator PartNameSeparators[PartNaming::SeparatorCount] = {
    {"Underscore", '_'}, {"Hyphen", '-'}, {"Comma", ','}, {"Point", '.'}, {"Space", ' '}};

// The names of the attributes 0 to 13, shared with the text attribute mapping and the job item's texts.
constexpr int PartNameAttributeMessages[PartNaming::AttributeCount] = {134,  10,   111,  1084, 172,  3071, 1570,
                                                                       1538, 1223, 1086, 2646, 1083, 1239, 15};

bool IsFieldBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The fields of the text: a separator at the very end closes the last field without opening another.
std::vector<String> SplitNameFields(const String& text, char separator)
{
    std::vector<String> fields;
    const char* p = text.c_str();
    while (*p) {
        const char* end = p;
        while (*end && *end != separator)
            ++end;
        const char* first = p;
        const char* last = end;
        while (first < last && IsFieldBlank(*first))
            ++first;
        while (last > first && IsFieldBlank(last[-1]))
            --last;
        String field;
        field.assign(std::string(first, last).c_str());
        fields.push_back(field);
        p = *end ? end + 1 : end;
    }
    return fields;
}

} // namespace

int PartNameElement::io(Archive& archive)
{
    archive.ioInt(attribute);
    archive.ioInt(enabled);
    archive.ioInt(position);
    return archive.endBlock();
}

PartNaming::PartNaming()
{
    elements.setGrowthStep(32);
}

PartNaming::PartNaming(const PartNaming& other) : PartNaming()
{
    assign(other);
}

PartNaming::~PartNaming()
{
    elements.deleteAllObjects();
}

void PartNaming::resetSettings()
{
    elements.deleteAllObjects();
    enabled = 0;
    searchText.assign("");
    removeSearchText = 1;
    useAnyText = 0;
    separator = 0;
    keepText = 1;
}

int PartNaming::io(Archive& archive)
{
    if (archive.isReading())
        resetSettings();
    archive.ioInt(enabled);
    archive.ioString(searchText);
    archive.ioInt(useAnyText);
    archive.ioInt(separator);
    archive.ioInt(keepText);
    IoSlotList(archive, elements);
    archive.ioInt(removeSearchText);
    return archive.endBlock();
}

void PartNaming::assign(const PartNaming& other)
{
    if (&other == this)
        return;
    elements.deleteAllObjects();
    for (const PartNameElement* element : other.elements)
        elements.insertAt(element ? element->clone() : nullptr);
    enabled = other.enabled;
    searchText = other.searchText;
    removeSearchText = other.removeSearchText;
    useAnyText = other.useAnyText;
    separator = other.separator;
    keepText = other.keepText;
}

const char* PartNaming::separatorName(int index)
{
    return index >= 0 && index < SeparatorCount ? PartNameSeparators[index].name : "";
}

char PartNaming::separatorCharOf(int index)
{
    // A stored index outside the table reads as the first separator.
    return index >= 0 && index < SeparatorCount ? PartNameSeparators[index].character : PartNameSeparators[0].character;
}

int PartNaming::attributeMessage(int attribute)
{
    return attribute >= 0 && attribute < AttributeCount ? PartNameAttributeMessages[attribute] : 0;
}

bool PartNaming::nextField(const String& text, int& index, String& value, int& attribute) const
{
    if (index < 0 || index >= elements.count() || text.isEmpty())
        return false;
    const PartNameElement* element = elements.at(index);
    ++index;
    if (!element || !element->enabled || element->position == 0)
        return false;
    const std::vector<String> fields = SplitNameFields(text, separatorChar());
    const int count = int(fields.size());
    const int field = element->position < 0 ? element->position + count : element->position - 1;
    if (field < 0 || field >= count || fields[size_t(field)].isEmpty())
        return false;
    value = fields[size_t(field)];
    attribute = element->attribute;
    return true;
}

bool PartNaming::load(int reportMissing)
{
    resetSettings();
    const String path = DatabaseFilePath(FileName);
    const TableFileState state = ReadTableFile(*this, path.c_str(), FileType, nullptr, reportMissing);
    if (state != TableFileRead)
        resetSettings();
    return state == TableFileRead;
}

bool PartNaming::save()
{
    return WriteTableFile(*this, DatabaseFilePath(FileName).c_str(), FileType) != 0;
}

PartNaming* PartNamingOf(Database& database)
{
    return static_cast<PartNaming*>(database.member(MemberPartNaming));
}

void RegisterPartNaming()
{
    RegisterType<PartNameElement>(PartNameElement::TypeId);
    RegisterType<PartNaming>(PartNaming::TypeId);
    static const DatabaseTableType type = [] {
        DatabaseTableType t;
        t.create = []() -> Persistent* { return new PartNaming; };
        t.fileName = PartNaming::FileName;
        t.fileType = PartNaming::FileType;
        t.load = [](Persistent& member, int reportMissing) {
            return static_cast<PartNaming&>(member).load(reportMissing) ? 1 : 0;
        };
        t.save = [](Persistent& member) { return static_cast<PartNaming&>(member).save() ? 1 : 0; };
        return t;
    }();
    RegisterDatabaseTable(MemberPartNaming, &type);
}
