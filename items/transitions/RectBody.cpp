/*
 * Builds a hollow-edged flat body: two parallel faces at z = 0 and z = -depth, joined by a wrapper
 * along their outer profile. Each face is made of a right and a left half, either of which may be
 * split into an upper and a lower piece. The list holds the near face's pieces first and the far
 * face's in the same order, which is how buildModel finds opposite pieces. Each piece builds its
 * profile and inner edge, pairs their points and adds its faces; the wrapper then reuses the
 * profile points left behind. Openings have to be set before the model is built, because that step
 * cuts them.
 */
#include "items/transitions/RectBody.h"

#include "foundation/Trig.h"
#include "geometry/ArcElement.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/Part.h"
#include "geometry/ProfileSplitter.h"
#include "items/model/Pattern3d.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Points closer than this are one point of an outline.
constexpr double BodyPointTolerance = 1e-9;
// The model's arcs are cut into chords of about this many degrees.
constexpr double BodyModelArcStep = 20;
// The most chords one arc is cut into: no step turns a corner into a runaway loop.
constexpr int BodyMostArcChords = 720;
constexpr double BodyAngleTolerance = 0.01;
// Edge masks of the model's faces: along the inner edge and the profile; along the wrapper; the wrapper's
// first and last faces with a corner arc, and without one.
enum : int {
    // The masks are sums of 1, 2, 4 and 8 for a face's four edges in corner order. A piece's face
    // starts along the inner edge, so 5 = 1 + 4 marks that edge and the profile. A wrapper face
    // starts across the depth, so 10 = 2 + 8 marks its two long edges, 11 adds the crossing at its
    // start and 14 the one at its end.
    BodyPieceFaceEdges = 5,
    BodyWrapperEdges = 10,
    BodyWrapperFirstEdges = 11,
    BodyWrapperLastEdges = 14,
    BodyAllFaceEdges = 15
};

// Each axis is compared by itself and z is ignored, so the test holds only for points of one
// plane.
bool BodySamePoint(const Point3& a, const Point3& b)
{
    return std::fabs(a.x - b.x) <= BodyPointTolerance && std::fabs(a.y - b.y) <= BodyPointTolerance;
}

Point3D BodyPoint(const Point3& p, double z)
{
    return Point3D(p.x, p.y, z);
}

// The island's elements, of every path, gathered into its first path in travel order.
void GatherInnerEdgePaths(Island& island)
{
    IslandPath* first = island.path(0);
    if (!first)
        return;
    // Taking index 1 every time keeps the first path in place and the others in their order.
    while (island.pathCount() > 1) {
        IslandPath* next = island.paths.removeAt(1, false);
        for (PathElement* element : next->elements)
            if (element)
                first->append(element);
        // The elements now belong to the first path; the list is emptied so that deleting this
        // path does not take them along.
        next->elements.setSize(0);
        delete next;
    }
}

// One island of the pieces that follow one another end to start; the pieces are consumed.
Island* ChainOpeningPieces(DynPtrArray<Island>& pieces)
{
    Island* chain = pieces.removeAt(0, false);
    if (!chain)
        return nullptr;
    // One piece is joined per pass, since each join moves an end of the chain and the ends must be
    // read again. The loop stops when no piece touches either end; pieces that never touch stay in
    // the list and are not part of the result.
    bool joined = true;
    while (joined && pieces.count() > 0) {
        joined = false;
        Point3 start, end;
        ElementStartPoint(*chain, start, MaskContour);
        ElementEndPoint(*chain, end, MaskContour);
        for (int i = 0; i < pieces.count() && !joined; ++i) {
            Island* piece = pieces.at(i);
            Point3 pieceStart, pieceEnd;
            ElementStartPoint(*piece, pieceStart, MaskContour);
            ElementEndPoint(*piece, pieceEnd, MaskContour);
            // Only an end meeting a start counts. Pieces are not reversed, so the chain keeps one
            // direction of travel.
            if (BodySamePoint(pieceStart, end) || BodySamePoint(pieceEnd, start)) {
                pieces.removeAt(i, false);
                const bool after = BodySamePoint(pieceStart, end);
                // The rising index keeps the piece's own path order at either end: C, D put before
                // A, B gives C, D, A, B.
                int at = after ? chain->pathCount() : 0;
                while (piece->pathCount() > 0)
                    chain->paths.insertAt(piece->paths.removeAt(0, false), at++);
                delete piece;
                joined = true;
            }
        }
    }
    chain->invalidate(true);
    return chain;
}

