// The cutting of one sheet between the program's start and its end: every contour of every placed part in
// the sheet's cutting order, with its tool, passes, leads, kerf side and repeated parts, and the usage
// tally of lengths and times per tool.

#include "nc/SheetNcWriter.h"

#include "cutpaths/CutPathList.h"
#include "database/Database.h"
#include "database/ToolUsageTally.h"
#include "database/Units.h"
#include "foundation/Trig.h"
#include "geometry/GeometryHooks.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LeadBuilder.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "geometry/PointElement.h"
#include "geometry/ScribeFont.h"
#include "geometry/TextElement.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nc/PostParameterSource.h"
#include "nc/PostProcessorModule.h"
#include "nesting/ChopLine.h"
#include "nesting/NestLayout.h"
#include "nesting/NestOptions.h"
#include "nesting/Sheet.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Turns a nested sheet into calls on the post-processor plug-in while keeping the tally of lengths
// and times in step. ncPartPaths sets the order for the whole sheet and hands islands down to
// emitIsland, which shifts them onto the machine table, selects the tool and lets cutIsland run
// the passes; emitIslandElements then walks the elements. These steps share the selected tool, the
// tool position and repeatIndex, so selectToolTable has to run before tool values are read, and
// partStart before a layout's first move. While repeatIndex is not -1 the motion calls are held
// back, yet position and tally still advance.
double PathsNormalised(double angle)
{
    // fmod keeps the sign of its input, so -450 first becomes -90 and the next line lifts it to
    // 270. The result lies from 0 up to, but not including, 360.
    angle = std::fmod(angle, 360.0);
    return angle < 0 ? angle + 360.0 : angle;
}

// Case matters here, unlike in the equalsNoCase comparisons used for whole tool names.
bool PathsStartsWith(const String& text, const char* prefix)
{
    return std::strncmp(text.c_str(), prefix, std::strlen(prefix)) == 0;
}

// The island's tool: its first path name other than "NT0".
String PathsToolName(const Island& island)
{
    for (int i = 0; i < island.pathCount(); ++i)
        if (!island.path(i)->name.equalsNoCase("NT0"))
            return island.path(i)->name;
    // An island with no paths, or with nothing but NT0 paths, ends up here, so callers can test
    // for "NT0" to find islands that have nothing to cut.
    return String("NT0");
}

// The label the plug-in's part start carries: the item's name and the part's.
String PathsLayoutLabel(const NestLayout* layout)
{
    // The layout's first part stands for the whole layout. Without a layout, a part or an owner
    // the label stays empty.
    const JobPart* part = layout ? layout->parts.at(0) : nullptr;
    if (!part || !part->owner)
        return String();
    const String& item = part->owner->itemName;
    const String partName = part->geometry ? part->geometry->name : String();
    String label;
    if (!partName.isEmpty() && partName.find(item.c_str()) > 0)
        return label;
    // A named part gives "item/part". An unnamed one gives the bare item name when it is the
    // item's sole part, otherwise its position counted from 1: the third part of item A12 becomes
    // "A12/3".
    if (!partName.isEmpty())
        label.format("%s/%s", item.c_str(), partName.c_str());
    else if (part->owner->parts.count() <= 1)
        label = item;
    else
        label.format("%s/%i", item.c_str(), part->owner->parts.indexOf(const_cast<JobPart*>(part)) + 1);
    return label;
}

Point3 PathsCorner(const Extent& box, int corner)
{
    switch (corner) {
    case CornerTopLeft: return box.cornerMinXMaxY();
    case CornerBottomRight: return box.cornerMaxXMinY();
    case CornerTopRight: return box.maxCorner();
    // Any value other than the three corners above falls back to the minimum corner.
    default: return box.minCorner();
    }
}

bool PathsTopCorner(int corner)
{
    return corner == CornerTopLeft || corner == CornerTopRight;
}

// The island's walk: every element of every path in order, lead paths included.
struct HeightWalk {
    // A step names its element by path and index, not by pointer, so it stays usable when split
    // replaces the element, provided the indices behind the split are moved along.
    struct Step {
        IslandPath* path;
        int index;
    };
    std::vector<Step> steps;
    // Steps are laid down path by path, so the steps of one path lie next to each other. split
    // relies on that when it renumbers.
    explicit HeightWalk(Island& island)
    {
        for (IslandPath* path : island.paths)
            for (int i = 0; i < path->count(); ++i)
                steps.push_back({path, i});
    }
    PathElement* at(size_t k) const { return steps[k].path->element(steps[k].index); }
    // The element beginning where walk step k is cut at distance d from its start; step k itself when d is
    // at its start, none when at its end or when the element cannot be cut there.
    PathElement* split(size_t k, double d, std::vector<PathElement*>* lists)
    {
        PathElement* element = at(k);
        const double length = element->length();
        if (d <= 1e-9)
            return element;
        // At the far end the position belongs to the next step's element, and the answer is null
        // just when there is no next step. This avoids cutting off a piece of no length.
        if (d >= length - 1e-9)
            return k + 1 < steps.size() ? at(k + 1) : nullptr;
        // A last argument of 1 asks for the piece before the distance, 0 for the piece behind it.
        PathElement* first = element->pieceAtDistance(d, 1);
        PathElement* second = element->pieceAtDistance(d, 0);
        // When either piece is missing, the half result is freed and the uncut element returned,
        // so the position falls back to the start of that element.
        if (!first || !second) {
            delete first;
            delete second;
            return element;
        }
        IslandPath* path = steps[k].path;
        const int index = steps[k].index;
        // Taken out without being deleted, because the lists below still have to be searched for
        // its address. Inserting second and then first at the same index leaves them in cutting
        // order.
        path->elements.removeAt(index, false);
        path->elements.insertAt(second, index);
        path->elements.insertAt(first, index);
        // Positions already recorded on the old element move to the first piece, which begins at
        // the same point. Without this the four lists would keep a pointer to the element deleted
        // below.
        for (int l = 0; l < 4; ++l)
            for (PathElement*& known : lists[l])
                if (known == element)
                    known = first;
        delete element;
        // The walk gains a step for the second piece, and later steps of the same path move up by
        // one. Splitting step 1 of a path with three elements leaves indices 0, 1, 2, 3.
        steps.insert(steps.begin() + long(k) + 1, {path, index + 1});
        for (size_t j = k + 2; j < steps.size() && steps[j].path == path; ++j)
            ++steps[j].index;
        return second;
    }
    // The element that begins at distance x along the walk from the boundary before step b (b may be the
    // walk's end); backwards for a negative x.
    PathElement* position(size_t b, double x, std::vector<PathElement*>* lists)
    {
        if (x >= 0) {
            double run = 0;
            for (size_t k = b; k < steps.size(); ++k) {
                const double length = at(k)->length();
                if (x <= run + length + 1e-9)
                    return split(k, x - run, lists);
                run += length;
            }
            return nullptr;
        }
        double run = 0;
        for (size_t k = b; k-- > 0;) {
            const double length = at(k)->length();
            if (-x <= run + length + 1e-9)
                return split(k, length - (-x - run), lists);
            run += length;
        }
        return nullptr;
    }
    size_t firstOf(const IslandPath* path) const
    {
        for (size_t k = 0; k < steps.size(); ++k)
            if (steps[k].path == path)
                return k;
        return steps.size();
    }
    // One past the path's last step, which makes it the boundary that position measures backwards
    // from. A path without steps gives the end of the whole walk.
    size_t endOf(const IslandPath* path) const
    {
        size_t end = steps.size();
        for (size_t k = 0; k < steps.size(); ++k)
            if (steps[k].path == path)
                end = k + 1;
        return end;
    }
};

} // namespace

