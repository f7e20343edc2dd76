// The drawings ezdxf wrote (make_dxf_fixtures.py, run before this program) read whole: what the reader
// made goes out as JSON for check_dxf_fixtures.py to hold against ezdxf's own reading of the same files;
// the drawing cut short must stop with its error; the R2000 drawing goes back out through the DXF writer
// for ezdxf to audit and compare.

#include "exchange/dxf/tests/DxfReaderTestKit.h"

#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/DxfWriter.h"
#include "geometry/EllipseArcElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/LineElement.h"
#include "geometry/PointElement.h"
#include "geometry/SplineElement.h"
#include "geometry/TextElement.h"

#include <cstdio>
#include <fstream>
#include <unordered_map>

namespace {

// Holds both the drawings read and the files these tests write, so the checking script finds them
// side by side.
std::string FixtureFolder()
{
    return std::string(BINARY_DIR) + "/exchange/dxf/fixtures";
}

// Twelve significant digits hide the last bits of rounding: 0.1 + 0.2 goes out as 0.3. The checker
// therefore has to compare with a tolerance no finer than that.
std::string FixtureNumber(double v)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.12g", v);
    return text;
}

std::string FixturePoint(const Point3& p)
{
    return "[" + FixtureNumber(p.x) + ", " + FixtureNumber(p.y) + "]";
}

// "AB" becomes [65, 66] and an empty text becomes []. As numbers, quotes, backslashes and bytes
// above 127 need no JSON escaping.
std::string FixtureString(const char* text)
{
    // The code page's bytes as numbers: the checker decodes them.
    std::string out = "[";
    // Read as unsigned, because a plain char may be signed and would turn byte 228 into -28. The
    // separator test looks for more than the opening bracket, so the first number gets no comma.
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(text); *c; ++c)
        out += (out.size() > 1 ? ", " : "") + std::to_string(*c);
    return out + "]";
}

// Gives only the fields of a JSON object, without braces, since DumpFixture puts layer, class and
// code in front of them.
std::string FixtureElement(const PathElement* e)
{
    // Texts are recognised by their type id before the switch and leave here. Their "kind" is a
    // string while the others write a number, so a reader of the JSON can tell them apart.
    if (e->typeId() == TextElement::TypeId) {
        auto* t = static_cast<const TextElement*>(e);
        return "\"kind\": \"text\", \"text\": " + FixtureString(t->text.c_str()) + ", \"at\": " +
               FixturePoint(Point3(t->x, t->y));
    }
    std::string out = "\"kind\": " + std::to_string(e->kind);
    // Each case casts without a check, so the kind must match the element's real class. A new case
    // needs the class that carries that kind.
    switch (e->kind) {
    case KindLine:
        out += ", \"start\": " + FixturePoint(e->startPoint()) + ", \"end\": " + FixturePoint(e->endPoint());
        break;
    case KindArc: {
        auto* a = static_cast<const ArcElement*>(e);
        // Centre, radius and both ends still fit two arcs, one each way round; the clockwise flag
        // settles which is meant.
        out += ", \"centre\": " + FixturePoint(Point3(a->cx, a->cy)) + ", \"radius\": " + FixtureNumber(a->r) +
               ", \"start\": " + FixturePoint(a->startPoint()) + ", \"end\": " + FixturePoint(a->endPoint()) +
               ", \"clockwise\": " + std::to_string(a->clockwise);
        break;
    }
    case KindCircle: {
        auto* c = static_cast<const CircleElement*>(e);
        out += ", \"centre\": " + FixturePoint(Point3(c->cx, c->cy)) + ", \"radius\": " + FixtureNumber(c->r);
        break;
    }
    case KindEllipse: {
        auto* el = static_cast<const EllipseElement*>(e);
        // A full ellipse gets the same fields as an elliptical arc, with its end a whole turn
        // after its start: a start of 30 gives 30 to 390. One check can then handle both.
        out += ", \"centre\": " + FixturePoint(Point3(el->cx, el->cy)) + ", \"rx\": " + FixtureNumber(el->rx) +
               ", \"ry\": " + FixtureNumber(el->ry) + ", \"rotation\": " + FixtureNumber(el->rotation) +
               ", \"from\": " + FixtureNumber(el->angleStart) + ", \"to\": " + FixtureNumber(el->angleStart + 360) +
               ", \"clockwise\": " + std::to_string(el->clockwise);
        break;
    }
    case KindEllipseArc: {
        auto* el = static_cast<const EllipseArcElement*>(e);
        out += ", \"centre\": " + FixturePoint(Point3(el->cx, el->cy)) + ", \"rx\": " + FixtureNumber(el->rx) +
               ", \"ry\": " + FixtureNumber(el->ry) + ", \"rotation\": " + FixtureNumber(el->rotation) +
               ", \"from\": " + FixtureNumber(el->angleStart) + ", \"to\": " + FixtureNumber(el->angleEnd) +
               ", \"clockwise\": " + std::to_string(el->clockwise);
        break;
    }
    case KindPoint:
        out += ", \"at\": " + FixturePoint(Point3(static_cast<const PointElement*>(e)->x,
                                                   static_cast<const PointElement*>(e)->y));
        break;
    case KindSpline: {
        auto* s = static_cast<const SplineElement*>(e);
        out += ", \"degree\": " + std::to_string(s->degree) + ", \"points\": [";
        for (int i = 0; i < s->controlPoints.count(); ++i) {
            // The cast only allows at() to be called on a const element; the point is read and not
            // changed. Each goes out as x, y and weight, so rational splines can be compared too.
            const SplinePoint& p = const_cast<SplineElement*>(s)->controlPoints.at(i);
            out += std::string(i ? ", " : "") + "[" + FixtureNumber(p.x) + ", " + FixtureNumber(p.y) + ", " +
                   FixtureNumber(p.weight) + "]";
        }
        out += "], \"knots\": [";
        for (int i = 0; i < s->knots.count(); ++i)
            out += std::string(i ? ", " : "") + FixtureNumber(const_cast<SplineElement*>(s)->knots.at(i));
        out += "]";
        break;
    }
    // A kind without a case still goes out with its number, so the element counts in the dump
    // instead of vanishing.
    default:
        break;
    }
    return out;
}

