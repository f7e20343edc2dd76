// Cutting a notch element into its contour: the corner where a fold or seam needs relief becomes a V (or a
// slit) of the notch's depth, the two neighbours trimmed to where the V's sides meet them. Contours are
// in the standard orientation (outlines clockwise), so the corner's bisector below points into the
// material. The notch element itself stays; the notch pass deletes it after a cut.

#include "foundation/Trig.h"
#include "geometry/ElementIterator.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/NotchElement.h"

#include <algorithm>
#include <cmath>

namespace {

// A neighbour shorter than this share of the depth gives way to the longer element beyond it.
constexpr double ShortShare = 0.05;
// Corners within this many degrees of straight or of a full reversal are not measured.
constexpr double FlatCorner = 5;
// The measured depth may be at most this many times the larger allowance (plus one).
constexpr double DepthLimitFactor = 5;
// Openings up to this many degrees are cut as a slit.
constexpr double SlitOpening = 2;

void Step(ElementIterator& it, bool forward)
{
    if (forward)
        it.advance();
    else
        it.retreat();
}

Point3 Polar(const Point3& from, double length, double angle)
{
    Point3 p;
    PolarPoint(p.x, p.y, from.x, from.y, length, angle);
    return p;
}

bool SameElementPlace(const ElementIterator& a, const ElementIterator& b)
{
    return a.pathIndex == b.pathIndex && a.elementIndex == b.elementIndex;
}

// The depth for the sizes that come from the paths (Seam allowance or the allowances of both sides): the
// corner between the two neighbours, offset by their allowances, is measured where the offsets cross.
double MeasuredDepth(const ElementIterator& before, const ElementIterator& after, double m, double h, bool outer)
{
    if (!(m > 0) || !(h > 0))
        return 0;
    ElementIterator atAfter(after);
    ElementIterator atBefore(before);
    PathElement* r = PathElement::neighbourAtLeast(atAfter, true, true, ShortShare * m);
    PathElement* u = PathElement::neighbourAtLeast(atBefore, false, true, ShortShare * h);
    double larger = std::max(m, h);
    double depth = larger;
    if (r && u) {
        Point3 corner = r->startPoint();
        r->offsetSideways(-h);
        u->offsetSideways(-m);
        double v = std::fabs(180 - u->turnAngleTo(r, outer));
        if (v > FlatCorner && std::fabs(180 - v) > FlatCorner) {
            Point3 first = NoPoint(), second = NoPoint();
            int n = u->intersect(*r, &first, &second, 0);
            if (n >= 1) {
                depth = corner.distanceTo(first);
                if (n >= 2 && !IsNoPoint(second))
                    depth = std::min(depth, corner.distanceTo(second));
                if (depth > (larger + 1) * DepthLimitFactor)
                    depth = larger;
            }
        }
    }
    delete r;
    delete u;
    return depth;
}

// Walks the side line against the elements from the iterator on (backwards for the first side): the
// first element whose line the side crosses on the element. False when the walk comes round to where it
// began or reaches the other side's element.
bool FindSideCrossing(LineElement& side, ElementIterator& at, const ElementIterator& other, bool forward,
                      Point3& crossing)
{
    ElementIterator start(at);
    for (;;) {
        PathElement* element = at.element();
        if (!element)
            return false;
        Point3 first = NoPoint(), second = NoPoint();
        int n = side.intersect(*element, &first, &second, 0);
        if (n >= 2 && element->containsPoint(second))
            std::swap(first, second);
        if (n >= 1 && element->containsPoint(first)) {
            crossing = first;
            return true;
        }
        Step(at, forward);
        if (SameElementPlace(at, start) || SameElementPlace(at, other))
            return false;
    }
}

// Empties the slots strictly between the two positions (in walk order, round the end of the island).
void RemoveBetween(const ElementIterator& from, const ElementIterator& to)
{
    ElementIterator it(from);
    int wraps = it.advance();
    // At most once round: counting the island's elements first made every cut cost the whole contour.
    while (!SameElementPlace(it, to) && !SameElementPlace(it, from) && wraps < 2) {
        it.replaceCurrent(nullptr, true);
        wraps += it.advance();
    }
}

// Lays out the V (or slit) at the corner between m and l, trims the neighbours and inserts the two new
// lines before l's element. 0 when a side of the V meets no element.
int CutV(double opening, ElementIterator& m, ElementIterator& l, double depth, double offsetBefore, double offsetAfter)
{
    double minLength = std::fabs(ShortShare * depth);
    PathElement* u = PathElement::neighbourAtLeast(m, false, false, minLength);
    PathElement* w = PathElement::neighbourAtLeast(l, true, false, minLength);
    if (!u || !w)
        return 0;

    Point3 corner = u->endPoint();
    double turn = u->turnAngleTo(w, true);
    double bisector = w->startAngle() + turn / 2 - 180;
    Point3 apex = Polar(corner, depth, bisector);
    Point3 firstEnd = Polar(apex, depth, bisector + 180 + opening / 2);

    LineElement* inward;
    LineElement* outward;
    if (opening <= SlitOpening) {
        inward = LineElement::fromPoints(firstEnd, apex);
        outward = LineElement::fromPoints(apex, firstEnd);
    } else {
        Point3 secondEnd = Polar(apex, depth, bisector + 180 - opening / 2);
        LineElement firstSide(apex.x, apex.y, firstEnd.x, firstEnd.y);
        LineElement secondSide(apex.x, apex.y, secondEnd.x, secondEnd.y);
        Point3 onFirst, onSecond;
        if (!FindSideCrossing(firstSide, m, l, false, onFirst) || !FindSideCrossing(secondSide, l, m, true, onSecond))
            return 0;
        u = m.element();
        w = l.element();
        u->setEndPoint(onFirst);
        w->setStartPoint(onSecond);
        RemoveBetween(m, l);
        inward = LineElement::fromPoints(onFirst, apex);
        outward = LineElement::fromPoints(apex, onSecond);
        double shift = sind(opening / 2) - 1;
        inward->offsetSideways(offsetBefore * shift);
        outward->offsetSideways(offsetAfter * shift);
    }
    inward->setFlag(ElementNotchPiece);
    outward->setFlag(ElementNotchPiece);
    l.insert(inward, 0);
    l.insert(outward, 0);
    return 1;
}

} // namespace

