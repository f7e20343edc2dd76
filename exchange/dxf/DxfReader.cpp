/*
 * Turns a DXF text file into the geometry of parts, one group-code pair at a time. Construction
 * reads the header, layers and blocks and stops at the entities, which the caller then fetches
 * with repeated readEntity calls. Nested insertions must be expanded in between, because an
 * insertion copies what its block holds at that moment. An entity reader takes pairs up to the
 * next code 0, leaves that one pending for the next reader, and files its elements in an island
 * chosen by part, layer and class. A failure ends the reader for good, with a code and a detail
 * text.
 */
#include "exchange/dxf/DxfReader.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/NumberText.h"
#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/ChainOffset.h"
#include "geometry/CircleElement.h"
#include "geometry/EllipseArcElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PointElement.h"
#include "geometry/SplineElement.h"
#include "geometry/TextElement.h"
#include "tables/further/LayerTable.h"
#include "tables/machines/ToolDefaults.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Four times the longest line allowed, so an unfinished line moved to the front of the buffer
// still leaves room for the next read.
constexpr size_t DxfReadChunk = 256 * 1024;
// A value line longer than this is no drawing's: the file is damaged (or not a drawing at all).
constexpr size_t DxfLongestLine = 64 * 1024;
// Copies that all insertions of one drawing may make together.
constexpr long long DxfMostCopies = 20 * MaxInsertedElements;

bool DxfSameNoCase(const std::string& a, const char* b)
{
    size_t n = std::strlen(b);
    if (a.size() != n)
        return false;
    // The casts matter: toupper is undefined for negative values, which plain char gives for bytes
    // from 0x80 up where it is signed.
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool DxfStartsNoCase(const String& a, const char* prefix)
{
    size_t n = std::strlen(prefix);
    if (static_cast<size_t>(a.length()) < n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(a.c_str()[i])) != std::toupper(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// The line without blanks, tabs and carriage returns at either end.
std::string DxfTrimmed(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r'))
        ++a;
    while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r'))
        --b;
    return s.substr(a, b - a);
}

// The characters 0x80 to 0x9F of the program's code page, by their Unicode code points.
const uint16_t DxfCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Below 0x80 and from 0xA0 to 0xFF code page and Unicode agree, so those pass unchanged. 0x20AC is
// found at table position 0 and becomes 0x80; a code point in neither place becomes '?'.
char DxfCodePageChar(uint32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int i = 0; i < 32; ++i)
        if (DxfCp1252High[i] == cp && cp != 0)
            return static_cast<char>(0x80 + i);
    return '?';
}

// UTF-8 into the program's code page; what it lacks, and bytes that are no UTF-8, become '?'.
std::string DxfFromUtf8(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow: 0xC3 one, 0xE2 two, 0xF0 three. -1 marks a
        // byte that cannot begin a character.
        int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        // A sequence cut off by the end of the text is bad as well. Only the lead byte is given
        // up, so decoding resumes at the very next byte and good characters after it survive.
        if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
            out += '?';
            ++i;
            continue;
        }
        uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool good = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) {
                good = false;
                break;
            }
            // Each following byte adds six bits: 0xE2 0x82 0xAC gives 2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!good) {
            out += '?';
            ++i;
            continue;
        }
        out += DxfCodePageChar(cp);
        i += extra + 1;
    }
    return out;
}

