// Strip and wrap parts: rows of panels folded at bend lines, sloped strips, transition wraps and the
// wrapper round the throat of a bend, each described by its lengths and a Passer block that names the
// seams, connectors, sides, letters and notches of its edges.

#include "items/model/Item.h"

#include "foundation/Trig.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "items/model/ItemInternal.h"
#include "items/model/ItemModelHooks.h"
#include "items/model/ItemOwner.h"
#include "items/model/Passer.h"

#include <cmath>
#include <numeric>

namespace {

// Notch styles of a strip's long edges.
enum : int { NotchSection = 1, NotchSectionOrTemplate = 2, NotchNone = 3 };

// A passer that may be missing reads 0 (null) everywhere.
int32_t Int1(const Passer* p, int i) { return p ? p->int1(i) : 0; }
int32_t Int2(const Passer* p, int i) { return p ? p->int2(i) : 0; }
int32_t Int3(const Passer* p, int i) { return p ? p->int3(i) : 0; }
int32_t Int4(const Passer* p, int i) { return p ? p->int4(i) : 0; }
double Double(const Passer* p, int i) { return p ? p->doubleAt(i) : 0; }
const PathElement* Object(const Passer* p, int i) { return p ? p->object(i) : nullptr; }

// The kind is tested before the static cast, so an object of another kind in the slot reads as
// null instead of being taken for a notch.
const NotchElement* NotchObject(const Passer* p, int i)
{
    const PathElement* object = Object(p, i);
    return object && object->kind == KindNotch ? static_cast<const NotchElement*>(object) : nullptr;
}

// A null template adds nothing, so the drawing code calls this without a test of its own.
// addElement takes a non-const pointer, hence the cast.
void AddTemplate(Item& item, const PathElement* notch)
{
    if (notch)
        item.addElement(const_cast<PathElement*>(notch), 1);
}

// The selector of panel j: the even panels, or the odd ones.
int PanelSelector(int evenSelects, int j)
{
    // With evenSelects set, panels 0, 2 and 4 answer 1 and panels 1 and 3 answer 0; without it the
    // answers are exchanged. Neighbouring panels therefore differ.
    return evenSelects ? (j % 2 == 0) : (j % 2 == 1);
}

// When the connector's record has fold lines, the wraps draw one between neighbouring panels where
// they would otherwise put a notch.
bool FoldsAt(Item& item, int end)
{
    ConnectorRecordFacts definition;
    item.connectorDefinition(end, definition);
    return definition.foldLines != 0;
}

// Rows of stiffener holes across a panel of the first long edge. rowAt places the pen at the row's foot
// for a position p measured from the edge's end; height is the panel's height there.
template <class RowAt>
void PanelStiffenerHoles(Item& item, int selector, int end, double measure, RowAt rowAt)
{
    if (!item.owner)
        return;
    StiffenerPositionFacts position;
    for (int i = 0; i < item.owner->stiffenerPositionCount(); ++i) {
        // An end's row comes with the end's connector edge (drawStiffenerHoles): drawn here too it would
        // cut every hole twice.
        if (!item.owner->stiffenerPosition(i, position) || position.kind == 1)
            continue;
        int holes = position.holeCounts[selector ? 1 : 0];
        if (holes <= 0 || position.holeFlag == 0)
            continue;
        // An offset measured from the other end is turned round: with a measure of 1000, an offset
        // of 200 from there lies at 800 from this end.
        double p = position.end != end ? measure - position.offset : position.offset;
        // rowAt and the row itself move the pen, so the state is saved round each row; the panel's
        // edge must still start from the panel's foot afterwards.
        item.saveDrawingState();
        double height = rowAt(p);
        // The holes divide the height into equal gaps: 3 holes on a height of 400 give a step of
        // 100, and the row starts one step up, at 100, 200 and 300.
        double step = height / (holes + 1);
        item.moveByPolar(step, 90);
        item.drawHoleRow(position.holeDiameter / 2, holes, step, step, 90, 1, 0);
        item.restoreDrawingState();
    }
}

} // namespace

// ------------------------------------------------------------------------------------------------
// Strip of segments

