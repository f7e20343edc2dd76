// The slice-line graph, the line operations of the slice command and the cutting of parts along the lines.

#include "editor/SliceLines.h"

#include "database/Database.h"
#include "geometry/ChainOffset.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/PathElement.h"
#include "geometry/ProfileSplitter.h"
#include "tables/components/SeamTable.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// --- the graph

void SliceNode::addChild(SliceNode* child, double childKey)
{
    child->key = childKey;
    // Children stay sorted by falling key, and a new child goes behind those with an equal key: 5
    // added to 9, 5, 2 gives 9, 5, 5, 2.
    auto at = std::find_if(children.begin(), children.end(), [childKey](SliceNode* n) { return n->key < childKey; });
    children.insert(at, child);
    // A child records at most two parents, the first free slot being filled first.
    if (!child->parents[0])
        child->parents[0] = this;
    else if (!child->parents[1])
        child->parents[1] = this;
}

// SliceNodeId acts as a wildcard that matches the first child. The cursor is left on the index
// found, or on -1 when there is no match.
SliceNode* SliceNode::findChild(int childId)
{
    cursor = -1;
    for (size_t i = 0; i < children.size(); ++i)
        if (childId == SliceNodeId || children[i]->id == childId) {
            cursor = static_cast<int>(i);
            return children[i];
        }
    return nullptr;
}

bool SliceNode::hasChild(const SliceNode* child) const
{
    return std::find(children.begin(), children.end(), child) != children.end();
}

SliceNode* SliceGraph::nodeOf(const PathElement* line) const
{
    for (const auto& node : nodes)
        if (node->line == line)
            return node.get();
    return nullptr;
}

// Finds the line's node or creates it, so a line never gets two nodes through here. A null parent
// only registers the line; a link to itself or one that already exists is skipped, and then the
// key is ignored.
SliceNode* SliceGraph::link(PathElement* line, SliceNode* parent, double key)
{
    SliceNode* node = nodeOf(line);
    if (!node) {
        // Nodes are held by unique_ptr, so pointers to them stay valid when the vector grows.
        nodes.push_back(std::make_unique<SliceNode>());
        node = nodes.back().get();
        node->line = line;
    }
    if (parent && parent != node && !parent->hasChild(node))
        parent->addChild(node, key);
    return node;
}

namespace {

void ForgetParent(SliceNode* child, const SliceNode* parent)
{
    for (SliceNode*& slot : child->parents)
        if (slot == parent)
            slot = nullptr;
    // The remaining parent moves to the first slot, because remove() takes parents[0] as the node
    // that inherits the children.
    if (!child->parents[0] && child->parents[1])
        std::swap(child->parents[0], child->parents[1]);
}

// Empties the child lists from the bottom up, down to the depth limit. The nodes themselves stay
// in the graph and keep their parent slots.
void EmptySubtree(SliceNode* node, int depth)
{
    if (depth > 1000)
        return;
    for (SliceNode* child : node->children)
        EmptySubtree(child, depth + 1);
    node->children.clear();
}

}  // namespace

// Takes a node out of the graph. Its children pass to its first parent with their keys, or lose
// this parent without replacement if it has none. With recursive the lists below the children are
// emptied too; with erase the node is freed and the caller's pointer is dead afterwards.
void SliceGraph::remove(SliceNode* node, bool recursive, bool erase)
{
    if (!node)
        return;
    SliceNode* up = node->parents[0];
    for (SliceNode* child : node->children) {
        // The child forgets this node before it is handed up, which frees a parent slot for
        // addChild to fill.
        ForgetParent(child, node);
        if (up && !up->hasChild(child))
            up->addChild(child, child->key);
    }
    if (recursive)
        EmptySubtree(node, 0);
    else
        node->children.clear();
    // Its parents forget it as well, so that no pointer to a freed node stays behind.
    for (SliceNode* parent : node->parents)
        if (parent)
            parent->children.erase(std::remove(parent->children.begin(), parent->children.end(), node),
                                   parent->children.end());
    node->parents[0] = node->parents[1] = nullptr;
    if (erase)
        nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [node](const auto& n) { return n.get() == node; }),
                    nodes.end());
}

