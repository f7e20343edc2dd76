/*
 * Draws a parsed NC program up to a current command and works out for each cut the side of its
 * kerf compensation. The reader is borrowed: setProgram swaps it and empties the side list,
 * computeSides fills that list again, and fitProgram sets the extents and switches the drawing on.
 * From then on showUpTo moves the current command and invalidates the rectangle of the elements
 * between two lines, and the paint that follows runs through the commands from the first one
 * again. RetraceIndex is built anew in each such run to find elements that repeat an earlier cut.
 */
#include "windows/sheets/NcProgramView.h"

#include "database/Database.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/GeometryHooks.h"
#include "geometry/PathElement.h"
#include "nc/NcProgramReader.h"
#include "plugins/common/PluginAbi.h"
#include "tables/machines/ColourTable.h"
#include "windows/sheets/MeasureTool.h"
#include "windows/sheets/ZoomTool.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

// The parsers' command codes the drawing acts on.
enum : int { NcToolOn = 2, NcToolOff = 3, NcKerf = 10, NcPierce = 19 };

// The tools whose cuts are told apart by their compensation side.
constexpr const char* NcSidedTools = "CT,BT";
// Indexed by the side constants, so the order has to stay centre, inside, outside.
constexpr const char* NcSideSuffixes[] = {"_C", "_I", "_O"};

Colour NcKeyColour(const char* key)
{
    return ColoursOf(GetDatabase()).colourByName(key);
}

// A missing command or text becomes an empty string, so toolColourKey gets no null name from the
// drawing.
const char* NcCommandText(const PplArgs* command)
{
    return command && command->text ? command->text : "";
}

} // namespace

// ------------------------------------------------------------------------------------------------
// RetraceIndex

RetraceIndex::RetraceIndex(double tolerance) : cell(std::max(tolerance, 1e-9) * 2) {}

// Rounds down rather than towards zero, which keeps the cells equally wide across the origin: with
// a cell of 0.02, -0.01 falls in cell -1 and 0.01 in cell 0.
int64_t RetraceIndex::cellOf(double v) const
{
    return static_cast<int64_t>(std::floor(v / cell));
}

// Two distant cells may share a key. That costs only extra candidates, because holdsSame still
// compares each one with sameAs.
uint64_t RetraceIndex::keyOf(int64_t cx, int64_t cy)
{
    return static_cast<uint64_t>(cx) * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(cy);
}

void RetraceIndex::add(PathElement* element)
{
    const Point3 s = element->startPoint();
    cells[keyOf(cellOf(s.x), cellOf(s.y))].push_back(element);
}

// Looks in the element's own cell and those around it, since two starts within the tolerance can
// lie on either side of a cell border. With a tolerance of 0.01 the cell is 0.02 wide, and starts
// at 0.0199 and 0.0201 fall in cells 0 and 1.
bool RetraceIndex::holdsSame(const PathElement& element) const
{
    const Point3 s = element.startPoint();
    const int64_t cx = cellOf(s.x), cy = cellOf(s.y);
    for (int64_t dx = -1; dx <= 1; ++dx)
        for (int64_t dy = -1; dy <= 1; ++dy) {
            auto found = cells.find(keyOf(cx + dx, cy + dy));
            if (found == cells.end())
                continue;
            for (PathElement* earlier : found->second)
                if (element.sameAs(*earlier))
                    return true;
        }
    return false;
}

void RetraceIndex::clear()
{
    cells.clear();
}

// ------------------------------------------------------------------------------------------------
// NcProgramView

NcProgramView::NcProgramView(Window* parent, NcProgramReader* program, LayoutRule* rule, unsigned style, int id)
    : SheetView(parent, rule, style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN), shownProgram(program)
{
    if (handle())
        SetWindowLongPtrA(handle(), GWLP_ID, id);
    // The order gives the tools their indexes, 0 for zoom and 1 for measure, which the program
    // window uses in its menu and commands.
    appendTool(new ZoomTool(this));
    appendTool(new MeasureTool(this));
    selectTool(0);
}

