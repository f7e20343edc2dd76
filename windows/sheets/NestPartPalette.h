#pragma once
// The side bar of the nest window with the job parts of the shown material and gauge still to be nested:
// one square cell per part with its picture, remaining quantity, size and item name, largest first.
// Clicking a cell, or dragging it out of the bar, asks the window to place the part on its sheet; the
// palette itself places nothing, so the view's quantity rule covers every placement.

#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"
#include "controls/Panel.h"

#include <functional>
#include <vector>

class Job;
class JobPart;
class NestOptions;
class NestPartList;

// The palette's message to its window: lParam the part's index in the shown parts.
constexpr unsigned MsgPartChosen = 0x803A;

enum : int { CmdPaletteUnlimited = 11000, CmdPaletteNoneLeft = 11001, CmdPaletteProperties = 11002 };

class NestPartPalette : public Panel {
public:
    // The width of a text in pixels, for the text fitting below.
    using TextWidth = std::function<int(const char*)>;

    NestPartPalette(Window* parent, Job* job);
    ~NestPartPalette() override;

    void setMaterial(int material, int gauge);
    int material() const { return shownMaterial; }
    int gauge() const { return shownGauge; }
    void setQuantityOnly(bool on);
    bool quantityOnly() const { return onlyWithQuantity != 0; }
    void refill();
    // 1 when the part's cell was only repainted; insertions and removals lay the bar out again.
    int updatePart(JobPart* part);
    // The part and, in shape nesting with equal parts collected, the shown parts equal to it; answers how
    // many equals were added.
    int collectEquals(JobPart* part, NestPartList& list, const NestOptions* options);
    // 3 x gap plus the largest smaller side of the shown parts with a quantity left.
    double largestShortSide(double gap);
    bool accepts(JobPart* part) const;

    int shownCount() const { return shown.count(); }
    JobPart* shownPart(int index) const { return shown.at(index); }
    int cellCount() const { return static_cast<int>(cells.size()); }
    // Sends the part message to the window; its cell is repainted when the window placed it.
    int choosePart(int index);
    template <class T, class U> void onPartChosen(T* target, int (U::*handler)(WindowMessage&))
    {
        addHandler(target, handler, MsgPartChosen);
    }

    // --- the cells' geometry and texts
    IntPoint cellSize() const { return cell; }
    bool isColumn() const { return column; }
    // The cell's rectangle in the client area, by its place among the cells.
    IntRect cellRect(int cellIndex) const;
    // The shown part under a client point, -1 none.
    int partAt(const IntPoint& p) const;
    // "x%i" of the remaining quantity, or the unlimited text for an unlimited part.
    static String quantityText(const JobPart& part);
    // "%s x %s" with as many decimals as fit beside the quantity text, down to one.
    static String sizeText(double width, double height, int decimals, int contentWidth, int quantityWidth,
                           const TextWidth& measure);
    // The text itself when it fits, else a head, "..." and the part from the last '-' on; *fits 1 when the
    // result fits the width.
    static String shortenText(const String& text, int width, const TextWidth& measure, int* fits);
    // Where a part of this diagonal goes among shown parts of these diagonals: before the first whose
    // truncated diagonal is smaller; -1 at the end.
    static int insertIndex(const std::vector<double>& shownDiagonals, double diagonal);
    static double diagonalOf(JobPart& part);
    // The no-material text when no material is chosen, the nothing-to-nest text when it has no cells; empty
    // otherwise.
    String emptyText() const;
    // The text of a cell menu's command (CmdPaletteUnlimited, CmdPaletteNoneLeft, CmdPaletteProperties).
    static String menuText(int command);

    int pressedPart() const { return pressed; }

    // Window operations.
    int paint(WindowMessage& m) override;
    int onSize(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onMouseMove(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;
    int onMessage(WindowMessage& m) override;
    int onCommand(WindowMessage& m) override;
    void convertPoint(IntPoint& out, const IntPoint& offered) override;
    void defaultBarSize(IntPoint& out, int orientation) override;
    int tooltipText(String& out, const IntPoint& point) override;

private:
    void filter();
    void recomputeLayout();
    void drawCell(struct HDC__* dc, int partIndex, const IntRect& r, bool raised);
    void invalidatePart(int partIndex);
    int cellOfPart(int partIndex) const;
    void endPress();
    void showMenu(const IntPoint& client);
    // The item properties on the part's item, opened on the part; after OK the item's parts are updated.
    int editProperties(JobPart* part);

    Job* job;                          // not owned
    int shownMaterial = -1;
    int shownGauge = -1;
    int onlyWithQuantity = 0;
    DynPtrArray<JobPart> all{false};
    DynPtrArray<JobPart> shown{false};
    std::vector<int> cells;            // indexes into shown
    bool column = true;
    IntPoint cell;
    int visible = 1;
    int layoutValid = 0;
    int scrollAt = 0;
    int pressed = -1;
    int buttonDown = 0;
    int pressedLook = 0;
    int pressButton = 0;
    int menuPart = -1;
};