// Fills the four height lists with the elements at which height control changes. The lists hold
// pointers into this island, and finding a position may split its elements, so it has to be given
// the island that will be cut and not a copy of it. Entries go in path by path, because
// emitIslandElements looks at just the front entry of each list.
void SheetNcWriter::recordHeightPoints(Island& island)
{
    for (auto& list : heightPoints)
        list.clear();
    if (!island.hasElements(MaskAllPaths))
        return;
    int decimals = machine->ncDecimals;
    if (decimals < 0)
        decimals = CurrentUnits().isMetric() ? 1 : 2;
    // Distances at or below this count as none. With one decimal r is 0.01, with two 0.001.
    const double r = std::pow(0.1, decimals + 1);
    enum { Freeze, Thaw, Disable, Enable };
    HeightWalk walk(island);
    auto add = [&](int list, PathElement* element) {
        if (element)
            heightPoints[list].push_back(element);
    };
    std::vector<IslandPath*> paths(island.paths.begin(), island.paths.end());
    for (IslandPath* path : paths) {
        if (path->count() == 0)
            continue;
        // Names of at most two characters are looked up with the short-code flag set. A path whose
        // tool has no table gets no height points.
        const int index = machine->findToolTable(path->name.c_str(), path->name.length() <= 2);
        if (index < 0)
            continue;
        const ToolTable* table = machine->toolTable(index);
        const ToolMaterialRecord* record =
            const_cast<ToolTable*>(table)->selectMaterial(sheet->materialIndex, sheet->gaugeIndex, 0);
        // Reads from this path's own table and material record, not through toolValue, since the
        // tool selected at this moment may be another one. A code that is not found reads as 0.
        auto item = [&](const char* code) {
            double value = 0;
            table->findTool(code, value, 0, record);
            return value;
        };
        const double t103 = item("TI103");
        if (path->processKind == ProcessLeadIn) {
            // TI103 overrides TI17 as soon as it reaches r. Height control goes off at the
            // lead-in's first element and comes back d further along the walk, which may already
            // be on the contour.
            const double d = t103 < r ? item("TI17") : t103;
            if (d > r) {
                add(Disable, path->element(0));
                add(Enable, walk.position(walk.firstOf(path), d, heightPoints));
            }
        } else if (path->processKind == ProcessLeadOut || path->processKind == ProcessExtension) {
            const double d = t103 < r ? item("TI18") : t103;
            if (d > r) {
                const double e = t103 < r ? item("TI17") : t103;
                // Both distances are measured back from the end of the path, so with TI18 = 8 and
                // TI17 = 3 control goes off 8 before the end and on again 3 before it.
                add(Disable, walk.position(walk.endOf(path), -d, heightPoints));
                add(Enable, walk.position(walk.endOf(path), -e, heightPoints));
            }
        }
    }
    IslandPath* last = nullptr;
    for (IslandPath* path : island.paths)
        if (path->count() > 0)
            last = path;
    if (!last)
        return;
    // This changes the shared tool selection: the plug-in's freeze and thaw distances are asked
    // for with the last path's tool bound. emitIsland selects the tool again before cutting.
    selectToolTable(*last);
    if (toolTableIndex < 0)
        return;
    const double f = module->PPLHeightFreeze();
    const double w = module->PPLHeightThaw();
    if (f > r) {
        add(Freeze, walk.position(walk.endOf(last), -f, heightPoints));
        // The thaw distance is capped at the freeze distance so that a thaw cannot come before its
        // freeze. With f = 5 and w = 8 both fall 5 before the end, where the freeze is called
        // first.
        add(Thaw, walk.position(walk.endOf(last), -std::min(w, f), heightPoints));
    }
}

// Reads a value of the selected tool, narrowed by the material record that selectToolTable had the
// host bind. The fallback is returned when no tool is selected or the code is not found, so
// callers need not check the selection first.
double SheetNcWriter::toolValue(const char* code, double fallback) const
{
    if (toolTableIndex < 0 || !machine)
        return fallback;
    const ToolTable* table = machine->toolTable(toolTableIndex);
    const PostParameterSource* host = plugin.hostContext();
    double value = fallback;
    if (table && table->findTool(code, value, 0, host ? host->materialRecord : nullptr))
        return value;
    return fallback;
}

void SheetNcWriter::addToolTime(const char* code)
{
    const double seconds = toolValue(code, 0);
    if (usage && seconds != 0)
        usage->addTime(seconds);
}

// Books a cut length and the time it takes. Nothing is booked without a tally or for a length of
// zero or less.
void SheetNcWriter::addCut(double length)
{
    if (!usage || length <= 0)
        return;
    usage->addDistance(length);
    // The plug-in's current feed comes first, then the tool's TI03, then the traverse speed. If
    // none is above zero the length is booked without a time.
    double feed = module ? module->PPLCurrentFeed() : 0;
    if (feed <= 0)
        feed = toolValue("TI03", 0);
    if (feed <= 0)
        feed = switches.traverseSpeed;
    // Speeds are per minute and times in seconds: 500 at a feed of 3000 adds 500 * 60 / 3000 = 10
    // seconds.
    if (feed > 0)
        usage->addTime(length * 60 / feed);
}

void SheetNcWriter::addTraverse(double length)
{
    if (!usage)
        return;
    usage->traverseDistance += length;
    // Each call counts as one traverse, even one of no length. The guard below keeps a zero speed
    // from dividing.
    usage->traverseCount += 1;
    if (switches.traverseSpeed != 0)
        usage->traverseTime += length * 60 / switches.traverseSpeed;
}

Point3 SheetNcWriter::queryPosition(const Point3& p)
{
    // In a repeated part no move was sent, so the plug-in's own position would be out of date; the
    // wanted point is taken as reached.
    if (repeatIndex != -1)
        return p;
    // The wanted point goes in through the argument slots, and the position is read back from the
    // same two. Later moves are then measured from where the plug-in says the tool is, not from
    // the nominal geometry.
    module->callWithValues("PPLPos", nullptr, {p.x, p.y});
    HostArgs* args = module->args();
    return Point3(args->value(0), args->value(1), 0);
}

void SheetNcWriter::traverseTo(const Point3& p)
{
    if (repeatIndex == -1)
        module->PPLTraverseTo(p.x, p.y);
    // The length must be taken before position is replaced. This also runs for repeated parts, so
    // their cutting counts in the tally although no move is written. lineTo works the same way.
    addTraverse(position.distanceTo(p));
    position = queryPosition(p);
}

void SheetNcWriter::lineTo(const Point3& p)
{
    if (repeatIndex == -1)
        module->PPLLineTo(p.x, p.y);
    addCut(position.distanceTo(p));
    position = queryPosition(p);
}

// The length below which arcs and circles are dropped and ends count as touching. With ncDecimals
// at 2 it is 0.1 to the power 4, or 0.0001.
double SheetNcWriter::resolutionStep() const
{
    return std::pow(0.1, machine->ncDecimals + 1 + 1);
}

void SheetNcWriter::curveStubs(const CurveJoins& joins, double length, double& first, double& last) const
{
    first = last = 0;
    if (switches.noArcStubs)
        return;
    // Compensation is taken up and given back on straight moves: a curve where it changes, or that starts
    // or ends apart from its neighbour with a kerf side, gets a short straight stub there.
    const double stub = CurrentUnits().isMetric() ? 1.0 : 0.05;
    if (joins.kerf != joins.previousKerf || (!joins.joinsPrevious && joins.kerf != 0))
        first = stub;
    if (joins.kerf != joins.nextKerf || (!joins.joinsNext && joins.kerf != 0))
        last = stub;
    // When both stubs do not fit, neither is used: two stubs of 1.0 on a curve 1.5 long would
    // overlap, so the curve is written whole.
    if (first + last > length)
        first = last = 0;
}

// Writes one arc without stubs. The element has to be an ArcElement, since it is cast without a
// check; emitArc tests the kind of the cut pieces it passes on.
void SheetNcWriter::writeArc(const PathElement& element)
{
    auto& arc = const_cast<PathElement&>(element);
    const double r = arc.radius();
    const double length = arc.length();
    const double step = resolutionStep();
    // An arc too small to show in the output is left out and position stays put, so the next move
    // starts from the old point and bridges the gap.
    if (r * machine->scale < step || length < step)
        return;
    // The centre as seen from where the tool is, so the plug-in's arc closes on its own start.
    const double back = static_cast<const ArcElement&>(element).angleStart + 180;
    // The centre lies opposite the start angle, one radius from the tool. For r = 10, a start
    // angle of 0 and the tool at (10.01, 0), it becomes (0.01, 0) and not the drawn (0, 0).
    const Point3 centre(position.x + r * cosd(back), position.y + r * sind(back), 0);
    const Point3 end = arc.endPoint();
    const bool clockwise = static_cast<const ArcElement&>(element).clockwise != 0;
    if (repeatIndex == -1) {
        if (clockwise)
            module->PPLClockwiseArcTo(end.x, end.y, centre.x, centre.y);
        else
            module->PPLAnticlockwiseArcTo(end.x, end.y, centre.x, centre.y);
    }
    addCut(length);
    position = queryPosition(end);
}

