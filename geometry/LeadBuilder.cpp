/*
 * Makes lead-ins, lead-outs, overcut pieces and corner loops for a contour and inserts them into
 * the island as paths of their own. The shape walk picks between a full lead at a path start and a
 * loop at a corner; both go through begin, which copies the settings and measures the corner that
 * the later steps work from. New elements belong to the builder until an insert step hands them to
 * a path and nulls the pointer. Insertion shifts path indices, so the builder's own position is
 * kept up to date and given back to the caller's iterator.
 */
#include "geometry/LeadBuilder.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"

#include <algorithm>
#include <cmath>

namespace {

Point3 Along(const Point3& from, double distance, double angle)
{
    return Point3(from.x + distance * cosd(angle), from.y + distance * sind(angle));
}

LineElement* Line(const Point3& from, const Point3& to)
{
    return new LineElement(from.x, from.y, to.x, to.y);
}

bool IsArcKind(int kind)
{
    return kind == 4 || kind == 5;
}

// The piece of the element from its start over the length; the whole element when it is shorter.
PathElement* PieceByLength(PathElement& element, double length)
{
    // The result is a new element that the caller owns. A length of 5 on an element 3 long gives
    // the whole 3, so an overcut does not run on into a second element.
    if (length >= element.length())
        return element.clone();
    return element.pieceAtDistance(length, 1);
}

// Where the lead meets the contour elements of its island, the attach point left out; each point shortens
// the lead to half the distance from the attach point. With the prefilter, elements whose box stays apart
// from the probe's are not asked; tests counts the element pairs that were.
bool ClipLength(PathElement* lead, int kind, Island& island, const Point3& attach, double& length, bool prefilter,
                long long& tests)
{
    if (!lead)
        return false;
    DynPtrArray<PathElement> probes;
    LineElement* chordA = nullptr;
    LineElement* chordB = nullptr;
    if (IsArcKind(kind)) {
        // An arc lead is tested by its two chords through its middle.
        chordA = Line(lead->startPoint(), lead->midPoint());
        // For a half circle the two chords stay within the arc, so the hits are an approximation
        // of where the arc itself would meet the contour.
        chordB = Line(lead->midPoint(), lead->endPoint());
        probes.insertAt(chordA, -1);
        probes.insertAt(chordB, -1);
    } else {
        // The lead itself is the probe here and still belongs to the builder, so the list must not
        // own it; the chords above are temporary and go with the list.
        probes.setOwns(false);
        probes.insertAt(lead, -1);
    }
    bool found = false;
    double t = UnitTolerance();
    for (PathElement* probe : probes)
        probe->computeExtent();
    ElementIterator it(MaskContour, &island);
    if (it.isValid()) {
        do {
            PathElement* element = it.element();
            if (prefilter)
                element->computeExtent();
            for (PathElement* probe : probes) {
                if (prefilter && !Extent(probe->extent).inflate(t).intersects(element->extent))
                    continue;
                ++tests;
                Point3 points[2];
                int n = probe->intersect(*element, &points[0], &points[1], 1);
                for (int i = 0; i < n && i < 2; ++i) {
                    Point3 here(attach.x, attach.y, t);
                    // The lead touches the contour where it attaches. Counting that point would
                    // give a distance of about 0 and shrink the lead to nothing.
                    if (here.equals(points[i]))
                        continue;
                    found = true;
                    // With a length of 10, a hit 6 away gives 3, and a later hit 4 away gives 2; a
                    // farther hit cannot lengthen the lead again.
                    length = std::min(length, attach.distanceTo(points[i]) / 2);
                }
            }
        } while (!it.advance());
    }
    probes.deleteAllObjects();
    return found;
}

} // namespace

LeadBuilder::LeadBuilder(ElementIterator& position, const Lead& lead, bool insert, bool side, bool keepKinds)
{
    buildAtPathStart(position, lead, insert, side, keepKinds);
}

LeadBuilder::~LeadBuilder()
{
    clear();
}

void LeadBuilder::clear()
{
    // Inserted elements have had their pointers nulled, so this deletes just what the builder
    // still holds.
    delete leadIn;
    delete leadOut;
    delete extra;
    leadIn = leadOut = extra = nullptr;
}

