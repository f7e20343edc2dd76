// Nests made by another system, read back from keyed text files: one file a sheet, a header that names the
// sheet, its material and its size, then one block a placed part describing its contours move by move.

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PartOutlineBuilder.h"
#include "nesting/Sheet.h"
#include "tables/machines/RectangleParts.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

enum : int { KeyedTextBlockMissing = 905, KeyedTextAnnotationAlone = 906 };

// The selection the part's box and placing work on (every contour, lead and mark).
constexpr uint32_t KeyedPlaceMask = 751;

const char KeyedPartStart[] = "***** PART START *****";
const char KeyedPartEnd[] = "***** PART END *****";

bool KeyedSame(const std::string& line, const char* key)
{
    const size_t n = std::strlen(key);
    if (line.size() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        if (std::toupper(static_cast<unsigned char>(line[i])) != std::toupper(static_cast<unsigned char>(key[i])))
            return false;
    return true;
}

// A number as the String conversions read it; anything else reads as 0.
double KeyedNumber(const std::string& text)
{
    String value(text.c_str());
    const double v = value.toDouble();
    return std::isfinite(v) ? v : 0;
}

int KeyedInteger(const std::string& text)
{
    String value(text.c_str());
    return value.toInt();
}

}

// The file's lines, cleaned as the format asks: control characters other than tab dropped, blanks and tabs
// trimmed at both ends. Reading only moves forward; a key looked for and not found leaves the place where
// the search began, so one missing key does not take the rest of the file with it.
class KeyedSheetText {
public:
    explicit KeyedSheetText(const char* path) : path(path ? path : "")
    {
        std::ifstream in(this->path, std::ios::binary);
        opened = static_cast<bool>(in);
        std::string raw;
        while (opened && std::getline(in, raw)) {
            std::string line;
            for (char c : raw)
                if (static_cast<unsigned char>(c) >= 32 || c == '\t')
                    line += c;
            size_t first = line.find_first_not_of(" \t");
            size_t last = line.find_last_not_of(" \t");
            lines.push_back(first == std::string::npos ? std::string() : line.substr(first, last - first + 1));
        }
    }

    bool isOpen() const { return opened; }
    bool atEnd() const { return at >= lines.size(); }
    const std::string& name() const { return path; }

    // The next line, or empty at the end.
    std::string next()
    {
        return at < lines.size() ? lines[at++] : std::string();
    }
    void skip(size_t count)
    {
        at = std::min(lines.size(), at + count);
    }
    // Forward to the line after the key; a key on the last line is not found.
    bool find(const char* key)
    {
        for (size_t i = at; i + 1 < lines.size(); ++i) {
            if (KeyedSame(lines[i], key)) {
                at = i + 1;
                return true;
            }
        }
        return false;
    }
    // The value line after a key, or empty when the key is missing.
    std::string valueOf(const char* key)
    {
        return find(key) ? next() : std::string();
    }
    // The next line, taken only when it is the key.
    bool take(const char* key)
    {
        if (at < lines.size() && KeyedSame(lines[at], key)) {
            ++at;
            return true;
        }
        return false;
    }

private:
    std::string path;
    bool opened = false;
    std::vector<std::string> lines;
    size_t at = 0;
};

int Sheet::readTextFile(const char* path)
{
    delete outline;
    outline = nullptr;
    delete partList;
    partList = nullptr;
    delete occupiedParts;
    occupiedParts = nullptr;
    clearRipPart();
    materialIndex = -1;
    gaugeIndex = -1;
    startOffset = 0;

    KeyedSheetText file(path);
    if (!file.isOpen())
        return 0;
    partList = new PartList;
    file.next();

    const std::string sheetName = file.valueOf("SHEET NAME");
    std::string materialName;
    if (file.find("MATERIAL")) {
        file.next();
        materialName = file.next();
    }
    const double thickness = KeyedNumber(file.valueOf("GAUGE"));
    const int wireGauge = KeyedInteger(file.valueOf("WIRE GAUGE"));
    const double length = KeyedNumber(file.valueOf("LENGTH"));
    const double width = KeyedNumber(file.valueOf("WIDTH"));
    outline = MakeRectanglePart(Extent::fromBounds(0, 0, length, width), IslandOuter, "", 0);
    if (outline)
        outline->name = sheetName.c_str();
    int material = -1;
    int gauge = -1;
    if (GetDatabase().resolveMaterial(materialName.c_str(), thickness, wireGauge, &material, &gauge, 1)) {
        materialIndex = material;
        gaugeIndex = gauge;
    }

    if (!file.find("SHEET START"))
        return 0;
    // The count is the file's word: the blocks end with the file whatever it says.
    const int announced = KeyedInteger(file.valueOf("NUMBER OF PARTS"));
    int result = 1;
    for (int i = 0; i < announced; ++i) {
        Part* part = file.find(KeyedPartStart) ? readPartBlock(file) : nullptr;
        if (!part) {
            String title;
            title.appendFormat("%s %i", DictionaryText(KeyedTextBlockMissing), i);
            FoundationMessage(file.name().c_str(), title.c_str(), HookOk | HookIconInformation);
            result = 0;
            break;
        }
        partList->add(part);
    }
    return result;
}