// The smaller of the two turns between two directions.
double BisectorDeviation(double a, double b)
{
    // Taking both differences handles the step over 0: for 350 and 10 they are 340 and 20, and 20
    // is returned.
    return std::min(NormaliseAngle(a - b), NormaliseAngle(b - a));
}

} // namespace

// An index outside the array yields a slot shared within the thread and set back to 0 on each
// call. Reading it gives 0, and anything written to it is lost at the next call.
int32_t* IntArray::at(std::vector<int32_t>& array, int index)
{
    static thread_local int32_t zeroSlot = 0;
    zeroSlot = 0;
    if (index >= 0 && index < int(array.size()))
        return &array[size_t(index)];
    return &zeroSlot;
}

RectBodySide*& atSide(DynPtrArray<RectBodySide>& pieces, int index)
{
    return pieces.at(index);
}

// A list that does not own its pieces is only emptied, and the pieces stay alive for their owner.
void deleteSides(DynPtrArray<RectBodySide>& pieces)
{
    if (pieces.ownsElements())
        pieces.deleteAllObjects();
    else
        pieces.setSize(0);
}

// ------------------------------------------------------------------------------------------------
// One piece

RectBodySide::RectBodySide(double planeOffset, double length, double halfWidth, double startAngle,
                           double startRadius, double endAngle, double endRadius, double startRise, double endDrop,
                           double slopeAngle, double shift)
    : planeOffset(planeOffset), length(length), halfWidth(halfWidth), startAngle(startAngle),
      startRadius(startRadius), endAngle(endAngle), endRadius(endRadius), startRise(startRise), endDrop(endDrop),
      slopeAngle(slopeAngle), shift(shift)
{
}

// The three islands belong to the piece; parent is only a link and is left alone.
RectBodySide::~RectBodySide()
{
    delete innerEdge;
    delete profile;
    delete opening;
}

// Cuts the piece at height x above the end of its straight. This piece keeps the start corner and
// the upper L - x, and the new one gets the end corner and the lower x: L = 300 and x = 100 leave
// 200 here and a lower piece of 100 shifted down by 200. The caller owns the returned piece; null
// means no cut was made and nothing changed.
RectBodySide* RectBodySide::splitAt(double x)
{
    const double L = length;
    // A cut at either end of the straight is allowed only if a corner arc lies beyond it, so that
    // neither piece comes out empty.
    const bool inside = (x > 0 && x < L) || (x == 0 && endRadius > 0) || (x == L && startRadius > 0);
    if (!inside)
        return nullptr;
    auto* lower = new RectBodySide(planeOffset, x, halfWidth, 0, 0, endAngle, endRadius, startRise, endDrop,
                                   slopeAngle, L - x);
    // addFaces hangs the lower piece on this one's profile end, so the parent must outlive it and
    // be built first.
    lower->parent = this;
    lower->splitState = isRight() ? LowerRight : LowerLeft;
    length = L - x;
    endAngle = 0;
    endRadius = 0;
    splitState = isRight() ? UpperRight : UpperLeft;
    return lower;
}

// Takes copies, so the given island stays the caller's. Null removes the opening, and the inner
// edge then becomes the plain centre line.
void RectBodySide::setOpening(const Island* island, double position)
{
    delete innerEdge;
    delete opening;
    innerEdge = nullptr;
    opening = nullptr;
    if (!island)
        return;
    innerEdge = island->clone();
    Extent box;
    innerEdge->extents(box, MaskAllPaths);
    // Only the height is adjusted, to bring the middle of the box to position; x stays as drawn.
    // This copy is the one buildInnerEdge cuts up, while opening keeps the whole shape where the
    // caller drew it.
    innerEdge->move(Point3(0, position - box.centre().y));
    openingCentre = position;
    opening = island->clone();
    opening->kind = IslandInner;
}