bool LeadBuilder::begin(ElementIterator& position, const Lead& lead, bool sideFlag)
{
    settings.assign(lead);
    side = sideFlag;
    current.assign(position);
    previous.assign(position);
    if (!current.isValid())
        return false;
    previous.retreat();
    closed = current.island->isClosed();
    outDirection = current.element()->startAngle();
    backDirection = NormaliseAngle(previous.element()->endAngle() + 180);
    // The angle is measured from the outgoing direction round to the direction back along the
    // incoming element. Leaving at 0 after arriving at 270 gives a back direction of 90 and a
    // corner of 90; a straight run gives 180. With the side set, 360 is taken off, so that corner
    // becomes -270 and a straight run -180: the sign tells the side and the size is the opening on
    // that side.
    cornerAngle = closed ? NormaliseAngle(backDirection - outDirection) : 0;
    if (side)
        cornerAngle -= 360;
    return true;
}

void LeadBuilder::buildAtPathStart(ElementIterator& position, const Lead& lead, bool insert, bool sideFlag,
                                   bool keepKinds)
{
    built = false;
    clear();
    current.assign(position);
    if (!current.isValid())
        return;
    // The order matters: the kinds are settled before elements are made from them, and clipping
    // needs finished elements to test. keepKinds skips both the adjusting and the clipping.
    begin(position, lead, sideFlag);
    if (!keepKinds)
        adjustKinds();
    makeLeadElements(false);
    if (!keepKinds)
        clipLeadsToIsland();
    // Read before inserting, because insertLeads nulls all three pointers.
    built = leadIn || leadOut || extra;
    if (insert && built)
        insertLeads();
    // Inserted paths may have moved the element to a higher path index; the caller's walk goes on
    // from the same element.
    position.assign(current);
}

// Changes the builder's own copy of the settings, so the caller's lead keeps its kinds for the
// next start. Answers whether anything was changed.
bool LeadBuilder::adjustKinds()
{
    bool changed = false;
    if (closed) {
        if (settings.inKind == 1 && settings.outKind == 1 && settings.overcut == 0) {
            // A lead-out that retraced the lead-in would cut the same line twice.
            settings.outKind = 3;
            return true;
        }
        // A 90 degree opening turns kinds 2, 4 and 5 into 3. The limit lies just under 180, so a
        // start on a straight run keeps its kinds.
        if (std::fabs(cornerAngle) < 175) {
            // At a corner turning towards the lead side the tangent and arc leads would run into the part.
            for (int32_t* k : {&settings.inKind, &settings.outKind}) {
                if (*k == 2 || *k == 4 || *k == 5) {
                    *k = 3;
                    changed = true;
                }
            }
        }
        return changed;
    }
    // On an open island the end does not run into the start, so any lead with a length, custom
    // ones included, becomes the tangent kind and the overcut is dropped.
    if (settings.inLength > 0 && settings.inKind != 0 && settings.inKind != 2) {
        settings.inKind = 2;
        changed = true;
    }
    if (settings.outLength > 0 && settings.outKind != 0 && settings.outKind != 2) {
        settings.outKind = 2;
        changed = true;
    }
    if (settings.overcut != 0)
        changed = true;
    settings.overcut = 0;
    return changed;
}

