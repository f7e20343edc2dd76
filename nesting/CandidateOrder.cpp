/*
 * Decides which of two candidates is nested first by a chain of tests, where the first difference
 * settles the matter and later tests run only on a tie.
 */
#include "nesting/CandidateOrder.h"

#include "nesting/NestCandidate.h"
#include "nesting/Sheet.h"

CompareCandidates::CompareCandidates(int32_t sortMode, const Sheet* sheet) : mode(sortMode), withSheet(sheet != nullptr)
{
    if (sheet)
        sheetBox = sheet->extent(false);
}

bool CompareCandidates::operator()(const PartCandidate* a, const PartCandidate* b) const
{
    if (a->isSpecial() != b->isSpecial())
        return !a->isSpecial();
    if (a->isSpecial()) {
        const bool ua = (a->quantityFlags & QuantityUnlimited) != 0;
        const bool ub = (b->quantityFlags & QuantityUnlimited) != 0;
        if (ua != ub)
            return !ua;
    } else if (withSheet) {
        const int fa = a->fittingOrientations(&sheetBox);
        const int fb = b->fittingOrientations(&sheetBox);
        if (fa != fb)
            return fa < fb;
    }
    // Swapping the operands, rather than negating the result, keeps equal candidates comparing
    // false both ways, as a sort needs. With mode 128, areas 10 and 20 compare as 20 > 10, so the
    // smaller goes first.
    const PartCandidate* x = (mode & Reverse) ? b : a;
    const PartCandidate* y = (mode & Reverse) ? a : b;
    switch (mode & 127) {
    case ByArea:
        return x->partArea() > y->partArea();
    case ByShape:
        return (x->shapeClass & 127) < (y->shapeClass & 127);
    default:
        return false;
    }
}