void Item::drawStripPart(double height, const std::vector<double>& segments, Passer* passer, int selector,
                         int seamIndexToSet, int closingSide, int shortFlag)
{
    // The passer's slots: int1 holds the left and right connector, int2 the seam of the long edges
    // and the closing seam, int3 the two side values, int4 the letters of top and bottom, and int5
    // the notch style. ThroatWrapper fills some of them itself before it calls this method.
    const int left = Int1(passer, 0), right = Int1(passer, 1);
    const int seam = Int2(passer, 0), closingSeam = Int2(passer, 1);
    const int k0 = Int3(passer, 0), k1 = Int3(passer, 1);
    const int topLetter = Int4(passer, 0), bottomLetter = Int4(passer, 1);
    // Without a passer the style has to be set to none here: the 0 that the other slots read would
    // select the template.
    const int style = passer ? passer->int5(0) : NotchNone;
    const PathElement* notchTemplate = Object(passer, 0);

    double sum = std::accumulate(segments.begin(), segments.end(), 0.0);
    // No part is made when segments and connector allowances together have no width; a caller that
    // goes on to work on the new part must check that there is one.
    if (sum + connectorValue0(left) + connectorValue0(right) <= 0)
        return;
    const int n = int(segments.size());
    // Only a zero segment at either end makes the strip short; a zero between two others is just a
    // corner.
    const bool isShort = shortFlag && n > 0 && (segments.front() == 0 || segments.back() == 0);

    // A zero segment stands for a corner: the template marks it where the section notch would stand.
    auto notch = [&](bool afterZero) {
        if (style == NotchNone)
            return;
        // Style 1 puts a section notch at each joint, style 2 the template where a zero segment
        // stood and a section notch elsewhere. Any other value except NotchNone gives the template
        // throughout.
        if (style == NotchSection || (style == NotchSectionOrTemplate && !afterZero))
            addSectionSizedElement(0, 0);
        else
            AddTemplate(*this, notchTemplate);
    };
    // One long edge; order runs over the segment indexes in drawing order.
    auto longEdge = [&](int side, int letter, double angle, bool forward) {
        useSeam(seam, side, 1, letter);
        beginSeamPath(LeftSide, CutLayer);
        setPathTableIndex(seamIndexToSet);
        bool afterZero = false;
        // Joints are marked just before the next line. Segments {100, 0, 50} draw 100, note the
        // zero, place a single corner notch and draw 50; a zero at the front is marked at the very
        // start of the edge.
        for (int step = 0; step < n; ++step) {
            double segment = segments[size_t(forward ? step : n - 1 - step)];
            if (segment == 0) {
                afterZero = true;
                continue;
            }
            if (step > 0)
                notch(afterZero);
            lineByPolar(segment, angle);
            afterZero = false;
        }
        // A zero at the end has no line after it to bring its notch, so it is placed here.
        if (afterZero)
            notch(true);
        if (isShort && currentPath)
            currentPath->shortEdge = 1;
        finishPath();
    };

    beginPart();
    beginIsland(IslandOuter, 1);
    setPartAngle(0);
    // The contour runs clockwise: up the left end, along the top, down the right end and back
    // along the bottom. Each edge starts where the pen was left, so the order can't be changed.
    drawConnectorEdge(height, 90, left, k1, k0, selector, 1, 0, 1, 1);
    longEdge(k0, topLetter, 0, true);
    // A closing seam takes the place of the right connector, with a mark at each end of its line.
    if (closingSeam != 0) {
        addMarkElement(0);
        drawSeamLine(height, 270, closingSeam, closingSide, 0, 0);
        addMarkElement(0);
    } else {
        drawConnectorEdge(height, 270, right, k0, k1, selector, 1, 0, 1, 1);
    }
    // Drawn backwards, so the segments are taken from last to first and each notch lies opposite
    // its partner on the top edge.
    longEdge(k1, bottomLetter, 180, false);
    finishIsland(1, 0);
    finishPart(0, 0);
}

// ------------------------------------------------------------------------------------------------
// Panel wrap