// "\U+XXXX" escapes of any release into the code page.
std::string DxfUnicodeEscapes(const std::string& s)
{
    if (s.find("\\U+") == std::string::npos && s.find("\\u+") == std::string::npos)
        return s;
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 6 < s.size() + 1 && (s[i + 1] == 'U' || s[i + 1] == 'u') && s[i + 2] == '+') {
            uint32_t cp = 0;
            auto [end, ec] = std::from_chars(s.data() + i + 3, s.data() + std::min(s.size(), i + 7), cp, 16);
            // Exactly four hex digits must follow. "\U+20AC" is seven characters long, so the
            // number has to stop at i + 7; otherwise the backslash is kept as ordinary text.
            // Adding 6 here and 1 in the loop steps over the seven.
            if (ec == std::errc() && end == s.data() + i + 7) {
                out += DxfCodePageChar(cp);
                i += 6;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// DxfBlock

DxfBlock::DxfBlock(const char* name, double baseX, double baseY) : part(new Part)
{
    part->name = name;
    // The block's base point is kept as the origin of its part, which is where copyBlock and
    // readInsert look for it.
    part->origin = Point3(baseX, baseY);
}

// The block owns both its geometry and its part data.
DxfBlock::~DxfBlock()
{
    delete part;
    delete partData;
}

const String& DxfBlock::name() const
{
    return part->name;
}

// ------------------------------------------------------------------------------------------------
// DxfReadSetup

void DxfReadSetup::loadFromDatabase()
{
    Database& database = GetDatabase();
    const Setup& values = database.setup();
    // An empty setting leaves the tool code this object already had.
    if (!values.defaultLayer.isEmpty())
        outlineToolCode = values.defaultLayer;
    if (!values.defaultLayerKind1.isEmpty())
        textToolCode = values.defaultLayerKind1;
    if (!values.defaultLayerKind2.isEmpty())
        pointToolCode = values.defaultLayerKind2;
    toolNumbers[0] = values.dxfImportOption1;
    toolNumbers[1] = values.dxfImportOption2;
    toolNumbers[2] = values.dxfImportOption3;
    polylineOffset = values.extraValue1;
    tolerance = UnitTolerance();
    // Emptied first, so that a repeated call replaces the lists. The records are copies and belong
    // to this set-up, not to the database.
    layerList.deleteAllObjects();
    for (Persistent* record : database.setup().layerAliases)
        if (record && record->typeId() == LayerToolAssignment::TypeId)
            layerList.insertAt(static_cast<LayerToolAssignment*>(record)->copy(), -1);
    layerTable.deleteAllObjects();
    if (LayerTable* table = LayersOf(database))
        for (int position = 1; position <= table->count(true); ++position) {
            const LayerToolAssignment* record = table->recordOrNull(position);
            // An empty position stays in the list as null, so that index i keeps standing for
            // table position i + 1.
            layerTable.insertAt(record ? record->copy() : nullptr, -1);
        }
    // The function asks the current database at each call instead of holding on to this one. If
    // none is set here, islandFor works with side 0.
    if (database.member(MemberToolDefaults))
        toolSide = [](const char* code) {
            String first, second, third;
            int32_t side = 0, secondSide = 0;
            ToolDefaultsOf(GetDatabase()).get(code, first, second, third, side, secondSide);
            return static_cast<int>(side);
        };
}

// Kind 0 accepts any kind. The first match in list order wins, and case is ignored, while the
// layers of the drawing itself are compared exactly.
const LayerToolAssignment* DxfReadSetup::findLayer(const char* name, int kind) const
{
    for (const LayerToolAssignment* record : layerList)
        if (record && (kind == 0 || record->recordKind == kind) && record->name.equalsNoCase(name))
            return record;
    return nullptr;
}

// Counts from 1 so that 0 can mean that no record was found; whoever indexes the list with the
// answer has to subtract one.
int DxfReadSetup::findTableRecord(const char* toolName) const
{
    if (!toolName || !*toolName)
        return 0;
    for (int i = 0; i < layerTable.count(); ++i)
        if (const LayerToolAssignment* record = layerTable.at(i))
            if (record->layerRef.equalsNoCase(toolName))
                return i + 1;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// Lines and pairs

struct DxfReader::Entity {
    String layer;
    // Group code 230. A value within 1/64 of -1 means the entity is seen from below, and its
    // reader then mirrors it.
    double extrusionZ = 1;
};

// Returns with the reader just inside the entities, so that blocks are known before the first
// insertion is met. A file without that section is read through to its end here, and readEntity
// then answers 0 at once.
DxfReader::DxfReader(const char* path, DxfReaderOwner* owner, const volatile int* cancelFlag, DxfProgress* progress,
                     bool outlinesOff, DynPtrArray<LayerToolAssignment>* layers, const DxfReadSetup& setup)
    : file(path), owner(owner), cancel(cancelFlag), progress(progress), outlinesOff(outlinesOff), setup(setup),
      currentLayers(layers)
{
    blockList.setGrowthStep(64);
    if (!path || !*path || !file.open(FileRead)) {
        // Marked as ended from the start, so nextPair answers false without touching the file or
        // the empty buffer.
        ended = true;
        errorCode = DxfFileNotOpened;
        return;
    }
    buffer.resize(DxfReadChunk);
    if (progress) {
        progress->pushStage(file.size());
        progressPushed = true;
    }
    while (!ended && nextPair()) {
        if (code != 0 || !isName("SECTION"))
            continue;
        if (!nextPair())
            break;
        if (code != 2) {
            // The pair is not a section name, so it is handed back and looked at again by the
            // loop, since it may itself begin a section.
            pending = true;
            continue;
        }
        std::string section = DxfTrimmed(value);
        if (DxfSameNoCase(section, "HEADER"))
            readHeader();
        else if (DxfSameNoCase(section, "TABLES"))
            readTables();
        else if (DxfSameNoCase(section, "BLOCKS"))
            readBlocks();
        else if (DxfSameNoCase(section, "ENTITIES")) {
            // From here on an insertion of an unknown block is an error. Before this point the
            // block could still follow.
            entitiesReached = true;
            inEntities = true;
            return;
        } else
            skipSection();
    }
}

DxfReader::~DxfReader()
{
    // finish clears the flag when it pops the stage, so this pops only for a reader abandoned
    // before its end and the stage is never popped twice.
    if (progressPushed && progress)
        progress->popStage();
    blockList.deleteAllObjects();
}

bool DxfReader::fillBuffer()
{
    if (fileDone)
        return false;
    // The unread rest moves to the front, so a line that spans two reads lies in one piece for the
    // search in nextLine. Pointers into the buffer do not survive this call.
    if (bufferStart > 0) {
        std::memmove(buffer.data(), buffer.data() + bufferStart, bufferEnd - bufferStart);
        bufferEnd -= bufferStart;
        bufferStart = 0;
    }
    if (bufferEnd == buffer.size())
        buffer.resize(buffer.size() * 2);
    int got = file.read(buffer.data() + bufferEnd, static_cast<int>(buffer.size() - bufferEnd));
    if (got <= 0) {
        fileDone = true;
        return false;
    }
    bufferEnd += static_cast<size_t>(got);
    return true;
}

bool DxfReader::nextLine(std::string& line)
{
    for (;;) {
        const char* begin = buffer.data() + bufferStart;
        const void* feed = std::memchr(begin, '\n', bufferEnd - bufferStart);
        // Once the file is done, bytes left without a line feed count as its last line.
        if (feed || (fileDone && bufferEnd > bufferStart)) {
            size_t length = feed ? static_cast<size_t>(static_cast<const char*>(feed) - begin) : bufferEnd - bufferStart;
            size_t taken = feed ? length + 1 : length;
            // Only the carriage return of the line end goes. Other blanks stay, because texts keep
            // them; readers of names and numbers trim for themselves.
            if (length > 0 && begin[length - 1] == '\r')
                --length;
            line.assign(begin, length);
            bufferStart += taken;
            consumed += static_cast<int64_t>(taken);
            ++lineNumber;
            // Progress is told once in 501 lines, in bytes consumed, which matches the file size
            // given when the stage was pushed.
            if (lineNumber - lastReport > 500) {
                lastReport = lineNumber;
                if (progress)
                    progress->setPosition(static_cast<int>(consumed));
            }
            return true;
        }
        // Without this stop, a file that holds no line feeds would be gathered whole in the
        // buffer.
        if (bufferEnd - bufferStart > DxfLongestLine) {
            fail(DxfDamaged, "a line longer than any drawing holds");
            return false;
        }
        // With nothing more to read but bytes still in the buffer, the loop goes round once more
        // and takes them as the last line.
        if (!fillBuffer() && bufferEnd == bufferStart)
            return false;
    }
}

// The first call decides how the reading ended; later ones change nothing. An abnormal end without
// a code of its own counts as damaged. Clearing the progress flag keeps the destructor from
// popping the stage again.
void DxfReader::finish(bool normally)
{
    if (ended)
        return;
    ended = true;
    finishedNormally = normally;
    if (!normally && errorCode == DxfNoError)
        errorCode = DxfDamaged;
    file.close();
    if (progressPushed && progress) {
        progress->popStage();
        progressPushed = false;
    }
}

// The first failure is kept and later ones are ignored, so the detail names the line where the
// trouble began. The entity readers look at broken after their pairs and then add nothing of a
// half-read entity.
void DxfReader::fail(int error, const std::string& why)
{
    if (broken)
        return;
    broken = true;
    errorCode = error;
    char where[64];
    std::snprintf(where, sizeof where, "line %lld: ", static_cast<long long>(lineNumber));
    detail = (std::string(where) + why).c_str();
    finish(false);
}

bool DxfReader::nextPair()
{
    // The pair handed back still stands in code and value, so nothing is read. There is room for
    // one such pair, and it must be handed back before another is fetched.
    if (pending) {
        pending = false;
        return true;
    }
    if (ended)
        return false;
    // Asked once per pair, so a cancel takes effect in the middle of an entity too. It ends the
    // reading as a failure, told apart by its detail text.
    if (cancel && *cancel) {
        fail(DxfDamaged, "cancelled");
        return false;
    }
    std::string line;
    if (!nextLine(line)) {
        // An over-long line has already ended the reader with its own message, which must not be
        // replaced by this one.
        if (!ended) {
            errorCode = DxfDamaged;
            detail = "the drawing ends without its EOF line";
            finish(false);
        }
        return false;
    }
    std::string codeText = DxfTrimmed(line);
    int parsed = 0;
    auto [end, ec] = std::from_chars(codeText.data(), codeText.data() + codeText.size(), parsed);
    // The trimmed line has to be a number from end to end: "10" passes, "10a" and an empty line do
    // not. This is where a file that has lost its step of code and value is noticed.
    if (codeText.empty() || ec != std::errc() || end != codeText.data() + codeText.size()) {
        std::string shown = codeText.substr(0, 40);
        // Bytes that do not print become '?', so the detail stays readable for a binary file.
        for (char& c : shown)
            if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126)
                c = '?';
        fail(DxfDamaged, "\"" + shown + "\" is no group code");
        return false;
    }
    code = parsed;
    if (!nextLine(value)) {
        if (!ended)
            fail(DxfDamaged, "the value of group code " + std::to_string(code) + " is missing");
        return false;
    }
    // The end mark is dealt with here and never reaches a caller: its loop just stops, and no
    // error code is set.
    if (code == 0) {
        std::string name = DxfTrimmed(value);
        if (DxfSameNoCase(name, "EOF")) {
            finish(true);
            return false;
        }
    }
    return true;
}

bool DxfReader::isName(const char* name) const
{
    return code == 0 && DxfSameNoCase(DxfTrimmed(value), name);
}

double DxfReader::number()
{
    const double read = numberOf(value);
    // Coordinates, sizes, scales and angles alike: past the geometry's working range a drawing's areas and
    // extents overflow, so the drawing is refused as a file whose value cannot be right.
    if (!broken && !WithinCoordinateLimit(read)) {
        fail(DxfDamaged, "\"" + DxfTrimmed(value).substr(0, 40) + "\" lies beyond the working range of +/-" +
                             std::to_string(static_cast<long long>(CoordinateLimit)));
        return 0;
    }
    return read;
}

double DxfReader::numberOf(const std::string& line)
{
    std::string text = DxfTrimmed(line);
    double parsed = 0;
    const char* begin = text.data();
    // from_chars accepts a minus sign but no plus sign, so a leading plus is stepped over.
    if (!text.empty() && *begin == '+')
        ++begin;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), parsed);
    // Too small to hold is 0; too large, infinite or not a number is no drawing's value.
    if (ec == std::errc::result_out_of_range && std::fabs(std::strtod(begin, nullptr)) < 1)
        return 0;
    if (ec == std::errc::result_out_of_range || (ec == std::errc() && !std::isfinite(parsed))) {
        fail(DxfDamaged, "\"" + text.substr(0, 40) + "\" is no finite number");
        return 0;
    }
    // A value that does not read as a number reads as 0, as in every drawing reader.
    return ec == std::errc() ? parsed : 0;
}