void SheetNcWriter::emitArc(const PathElement& element, const CurveJoins& joins)
{
    auto& arc = const_cast<PathElement&>(element);
    const double step = resolutionStep();
    const double length = arc.length();
    if (arc.radius() * machine->scale < step || length < step)
        return;
    double first = 0;
    double last = 0;
    curveStubs(joins, length, first, last);
    if (first == 0 && last == 0) {
        writeArc(element);
        return;
    }
    // The pieces are cut from a clone because the element still belongs to the island, and
    // emitIslandElements goes on using it as the previous element.
    std::unique_ptr<PathElement> rest(arc.clone());
    if (first > 0) {
        std::unique_ptr<PathElement> head(rest->pieceAtDistance(first, 1));
        // The stub is a chord: a straight line to the point where the remaining arc begins. An arc
        // 20 long with two stubs of 1 becomes a line, an arc 18 long and a line.
        if (head)
            lineTo(head->endPoint());
        std::unique_ptr<PathElement> tail(rest->pieceAtDistance(first, 0));
        if (!tail)
            return;
        rest = std::move(tail);
    }
    const Point3 end = rest->endPoint();
    if (last > 0) {
        std::unique_ptr<PathElement> body(rest->pieceAtDistance(rest->length() - last, 1));
        // If what is left is no longer an arc or is too short to write, the closing line goes
        // straight from the tool's position to the end point.
        if (body && body->kind == KindArc && body->length() >= step)
            writeArc(*body);
        // The end point was taken before the last piece was cut off, so the closing stub lands on
        // the true end of the curve.
        lineTo(end);
        return;
    }
    if (rest->kind == KindArc && rest->length() >= step)
        writeArc(*rest);
}

void SheetNcWriter::emitCircle(const PathElement& element, const CurveJoins& joins)
{
    const auto& circle = static_cast<const CircleElement&>(element);
    const double length = 2 * 3.14159265358979323846 * circle.r;
    if (circle.r * machine->scale < resolutionStep())
        return;
    const Point3 centre(circle.cx, circle.cy, 0);
    const Point3 start = element.startPoint();
    double first = 0;
    double last = 0;
    curveStubs(joins, length, first, last);
    if (first > 0 || last > 0) {
        // Stub, arc, stub: the circle as one arc between its stubs.
        auto& whole = const_cast<PathElement&>(element);
        // A cut at the full circumference turns the circle into one arc. emitArc works out the
        // same stubs again from the same joins and the same length, so the choice made here holds
        // there too.
        std::unique_ptr<PathElement> arc(whole.pieceAtDistance(length, 1));
        if (arc)
            emitArc(*arc, joins);
        return;
    }
    if (switches.fullCircles) {
        if (repeatIndex == -1) {
            if (circle.clockwise)
                module->PPLClockwiseCircle(centre.x, centre.y);
            else
                module->PPLAnticlockwiseCircle(centre.x, centre.y);
        }
    } else {
        // Without full circles the turn is split at the point opposite the start, giving two half
        // arcs whose ends differ from their starts. With centre (5, 5) and start (8, 5) that point
        // is (2, 5).
        const Point3 opposite(2 * centre.x - start.x, 2 * centre.y - start.y, 0);
        if (repeatIndex == -1) {
            if (circle.clockwise) {
                module->PPLClockwiseArcTo(opposite.x, opposite.y, centre.x, centre.y);
                module->PPLClockwiseArcTo(start.x, start.y, centre.x, centre.y);
            } else {
                module->PPLAnticlockwiseArcTo(opposite.x, opposite.y, centre.x, centre.y);
                module->PPLAnticlockwiseArcTo(start.x, start.y, centre.x, centre.y);
            }
        }
    }
    addCut(length);
    // A full turn ends where it began, so the tool is back at the circle's start.
    position = queryPosition(start);
}

void SheetNcWriter::emitPoint(const Point3& p)
{
    if (repeatIndex == -1)
        module->PPLPierce(p.x, p.y);
    // Taken before queryPosition replaces position; afterwards the distance travelled could no
    // longer be measured.
    const double distance = position.distanceTo(p);
    addTraverse(distance);
    position = queryPosition(p);
    toolLower();
    const double t = toolValue("TI23", 0);
    if (t > 0) {
        addCut(distance + 7 * t);
    } else {
        addCut(distance);
        dwell();
    }
    toolRaise();
}

// Calls the plug-in's tool lowering and books its times. Unlike the motion calls it does not look
// at repeatIndex, so it also runs inside repeated parts. With no tool selected, or with NT0, it
// does nothing.
void SheetNcWriter::toolLower()
{
    if (toolTableIndex < 0 || toolName.equalsNoCase("NT0"))
        return;
    module->callWithValues("PPLToolLower", nullptr, {1});
    // The slot that carried the 1 in carries the plug-in's answer out. A nonzero answer adds the
    // time of TI32 below; toolRaise treats TI33 the same way.
    const double answer = module->args()->value(0);
    if (usage)
        usage->addCount(1);
    // TI24 is charged just when the tool differs from the one used before, so previousToolName
    // must still hold the earlier tool at this point.
    if (!toolName.equalsNoCase(previousToolName.c_str()))
        addToolTime("TI24");
    if (answer != 0)
        addToolTime("TI32");
    addToolTime("TI27");
    addToolTime("TI25");
}

void SheetNcWriter::toolRaise()
{
    if (toolTableIndex < 0 || toolName.equalsNoCase("NT0"))
        return;
    module->callWithValues("PPLToolRaise", nullptr, {1});
    const double answer = module->args()->value(0);
    addToolTime("TI28");
    if (answer != 0)
        addToolTime("TI33");
}

// Adds the tool's TI07 time to the tally. No plug-in call is made for it here.
void SheetNcWriter::dwell()
{
    if (toolTableIndex < 0 || toolName.equalsNoCase("NT0"))
        return;
    addToolTime("TI07");
}

// Compares tools by their full names. A two-character code is first replaced by the stem of the
// table it finds, so a code and the stem it stands for count as the same tool. A code without a
// table is compared as it is, and case is ignored.
bool SheetNcWriter::toolChanged(const String& a, const String& b) const
{
    auto full = [this](const String& code) {
        if (code.length() == 2 && machine) {
            int index = machine->findToolTable(code.c_str(), true);
            if (index >= 0)
                return machine->toolTable(index)->stem;
        }
        return code;
    };
    return !full(a).equalsNoCase(full(b).c_str());
}

// Sets toolName, toolTableIndex and the host's binding together, which toolValue, toolLower and
// the plug-in's parameter reads depend on. Nothing else in these methods assigns toolTableIndex,
// so a path's tool becomes current through here.
void SheetNcWriter::selectToolTable(const IslandPath& path)
{
    toolName = path.name;
    toolTableIndex = machine->findToolTable(path.name.c_str(), path.name.length() <= 2);
    // toolTableIndex stays negative, which makes toolValue give its fallback and toolLower,
    // toolRaise and dwell do nothing.
    if (toolTableIndex < 0) {
        addMissingTool("No Tool");
        return;
    }
    ToolTable* table = machine->toolTable(toolTableIndex);
    // The stem replaces the name written on the path, so later prefix tests and comparisons work
    // on the table's own name even when the path carries a short code.
    toolName = table->stem;
    PostParameterSource* host = plugin.hostContext();
    if (host)
        host->bind(table, sheet, machine);
    // The material record is looked at after bind, which was given the sheet and machine for this
    // table. A tool without one is reported as missing, except NT0.
    if ((!host || !host->materialRecord) && !table->stem.equalsNoCase("NT0"))
        addMissingTool(table->name.c_str());
}

