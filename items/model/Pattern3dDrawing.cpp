// How a model draws itself into a 3D view: an orthographic projection on the x-y plane of the turned model,
// fitted into the view's rectangle with an isotropic mapping, faces painted back to front (sorted by the z
// of a face point) in one colour or in bands by depth, then every entity. Kept apart from the model's
// logic: everything here needs a drawing context.

#include "items/model/Pattern3d.h"

#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "items/model/Item.h"
#include "items/model/View3DSettings.h"

#include <windows.h>

#include <algorithm>
#include <cmath>

namespace {

// The drawing's logical units across the larger side of the fitted box.
constexpr double LogicalSpan = 10000;

// A pen and a brush of one colour pushed for one drawing step, popped with the guard.
class PushedPenAndBrush {
public:
    PushedPenAndBrush(DrawContext& dc, Colour colour, bool withBrush)
        : dc(dc), pen(colour, 0, 0), brush(colour), withBrush(withBrush)
    {
        dc.pushPen(&pen);
        if (withBrush)
            dc.pushBrush(&brush);
    }
    ~PushedPenAndBrush()
    {
        if (withBrush)
            dc.popBrush();
        dc.popPen();
    }
    PushedPenAndBrush(const PushedPenAndBrush&) = delete;
    PushedPenAndBrush& operator=(const PushedPenAndBrush&) = delete;

private:
    DrawContext& dc;
    Pen pen;
    Brush brush;
    bool withBrush;
};

// The mapping a drawing replaces, put back by the guard.
class SavedMapping {
public:
    explicit SavedMapping(DrawContext& dc)
        : dc(dc), mode(dc.mapMode()), windowOrigin(dc.windowOrigin()), windowExtent(dc.windowExtent()),
          viewportOrigin(dc.viewportOrigin()), viewportExtent(dc.viewportExtent())
    {
    }
    ~SavedMapping()
    {
        dc.setMapMode(mode);
        dc.setWindowOrigin(windowOrigin);
        dc.setWindowExtent(windowExtent);
        dc.setViewportOrigin(viewportOrigin);
        dc.setViewportExtent(viewportExtent);
    }
    SavedMapping(const SavedMapping&) = delete;
    SavedMapping& operator=(const SavedMapping&) = delete;

private:
    DrawContext& dc;
    int mode;
    IntPoint windowOrigin, windowExtent, viewportOrigin, viewportExtent;
};

} // namespace

