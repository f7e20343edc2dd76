/*
 * Keeps free space as overlapping rectangles and cuts used boxes out of them. The minimum sides
 * must be set before reset, because the starting rectangle passes the same size test as later
 * pieces. Subtracting empties slots while it runs and packs the list at the end, so sort and at
 * meet no empty slot.
 */
#include "nesting/FreeRectSet.h"

#include <algorithm>

namespace {

// Equal rectangles count as inside, so a duplicate is refused.
bool FreeRectInside(const IntRect& inner, const IntRect& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

void FreeRectSet::reset(const IntRect& rect)
{
    rects.clear();
    add(rect);
}

bool FreeRectSet::containedByOther(const IntRect& rect, size_t self) const
{
    for (size_t i = 0; i < rects.size(); ++i)
        if (i != self && rects[i] && FreeRectInside(rect, *rects[i]))
            return true;
    return false;
}

bool FreeRectSet::add(const IntRect& rect)
{
    const int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
    if (w == 0 && h == 0)
        return false;
    if (std::min(w, h) < minimumShort || std::max(w, h) < minimumLong)
        return false;
    if (containedByOther(rect, rects.size()))
        return false;
    rects.push_back(std::make_unique<IntRect>(rect));
    return true;
}

int FreeRectSet::subtract(const IntRect& u)
{
    const size_t n = rects.size();
    for (size_t i = 0; i < n; ++i) {
        if (!rects[i] || !rects[i]->intersects(u))
            continue;
        IntRect& r = *rects[i];
        const IntRect was = r;
        std::vector<IntRect> pieces;
        auto belowAndAbove = [&] {
            if (was.top < u.top)
                pieces.emplace_back(was.left, was.top, was.right, u.top);
            if (u.bottom < was.bottom)
                pieces.emplace_back(was.left, u.bottom, was.right, was.bottom);
        };
        // Pieces keep the full height or width and so overlap: 0,0,100,50 less 40,10,60,30 leaves
        // 0,0,40,50 in place and adds 60,0,100,50, then 0,0,100,10 and 0,30,100,50.
        if (was.left < u.left) {
            r.right = u.left;
            if (u.right < was.right)
                pieces.emplace_back(u.right, was.top, was.right, was.bottom);
            belowAndAbove();
        } else if (u.right < was.right) {
            r.left = u.right;
            belowAndAbove();
        } else {
            // The used box spans the full width here. If it covers the top as well, the kept piece
            // has no height left and, with minimums of 0 or more, fails the size test below.
            r.bottom = u.top;
            if (u.bottom < was.bottom)
                pieces.emplace_back(was.left, u.bottom, was.right, was.bottom);
        }
        // The pieces go in before the kept one is judged, so that it is dropped when it lies
        // inside one of them.
        for (const IntRect& piece : pieces)
            add(piece);
        // The piece kept in place must exceed the minimums; new pieces need only reach them.
        const int32_t w = r.right - r.left, h = r.bottom - r.top;
        if (!(std::min(w, h) > minimumShort && std::max(w, h) > minimumLong) || containedByOther(r, i))
            rects[i].reset();
    }
    for (size_t i = rects.size(); i-- > 0;)
        if (!rects[i])
            rects.erase(rects.begin() + std::ptrdiff_t(i));
    return 0;
}

void FreeRectSet::sort()
{
    std::stable_sort(rects.begin(), rects.end(), [](const auto& a, const auto& b) {
        return a->left != b->left ? a->left < b->left : a->top < b->top;
    });
}