void SliceGraph::clear()
{
    while (!nodes.empty()) {
        SliceNode* last = nodes.back().get();
        remove(last, false, true);
    }
}

// --- line operations

const char* SliceLabel(const PathElement* line)
{
    // The result is never null, so it can go straight into strcmp. It points into the label's own
    // text and must not be kept once the label changes.
    return line && line->label ? line->label->text.c_str() : "";
}

namespace {

double LengthOf(PathElement* e)
{
    return e->length();
}

bool Near(const Point3& a, const Point3& b, double d)
{
    return a.distanceTo(b) <= d;
}

// Compares each axis on its own, unlike Near, which measures the distance: (0, 0) and (0.9, 0.9)
// are the same at tolerance 1, but not near, being about 1.27 apart.
bool SamePoint(const Point3& a, const Point3& b, double tolerance)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

// The point's foot on the infinite line through the element's ends.
Point3 FootOnLine(PathElement* e, const Point3& p)
{
    const Point3 s = e->startPoint(), t = e->endPoint();
    const double dx = t.x - s.x, dy = t.y - s.y, d2 = dx * dx + dy * dy;
    // An element whose ends coincide has no direction to project on; its start stands in and the
    // division by zero is avoided.
    if (!(d2 > 0))
        return s;
    const double u = ((p.x - s.x) * dx + (p.y - s.y) * dy) / d2;
    return Point3(s.x + u * dx, s.y + u * dy);
}

Extent BoxOf(PathElement* e)
{
    e->computeExtent();
    return Extent::fromBounds(e->extent.minX(), e->extent.minY(), e->extent.maxX(), e->extent.maxY());
}

}  // namespace

// Brings the ends of two lines that nearly meet onto their common point. The result adds 1 when an
// end of b meets it and 2 when an end of a does, so 3 means a corner of both and 0 that nothing
// met. Without apply the same result is computed and neither line is moved.
int JoinSliceLinesAtCorner(PathElement* a, PathElement* b, double reach, bool apply)
{
    if (!a || !b || a == b)
        return 0;
    a->computeExtent();
    b->computeExtent();
    // The catch distance is capped at a tenth of the shorter line, so that a large reach can't
    // pull in a far end: reach 5 with lengths 30 and 200 gives 3.
    const double w = std::min(std::fabs(reach), std::min(LengthOf(a), LengthOf(b)) / 10);
    Point3 first, second;
    int found = a->intersect(*b, &first, &second, 1);
    if (found == 0)
        found = a->intersect(*b, &first, &second, 0);
    // Only a single intersection names a clear corner; none or two leave both lines as they are.
    if (found != 1)
        return 0;
    const Point3 p = first;
    int result = 0;
    const bool bStart = Near(b->startPoint(), p, w), bEnd = Near(b->endPoint(), p, w);
    if (bStart || bEnd) {
        result = 1;
        if (apply) {
            if (bStart)
                b->setStartPoint(p);
            if (bEnd)
                b->setEndPoint(p);
            b->computeExtent();
        }
    }
    const bool aStart = Near(a->startPoint(), p, w), aEnd = Near(a->endPoint(), p, w);
    // On b: on it as it lies, or where its met end now reaches.
    const bool onB = result == 1 || SamePoint(b->closestPoint(p), p, std::max(w / 1000, 1e-9));
    // An end of a moves only if b really reaches the point. That is why b is handled first: its
    // result decides whether a may follow.
    if ((aStart || aEnd) && onB) {
        result += 2;
        if (apply) {
            if (aStart)
                a->setStartPoint(p);
            if (aEnd)
                a->setEndPoint(p);
            a->computeExtent();
        }
    }
    return result;
}

// Moves whichever end of the line is nearer to the single intersection onto it, the start on a
// tie. The other line is not changed, and false means that nothing moved.
bool MeetSliceLine(PathElement* line, PathElement* other)
{
    if (!line || !other || line == other)
        return false;
    Point3 first, second;
    if (line->intersect(*other, &first, &second, 0) != 1)
        return false;
    if (line->startPoint().distanceTo(first) <= line->endPoint().distanceTo(first))
        line->setStartPoint(first);
    else
        line->setEndPoint(first);
    line->computeExtent();
    return true;
}

