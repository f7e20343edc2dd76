/*
 * Builds the text label that stands beside a path and works out where its lines go on the screen.
 * BuildPathAnnotation gathers the lines for a seam, a connector or a plain path value, adds the
 * length if asked, and anchors them at the path's middle. Two labels can be compared with sameAs
 * and joined into one with mergeWith. Position and angle stay in world terms until layout converts
 * them with the view and the caller's text measure. Seam and connector data come through the
 * geometry hooks, each tested before use because it may not be set.
 */
#include "database/Units.h"
#include "foundation/Trig.h"
#include "geometry/DisplayFlags.h"
#include "geometry/GeometryHooks.h"
#include "geometry/IslandPath.h"
#include "geometry/ViewTransform.h"

#include <algorithm>
#include <cmath>

namespace {

// A length as the shop reads its lengths: the set-up's shown decimals at least, the unit system's
// precision at most; no unit name, no grouping.
String LengthText(double value)
{
    // Capped so that the least number of decimals never exceeds the most: a set-up showing 5
    // decimals in metric gives min(5, 3) = 3 for both.
    int shown = 1;
    CurrentUnits().decimals(&shown, nullptr);
    int precision = UnitsAreMetric() ? 3 : 5;
    String text;
    text.formatNumber(value, std::min(shown, precision), precision, false, false);
    return text;
}

using Lines = DynPtrArray<String>;

void Add(Lines& lines, const String& text)
{
    lines.insertAt(new String(text), -1);
}

// "S3", the seam's name, and the side mark with its letter: "(M", "(Fa)".
void AddSeamLines(Lines& out, const IslandPath& path, const JobItem* jobItem, const DisplayFlags& flags)
{
    GeometryHooks& hooks = TheGeometryHooks();
    // Without a seam record the path gets no seam lines at all, not even its number or side mark.
    const Seam* seam = hooks.seamRecordIfAny ? hooks.seamRecordIfAny(path.tableIndex) : nullptr;
    if (!seam)
        return;
    if (flags.showSeamNumbers && jobItem && path.referenceNumber >= 1)
        Add(out, String().format("S%i", int(path.referenceNumber)));
    if (flags.showSeamNames && path.tableIndex != 0 && hooks.seamName)
        Add(out, hooks.seamName(*seam));
    // Sub-indexes other than 0 and 1 have no side, so the mark is left out altogether.
    const char* side = path.subIndex == 0 ? "(M" : path.subIndex == 1 ? "(F" : nullptr;
    if (!side)
        return;
    String mark(side);
    // 96 is the code before 'a', so letter number 1 gives 97, 'a', and sub-index 1 reads "(Fa)".
    // Number 0 means no letter, and the range test keeps the value within one character.
    int letter = 96 + path.letterNumber;
    if (path.letterNumber != 0 && letter > 0 && letter < 256)
        mark.appendChar(char(letter));
    Add(out, mark.append(")"));
}

// "C2", the connector's name, "(S)" or "(D)" and the offset at that end; without the job item's
// reference, the extra allowance or the connector's name.
void AddConnectorLines(Lines& out, const IslandPath& path, const JobItem* jobItem, const DisplayFlags& flags)
{
    GeometryHooks& hooks = TheGeometryHooks();
    if (path.isUnlabelledConnectorTag())
        return;
    const Connector* connector = hooks.connectorRecordIfAny ? hooks.connectorRecordIfAny(path.tableIndex) : nullptr;
    if (!connector)
        return;
    const char* name = hooks.connectorName ? hooks.connectorName(*connector) : "";
    // Reference numbers count from 1 and the job item's list from 0, so "C2" reads entry 1.
    const ConnectorReference* reference = jobItem && hooks.connectorReference
                                              ? hooks.connectorReference(*jobItem, path.referenceNumber - 1)
                                              : nullptr;
    // A path value takes precedence over the name here, and its sign is dropped.
    if (!reference) {
        if (path.pathValue != 0)
            Add(out, LengthText(std::fabs(path.pathValue)));
        else if (path.tableIndex > 0)
            Add(out, name);
        return;
    }
    if (flags.showConnectorNumbers)
        Add(out, String().format("C%i", int(path.referenceNumber)));
    if (flags.showConnectorNames && path.tableIndex != 0)
        Add(out, name);
    if (hooks.connectorMarksEnds && hooks.connectorMarksEnds(*connector)) {
        bool sFirst = hooks.referenceSEndFirst && hooks.referenceSEndFirst(*reference);
        // The two ends of one reference get opposite marks: with the S end first, a set end
        // selector shows "(S)" and a clear one "(D)".
        bool sHere = path.endSelector ? sFirst : !sFirst;
        Add(out, sHere ? "(S)" : "(D)");
    }
    // A set end selector reads offset 0 and a clear one offset 1.
    if (flags.showConnectorOffsets && hooks.referenceOffset)
        Add(out, LengthText(hooks.referenceOffset(*reference, path.endSelector ? 0 : 1)));
}

} // namespace