void Item::drawPanelWrapPart(double height, const std::vector<double>& panels, Passer* passer, int evenSelects,
                             int oneSide, int noEndNotches)
{
    // The panels are stacked upwards: the long edges carry connectors a and b or the seams s1 and
    // s2, while the two short ends of length height carry the closing connector or the side seam.
    const int a = Int1(passer, 0), b = Int1(passer, 1), closing = Int1(passer, 2);
    const int sideSeam = Int2(passer, 0), s1 = Int2(passer, 1), s2 = Int2(passer, 2);
    const int k0 = Int3(passer, 0), k1 = Int3(passer, 1);
    const double extraA = Double(passer, 0), extraB = Double(passer, 1), bevelSelector = Double(passer, 2);
    const NotchElement* notchTemplate = NotchObject(passer, 0);
    const int n = int(panels.size());
    // With no closing connector both short ends are seams. With a single panel the end drawn first
    // is a seam in any case, and oneSide decides whether the other one still gets the connector.
    const bool sideIsSeam = closing == 0 || n <= 1;
    const bool closingIsSeam = closing == 0 || (n <= 1 && !oneSide);

    beginPart();
    setPartAngle(90);
    // One bend for each joint: four panels get three, a single panel none.
    for (int j = 0; j < n - 1; ++j)
        addBend(0, -90, 0, 0);
    beginIsland(IslandOuter, 1);

    // First long edge, upwards.
    if (s1 != 0) {
        useSeam(s1, 1, 1, 0);
        beginSeamPath(LeftSide, CutLayer);
        // Marks go only to corners where the neighbouring short end is a seam too: the start of
        // this edge meets the closing end, its finish the side end.
        if (closingIsSeam)
            addMarkElement(0);
        for (int j = 0; j < n; ++j) {
            lineByPolar(panels[size_t(j)], 90);
            // A zero panel adds no length, so its notch would fall on the one before it; the last
            // panel ends at the corner and needs none.
            if (panels[size_t(j)] > 0 && j < n - 1)
                addSeamNotch(s1, 1, -1);
        }
        if (sideIsSeam)
            addMarkElement(0);
        finishPath();
    } else {
        const bool folds = FoldsAt(*this, a);
        for (int j = 0; j < n; ++j) {
            double panel = panels[size_t(j)];
            int selector = PanelSelector(evenSelects, j);
            int first = 1, last = 1;
            // With folds or notches between panels the edge is treated as continuous, and only the
            // outer panels carry an end. Otherwise first and last stay 1, each panel is an edge
            // with two ends of its own, and the test of last below adds no notch.
            if (folds || !noEndNotches) {
                first = j == 0;
                last = j == n - 1;
            }
            // Has to come before the panel's edge, while the pen is still at the panel's foot. The
            // second long edge doesn't repeat these rows.
            PanelStiffenerHoles(*this, selector, a, height, [&](double p) {
                moveByPolar(p, 0);
                return panel;
            });
            drawConnectorEdge(panel, 90, a, k1, k0, selector, 1, extraA, last, first);
            if (folds && j < n - 1)
                drawConnectorFoldLine(a, 180);
            else if (!last)
                addNotchFrom(notchTemplate, a);
        }
    }

    if (sideIsSeam)
        drawSeamLine(height, 0, sideSeam, k0, 0, 0);
    else
        drawConnectorEdge(height, 0, closing, 1, 1, 1, 1, extraA, 1, 1);

    // Second long edge, downwards, panels from last to first.
    if (s2 != 0 && bevelSelector != 1) {
        useSeam(s2, 1, 1, 0);
        beginSeamPath(LeftSide, CutLayer);
        // The direction is reversed, so the mark at the side end comes first here and the one at
        // the closing end last.
        if (sideIsSeam)
            addMarkElement(0);
        for (int j = n - 1; j >= 0; --j) {
            lineByPolar(panels[size_t(j)], 270);
            if (panels[size_t(j)] > 0 && j > 0)
                addSeamNotch(s2, 1, -1);
        }
        if (closingIsSeam)
            addMarkElement(0);
        finishPath();
    } else if (s2 != 0) {
        if (sideIsSeam)
            addMarkElement(0);
        for (int j = n - 1; j >= 0; --j)
            drawBevelledSeamEdge(panels[size_t(j)], 270, s2, 1, 0, 0);
        if (closingIsSeam)
            addMarkElement(0);
    } else {
        const bool folds = FoldsAt(*this, b);
        for (int j = n - 1; j >= 0; --j) {
            int selector = PanelSelector(evenSelects, j);
            int first = 1, last = 1;
            if (folds || !noEndNotches) {
                first = j == n - 1;
                last = j == 0;
            }
            // The side values change places against the first edge because this one is drawn the
            // other way.
            drawConnectorEdge(panels[size_t(j)], 270, b, k0, k1, selector, 1, extraB, last, first);
            if (folds && j > 0)
                drawConnectorFoldLine(b, 0);
            else if (!last)
                addNotchFrom(notchTemplate, b);
        }
    }

    // Brings the pen back to where the contour began; the island is finished only after this end.
    if (closingIsSeam)
        drawSeamLine(height, 180, sideSeam, k1, 0, 0);
    else
        drawConnectorEdge(height, 180, closing, 1, 1, 1, 1, extraA, 1, 1);
    finishIsland(1, 0);
    finishPart(0, 0);
}