void DumpFixture(const DxfReadResult& result, const std::string& file)
{
    // The reader knows an island's layer and class, the part only holds the islands, so the two
    // are joined by the island's address. The values point into the reader's own list, so the
    // reader must stay alive and read nothing more while the map is in use.
    std::unordered_map<const Island*, const DxfReader::MadeIsland*> madeBy;
    for (const DxfReader::MadeIsland& made : result.reader->islandsMade())
        madeBy[made.island] = &made;
    std::ofstream out(file);
    out << "{\"error\": " << result.error << ", \"elements\": [\n";
    bool first = true;
    for (Island* island : result.part->islands) {
        if (!island)
            continue;
        // An island that the reader did not list goes out with an empty layer and class -1, which
        // no real class uses, so it shows up in the check.
        auto found = madeBy.find(island);
        const std::string layer = found == madeBy.end() ? "" : found->second->layer.c_str();
        const int islandClass = found == madeBy.end() ? -1 : found->second->islandClass;
        for (IslandPath* path : island->paths)
            for (PathElement* e : path->elements) {
                // Empty slots are skipped before the separator is written. The flag changes only
                // after an element has gone out, so neither a gap nor an empty drawing leaves a
                // stray comma.
                if (!e)
                    continue;
                out << (first ? "" : ",\n") << "{\"layer\": " << FixtureString(layer.c_str())
                    << ", \"class\": " << islandClass << ", \"code\": \"" << path->name.c_str() << "\", "
                    << FixtureElement(e) << "}";
                first = false;
            }
    }
    out << "\n]}\n";
}

TEST(DxfFixtures, EzdxfDrawingsReadWhole)
{
    DxfReadSetup setup;
    // The expectations below do not end the test, so one bad drawing still leaves its own JSON,
    // with the error code in it, and the remaining drawings are read.
    for (const char* name : {"drawing_R12", "drawing_R2000", "drawing_R2018", "drawing_inches", "r12writer", "extras"}) {
        const std::string path = FixtureFolder() + "/" + name + ".dxf";
        auto result = DxfReadFile(path, setup);
        EXPECT_EQ(result->error, 0) << name << ": " << result->detail;
        EXPECT_FALSE(result->elements().empty()) << name;
        DumpFixture(*result, FixtureFolder() + "/" + name + ".json");

        // Only this drawing takes the way back; for the others the loop ends here, after their
        // dump.
        if (std::string(name) != "drawing_R2000")
            continue;
        // Back out through the writer: lines, arcs and circles are what it writes.
        DxfLayerList layers;
        DxfWriter writer((FixtureFolder() + "/roundtrip.dxf").c_str(), &layers);
        for (PathElement* e : result->elements()) {
            // Elements of other kinds are passed over, so the written drawing holds fewer elements
            // than the one read whenever it has texts, splines or ellipses.
            if (e->kind == KindLine)
                writer.writeLine(*static_cast<LineElement*>(e));
            else if (e->kind == KindArc)
                writer.writeArc(*static_cast<ArcElement*>(e));
            else if (e->kind == KindCircle)
                writer.writeCircle(*static_cast<CircleElement*>(e));
        }
        // Comes after the last element and must answer 1 for the round trip to count as written.
        EXPECT_EQ(writer.finish(), 1);
    }
}

TEST(DxfFixtures, DrawingsCutShortStopWithTheirError)
{
    DxfReadSetup setup;
    // Each file must give the damaged code, not just any error, together with a detail text. A
    // reader that took the early end for a normal one would report 0 and fail here.
    for (const char* name : {"cut_10", "cut_50", "cut_99"}) {
        auto result = DxfReadFile(FixtureFolder() + "/" + name + ".dxf", setup);
        EXPECT_EQ(result->error, DxfDamaged) << name;
        EXPECT_FALSE(result->detail.empty()) << name;
    }
}

}  // namespace
