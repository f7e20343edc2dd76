#pragma once
// The drawing pane of the NC program window: the elements the reader built from a parsed program, drawn up
// to a current command, so that moving through the program's lines draws the cutting as it goes. Moves with
// the tool off take one colour; each cut its tool's colour, and the cutting tools CT and BT also the side of
// their kerf compensation, which computeSides works out once per program from the compensation commands
// and the winding of each cut. An element that repeats one already cut takes a colour of its own.

#include "windows/sheets/SheetView.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class NcProgramReader;
class PathElement;

// Compensation sides of the side list.
enum : int { NcSideCentre = 0, NcSideInside = 1, NcSideOutside = 2 };

// The earlier cut elements by the cell of their start point, for the retrace search: an element matches
// only one whose start lies within the unit tolerance, so the eight neighbouring cells of a cell no smaller
// than that tolerance hold every candidate the plain comparison could find.
class RetraceIndex {
public:
    explicit RetraceIndex(double tolerance);
    void add(PathElement* element);
    // Whether an element already added is the same as this one (PathElement::sameAs).
    bool holdsSame(const PathElement& element) const;
    void clear();

private:
    int64_t cellOf(double v) const;
    static uint64_t keyOf(int64_t cx, int64_t cy);

    double cell;
    std::unordered_map<uint64_t, std::vector<PathElement*>> cells;   // elements not owned
};

class NcProgramView : public SheetView {
public:
    static constexpr int ViewId = 512;

    // Adds a zoom tool (0) and a measure tool (1) and selects the zoom tool.
    NcProgramView(Window* parent, NcProgramReader* program, LayoutRule* rule, unsigned style, int id = ViewId);
    ~NcProgramView() override;

    // The window hands over a new program (not owned); answers the previous one.
    NcProgramReader* setProgram(NcProgramReader* program);
    NcProgramReader* program() const { return shownProgram; }
    // The side list for the current program, one entry per parsed command.
    void computeSides();
    int sideOf(int command) const;
    int sideCount() const { return static_cast<int>(sides.size()); }
    // The program shown, the extents those of all its elements without margins.
    void fitProgram();
    bool isProgramShown() const { return programShown; }
    // Draws up to the last command of the new line; the element range between the two lines is repainted.
    // Answers its screen rectangle, one pixel larger on each side (empty when it holds no element).
    IntRect showUpTo(int oldLine, int newLine);
    int currentCommand() const { return current; }
    void setCurrentCommand(int command) { current = command; }
    // The box of the elements first to last (both negative: all); the empty box at the origin for none.
    Extent elementsExtent(int first, int last) const;

    // The colour key of a tool-on command's tool for the side ("TC_CT_I"), or without the side (a pierce).
    static String toolColourKey(const char* toolName, int side, bool withSide);

    int paint(WindowMessage& m) override;
    int eraseBackground(WindowMessage& m) override;
    IntRect drawingRect() const override;
    int onToolNotify(ToolNotice& notice) override;
    // Draws the commands up to the command (0: the current one) within the world area.
    virtual void drawProgram(const Extent& area, int upTo);

    // Tests compare the indexed retrace search with the plain one, pixel for pixel.
    void setPlainRetraceSearch(bool plain) { plainRetraces = plain; }

private:
    NcProgramReader* shownProgram;   // not owned
    int current = -1;
    int rangeFirst = -1;
    int rangeLast = -1;
    bool programShown = false;
    bool plainRetraces = false;
    std::vector<int> sides;
};