void Pattern3d::draw(View3DSettings& view, const IntRect* area)
{
    if (!view.drawTarget)
        return;
    DrawContext& dc = *view.drawTarget;
    if (owner) {
        view.itemDrawFlag = owner->drawsLinesInFlatViews();
        view.crossMarkEnd = owner->alternateDrawFlag();
        view.arrowMarkEnd = owner->effectiveDrawFlag();
    }
    view.drawnLabels.clear();
    const int savedView = view.viewCode;
    const int savedLines = view.drawLines;
    // A plan-only item shows its plan with its lines, whatever view was asked for.
    if (owner && owner->modelHintB && view.viewCode == ViewFree) {
        view.viewCode = ViewFront;
        view.drawLines = 1;
    }
    dc.begin();

    IntRect target;
    if (area) {
        const IntPoint a = dc.logicalToDevice(area->left, area->top);
        const IntPoint b = dc.logicalToDevice(area->right, area->bottom);
        target = IntRect(a.x, a.y, b.x, b.y);
    } else {
        const IntPoint size = dc.size();
        target = IntRect(0, 0, size.x, size.y);
    }
    const double dx = maxCorner.x - minCorner.x;
    const double dy = maxCorner.y - minCorner.y;
    const double dz = maxCorner.z - minCorner.z;
    const int w = target.width();
    const int dpiY = dc.dpiY();
    const int h = int(double(target.height()) * dc.dpiX() / (dpiY ? dpiY : 1));

    // A rectangle without area has nowhere to draw.
    if (w > 0 && h > 0) {
        double sx, sy;
        if (!owner || !owner->modelHintA || owner->modelDrawFlag()) {
            // Fitted by the diagonal: turning the model never takes it out of the picture.
            const double d = std::sqrt(dx * dx + dy * dy + dz * dz);
            const double m = std::min(w, h);
            sx = d * w / m;
            sy = d * h / m;
        } else {
            // A flat item: its x-y extents with a tenth to spare.
            const double k = std::max(dx / w, dy / h);
            sx = 1.1 * k * w;
            sy = 1.1 * k * h;
        }
        // A model without size (a single point, or nothing in it) is shown one unit wide.
        if (!(std::max(sx, sy) > 0) || !std::isfinite(std::max(sx, sy))) {
            sx = double(w) / std::min(w, h);
            sy = double(h) / std::min(w, h);
        }
        const double scale = LogicalSpan / std::max(sx, sy);
        view.scale = scale;
        const double fontScale = dc.fontScale();

        SavedMapping savedMapping(dc);
        // The background in device units: under the y-up mapping below, a rectangle's exclusive edge
        // would fall on the picture's top row and leave it unpainted.
        dc.setMapMode(MM_TEXT);
        dc.setWindowOrigin(IntPoint(0, 0));
        dc.setViewportOrigin(IntPoint(0, 0));
        dc.setTextColor(view.textColour);
        Brush back(view.backColour);
        dc.fillRect(target, &back);

        dc.setMapMode(MM_ISOTROPIC);
        const IntPoint origin(ClampToInt32((minCorner.x - (sx - dx) / 2) * scale),
                              ClampToInt32((minCorner.y - (sy - dy) / 2) * scale));
        const IntPoint extent(ClampToInt32(scale * sx), ClampToInt32(scale * sy));
        dc.setWindowOrigin(origin);
        dc.setWindowExtent(extent);
        // y grows upwards.
        dc.setViewportOrigin(IntPoint(target.left, target.bottom));
        dc.setViewportExtent(IntPoint(target.width(), target.top - target.bottom));

        if (view.drawFaces) {
            faces.setCondition(sortMode == 2 ? &Def3DFace::compareNormalZ : &Def3DFace::compareCentreZ);
            sortFaces();
        }
        dc.setBkMode(TRANSPARENT);
        if (view.drawFaces) {
            if (view.solidFaces)
                drawSolidFaces(view);
            else
                drawShadedFaces(view);
        } else if (view.drawLines && (view.viewCode == ViewFree || view.itemDrawFlag)) {
            drawFaceOutlines(view);
        }

        Font* font = nullptr;
        if (view.annotate) {
            font = view.font.createFont(&dc, fontScale);
            if (font)
                dc.pushFont(font);
        }
        {
            Pen pen(view.lineColour, 0, 0);
            dc.pushPen(&pen);
            for (Def3D* entity : entities)
                entity->draw(&view);
            dc.popPen();
        }
        if (font) {
            dc.popFont();
            delete font;
        }
    }

    dc.end();
    view.viewCode = savedView;
    view.drawLines = savedLines;
}

void Pattern3d::drawSolidFaces(View3DSettings& view)
{
    PushedPenAndBrush faceColour(*view.drawTarget, view.faceColour, true);
    for (Def3DFace* face : faces)
        face->draw(&view);
}

void Pattern3d::drawFaceOutlines(View3DSettings& view)
{
    PushedPenAndBrush lineColour(*view.drawTarget, view.lineColour, false);
    for (Def3DFace* face : faces)
        face->draw(&view);
}

void Pattern3d::drawShadedFaces(View3DSettings& view)
{
    const double threshold = shadingThreshold();
    auto key = [this](const Def3DFace* face) { return sortMode == 2 ? face->normal.z : face->centre.z; };
    int bands = 0;
    double last = -2147483647.0;
    for (const Def3DFace* face : faces) {
        if (std::fabs(key(face) - last) > threshold) {
            ++bands;
            last = key(face);
        }
    }
    if (bands == 0)
        bands = 1;
    const double step = 240.0 / bands;

    int hue = 0, lightness = 0, saturation = 0;
    RGBToHLS(view.faceColour.red(), view.faceColour.green(), view.faceColour.blue(), hue, lightness, saturation);
    last = -2147483647.0;
    double sum = 0;
    for (Def3DFace* face : faces) {
        if (std::fabs(key(face) - last) > threshold) {
            sum += step;
            last = key(face);
        }
        int r = 0, g = 0, b = 0;
        HLSToRGB(hue, 120, int(sum), r, g, b);
        PushedPenAndBrush band(*view.drawTarget, Colour(r, g, b), true);
        face->draw(&view);
    }
}
