// The drawing of island paths, islands and their gaps through a view.

#include "foundation/Colour.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/DrawingColours.h"
#include "geometry/GapSet.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/ViewTransform.h"

#include <memory>

namespace {

// Pens the drawing selects for a while: each one pushed on the context and popped again before it goes.
class SelectedPen {
public:
    explicit SelectedPen(DrawContext* dc) : dc(dc) {}
    ~SelectedPen() { release(); }
    SelectedPen(const SelectedPen&) = delete;
    SelectedPen& operator=(const SelectedPen&) = delete;

    // The old pen is popped before the new one is pushed, so an object of this class holds at most
    // one place on the context's pen stack.
    void select(Colour colour, int width)
    {
        release();
        pen = std::make_unique<Pen>(colour, 0, width);
        dc->pushPen(pen.get());
    }
    void release()
    {
        // The pen leaves the context before it is destroyed; the other order would leave the
        // context holding a dead pen. A second release finds no pen and pops nothing.
        if (pen)
            dc->popPen();
        pen.reset();
    }
    bool held() const { return pen != nullptr; }

private:
    DrawContext* dc;
    std::unique_ptr<Pen> pen;
};

// A path's colour key: the first two letters of its tool layer; the cutting layer adds the island's kind.
String ColourKey(const IslandPath& path, const char* cuttingSuffix)
{
    String key(path.name);
    if (key.length() > 2)
        key.keepRange(1, 2);
    // Only here does the suffix count: a path named "CT" on an inner island gives "CT_I", while
    // "NT0" gives plain "NT" on every kind of island.
    if (key.equalsNoCase("CT"))
        key.append(cuttingSuffix);
    return key;
}

// The draw tests of a draw mask.
enum : int { DrawSelectable = 0x1, DrawLocked = 0x2, DrawLayerColours = 0x200 };

} // namespace

// ------------------------------------------------------------------------------------------------
// Paths and gaps

void IslandPath::drawElements(ViewTransform& view, const Extent* clip, const Point3* offset)
{
    for (PathElement* element : elements)
        if (element)
            element->draw(view, clip, offset);
}

void IslandPath::drawLabels(ViewTransform& view, int)
{
    for (PathElement* element : elements)
        if (element)
            element->drawLabel(view);
}

void Gap::draw(ViewTransform& view, const Extent* clip)
{
    // Marks are skipped because cutGap puts one into the list merely to part the contour copies
    // from the lead pieces.
    for (PathElement* element : elements)
        if (element && element->kind != KindMark)
            element->draw(view, clip, nullptr);
}

void GapSet::draw(ViewTransform& view, const Extent* clip)
{
    for (Gap* gap : gaps)
        if (gap)
            gap->draw(view, clip);
}

// ------------------------------------------------------------------------------------------------
// Islands

bool Island::layerColour(int mask, Colour& colour)
{
    // On this early return the colour is left as it was, so a caller may use it only after an
    // answer of true.
    if (layer <= 0 || !(mask & DrawLayerColours))
        return false;
    auto colourOf = TheGeometryHooks().layerColour;
    return colourOf && colourOf(layer, colour);
}

void Island::draw(ViewTransform* view, const Extent* clip, const DrawingColours* colourTable, int showLeads,
                  int showGaps, int mask)
{
    DrawOptions options(view, clip, colourTable);
    options.showLeads = showLeads;
    options.showGaps = showGaps;
    options.mask = mask;
    drawWithOptions(options);
}

int Island::drawLabels(ViewTransform& view, int mode)
{
    for (IslandPath* path : paths)
        if (path)
            path->drawLabels(view, mode);
    return 1;
}