// Removes overlaps between lines that lie on one another, comparing each with those behind it. Of
// two lines where one covers the other the longer stays, at the earlier position; two that overlap
// partly are cut back to touch. Null entries are skipped.
void MergeSliceLines(DynPtrArray<PathElement>& lines, double tolerance)
{
    for (int i = 0; i < lines.count(); ++i) {
        for (int j = i + 1; j < lines.count(); ++j) {
            PathElement* a = lines.at(i);
            PathElement* b = lines.at(j);
            if (!a || !b)
                continue;
            // Both ends of b must lie on the infinite line through a, which rules out lines that
            // merely cross or run parallel at a distance.
            const Point3 bs = b->startPoint(), be = b->endPoint();
            if (!SamePoint(FootOnLine(a, bs), bs, tolerance) || !SamePoint(FootOnLine(a, be), be, tolerance))
                continue;
            const Extent ab = BoxOf(a), bb = BoxOf(b);
            if (!ab.intersects(bb))
                continue;
            Extent overlap = ab.intersection(bb);
            // The margin lets ends that sit exactly on the overlap's border count as inside
            // despite rounding, and gives the flat box of an upright or level line some thickness.
            overlap.inflate(10 * tolerance);
            const bool bsIn = overlap.contains(bs), beIn = overlap.contains(be);
            // The index steps back with the removal, because the next line slides into the freed
            // place and would otherwise be skipped.
            if (bsIn && beIn) {
                // b lies on a.
                lines.removeAt(j--, true);
                continue;
            }
            const Point3 as = a->startPoint(), ae = a->endPoint();
            const bool asIn = overlap.contains(as), aeIn = overlap.contains(ae);
            if (asIn && aeIn) {
                // a lies on b: b takes its place.
                lines.removeAt(j, false);
                lines.removeAt(i, true);
                lines.insertAt(b, i);
                // The line at i is now a different one, so the comparison starts again with the
                // line right behind it.
                j = i;
                continue;
            }
            // Overlapping: b's end that lies on a goes to a's end inside b, so that they only meet.
            if (!asIn && !aeIn)
                continue;
            // For a from 0 to 10 and b from 5 to 15 the end of a at 10 lies inside b, and b's
            // start moves there, leaving 10 to 15.
            const Point3 to = asIn ? as : ae;
            if (bsIn)
                b->setStartPoint(to);
            else
                b->setEndPoint(to);
            b->computeExtent();
        }
    }
}

// Reorders the lines so that one starting where another ends follows it directly, which lets the
// cutting join them into one chain. The first match behind the neighbour is moved up, turned round
// if it touches with its end. With A from (0, 0) to (5, 0), any B, and C from (5, 5) to (5, 0), C
// is reversed and the order becomes A, C, B. Entries must not be null, and fewer than three lines
// are left alone.
void ChainSliceLines(DynPtrArray<PathElement>& lines, double tolerance)
{
    for (int i = 0; i + 2 < lines.count(); ++i) {
        const Point3 end = lines.at(i)->endPoint();
        for (int j = i + 2; j < lines.count(); ++j) {
            PathElement* candidate = lines.at(j);
            const bool starts = SamePoint(candidate->startPoint(), end, tolerance);
            if (!starts && !SamePoint(candidate->endPoint(), end, tolerance))
                continue;
            if (!starts)
                candidate->reverse();
            lines.removeAt(j, false);
            lines.insertAt(candidate, i + 1);
            break;
        }
    }
}

