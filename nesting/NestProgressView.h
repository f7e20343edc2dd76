#pragma once
// The client area of the automatic nesting window: the sheet in work with its usable area and layouts, a
// one-line status bar on top, and overlays the nesting code pushes (candidates, rasters, placements). The
// nesting runs on a worker thread, so every request reaches the view as a message sent to its window; the
// senders below do nothing when the view has no window, and nesting code calls them freely.

#include "foundation/String.h"
#include "geometry/DrawingView.h"
#include "nesting/NestRaster.h"

#include <cstdint>
#include <memory>
#include <vector>

class PartCandidate;
class Sheet;
struct SheetPlacement;

// Messages of the view (wParam, lParam in the comments).
enum : unsigned {
    MsgNestDrawOption = 32817,    // colour, NestSearchOption*
    MsgNestRedraw = 32818,        // 0, 0
    MsgNestDrawPart = 32819,      // colour, Part*
    MsgNestSetSheet = 32820,      // 0, Sheet* or none
    MsgNestSetStatus = 32821,     // 0, const char*
    MsgNestSetExtents = 32822,    // Extent* inner, Extent* sheet
    MsgNestOverlay = 32828,       // 1 and NestOverlay* (push), or 0 and NestOverlay** receiving the popped one
    MsgNestOrientation = 32829    // 0, nesting corner
};

// What the search strategy shows of one option: the candidate in its quad at the part-box corner, once per
// copy a step further up.
struct NestSearchOption {
    PartCandidate* candidate = nullptr;   // not owned
    int32_t quad = 0;
    CellPosition corner{0, 0};
    int32_t copies = 1;
    int32_t step = 0;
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

class NestProgressView : public DrawingView {
public:
    explicit NestProgressView(Window* parent, LayoutRule* rule = nullptr);
    ~NestProgressView() override;

    // The process-wide current view while an automatic nesting window exists; none otherwise.
    static NestProgressView* current();
    static void setCurrent(NestProgressView* view);

    int paint(WindowMessage& m) override;
    IntRect drawingRect() const override;

    const String& statusText() const { return status; }
    int overlayCount() const { return int(overlays.size()); }
    Sheet* sheetShown() const { return sheet; }
    int nestingCorner() const { return corner; }
    // Set by the owner when its run was stopped: redraw requests then only invalidate.
    bool runStopped = false;

    // The message handlers (public for the senders' tests).
    int onDrawOption(WindowMessage& m);
    int onRedraw(WindowMessage& m);
    int onDrawPart(WindowMessage& m);
    int onSetSheet(WindowMessage& m);
    int onSetStatus(WindowMessage& m);
    int onSetExtents(WindowMessage& m);
    int onOverlay(WindowMessage& m);
    int onOrientation(WindowMessage& m);

private:
    void drawStatusBar();
    void drawCandidate(PartCandidate& candidate, int quad, const CellPosition& at, uint32_t colour);
    void drawRaster(const NestRaster& raster, int32_t x, int32_t y, uint32_t colour);
    int statusHeight() const;

    String status;
    Extent sheetArea;
    Sheet* sheet = nullptr;                             // not owned
    std::vector<NestOverlay*> overlays;                 // not owned: the pushers keep them until popped
    int corner = 0;
};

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