void LeadBuilder::makeLeadElements(bool withoutOvercut)
{
    // Clipping calls this a second time with shorter lengths, so the elements of the first pass
    // must go first.
    clear();
    PathElement* first = current.element();
    PathElement* before = previous.element();
    if (!first || !before)
        return;
    Point3 s = first->startPoint();
    Point3 e = before->endPoint();
    double b = outDirection;
    double a = backDirection;
    double v = cornerAngle;
    double lin = settings.inLength;
    double lout = settings.outLength;
    int32_t cw = side ? 1 : 0;

    if (lin > 0 && settings.inKind != 0) {
        double theta = 0;
        // On a straight run with b = 0 and v = 180, theta is 90 for kinds 1, 4 and 5, 180 for kind
        // 2 and 120 for kind 3. It points from the contour out to where the lead begins; with the
        // side set v is negative and the lead lies on the other side.
        switch (settings.inKind) {
        case 1:
        case 4:
        case 5: theta = NormaliseAngle(b + v / 2); break;
        case 2: theta = NormaliseAngle(b + 180); break;
        case 3: theta = NormaliseAngle(b + 2 * v / 3); break;
        default: break;
        }
        if (settings.inKind >= 1 && settings.inKind <= 3) {
            leadIn = Line(Along(s, lin, theta), s);
        } else if (settings.inKind == 4 || settings.inKind == 5) {
            // With length 10 and theta 90 the centre lies 5 above the start. Kind 4 runs from 90
            // to 270 degrees, a half circle from 10 above down to the start; kind 5 begins at 180
            // and is its last quarter. Both arrive heading along the contour. With the side set
            // the arc runs clockwise.
            Point3 c = Along(s, lin / 2, theta);
            double from = settings.inKind == 4 ? theta : NormaliseAngle(theta + (side ? 270 : 90));
            leadIn = new ArcElement(c.x, c.y, lin / 2, from, NormaliseAngle(theta + 180), cw);
        } else if (settings.inKind >= CustomLeadKind && settings.inShape && settings.inShape->count() > 0 &&
                   settings.inShape->element(0)) {
            // A placeholder: the whole shape goes in when the leads are inserted.
            leadIn = settings.inShape->element(0)->clone();
        }
    }

    // With an overcut the cut ends part-way along an element, not at the start's corner: the lead-out is
    // made for a straight run there. Made for the corner and only moved, it pointed into the part (a
    // positive overcut) or back along the contour (a negative one) whenever the start lay on a corner.
    // The tangent kind keeps the direction of the element that ends at the corner, as it always had.
    bool overcutMade = settings.overcut != 0 && !withoutOvercut;
    if (overcutMade && settings.outKind != 2) {
        // A positive overcut ends on the outgoing element, so the back direction is turned to
        // match it; a negative one ends on the incoming element, so the outgoing direction is
        // replaced. Either way the opening becomes the 180 of a straight run.
        if (settings.overcut > 0)
            a = NormaliseAngle(b + 180);
        else
            b = NormaliseAngle(a + 180);
        v = side ? -180 : 180;
    }

    if (lout > 0 && settings.outKind != 0) {
        double theta = 0;
        // The mirror of the lead-in cases: on a straight run with b = 0, kind 3 leaves at 60 where
        // the lead-in came from 120, and kind 2 goes straight on.
        switch (settings.outKind) {
        case 1: theta = NormaliseAngle(a + 180 + v / 2); break;
        case 2: theta = NormaliseAngle(a + 180); break;
        case 3: theta = NormaliseAngle(b + v / 3); break;
        case 4:
        case 5: theta = b + v / 2; break;
        default: break;
        }
        if (settings.outKind >= 1 && settings.outKind <= 3) {
            leadOut = Line(e, Along(e, lout, theta));
        } else if (settings.outKind == 4 || settings.outKind == 5) {
            Point3 c = Along(e, lout / 2, theta);
            double to = settings.outKind == 4 ? NormaliseAngle(theta) : NormaliseAngle(theta + (side ? 90 : 270));
            leadOut = new ArcElement(c.x, c.y, lout / 2, NormaliseAngle(theta + 180), to, cw);
        } else if (settings.outKind >= CustomLeadKind && settings.outShape && settings.outShape->count() > 0 &&
                   settings.outShape->element(0)) {
            leadOut = settings.outShape->element(0)->clone();
        }
    }

    if (overcutMade) {
        if (settings.overcut > 0) {
            extra = PieceByLength(*first, settings.overcut);
        } else {
            // The clone is reversed so that its start is the corner: an overcut of -2 gives a
            // piece 2 long running from the corner back over the contour.
            PathElement* back = before->clone();
            back->reverse();
            extra = PieceByLength(*back, -settings.overcut);
            delete back;
        }
        if (extra && leadOut) {
            // The lead-out leaves from where the cut really ends.
            Point3 from = extra->startPoint();
            Point3 to = extra->endPoint();
            // The lead-out was built at the corner. It is shifted by the piece's displacement and
            // then turned about the new end by as much as the piece itself turns: nothing on a
            // line, 30 degrees on an arc that bends by 30.
            leadOut->move(to.minus(from));
            leadOut->rotate(to, NormaliseAngle(extra->endAngle() - extra->startAngle()));
        }
    }
}