int DxfReader::integer()
{
    return integerOf(value);
}

int DxfReader::integerOf(const std::string& line)
{
    std::string text = DxfTrimmed(line);
    long long parsed = 0;
    const char* begin = text.data();
    if (!text.empty() && *begin == '+')
        ++begin;
    auto [end, ec] = std::from_chars(begin, text.data() + text.size(), parsed);
    // Unreadable values and those beyond 64 bits give 0. One that fits 64 bits but not 32 is
    // clamped, so 5000000000 becomes 2147483647.
    if (ec != std::errc())
        return 0;
    return static_cast<int>(std::clamp<long long>(parsed, INT32_MIN, INT32_MAX));
}

String DxfReader::text() const
{
    // Texts keep blanks and tabs; other control characters are dropped.
    std::string kept;
    kept.reserve(value.size());
    for (char c : value)
        if (static_cast<unsigned char>(c) >= 32 || c == '\t')
            kept += c;
    // UTF-8 is converted before the escapes are. The other way round, the single code page bytes
    // an escape yields would look like broken UTF-8 and turn into '?'.
    if (utf8)
        kept = DxfFromUtf8(kept);
    return String(DxfUnicodeEscapes(kept).c_str());
}

// Calls the handler for each pair of the current entity and stops at the next code 0, which stays
// pending. After it the next nextPair therefore yields the start of the following entity, a rule
// the section loops build on.
template <class Handler> void DxfReader::readPairs(Handler handler)
{
    while (nextPair()) {
        if (code == 0) {
            pending = true;
            return;
        }
        handler();
        // The handler can end the reader itself, for instance through a number out of range.
        if (ended)
            return;
    }
}

void DxfReader::skipToNextEntity()
{
    readPairs([] {});
}

// ------------------------------------------------------------------------------------------------
// Sections

void DxfReader::readHeader()
{
    // Only the release is read: from 2007 on the texts are UTF-8.
    bool release = false;
    while (nextPair()) {
        if (isName("ENDSEC"))
            return;
        // The release stands in the code 1 value after the variable's name, so the flag is raised
        // at that name and dropped at the next variable or once the value is used.
        if (code == 9)
            release = DxfSameNoCase(DxfTrimmed(value), "$ACADVER");
        else if (code == 1 && release) {
            std::string version = DxfTrimmed(value);
            // Text comparison is enough for numbers of equal length: "AC1021" gives "1021" and
            // switches UTF-8 on, "AC1015" gives "1015" and does not.
            utf8 = version.size() >= 6 && (version[0] == 'A' || version[0] == 'a') && version.substr(2) >= "1021";
            release = false;
        }
    }
}

void DxfReader::skipSection()
{
    while (nextPair())
        if (isName("ENDSEC"))
            return;
}

void DxfReader::readTables()
{
    while (nextPair()) {
        if (isName("ENDSEC"))
            return;
        if (!isName("TABLE"))
            continue;
        if (!nextPair())
            return;
        // Handed back because the pair may already be the next code 0. Without a list to fill,
        // layer tables are passed over like the other tables.
        if (code != 2 || !DxfSameNoCase(DxfTrimmed(value), "LAYER") || !currentLayers) {
            pending = true;
            continue;
        }
        while (nextPair()) {
            if (isName("ENDTAB") || isName("ENDSEC")) {
                // A layer table without its own end mark is closed by the end of the section,
                // which must then end this method too.
                if (isName("ENDSEC"))
                    return;
                break;
            }
            if (!isName("LAYER"))
                continue;
            // Used when the record lacks the pair; a name that is present but empty drops the
            // record.
            String name = "0";
            int32_t colour = 7;
            readPairs([&] {
                if (code == 2)
                    name = text();
                else if (code == 62)
                    colour = integer();
            });
            if (name.isEmpty())
                continue;
            currentLayers->insertAt(newLayerRecord(name, "", colour), -1);
        }
    }
}

void DxfReader::readBlocks()
{
    inBlocks = true;
    // While a block is read, its entities meet layers in the block's own list. The outer list is
    // put back after each block, so later sections do not write into a block.
    DynPtrArray<LayerToolAssignment>* sectionLayers = currentLayers;
    while (nextPair()) {
        if (isName("ENDSEC"))
            break;
        if (!isName("BLOCK"))
            continue;
        String name = "block";
        double x = 0, y = 0;
        readPairs([&] {
            if (code == 2)
                name = text();
            else if (code == 10)
                x = number();
            else if (code == 20)
                y = number();
        });
        auto* block = new DxfBlock(name.c_str(), x, y);
        // Entered in the list before its content is read: after a failure halfway the destructor
        // still frees it, and a block that inserts itself can be found and recognised by
        // expandBlock.
        blockList.insertAt(block, -1);
        currentBlock = block;
        currentLayers = &block->layers;
        while (nextPair()) {
            if (code != 0)
                continue;
            if (isName("ENDBLK")) {
                // The end mark carries pairs of its own, such as a layer, which belong to no
                // entity.
                skipToNextEntity();
                break;
            }
            if (isName("ENDSEC")) {
                // The block was not closed. The mark is handed back so that the outer loop sees
                // the end of the section as well.
                pending = true;
                break;
            }
            // An entity type not known here costs only its own pairs; the block goes on with the
            // next one.
            if (!dispatch(block->part))
                skipToNextEntity();
        }
        currentBlock = nullptr;
        currentLayers = sectionLayers;
        if (ended)
            break;
    }
    inBlocks = false;
}

