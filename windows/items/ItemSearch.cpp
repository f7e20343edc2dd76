#include "windows/items/ItemSearch.h"

#include "foundation/File.h"
#include "jobs/JobItem.h"

bool MatchSearchValue(const String& value, const char* text)
{
    if (!text)
        text = "";
    // The matcher refuses every pattern on an empty value; here "*" stands for an empty run as well.
    if (value.isEmpty()) {
        while (*text == '*')
            ++text;
        return *text == '\0';
    }
    return value.matchWildcard(text, true);
}

bool MatchItemFile(const char* path, const char* text, int mode, const CursorList<String>* excluded)
{
    if (!path)
        return false;
    if (excluded)
        for (const String& skip : *excluded)
            if (skip.comparePath(path) == 0)
                return false;
    if (mode == SearchByFileName) {
        String name = FileNamePart(path, false);
        CutExtension(name);
        return MatchSearchValue(name, text);
    }
    if (mode != SearchByPatternNumber && mode != SearchByPatternAlias)
        return false;
    JobItem item;
    if (!item.loadSummaryFromFile(path, 0, 0))
        return false;
    String value;
    if (mode == SearchByPatternNumber)
        value.setInt(item.patternNumber);
    else
        value = item.itemReference;
    return MatchSearchValue(value, text);
}