void LeadBuilder::clipLeadsToIsland()
{
    Island& island = *current.island;
    bool found = false;
    // Custom shapes are the user's own drawing and are placed as drawn.
    if (leadIn && settings.inKind < CustomLeadKind)
        found |= ClipLength(leadIn, settings.inKind, island, leadIn->endPoint(), settings.inLength, boxPrefilter,
                            intersectionTests);
    if (leadOut && settings.outKind < CustomLeadKind)
        found |= ClipLength(leadOut, settings.outKind, island, leadOut->startPoint(), settings.outLength,
                            boxPrefilter, intersectionTests);
    // Clipping has shortened only the lengths in the settings, so the elements are made again from
    // them. The new ones are not tested a second time.
    if (found)
        makeLeadElements(false);
}

IslandPath* LeadBuilder::servingPath(const IslandPath* served, int processKind) const
{
    IslandPath* path = served ? new IslandPath(*served) : new IslandPath("NT0");
    path->processKind = processKind;
    return path;
}

IslandPath* LeadBuilder::placeCustomShape(const IslandPath& shape, bool atStart) const
{
    IslandPath* copy = shape.clone();
    // Taken before mirroring and reversing, since this point of the drawing is the one that is
    // brought onto the contour.
    Point3 p = copy->startPoint();
    if (side != atStart)
        copy->mirrorElements(p);
    if (side)
        copy->reverseElements(0, copy->count() - 1);
    Point3 attach;
    double angle = 0;
    if (atStart) {
        PathElement* first = current.island->path(current.pathIndex)->element(current.elementIndex);
        attach = first->startPoint();
        angle = first->startAngle();
    } else {
        // The lead-out leaves from the end of the overcut piece when there is one. The builder
        // must therefore still hold that piece when this is called.
        const PathElement* reference = extra ? extra : previous.island->path(previous.pathIndex)->element(previous.elementIndex);
        attach = reference->endPoint();
        angle = reference->endAngle();
        // A negative overcut's piece runs against the cut, so its end angle is turned round to get
        // the direction of travel.
        if (extra && settings.overcut < 0)
            angle += 180;
    }
    if (side)
        angle += 180;
    // The move puts the reference point on the attach point, and rotating about that same point
    // then leaves it there.
    copy->move(attach.minus(p));
    for (PathElement* element : copy->elements)
        if (element)
            element->rotate(attach, NormaliseAngle(angle));
    return copy;
}

// The lead-out and then the overcut piece go into the same slot after the previous path, so the
// piece ends up in front of the lead-out. For an island of one contour path the result is lead-in,
// contour, overcut piece, lead-out. The lead-out must also come first because placing a custom one
// reads the overcut piece, which is given away next.
void LeadBuilder::insertLeads()
{
    Island& island = *current.island;
    IslandPath* previousPath = island.path(previous.pathIndex);
    int after = previous.pathIndex + 1;
    auto insertAfterPrevious = [&](IslandPath* path) {
        island.paths.insertAt(path, after);
        // For a single closed path the current index is 0 and the slot is 1, so nothing shifts;
        // with current 1 and previous 0 each insertion pushes the current path up by one.
        if (current.pathIndex >= after)
            ++current.pathIndex;
    };

    if (leadOut) {
        IslandPath* path = servingPath(previousPath, ProcessLeadOut);
        if (settings.outKind >= CustomLeadKind) {
            IslandPath* placed = placeCustomShape(*settings.outShape, false);
            for (PathElement* element : placed->elements)
                path->append(element);
            // The elements now belong to the new path; emptying the list keeps them from being
            // deleted along with the placed copy.
            placed->elements.setSize(0);
            delete placed;
            delete leadOut;
        } else {
            path->append(leadOut);
        }
        leadOut = nullptr;
        insertAfterPrevious(path);
    }
    if (extra) {
        IslandPath* path = servingPath(previousPath, ProcessExtension);
        path->append(extra);
        extra = nullptr;
        insertAfterPrevious(path);
    }
    if (leadIn) {
        IslandPath* path = servingPath(island.path(current.pathIndex), ProcessLeadIn);
        if (settings.inKind >= CustomLeadKind) {
            IslandPath* placed = placeCustomShape(*settings.inShape, true);
            for (PathElement* element : placed->elements)
                path->append(element);
            placed->elements.setSize(0);
            delete placed;
            delete leadIn;
        } else {
            path->append(leadIn);
        }
        leadIn = nullptr;
        island.paths.insertAt(path, current.pathIndex);
        // The lead-in took the contour path's place, so the index steps on to keep naming the
        // contour.
        ++current.pathIndex;
    }
    island.invalidate(false);
}