void Island::drawWithOptions(const DrawOptions& options)
{
    if (!options.view)
        return;
    ViewTransform& view = *options.view;
    // An island on a layer below 1 passes untested. Otherwise one pair must match: a locked layer
    // that is not selectable is drawn only when the mask has 0x2, whatever its other bits say.
    if (layer >= 1 && !((isSelectable() && (options.mask & DrawSelectable)) || (layerLocked() && (options.mask & DrawLocked))))
        return;
    ViewDrawingScope scope(view);
    DrawContext* dc = scope.context();
    if (!dc)
        return;

    ExtentKeeper keeper(*this);
    Extent box;
    extents(box, MaskAllPaths);
    // Declared after the drawing scope, so it is destroyed first and its pen is popped while the
    // scope still stands.
    SelectedPen islandPen(dc);
    Colour layerPenColour;
    // A layer colour covers the whole island with one pen; the colour keys of the single paths are
    // then not looked up at all.
    bool byLayer = layerColour(options.mask, layerPenColour);
    if (byLayer)
        islandPen.select(layerPenColour, 1);
    // The box must cover the repeats before the clip test: 3 pieces at a step of 50 raise its top
    // by 100, so an island whose first piece lies below the clip can still be drawn.
    if (options.repeatCount > 1)
        box.max.y += (options.repeatCount - 1) * options.repeatStep;
    if (options.clip && !box.intersects(*options.clip))
        return;

    Colour gapColour = options.colourTable ? options.colourTable->colourByName("ST") : dc->bkColor();
    const char* suffix = kind == IslandInner ? "_I" : kind == IslandOpen ? "_C" : "_O";
    Colour textBefore = dc->textColor();

    if (layerShown()) {
        SelectedPen pathPen(dc);
        String previousKey;
        bool anyKey = false;
        for (IslandPath* path : paths) {
            if (!path || path->processKind == ProcessExtension)
                continue;
            if (path->isLeadPiece() && !options.showLeads)
                continue;
            if (!byLayer && options.colourTable) {
                String key = ColourKey(*path, suffix);
                // Neighbouring paths with the same key share one pen. The flag makes the first
                // path select its pen whatever its key is.
                if (!anyKey || !key.equals(previousKey)) {
                    Colour colour = options.colourTable->colourByName(key.c_str());
                    pathPen.select(colour, 1);
                    dc->setTextColor(colour);
                    previousKey = key;
                    anyKey = true;
                }
            }
            path->drawElements(view, options.clip, nullptr);
            for (int copy = 1; copy < options.repeatCount; ++copy) {
                // The extra pen tells the repeated pieces from the first one.
                if (copy == 1 && options.extraPen)
                    dc->pushPen(options.extraPen);
                Point3 shift(0, copy * options.repeatStep, 0);
                path->drawElements(view, options.clip, &shift);
            }
            // This matches the push at copy 1, which has happened whenever the count is above 1.
            // The extra pen must go before the next path selects its own, since that pops whatever
            // lies on top.
            if (options.repeatCount > 1 && options.extraPen)
                dc->popPen();
        }
    }

    if (options.showGaps && gaps && gaps->gaps.count() > 0) {
        // Gaps without pieces are still mere records of centre and width. The first one stands for
        // the set; relayoutGaps replaces the Gap objects, so this pointer must not be used after
        // it.
        Gap* first = gaps->gaps.at(0);
        if (first && first->elements.isEmpty())
            relayoutGaps();
        SelectedPen gapPen(dc);
        gapPen.select(gapColour, 3);
        gaps->draw(view, options.clip);
    }

    // A negative overcut stops short of the start: the stretch left uncut is wiped out in the background.
    if (options.showLeads && lead.overcut < 0) {
        // The extension paths were passed over in the loop above; drawn last and 3 wide, the wipe
        // covers what already lies there.
        SelectedPen wipePen(dc);
        wipePen.select(dc->bkColor(), 3);
        for (IslandPath* path : paths)
            if (path && path->processKind == ProcessExtension)
                path->drawElements(view, options.clip, nullptr);
    }
    // The loop over the paths sets the text colour along with each pen, and no pen pop undoes
    // that.
    dc->setTextColor(textBefore);
}