// Answers 1 as long as reading can go on, even when this call added nothing, and 0 at the end. The
// caller repeats it until 0 and then looks at the error code to tell a normal end from a failure.
int DxfReader::readEntity(Part* part, DynPtrArray<LayerToolAssignment>* layers)
{
    currentLayers = layers;
    if (!nextPair())
        return 0;
    if (code != 0)
        return 1;   // a stray pair between entities
    if (isName("SECTION")) {
        // Sections after the first entities are passed over unless they hold entities again.
        if (nextPair()) {
            if (code == 2)
                inEntities = DxfSameNoCase(DxfTrimmed(value), "ENTITIES");
            else
                pending = true;
        }
        if (!inEntities)
            skipSection();
        return ended ? 0 : 1;
    }
    if (isName("ENDSEC")) {
        inEntities = false;
        return 1;
    }
    if (!inEntities || !dispatch(part))
        skipToNextEntity();
    return ended ? 0 : 1;
}

// True means that the entity's pairs are used up. False means that none were read, and the caller
// has to skip them, or they would be met as stray pairs.
bool DxfReader::dispatch(Part* part)
{
    if (isName("LINE"))
        readLine(part, false);
    else if (isName("SOLID") || isName("3DFACE"))
        readLine(part, true);
    else if (isName("CIRCLE"))
        readCircle(part, false);
    else if (isName("ARC"))
        readCircle(part, true);
    else if (isName("ELLIPSE"))
        readEllipse(part);
    else if (isName("POLYLINE"))
        readPolyline(part);
    else if (isName("LWPOLYLINE"))
        readLwPolyline(part);
    else if (isName("SPLINE"))
        readSpline(part);
    else if (isName("INSERT"))
        readInsert(part);
    else if (isName("POINT"))
        readPoint(part);
    else if (isName("MTEXT"))
        readText(part, 1);
    else if (isName("RTEXT"))
        readText(part, 2);
    else if (isName("TEXT"))
        readText(part, 0);
    else if (isName("ATTRIB"))
        readAttrib();
    else
        return false;
    return true;
}

void DxfReader::dropEmptyLayers()
{
    if (!currentLayers)
        return;
    // From the end, because removing a record shifts those behind it. A record counts as empty
    // when it holds neither an outline nor a text island.
    for (int i = currentLayers->count() - 1; i >= 0; --i) {
        LayerToolAssignment* record = currentLayers->at(i);
        if (record && !record->object(DxfOutlineClass) && !record->object(DxfTextClass))
            currentLayers->removeAt(i, true);
    }
}

// ------------------------------------------------------------------------------------------------
// Islands

LayerToolAssignment* DxfReader::newLayerRecord(const String& name, const char* toolCode, int32_t colour) const
{
    auto* record = new LayerToolAssignment(name.c_str(), toolCode, "", colour);
    record->option1 = setup.toolNumbers[0];
    record->option2 = setup.toolNumbers[1];
    record->option3 = setup.toolNumbers[2];
    return record;
}

// Besides noting the entity's layer, this enters a layer the tables did not declare, so that
// islandFor finds a record to attach its island to. Names are compared exactly, case included.
void DxfReader::layerMet(Entity& entity)
{
    entity.layer = text();
    if (entity.layer.isEmpty() || !currentLayers)
        return;
    for (const LayerToolAssignment* record : *currentLayers)
        if (record && record->name.equals(entity.layer))
            return;
    currentLayers->insertAt(newLayerRecord(entity.layer, "", 7), -1);
}

// Finds the island that gathers elements of this class on this layer of this part, or makes it.
// The tool is chosen just once, when the island is made: the class's default first, replaced by a
// code within the layer name or, failing that, by the layer list.
Island* DxfReader::islandFor(Part* part, const String& layer, int islandClass)
{
    LayerToolAssignment* record = nullptr;
    if (currentLayers && !layer.isEmpty())
        for (LayerToolAssignment* r : *currentLayers)
            if (r && r->name.equals(layer)) {
                record = r;
                break;
            }
    char prefix[48];
    // The part's address belongs to the key: insertions can go to different parts, and the same
    // layer needs an island in each.
    std::snprintf(prefix, sizeof prefix, "%p/%d/", static_cast<void*>(part), islandClass);
    const std::string key = std::string(prefix) + layer.c_str();
    // Elements without a layer are not looked up or indexed, so each such call makes a new island.
    if (!layer.isEmpty()) {
        auto found = islandIndex.find(key);
        if (found != islandIndex.end())
            return found->second;
    }

    String toolCode = islandClass == DxfTextClass    ? setup.textToolCode
                      : islandClass == DxfPointClass ? setup.pointToolCode
                                                     : setup.outlineToolCode;
    bool fromName = false;
    // A marker needs one more character after it: "PLATE-CT1" gives the tool code "CT1", while a
    // name ending in "-CT" gives none. Markers are tried in this order, so the first one listed
    // wins, not the leftmost in the name.
    for (const char* marker : {"-CT", "-MT", "-PT", "-BT", "-DT", "-TT"}) {
        const char* at = std::strstr(layer.c_str(), marker);
        if (at && at[3]) {
            toolCode = String(std::string(at + 1, 3).c_str());
            fromName = true;
            break;
        }
    }
    // Two steps: the layer list maps the name to a reference, and the table record with that
    // reference supplies the tool. If either is not found, the class's default stays.
    if (!fromName)
        if (const LayerToolAssignment* listed = setup.findLayer(layer.c_str(), 0))
            if (int position = setup.findTableRecord(listed->layerRef.c_str()))
                toolCode = setup.layerTable.at(position - 1)->tool;
    const int side = setup.toolSide ? setup.toolSide(toolCode.c_str()) : 0;
    // Tool codes that begin with CT or BT make an outer island, others an open one; "CT1" is
    // outer, "MT2" is open.
    std::string head(toolCode.c_str(), std::min(2, toolCode.length()));
    const bool outer = head.size() == 2 && std::strstr("CT,BT", head.c_str()) != nullptr;
    auto* island = new Island(outer ? IslandOuter : IslandOpen);
    island->appendPath(new IslandPath(toolCode.c_str(), side));
    part->appendIsland(island);
    made.push_back({layer, islandClass, island, part});
    if (!layer.isEmpty())
        islandIndex[key] = island;
    if (record) {
        // The record keeps the first island of each class. Later islands of the layer, in other
        // parts, are reached through the index and the list of those made.
        if (!record->object(islandClass))
            record->setObject(islandClass, island);
    } else if (!layer.isEmpty() && currentLayers) {
        LayerToolAssignment* added = newLayerRecord(layer, toolCode.c_str(), 7);
        added->setObject(islandClass, island);
        currentLayers->insertAt(added, -1);
    }
    return island;
}

// Takes over the element and files it in the first path of its island. Null is accepted and
// ignored, which addPolyline uses for arcs without length.
void DxfReader::addElement(Part* part, const String& layer, int islandClass, PathElement* element)
{
    if (!element)
        return;
    Island* island = islandFor(part, layer, islandClass);
    IslandPath* path = island->path(0);
    // A layer of a large drawing gathers hundreds of thousands of elements: its list grows by halves.
    if (path->elements.count() + 1 >= path->elements.capacity())
        path->elements.setGrowthStep(std::max(32, path->elements.count() / 2));
    path->append(element);
    island->invalidate(true);
}