NcProgramView::~NcProgramView()
{
    sides.clear();
}

// The sides and the current command belong to the old program and go with it. Until computeSides
// has run, sideOf answers centre for each command; until a current command is set, nothing of the
// new program is drawn.
NcProgramReader* NcProgramView::setProgram(NcProgramReader* program)
{
    NcProgramReader* previous = shownProgram;
    shownProgram = program;
    sides.clear();
    current = -1;
    return previous;
}

int NcProgramView::sideOf(int command) const
{
    return command >= 0 && command < sideCount() ? sides[static_cast<size_t>(command)] : NcSideCentre;
}

// Works in two passes. The first gives each command the compensation state in force at that point;
// the second replaces the entry of each tool-on command with the side of its whole cut. It needs
// the reader's elements, so buildElements has to come first.
void NcProgramView::computeSides()
{
    sides.clear();
    if (!shownProgram)
        return;
    NcProgramReader& p = *shownProgram;
    const int count = p.commandCount();
    int state = 0;
    for (int i = 0; i < count; ++i) {
        const PplArgs* c = p.command(i);
        // The state holds until the next kerf command with a value; before the first one it is 0,
        // which means centre.
        if (c && c->code == NcKerf && c->count > 0 && c->values)
            state = static_cast<int>(c->values[0]);
        sides.push_back(state == 0 ? NcSideCentre : state == 2 ? NcSideInside : NcSideOutside);
    }
    for (int i = 0; i < count; ++i) {
        const PplArgs* on = p.command(i);
        if (!on || on->code != NcToolOn)
            continue;
        // The counts are indexed by the first pass's entries: k[0] uncompensated elements, k[1]
        // those under state 2, k[2] those under another state. A cut without a tool-off command
        // runs to the end of the program.
        int k[3] = {0, 0, 0};
        double area = 0;
        int j = i + 1;
        for (; j < count; ++j) {
            const PplArgs* c = p.command(j);
            if (c && c->code == NcToolOff)
                break;
            int first = 0, last = -1;
            p.commandElements(j, first, last);
            for (int e = first; e <= last; ++e) {
                ++k[sides[static_cast<size_t>(j)]];
                area += p.element(e)->areaTerm();
            }
        }
        // A side needs a strict majority over both other counts, so a tie such as 2 to 2 stays
        // centre. With counts of 0, 5 and 0 and a negative area, the cut ends up outside; with an
        // area of 0 or more, inside.
        int side = NcSideCentre;
        if (k[1] > k[0] && k[1] > k[2])
            side = NcSideOutside;
        else if (k[2] > k[0] && k[2] > k[1])
            side = NcSideInside;
        // The winding decides the side: on a clockwise cut (area 0 or more) a right-hand offset lies inside
        // and a left-hand one outside.
        if (side != NcSideCentre) {
            if (k[1] >= k[2])
                side = area >= 0 ? NcSideInside : NcSideOutside;
            else
                side = area >= 0 ? NcSideOutside : NcSideInside;
        }
        sides[static_cast<size_t>(i)] = side;
        i = j;
    }
}

// Until this has run once, painting draws neither axes nor program, because both wait for
// programShown.
void NcProgramView::fitProgram()
{
    programShown = true;
    const IntPoint noMargins(0, 0);
    setExtents(elementsExtent(-1, -1), false, &noMargins);
}

// Only two negative indexes together mean all elements. Otherwise the range is clamped to the
// program, and one that ends before it starts gives the empty box.
Extent NcProgramView::elementsExtent(int first, int last) const
{
    if (!shownProgram || shownProgram->elementCount() == 0)
        return Extent();
    if (first < 0 && last < 0) {
        first = 0;
        last = shownProgram->elementCount() - 1;
    }
    first = std::max(first, 0);
    last = std::min(last, shownProgram->elementCount() - 1);
    double minX = 999999999, minY = 999999999, maxX = -999999999, maxY = -999999999;
    bool any = false;
    for (int e = first; e <= last; ++e) {
        PathElement* element = shownProgram->element(e);
        element->computeExtent();
        const Extent& b = element->extent;
        minX = std::min(minX, b.min.x);
        minY = std::min(minY, b.min.y);
        maxX = std::max(maxX, b.max.x);
        maxY = std::max(maxY, b.max.y);
        any = true;
    }
    return any ? Extent::fromBounds(minX, minY, maxX, maxY) : Extent();
}

