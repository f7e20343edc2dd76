#include "geometry/DxfWriter.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

int FormatDecimals(double value, int decimals, char* out, size_t size)
{
    static const double scales[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    decimals = std::clamp(decimals, 0, 9);
    // Up to this size the scaled value stays a whole number a double holds exactly (below 2^53).
    const double largest = 1e15 / scales[decimals];
    double scaled = value * scales[decimals];
    double rounded = std::nearbyint(scaled);
    // Large values, and those near a half-way point where the scaling itself may have rounded, go the
    // run-time's way (so do NaN and the infinities, which fail the first test).
    if (!(std::fabs(value) < largest) || std::fabs(std::fabs(scaled - rounded) - 0.5) < 0.01 || size < 32)
        return std::snprintf(out, size, "%.*f", decimals, value);
    unsigned long long units = static_cast<unsigned long long>(std::fabs(rounded));
    char reversed[32];
    int n = 0;
    for (int i = 0; i < decimals; ++i, units /= 10)
        reversed[n++] = char('0' + units % 10);
    if (decimals > 0)
        reversed[n++] = '.';
    do {
        reversed[n++] = char('0' + units % 10);
        units /= 10;
    } while (units);
    int length = 0;
    // As printf: a negative value that rounds to nothing keeps its sign.
    if (std::signbit(value))
        out[length++] = '-';
    while (n > 0)
        out[length++] = reversed[--n];
    out[length] = 0;
    return length;
}

int FormatSixDecimals(double value, char* out, size_t size)
{
    return FormatDecimals(value, 6, out, size);
}

DxfWriterHooks& TheDxfWriterHooks()
{
    static DxfWriterHooks hooks;
    return hooks;
}

void DxfLayerList::addPathLayer(const char* pathName)
{
    String code(pathName);
    const DxfLayer* twin = nullptr;
    for (const DxfLayer& layer : layers) {
        if (layer.kind != DxfOutputLayerKind)
            continue;
        if (layer.toolCode.equals(code))
            return;
        if (!twin && layer.toolCode.equalsNoCase(code.c_str()))
            twin = &layer;
    }
    // Readers take layer names that differ only in case as one layer: such path names share it.
    DxfLayer layer;
    layer.name = twin ? twin->name : code;
    layer.toolCode = code;
    layers.push_back(layer);
}

DxfWriter::DxfWriter(const char* path, const DxfLayerList* layers)
    : file(path)
{
    if (layers)
        list = *layers;
    else if (auto handler = TheDxfWriterHooks().layerList)
        handler(list);
    if (!file.openReplacing(FileWrite))
        return;
    writeHeaderAndTables();
}

DxfWriter::~DxfWriter()
{
    // Closing without a commit discards the temporary.
    file.close();
}

void DxfWriter::put(const char* text)
{
    buffer += text;
    // Every line ends in CR LF, as DXF readers on the platform expect.
    buffer += "\r\n";
    if (buffer.size() >= FlushSize)
        flush();
}

void DxfWriter::flush()
{
    if (!buffer.empty())
        file.write(buffer.data(), int(buffer.size()));
    buffer.clear();
}

void DxfWriter::groupCode(int code)
{
    char text[16];
    if (code >= 0 && code < 1000) {
        // "%3i" by hand: every group starts with one.
        text[0] = code >= 100 ? char('0' + code / 100) : ' ';
        text[1] = code >= 10 ? char('0' + code / 10 % 10) : ' ';
        text[2] = char('0' + code % 10);
        text[3] = 0;
    } else {
        std::snprintf(text, sizeof text, "%3i", code);
    }
    put(text);
}

void DxfWriter::group(int code, const char* value)
{
    groupCode(code);
    put(value);
}

void DxfWriter::groupInt(int code, int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%i", value);
    group(code, text);
}

void DxfWriter::groupDouble(int code, double value)
{
    char text[64];
    FormatSixDecimals(value, text, sizeof text);
    group(code, text);
}

void DxfWriter::groupCoordinate(int code, double value)
{
    char text[64];
    FormatDecimals(value, CoordinateDecimals, text, sizeof text);
    group(code, text);
}

void DxfWriter::groupAngle(int code, double degrees)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.12f", degrees);
    group(code, text);
}

void DxfWriter::groupZero(int code)
{
    group(code, "0.0");
}

String DxfWriter::layerName(const DxfLayer& layer)
{
    // Group 8 and the table take one word of the characters layer names may hold.
    String name(layer.name);
    for (int i = 1; i <= name.length(); ++i)
        if (std::strchr(" <>/\\\":;?*|=`", *name.at(i)))
            *name.at(i) = '_';
    return name;
}

const char* DxfWriter::lineTypeName(const DxfLayer& layer)
{
    return layer.lineType == 1 ? "CHAINED" : "CONTINUOUS";
}