PathElement* PathElement::neighbourAtLeast(ElementIterator& iterator, bool forward, bool makeCopy, double minLength)
{
    PathElement* answer = iterator.element();
    if (!answer)
        return nullptr;
    double length = answer->length();
    if (minLength > 0 && length < minLength) {
        Step(iterator, forward);
        PathElement* beyond = iterator.element();
        Step(iterator, !forward);
        if (beyond && beyond != answer && beyond->length() > length) {
            iterator.replaceCurrent(nullptr, true);
            Step(iterator, forward);
            answer = iterator.element();
        }
    }
    return makeCopy && answer ? answer->clone() : answer;
}

int NotchElement::cutInto(ElementIterator& iterator, double offsetBefore, double offsetAfter)
{
    if (iterator.element() != this || !iterator.island)
        return 0;
    Island* island = iterator.island;

    bool turned = ownDirection == 0;
    if (turned) {
        island->reverse(true);
        iterator.locateElement(this);
    }

    int result = 0;
    if (!isDegenerate()) {
        // P and Q: the contour elements before and after the notch, maybe in other paths.
        ElementIterator m(iterator);
        m.setFilter(MaskContour);
        ElementIterator l(m);
        m.retreat();
        IslandPath* pathBefore = m.path();
        IslandPath* pathAfter = l.path();
        bool refused = pathBefore && pathAfter &&
                       ((pathBefore->isSeamTag() && pathAfter->isConnectorTag()) ||
                        (pathBefore->isConnectorTag() && pathAfter->isSeamTag()));

        double depth = size;
        if (size == NotchSizeOfSeam || size == NotchSizeOfAllowances) {
            double mValue = -1, hValue = 0;
            if (size == NotchSizeOfSeam) {
                IslandPath* own = iterator.path();
                if (own && own->isSeamTag())
                    mValue = hValue = own->seamNotchValue();
            } else {
                mValue = pathBefore ? pathBefore->allowance(false) : 0;
                hValue = pathAfter ? std::max(pathAfter->allowance(false), 0.0) : 0;
            }
            depth = MeasuredDepth(m, l, mValue, hValue, island->kind == IslandOuter);
            // The measuring may have removed a short neighbour: the walk starts from what is there now.
            m.attach(island, false);
            m.locateElement(this);
            m.setFilter(MaskContour);
            l = m;
            m.retreat();
        }

        if (depth != 0 && !refused)
            result = CutV(opening, m, l, depth, offsetBefore, offsetAfter);
    }

    iterator.locateElement(this);
    if (turned) {
        island->reverse(true);
        iterator.locateElement(this);
    }
    return result;
}