// ------------------------------------------------------------------------------------------------
// Sloped strip

void Item::drawSlopedStripPart(double leftHeight, double rightHeight, const std::vector<double>& segments,
                               double topRise, double bottomRise, double startRun, double finishRun, Passer* passer,
                               int plainEnds, int leftSide)
{
    // From left to right the top falls by topRise and the bottom climbs by bottomRise. The heights
    // aren't adjusted here, so the left one has to equal the right one plus both rises for the
    // contour to meet its start.
    const int left = Int1(passer, 0), right = Int1(passer, 1);
    const int seam = Int2(passer, 0), leftSeam = Int2(passer, 1);
    const int topLetter = Int4(passer, 0), bottomLetter = Int4(passer, 1);
    const PathElement* notch = Object(passer, 0);
    const double sum = std::accumulate(segments.begin(), segments.end(), 0.0);
    const int n = int(segments.size());

    beginPart();
    setPartAngle(0);
    beginIsland(IslandOuter, 1);
    if (leftSeam != 0) {
        addMarkElement(0);
        drawSeamLine(leftHeight, 90, leftSeam, leftSide, 0, 0);
        addMarkElement(0);
    } else {
        drawEdgeWithConnectors(leftHeight, 90, left, 1, 1, bottomRise, topRise, 0, 1, startRun, startRun, 0, 1, 1);
    }
    // With plain ends the start run is a path of its own, outside the seam path, which then begins
    // at the slope. The bottom edge does the same in reverse.
    if (plainEnds) {
        addMarkElement(0);
        drawLinePath(startRun, 0);
    }

    useSeam(seam, 1, 1, topLetter);
    beginSeamPath(LeftSide, CutLayer);
    if (!plainEnds) {
        lineByPolar(startRun, 0);
        AddTemplate(*this, notch);
    }
    // One angle serves all segments, and dividing by its cosine keeps the horizontal run. With a
    // rise of 30 over a sum of 40 the cosine is 0.8: a segment of 20 is drawn 25 long and falls
    // 15, so two of them make up the rise.
    const double v = AtanDegrees(topRise / sum);
    for (double segment : segments)
        if (segment > 0) {
            lineByPolar(segment / cosd(v), 360 - v);
            AddTemplate(*this, notch);
        }
    lineByPolar(finishRun, 0);
    finishPath();

    drawEdgeWithConnectors(rightHeight, 270, right, 1, 1, topRise, bottomRise, 0, 1, finishRun, finishRun, 0, 1, 1);

    useSeam(seam, 1, 1, bottomLetter);
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(finishRun, 180);
    AddTemplate(*this, notch);
    const double w = AtanDegrees(bottomRise / sum);
    for (int j = n - 1; j >= 0; --j) {
        double segment = segments[size_t(j)];
        if (segment <= 0)
            continue;
        lineByPolar(segment / cosd(w), w + 180);
        // The first segment is drawn last and ends at the start run; its template is added below,
        // and only when the ends aren't plain.
        if (j > 0)
            AddTemplate(*this, notch);
    }
    if (!plainEnds) {
        AddTemplate(*this, notch);
        lineByPolar(startRun, 180);
    }
    finishPath();
    if (plainEnds) {
        drawLinePath(startRun, 180);
        addMarkElement(0);
    }
    finishIsland(1, 0);
    finishPart(0, 0);
}