Part* Sheet::readPartBlock(KeyedSheetText& file)
{
    const std::string name = file.valueOf("PART");
    const int item = KeyedInteger(file.valueOf("ITEM"));
    file.skip(9);
    const double rotation = KeyedNumber(file.valueOf("ROTATION"));

    PartOutlineBuilder builder(0);
    builder.beginPart();
    bool leadOpen = false;
    bool leadIsIn = true;
    bool leadHeld = false;
    bool leadArc = false;
    double leadLength = 0;
    bool leadsOn = true;
    Point3 current;
    auto values = [&](int count, double* out) {
        for (int i = 0; i < count; ++i)
            out[i] = KeyedNumber(file.next());
    };
    auto newContour = [&] {
        builder.closeOutline(1);
        // A lead belongs to the contour its block stands in.
        builder.setLeadIn(0, 0);
        builder.setLeadOut(0, 0, 0);
        builder.leadsOff();
    };
    bool ended = false;
    while (!file.atEnd()) {
        const std::string line = file.next();
        double v[6] = {};
        if (KeyedSame(line, KeyedPartEnd)) {
            ended = true;
            break;
        }
        if (KeyedSame(line, "FEEDRATE") || KeyedSame(line, "TOOL SELECT") || KeyedSame(line, "TOOL DESELECT")) {
            file.skip(1);
        } else if (KeyedSame(line, "PUNCH")) {
            file.skip(2);
        } else if (KeyedSame(line, "KERF")) {
            const std::string side = file.next();
            builder.setCompensation(KeyedSame(side, "LEFT") ? 1 : KeyedSame(side, "RIGHT") ? 2 : 0);
        } else if (KeyedSame(line, "***** LEADIN START *****") || KeyedSame(line, "***** LEADOUT START *****")) {
            leadOpen = true;
            leadIsIn = KeyedSame(line, "***** LEADIN START *****");
            leadHeld = false;
            leadArc = false;
            leadLength = 0;
        } else if (KeyedSame(line, "***** LEADIN END *****") || KeyedSame(line, "***** LEADOUT END *****")) {
            if (leadOpen && leadHeld && leadsOn) {
                // A straight lead of its length, or an arc lead of its diameter.
                if (leadIsIn)
                    builder.setLeadIn(leadArc ? 3 : 1, leadLength);
                else
                    builder.setLeadOut(leadArc ? 3 : 1, leadLength, 0);
                builder.leadsOn();
                builder.applyFileLeads = 1;
            }
            leadOpen = false;
        } else if (KeyedSame(line, "***** LEADS OFF *****")) {
            leadsOn = false;
        } else if (KeyedSame(line, "***** LEADS ON *****")) {
            leadsOn = true;
        } else if (KeyedSame(line, "TOOL OFF")) {
            file.skip(1);
            builder.closeOutline(1);
        } else if (KeyedSame(line, "TOOL ON")) {
            builder.setLayerCode(KeyedInteger(file.next()));
        } else if (KeyedSame(line, "MOVE")) {
            values(4, v);
            newContour();
            current = Point3(v[2], v[3]);
        } else if (KeyedSame(line, "LINE")) {
            values(4, v);
            const Point3 from(v[0], v[1]);
            const Point3 to(v[2], v[3]);
            if (leadOpen) {
                leadHeld = true;
                leadLength += from.distanceTo(to);
            } else {
                builder.addLine(from, to, 0);
            }
            current = to;
        } else if (KeyedSame(line, "ARC")) {
            values(6, v);
            const bool clockwise = KeyedSame(file.next(), "CW");
            const Point3 start(v[0], v[1]);
            const Point3 end(v[2], v[3]);
            const Point3 centre(v[4], v[5]);
            if (leadOpen) {
                leadHeld = true;
                leadArc = true;
                leadLength = std::max(leadLength, 2 * centre.distanceTo(start));
            } else {
                builder.addArcByPoints(start, centre, end, clockwise ? 1 : 0, 0);
            }
            current = end;
        } else if (KeyedSame(line, "ANNOTATE")) {
            const std::string text = file.next();
            file.skip(2);
            // The annotation names the contour being drawn; before the first element there is none.
            if (builder.island && builder.path && builder.path->count() > 0)
                builder.island->label = text.c_str();
            else
                FoundationMessage(file.name().c_str(), DictionaryText(KeyedTextAnnotationAlone),
                                  HookOk | HookIconInformation);
        } else if (KeyedSame(line, "PIERCE")) {
            if (builder.path && builder.path->count() == 0)
                builder.addPoint(current);
        }
    }
    if (!ended)
        return nullptr;
    Part* part = builder.takePart();
    if (part && part->islandCount() == 0) {
        delete part;
        part = nullptr;
    }
    if (!part)
        return nullptr;
    part->name = name.c_str();
    part->number = item;
    // The reference point is taken with the part turned back to 0 degrees, then it is turned to its place.
    part->angle = rotation;
    part->place(Point3(0, 0), 0, PlaceTurnTo, KeyedPlaceMask);
    Extent box;
    part->extents(box, KeyedPlaceMask);
    part->origin = box.minCorner();
    part->place(Point3(0, 0), rotation, PlaceTurnTo, KeyedPlaceMask);
    return part;
}
