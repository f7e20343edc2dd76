#include "tables/machines/PartListPreviewView.h"

#include "geometry/Part.h"

PartListPreviewView::PartListPreviewView(Window* parent, LayoutRule* rule, const DynPtrArray<Part>& list,
                                         const JobItem* item, int start, bool fitting, unsigned exStyle)
    : PartPreviewView(parent, rule, true, nullptr, false, false, exStyle), sheetFitting(fitting)
{
    jobItem = item;
    parts.appendAll(list);
    showPartAt(start, false);
}

PartListPreviewView::~PartListPreviewView() = default;

int PartListPreviewView::showPartAt(int at, bool keepBox)
{
    if (at < 0 || at >= parts.count())
        return 0;
    position = at;
    Part* source = parts.at(at);
    // A copy: the preview adds seam holes and takes leads off, the item's part stays as it is.
    setPart(source ? source->clone() : nullptr, true, jobItem, keepBox, true);
    return 1;
}

void PartListPreviewView::showNext()
{
    const int n = parts.count();
    if (n > 0)
        showPartAt(position < 0 ? 0 : (position + 1) % n, false);
}

void PartListPreviewView::showPrevious()
{
    const int n = parts.count();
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