// ------------------------------------------------------------------------------------------------
// Transition wrap

void Item::drawTransitionWrapPart(const std::vector<double>& panelsA, const std::vector<double>& panelsB, double run,
                                  double topRise, double bottomRise, double before, double after, Passer* passer,
                                  int evenSelects, int endNotchA0, int endNotchA1, int endNotchB0, int endNotchB1,
                                  int noCornerNotch, int noEndNotches, int forceNoMarks)
{
    // Edge A is climbed panel by panel, the top falls by topRise, edge B goes down and the bottom
    // falls by bottomRise. The panels of A must therefore add up to those of B plus both rises:
    // 500 against 400 with rises of 60 and 40.
    const int connectorA = Int1(passer, 0), connectorB = Int1(passer, 1);
    const int seam = Int2(passer, 0);
    const int k0 = Int3(passer, 0), k1 = Int3(passer, 1);
    const int topLetter = Int4(passer, 0), bottomLetter = Int4(passer, 1);
    const PathElement* topNotch = Object(passer, 0);
    const PathElement* bottomNotch = Object(passer, 1);
    const NotchElement* panelNotch = NotchObject(passer, 2);
    const PathElement* flatNotch = Object(passer, 3);
    // Panels are paired by index; extra ones in the longer list are ignored, which keeps both
    // lists in range.
    const int n = int(std::min(panelsA.size(), panelsB.size()));
    const bool noMarks = forceNoMarks || (n == 3 && noCornerNotch == 0);

    beginPart();
    setPartAngle(0);
    for (int j = 0; j < n - 1; ++j)
        addBend(0, -90, 0, 0);
    beginIsland(IslandOuter, 1);

    // Marks at a panel's ends: where the edge turns into a slope, or where the caller asks for end notches.
    auto marks = [&](double rise, int k, int notch0, int notch1) {
        if (noMarks)
            return 0;
        return (rise != 0 || (k == 0 && notch0) || (k == 1 && notch1)) ? 1 : 0;
    };

    // Edge A, upwards.
    bool folds = FoldsAt(*this, connectorA);
    int first = 1, last = 1;
    for (int i = 0; i < n; ++i) {
        // Only the outer corners of the whole edge have a straight run beside them. Joints between
        // panels get NoNotchValue and a rise of 0.
        double startValue = i == 0 ? before : NoNotchValue;
        double finishValue = i == n - 1 ? before : NoNotchValue;
        double startRise = i == 0 ? bottomRise : 0;
        double finishRise = i == n - 1 ? topRise : 0;
        int selector = PanelSelector(evenSelects, i);
        double measure = ownerItemMeasure();
        // The measure divides the position below, so without one above 0 no rows are drawn.
        if (measure > 0)
            PanelStiffenerHoles(*this, selector, connectorA, measure, [&](double p) {
                // Scales a position along the owner's measure to the strip's developed length:
                // with before 50, run 200 and after 50, position 125 of a measure of 250 becomes
                // 150.
                p = (before + run + after) * p / measure;
                double a = panelsA[size_t(i)], b = panelsB[size_t(i)];
                if (p <= before) {
                    moveByPolar(p, 0);
                    return a;
                }
                if (p >= before + run) {
                    moveByPolar(before, 0);
                    moveBy(run, startRise);
                    moveByPolar(p - before - run, 0);
                    return b;
                }
                moveByPolar(before, 0);
                // On the slope, foot and height are interpolated: 100 into a run of 200, panels of
                // 400 and 300 give a height of 350. This point is reached only with p strictly
                // between before and before + run, so run is above 0 when it divides.
                moveBy(p - before, (p - before) / run * startRise);
                return a - (a - b) * (p - before) / run;
            });
        int startMark = marks(startRise, k1, endNotchA0, endNotchA1);
        int finishMark = marks(finishRise, k0, endNotchA0, endNotchA1);
        if (folds || !noEndNotches) {
            first = i == 0;
            last = i == n - 1;
        }
        // Start and finish follow the drawing direction: the start belongs to the bottom side k1,
        // the finish to the top side k0. On edge B they are exchanged.
        drawEdgeWithConnectors(panelsA[size_t(i)], 90, connectorA, k1, k0, startMark, finishMark, selector, 1,
                               startValue, finishValue, 0, first, last);
        if (folds && i < n - 1)
            drawConnectorFoldLine(connectorA, 180);
        else if (!last)
            addNotchFrom(panelNotch, connectorA);
    }

    // Top: straight, slope, straight.
    useSeam(seam, k0, 1, topLetter);
    // The flat notch replaces the usual corner notch only if the passer has one, the side value is
    // 1 and this edge has no rise.
    const PathElement* topCorner = flatNotch && k0 == 1 && topRise == 0 ? flatNotch : topNotch;
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(before, 0);
    AddTemplate(*this, topCorner);
    lineBy(run, -topRise);
    AddTemplate(*this, topCorner);
    lineByPolar(after, 0);
    finishPath();

    // Edge B, downwards.
    folds = FoldsAt(*this, connectorB);
    first = last = 1;
    // From the top panel down, so the last panel has the start corner and panel 0 the finish; the
    // straight run beside them is now after.
    for (int i = n - 1; i >= 0; --i) {
        double startValue = i == n - 1 ? after : NoNotchValue;
        double finishValue = i == 0 ? after : NoNotchValue;
        double startRise = i == n - 1 ? topRise : 0;
        double finishRise = i == 0 ? bottomRise : 0;
        int selector = PanelSelector(evenSelects, i);
        int startMark = marks(startRise, k0, endNotchB0, endNotchB1);
        int finishMark = marks(finishRise, k1, endNotchB0, endNotchB1);
        if (folds || !noEndNotches) {
            first = i == n - 1;
            last = i == 0;
        }
        drawEdgeWithConnectors(panelsB[size_t(i)], 270, connectorB, k0, k1, startMark, finishMark, selector, 1,
                               startValue, finishValue, 0, first, last);
        if (folds && i > 0)
            drawConnectorFoldLine(connectorB, 0);
        else if (!last)
            addNotchFrom(panelNotch, connectorB);
    }

    // Bottom, back to the start.
    useSeam(seam, k1, 1, bottomLetter);
    const PathElement* bottomCorner = flatNotch && k1 == 1 && bottomRise == 0 ? flatNotch : bottomNotch;
    beginSeamPath(LeftSide, CutLayer);
    lineByPolar(after, 180);
    AddTemplate(*this, bottomCorner);
    // Leftwards and down by bottomRise, the counterpart of the top's slope, which brings the pen
    // back to the foot of edge A.
    lineBy(-run, -bottomRise);
    AddTemplate(*this, bottomCorner);
    lineByPolar(before, 180);
    finishPath();
    finishIsland(1, 0);
    finishPart(0, 0);
}