// Announces a layout to the plug-in and decides whether it repeats an earlier one. The answer is
// -1 for a part written out in full, or the index in subroutineParts of the part it repeats;
// callers store it in repeatIndex. If no part is pending, the value already in force is returned.
int SheetNcWriter::partStart(Part& part, const Point3& start)
{
    if (!partPending)
        return repeatIndex;
    int index = -1;
    double angle = 0;
    // Gives the starting direction of the last island that has an element. Two equal parts turned
    // against each other differ in this angle by just that turn, which saves trying many
    // rotations.
    const auto firstAngleOfLast = [](Part& p) -> double {
        for (int i = p.islandCount() - 1; i >= 0; --i)
            if (Island* island = p.island(i))
                for (int k = 0; k < island->pathCount(); ++k)
                    if (island->path(k)->count() > 0)
                        return PathsNormalised(island->path(k)->element(0)->startAngle());
        return 0;
    };
    if (subroutines && !subroutineParts.empty()) {
        const double a = firstAngleOfLast(part);
        for (size_t e = 0; e < subroutineParts.size() && index < 0; ++e) {
            Part& known = *subroutineParts[e].part;
            if (known.islandCount() != part.islandCount())
                continue;
            const double b = firstAngleOfLast(known);
            // The turn that brings this part onto the known one. If the known part starts at 0 and
            // this one at 90, turn is 270, while the angle reported further down is 90, from known
            // to new.
            const double turn = PathsNormalised(b - a);
            if (rotatedSubroutines) {
                const int whole = int(turn);
                if (whole != 0 && whole != 90 && whole != 180 && whole != 270)
                    continue;
            }
            // The trial runs on a clone, so the layout's part keeps its place and direction when
            // the comparison fails.
            std::unique_ptr<Part> copy(part.clone());
            Extent box;
            copy->extents(box, MaskSelectableAll);
            if (turn != 0)
                copy->rotate(box.centre(), turn, false);
            Extent turned;
            copy->extents(turned, MaskSelectableAll);
            Extent knownBox;
            known.extents(knownBox, MaskSelectableAll);
            // After the turn the bounding box centres are laid on each other, which removes the
            // difference in placement before the shapes are compared.
            const Point3 a1 = turned.centre();
            const Point3 b1 = knownBox.centre();
            copy->move(Point3(b1.x - a1.x, b1.y - a1.y, 0));
            // Name and origin are made equal so that they cannot decide the comparison.
            copy->name = known.name;
            copy->origin = known.origin;
            if (copy->sameAs(known)) {
                // Setting index ends the search through the loop condition, so the earliest
                // matching entry is used.
                index = int(e);
                angle = PathsNormalised(a - b);
            }
        }
    }
    Extent box;
    part.extents(box, MaskSelectableAll);
    Point3 p = PathsCorner(box, machine->homeCorner);
    if (subroutines) {
        if (index < 0) {
            // The first of its kind is kept as a clone with its start point, for later parts to be
            // compared with. index stays -1, so this part is still written in full.
            SubroutineEntry entry;
            entry.part.reset(part.clone());
            entry.start = start;
            subroutineParts.push_back(std::move(entry));
        } else {
            const SubroutineEntry& entry = subroutineParts[size_t(index)];
            Extent knownBox;
            entry.part->extents(knownBox, MaskSelectableAll);
            Point3 q = PathsCorner(knownBox, machine->homeCorner);
            // For a repeat the corner is carried over from the known part: moved along with the
            // start point, then turned about it. A known corner at (-2, -1) from its start, a new
            // start at (100, 50) and an angle of 90 give p = (101, 48).
            q = Point3(q.x + start.x - entry.start.x, q.y + start.y - entry.start.y, 0);
            const double dx = q.x - start.x;
            const double dy = q.y - start.y;
            p = Point3(start.x + dx * cosd(angle) - dy * sind(angle), start.y + dx * sind(angle) + dy * cosd(angle),
                       0);
        }
    }
    module->callWithValues("PPLPartStart", part.name.c_str(),
                           {box.width(), box.height(), start.x, start.y, angle, double(index), p.x, p.y});
    return index;
}

// Rebuilds the layout's marks and adds a clone of each with its number of copies, or 1 where no
// number is stored. The caller owns the clones and has to delete them.
void SheetNcWriter::collectMarks(NestLayout* layout, int layoutIndex, std::vector<std::pair<Island*, int>>& marks)
{
    if (!layout)
        return;
    layout->rebuildMarks(2, job, machine, textCapability != 0, sheet->numberOffset(), layoutIndex);
    for (int k = 0; k < layout->markIslands.count(); ++k)
        if (Island* island = layout->markIslands.at(k))
            marks.emplace_back(island->clone(), k < layout->markIslandCounts.count() ? layout->markIslandCounts.at(k) : 1);
}

// Cuts an island that stands for several copies. The island is moved and may be reversed or split,
// so callers hand in a clone. torches and currentPitch belong to the caller and carry the last
// torch setting from island to island.
void SheetNcWriter::emitCopies(std::atomic<int>* cancel, Island& island, int count, double pitch, double tolerance,
                               int& torches, double& currentPitch, NestLayout* layout)
{
    // Copies are cut by torches a pitch apart; from a top home corner the first torch cuts the top copy.
    if (count > 1 && PathsTopCorner(machine->startCorner))
        island.move(Point3(0, (count - 1) * pitch, 0));
    // The plug-in hears about torches just when the number changes or the pitch moves by more than
    // the tolerance. For a single copy the pitch does not matter.
    if (count != torches || (count > 1 && std::fabs(pitch - currentPitch) > tolerance)) {
        module->PPLMultipleTorches(count, pitch, PathsToolName(island).c_str());
        torches = count;
        currentPitch = pitch;
    }
    const char* label = layoutPart ? layoutPart->name.c_str() : "";
    DynPtrArray<Island> pieces(true);
    // Marks come without a layout and are cut whole, as is everything on a sheet whose edge
    // settings are not applied.
    if (!layout || !sheet->edgeSettings.applied) {
        latheDirection(island);
        emitIsland(cancel, island, label);
        return;
    }
    // When prepareIsland reports that it made no pieces, a clone of the whole island takes their
    // place, so the loop below handles both cases.
    if (!prepareIsland(island, pieces, count, pitch))
        pieces.insertAt(island.clone(), -1);
    for (Island* piece : pieces) {
        if (!piece || cancel->load())
            continue;
        addPathRuns(layout, *piece);
        latheDirection(*piece);
        emitIsland(cancel, *piece, label);
    }
}

void SheetNcWriter::latheDirection(Island& island)
{
    if (!lathe)
        return;
    // Wrapped, not pierced: no leads, and the contour starts at whichever end the tool stands nearer.
    island.removeLeads();
    const IslandPath* first = nullptr;
    const IslandPath* last = nullptr;
    // Uncut NT0 stretches do not count as ends, so the choice rests on the first and last points
    // that are really cut.
    for (const IslandPath* path : island.paths)
        if (path && path->count() > 0 && !path->name.equalsNoCase("NT0")) {
            if (!first)
                first = path;
            last = path;
        }
    if (!first)
        return;
    const Point3 offset = SheetTableOffset(*sheet, *machine);
    const Point3 start = first->elements.at(0)->startPoint();
    const Point3 end = last->elements.at(last->count() - 1)->endPoint();
    // position is on the machine table, while the island is still in sheet coordinates because
    // emitIsland has not moved it yet. Taking the offset off makes the two comparable.
    const Point3 at(position.x - offset.x, position.y - offset.y, 0);
    // At equal distances the island keeps its direction.
    if (at.distanceTo(end) < at.distanceTo(start))
        island.reverse(false);
}