// ------------------------------------------------------------------------------------------------
// Entities

void DxfReader::readLine(Part* part, bool solid)
{
    Entity entity;
    double x[4] = {}, y[4] = {};
    // The second digit of the code is the point's index: 10 and 20 are point 0, 11 and 21 point 1.
    // A plain line uses the first two.
    readPairs([&] {
        if (code == 8)
            layerMet(entity);
        else if (code >= 10 && code <= 13)
            x[code - 10] = number();
        else if (code >= 20 && code <= 23)
            y[code - 20] = number();
    });
    // A failure among the pairs leaves values half filled, so nothing is added.
    if (broken)
        return;
    if (!solid) {
        addElement(part, entity.layer, DxfOutlineClass, new LineElement(x[0], y[0], x[1], y[1]));
        return;
    }
    for (int k = 0; k < 4; ++k)
        addElement(part, entity.layer, DxfOutlineClass, new LineElement(x[k], y[k], x[(k + 1) % 4], y[(k + 1) % 4]));
}

void DxfReader::readCircle(Part* part, bool arc)
{
    Entity entity;
    double cx = 0, cy = 0, r = 0, a1 = 0, a2 = 0;
    readPairs([&] {
        switch (code) {
        case 8: layerMet(entity); break;
        case 10: cx = number(); break;
        case 20: cy = number(); break;
        case 40: r = number(); break;
        case 50: a1 = number(); break;
        case 51: a2 = number(); break;
        case 230: entity.extrusionZ = number(); break;
        default: break;
        }
    });
    if (broken)
        return;
    if (std::fabs(entity.extrusionZ + 1) < 0.015625) {
        // Seen from below: the drawing's x runs the other way.
        cx = -cx;
        // Mirroring turns an angle a into 180 - a and swaps which end comes first: an arc from 0
        // to 90 becomes one from 90 to 180 and still runs counter-clockwise.
        double start = NormaliseAngle(180 - a2), end = NormaliseAngle(180 - a1);
        a1 = start;
        a2 = end;
    }
    if (arc)
        addElement(part, entity.layer, DxfOutlineClass, new ArcElement(cx, cy, r, a1, a2, 0));
    else
        addElement(part, entity.layer, DxfOutlineClass, new CircleElement(cx, cy, r, 0, 0));
}

void DxfReader::readEllipse(Part* part)
{
    Entity entity;
    double cx = 0, cy = 0, mx = 0, my = 0, ratio = 1, p1 = 0, p2 = 2 * Pi;
    readPairs([&] {
        switch (code) {
        case 8: layerMet(entity); break;
        case 10: cx = number(); break;
        case 20: cy = number(); break;
        case 11: mx = number(); break;
        case 21: my = number(); break;
        case 40: ratio = number(); break;
        case 41: p1 = number(); break;
        case 42: p2 = number(); break;
        case 230: entity.extrusionZ = number(); break;
        default: break;
        }
    });
    if (broken)
        return;
    // Codes 11 and 21 give the end of the major axis relative to the centre. (30, 40) with ratio
    // 0.5 gives half axes of 50 and 25.
    const double major = std::hypot(mx, my);
    const double minor = ratio * major;
    double start = RadToDeg(p1), end = RadToDeg(p2);
    const double rotation = VectorAngle(my, mx, false, 0.01);
    if (std::fabs(entity.extrusionZ + 1) < 0.015625) {
        // Seen from below the curve runs clockwise about the same centre and major axis: the same points
        // are met counter-clockwise between the negated parameters.
        double s = NormaliseAngle(-end), e = NormaliseAngle(-start);
        start = s;
        end = e;
    }
    // A full turn can come out near 0 or near 360 after normalising, so both ends of the range are
    // taken as a whole ellipse.
    const double sweep = NormaliseAngle(end - start);
    if (sweep < 0.01 || sweep > 359.99)
        addElement(part, entity.layer, DxfOutlineClass, new EllipseElement(cx, cy, major, minor, start, rotation, 0));
    else
        addElement(part, entity.layer, DxfOutlineClass,
                   new EllipseArcElement(cx, cy, major, minor, start, end, rotation, 0));
}

void DxfReader::readLwPolyline(Part* part)
{
    Entity entity;
    int flags = 0;
    std::vector<double> xs, ys, bulges;
    readPairs([&] {
        switch (code) {
        case 8: layerMet(entity); break;
        case 70: flags = integer(); break;
        // The count is not trusted: the lists grow as the vertices come.
        case 10:
            // Code 10 opens a vertex; its y and bulge start at 0 and are filled in by the codes 20
            // and 42 that follow. These are ignored when no vertex is open yet.
            xs.push_back(number());
            ys.push_back(0);
            bulges.push_back(0);
            break;
        case 20: if (!ys.empty()) ys.back() = number(); break;
        case 42: if (!bulges.empty()) bulges.back() = number(); break;
        case 230: entity.extrusionZ = number(); break;
        default: break;
        }
    });
    if (broken)
        return;
    // Bit 1 of the flags closes the outline.
    addPolyline(part, entity.layer, xs, ys, bulges, nullptr, (flags & 1) != 0,
                std::fabs(entity.extrusionZ + 1) < 0.015625);
}

void DxfReader::readPolyline(Part* part)
{
    Entity entity;
    int flags = 0;
    // The header's own pairs: its flags, its layer (the vertices' default) and its extrusion.
    readPairs([&] {
        switch (code) {
        case 8: layerMet(entity); break;
        case 70: flags = integer(); break;
        case 230: entity.extrusionZ = number(); break;
        default: break;
        }
    });
    std::vector<double> xs, ys, bulges;
    std::vector<String> layers;
    // Bit 4 marks a polyline with a spline fitted to it. The file then holds the control frame as
    // well as the curve's points, and only the latter, marked with bit 8, form the outline.
    const bool splineFit = (flags & 4) != 0;
    while (!ended && nextPair()) {
        if (isName("VERTEX")) {
            Entity vertex;
            vertex.layer = entity.layer;
            double x = 0, y = 0, bulge = 0;
            int vertexFlags = 0;
            readPairs([&] {
                switch (code) {
                case 8: layerMet(vertex); break;
                case 10: x = number(); break;
                case 20: y = number(); break;
                case 42: bulge = number(); break;
                case 70: vertexFlags = integer(); break;
                default: break;
                }
            });
            if (splineFit && !(vertexFlags & 8))
                continue;
            // Polyface meshes carry face records as vertices: they are no outline.
            if (vertexFlags & 128)
                continue;
            xs.push_back(x);
            ys.push_back(y);
            bulges.push_back(bulge);
            // A vertex without a layer of its own takes the header's.
            layers.push_back(vertex.layer.isEmpty() ? entity.layer : vertex.layer);
            continue;
        }
        // The end mark has pairs to skip. Any other entity shows that the mark is absent and is
        // handed back to be read as itself.
        if (isName("SEQEND"))
            skipToNextEntity();
        else
            pending = true;
        break;
    }
    if (broken)
        return;
    // Meshes (flags 16 and 64) are surfaces, not outlines.
    if (flags & (16 | 64))
        return;
    addPolyline(part, entity.layer, xs, ys, bulges, &layers, (flags & 1) != 0,
                std::fabs(entity.extrusionZ + 1) < 0.015625);
}

