#include "database/RecordTable.h"

#include "foundation/CommonTexts.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

enum : int { TextTableEmpty = 1141 };

}  // namespace

void WarnTableEmpty(const char* format, int titleMessage)
{
    String text;
    text.format(format, TheDictionary().text(titleMessage), TheDictionary().text(TextTableEmpty));
    FoundationMessage(text.c_str(), TheDictionary().text(TextWarningTitle), HookOk | HookIconWarning);
}

String NoneRecordName(bool missing, int message)
{
    String name(TheDictionary().text(message != 0 ? message : int(TextNone)));
    if (missing)
        name.appendChar('*');
    return name;
}

String RecordDisplayName(const String& name, const String& origin)
{
    if (origin.isEmpty())
        return String(name);
    String shown(name);
    shown.append(" {");
    shown.appendString(origin);
    shown.appendChar('}');
    return shown;
}

bool NameHeadEquals(const String& name, const String& key, int count)
{
    int n = std::min(name.length(), count);
    if (n != key.length())
        return false;
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    const char* a = name.c_str();
    const char* b = key.c_str();
    for (int i = 0; i < n; ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

bool ReadOlderFile(const char* fileName, unsigned char* bytes, int size)
{
    File file(DatabaseFilePath(fileName));
    if (!file.open(FileRead))
        return false;
    int got = file.read(bytes, size);
    file.close();
    return got == size;
}

float OlderFileFloat(const unsigned char* bytes, int offset)
{
    float value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

String CountedStringToString(const unsigned char* counted, int fieldWidth, bool trim)
{
    if (!counted || fieldWidth < 2)
        return String();
    std::size_t n = std::min<std::size_t>(counted[0], std::size_t(fieldWidth - 1));
    // The characters up to the count or an embedded zero, whichever comes first.
    std::string characters(reinterpret_cast<const char*>(counted + 1), n);
    String text(characters.c_str());
    if (trim)
        text.trim(0);
    return text;
}