void SheetNcWriter::emitMarks(std::atomic<int>* cancel, const std::vector<std::pair<Island*, int>>& marks,
                              double pitch, double tolerance, int& torches, double& currentPitch)
{
    for (const auto& [island, count] : marks) {
        if (cancel->load())
            break;
        emitCopies(cancel, *island, count, pitch, tolerance, torches, currentPitch);
    }
}

// Cuts one island of the rip part with plain leads of the tool's TI154 length. It works on a copy
// because leads are stripped and added and emitIsland may change elements; the sheet's rip part
// stays as it was.
void SheetNcWriter::emitRipCut(std::atomic<int>* cancel, const Island& island)
{
    std::unique_ptr<Island> copy(island.clone());
    copy->removeLeads();
    const String tool = PathsToolName(*copy);
    const int index = machine->findToolTable(tool.c_str(), tool.length() <= 2);
    double length = 0;
    if (index >= 0)
        machine->toolTable(index)->findTool("TI154", length, 0,
                                            machine->toolTable(index)->selectMaterial(sheet->materialIndex,
                                                                                      sheet->gaugeIndex, 0));
    // Without a table, or with no TI154 length, the copy is cut with no leads at all.
    if (length > 0) {
        Lead lead;
        lead.inKind = lead.outKind = 2;
        lead.inLength = lead.outLength = length;
        copy->applyLeads(lead);
        // Cut as plain paths: no lead calls and no height points for them.
        for (IslandPath* path : copy->paths)
            if (path->processKind == ProcessLeadIn || path->processKind == ProcessLeadOut ||
                path->processKind == ProcessExtension || path->processKind == ProcessJoinedLeads)
                path->processKind = ProcessContour;
    }
    emitIsland(cancel, *copy, "RIPCUT");
}

void SheetNcWriter::emitWebCuts(std::atomic<int>* cancel, bool last)
{
    // The machine's web-cut option is its web-cuts-last switch.
    if (!machine->webCutOn || (machine->webCutOption != 0) != last)
        return;
    for (int i = 0; i < sheet->chopLineCount() && !cancel->load(); ++i) {
        ChopLine* line = sheet->chopLineAt(i);
        for (int j = 0; line && j < line->segments.count() && !cancel->load(); ++j) {
            LineElement* segment = line->segments.at(j);
            if (!segment)
                continue;
            // Each segment becomes an open island of its own, which gives it kerf 0 in
            // emitIslandElements. It is cloned so that the chop line keeps its own segment.
            Island island(IslandOpen);
            auto* path = new IslandPath("CT");
            path->append(segment->clone());
            island.appendPath(path);
            emitIsland(cancel, island, "WEBCUT");
        }
    }
}

// Runs the whole sheet: leading rip cuts, web cuts, marks, parts, late web cuts, then the
// remaining rip cuts. Cancelling ends the loops early, but the closing tool calls at the end are
// still made.
void SheetNcWriter::ncPartPaths(std::atomic<int>* cancel)
{
    repeatIndex = -1;
    // Rip cuts first: the rip part's leading islands.
    if (Part* rip = sheet->ripPart()) {
        // remnantSplit divides the rip part's islands: with 5 islands and a split of 2, islands 0
        // and 1 are cut here and 2 to 4 after the parts. A split beyond the count is capped; a
        // negative one leaves them all for the end.
        const int ripCount = std::min(sheet->layouts.cutPaths.remnantSplit, rip->islandCount());
        for (int i = 0; i < ripCount && !cancel->load(); ++i)
            if (Island* island = rip->island(i))
                emitRipCut(cancel, *island);
    }
    emitWebCuts(cancel, false);
    // Derived layouts replace the sheet's own as soon as there is one. The split of the rip cuts
    // is still taken from sheet->layouts.
    LayoutGroup& group = sheet->derivedLayouts.count() > 0 ? sheet->derivedLayouts : sheet->layouts;
    // The runs are built again from what this program cuts, not added to those of the last one.
    if (sheet->edgeSettings.applied && InstalledNestOptions().extraCut.on)
        for (int i = 0; i < group.count(); ++i)
            if (NestLayout* layout = group.layout(i))
                layout->deletePathRuns();
    markingTool = machine->textToolTable();
    // Has to be known before any marks are collected, since collectMarks passes it on to
    // rebuildMarks.
    textCapability = markingTool ? module->PPLTextCapability(markingTool->stem.c_str()) : 0;
    // Starting at -2 makes a first cut path with layout index -1 count as a new layout too.
    int currentLayout = -2;
    int torches = 1;
    double pitch = 0;
    const double tolerance = 10 * CurrentUnits().tolerance();
    std::vector<std::pair<Island*, int>> marks;
    auto dropMarks = [&marks] {
        for (auto& mark : marks)
            delete mark.first;
        marks.clear();
    };
    if (markingTool && switches.markAllFirst) {
        // The marking pass: more copies first; equal larger copies by the larger pitch.
        std::vector<int> order;
        for (int i = 0; i < group.count(); ++i)
            order.push_back(i);
        // Layouts with equal copies and pitch end up side by side, which keeps emitCopies from
        // resetting the torches back and forth. Single copies compare as equal, and the stable
        // sort leaves them in layout order.
        std::stable_sort(order.begin(), order.end(), [&group](int a, int b) {
            const NestLayout* x = group.layout(a);
            const NestLayout* y = group.layout(b);
            if (x->copies != y->copies)
                return x->copies > y->copies;
            return x->copies > 1 && x->pitch > y->pitch;
        });
        for (int index : order) {
            if (cancel->load())
                break;
            NestLayout* layout = group.layout(index);
            collectMarks(layout, index, marks);
            // Each layout opens a part of its own for its marks. The part made here carries a name
            // but no islands.
            partPending = 1;
            layoutPart = std::make_unique<Part>();
            layoutPart->name = PathsLayoutLabel(layout);
            // Pitches may differ by up to 1.0 in this pass before the torches are set again: after
            // a pitch of 100, a layout at 99.5 with the same number of copies is marked with the
            // setting for 100. The cutting pass below uses a much finer tolerance.
            emitMarks(cancel, marks, layout->pitch, 1.0, torches, pitch);
            dropMarks();
        }
    }
    for (CutPath* cut : group.cutPaths.paths) {
        if (cancel->load())
            break;
        if (!cut || !cut->island)
            continue;
        const int g = cut->layoutIndex;
        NestLayout* layout = group.layout(g);
        // A layout is opened whenever the index differs from that of the cut path before. If the
        // cutting order goes from layout 1 to 2 and back to 1, the last step starts a part again.
        if (g != currentLayout) {
            partPending = 1;
            currentLayout = g;
            layoutPart = std::make_unique<Part>();
            // All cut paths of the layout are gathered, including those further on in the order,
            // because partStart has to compare the complete part before the first contour is cut.
            for (CutPath* same : group.cutPaths.paths) {
                if (!same || same->layoutIndex != g || !same->island)
                    continue;
                Island* copy = same->island->clone();
                if (!sheet->edgeSettings.applied) {
                    layoutPart->appendIsland(copy);
                    continue;
                }
                // A part is repeated only by one that is cut the same: trimmed to the sheet as it will be.
                const int copies = layout ? layout->copies : 1;
                // The same lift as in emitCopies, so that the pieces compared are trimmed at the
                // height where they will be cut.
                if (copies > 1 && PathsTopCorner(machine->startCorner))
                    copy->move(Point3(0, (copies - 1) * layout->pitch, 0));
                DynPtrArray<Island> pieces(true);
                if (!prepareIsland(*copy, pieces, copies, layout ? layout->pitch : 0)) {
                    layoutPart->appendIsland(copy);
                    continue;
                }
                delete copy;
                // Taken out without being deleted: each piece passes from the array to layoutPart.
                while (pieces.count() > 0)
                    layoutPart->appendIsland(pieces.removeAt(0, false));
            }
            layoutPart->name = PathsLayoutLabel(layout);
            // Marks go before the layout's contours and take up its pending part start, so the
            // contours that follow continue the same part.
            if (markingTool && !switches.markAllFirst && layout) {
                collectMarks(layout, g, marks);
                emitMarks(cancel, marks, layout->pitch, tolerance, torches, pitch);
                dropMarks();
            }
        }
        const int n = layout ? layout->copies : 1;
        const double p = layout ? layout->pitch : 0;
        std::unique_ptr<Island> island(cut->island->clone());
        emitCopies(cancel, *island, n, p, tolerance, torches, pitch, layout);
    }
    // The plug-in is set back to one torch, so the web cuts and rip cuts below are not made
    // several times over.
    if (torches > 1)
        module->PPLMultipleTorches(1, sheet->layoutsExtent(false).height(), "CT");
    // The last part may have been a repeat. Left as it was, repeatIndex would hold back the motion
    // calls of the web cuts and rip cuts that follow.
    repeatIndex = -1;
    emitWebCuts(cancel, true);
    if (Part* rip = sheet->ripPart()) {
        for (int i = std::max(sheet->layouts.cutPaths.remnantSplit, 0); i < rip->islandCount() && !cancel->load(); ++i)
            if (Island* island = rip->island(i))
                emitRipCut(cancel, *island);
    }
    dropMarks();
    module->PPLToolDeselect();
    module->callWithValues("PPLToolRaise", nullptr, {1});
    layoutPart.reset();
}