// Prepares the lines and builds the graph of which line ends on which. Null and very short lines
// are deleted, labels are set to the direction, lines spanning the part go to the front, and then
// ends within reach are joined and linked. Both the list and the line coordinates change.
void LinkSliceLines(SliceGraph& graph, DynPtrArray<PathElement>& lines, const Extent& partBox, double tolerance,
                    double reach)
{
    const double t = 100 * tolerance;
    const double a = std::fabs(reach);
    // The old nodes go first, since they point to lines that the loop below may delete.
    graph.clear();
    for (int i = 0; i < lines.count(); ++i) {
        PathElement* line = lines.at(i);
        if (!line || LengthOf(line) <= t) {
            lines.removeAt(i--, true);
            continue;
        }
        const Extent box = BoxOf(line);
        // Only lines that already have a label are relabelled; a slanted one keeps its text.
        if (line->label) {
            if (box.width() < t)
                line->setLabel("v");
            else if (box.height() < t)
                line->setLabel("h");
        }
        // A line as wide or as high as the part goes to the front, ahead of those moved before it.
        // In a part 100 by 50 a level line of length 100 qualifies and one of length 60 does not.
        // The move shifts only lines already visited, so the loop skips none.
        if (!(box.width() < partBox.width() && box.height() < partBox.height()) && i > 0) {
            lines.removeAt(i, false);
            lines.insertAt(line, 0);
        }
    }
    for (PathElement* line : lines)
        graph.link(line);
    // Joining moves end points, so the second sweep catches lines that came within reach only
    // through the first.
    for (int sweep = 0; sweep < 2; ++sweep)
        for (PathElement* l : lines) {
            const Point3 s = l->startPoint(), e = l->endPoint();
            const bool horizontal = std::fabs(e.y - s.y) <= t;
            const bool vertical = std::fabs(e.x - s.x) <= t;
            if (!horizontal && !vertical)
                continue;
            for (PathElement* m : lines) {
                if (m == l || !m->label)
                    continue;
                // Lines of the same direction are passed over, as they can't form a corner.
                if ((horizontal && !std::strcmp(SliceLabel(m), "h")) || (vertical && !std::strcmp(SliceLabel(m), "v")))
                    continue;
                const Point3 ms = m->startPoint();
                const bool endsOn = horizontal ? std::fabs(s.x - ms.x) <= a || std::fabs(e.x - ms.x) <= a
                                               : std::fabs(s.y - ms.y) <= a || std::fabs(e.y - ms.y) <= a;
                // The join runs with apply set, so passing this test has already moved the ends.
                // Here m is the line met and becomes the parent of l.
                if (!endsOn || !JoinSliceLinesAtCorner(m, l, a, true))
                    continue;
                SliceNode* parent = graph.nodeOf(m);
                SliceNode* child = graph.nodeOf(l);
                // The check in both directions keeps two lines from becoming each other's parent;
                // the link made first wins. The start of l is read again because the join may have
                // moved it.
                if (parent && child && !parent->hasChild(child) && !child->hasChild(parent))
                    graph.link(l, parent, std::fabs(ms.y - l->startPoint().y));
            }
        }
}

// Sorts the lines so that a parent comes before the lines that end on it, and empties the graph.
// Each round takes the first node without a parent, moves its line behind those already placed and
// removes the node, which may free its children for later rounds. With m the parent of l, the list
// l, m becomes m, l.
void OrderSliceLines(SliceGraph& graph, DynPtrArray<PathElement>& lines)
{
    const int n = graph.count();
    int next = 0;
    for (int round = 0; round < n; ++round) {
        SliceNode* root = nullptr;
        for (int i = 0; i < graph.count() && !root; ++i)
            if (!graph.at(i)->hasParent())
                root = graph.at(i);
        // If the nodes left all have parents there is no valid next one; their lines keep their
        // relative order behind the placed ones.
        if (!root)
            break;
        const int at = lines.indexOf(root->line);
        if (at >= 0) {
            lines.removeAt(at, false);
            lines.insertAt(root->line, std::min(next, lines.count()));
            ++next;
        }
        // The removal frees the node, so its line has to be placed before this.
        graph.remove(root, false, true);
    }
    graph.clear();
}

// --- cutting

SliceAllowance SliceAllowanceOf(int32_t seamIndex)
{
    SliceAllowance allowance;
    allowance.seamIndex = seamIndex;
    if (seamIndex <= 0)
        return allowance;
    SeamTable* seams = SeamsOf(GetDatabase());
    const Seam* seam = seams ? seams->record(seamIndex, true) : nullptr;
    if (!seam)
        return allowance;
    // Only negative seam values count, with the sign turned: -2 gives an allowance of 2, while
    // zero or a positive value leaves the default.
    if (seam->allowanceM < 0)
        allowance.first = -seam->allowanceM;
    if (seam->allowanceF < 0)
        allowance.second = -seam->allowanceF;
    return allowance;
}