// Draws the outer outline from the centre line out to the side, down it, and back to the centre
// line. The side's straight starts at y = 0 and runs to -length, with the start corner above and
// the end corner below. profileStart and profileEnd keep the two points on x = 0.
void RectBodySide::buildProfile()
{
    delete profile;
    profile = new Island(IslandOpen);
    auto* path = new IslandPath("", 0);
    profile->appendPath(path);
    const double w = halfWidth;
    // g points from the outer edge towards the centre line; right pieces turn clockwise.
    const double g = w > 0 ? -1 : 1;
    const int clockwise = g < 0 ? 1 : 0;
    const double r1 = startRadius, r2 = endRadius, L = length;
    Point3 s(w, 0);

    // Start edge line and corner.
    Point3 u = s;
    // The arc is made before the edge line, which has to know where the arc begins, but is
    // appended after it to keep the travel order.
    std::unique_ptr<PathElement> startArc;
    if (r1 > 0) {
        // The arc is tangent to both the edge line and the side. For w = 100, a radius of 20 and a
        // start angle of 30, the centre is (80, 0) and the arc goes clockwise from 60 degrees, the
        // point (90, 17.32), to 0, the point (100, 0).
        auto* arc = new ArcElement(w + g * r1, 0, r1, 90 + g * startAngle, (g + 1) * 90, clockwise);
        u = arc->startPoint();
        startArc.reset(arc);
    }
    // A derived rise continues the edge line at its own angle up to the centre: from (90, 17.32)
    // at 30 degrees it adds 51.96, giving y = 69.28. Any other value is taken as the rise itself.
    profileStart = Point3(0, u.y + (startRise == DerivedRise ? tand(startAngle) * std::fabs(u.x) : startRise));
    // When the corner already begins on the centre line, a line here would have no length.
    if (!BodySamePoint(profileStart, u))
        path->append(LineElement::fromPoints(profileStart, u));
    if (startArc)
        path->append(startArc.release());

    // The straight, kinked outward at mid-length when sloped.
    if (L > 0) {
        // The side leans out to its middle and comes back to the same x, so the end corner fits
        // unchanged. A slope of 5 degrees over a length of 200 pushes the middle out by 8.75.
        if (slopeAngle > 0) {
            const double lean = tand(slopeAngle) * std::fabs(L) / 2;
            const Point3 middle(s.x - g * lean, s.y - L / 2);
            const Point3 end(middle.x + g * lean, middle.y - L / 2);
            path->append(LineElement::fromPoints(s, middle));
            path->append(LineElement::fromPoints(middle, end));
        } else {
            path->append(LineElement::fromPoints(s, Point3(s.x, s.y - L)));
        }
        s.y -= L;
    }

    // End corner and edge line.
    Point3 v = s;
    if (r2 > 0) {
        // The end corner continues from the side, at 0 degrees on the right and 180 on the left,
        // and turns 90 less the end angle, which leaves it tangent to the sloped end edge.
        const double from = (g + 1) * 90;
        auto* arc = new ArcElement(s.x + g * r2, s.y, r2, from, from + g * 90 - g * endAngle, clockwise);
        v = arc->endPoint();
        path->append(arc);
    }
    profileEnd = Point3(0, v.y - (endDrop == DerivedRise ? tand(endAngle) * std::fabs(v.x) : endDrop));
    if (!BodySamePoint(profileEnd, v))
        path->append(LineElement::fromPoints(v, profileEnd));

    // A lower piece is drawn below the length its upper part keeps. The two recorded points are
    // not part of the island, so they have to be moved with it.
    if (shift > 0) {
        profile->move(Point3(0, -shift));
        profileStart.y -= shift;
        profileEnd.y -= shift;
    }
    profile->invalidate(true);
}