// Turns the vertices into lines and arcs, one for each pair of neighbours, and offsets the
// resulting chain when it lies on a single layer. The coordinate and bulge lists are changed in
// place when mirrored is set.
void DxfReader::addPolyline(Part* part, const String& layer, std::vector<double>& xs, std::vector<double>& ys,
                            std::vector<double>& bulges, std::vector<String>* vertexLayers, bool closed, bool mirrored)
{
    const size_t n = xs.size();
    // A single vertex gives no segment, and the code below relies on there being a last and a
    // first one.
    if (n < 2)
        return;
    // Mirroring x also reverses the turning sense of each arc, so the bulge changes sign with it.
    if (mirrored)
        for (size_t i = 0; i < n; ++i) {
            xs[i] = -xs[i];
            bulges[i] = -bulges[i];
        }
    auto segment = [&](size_t i, size_t j) -> PathElement* {
        const double b = bulges[i];
        if (b == 0)
            return new LineElement(xs[i], ys[i], xs[j], ys[j]);
        // The bulge is the tangent of a quarter of the arc's angle. From (0, 0) to (10, 0) with
        // bulge 1: t = 180, chord 10, f = 0, a = -180, end = 0, radius 5 and centre (5, 0), a half
        // circle running counter-clockwise below the chord. With bulge -1 it starts at 180 and
        // runs clockwise above it.
        const double t = 4 * RadToDeg(std::atan(std::fabs(b)));
        const double dx = xs[j] - xs[i], dy = ys[j] - ys[i];
        const double chord = std::hypot(dx, dy);
        // Two equal points have no direction and would give a radius of 0, so the segment is left
        // out.
        if (chord == 0)
            return nullptr;
        const double f = VectorAngle(dy, dx, false, 0.01);
        const double a = b > 0 ? f - 90 - t / 2 : f + 90 + t / 2;
        const double end = b > 0 ? a + t : a - t;
        const double radius = chord / (2 * std::sin(DegToRad(t / 2)));
        const double cx = xs[i] - radius * cosd(a), cy = ys[i] - radius * sind(a);
        return new ArcElement(cx, cy, radius, a, end, b > 0 ? 0 : 1);
    };
    // Segments go to the layer of the vertex that ends them (the closing one to the last vertex's).
    auto layerOf = [&](size_t i) -> const String& { return vertexLayers ? (*vertexLayers)[i] : layer; };
    bool oneLayer = true;
    if (vertexLayers)
        for (size_t i = 1; i < n; ++i)
            oneLayer = oneLayer && (*vertexLayers)[i].equals((*vertexLayers)[0]);
    const String& chainLayer = layerOf(n - 1);
    // Fetched before any segment is added, so that first is the index of this polyline's first
    // element: the island may already hold others of the same layer. A polyline spread over
    // several layers is no single chain and is not offset.
    Island* island = oneLayer ? islandFor(part, chainLayer, DxfOutlineClass) : nullptr;
    const int first = island ? island->path(0)->count() : 0;
    for (size_t i = 0; i + 1 < n; ++i)
        addElement(part, layerOf(i + 1), DxfOutlineClass, segment(i, i + 1));
    if (closed)
        addElement(part, layerOf(n - 1), DxfOutlineClass, segment(n - 1, 0));
    // In either case the segments stay exactly as drawn.
    if (!island || outlinesOff)
        return;
    IslandPath* path = island->path(0);
    const int last = path->count() - 1;
    // A chain needs at least two elements. If the path held 5 and four segments were added, the
    // range is 5 to 8, and the elements before it are left alone.
    if (last > first) {
        // The chain offset purges the range's empty slots itself; the rest of the path has none.
        ChainOffset(*path, first, last, setup.polylineOffset / 2, setup.tolerance).run();
        island->invalidate(true);
    }
}

void DxfReader::readSpline(Part* part)
{
    Entity entity;
    // Made before the pairs are read, because knots go straight into it. Until addElement takes it
    // over it belongs to this method, so the early return has to delete it.
    auto* spline = new SplineElement;
    std::vector<SplinePoint> points;
    std::vector<double> weights;
    int degree = 1;
    readPairs([&] {
        switch (code) {
        case 8: layerMet(entity); break;
        case 10: points.emplace_back(number(), 0, 0, 1); break;
        case 20: if (!points.empty()) points.back().y = number(); break;
        case 30: if (!points.empty()) points.back().z = number(); break;
        case 40: spline->addKnot(number()); break;
        // Weights may come before or after their points: they are matched by their order.
        case 41: weights.push_back(number()); break;
        case 71: degree = integer(); break;
        default: break;
        }
    });
    if (broken || points.empty() || degree < 1 || degree > MaxSplineDegree) {
        delete spline;
        return;
    }
    spline->degree = degree;
    for (size_t i = 0; i < points.size(); ++i) {
        // Weights count only when there is one for each point; otherwise they are dropped together
        // and the points keep the weight 1.
        if (weights.size() == points.size())
            points[i].weight = weights[i];
        spline->addControlPoint(points[i]);
    }
    addElement(part, entity.layer, DxfOutlineClass, spline);
}

void DxfReader::readPoint(Part* part)
{
    Entity entity;
    double x = 0, y = 0;
    readPairs([&] {
        if (code == 8)
            layerMet(entity);
        else if (code == 10)
            x = number();
        else if (code == 20)
            y = number();
    });
    if (broken)
        return;
    addElement(part, entity.layer, DxfPointClass, new PointElement(x, y, 0));
}

String DxfReader::cleanText(const std::string& raw) const
{
    std::string s = raw;
    // Font changes, "\f" through the first ";" after it.
    for (size_t at; (at = s.find("\\f")) != std::string::npos || (at = s.find("\\F")) != std::string::npos;) {
        // Without a closing semicolon the rest of the text goes. Each round removes the escape it
        // found, so the loop comes to an end.
        size_t end = s.find(';', at);
        s.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
    }
    static const struct {
        char letter;
        char replacement;
    } specials[] = {{'c', static_cast<char>(216)}, {'d', static_cast<char>(176)}, {'p', static_cast<char>(177)}};
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        // "%%c", "%%d" and "%%p" in either case become the diameter, degree and plus-minus signs
        // of the code page. Other sequences are copied as they stand, including a "%%" at the very
        // end.
        if (s[i] == '%' && i + 2 < s.size() && s[i + 1] == '%') {
            char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i + 2])));
            bool replaced = false;
            for (const auto& special : specials)
                if (special.letter == letter) {
                    out += special.replacement;
                    replaced = true;
                }
            if (replaced) {
                i += 2;
                continue;
            }
        }
        out += s[i];
    }
    return String(out.c_str());
}

