/*
 * Keeps named colours as three parallel lists, of names, dictionary labels and colour values, in
 * which one position stands for one entry. Loading reads the file, adds whichever default keys are
 * lacking and writes the file again if something was added and the user may change tables. Lookups
 * go by key or by position, and subTable builds a separate table from the keys of one group.
 * Because the file stores a count for each list, readers check a position against the list they
 * are reading.
 */
#include "tables/machines/ColourTable.h"

#include "database/DataFile.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/DatabaseTableType.h"

namespace {

// One built-in entry; label is the number of the dictionary text that the colour page shows for
// it.
struct DefaultColour {
    const char* key;
    int32_t label;
    Colour colour;
};

// The keys the program draws with, in the order a file lacking them gains them.
const DefaultColour Defaults[] = {
    {"TC_CT_O", 1009, Colour(0, 0, 255)},     // cutting, outer contours
    {"TC_CT_I", 1010, Colour(255, 0, 0)},     // cutting, holes
    {"TC_CT_C", 1011, Colour(0, 255, 0)},     // cutting, open contours
    {"TC_MT", 219, Colour(255, 128, 0)},
    {"TC_PT", 220, Colour(0, 0, 0)},
    {"TC_BT", 221, Colour(0, 0, 0)},
    {"TC_DT", 222, Colour(0, 0, 0)},
    {"TC_TT", 223, Colour(0, 0, 0)},
    {"TC_NT", 224, Colour(255, 192, 192)},
    {"TC_SL", 911, Colour(255, 255, 0)},      // selection
    {"TC_MV", 1012, Colour(127, 127, 127)},   // rapid moves
    {"TC_ST", 2622, Colour(0, 0, 0)},         // gaps
    {"NC_SH", 768, Colour(0, 0, 0)},          // sheet background
    {"NC_UR", 1029, Colour(192, 192, 192)},
    {"TW_CH", 1485, Colour(255, 255, 0)},     // chain links
    {"TW_BR", 1486, Colour(255, 255, 0)},     // bridge links
    {"PC_SL", 1691, Colour(255, 255, 0)},
    {"PC_GP", 1343, Colour(63, 63, 63)},
    {"PC_DP", 1344, Colour(192, 63, 192)},
    {"PC_GR", 1473, Colour(127, 127, 127)},
    {"PC_OE", 2286, Colour(127, 127, 127)},
    {"PC_DM", 185, Colour(255, 0, 55)},       // the part editor's dimensions
    {"MP_LO", 1474, Colour(0, 127, 0)},
    {"MP_HI", 1475, Colour(192, 0, 0)},
    {"MP_MD", 1476, Colour(0, 192, 192)},
    {"PSK_INSUL", 1217, Colour(224, 146, 47)},
};

// The text before the first "_", or the whole key.
String FirstField(const char* key)
{
    // Positions count from 1: in "TC_CT_O" the first underscore is at 3, so characters 1 to 2 stay
    // and give "TC". A key that starts with an underscore gives an empty field.
    String field(key);
    int underscore = field.findChar('_');
    if (underscore == 1)
        field = "";
    else if (underscore > 1)
        field.keepRange(1, underscore - 1);
    return field;
}

String FilePath()
{
    String path = DatabaseFilePath(ColourTable::FileName);
    UseLegacyFileName(path, ".INF");
    return path;
}

} // namespace

// One routine serves both directions. Each count starts as the list's present size, which is what
// gets written; when reading, ioCount replaces it with the stored one and the list is rebuilt to
// match.
int ColourTable::io(Archive& archive)
{
    int count = names.count();
    archive.ioCount(count, 4);
    if (archive.isReading())
        names.deleteAllObjects();
    // Stops at the first archive failure, so a damaged count cannot keep adding names.
    for (int i = 0; i < count && !archive.failed(); ++i) {
        String name;
        // A null name is written as an empty string, which keeps the later names at their
        // positions.
        if (archive.isWriting() && names.at(i))
            name = *names.at(i);
        archive.ioString(name);
        if (archive.isReading())
            names.insertAt(new String(name), -1);
    }
    count = int(labels.size());
    archive.ioCount(count, 4);
    // The list is sized before the loop, because the loop below visits existing elements in order
    // to fill them.
    if (archive.isReading())
        labels.assign(std::size_t(count), 0);
    for (int32_t& label : labels)
        archive.ioInt(label);
    count = int(colours.size());
    archive.ioCount(count, 4);
    if (archive.isReading())
        colours.assign(std::size_t(count), Colour());
    for (Colour& colour : colours)
        archive.ioInt(colour.value);
    return archive.endBlock();
}