void RectBodySide::buildInnerEdge()
{
    const Point3 top = profileStart, bottom = profileEnd;
    if (innerEdge) {
        // The holder frees the old edge on every way out of this block. The member stays null
        // unless the split yields a piece, and that is what leads to the plain line further down.
        std::unique_ptr<Island> placed(innerEdge);
        innerEdge = nullptr;
        placed->kind = IslandInner;
        Part measured;
        measured.appendIsland(placed->clone());
        Extent box;
        measured.extents(box, MaskAllPaths);

        // The cut: the centre line, and where the opening reaches over one end of the piece, the line
        // across at that end from the box's edge on this piece's side.
        IslandPath cut("", 0);
        // The opening's box is widest here on this piece's own side, so a crossing line drawn from
        // it passes through the whole half of the opening.
        const double edgeX = isRight() ? box.max.x : box.min.x;
        const bool topInside = box.contains(top), bottomInside = box.contains(bottom);
        if (topInside && !bottomInside)
            cut.append(LineElement::fromPoints(Point3(edgeX, top.y), top));
        cut.append(LineElement::fromPoints(top, bottom));
        if (bottomInside && !topInside)
            cut.append(LineElement::fromPoints(bottom, Point3(edgeX, bottom.y)));

        // The splitter's pieces before it closes them along the cut: the right piece keeps what lies left
        // of the cut's travel, the left piece the rest.
        ProfileSplitter splitter;
        if (splitter.buildFromProfile(measured, cut, 0, 0)) {
            splitter.removeOverlaps();
            splitter.splitIslands();
            innerEdge = ChainOpeningPieces(isRight() ? splitter.firstPieces : splitter.secondPieces);
        }
        if (innerEdge) {
            innerEdge->kind = IslandOpen;
            innerEdge->removeLeads();
            GatherInnerEdgePaths(*innerEdge);
            IslandPath* path = innerEdge->path(0);
            if (path)
                path->name.assign("");
            Point3 d, e;
            ElementStartPoint(*innerEdge, d, MaskContour);
            ElementEndPoint(*innerEdge, e, MaskContour);
            // The edge must run from top to bottom like the profile, since the pairing walks both
            // in step.
            if (std::fabs(e.y - top.y) < std::fabs(d.y - top.y)) {
                std::swap(d, e);
                innerEdge->reverse(false);
            }
            // The stretches of centre line above and below the opening are added, so that the edge
            // spans exactly from profileStart to profileEnd.
            if (path && !BodySamePoint(top, d))
                path->elements.insertAt(LineElement::fromPoints(top, d), 0);
            if (path && !BodySamePoint(e, bottom))
                path->append(LineElement::fromPoints(e, bottom));
        }
    }
    // Without an opening, or when the splitter gives no piece, the inner edge is the straight
    // centre line.
    if (!innerEdge) {
        innerEdge = new Island(IslandOpen);
        auto* path = new IslandPath("", 0);
        path->append(LineElement::fromPoints(top, bottom));
        innerEdge->appendPath(path);
    }
    innerEdge->invalidate(true);
}

// Replaces the arc at index by chords and returns how many were placed before the last one.
// Anything but an arc, or an arc or step that is not positive, is left as it is with 0 returned.
int RectBodySide::subdivideArc(IslandPath& path, int index, double step)
{
    PathElement* element = path.element(index);
    if (!element || element->kind != KindArc)
        return 0;
    auto* arc = static_cast<ArcElement*>(element);
    const double sweep = arc->sweep();
    if (!(sweep > 0) || !(step > 0))
        return 0;
    // The half added rounds the count. A sweep of 90 at step 20 gives l = 5 and chords of 18. A
    // sweep of 75 gives l = 4.25, so n = 4: three chords of 17.65 and a last one of 22.06. A sweep
    // of 5 gives n = 0, and a single chord replaces the arc.
    const double l = std::min(sweep / step + 0.5, double(BodyMostArcChords));
    const int n = int(l);
    // Equal chords of sweep / l, not sweep / n: the last one takes what is left.
    const double chord = sweep / l;
    const double turn = arc->clockwise ? -chord : chord;
    Point3 previous = arc->startPoint();
    const Point3 end = arc->endPoint();
    int placed = 0;
    for (int k = 1; k < n; ++k) {
        const Point3 p = arc->pointAt(arc->angleStart + k * turn);
        path.elements.insertAt(LineElement::fromPoints(previous, p), index + placed);
        previous = p;
        ++placed;
    }
    // This deletes the arc, so its end point was copied earlier.
    path.elements.removeAt(index + placed, true);
    if (!BodySamePoint(previous, end))
        path.elements.insertAt(LineElement::fromPoints(previous, end), index + placed);
    return placed;
}

