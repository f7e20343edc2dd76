/*
 * Tests a name before it is used for stored records: RecordNameProblem classifies it, and
 * CheckRecordName turns the result into yes or no, with a message box on request. Bad characters
 * are looked for first, so "a/.." is reported for its slash and not as reserved.
 */
#include "tables/machines/RecordName.h"

#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"

#include <cstring>

namespace {

enum : int { TextBadCharacters = 271, TextReservedName = 8143 };

// Characters no file name may hold: the shell's wildcards and pipes, separators, the drive colon, quotes.
constexpr const char* ForbiddenCharacters = "*|<>/\\:\"?";

}  // namespace

int RecordNameProblem(const char* name, String& detail)
{
    String text(name);
    detail.free();
    for (int i = 1; i <= text.length(); ++i) {
        char c = *text.at(i);
        // The unsigned cast keeps bytes from 128 up out of the control range where char is signed.
        // A character is listed once, so "a/b/c:" gives "/:".
        if ((static_cast<unsigned char>(c) < 32 || std::strchr(ForbiddenCharacters, c)) && detail.findChar(c) == 0)
            detail.appendChar(c);
    }
    if (!detail.isEmpty())
        return NameHasBadCharacters;
    String trimmed(text);
    trimmed.trim(0);
    if (trimmed.isEmpty() || text.find("..") > 0 || IsDeviceName(text.c_str())) {
        detail = text;
        return NameReserved;
    }
    return NameUsable;
}

bool CheckRecordName(const char* name, bool tell)
{
    String detail;
    int problem = RecordNameProblem(name, detail);
    if (problem == NameUsable)
        return true;
    if (tell) {
        Dictionary& dictionary = TheDictionary();
        String text;
        int message = problem == NameHasBadCharacters ? TextBadCharacters : TextReservedName;
        text.format("%s \"%s\"", dictionary.text(message), detail.c_str());
        FoundationMessage(text.c_str(), dictionary.text(TextWarningTitle), HookOk | HookIconWarning);
    }
    return false;
}

bool EndsWithNoCase(const String& name, const char* ending)
{
    // The length test comes first so that the tail cannot start before the name does; "A.MCH" with
    // ".mch" compares from offset 1.
    int length = int(std::strlen(ending));
    return name.length() >= length && String(name.c_str() + name.length() - length).equalsNoCase(ending);
}