// Gives the shift from sheet to table coordinates. For an outline from (5, 5) to (105, 55) on a
// 300 by 200 machine that starts top left, it is (-5, 145), which puts the outline's top at 200. A
// sheet with a shifted origin or no outline gets a default Point3.
Point3 SheetTableOffset(const Sheet& sheet, const Machine& machine)
{
    // Onto the machine table: the sheet's outline into the machine's home corner.
    if (sheet.originShifted || !sheet.outline)
        return Point3();
    Extent box;
    sheet.outline->extents(box, MaskSelectableAll);
    switch (machine.startCorner) {
    case CornerTopLeft: return Point3(-box.minX(), machine.sizeY - box.maxY(), 0);
    case CornerBottomRight: return Point3(machine.sizeX - box.maxX(), -box.minY(), 0);
    case CornerTopRight: return Point3(machine.sizeX - box.maxX(), machine.sizeY - box.maxY(), 0);
    default: return Point3(-box.minX(), -box.minY(), 0);
    }
}

// Takes one island in sheet coordinates through rounding, an optional NT1 pass, marking and
// cutting. It returns 0 when its tool is switched off by state or has no table, otherwise 1, even
// if there was nothing to cut. The island is moved back before returning, but rounded corners and
// split elements remain in it.
int SheetNcWriter::emitIsland(std::atomic<int>* cancel, Island& island, const char* label)
{
    (void)label;
    if (!island.hasElements(MaskAllPaths))
        return 1;
    const Point3 offset = SheetTableOffset(*sheet, *machine);
    island.move(offset);
    PostParameterSource* host = plugin.hostContext();
    // Comes before rounding, on the table-placed island itself, because the lists refer to its
    // elements by address.
    recordHeightPoints(island);

    if (island.hasElements(MaskContour)) {
        if (host)
            host->setCurrentIsland(&island);
        // Slot 0 returns whether to round and slot 1 the radius; both have to be set for corners
        // to be rounded. The host knows the current island just for the length of the call.
        module->callWithValues("PPLRounding", nullptr, {0, 0});
        HostArgs* answer = module->args();
        if (host)
            host->setCurrentIsland(nullptr);
        if (std::trunc(answer->value(0)) != 0 && answer->value(1) > 0)
            roundCorners(island, answer->value(1));
    }
    const String tool = PathsToolName(island);
    // Excluding NT1 ends the recursion: the clone cut below has its paths renamed to NT1, so it
    // does not ask for a further pass.
    if (!cancel->load() && !tool.equalsNoCase("NT0") && !tool.equalsNoCase("NT1")) {
        if (host)
            host->setCurrentIsland(&island);
        module->callWithValues("PPLVaporise", nullptr, {0});
        const double vaporise = module->args()->value(0);
        if (host)
            host->setCurrentIsland(nullptr);
        if (vaporise != 0) {
            std::unique_ptr<Island> first(island.clone());
            // The clone was taken after the shift to the table. It is moved back first, since the
            // nested emitIsland adds the offset again.
            first->move(Point3(-offset.x, -offset.y, 0));
            for (IslandPath* path : first->paths)
                if (!path->name.equalsNoCase("NT0"))
                    path->name = "NT1";
            emitIsland(cancel, *first, label);
        }
    }
    // Small holes and drill holes become centre marks of the marking tool.
    std::unique_ptr<Island> marked;
    Island* work = &island;
    {
        // The marking tool is tried on a clone, so the contour keeps its own tool names when it is
        // not turned into a mark.
        std::unique_ptr<Island> probe(island.clone());
        if (AssignMarkingTool(probe.get(), *machine)) {
            Extent box;
            island.extents(box, MaskContour);
            marked = std::make_unique<Island>(island.kind);
            auto* path = new IslandPath(PathsToolName(*probe).c_str());
            path->append(new PointElement(box.centre().x, box.centre().y, 0));
            // The mark is a single point at the centre of the contour's box, and from here on work
            // stands for it in place of the contour.
            marked->appendPath(path);
            work = marked.get();
        }
    }
    int answer = 1;
    toolName = work->pathCount() > 0 ? work->path(0)->name : String();
    const int table = machine->findToolTable(toolName.c_str(), toolName.length() <= 2);
    // A tool whose table has state 0 is passed over. toolName goes back to the previous tool, so
    // that later comparisons do not take the skipped one for a tool in use.
    if (table >= 0 && machine->toolTable(table)->state == 0 && !toolName.equalsNoCase("NT0")) {
        toolName = previousToolName;
        answer = 0;
    } else {
        // Before the first tool there is nothing to deselect, which is what the empty
        // previousToolName stands for.
        if (toolChanged(toolName, previousToolName) && !previousToolName.isEmpty())
            module->PPLToolDeselect();
        if (work->pathCount() > 0)
            selectToolTable(*work->path(0));
        if (toolTableIndex < 0) {
            answer = 0;
        } else {
            if (!toolName.isEmpty() && usage)
                usage->selectOrAdd(toolName.c_str());
            const double smallest = toolValue("TI21", 0);
            Extent box;
            work->extents(box, MaskAllPaths);
            // Both sides have to be under TI21 for an island to be dropped: with 5, a 3 by 3 hole
            // is skipped but a 3 by 40 slot is cut. Where TI21 is not given, the fallback 0 drops
            // nothing by size.
            bool skip = box.isEmpty() || (box.width() < smallest && box.height() < smallest);
            if (!skip) {
                skip = true;
                // Starts from true and turns false at the first path that is not NT0, so an island
                // made up of uncut paths is skipped whole.
                for (IslandPath* path : work->paths)
                    skip = skip && path->name.equalsNoCase("NT0");
            }
            cutIsland(cancel, *work, skip);
        }
    }
    // Later islands of the layout then get the current repeatIndex back from partStart without a
    // second PPLPartStart.
    partPending = 0;
    if (host)
        host->setCurrentIsland(nullptr);
    island.move(Point3(-offset.x, -offset.y, 0));
    return answer;
}

// Where the cut of a path begins: the start of its first element that has one (a mark carries none and
// would send the torch to the no-value point). False, and the point unchanged, when none has.
static bool PathCutStart(const IslandPath& path, Point3& start)
{
    // Walks past elements without a start point, so a path that opens with a mark still gives the
    // start of its first line or arc.
    for (int i = 0; i < path.count(); ++i)
        if (const Point3 p = path.element(i)->startPoint(); !IsNoPoint(p)) {
            start = p;
            return true;
        }
    return false;
}