// Cuts both outlines into straight lines and chooses for each inner point the profile point it is
// joined to. Both outlines must run the same way; the arcs in the islands passed in are replaced
// for good.
void RectBodySide::pairOutlinePoints(Island& outline, Island& inner, double step)
{
    profilePoints.clear();
    innerPoints.clear();
    bisectorAngles.clear();
    pairing.clear();
    IslandPath* outlinePath = outline.path(0);
    IslandPath* innerPath = inner.path(0);
    if (!outlinePath || !innerPath)
        return;
    for (IslandPath* path : {outlinePath, innerPath})
        for (int i = 0; i < path->count();) {
            // A chord replaces the arc, and the points placed inside it come before the chord.
            const int before = path->count();
            subdivideArc(*path, i, step);
            i += 1 + path->count() - before;
        }
    outline.invalidate(true);
    inner.invalidate(true);

    // Only start points are collected, so the outline's last point is missing from the list;
    // addFaces and buildModel close their last face with profileEnd.
    for (PathElement* element : outlinePath->elements)
        if (element)
            profilePoints.push_back(element->startPoint());
    std::vector<double> directions;
    for (PathElement* element : innerPath->elements)
        if (element) {
            innerPoints.push_back(element->startPoint());
            // The left half's outline lies on the other side of its inner edge, so its directions
            // are turned half round to compare alike.
            directions.push_back(NormaliseAngle(element->startAngle() + (isRight() ? 0 : 180)));
        }
    const int n = int(directions.size());
    for (int j = 0; j < n; ++j) {
        const double v = directions[size_t(j)];
        const double m = directions[size_t(j == 0 ? n - 1 : j - 1)];
        // The mean of the directions before and after the point. The 360 corrects pairs that lie
        // across 0: 350 and 10 give (360 + 360) / 2 = 360, which is 0, where the plain mean would
        // point backwards at 180.
        bisectorAngles.push_back(NormaliseAngle((m + v + (std::fabs(v - m) > 180 ? 360 : 0)) / 2));
    }

    if (profilePoints.empty() || innerPoints.empty())
        return;
    pairing.push_back(0);
    const int lastProfile = int(profilePoints.size()) - 1;
    for (int j = 1; j < n; ++j) {
        const int t = *IntArray::at(pairing, j - 1);
        int best = t;
        double smallest = 2147483647.0;
        // An inner point may keep its predecessor's profile point or take the next one, whichever
        // lies closer to the bisector; a tie keeps the old one. Never stepping back is what stops
        // the faces from crossing each other.
        for (int candidate : {t, t + 1}) {
            if (candidate > lastProfile)
                continue;
            const Point3& p = profilePoints[size_t(candidate)];
            const Point3& q = innerPoints[size_t(j)];
            const double deviation = BisectorDeviation(VectorAngle(p.y - q.y, p.x - q.x, false, BodyAngleTolerance),
                                               bisectorAngles[size_t(j)]);
            if (deviation < smallest) {
                smallest = deviation;
                best = candidate;
            }
        }
        pairing.push_back(best);
    }
    // Profile points not yet reached are all joined to the last inner point, which is repeated to
    // match. With three inner points paired 0, 1, 2 and five profile points, the pairing becomes
    // 0, 1, 2, 3, 4 and the last faces form a fan.
    while (pairing.back() < lastProfile)
        pairing.push_back(pairing.back() + 1);
    while (pairing.size() > innerPoints.size())
        innerPoints.push_back(innerPoints.back());
    while (innerPoints.size() > pairing.size())
        pairing.push_back(pairing.back());
}

// With a null model the outlines and point lists are still built, only no faces are added.
void RectBodySide::addFaces(Pattern3d* model, double step)
{
    profilePoints.clear();
    innerPoints.clear();
    if (!profile)
        buildProfile();
    // An upper piece is moved so that its centre-line start lies at y = 0, and a lower piece so
    // that it starts where its parent ends. The parent's end is final only once its own addFaces
    // has run.
    const double b = parent ? parent->profileEnd.y - profileStart.y : -profileStart.y;
    if (b != 0) {
        profile->move(Point3(0, b));
        if (innerEdge)
            innerEdge->move(Point3(0, b));
        profileStart.y += b;
        profileEnd.y += b;
    }
    // Has to follow the move, because the cut through the opening uses the final start and end
    // points.
    buildInnerEdge();
    pairOutlinePoints(*profile, *innerEdge, step);
    if (!model || innerPoints.empty())
        return;
    const double z = planeOffset;
    auto paired = [&](size_t k) { return BodyPoint(profilePoints[size_t(*IntArray::at(pairing, int(k)))], z); };
    // Where two neighbouring inner points share a profile point, two corners of the face coincide
    // and it becomes a triangle.
    for (size_t k = 0; k + 1 < innerPoints.size(); ++k)
        model->addQuadFace(BodyPoint(innerPoints[k], z), BodyPoint(innerPoints[k + 1], z), paired(k + 1), paired(k),
                           BodyPieceFaceEdges, -1, 0, 0);
    // Closes the piece at the centre line: the end point is given twice, which makes a triangle
    // with the last pair.
    model->addQuadFace(BodyPoint(innerPoints.back(), z), BodyPoint(profileEnd, z), BodyPoint(profileEnd, z),
                       BodyPoint(profilePoints[size_t(pairing.back())], z), BodyPieceFaceEdges, -1, 0, 0);
}

