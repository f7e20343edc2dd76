#include "nesting/NestGroup.h"

#include "nesting/NestCandidate.h"

#include <algorithm>

NestGroup::NestGroup() = default;

NestGroup::~NestGroup()
{
    for (PartCandidate* c : list)
        delete c;
}

PartCandidate* NestGroup::addCandidate(std::unique_ptr<PartCandidate> candidate)
{
    PartCandidate* c = candidate.release();
    if (!c)
        return nullptr;
    if (c->isSpecial()) {
        list.push_back(c);
    } else {
        auto firstSpecial = std::find_if(list.begin(), list.end(), [](PartCandidate* p) { return p->isSpecial(); });
        list.insert(firstSpecial, c);
    }
    return c;
}

PartCandidate* NestGroup::insertCandidate(int index, std::unique_ptr<PartCandidate> candidate)
{
    PartCandidate* c = candidate.release();
    if (!c)
        return nullptr;
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, c);
    return c;
}

PartCandidate* NestGroup::candidateAt(int index) const
{
    return index >= 0 && index < int(list.size()) ? list[size_t(index)] : nullptr;
}

int NestGroup::countCandidates(int flags) const
{
    if (flags == 255)
        return int(list.size());
    int count = 0;
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        const PartCandidate* c = list[size_t(i)];
        if (!c->isSpecial())
            return count + i + 1;
        const bool unlimited = (c->quantityFlags & QuantityUnlimited) != 0;
        const bool otherGauge = (c->quantityFlags & QuantityOtherGauge) != 0;
        if (((flags & 2) || !unlimited) && ((flags & 1) || !otherGauge))
            ++count;
    }
    return count;
}

int NestGroup::countAvailable(bool specialToo, int32_t n) const
{
    int count = 0;
    for (PartCandidate* c : list) {
        if (c->isSpecial()) {
            count += specialToo ? 1 : 0;
            continue;
        }
        if (c->takeCopies(n)) {
            c->returnCopies(n);
            ++count;
        }
    }
    return count;
}

std::pair<double, double> NestGroup::smallestExtent(double gap) const
{
    double width = NoCell;
    double height = NoCell;
    for (PartCandidate* c : list) {
        if (!c->partCopy() || !c->takeCopies(1))
            continue;
        c->returnCopies(1);
        const Extent box = c->extentFor(0);
        const double w = box.width() + 2 * gap;
        const double h = box.height() + 2 * gap;
        width = std::min(width, std::min(w, h));
        height = std::min(height, std::max(w, h));
    }
    return {width, height};
}