// Kind 0 is TEXT, 1 is MTEXT and 2 is RTEXT. Several group codes mean different things in the
// three, which is why their cases ask for the kind before they read a value.
void DxfReader::readText(Part* part, int kind)
{
    Entity entity;
    std::string content;
    double x = 0, y = 0, x2 = 0, y2 = 0, height = 0, width = 1, rotation = 0;
    int horizontal = 0, vertical = 0, attachment = 1;
    readPairs([&] {
        switch (code) {
        case 8: layerMet(entity); break;
        case 1: content = text().c_str(); break;
        case 3: if (kind != 2) content = text().c_str(); break;
        case 10: x = number(); break;
        case 20: y = number(); break;
        case 11: if (kind == 0) x2 = number(); break;
        case 21: if (kind == 0) y2 = number(); break;
        case 40: height = number(); break;
        case 43: if (kind == 1) height = number(); break;
        case 41: if (kind == 0) width = number(); break;
        case 50: rotation = number(); break;
        case 71: if (kind == 1) attachment = integer(); break;
        case 72: if (kind == 0) horizontal = integer(); break;
        case 73: if (kind == 0) vertical = integer(); break;
        case 230: entity.extrusionZ = number(); break;
        default: break;
        }
    });
    if (broken)
        return;
    String cleaned = cleanText(content);
    // A text that held nothing but removed escapes leaves no element.
    if (cleaned.isEmpty())
        return;
    int justification = 0;
    if (kind == 0) {
        if (horizontal != 0)
            x = x2;
        if (vertical != 0)
            y = y2;
        // -1 is left, 0 centred and 1 right; the horizontal codes other than 0 and 2 count as
        // centred.
        justification = horizontal == 0 ? -1 : horizontal == 2 ? 1 : 0;
        // The element's point is half way up the text. Alignment at the baseline or the bottom
        // moves it up by half the height, at the top down by half: height 10 without rotation
        // gives +5 or -5 in y. The shift is turned with the text, so it stays square to the
        // writing direction.
        if (vertical != 2) {
            double dy = vertical == 3 ? -height / 2 : height / 2;
            double dx = 0;
            RotateXY(dx, dy, rotation);
            x += dx;
            y += dy;
        }
    } else if (kind == 1) {
        // The nine attachment points are numbered row by row, so 1, 4 and 7 lie on the left and 3,
        // 6 and 9 on the right.
        justification = (attachment == 1 || attachment == 4 || attachment == 7)   ? -1
                        : (attachment == 3 || attachment == 6 || attachment == 9) ? 1
                                                                                  : 0;
        width = 1;
    } else {
        width = 1;
    }
    if (std::fabs(entity.extrusionZ + 1) < 0.015625)
        x = -x;
    addElement(part, entity.layer, DxfTextClass,
               new TextElement(cleaned.c_str(), x, y, height, justification, rotation, width));
}

// Attributes leave nothing in the part. The ones that carry part data do not arrive here, because
// readInsert takes them itself.
void DxfReader::readAttrib()
{
    skipToNextEntity();
}

// ------------------------------------------------------------------------------------------------
// Blocks and insertions

DxfBlock* DxfReader::findBlock(const String& name) const
{
    // Exact comparison, and the first block of a name wins if the drawing defines it twice.
    for (DxfBlock* block : blockList)
        if (block && block->name().equals(name))
            return block;
    return nullptr;
}

// What an insertion does depends on where it stands. Inside a block it is only recorded for
// expandNestedInsertions or, by its name, read as part data; among the entities the block is
// copied at once.
void DxfReader::readInsert(Part* part)
{
    Entity entity;
    DxfInsertRecord insertion;
    insertion.blockName = "insert";
    readPairs([&] {
        switch (code) {
        case 2: insertion.blockName = text(); break;
        case 8: layerMet(entity); break;
        case 10: insertion.x = number(); break;
        case 20: insertion.y = number(); break;
        case 41: insertion.scaleX = number(); break;
        case 42: insertion.scaleY = number(); break;
        case 50: insertion.rotation = number(); break;
        case 70: insertion.columnCount = integer(); break;
        case 71: insertion.rowCount = integer(); break;
        case 44: insertion.columnSpacing = number(); break;
        case 45: insertion.rowSpacing = number(); break;
        default: break;
        }
    });
    if (broken)
        return;
    if (blockList.isEmpty()) {
        fail(DxfUnknownBlock, std::string("no block for the insertion of \"") + insertion.blockName.c_str() + "\"");
        return;
    }
    DxfBlock* block = findBlock(insertion.blockName);
    // Among the blocks an unknown name is no error yet, since the block may be defined further on.
    // expandBlock checks it again once they are all read.
    if (!block && entitiesReached) {
        fail(DxfUnknownBlock, std::string("the block \"") + insertion.blockName.c_str() + "\" is missing");
        return;
    }
    if (insertion.blockName.equalsNoCase("CR-SA"))
        return;
    if (inBlocks && insertion.blockName.equalsNoCase("CR-PD")) {
        // The part data of the block being defined, in the attributes that follow.
        auto* data = new DxfPartData;
        while (nextPair()) {
            if (code != 0)
                continue;
            if (isName("SEQEND")) {
                skipToNextEntity();
                break;
            }
            if (!isName("ATTRIB")) {
                // The attributes ended without their end mark, so this entity is handed back to
                // the block's loop.
                pending = true;
                break;
            }
            String tag, attributeValue;
            readPairs([&] {
                if (code == 2)
                    tag = text();
                else if (code == 1)
                    attributeValue = text();
            });
            if (tag.equalsNoCase("BRXPD1"))
                data->text1 = attributeValue;
            else if (tag.equalsNoCase("BRXPD2"))
                data->real2 = numberOf(attributeValue.c_str());
            else if (tag.equalsNoCase("BRXPD3"))
                data->integer3 = integerOf(attributeValue.c_str());
            else if (tag.equalsNoCase("BRXPD4"))
                data->text4 = attributeValue;
        }
        if (currentBlock) {
            // A block has room for one set of part data: a second one replaces the first, which is
            // freed here.
            delete currentBlock->partData;
            currentBlock->partData = data;
        } else {
            delete data;
        }
        return;
    }
    if (inBlocks) {
        if (DxfStartsNoCase(insertion.blockName, "LIO-"))
            return;
        if (currentBlock) {
            // Recorded rather than copied, because the inner block may not be read yet or may have
            // insertions of its own waiting.
            currentBlock->insertions.push_back(insertion);
            nestedInsertions = true;
        }
        return;
    }
    if (!entitiesReached || !block)
        return;
    Part* target = part;
    // The owner chooses the part for an insertion from the block's part data. With outlines off,
    // or without an owner, the geometry joins the part being read.
    if (!outlinesOff && owner)
        target = owner->partForInsertion(block->partData);
    if (!target)
        return;
    if (!copyBlock(*block, insertion, target, currentLayers))
        return;
    target->name = block->name();
    // The origin is where the block's own zero point lands, scale and rotation aside: inserted at
    // (100, 50) with the base point (10, 10) it is (90, 40).
    target->origin = Point3(insertion.x - block->part->origin.x, insertion.y - block->part->origin.y);
}