int ColourTable::load(int reportMissing)
{
    String path = FilePath();
    TableFileState state = ReadTableFile(*this, path.c_str(), FileType, nullptr, reportMissing, ArchiveEndOfFile);
    // What a damaged file held is not the shop's colours; the defaults stand in until it is looked at.
    if (state == TableFileDamaged)
        clear();
    // supplyDefaults stands first in the condition so that the defaults enter memory even for a
    // user who may not save. After a damaged file the table is empty here and gains all 26.
    if (supplyDefaults() > 0 && UserHasRights(RightChangeTables))
        save();
    // True only when the file itself was read; after a missing or damaged file the result is 0,
    // although the table now holds the defaults.
    return state == TableFileRead;
}

int ColourTable::save()
{
    // Without a database folder the file would land in the root of the drive.
    if (!UserHasRights(RightChangeTables) || DatabaseFolder().isEmpty())
        return 0;
    String path = FilePath();
    // If a damaged file cannot be moved out of the way, nothing is written and its contents
    // survive.
    if (!SetAsideDamagedFile(path.c_str()))
        return 0;
    return WriteDataFile(path.c_str(), FileType, *this);
}

// Ignores case and takes the first entry with the key. An unknown key gives a default Colour,
// which a caller cannot tell apart from a stored colour of that value.
Colour ColourTable::colourByName(const char* key) const
{
    for (int i = 0; i < names.count(); ++i)
        if (names.at(i) && names.at(i)->equalsNoCase(key))
            return colourAt(i);
    return Colour();
}

Colour ColourTable::colourAt(int position) const
{
    if (position < 0 || std::size_t(position) >= colours.size())
        return Colour();
    return colours[std::size_t(position)];
}

// All three lists grow together, since the position is the only link between a name, its label and
// its colour.
void ColourTable::add(const char* name, int32_t label, Colour colour)
{
    names.insertAt(new String(name), -1);
    labels.push_back(label);
    colours.push_back(colour);
}

// An existing key keeps its label and colour, so defaults never replace what the user chose. The
// result, 1 or 0, is what supplyDefaults adds up.
int ColourTable::addIfMissing(const char* name, int32_t label, Colour colour)
{
    for (const String* key : names)
        if (key && key->equalsNoCase(name))
            return 0;
    add(name, label, colour);
    return 1;
}

int ColourTable::supplyDefaults()
{
    int added = 0;
    for (const DefaultColour& entry : Defaults)
        added += addIfMissing(entry.key, entry.label, entry.colour);
    return added;
}

// Returns a new table that the caller must delete. Only the first field of prefix counts, so "PC"
// and "PC_SL" select the same group, and the keys lose that field: "PC_SL" becomes "SL" and
// "TC_CT_O" becomes "CT_O".
ColourTable* ColourTable::subTable(const char* prefix) const
{
    auto* table = new ColourTable;
    String wanted = FirstField(prefix);
    for (int i = 0; i < names.count(); ++i) {
        const String* key = names.at(i);
        if (!key || !FirstField(key->c_str()).equals(wanted))
            continue;
        String rest(*key);
        // A key without an underscore, or with nothing after it, has no remainder and enters the
        // new table under an empty name.
        int underscore = rest.findChar('_');
        if (underscore > 0 && underscore < rest.length())
            rest.keepRange(underscore + 1, rest.length());
        else
            rest = "";
        table->names.insertAt(new String(rest), -1);
        // A missing label becomes 0 and a missing colour the default one, so the new table's three
        // lists have equal length.
        table->labels.push_back(std::size_t(i) < labels.size() ? labels[std::size_t(i)] : 0);
        table->colours.push_back(colourAt(i));
    }
    return table;
}

void ColourTable::clear()
{
    // The list holds pointers to strings created with new, so the strings are deleted along with
    // their places.
    names.deleteAllObjects();
    labels.clear();
    colours.clear();
}

void ColourTable::assign(const ColourTable& other)
{
    // Without this check, assigning a table to itself would clear the source before it was copied.
    if (&other == this)
        return;
    clear();
    // Copies each string, so both tables can be changed or destroyed independently; a null name
    // stays null to hold its position.
    for (const String* name : other.names)
        names.insertAt(name ? new String(*name) : nullptr, -1);
    labels = other.labels;
    colours = other.colours;
}

ColourTable& ColoursOf(Database& database)
{
    // The cast is unchecked: the database must have a member under MemberColours, and it must be a
    // ColourTable.
    return static_cast<ColourTable&>(*database.member(MemberColours));
}