// ------------------------------------------------------------------------------------------------
// Throat wrapper and wrapper corners

void Item::ThroatWrapper(double r, double sweep, int chord, double before, double after, double height,
                         Passer* passer, double gap, int seamIndexToSet)
{
    // Builds a strip of three segments, before, middle and after, through drawStripPart, then
    // gives it a bend line. partFlags is set first because it is shared state of the item that
    // tells the drawing about this corner's seam.
    if (wrapperCornerHasSeam(before, r, after, 0, sweep, chord))
        partFlags = 5;
    // Whatever happens below, the flags of this corner must not reach the next part.
    struct FlagsClearer {
        Item& item;
        ~FlagsClearer() { item.partFlags = 0; }
    } clearer{*this};
    // Leaving here draws nothing, but the clearer above still resets partFlags.
    if (!passer || passer->check("ThroatWrapper", 2, 1, 0, 1, 0) != 0)
        return;
    const int seam = passer->int2(0);
    // The middle is the chord or the arc length: radius 100 and a sweep of 90 degrees give 141.42
    // or 157.08.
    double middle = chord ? 2 * r * sind(sweep / 2) : r * sweep * Pi / 180;
    // The gap goes into the middle, less the seam's thickness allowance. A sharp corner has no
    // middle, so the legs share it: a gap of 10 adds 5 to each.
    if (middle > 0) {
        middle = gap + middle - seamThicknessAllowance(seam);
    } else {
        before += gap / 2;
        after += gap / 2;
    }
    // The notch style for drawStripPart: 1 gives section notches at a true arc, 0 falls through to
    // the template. These calls change the caller's passer.
    passer->addInt5(!chord && r != 0 ? 1 : 0);
    passer->addInt3(1);
    passer->addInt3(1);
    // -1 asks for the choice by the settings; that too may answer -1.
    if (seamIndexToSet == -1)
        seamIndexToSet = wrapperSeamChoice(r, 0, sweep, before, after, chord);
    // drawStripPart makes no part when there is no width, so the count shows whether a new one
    // exists.
    int partsBefore = parts.count();
    drawStripPart(height, {before, middle, after}, passer, 0, seamIndexToSet, 2, middle == 0);
    // The bend belongs to the strip just built, never to a part drawn before it.
    if (parts.count() > partsBefore && (r == 0 || !chord))
        addBendLine(r, sweep, passer->int1(1));
}