void LeadBuilder::buildCornerLoop(ElementIterator& position, const Lead& lead, bool insert, bool sideFlag)
{
    built = false;
    clear();
    current.assign(position);
    // Written as a negated comparison, the size test also turns away a size that is not a number.
    if (lead.loopKind == 0 || !(lead.loopSize > 0) || !current.isValid())
        return;
    begin(position, lead, sideFlag);
    if (!cornerNeedsLoop())
        return;
    if (makeLoopElements()) {
        built = leadIn && leadOut;
        if (insert && built)
            insertLoop();
        position.assign(current);
    }
}

bool LeadBuilder::cornerNeedsLoop() const
{
    // Anything above 180 on the lead side is the turn of the contour: an opening of 270 is a turn
    // of 90 and gets a loop at the default angle, while an opening of 90 gets none. The closed
    // test is needed because an open island with the side set has a corner angle of -360, which
    // would pass as a turn of 180.
    return closed && std::fabs(cornerAngle) - 180 >= settings.loopAngle;
}

// The first line runs on past the corner by d and the second comes back into it from d before.
// Kind 1 leaves the gap between them to a move, kind 2 closes it with a line and kind 3 with an
// arc.
bool LeadBuilder::makeLoopElements()
{
    PathElement* first = current.element();
    PathElement* before = previous.element();
    if (!first || !before)
        return false;
    double s = settings.loopSize;
    double e = before->endAngle();
    double b = first->startAngle();
    Point3 endPoint = before->endPoint();
    Point3 startPoint = first->startPoint();
    // With the side set the loop goes round a left turn on the right of the travel: the whole construction
    // is the mirror image of the right-turn one (angles negated), its arc centred on the lead side and
    // running clockwise. Taken unmirrored it gives t above 90, a negative straight and an arc cut into
    // the part.
    double sign = side ? -1 : 1;
    double t = NormaliseAngle(NormaliseAngle(NormaliseAngle(sign * (e - b)) / 2 + sign * b + 90) - sign * e);
    double d = s;
    // The distance is chosen so that an arc of diameter s touches both lines. Arriving at 90,
    // leaving at 0 with s = 10 gives t = 45 and d = 5; with the corner at the origin the centre is
    // (-5, 5), and the arc runs from (0, 5) at 0 degrees to (-5, 0) at 270.
    if (settings.loopKind == 3)
        d = s / (2 * tand(t));
    Point3 p1 = Along(endPoint, d, e);
    Point3 p2 = Along(startPoint, d, b + 180);
    leadOut = Line(endPoint, p1);
    leadIn = Line(p2, startPoint);
    switch (settings.loopKind) {
    case 1: return true;
    case 2: extra = Line(p1, p2); return true;
    case 3: {
        Point3 c = Along(p1, s / 2, e + sign * 90);
        extra = new ArcElement(c.x, c.y, s / 2, NormaliseAngle(e - sign * 90), NormaliseAngle(b - sign * 90),
                               side ? 1 : 0);
        return true;
    }
    default: return false;
    }
}