// Sets the current command first, so that the repaint caused by the invalidation already draws up
// to the new line. A negative new line means no command: the range back to the start is then
// erased and nothing is drawn over it.
IntRect NcProgramView::showUpTo(int oldLine, int newLine)
{
    if (!shownProgram)
        return IntRect();
    current = newLine < 0 ? -1 : shownProgram->commandRange(newLine, true);
    const int low = std::min(oldLine, newLine), high = std::max(oldLine, newLine);
    rangeFirst = shownProgram->commandRange(std::max(low, 0), false);
    rangeLast = shownProgram->commandRange(high, true);
    if (high < 0 || rangeLast < 0)
        return IntRect();
    int first = 0, last = -1, from = 0, to = -1;
    shownProgram->commandElements(rangeFirst, first, last);
    // Commands without elements take the range on to the next that has some, or back to the last that had.
    for (int c = rangeFirst; c <= rangeLast && first > last; ++c)
        shownProgram->commandElements(c, first, last);
    shownProgram->commandElements(rangeLast, from, to);
    for (int c = rangeLast; c >= rangeFirst && from > to; --c)
        shownProgram->commandElements(c, from, to);
    if (first > last || from > to)
        return IntRect();
    IntRect r = transform.rectToScreen(elementsExtent(first, to), true);
    r = IntRect(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
    // Erased as well: a step back takes elements out of the picture.
    invalidate(&r, true);
    return r;
}

// For example CT with side 1 gives TC_CT_I, the same tool without the side TC_CT_C, and a tool
// that is not sided, such as PT, just TC_PT.
String NcProgramView::toolColourKey(const char* toolName, int side, bool withSide)
{
    String key("TC_");
    key.append(toolName);
    if (toolName && *toolName && std::strstr(NcSidedTools, toolName))
        key.append(NcSideSuffixes[withSide && side >= 0 && side <= 2 ? side : 0]);
    return key;
}

// Leaves a twentieth of the client area free on each side, 45 pixels left and right at a width of
// 900.
IntRect NcProgramView::drawingRect() const
{
    const IntRect c = clientArea();
    const int dx = (c.right - c.left) / 20, dy = (c.bottom - c.top) / 20;
    return IntRect(c.left + dx, c.top + dy, c.right - dx, c.bottom - dy);
}

int NcProgramView::onToolNotify(ToolNotice& notice)
{
    if (notice.opcode == OpOnSheet)
        return shownBox.contains(notice.point) ? 1 : 0;
    return 0;
}

// The axes and the frame round the extents are drawn with the background, so they lie beneath the
// program. The answer 1 tells Windows that the erasing is done.
int NcProgramView::eraseBackground(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 1;
    IntRect client;
    clientRect(client);
    Brush back(NcKeyColour("NC_SH"));
    dc->fillRect(client, &back);
    if (programShown) {
        Pen axes(NcKeyColour("NC_UR"), PS_SOLID, 1);
        dc->pushPen(&axes);
        const IntPoint origin = transform.worldToScreen(0, 0);
        dc->moveTo(IntPoint(origin.x, client.top));
        dc->lineTo(IntPoint(origin.x, client.bottom));
        dc->moveTo(IntPoint(client.left, origin.y));
        dc->lineTo(IntPoint(client.right, origin.y));
        const IntRect box = transform.rectToScreen(extents, false);
        dc->moveTo(IntPoint(box.left, box.top));
        dc->lineTo(IntPoint(box.right, box.top));
        dc->lineTo(IntPoint(box.right, box.bottom));
        dc->lineTo(IntPoint(box.left, box.bottom));
        dc->lineTo(IntPoint(box.left, box.top));
        dc->popPen();
    }
    return 1;
}

int NcProgramView::paint(WindowMessage& m)
{
    if (programShown) {
        Extent area = visibleWorldBox();
        if (const auto* ps = reinterpret_cast<const PAINTSTRUCT*>(m.lParam))
            area = transform.screenRectToWorld(
                IntRect(ps->rcPaint.left, ps->rcPaint.top, ps->rcPaint.right, ps->rcPaint.bottom), true);
        drawProgram(area, 0);
    }
    if (SheetViewTool* tool = currentTool())
        tool->paint(drawContext());
    return 1;
}

// Runs from the first command even when a small area is repainted, because the pen in force and
// the cuts already finished follow from the commands before it. One pen stays on the context's
// stack throughout, the move pen or the pen of the current cut.
void NcProgramView::drawProgram(const Extent& area, int upTo)
{
    DrawContext* dc = drawContext();
    const int limit = upTo == 0 ? current : upTo;
    if (!dc || !shownProgram || limit < 0)
        return;
    NcProgramReader& p = *shownProgram;
    transform.drawContext = dc;
    auto moves = std::make_unique<Pen>(NcKeyColour("TC_MV"), PS_SOLID, 1);
    std::unique_ptr<Pen> cutPen;
    Pen retraced(NcKeyColour("PC_DP"), PS_SOLID, 1);
    const Colour textColour = NcKeyColour("TC_PT");
    Colour cutColour(0, 0, 0);
    dc->pushPen(moves.get());
    bool inCut = false;
    // The finished cuts, searched for retraces; the current cut joins them when its tool goes off.
    RetraceIndex finished(UnitTolerance());
    std::vector<PathElement*> finishedPlain;
    std::vector<PathElement*> currentCut;
    auto isRetrace = [&](const PathElement& e) {
        if (!plainRetraces)
            return finished.holdsSame(e);
        for (PathElement* earlier : finishedPlain)
            if (e.sameAs(*earlier))
                return true;
        return false;
    };
    // The old pen leaves the context before the assignment to cutPen destroys it; a pen still
    // selected must not be deleted.
    auto replacePen = [&](std::unique_ptr<Pen> pen) {
        dc->popPen();
        dc->pushPen(pen.get());
        cutPen = std::move(pen);
    };
    const int last = std::min(limit, p.commandCount() - 1);
    for (int i = 0; i <= last; ++i) {
        const PplArgs* c = p.command(i);
        const int code = c ? c->code : 0;
        if (code == NcToolOn || code == NcPierce) {
            const String key = toolColourKey(NcCommandText(c), sideOf(i), code == NcToolOn);
            cutColour = NcKeyColour(key.c_str());
            replacePen(std::make_unique<Pen>(cutColour, PS_SOLID, 1));
            if (code == NcToolOn)
                inCut = true;
        }
        int first = 0, lastElement = -1;
        p.commandElements(i, first, lastElement);
        for (int e = first; e <= lastElement; ++e) {
            PathElement* element = p.element(e);
            dc->setTextColor(element->kind == KindConnector ? textColour : cutColour);
            // Decided and recorded before the area test below, so that a retrace keeps its colour
            // when the element it repeats lies outside the repainted area. The current cut is not
            // searched, so an element is not compared with others of its own cut.
            const bool repeat = inCut && isRetrace(*element);
            if (!repeat)
                currentCut.push_back(element);
            element->computeExtent();
            if (!element->extent.intersects(area) && !area.contains(element->startPoint()))
                continue;
            if (repeat) {
                dc->pushPen(&retraced);
                transform.drawObject(element);
                dc->popPen();
            } else {
                transform.drawObject(element);
            }
        }
        // A pierce ends here too: it has no tool-off command of its own, so its colour lasts for
        // its own elements only.
        if (code == NcToolOff || code == NcPierce) {
            dc->popPen();
            dc->pushPen(moves.get());
            for (PathElement* e : currentCut) {
                finished.add(e);
                finishedPlain.push_back(e);
            }
            currentCut.clear();
            inCut = false;
        }
    }
    dc->popPen();
}
