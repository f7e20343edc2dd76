/*
 * Steps a part preview through a list of parts and, when asked, lays the outlines of a sheet
 * fitting over it. showNext and showPrevious choose a position, showPartAt hands the base view a
 * clone of that part and fills the fitted outlines anew, and paint draws them after the base
 * picture. InstallPartPreviewViews puts the function that creates such a view into the shared
 * hooks.
 */
#include "tables/machines/PartListPreviewView.h"

#include "database/Database.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "geometry/ElementIterator.h"
#include "geometry/Island.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "foundation/CursorList.h"
#include "tables/machines/ColourTable.h"

#include <windows.h>

#include <vector>

PartListPreviewView::PartListPreviewView(Window* parent, LayoutRule* rule, const DynPtrArray<Part>& list,
                                         const JobItem* item, int start, bool fitting, unsigned exStyle)
    : PartPreviewView(parent, rule, true, nullptr, false, false, exStyle), sheetFitting(fitting)
{
    jobItem = item;
    parts.appendAll(list);
    // The base was built without a part because the list is filled only here. A start outside the
    // list leaves the position at -1 and the preview empty.
    showPartAt(start, false);
}

PartListPreviewView::~PartListPreviewView()
{
    fitted.deleteAllObjects();
}

int PartListPreviewView::showPartAt(int at, bool keepBox)
{
    if (at < 0 || at >= parts.count())
        return 0;
    position = at;
    Part* source = parts.at(at);
    // A copy: the preview adds seam holes and takes leads off, the item's part stays as it is.
    setPart(source ? source->clone() : nullptr, true, jobItem, keepBox, true);
    // These outlines were made for the part shown before, so they go even when no new fitting
    // follows.
    fitted.deleteAllObjects();
    Part* shown = shownPart();
    if (sheetFitting && shown && jobItem && ThePartPreviewHooks().fitPartOnSheet)
        ThePartPreviewHooks().fitPartOnSheet(*shown, jobItem, 0, fitted);
    return 1;
}

int PartListPreviewView::paint(WindowMessage& m)
{
    const int answer = PartPreviewView::paint(m);
    DrawContext* dc = fitted.isEmpty() ? nullptr : drawContext();
    if (!dc)
        return answer;
    dc->begin();
    Pen pen(ColoursOf(GetDatabase()).colourByName("PC_SL"), PS_DOT, 1);
    dc->pushPen(&pen);
    for (Part* outline : fitted) {
        if (!outline)
            continue;
        for (Island* island : outline->islands) {
            ElementIterator it(MaskContour, island);
            if (!island || !it.isValid())
                continue;
            // The polyline opens with the start point of the first element; each element then adds
            // its own points, until advance answers true.
            std::vector<IntPoint> points{transform.worldToScreen(it.element()->startPoint())};
            do {
                CursorList<Point3> corners;
                it.element()->appendPoints(corners);
                for (const Point3& corner : corners)
                    points.push_back(transform.worldToScreen(corner));
            } while (!it.advance());
            dc->polyline(points.data(), int(points.size()));
        }
    }
    dc->popPen();
    dc->end();
    return answer;
}

void PartListPreviewView::showNext()
{
    const int n = parts.count();
    // With 3 parts, position 2 goes to (2 + 1) % 3 = 0. From -1, where nothing has been shown yet,
    // it goes to the first part.
    if (n > 0)
        showPartAt(position < 0 ? 0 : (position + 1) % n, false);
}

void PartListPreviewView::showPrevious()
{
    const int n = parts.count();
    // Both 0 and -1 go to the last part, which is position 2 of 3.
    if (n > 0)
        showPartAt(position <= 0 ? n - 1 : position - 1, false);
}

namespace {

PartListPreview* CreatePartListPreview(Window* parent, LayoutRule* rule, unsigned exStyle, const DynPtrArray<Part>& parts,
                                       const JobItem* jobItem, int start, int sheetFitting)
{
    return new PartListPreviewView(parent, rule, parts, jobItem, start, sheetFitting != 0, exStyle);
}

} // namespace

void InstallPartPreviewViews()
{
    ThePartPreviewHooks().createPartListPreview = &CreatePartListPreview;
}