void LeadBuilder::insertLoop()
{
    const IslandPath* served = current.path();
    IslandPath* first = servingPath(served, ProcessJoinedLeads);
    first->append(leadOut);
    leadOut = nullptr;
    IslandPath* move = nullptr;
    IslandPath* back = nullptr;
    // With a joining piece the loop is one continuous path in cutting order; without one it takes
    // three paths: out, move, back.
    if (extra) {
        first->append(extra);
        first->append(leadIn);
        extra = nullptr;
    } else {
        // The move from the loop's far end back to the corner line does not cut.
        move = new IslandPath(*first);
        move->name = "NT0";
        move->append(Line(first->element(0)->endPoint(), leadIn->startPoint()));
        back = servingPath(served, ProcessJoinedLeads);
        back->append(leadIn);
    }
    leadIn = nullptr;
    // Each goes in front of the corner's outgoing element; the first splits the path there.
    current.insertPath(first, 0);
    // Each insertion lands directly in front of the corner's outgoing element, behind the earlier
    // ones, so the order of the calls is the order of travel.
    if (move)
        current.insertPath(move, 0);
    if (back)
        current.insertPath(back, 0);
    current.island->invalidate(false);
}

// Turns a negative overcut into a shorter contour: the stretch each extension path runs back over
// is taken off the contour and the extension is removed. The lead-out was already built to leave
// from that point. Returns the number of elements shortened.
int LeadBuilder::applyNegativeOvercut(Island& island)
{
    if (!(island.lead.overcut < 0))
        return 0;
    double cut = -island.lead.overcut;
    int shortened = 0;
    // Goes from the last path down, so removing one does not shift those still to be looked at.
    for (int i = island.pathCount() - 1; i >= 0; --i) {
        IslandPath* path = island.path(i);
        if (!path || path->processKind != ProcessExtension)
            continue;
        // The contour element that the overcut runs back over.
        PathElement** slot = nullptr;
        for (int k = 1; k < island.pathCount() && !slot; ++k) {
            // Searches backwards and wraps round. With four paths and the extension at 2, the
            // first candidate is 1; adding the count keeps the index from going negative, and k
            // stops before reaching the extension itself.
            IslandPath* candidate = island.path((i - k + island.pathCount()) % island.pathCount());
            if (!candidate || candidate->processKind != ProcessContour)
                continue;
            for (int j = candidate->count() - 1; j >= 0 && !slot; --j)
                if (candidate->elements.at(j))
                    slot = &candidate->elements.at(j);
        }
        if (slot) {
            PathElement* element = *slot;
            PathElement* back = element->clone();
            back->reverse();
            PathElement* piece = PieceByLength(*back, cut);
            delete back;
            // For an element 50 long and a cut of 2, the reversed piece ends 48 from the element's
            // start, and that 48 is kept.
            PathElement* kept = piece ? element->pieceTo(piece->endPoint(), 1) : nullptr;
            delete piece;
            delete element;
            *slot = kept;
            ++shortened;
        }
        island.paths.removeAt(i, true);
    }
    // With the overcut at 0 a second call returns at once and does not shorten the contour again.
    island.lead.overcut = 0;
    island.purgeEmptyPaths(true);
    island.invalidate(true);
    return shortened;
}

bool LeadBuilder::shapeIsland(Island& island, Lead& settings, bool reversed)
{
    LeadBuilder builder;
    return builder.shape(island, settings, reversed);
}

bool LeadBuilder::shape(Island& island, Lead& settings, bool reversed)
{
    LeadBuilder& builder = *this;
    // The walk passes over lead paths: the ones it has just inserted are neither new cuts nor corners.
    ElementIterator it(MaskContour, &island);
    if (!it.isValid())
        return false;
    // The island records the settings of the first build that succeeds, as adjusted and clipped
    // there. Later builds start from the caller's settings again, so a lead shortened at one start
    // does not affect the next.
    bool recorded = false;
    builder.buildAtPathStart(it, settings, true, reversed, false);
    if (builder.isBuilt()) {
        island.lead.assign(builder.lead());
        recorded = true;
    }
    while (!it.advance()) {
        ElementIterator before(it);
        before.retreat();
        // A change of path name between neighbouring contour elements marks the start of a new
        // cut, which gets full leads; within one name the spot is a corner that may get a loop.
        if (!it.path()->name.equals(before.path()->name))
            builder.buildAtPathStart(it, settings, true, reversed, false);
        else
            builder.buildCornerLoop(it, settings, true, reversed);
        if (builder.isBuilt() && !recorded) {
            island.lead.assign(builder.lead());
            recorded = true;
        }
    }
    return recorded;
}