PathAnnotation* BuildPathAnnotation(IslandPath& path, const JobItem* jobItem, const DisplayFlags& flags)
{
    // The list owns its strings, so the early returns below free whatever was gathered.
    Lines out(true);
    if (path.isSeamTag())
        AddSeamLines(out, path, jobItem, flags);
    else if (path.isConnectorTag())
        AddConnectorLines(out, path, jobItem, flags);
    else if (path.pathValue != 0)
        Add(out, LengthText(std::fabs(path.pathValue)));
    double length = path.length();
    if (flags.showPathLengths && length != 0)
        Add(out, String().format("%.2f", length));
    // A path of no length has no middle to anchor a label at, even when there is text for it.
    if (out.isEmpty() || length == 0)
        return nullptr;
    Point3 anchor;
    double angle = 0;
    if (!path.pointAt(length / 2, anchor, &angle))
        return nullptr;
    auto* label = new PathAnnotation(&path, anchor, angle);
    // The strings change owner rather than being copied. Taking them from the front keeps their
    // order and leaves nothing in the list to be deleted twice.
    while (!out.isEmpty())
        label->lines.insertAt(out.removeAt(0, false), -1);
    return label;
}

bool PathAnnotation::sameAs(const PathAnnotation& other) const
{
    // Where the labels stand is not compared, only the tooling mode and the lines, in order.
    if (!path || !other.path || path->toolingMode != other.path->toolingMode)
        return false;
    if (lines.count() != other.lines.count())
        return false;
    for (int i = 0; i < lines.count(); ++i)
        if (!lines.at(i)->equals(*other.lines.at(i)))
            return false;
    return true;
}

void PathAnnotation::mergeWith(const PathAnnotation& other)
{
    position = Point3((position.x + other.position.x) / 2, (position.y + other.position.y) / 2, 0);
    // Turns half of the shorter way round. For 350 and 10 the differences are 340 and 20, so the
    // result is 350 + 10, normalised to 0, where a plain average would give 180.
    double d1 = NormaliseAngle(angle - other.angle);
    double d2 = NormaliseAngle(other.angle - angle);
    angle = NormaliseAngle(d1 >= d2 ? angle + d2 / 2 : angle - d1 / 2);
}

std::vector<PathAnnotation::PlacedText> PathAnnotation::layout(const ViewTransform& view,
                                                               const std::function<IntPoint(const char*)>& measure) const
{
    std::vector<PlacedText> placed;
    if (lines.isEmpty())
        return placed;
    // An edge that runs about level reads better as one line above or below it.
    if (AngleInSweep(angle, 80, 100, false) || AngleInSweep(angle, 260, 280, false)) {
        String joined;
        for (const String* line : lines) {
            if (!joined.isEmpty())
                joined.append(" ");
            joined.appendString(*line);
        }
        placed.push_back({joined, IntPoint()});
    } else {
        for (const String* line : lines)
            placed.push_back({*line, IntPoint()});
    }
    std::vector<IntPoint> sizes;
    int width = 0;
    for (const PlacedText& p : placed) {
        sizes.push_back(measure(p.text.c_str()));
        width = std::max(width, sizes.back().x);
    }
    // The first line's height counts for each line; the list cannot be empty here.
    int height = sizes.front().y * int(sizes.size());
    IntPoint anchor = view.worldToScreen(position);
    int halfW = width / 2, halfH = height / 2;
    // Pushed outward along the normal, so the label stands beside the edge rather than on it.
    int left = anchor.x - halfW + int(std::trunc(cosd(angle) * halfW));
    // Screen y grows downwards, hence the minus. With the anchor at 100, a height of 20 and a
    // normal of 90 degrees, the top is 100 - 10 - 10 = 80 and the label ends at the anchor.
    int top = anchor.y - halfH + int(std::trunc(-sind(angle) * halfH));
    bool rightAligned = AngleInSweep(angle, 270, 90, false);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        // In a block 60 wide, a right-aligned line of 40 starts 20 in from the left.
        int x = rightAligned ? left + width - sizes[i].x : left;
        placed[i].at = IntPoint(x, top + int(i) * sizes[i].y);
    }
    return placed;
}