// ------------------------------------------------------------------------------------------------
// The body

RectBody::RectBody(double length, double leftHalfWidth, double rightHalfWidth, double depth, double startAngle,
                   double startRadius, double endAngle, double endRadius, double leftSplit, double rightSplit,
                   double, double)
    : referenceLength(length), referenceHalfWidth(leftHalfWidth), depth(depth)
{
    // Both faces are flat here: the slopes belong to the halves described one by one.
    const Point3 c1 = slopeCorrection(rightHalfWidth, startAngle);
    const Point3 c2 = slopeCorrection(rightHalfWidth, endAngle);
    // The corrections carry the left half's share in x and the right half's in y; one of them is
    // 0, since only the narrower half is corrected.
    RectBodySide right(0, length, rightHalfWidth, startAngle + c1.y, startRadius, endAngle + c2.y, endRadius,
                       DerivedRise, DerivedRise, 0, 0);
    RectBodySide left(0, length, -leftHalfWidth, startAngle + c1.x, startRadius, endAngle + c2.x, endRadius,
                      DerivedRise, DerivedRise, 0, 0);
    makeHalves(right, left);
    split(leftSplit, rightSplit, length + startRadius + endRadius);
}

// The caller owns the returned body. The left half is the reference, so its angles are used as
// given and only the right half's are corrected.
RectBody* RectBody::fromHalves(double leftLength, double rightLength, double leftHalfWidth, double rightHalfWidth,
                               double depth, double leftStartAngle, double leftStartRadius, double leftEndAngle,
                               double leftEndRadius, double rightStartAngle, double rightStartRadius,
                               double rightEndAngle, double rightEndRadius, double leftSplit, double rightSplit,
                               double leftSlope, double rightSlope)
{
    auto* body = new RectBody;
    // Openings are placed from the middle of this length, which is the longer half's.
    body->referenceLength = std::max(leftLength, rightLength);
    body->referenceHalfWidth = leftHalfWidth;
    body->depth = depth;
    body->leftSlope = leftSlope;
    body->rightSlope = rightSlope;
    const double c1 = body->slopeCorrection(rightHalfWidth, rightStartAngle).y;
    const double c2 = body->slopeCorrection(rightHalfWidth, rightEndAngle).y;
    RectBodySide right(0, rightLength, rightHalfWidth, rightStartAngle + c1, rightStartRadius, rightEndAngle + c2,
                       rightEndRadius, DerivedRise, DerivedRise, rightSlope, 0);
    RectBodySide left(0, leftLength, -leftHalfWidth, leftStartAngle, leftStartRadius, leftEndAngle, leftEndRadius,
                      DerivedRise, DerivedRise, leftSlope, 0);
    body->makeHalves(right, left);
    const double leftTotal = leftLength + leftStartRadius + leftEndRadius;
    const double rightTotal = rightLength + rightStartRadius + rightEndRadius;
    body->split(leftSplit, rightSplit, std::max(leftTotal, rightTotal));
    return body;
}

RectBody::~RectBody()
{
    deleteSides(pieces);
}

// The order made here, near right, near left, far right, far left, is the one split takes for
// granted. The pieces are new copies, so the two patterns may be locals of the caller.
void RectBody::makeHalves(const RectBodySide& right, const RectBodySide& left)
{
    for (double plane : {0.0, -depth})
        for (const RectBodySide* half : {&right, &left})
            pieces.insertAt(new RectBodySide(plane, half->length, half->halfWidth, half->startAngle, half->startRadius,
                                             half->endAngle, half->endRadius, half->startRise, half->endDrop,
                                             half->slopeAngle, half->shift));
}