// Draws one long edge round a corner with the seam the item is using. Lines head 90 degrees on
// from the given angles, tangent to the arc: from 0 to 90, before runs at 90, a chord at 135 and
// after at 180.
void Item::drawWrapperCorner(double before, double r, double after, double start, double end, int chord,
                             const PathElement* notch, int seamIndexToSet)
{
    // Template notches are left out only when the settings ask for the edge seam mode and
    // partFlags is set as well.
    const bool suppressed = Takeoff().edgeSeamMode != 0 && partFlags != 0;
    const double sweep = NormaliseAngle(end - start);
    beginSeamPath(LeftSide, CutLayer);
    if (seamIndexToSet == -1)
        seamIndexToSet = wrapperSeamChoice(r, start, end, before, after, chord);
    setPathTableIndex(seamIndexToSet);
    double allowance = 0;
    // A negative index names no table record, so the allowance comes from the seam reference in
    // use, otherwise from the record chosen.
    if (seamIndexToSet < 0) {
        allowance = seamValue(seamReferenceNumber, seamSide);
    } else {
        SeamRecordFacts record;
        SeamRecord(seamIndexToSet, record);
        allowance = record.allowance[0];
    }
    lineByPolar(before, start + 90);
    if (r <= 0) {
        if (!suppressed)
            AddTemplate(*this, notch);
        // At a sharp corner one leg shorter than the allowance is enough: with an allowance of 10,
        // legs of 8 and 50 mark the path as short.
        if ((before < allowance || after < allowance) && currentPath)
            currentPath->shortEdge = 1;
    } else if (chord) {
        if (!suppressed)
            AddTemplate(*this, notch);
        lineByPolar(2 * r * sind(sweep / 2), start + sweep / 2 + 90);
        if (!suppressed)
            AddTemplate(*this, notch);
    } else {
        arcBy(r, start, start + sweep, 0);
    }
    lineByPolar(after, start + sweep + 90);
    finishPath();
    // The value 4 lasts for one corner: the next sees 1, which still counts as set in the test for
    // suppressed notches. Other values stay.
    if (partFlags == 4)
        partFlags = 1;
}

// Adds up the developed length of legs and corner and compares it with one pair of limits for
// rounded corners, another for sharp ones. Legs of 40 and 50 with radius 0 total 90; under a
// length limit of 100 and an angle limit of 30, a sweep of 90 takes splitModeA.
int Item::wrapperSeamChoice(double r, double start, double end, double before, double after, int chord)
{
    const TakeoffSettings& takeoff = Takeoff();
    double total = before + after;
    double sweep = NormaliseAngle(end - start);
    double limit, angleLimit;
    int seam;
    if (r != 0) {
        total += chord ? 2 * r * sind(sweep / 2) : r * sweep * Pi / 180;
        limit = takeoff.splitValueB;
        angleLimit = takeoff.splitValueD;
        seam = takeoff.splitModeB;
    } else {
        limit = takeoff.splitValueA;
        angleLimit = takeoff.splitValueC;
        seam = takeoff.splitModeA;
    }
    // Short wrappers round sharp enough corners take the seam the settings name.
    return sweep > angleLimit && total < limit ? seam : -1;
}
