#pragma once
// The slice lines of the editor's slice mode and what the slice command does with them, free of windows:
// the graph that says which line ends on which (so that a line is cut after the ones it ends on), meeting
// two lines at a corner, merging overlapping collinear lines and chaining lines end to start, and cutting
// the parts of a list into pieces along the lines, with a seam's allowances as an overlap between pieces.
//
// A slice line is a line element whose label says how it was made: "v" and "h" full-length vertical and
// horizontal lines, "m" a line taken from a layer, "f" drawn by hand, "a" radial; a line may also have no
// label.

#include "foundation/DynPtrArray.h"
#include "foundation/Point3.h"

#include <cstdint>
#include <memory>
#include <vector>

class Part;
class PathElement;

constexpr int SliceNodeId = 999;

// A layer offered for slice lines: values [0] its islands are shown in slice mode, [1] its lines become
// slice lines, [2] the layer's kind when the entry was made. The accessors work at the cursor.
class SliceLayerChoice {
public:
    SliceLayerChoice(int32_t layer, int32_t ordinal, int32_t kind) : layer(layer), ordinal(ordinal)
    {
        values = {0, 0, kind};
    }
    // 0 at or past the end.
    int32_t valueAtCursor() const { return cursor >= 0 && cursor < static_cast<int>(values.size()) ? values[cursor] : 0; }
    // Replaces the value at the cursor, or appends it at the end.
    void setAtCursor(int32_t value)
    {
        if (cursor >= 0 && cursor < static_cast<int>(values.size()))
            values[cursor] = value;
        else
            values.push_back(value);
    }
    // Answers the old cursor; moves it only when asked.
    int setCursor(int index, bool move)
    {
        const int old = cursor;
        if (move)
            cursor = index;
        return old;
    }
    bool shown() const { return values.size() > 0 && values[0] != 0; }
    bool givesLines() const { return values.size() > 1 && values[1] != 0; }
    int32_t kind() const { return values.size() > 2 ? values[2] : 0; }

    int cursor = 0;
    std::vector<int32_t> values;
    int32_t layer = 0;
    int32_t ordinal = 0;
};

// One slice line in the link graph. The graph holds pointers to the lines; it is rebuilt whenever the
// lines change, never stored.
class SliceNode {
public:
    // Before the first child with a smaller key, else last; the child remembers this node in its first
    // free parent slot (two are kept).
    void addChild(SliceNode* child, double childKey);
    // 999 answers the first child.
    SliceNode* findChild(int childId);
    bool hasChild(const SliceNode* child) const;
    bool hasParent() const { return parents[0] || parents[1]; }
    // Whether the node takes part in a link: it has a child or a parent.
    bool isLinked() const { return hasParent() || !children.empty(); }

    int id = SliceNodeId;
    int cursor = -1;
    double key = 0;
    std::vector<SliceNode*> children;   // not owned; by key, larger first
    PathElement* line = nullptr;        // not owned
    SliceNode* parents[2] = {};
};

class SliceGraph {
public:
    SliceNode* nodeOf(const PathElement* line) const;
    // The line's node, made when missing; under the parent with the key unless it is a child there already.
    SliceNode* link(PathElement* line, SliceNode* parent = nullptr, double key = 0);
    // Each child forgets the node and goes under the node's first parent when it has one; the node's
    // children are emptied (recursive: those of its whole subtree). With erase the node leaves the graph.
    void remove(SliceNode* node, bool recursive, bool erase);
    void clear();
    int count() const { return static_cast<int>(nodes.size()); }
    SliceNode* at(int index) const { return nodes[index].get(); }

private:
    std::vector<std::unique_ptr<SliceNode>> nodes;
};

// The line's label text, or empty.
const char* SliceLabel(const PathElement* line);

// Meets a and b at the point where they cross, when that lies within the reach (at most a tenth of the
// shorter element) of an end of b: 1, with apply b's ends within the reach moved there; + 2 when it also
// lies within the reach of an end of a and on b, with apply a's ends moved too. 0 when they do not meet.
int JoinSliceLinesAtCorner(PathElement* a, PathElement* b, double reach, bool apply);

// The end of the line nearer to where it crosses the other (both taken as endless) moves there; false
// for parallel lines.
bool MeetSliceLine(PathElement* line, PathElement* other);

// Collinear lines whose boxes overlap become one.
void MergeSliceLines(DynPtrArray<PathElement>& lines, double tolerance);
// Reorders the lines so that a line is followed by one starting where it ends (reversed when it ends there).
void ChainSliceLines(DynPtrArray<PathElement>& lines, double tolerance);

// Rebuilds the graph: lines no longer than 100 x the tolerance are deleted, the others labelled "v" or
// "h" by their box, full-length lines put first; a straight horizontal or vertical line that ends on
// another (within the reach) goes under it. The lines' ends move to meet where they are linked.
void LinkSliceLines(SliceGraph& graph, DynPtrArray<PathElement>& lines, const Extent& partBox, double tolerance,
                    double reach);

// Puts the lines in the order of the graph: a line comes before every line that ends on it. The graph is
// used up.
void OrderSliceLines(SliceGraph& graph, DynPtrArray<PathElement>& lines);

// The allowances of a cut: a piece reaches this far across the cut into its neighbour, on the left of the
// line's travel (first) and on its right (second). A seam gives it from its negative widths.
struct SliceAllowance {
    double first = 0;
    double second = 0;
    int32_t seamIndex = 0;   // the new edges take this seam when there is no allowance
    bool any() const { return first > 0 || second > 0; }
};
SliceAllowance SliceAllowanceOf(int32_t seamIndex);

// Cuts every part of the list along the lines, in their order (lines that start where the one before ends
// form one chain): a part the chain divides is replaced by its pieces. Unlabelled lines are lengthened
// at both ends first so that they cross the whole part. Answers the number of parts.
int CutPartsAlongSliceLines(DynPtrArray<Part>& parts, const DynPtrArray<PathElement>& lines, double tolerance,
                            const SliceAllowance& allowance);