void DxfWriter::writeHeaderAndTables()
{
    group(0, "SECTION");
    group(2, "HEADER");
    group(9, "$ACADVER");
    group(1, "AC1009");
    group(0, "ENDSEC");

    group(0, "SECTION");
    group(2, "TABLES");
    group(0, "TABLE");
    group(2, "LTYPE");
    groupInt(70, 2);
    group(0, "LTYPE");
    group(2, "CONTINUOUS");
    groupInt(70, 0);
    group(3, "Solid line");
    groupInt(72, 65);
    groupInt(73, 0);
    groupZero(40);
    group(0, "LTYPE");
    group(2, "CHAINED");
    groupInt(70, 0);
    group(3, "Chained line");
    groupInt(72, 65);
    groupInt(73, 4);
    groupDouble(40, 24);
    for (double dash : {15.0, -3.0, 3.0, -3.0})
        groupDouble(49, dash);
    group(0, "ENDTAB");

    group(0, "TABLE");
    group(2, "LAYER");
    // Older readers take this as a size hint only; the writer has always put 2 here.
    groupInt(70, 2);
    // Every layer an entity may name, layer 0 first, each name once: readers merge names that differ only in
    // case, and one path name may come out as another's once the characters layer names refuse are replaced.
    DxfLayer zero;
    zero.name = "0";
    std::vector<const DxfLayer*> layers{&zero};
    for (const DxfLayer& layer : list.layers)
        layers.push_back(&layer);
    std::vector<String> written;
    for (const DxfLayer* layer : layers) {
        String name = layerName(*layer);
        bool seen = false;
        for (const String& other : written)
            seen = seen || other.equalsNoCase(name.c_str());
        if (seen)
            continue;
        written.push_back(name);
        group(0, "LAYER");
        group(100, "AcDbLayerTableRecord");
        group(2, name.c_str());
        groupInt(70, 0);
        int colour = std::abs(layer->colour);
        groupInt(62, layer->on ? colour : -colour);
        group(6, lineTypeName(*layer));
    }
    group(0, "ENDTAB");
    group(0, "ENDSEC");

    group(0, "SECTION");
    group(2, "ENTITIES");
}

void DxfWriter::selectLayerForName(const char* pathName)
{
    current = nullptr;
    String wanted(pathName);
    for (const DxfLayer& layer : list.layers) {
        if (layer.kind == DxfOutputLayerKind && layer.toolCode.equals(wanted)) {
            current = &layer;
            return;
        }
    }
}

void DxfWriter::selectLayerForPath(const IslandPath& path)
{
    selectLayerForName(path.name.c_str());
}

void DxfWriter::writeLayerPart()
{
    group(8, current ? layerName(*current).c_str() : "0");
    if (!list.writeProperties) {
        groupInt(62, current ? current->colour : 7);
        group(6, current ? lineTypeName(*current) : "CONTINUOUS");
    }
}

void DxfWriter::writeLine(const LineElement& line)
{
    if (!isOpen())
        return;
    group(0, "LINE");
    writeLayerPart();
    groupCoordinate(10, line.x1);
    groupCoordinate(20, line.y1);
    groupZero(30);
    groupCoordinate(11, line.x2);
    groupCoordinate(21, line.y2);
    groupZero(31);
}

void DxfWriter::writeArc(const ArcElement& arc)
{
    if (!isOpen())
        return;
    double from = NormaliseAngle(arc.angleStart);
    double to = NormaliseAngle(arc.angleEnd);
    if (arc.clockwise)
        std::swap(from, to);
    group(0, "ARC");
    writeLayerPart();
    groupCoordinate(10, arc.cx);
    groupCoordinate(20, arc.cy);
    groupDouble(30, 0);
    groupCoordinate(40, arc.r);
    groupAngle(50, from);
    groupAngle(51, to);
}

void DxfWriter::writeCircle(const CircleElement& circle)
{
    if (!isOpen())
        return;
    group(0, "CIRCLE");
    writeLayerPart();
    groupCoordinate(10, circle.cx);
    groupCoordinate(20, circle.cy);
    groupDouble(30, 0);
    groupCoordinate(40, circle.r);
}

void DxfWriter::write3DFace(const Point3 corners[4])
{
    if (!isOpen())
        return;
    group(0, "3DFACE");
    writeLayerPart();
    char text[64];
    for (int i = 0; i < 4; ++i) {
        for (int axis = 0; axis < 3; ++axis) {
            std::snprintf(text, sizeof text, "%.7f", axis == 0 ? corners[i].x : axis == 1 ? corners[i].y : corners[i].z);
            group(10 * (axis + 1) + i, text);
        }
    }
}

int DxfWriter::finish()
{
    if (!isOpen())
        return 0;
    group(0, "ENDSEC");
    group(0, "EOF");
    flush();
    current = nullptr;
    return file.commit();
}

Point3 ElementCentre(const PathElement& element)
{
    if (element.kind == KindCircle || element.kind == KindArc)
        return element.centre();
    return element.midPoint();
}

bool DiffersBeyondTolerance(double a, double b)
{
    return std::fabs(a - b) > 10 * SmallDistance;
}

// The elements' own DXF output lives here, beside the entities it produces.
void PathElement::writeDxf(DxfWriter&) const {}

void LineElement::writeDxf(DxfWriter& writer) const
{
    writer.writeLine(*this);
}

void ArcElement::writeDxf(DxfWriter& writer) const
{
    writer.writeArc(*this);
}

void CircleElement::writeDxf(DxfWriter& writer) const
{
    writer.writeCircle(*this);
}

void IslandPath::writeDxf(DxfWriter& writer) const
{
    writer.selectLayerForPath(*this);
    // What drawing leaves out stays out of the file: a line of no length, a collapsed arc, a circle of no
    // radius are no entities a reader accepts.
    for (const PathElement* element : elements)
        if (element && !element->isDegenerate())
            element->writeDxf(writer);
}

void Island::writeDxf(DxfWriter& writer) const
{
    for (const IslandPath* path : paths)
        if (path)
            path->writeDxf(writer);
}