// The passes of one contour: as many as the plug-in asks for, up to the bound, while not cancelled.
void SheetNcWriter::cutIsland(std::atomic<int>* cancel, Island& island, bool skip)
{
    PostParameterSource* host = plugin.hostContext();
    Extent box;
    island.extents(box, MaskAllPaths);
    const Point3 centre = box.centre();
    bool more = true;
    for (int pass = 1; more && !cancel->load(); ++pass) {
        // Ends the loop for a plug-in that never stops asking for passes, and counts the event in
        // passLimitHits.
        if (pass > MaximumPasses) {
            ++passLimitHits;
            break;
        }
        more = false;
        if (!skip) {
            if (host)
                host->setCurrentIsland(&island);
            const double pierce = module->PPLPierceSize();
            // An island smaller than the pierce size in both directions is not traced but pierced
            // once at its centre, in the branch at the bottom.
            if (box.width() >= pierce || box.height() >= pierce) {
                // DT and TT tools work at the centre of the box in place of following the contour.
                // more stays false here, so they get a single pass.
                if (PathsStartsWith(toolName, "DT") || PathsStartsWith(toolName, "TT")) {
                    repeatIndex = partStart(*layoutPartOrEmpty(), centre);
                    module->PPLToolSelect(toolName.c_str());
                    traverseTo(centre);
                    module->PPLToolOn();
                    module->PPLToolOff();
                    toolLower();
                    dwell();
                    toolRaise();
                } else {
                    Point3 start;
                    for (IslandPath* path : island.paths)
                        if (!path->name.equalsNoCase("NT0") && PathCutStart(*path, start))
                            break;
                    // The result has to be stored before the traverse, because repeatIndex decides
                    // whether that first move is written.
                    repeatIndex = partStart(*layoutPartOrEmpty(), start);
                    if (PathsStartsWith(toolName, "MT") || PathsStartsWith(toolName, "PT")) {
                        // True when the plug-in can write text itself with this tool; its texts
                        // then go out through emitText. Otherwise they are drawn as strokes, and
                        // an island without any text falls through to the normal cut.
                        const bool pluginTexts = markingTool && markingTool->stem.equalsNoCase(toolName.c_str()) &&
                                                 module->PPLTextCapability(toolName.c_str()) != 0;
                        if (!pluginTexts && emitTextStrokes(cancel, island, pass, more)) {
                            module->PPLToolOff();
                            previousToolName = toolName;
                            // more has been set by the strokes, so the loop goes round again if
                            // one of them asked for another pass.
                            continue;
                        }
                    }
                    // With text placed at the part start there is no traverse to the contour here:
                    // emitText works out its own, and just a text still pending is approached.
                    if (PathsStartsWith(toolName, "PT") && textAtPartStart) {
                        if (!pendingText.isEmpty())
                            traverseTo(pendingPoint);
                    } else {
                        traverseTo(start);
                    }
                    module->PPLToolSelect(toolName.c_str());
                    // The pass number goes in and the answer says whether another follows. Nonzero
                    // on pass 1 and zero on pass 2 gives two passes in all.
                    module->callWithValues("PPLMoreToolPasses", nullptr, {double(pass)});
                    more = module->args()->value(0) != 0;
                    toolLower();
                    emitIslandElements(cancel, island);
                    toolRaise();
                }
            } else {
                repeatIndex = partStart(*layoutPartOrEmpty(), centre);
                module->PPLToolSelect(toolName.c_str());
                emitPoint(centre);
            }
            module->PPLToolOff();
            // Set after the tool was lowered, so that toolLower could still tell a new tool from
            // the last one; a second pass then adds no TI24 time.
            previousToolName = toolName;
        }
    }
}

// Draws the island's texts with the installed scribe font, each stroke with its own traverse,
// lowering and raising. The answer tells whether anything was drawn, which is how the caller knows
// to leave out the normal cut.
bool SheetNcWriter::emitTextStrokes(std::atomic<int>* cancel, Island& island, int pass, bool& more)
{
    bool stroked = false;
    for (IslandPath* path : island.paths)
        for (PathElement* element : path->elements) {
            auto* text = dynamic_cast<TextElement*>(element);
            if (!text)
                continue;
            DynPtrArray<Island> strokes;
            InstalledScribeFont().textElementStrokes(*text, strokes);
            for (Island* stroke : strokes) {
                if (cancel->load() || !stroke || stroke->pathCount() == 0 || stroke->path(0)->count() == 0)
                    continue;
                traverseTo(stroke->path(0)->element(0)->startPoint());
                module->PPLToolSelect(toolName.c_str());
                module->callWithValues("PPLMoreToolPasses", nullptr, {double(pass)});
                // Gathered over all strokes: one stroke asking for another pass makes the whole
                // text go round again.
                more = more || module->args()->value(0) != 0;
                toolLower();
                emitIslandElements(cancel, *stroke);
                toolRaise();
                stroked = true;
            }
        }
    return stroked;
}

void SheetNcWriter::emitText(const TextElement& element)
{
    auto& text = const_cast<TextElement&>(element);
    if (text.text.isEmpty() && !textAtPartStart)
        return;
    // The tool's TI22 height overrides the one in the text as long as it is not zero.
    double height = toolValue("TI22", 0);
    if (height == 0)
        height = text.height;
    Point3 s = text.startPoint();
    Point3 e = text.endPoint();
    const int capability = toolTableIndex >= 0 ? module->PPLTextCapability(toolName.c_str()) : 0;
    // For a negative capability a turned text is given from its other end. The length between the
    // two points stays the same.
    if (capability < 0 && text.angle != 0)
        std::swap(s, e);
    const double length = s.distanceTo(e);
    // The first text is handed over without a traverse or a cut length of its own, and is
    // remembered for the one that follows.
    if (textAtPartStart && pendingText.isEmpty() && capability != 0) {
        // The plug-in places this text with the part start; the next text's traverse is built from it.
        pendingText = text.text;
        pendingPoint = s;
        if (repeatIndex == -1)
            module->PPLText(text.text.c_str(), s.x, s.y, height, text.angle, length);
        return;
    }
    if (!textAtPartStart) {
        traverseTo(s);
    } else {
        // Text within 45 degrees of horizontal averages the y of both texts and takes x from the
        // longer one; steeper text swaps the roles. With "AB" pending at (10, 20) and "ABCD" at
        // (12, 30), the traverse goes to (12, 25).
        const bool flat = std::fabs(sind(text.angle)) <= sind(45);
        const bool longer = text.text.length() > pendingText.length();
        Point3 to;
        if (flat)
            to = Point3(longer ? s.x : pendingPoint.x, (s.y + pendingPoint.y) / 2, 0);
        else
            to = Point3((s.x + pendingPoint.x) / 2, longer ? s.y : pendingPoint.y, 0);
        pendingPoint = to;
        traverseTo(to);
    }
    if (repeatIndex == -1)
        module->PPLText(text.text.c_str(), s.x, s.y, height, text.angle, length);
    addCut(text.length());
    // The end of the written text is not worked out here; the plug-in is asked where the tool now
    // stands.
    position = queryPosition(position);
    // Emptied so that the next text can again be taken as a first one.
    pendingText.free();
}