namespace {

using Chain = std::vector<std::unique_ptr<PathElement>>;

Extent ChainBox(const Chain& chain)
{
    Extent box = BoxOf(chain.front().get());
    for (const auto& e : chain)
        box = box.united(BoxOf(e.get()));
    return box;
}

Extent PartBox(Part& part)
{
    Extent box;
    part.invalidate(false, false, true);
    part.extents(box, MaskContour);
    return box;
}

// The open island of the chain moved sideways by the distance (left of travel positive).
std::unique_ptr<Island> ChainIsland(const Chain& chain, double distance, double tolerance, int32_t seamIndex)
{
    // The chain's elements are cloned, because the same chain is used again for each shifted cut.
    auto* path = new IslandPath("");
    for (const auto& e : chain)
        path->append(e->clone());
    // The offset runs over the whole path at once, so it has to wait until the last element is
    // appended.
    if (distance != 0)
        ChainOffset(*path, 0, path->count() - 1, distance, tolerance).run();
    if (seamIndex > 0)
        path->setSeamTag(seamIndex, 0, 1, -1, 0);
    auto island = std::make_unique<Island>(IslandOpen);
    island->appendPath(path);
    return island;
}

// The groups of one side that count as pieces: more than the tolerance high and wide, with islands.
void TakeGroups(ProfileSplitter& splitter, bool first, double tolerance, std::vector<Part*>& out)
{
    const int n = first ? splitter.firstCount() : splitter.secondCount();
    for (int i = 0; i < n; ++i) {
        Part* group = first ? splitter.firstGroup(i, true) : splitter.secondGroup(i, true);
        if (!group)
            continue;
        // The box is only computed for a group with islands. Groups that are empty or too thin are
        // deleted here; the others belong to whoever owns the output list.
        const Extent box = group->islandCount() > 0 ? PartBox(*group) : Extent();
        if (group->islandCount() == 0 || !(box.width() > tolerance && box.height() > tolerance)) {
            delete group;
            continue;
        }
        out.push_back(group);
    }
}

// The pieces of the part on the chain's two sides: none when the chain does not divide it. A piece on one
// side reaches across the cut by that side's allowance.
std::vector<Part*> CutPart(Part& part, const Chain& chain, double tolerance, const SliceAllowance& allowance)
{
    std::vector<Part*> left, right;
    {
        ProfileSplitter splitter;
        // With allowances the profile carries no seam; without them it is tagged with the seam
        // index.
        auto profile = ChainIsland(chain, 0, tolerance, allowance.any() ? 0 : allowance.seamIndex);
        if (!splitter.setup(part, *profile, 0, 0) || splitter.build(true, true) < 2)
            return {};
        TakeGroups(splitter, true, tolerance, left);
        TakeGroups(splitter, false, tolerance, right);
    }
    auto drop = [](std::vector<Part*>& parts) {
        for (Part* p : parts)
            delete p;
        parts.clear();
    };
    // A cut counts only if both sides keep a usable piece; otherwise the pieces of the one side
    // are freed and the part stays whole.
    if (left.empty() || right.empty()) {
        drop(left);
        drop(right);
        return {};
    }
    // With allowances each side is cut again along the line moved across into the other side.
    const double shifts[2] = {-allowance.first, allowance.second};
    std::vector<Part*>* sides[2] = {&left, &right};
    for (int side = 0; side < 2; ++side) {
        if (!(shifts[side] != 0))
            continue;
        ProfileSplitter splitter;
        auto profile = ChainIsland(chain, shifts[side], tolerance, 0);
        std::vector<Part*> wider;
        // The shifted line cuts the whole part again and only this side's groups are taken. If
        // none are usable, the pieces of the plain cut stay.
        if (splitter.setup(part, *profile, 0, 0) && splitter.build(true, true) >= 1)
            TakeGroups(splitter, side == 0, tolerance, wider);
        if (wider.empty())
            continue;
        drop(*sides[side]);
        *sides[side] = wider;
    }
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

// Whether a one-line chain crosses the part's box rather than running along or outside its edge.
bool CrossesBox(const Extent& chainBox, const Extent& box, double tolerance)
{
    if (!chainBox.intersects(box))
        return false;
    // An upright line must lie more than the tolerance inside both sides: in a box from 0 to 100
    // with tolerance 0.1, x = 50 passes and x = 0.05 does not. The next test does the same for
    // level lines.
    if (chainBox.width() < tolerance &&
        !(chainBox.minX() > box.minX() + tolerance && chainBox.maxX() < box.maxX() - tolerance))
        return false;
    if (chainBox.height() < tolerance &&
        !(chainBox.minY() > box.minY() + tolerance && chainBox.maxY() < box.maxY() - tolerance))
        return false;
    return true;
}

// Each end moves outwards by the full amount: (0, 0) to (3, 4) lengthened by 10 becomes (-6, -8)
// to (9, 12). A line without length has no direction and is left alone.
void Lengthen(PathElement* line, double by)
{
    const Point3 s = line->startPoint(), e = line->endPoint();
    const double length = s.distanceTo(e);
    if (!(length > 0))
        return;
    const double ux = (e.x - s.x) / length, uy = (e.y - s.y) / length;
    line->setStartPoint(Point3(s.x - ux * by, s.y - uy * by));
    line->setEndPoint(Point3(e.x + ux * by, e.y + uy * by));
    line->computeExtent();
}

}  // namespace

// Cuts the parts in place and returns how many there are afterwards. Lines work one after another
// on the pieces left by earlier ones, so two crossing lines can turn one part into four. A part
// that is divided is deleted and replaced by its pieces, so pointers to it must not be kept; the
// lines are only cloned.
int CutPartsAlongSliceLines(DynPtrArray<Part>& parts, const DynPtrArray<PathElement>& lines, double tolerance,
                            const SliceAllowance& allowance)
{
    Extent all;
    bool anyBox = false;
    for (Part* part : parts)
        if (part && part->islandCount() > 0) {
            const Extent box = PartBox(*part);
            all = anyBox ? all.united(box) : box;
            anyBox = true;
        }
    if (!anyBox)
        return parts.count();
    const double reach = std::max(all.width(), all.height());

    for (int i = 0; i < lines.count(); ++i) {
        PathElement* first = lines.at(i);
        if (!first)
            continue;
        Chain chain;
        // The clone is what gets lengthened, so the caller's line keeps its coordinates. Lines
        // joined to the chain advance i and are not cut with again on their own.
        chain.emplace_back(first->clone());
        // Lines with labels that start where the chain ends go on it.
        while (first->label && i + 1 < lines.count() && lines.at(i + 1) && lines.at(i + 1)->label &&
               SamePoint(lines.at(i + 1)->startPoint(), chain.back()->endPoint(), tolerance))
            chain.emplace_back(lines.at(++i)->clone());
        // An unlabelled line was not placed by the slice mode: it reaches across the whole part.
        if (!first->label && chain.size() == 1)
            Lengthen(chain.front().get(), reach);
        const Extent chainBox = ChainBox(chain);
        for (int p = 0; p < parts.count(); ++p) {
            Part* part = parts.at(p);
            if (!part || part->islandCount() == 0)
                continue;
            const Extent box = PartBox(*part);
            if (!(box.width() >= tolerance && box.height() >= tolerance))
                continue;
            // The edge test suits only a single line; a chain of several just has to overlap the
            // part's box, and CutPart decides whether it divides the part.
            if (chain.size() == 1 ? !CrossesBox(chainBox, box, tolerance) : !chainBox.intersects(box))
                continue;
            std::vector<Part*> pieces = CutPart(*part, chain, tolerance, allowance);
            if (pieces.size() < 2) {
                for (Part* piece : pieces)
                    delete piece;
                continue;
            }
            parts.removeAt(p, true);
            for (size_t k = 0; k < pieces.size(); ++k)
                parts.insertAt(pieces[k], p + static_cast<int>(k));
            // Skips the new pieces, so this chain is not tried on them again: three pieces put in
            // at 1 fill 1 to 3, and the loop goes on at 4.
            p += static_cast<int>(pieces.size()) - 1;
        }
    }
    return parts.count();
}
