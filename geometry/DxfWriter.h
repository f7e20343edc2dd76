#pragma once
// The DXF release 12 writer: a header with the version only, the line-type and layer tables, and an
// ENTITIES section that its callers fill with lines, arcs, circles and 3D faces. Flat parts, item models
// and the drawing exports all write through it; every other geometry reaches a DXF file only as these
// four entities.
//
// The file is written beside its name and put in place by finish, so a writer that fails or is dropped
// half-way never leaves a broken drawing where a good one stood.

#include "foundation/File.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class PathElement;
class LineElement;
class ArcElement;
class CircleElement;
class IslandPath;

// The record kind of a layer that DXF output writes on.
constexpr int32_t DxfOutputLayerKind = 4;

// One layer of the set-up's DXF layer list, as far as the writer reads it.
struct DxfLayer {
    String name;
    String toolCode;           // the path name whose entities go on this layer
    int32_t colour = 7;        // colour index
    bool on = true;
    int32_t lineType = 0;      // 1 chained, anything else continuous
    int32_t kind = DxfOutputLayerKind;
};

struct DxfLayerList {
    std::vector<DxfLayer> layers;
    // Layers carry colour and line type in the table; otherwise every entity carries its own.
    bool writeProperties = false;

    // The layer for path name: a new one (tool code and name alike, colour 7, continuous) unless a
    // layer of that tool code is listed already; a path name that differs from a listed one only in case
    // shares that one's layer name.
    void addPathLayer(const char* pathName);
};

// What the writer reads of the database: the set-up's DXF layer list and its write-properties switch. The
// database installs the handler; without one the writer's caller gives the list.
struct DxfWriterHooks {
    bool (*layerList)(DxfLayerList& out) = nullptr;
};
DxfWriterHooks& TheDxfWriterHooks();

class DxfWriter {
public:
    // Opens the file and writes the header, the tables and the opening of the ENTITIES section. Without
    // a list the database's is used (an empty one when none is installed). A file that cannot be made
    // leaves the writer inert: every later call writes nothing.
    explicit DxfWriter(const char* path, const DxfLayerList* layers = nullptr);
    // Without finish the file is thrown away.
    ~DxfWriter();
    DxfWriter(const DxfWriter&) = delete;
    DxfWriter& operator=(const DxfWriter&) = delete;

    bool isOpen() const { return file.isOpen(); }

    // The first output layer whose tool code equals the path name exactly becomes current; none when no
    // layer matches (the entities then go on layer 0).
    void selectLayerForPath(const IslandPath& path);
    void selectLayerForName(const char* pathName);

    void writeLine(const LineElement& line);
    // Clockwise arcs are written with their angles exchanged: the file holds the counter-clockwise form.
    void writeArc(const ArcElement& arc);
    void writeCircle(const CircleElement& circle);
    void write3DFace(const Point3 corners[4]);

    // Ends the ENTITIES section and the file and puts the file in place; 1 when it is there.
    int finish();

private:
    // The file is written in large pieces: a drawing of many entities is thousands of groups.
    static constexpr size_t FlushSize = 64 * 1024;
    void put(const char* text);   // one line
    void flush();
    void groupCode(int code);
    void group(int code, const char* value);
    void groupInt(int code, int value);
    void groupDouble(int code, double value);   // "%.6f"
    // The entities' coordinates and radii: a reader works an arc's ends out from its centre, radius and
    // angles, and with six decimals the rounding of those three put an end up to two millionths off the
    // rounded end of the line it meets, so that an outline read back did not chain closed at a millionth.
    // Nine keep every joint within a few billionths at the sizes drawings hold.
    static constexpr int CoordinateDecimals = 9;
    void groupCoordinate(int code, double value);   // "%.9f"
    // An arc's end lies its radius away from the centre: six decimals of a degree put the end of an arc of
    // radius 25,000 a ten-thousandth off the line it meets, twelve keep it within the coordinates' own
    // precision up to radii of millions.
    void groupAngle(int code, double degrees);   // "%.12f"
    void groupZero(int code);   // "0.0"
    void writeHeaderAndTables();
    void writeLayerPart();
    // The name a layer goes by in the file: blanks and the characters DXF refuses in layer names
    // (<>/\":;?*|= and the back quote) become underscores.
    static String layerName(const DxfLayer& layer);
    static const char* lineTypeName(const DxfLayer& layer);

    File file;
    std::string buffer;
    DxfLayerList list;
    const DxfLayer* current = nullptr;   // an entry of list, or none
};

// printf's "%.*f" of the value with the given decimals (0 to 9) into out, without the cost of printf for the
// values drawings hold; answers the length written.
int FormatDecimals(double value, int decimals, char* out, size_t size);
int FormatSixDecimals(double value, char* out, size_t size);   // "%.6f"

// The centre of a circle or arc; the middle point of every other element.
Point3 ElementCentre(const PathElement& element);
// |a - b| is larger than ten small distances.
bool DiffersBeyondTolerance(double a, double b);
