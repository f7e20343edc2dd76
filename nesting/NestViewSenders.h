#pragma once
// What the nesting code sends to the automatic nesting window's view, without any window header: the
// view's messages, the records they carry and the senders. The nesting runs on a worker thread, so every
// request reaches the view as a message sent to its window; each sender does nothing when the view has no
// window, and nesting code calls them freely (with no view at all too).

#include "foundation/Point3.h"
#include "foundation/String.h"
#include "nesting/NestRaster.h"

#include <cstdint>
#include <memory>
#include <vector>

class NestProgressView;
class Part;
class PartCandidate;
class Sheet;
struct SheetPlacement;

// Messages of the view (wParam, lParam in the comments).
enum : unsigned {
    MsgNestDrawOption = 32817,    // colour, NestSearchOption*
    MsgNestRedraw = 32818,        // 0, 0
    MsgNestDrawPart = 32819,      // colour, Part*
    MsgNestSetSheet = 32820,      // 0, Sheet* or none
    MsgNestSetStatus = 32821,     // String* receiving the text shown before (or none), const char*
    MsgNestSetExtents = 32822,    // Extent* inner, Extent* sheet
    MsgNestDrawRaster = 32823,    // colour, NestRasterDrawing*
    MsgNestDrawCell = 32824,      // colour, NestCellDrawing*
    MsgNestOverlay = 32828,       // 1 and NestOverlay* (push), or 0 and NestOverlay** receiving the popped one
    MsgNestOrientation = 32829    // 0, nesting corner
};

// What the search strategy shows of one option: the candidate in its quad at the part-box corner, once per
// copy a step further up.
struct NestSearchOption {
    PartCandidate* candidate = nullptr;   // not owned
    int32_t quad = 0;
    RasterPosition corner{0, 0};
    int32_t copies = 1;
    int32_t step = 0;
};

// A raster drawn at once in the debug view: its spans as lines at the cell offset; direction 1 swaps the
// axes (a column raster seen in its row raster's frame).
struct NestRasterDrawing {
    const NestRaster* raster = nullptr;   // not owned
    int32_t x = 0;
    int32_t y = 0;
    int32_t direction = 0;
};

// One cell drawn at once as a 4-pixel square at its world point.
struct NestCellDrawing {
    int32_t x = 0;
    int32_t y = 0;
    double cellSize = 1.0;
};

struct NestOverlay {
    enum : int32_t { CandidateAt = 0, OutlineCopy = 1, QuadFirst = 6, QuadLast = 9, Raster = 10, Placements = 11 };

    PartCandidate* candidate = nullptr;                          // not owned: kinds 0, 1, 6 to 9
    const NestRaster* raster = nullptr;                          // not owned: kind 10
    const std::vector<std::unique_ptr<SheetPlacement>>* list = nullptr;   // not owned: kind 11
    int32_t kind = CandidateAt;
    uint32_t colour = 0xFFFFFF;
    int32_t x = 0;
    int32_t y = 0;
    int32_t quad = 0;
};

// The process-wide current view (NestProgressView::current) for code that includes no window header.
NestProgressView* CurrentNestView();
void SetCurrentNestView(NestProgressView* view);
// How the senders find a view's window: the view class answers it (nesting/windows/NestProgressView.h)
// and installs it when a view is made; without it nothing is sent.
void SetNestViewWindowOf(void* (*windowOf)(NestProgressView* view));

// --- senders: each does nothing without a view or without its window
// Sets the status text; answers the text shown before (empty without a window).
String NestViewSetStatus(NestProgressView* view, const char* text);
String NestStatusPrintf(NestProgressView* view, const char* format, ...);
// Pushes an overlay (kept alive by the caller until popped) and redraws when asked; answers the count.
int NestViewPushOverlay(NestProgressView* view, NestOverlay* overlay, bool redraw);
// The last overlay, handed back to the caller; none from an empty list or without a window.
NestOverlay* NestViewPopOverlay(NestProgressView* view);
void NestViewRedraw(NestProgressView* view);
void NestViewDrawPart(NestProgressView* view, uint32_t colour, const Part* part);
void NestViewSetSheet(NestProgressView* view, Sheet* sheet);
void NestViewSetExtents(NestProgressView* view, const Extent& inner, const Extent& sheetExtent);
void NestViewDrawOption(NestProgressView* view, uint32_t colour, const NestSearchOption& option);
void NestViewSetOrientation(NestProgressView* view, int nestingCorner);
