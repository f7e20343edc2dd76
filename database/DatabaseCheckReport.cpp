#include "database/DatabaseCheckReport.h"

DatabaseCheckReport::~DatabaseCheckReport()
{
    entries.deleteAllObjects();
    emptyLines.deleteAllObjects();
}

DatabaseCheckEntry* DatabaseCheckReport::find(const char* origin) const
{
    for (DatabaseCheckEntry* entry : entries)
        if (entry && entry->origin.equalsNoCase(origin))
            return entry;
    return nullptr;
}

namespace {

// Whether a ", "-separated list holds the title as one of its items, ignoring case.
bool ListsTitle(const String& titles, const char* title)
{
    String rest(titles);
    while (!rest.isEmpty()) {
        String item = rest.takeField(',');
        item.trim(0);
        if (item.equalsNoCase(title))
            return true;
    }
    return false;
}

}  // namespace

int DatabaseCheckReport::add(const char* origin, int tick, const char* title)
{
    DatabaseCheckEntry* entry = find(origin);
    if (!entry) {
        entry = new DatabaseCheckEntry;
        entry->origin.assign(origin);
        entry->tick = tick;
        entry->titles.assign(title);
        entries.insertAt(entry);
        return 1;
    }
    if (ListsTitle(entry->titles, title))
        return 0;
    entry->titles.append(", ");
    entry->titles.append(title);
    return 1;
}

void DatabaseCheckReport::addCounts(const char* title, int good, int empty)
{
    goodSlots += good;
    emptySlots += empty;
    if (empty <= 0)
        return;
    String share;
    share.formatNumber(empty * 100.0 / (good + empty), 0, 1, false, false);
    String* line = new String;
    line->format("%s %s%c", title, share.c_str(), '%');
    emptyLines.insertAt(line);
}

double DatabaseCheckReport::emptyShare() const
{
    int all = goodSlots + emptySlots;
    return all > 0 ? emptySlots * 100.0 / all : 0.0;
}