// Copies the block's islands, layer by layer and class by class, once for each cell of the
// insertion's rows and columns. False means that the reader has failed; an insertion with nothing
// to copy answers true.
bool DxfReader::copyBlock(const DxfBlock& block, const DxfInsertRecord& insertion, Part* target,
                          DynPtrArray<LayerToolAssignment>* targetLayers)
{
    long long elements = 0;
    for (Island* island : block.part->islands)
        if (island)
            for (IslandPath* path : island->paths)
                if (path)
                    elements += path->count();
    // A grid without rows or columns holds no copies, which is no error.
    if (insertion.columnCount <= 0 || insertion.rowCount <= 0)
        return true;
    const long long copies = static_cast<long long>(insertion.columnCount) * insertion.rowCount * elements;
    // Two limits: one for this insertion and one for the sum over the drawing. The sum is needed
    // because blocks nested in blocks can multiply quickly although each insertion is small.
    if (copies > MaxInsertedElements || copiesMade + copies > DxfMostCopies) {
        fail(DxfDamaged, std::string("the insertion of \"") + insertion.blockName.c_str() +
                             "\" asks for more copies than any drawing holds");
        return false;
    }
    copiesMade += copies;
    // Scales of both signs: a mirrored block is mirrored about its y axis first, both negative is a half
    // turn, and the transform itself only scales by positive factors.
    const bool mirror = (insertion.scaleX < 0) != (insertion.scaleY < 0);
    ElementTransform transform;
    transform.scaleX = std::fabs(insertion.scaleX);
    transform.scaleY = std::fabs(insertion.scaleY);
    // With scales 1 and -1 the point (3, 2) is mirrored to (-3, 2), and the half turn brings it to
    // (3, -2), which is the y mirror asked for. With both negative there is only the half turn,
    // giving (-3, -2).
    transform.angle = insertion.rotation + (insertion.scaleY < 0 ? 180 : 0);
    const Point3 base = block.part->origin;
    // The base point goes through the same mirroring, scaling and turning as the elements, so that
    // it comes to lie on the insertion point.
    double bx = transform.scaleX * (mirror ? -base.x : base.x), by = transform.scaleY * base.y;
    RotateXY(bx, by, transform.angle);
    transform.originX = bx;
    transform.originY = by;
    double columnX = insertion.columnSpacing, columnY = 0, rowX = 0, rowY = insertion.rowSpacing;
    // The grid turns by the insertion's own rotation, without the half turn that stands in for a
    // negative scale. At 90 degrees a column spacing of 10 becomes (0, 10) and a row spacing of 20
    // becomes (-20, 0).
    RotateXY(columnX, columnY, insertion.rotation);
    RotateXY(rowX, rowY, insertion.rotation);

    // islandFor works on currentLayers, so the receiving list is put there for the copying and the
    // former one is set back at the end.
    DynPtrArray<LayerToolAssignment>* saved = currentLayers;
    currentLayers = targetLayers;
    for (const LayerToolAssignment* record : block.layers) {
        if (!record)
            continue;
        for (int cls = 0; cls < DxfClassCount; ++cls) {
            // Reaches the geometry through the layer records, so elements without a layer record
            // of the block are not met here.
            Island* source = record->object(cls);
            if (!source)
                continue;
            // The layer is met in the receiving drawing as it would be by an entity of its own.
            if (currentLayers) {
                bool known = false;
                for (const LayerToolAssignment* r : *currentLayers)
                    known = known || (r && r->name.equals(record->name));
                if (!known)
                    currentLayers->insertAt(newLayerRecord(record->name, "", 7), -1);
            }
            Island* island = islandFor(target, record->name, cls);
            IslandPath* into = island->path(0);
            std::vector<PathElement*> sources;
            for (IslandPath* path : source->paths)
                if (path)
                    for (PathElement* e : path->elements)
                        if (e)
                            sources.push_back(e);
            std::vector<PathElement*> placed;
            if (mirror) {
                // Mirrored elements run backwards: the chain keeps its order read from the other end.
                std::reverse(sources.begin(), sources.end());
                for (PathElement*& e : sources) {
                    // The originals belong to the block and may be inserted again, so copies are
                    // mirrored. These belong to this method and are deleted after the last cell is
                    // placed.
                    PathElement* copy = e->clone();
                    copy->mirrorX(0);
                    e = copy;
                }
            }
            for (int r = 0; r < insertion.rowCount; ++r)
                for (int c = 0; c < insertion.columnCount; ++c) {
                    // Inserted at (100, 0) with column spacing 50, row spacing 30 and no rotation,
                    // the cell in row 1 and column 2 lands at (200, 30).
                    transform.targetX = insertion.x + r * rowX + c * columnX;
                    transform.targetY = insertion.y + r * rowY + c * columnY;
                    for (PathElement* e : sources)
                        if (PathElement* copy = e->transformedCopy(transform))
                            into->append(copy);
                }
            if (mirror)
                for (PathElement* e : sources)
                    delete e;
            island->invalidate(true);
        }
    }
    currentLayers = saved;
    target->invalidate(true, true, false);
    return true;
}

// Call it after construction and before the first readEntity: insertions among the entities copy
// the blocks as they are then. The first block that fails ends the work.
int DxfReader::expandNestedInsertions()
{
    for (DxfBlock* block : blockList)
        if (block && expandBlock(block) != DxfNoError)
            return errorCode;
    return errorCode;
}

// Fills a block with copies of what it inserts, innermost first. If A inserts B and B inserts C, C
// is copied into B and then the completed B into A. expandState is 0 for untouched, 1 for on the
// stack and 2 for complete, so a block is expanded once however often it is inserted.
int DxfReader::expandBlock(DxfBlock* root)
{
    // Depth first without recursion: a drawing's nesting depth is not ours to trust.
    std::vector<std::pair<DxfBlock*, size_t>> stack;
    if (root->expandState == 2)
        return DxfNoError;
    root->expandState = 1;
    stack.emplace_back(root, 0);
    while (!stack.empty() && !ended) {
        DxfBlock* block = stack.back().first;
        // A reference into the stack: it is not used after emplace_back below, which may move the
        // entries.
        size_t& next = stack.back().second;
        if (next == block->insertions.size()) {
            // By now each inner block has been found and completed, so the search cannot come back
            // empty and the copies include the inner blocks' own insertions.
            for (const DxfInsertRecord& insertion : block->insertions) {
                if (insertion.blockName.equalsNoCase("CR-SA"))
                    continue;
                DxfBlock* inner = findBlock(insertion.blockName);
                if (!copyBlock(*inner, insertion, block->part, &block->layers))
                    return errorCode;
            }
            block->expandState = 2;
            stack.pop_back();
            continue;
        }
        // The position moves on before the inner block is pushed, so this block continues with its
        // next insertion when it is on top again.
        const DxfInsertRecord& insertion = block->insertions[next++];
        if (insertion.blockName.equalsNoCase("CR-SA"))
            continue;
        DxfBlock* inner = findBlock(insertion.blockName);
        if (!inner) {
            fail(DxfUnknownBlock, std::string("the block \"") + insertion.blockName.c_str() + "\" is missing");
            return errorCode;
        }
        // State 1 means that the inner block is waiting further down the stack, directly or
        // through others, so completing it would never end.
        if (inner->expandState == 1) {
            fail(DxfUnknownBlock, std::string("the block \"") + inner->name().c_str() + "\" inserts itself");
            return errorCode;
        }
        // A block in state 2 needs no visit: its content is copied when the present block's turn
        // comes.
        if (inner->expandState == 0) {
            inner->expandState = 1;
            stack.emplace_back(inner, 0);
        }
    }
    return errorCode;
}
