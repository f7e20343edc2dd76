#pragma once
// The shop's drawing colours, looked up by short keys ("NC_SH", "TC_CT_O", "TW_CH" ...), stored in
// COLOURS.BRX in the database folder. Every view that draws parts, sheets, nests, cut paths and the part
// editor takes its colours from here; a key the file lacks is supplied with its default whenever the table
// is loaded, so files of older versions gain the keys added since.
//
// Three parallel lists, one entry per position: the key, the dictionary message that names the entry in
// the editor, and the colour. The lists are stored with counts of their own and kept as read.

#include "foundation/Archive.h"
#include "foundation/Colour.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "geometry/DrawingColours.h"

#include <cstdint>
#include <vector>

class Database;

class ColourTable : public Persistent, public DrawingColours {
public:
    static constexpr int32_t TypeId = 22099701;
    static constexpr const char* FileName = "COLOURS.BRX";
    static constexpr int32_t FileType = 2;

    ColourTable() = default;
    ColourTable(const ColourTable&) = delete;
    ColourTable& operator=(const ColourTable&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Key count and keys (an absent key as an empty text), label count and labels, colour count and
    // colours; no fixed-part mark.
    int io(Archive& archive) override;

    // Reads COLOURS.BRX (a missing file is told only when asked; a file that ends before its table counts
    // as one without entries), supplies the missing keys and, when it added any and the user may change the
    // tables, saves at once. A damaged file is told about, its entries dropped, and set aside before the
    // table is written again. Answers 1 when the file was read.
    int load(int reportMissing);
    // Only with the right to change the tables; unlike the other tables it does not wait for the database
    // to be loaded. Answers 1 when the file is in place.
    int save();

    // The first entry whose key equals the key ignoring case; black when there is none.
    Colour colourByName(const char* key) const override;
    // Black outside the colour list.
    Colour colourAt(int position) const;
    void add(const char* name, int32_t label, Colour colour);
    // Appends unless some key equals the name ignoring case; 1 when it appended.
    int addIfMissing(const char* name, int32_t label, Colour colour);
    // The shop's 26 keys that are missing, in their order, with their defaults; answers how many.
    int supplyDefaults();
    // A new table (the caller's) of the entries whose first field (the text before the first "_", or the
    // whole key) equals the prefix's exactly, that field and its "_" dropped from the keys.
    ColourTable* subTable(const char* prefix) const;
    int count() const { return names.count(); }
    void clear();
    // The three lists replaced by copies of the other's (an absent key stays absent).
    void assign(const ColourTable& other);
    // The key's colour as the screen shows it: a pixel of a screen-compatible bitmap set to the background
    // and then to the colour, read back (on a palette display the nearest palette colour). Window code:
    // ColourTableDisplay.cpp.
    Colour displayColour(const char* key, Colour background) const;
    // The colour a not-XOR pen (R2_NOTXORPEN) must have to show the key's colour over the background, as
    // the screen shows both (ColourTableDisplay.cpp).
    Colour xorPenColour(const char* key, Colour background) const;

    DynPtrArray<String> names{true};   // owned; a slot may be empty
    std::vector<int32_t> labels;       // dictionary messages
    std::vector<Colour> colours;
};

// The database's colour table, once RegisterMachineTables has run.
ColourTable& ColoursOf(Database& database);