// Replaces sharp corners of contour paths by tangent arcs of the given radius, changing the island
// in place, and returns how many it made. Lead paths and NT0 paths are left alone.
int SheetNcWriter::roundCorners(Island& island, double radius)
{
    int rounded = 0;
    for (IslandPath* path : island.paths) {
        if (path->processKind != ProcessContour || path->name.equalsNoCase("NT0") || path->count() == 0)
            continue;
        // A single element cannot count as closed here. In a closed path the corner between the
        // last and first element is rounded as well, and its arc goes at the end of the path.
        const bool closed = path->count() > 1 && path->element(path->count() - 1)->endPoint().distanceTo(
                                                     path->element(0)->startPoint()) <= UnitTolerance();
        for (int i = 0; i < path->count(); ++i) {
            const bool wrap = i == path->count() - 1;
            if (wrap && !closed)
                break;
            PathElement* a = path->element(i);
            PathElement* b = path->element(wrap ? 0 : i + 1);
            if (a->kind == KindPoint || b->kind == KindPoint || a->kind == KindConnector || b->kind == KindConnector)
                continue;
            // The change of direction: 90 for a left turn, 270 for a right turn. Values at 0 or
            // 360 are smooth joins with no corner to round.
            const double t = PathsNormalised(b->startAngle() - a->endAngle());
            if (t < 1e-6 || t > 360 - 1e-6)
                continue;
            // The sign sends both offsets to the inner side of the turn, where their crossing lies
            // one radius from each element and so is the arc's centre.
            const double d = t > 180 ? -radius : radius;
            std::unique_ptr<PathElement> offsetA(a->offsetCopy(d));
            std::unique_ptr<PathElement> offsetB(b->offsetCopy(d));
            if (!offsetA || !offsetB)
                continue;
            Point3 first;
            Point3 second;
            const int n = offsetA->intersect(*offsetB, &first, &second, 0);
            if (n <= 0)
                continue;
            Point3 centre = first;
            // Two crossings can occur when a curve is involved. The one nearer the end of the
            // first offset belongs to this corner.
            if (n > 1 && second.distanceTo(offsetA->endPoint()) < first.distanceTo(offsetA->endPoint()))
                centre = second;
            // The touching points. A line from (0, 0) to (10, 0) and then up to (10, 10), with
            // radius 2, gives centre (8, 2), p = (8, 0), q = (10, 2) and an arc from 270 to 0
            // degrees.
            const Point3 p = a->closestPoint(centre);
            const Point3 q = b->closestPoint(centre);
            // Touching points this close together would give a tiny arc, so the corner is left as
            // it is.
            if (p.distanceTo(q) <= radius / 10)
                continue;
            // The elements are trimmed in place and not replaced, so pointers to them in the
            // height lists stay valid.
            a->setEndPoint(p);
            b->setStartPoint(q);
            const double from = PathsNormalised(std::atan2(p.y - centre.y, p.x - centre.x) * 180 / 3.14159265358979323846);
            const double to = PathsNormalised(std::atan2(q.y - centre.y, q.x - centre.x) * 180 / 3.14159265358979323846);
            path->elements.insertAt(new ArcElement(centre.x, centre.y, radius, from, to, t > 180 ? 1 : 0), i + 1);
            ++rounded;
            ++i; // past the new arc
        }
    }
    if (rounded)
        island.invalidate(true);
    return rounded;
}

// Gives partStart a part to refer to when no layout is open, as for rip cuts and web cuts. The
// empty part is kept in layoutPart until a layout replaces it.
Part* SheetNcWriter::layoutPartOrEmpty()
{
    if (!layoutPart)
        layoutPart = std::make_unique<Part>();
    return layoutPart.get();
}

// Walks the island's paths and sends each element to the plug-in. For the first path that is cut,
// the caller must already have traversed to it, selected its tool and lowered it; later tool
// changes are handled here.
void SheetNcWriter::emitIslandElements(std::atomic<int>* cancel, Island& island)
{
    // Done before the walk, since it may change the elements that the loops below look at.
    if (island.hasElements(MaskAllPaths) && island.lead.overcut < 0)
        LeadBuilder::applyNegativeOvercut(island);
    bool firstPath = true;
    const PathElement* previous = nullptr;
    size_t heightNext[4] = {0, 0, 0, 0};
    // Open islands and machines with preKerfed set are cut without a kerf side; otherwise the
    // path's direction code gives it.
    auto kerfOf = [&](const IslandPath* path) {
        return island.kind == IslandOpen || machine->preKerfed ? 0 : path->directionCode;
    };
    // The element after (path, index) among the paths that are cut, with its path; none at the end.
    auto following = [&](int pi, int ei, const IslandPath*& owner) -> PathElement* {
        for (int p = pi; p < island.pathCount(); ++p) {
            const IslandPath* path = island.path(p);
            if (path->name.equalsNoCase("NT0"))
                continue;
            const int from = p == pi ? ei + 1 : 0;
            if (from < path->count()) {
                owner = path;
                return path->element(from);
            }
        }
        return nullptr;
    };
    int previousKerf = 0;
    for (int pi = 0; pi < island.pathCount() && !cancel->load(); ++pi) {
        IslandPath* path = island.path(pi);
        if (path->name.equalsNoCase("NT0") || path->count() == 0)
            continue;
        // A path on another layer than the one before it is cut with its own tool; after an uncut stretch
        // (a gap, or a sheet edge the part was trimmed to) the tool is lifted and taken across the same way.
        if (!firstPath && toolChanged(path->name, island.path(pi - 1)->name)) {
            toolRaise();
            module->PPLToolDeselect();
            // Starts as the present position, because PathCutStart leaves it unchanged for a path
            // without a start point; the tool then stays where it is.
            Point3 start = position;
            PathCutStart(*path, start);
            traverseTo(start);
            selectToolTable(*path);
            module->PPLToolSelect(toolName.c_str());
            previousToolName = toolName;
            toolLower();
        }
        firstPath = false;
        module->PPLSetKerf(kerfOf(path));
        if (path->processKind == ProcessLeadIn)
            module->PPLLeadInStart();
        else if (path->processKind == ProcessLeadOut)
            module->PPLLeadOutStart();
        for (int ei = 0; ei < path->count() && !cancel->load(); ++ei) {
            PathElement* element = path->element(ei);
            // The walk's next element, in this path or the next one that is cut.
            const IslandPath* nextOwner = nullptr;
            const PathElement* next = following(pi, ei, nextOwner);
            // Folds a change of direction into 0 to 180, so left and right turns of equal size
            // look alike: 270 becomes 90. From heading 350 to heading 10 the result is 20.
            auto fold = [](double a) {
                a = PathsNormalised(a);
                return a > 180 ? 360 - a : a;
            };
            // At the ends of the walk there is no corner, and the very large number stands in for
            // the angle.
            const double before = previous ? fold(element->startAngle() - previous->endAngle()) : 2147483647.0;
            const double after = next ? fold(const_cast<PathElement*>(next)->startAngle() - element->endAngle())
                                      : 2147483647.0;
            // The height-control positions this element begins.
            static const int Order[] = {0, 1, 2, 3};
            for (int list : Order) {
                size_t& pending = heightNext[list];
                // Entries are matched by address and just the front one is looked at, so the lists
                // must be in cutting order. If several lists name the same element, freeze is
                // called first, then thaw, disable and enable.
                if (pending < heightPoints[list].size() && heightPoints[list][pending] == element) {
                    ++pending;
                    switch (list) {
                    case 0: module->PPLDoHeightFreeze(); break;
                    case 1: module->PPLDoHeightThaw(); break;
                    case 2: module->PPLDoHeightDisable(); break;
                    default: module->PPLDoHeightEnable(); break;
                    }
                }
            }
            module->PPLSlowCorner(before, after);
            CurveJoins joins;
            if (element->kind == KindCircle || element->kind == KindArc) {
                const double touch = resolutionStep();
                joins.kerf = kerfOf(path);
                // A curve with no element before it and no kerf side needs no stub. With a kerf
                // side it gets one, as joinsPrevious is false as well. The end of the walk is
                // treated the same way.
                joins.previousKerf = previous ? previousKerf : joins.kerf == 0 ? 0 : -1;
                joins.joinsPrevious = previous && previous->endPoint().distanceTo(element->startPoint()) <= touch;
                joins.nextKerf = next ? kerfOf(nextOwner) : joins.kerf == 0 ? 0 : -1;
                joins.joinsNext = next && next->startPoint().distanceTo(element->endPoint()) <= touch;
            }
            switch (element->kind) {
            case KindLine: lineTo(element->endPoint()); break;
            case KindCircle: emitCircle(*element, joins); break;
            case KindArc: emitArc(*element, joins); break;
            case KindPoint:
                // A point is pierced when it is the island's sole element; a mark among other
                // elements writes nothing.
                if (island.pathCount() == 1 && path->count() == 1)
                    emitPoint(element->startPoint());
                break;
            case KindConnector:
                if (auto* text = dynamic_cast<TextElement*>(element))
                    emitText(*text);
                break;
            default: break;
            }
            // Carried over into the next path, so corner angles and joins are also judged across
            // path borders.
            previous = element;
            previousKerf = kerfOf(path);
        }
        if (path->processKind == ProcessLeadIn)
            module->PPLLeadInEnd();
        else if (path->processKind == ProcessLeadOut || path->processKind == ProcessExtension)
            module->PPLLeadOutEnd();
    }
}