void RectBody::split(double leftSplit, double rightSplit, double total)
{
    enum { NearRight, NearLeft, FarRight, FarLeft };
    RectBodySide* whole[4] = {atSide(pieces, NearRight), atSide(pieces, NearLeft), atSide(pieces, FarRight),
                              atSide(pieces, FarLeft)};
    RectBodySide* lower[4] = {};
    // Each side's split is applied to both faces, which keeps the near and far lists equally long.
    // A split at or above the total means none, and splitAt may still turn down a smaller one.
    for (int i : {NearRight, FarRight})
        if (whole[i] && rightSplit < total)
            lower[i] = whole[i]->splitAt(rightSplit);
    for (int i : {NearLeft, FarLeft})
        if (whole[i] && leftSplit < total)
            lower[i] = whole[i]->splitAt(leftSplit);
    // Only the list is emptied here; the halves are still held in whole and go back in below.
    pieces.setSize(0);
    // Each face goes round as right, left, lower left, lower right, so an upper piece always comes
    // before its lower one. With only the right side split there are three pieces a face and six
    // in all.
    for (int face : {0, 2})
        for (RectBodySide* piece : {whole[face + 0], whole[face + 1], lower[face + 1], lower[face + 0]})
            if (piece)
                pieces.insertAt(piece);
}

// Works out how much steeper the narrower half's edge must be for both edges to rise equally at
// the centre line. The result is in y when a is the narrower width and in x when the reference is;
// equal widths or a level edge need none.
Point3 RectBody::slopeCorrection(double a, double angle) const
{
    if (a == referenceHalfWidth || !(angle > 0))
        return Point3(0, 0);
    const double lo = std::min(a, referenceHalfWidth), hi = std::max(a, referenceHalfWidth);
    // For 30 degrees and half widths of 100 and 80 the wider half rises 57.74; over 80 that takes
    // 35.82 degrees, so the correction is 5.82.
    const double c = VectorAngle(tand(angle) * hi, lo, false, BodyAngleTolerance) - angle;
    return a < referenceHalfWidth ? Point3(0, c) : Point3(c, 0);
}

// The near face gets opening B and the far face opening A. Every piece takes the whole opening,
// and its half is cut out later.
void RectBody::setOpenings(const Island* openingA, double positionA, const Island* openingB, double positionB)
{
    const int half = pieces.count() / 2;
    for (int i = 0; i < pieces.count(); ++i)
        if (RectBodySide* piece = atSide(pieces, i)) {
            const bool nearFace = i < half;
            // Positions count upward from mid-length, while a piece's y starts at the top of its
            // straight: position 0 on a length of 300 becomes -150.
            piece->setOpening(nearFace ? openingB : openingA,
                              (nearFace ? positionB : positionA) - referenceLength / 2);
        }
}

// The pieces are built in list order, which puts each parent ahead of its lower piece, and all of
// them before the wrapper that needs their points.
void RectBody::buildModel(Pattern3d* model)
{
    for (RectBodySide* piece : pieces)
        if (piece)
            piece->addFaces(model, BodyModelArcStep);
    if (!model)
        return;
    const int half = pieces.count() / 2;
    for (int i = 0; i < half; ++i) {
        RectBodySide* nearPiece = atSide(pieces, i);
        RectBodySide* farPiece = atSide(pieces, i + half);
        if (!nearPiece || !farPiece)
            continue;
        const std::vector<Point3>& a = nearPiece->profilePoints;
        const std::vector<Point3>& b = farPiece->profilePoints;
        // Points are matched by index, so the shorter list sets the limit.
        const int count = int(std::min(a.size(), b.size()));
        if (count == 0)
            continue;
        const double zFar = -depth;
        auto nearAt = [&](int k) { return BodyPoint(a[size_t(k)], 0); };
        auto farAt = [&](int k) { return BodyPoint(b[size_t(k)], zFar); };
        for (int k = 0; k + 1 < count; ++k) {
            int mask = BodyWrapperEdges;
            // The first face also marks its crossing at the centre line. Without a corner arc it
            // meets the side at a bend, so that crossing is marked too.
            if (k == 0)
                mask = nearPiece->startRadius > 0 ? BodyWrapperFirstEdges : BodyAllFaceEdges;
            model->addQuadFace(nearAt(k), farAt(k), farAt(k + 1), nearAt(k + 1), mask, -1, 0, 0);
        }
        const Point3& end = nearPiece->profileEnd;
        // The profile points stop one short of the end, and this face covers the rest. Its far
        // crossing is marked, and the near one as well when no arc leads smoothly into it.
        model->addQuadFace(nearAt(count - 1), farAt(count - 1), BodyPoint(end, zFar), BodyPoint(end, 0),
                           nearPiece->endRadius > 0 ? BodyWrapperLastEdges : BodyAllFaceEdges, -1, 0, 0);
    }
}
