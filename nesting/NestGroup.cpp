/*
 * Sorts a job's parts into groups of equal material, gauge, kind and label, and holds the
 * candidates that are nested together. SortNestMaterials fills a NestGroupList, whose groups own
 * their candidates; select then builds a working group that borrows the candidates of one group
 * and suitable ones of later groups. Pairs and fills found in the working group belong to it and
 * go with it. Whether copies are left is probed by taking and at once returning them, so the two
 * calls must stay paired. Ordinary candidates stand before special ones in a list, and the
 * counting relies on that order.
 */
#include "nesting/NestGroup.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "foundation/WorkProgress.h"
#include "geometry/Part.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "nesting/AutoNestTexts.h"
#include "nesting/NestCandidate.h"
#include "nesting/NestOptions.h"
#include "nesting/NestViewSenders.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

// Answers 0 for a gauge the table does not have, too; select asks GroupGaugeExists first where
// that difference matters.
double GroupGaugeThickness(int material, int gauge)
{
    const MaterialTable* table = MaterialsOf(GetDatabase());
    double thickness = 0;
    if (!table || !table->lookup(material, gauge, nullptr, &thickness))
        return 0;
    return thickness;
}

bool GroupGaugeExists(int material, int gauge)
{
    const MaterialTable* table = MaterialsOf(GetDatabase());
    return table && table->gauge(material, gauge) != nullptr;
}

// Whether the two geometries coincide once their boxes' lower corners meet, their origins (by which a
// layout places its part) and turns with them. Same-sized boxes are not enough: a part's mirror image (a
// bend's other cheek) has the box of the part, and stood for it, its pieces placed where the raster had
// made room for the part.
bool SameOutline(const JobPart& a, const JobPart& b)
{
    // Two parts without geometry count as the same, one with and one without do not.
    if (!a.geometry || !b.geometry)
        return a.geometry == b.geometry;
    if (std::fabs(a.outputAngle() - b.outputAngle()) > Units::smallDistance())
        return false;
    Extent boxA, boxB;
    a.geometry->extents(boxA, MaskContour);
    b.geometry->extents(boxB, MaskContour);
    // A clone is moved because the geometry belongs to the job part. With lower corners at (2, 3)
    // for a and (5, 1) for b, the clone shifts by (-3, 2).
    std::unique_ptr<Part> moved(b.geometry->clone());
    moved->move(boxA.min.minus(boxB.min));
    return a.geometry->equals(*moved, 1);
}

// Parts that one candidate may stand for: the same item's part of the same size, allowance and outline.
bool SameNestPart(const JobPart& a, JobPart& b)
{
    if (a.owner != b.owner)
        return false;
    if (std::fabs(a.gaugeAddition - b.gaugeAddition) > CurrentUnits().tolerance())
        return false;
    // The cast is needed only because extents() is not const. Sizes are compared before the
    // outlines, so the cloning in SameOutline is spent only on parts whose boxes already agree.
    const Size sa = const_cast<JobPart&>(a).extents();
    const Size sb = b.extents();
    const double small = Units::smallDistance();
    return std::fabs(sa.width() - sb.width()) <= small && std::fabs(sa.height() - sb.height()) <= small &&
           SameOutline(a, b);
}

bool IsDerivedCandidate(const PartCandidate* c)
{
    return c && c->isComposite();
}

// A pair or fill gives its reserved copies back to its members before it goes.
void DeleteDerivedCandidate(PartCandidate* c)
{
    c->releaseQuads();
    delete c;
}

} // namespace

NestGroup::NestGroup() = default;

NestGroup::~NestGroup()
{
    // An owning group deletes all its candidates. A borrowing one deletes just the pairs and
    // fills, since its other pointers belong to the groups they were taken from.
    for (PartCandidate* c : list)
        if (ownsCandidates)
            delete c;
        else if (IsDerivedCandidate(c))
            DeleteDerivedCandidate(c);
}

// Takes ownership into the bare pointer list and keeps special candidates at the end: an ordinary
// one goes in front of the first special one, or last when there is none. The returned pointer
// stays the group's; null in gives null out.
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

// The index is clamped, so a negative one means the front and one too large the end. Nothing here
// sorts ordinary before special, so the caller must pick an index that keeps that order.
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

// Flag 1 admits candidates of other gauges, flag 2 unlimited ones, 255 everything; a candidate
// with both properties needs both flags.
int NestGroup::countCandidates(int flags) const
{
    if (flags == 255)
        return int(list.size());
    int count = 0;
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        const PartCandidate* c = list[size_t(i)];
        // Everything before the last ordinary candidate is ordinary as well, so the walk can end
        // here. With three ordinary, one unlimited and one of another gauge, flags 1 gives 1 for
        // the last, 0 for the unlimited one, then 1 + 2 + 1 = 4.
        if (!c->isSpecial())
            return count + i + 1;
        const bool unlimited = (c->quantityFlags & QuantityUnlimited) != 0;
        const bool otherGauge = (c->quantityFlags & QuantityOtherGauge) != 0;
        if (((flags & 2) || !unlimited) && ((flags & 1) || !otherGauge))
            ++count;
    }
    return count;
}

// Counts candidates, not copies. An ordinary one must be able to give n copies at once, while a
// special one is counted without being probed.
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

// The two minima are taken separately and may come from different parts: boxes of 2 x 10 and 4 x 5
// with no gap give (2, 5). Both values stay at NoCell when no candidate has a copy left.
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

// The first part in list order with copies available decides for the whole group; later parts are
// not consulted, even when its kind 5 is turned into 0 because the switch is off.
int NestGroup::requestedStrategyKind(const NestOptions& options) const
{
    for (const PartCandidate* c : list) {
        for (int i = 0; i < c->parts.count(); ++i) {
            const JobPart* part = c->parts.at(i);
            if (!part || part->available() <= 0)
                continue;
            int kind = part->partKind;
            if (part->owner && part->owner->itemType == KindRipShear)
                kind = 6;
            if (kind == 5 && !options.autoNest.result5Switch)
                kind = 0;
            return kind;
        }
    }
    return 0;
}

// Exhausted candidates lose their rasters but stay in the list, so positions in it remain valid.
// Flags 0 limit the walk to the ordinary ones at the front.
int NestGroup::retireExhausted()
{
    int released = 0;
    // Going from the end lets a pair or fill that stands behind its members return its copies
    // before those members are probed.
    for (int i = countCandidates(0) - 1; i >= 0; --i) {
        PartCandidate* c = list[size_t(i)];
        if (c->isIn(list) && c->takeCopies(1)) {
            c->returnCopies(1);
            continue;
        }
        c->releaseQuads();
        ++released;
    }
    return released;
}

// Takes each candidate's lowest height over its orientations and answers the largest of these plus
// three gaps, the height at which every candidate counted fits in some turn. Boxes of 2 x 6 and 3
// x 4 with a gap of 0.5 give 2 and 3, so 3 + 1.5 = 4.5. With nothing available only the three gaps
// remain.
double NestGroup::smallestPartHeight(double gap, int32_t n) const
{
    double largest = 0;
    for (PartCandidate* c : list) {
        if (c->isSpecial())
            continue;
        // The type test has to stand before the cast, because only composites have a reservation.
        // An unreserved one holds no copies of its own and is passed over.
        if (IsDerivedCandidate(c) && !static_cast<CompositeCandidate*>(c)->isReserved())
            continue;
        if (!c->takeCopies(n))
            continue;
        c->returnCopies(n);
        // Before the rasters exist the two turns the part may take stand for its quads.
        const int32_t enabled = c->builtQuads != 0 ? c->builtQuads : 3;
        double lowest = NoCell;
        for (int k = 0; k < 4; ++k)
            if (enabled & (1 << k))
                lowest = std::min(lowest, c->extentFor(k).height());
        // A candidate with no usable orientation leaves the result alone instead of raising it to
        // NoCell.
        if (lowest != double(NoCell))
            largest = std::max(largest, lowest);
    }
    return largest + 3 * gap;
}

// Releases every pair and fill before deleting the first, so that copies go back while all members
// still exist; a member may itself be a composite. The result is always 0.
int NestGroup::dissolveDerived(NestProgressView* view)
{
    const String previous = NestViewSetStatus(view, DictionaryText(TextNestDissolving));
    for (PartCandidate* c : list)
        if (IsDerivedCandidate(c))
            c->releaseQuads();
    for (int i = int(list.size()) - 1; i >= 0; --i) {
        PartCandidate* c = list[size_t(i)];
        if (!IsDerivedCandidate(c))
            continue;
        list.erase(list.begin() + i);
        delete c;
    }
    if (view)
        NestViewSetStatus(view, previous.c_str());
    return 0;
}

// Answers the list position of the candidate that now stands for the part, or -1 for a null part.
// The position holds only until the list is next changed or sorted.
int NestGroup::addPart(JobPart* part, const Point3& sheetSize, const NestOptions& options)
{
    if (!part)
        return -1;
    // Equal parts share one candidate unless the part is unlimited, or layout mode is on without
    // the strip switch. A part that joins an existing candidate does not change the sheet size
    // that candidate was created with.
    if (!part->unlimited && (options.strips.stripSwitch || !options.strips.isLayoutMode())) {
        for (size_t i = 0; i < list.size(); ++i) {
            PartCandidate* c = list[i];
            const JobPart* first = c->parts.at(0);
            if (first && !c->isComposite() && !(c->quantityFlags & QuantityUnlimited) && SameNestPart(*first, *part)) {
                c->addPart(part);
                return int(i);
            }
        }
    }
    // The position is searched for because addCandidate may have put the new candidate ahead of
    // special ones rather than at the end.
    PartCandidate* c = addCandidate(std::make_unique<PartCandidate>(part, sheetSize, options.autoNest.machineKindFor(kind)));
    return int(std::find(list.begin(), list.end(), c) - list.begin());
}

int NestGroup::prepareCandidates(double gap, double cellSize, bool rotationSearch, WorkProgress* bar,
                                 const std::atomic<int>* stop, NestProgressView* view)
{
    NestStatusPrintf(view, "%s %s", DictionaryText(TextNestPreparing), describe().c_str());
    // Measured over the whole group before the first candidate is prepared, because each one fills
    // the holes that the group's smallest part cannot use.
    const auto [shorter, longer] = smallestExtent(gap);
    const Point3 smallest(shorter, longer);
    // The worker reports whole positions: the bar's stages are the user-interface thread's.
    const double total = double(list.size());
    int prepared = 0;
    for (PartCandidate* c : list) {
        // The stop flag is polled between candidates only; one already begun is finished. A result
        // below the list size tells the caller that the run was stopped.
        if (stop && stop->load() != 0)
            break;
        c->prepare(gap, cellSize, rotationSearch, smallest);
        ++prepared;
        if (bar)
            bar->progress(total, prepared);
    }
    return prepared;
}

bool CompareCandidates::operator()(const PartCandidate* a, const PartCandidate* b) const
{
    // Special candidates are settled before the sheet and mode are looked at, so no mode can move
    // them ahead of ordinary ones. Among themselves, those that are only of another gauge come
    // before the unlimited ones.
    if (a->isSpecial() != b->isSpecial())
        return !a->isSpecial();
    if (a->isSpecial()) {
        const bool ua = (a->quantityFlags & QuantityUnlimited) != 0;
        const bool ub = (b->quantityFlags & QuantityUnlimited) != 0;
        return !ua && ub;
    }
    // The fitting results are compared as plain numbers, the smaller first, and outrank shape and
    // area.
    if (sheet) {
        const int fa = a->fittingOrientations(sheet);
        const int fb = b->fittingOrientations(sheet);
        if (fa != fb)
            return fa < fb;
    }
    // Swapping the operands reverses only the comparison below and still treats equals as equal,
    // as the sort requires. Mode 0 puts the largest area first, 128 the smallest, 1 the lowest
    // shape class and 129 the highest.
    if (mode & 128)
        std::swap(a, b);
    switch (mode & 127) {
    // The mask drops the composite bit, so a composite is ranked by its low seven bits like a
    // single part.
    case 1: return (a->shapeClass & 127) < (b->shapeClass & 127);
    default: return a->partArea() > b->partArea();
    }
}

void NestGroup::sortCandidates(int mode, const Extent* sheet)
{
    // A stable sort keeps candidates that compare equal in their earlier order.
    std::stable_sort(list.begin(), list.end(), CompareCandidates{mode, sheet});
}

// The first candidate that can still give a copy decides; with none left the answer is a default
// point.
Point3 NestGroup::sheetSizeAsked() const
{
    for (PartCandidate* c : list)
        if (c->takeCopies(1)) {
            c->returnCopies(1);
            return c->sheetSizeAsked;
        }
    return Point3();
}

String NestGroup::describe() const
{
    const MaterialTable* table = MaterialsOf(GetDatabase());
    return table ? table->describe(material, gauge, 0) : String();
}

// ------------------------------------------------------------------------------------------------------
// The groups of a run

NestGroupList::~NestGroupList()
{
    clear();
}

NestGroup* NestGroupList::at(int index) const
{
    return index >= 0 && index < count() ? groups[size_t(index)].get() : nullptr;
}

void NestGroupList::dismantle()
{
    if (!working)
        return;
    // Candidates of other gauges go home with the copies they have left; pairs and fills give theirs back.
    for (int i = int(working->list.size()) - 1; i >= 0; --i) {
        PartCandidate* c = working->list[size_t(i)];
        // The flag sits on the candidate itself, which its home group shares. Left set, it would
        // make that group treat its own candidate as special.
        c->quantityFlags &= ~QuantityOtherGauge;
        if (IsDerivedCandidate(c))
            DeleteDerivedCandidate(c);
    }
    // Emptied before the group is destroyed, because its destructor would otherwise delete the
    // pairs and fills a second time.
    working->list.clear();
    working.reset();
}

// Builds the working group for one group and answers its number of candidates. An index outside
// the list gives 0, and the earlier working group is gone by then as well.
int NestGroupList::select(int index)
{
    // Has to come first: it clears the other-gauge flags set by the previous selection, which
    // would otherwise carry over into this one.
    dismantle();
    NestGroup* group = at(index);
    if (!group)
        return 0;
    working = std::make_unique<NestGroup>();
    working->ownsCandidates = false;
    working->material = group->material;
    working->gauge = group->gauge;
    working->label = group->label;
    working->kind = group->kind;
    // Copies pointers only, so copies taken through the working group count against the home
    // group's candidates too.
    working->list = group->list;
    const double thickness = GroupGaugeThickness(group->material, group->gauge);
    const double tolerance = CurrentUnits().tolerance();
    // Later groups suffice once sortGroups has put the thickest first within a kind and material.
    // A thicker gauge would give a negative difference and pass the test below.
    for (int j = index + 1; j < count(); ++j) {
        NestGroup* other = groups[size_t(j)].get();
        if (other->material != group->material || other->kind != group->kind ||
            !GroupGaugeExists(other->material, other->gauge))
            continue;
        // A part may go on a thicker sheet as far as its own allowance reaches. On a 3.0 sheet a
        // 2.0 part with an allowance of 1.0 is taken, since the difference of 1.0 is within it;
        // with 0.5 it is left out.
        const double difference = thickness - GroupGaugeThickness(other->material, other->gauge);
        for (PartCandidate* c : other->list) {
            const JobPart* first = c->parts.at(0);
            const double allowance = first ? first->gaugeAddition : 0;
            if (difference > tolerance + allowance)
                continue;
            c->quantityFlags |= QuantityOtherGauge;
            working->list.push_back(c);
        }
    }
    return int(working->list.size());
}

void NestGroupList::clear()
{
    // The working group points into the groups, so it must go before they do.
    dismantle();
    groups.clear();
}

// All four values form the key, so an equal material and gauge under another label gets a group of
// its own. The pointer stays valid while more groups are added, as each is held by its own
// unique_ptr.
NestGroup* NestGroupList::findOrAdd(int32_t material, int32_t gauge, int32_t kind, const String& label)
{
    for (auto& g : groups)
        if (g->material == material && g->gauge == gauge && g->kind == kind && g->label.equals(label))
            return g.get();
    auto group = std::make_unique<NestGroup>();
    group->material = material;
    group->gauge = gauge;
    group->kind = kind;
    group->label = label;
    groups.push_back(std::move(group));
    return groups.back().get();
}

void NestGroupList::removeAt(int index)
{
    if (index >= 0 && index < count())
        groups.erase(groups.begin() + index);
}

// Orders by kind, then material, then thickness from thick to thin, which select depends on. A
// gauge without a known thickness counts as 0 and ends up last within its material.
void NestGroupList::sortGroups()
{
    std::vector<double> thickness;
    for (auto& g : groups)
        thickness.push_back(GroupGaugeThickness(g->material, g->gauge));
    // Positions are sorted instead of the groups, because the thickness table is indexed by the
    // old positions and avoids a material lookup in every comparison.
    std::vector<size_t> order(groups.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const NestGroup& ga = *groups[a];
        const NestGroup& gb = *groups[b];
        if (ga.kind != gb.kind)
            return ga.kind < gb.kind;
        if (ga.material != gb.material)
            return ga.material < gb.material;
        return thickness[a] > thickness[b];
    });
    std::vector<std::unique_ptr<NestGroup>> sorted;
    for (size_t i : order)
        sorted.push_back(std::move(groups[i]));
    groups = std::move(sorted);
}

// ------------------------------------------------------------------------------------------------------
// Sorting a job's parts into groups

namespace {

bool NestsPart(const JobPart& part)
{
    return part.isNestable() || part.isKind6Nestable();
}

// A part whose material and gauge are not in the table is passed over, as is every part when there
// is no table.
void CollectItemParts(JobItem& item, std::vector<JobPart*>& parts)
{
    const MaterialTable* table = MaterialsOf(GetDatabase());
    for (JobPart* part : item.parts)
        if (part && NestsPart(*part) && table && table->gauge(part->material, part->gauge))
            parts.push_back(part);
}

} // namespace

int SortNestMaterials(NestGroupList& groups, Job& job, const std::vector<JobItem*>* items,
                      const NestOptions& options, NestProgressView* view, NestSortReport* report,
                      NestSheetSizeQuestion* question)
{
    NestSortReport local;
    NestSortReport& out = report ? *report : local;
    out = NestSortReport();
    const bool ripShearToo = options.autoNest.strategySwitch != 0;

    // Parts come either from the items the caller listed or from the whole job. Listed items must
    // still belong to the job, be present in the current revision and not be excluded from
    // cutting.
    std::vector<JobPart*> parts;
    const int revision = job.revisions.count();
    if (items) {
        for (JobItem* item : *items) {
            if (!item || job.items.indexOf(item) < 0 || item->isAbsentInRevision(revision) ||
                item->isExcludedFromCutting())
                continue;
            if (item->itemType == NestGroup::KindRipShear && !ripShearToo)
                continue;
            CollectItemParts(*item, parts);
        }
    } else {
        const std::vector<int> kinds = ripShearToo ? std::vector<int>{1, 8, 2} : std::vector<int>{1, 2};
        DynPtrArray<JobPart> nestable;
        job.collectNestableParts(nestable, &kinds);
        const MaterialTable* materials = MaterialsOf(GetDatabase());
        for (JobPart* part : nestable)
            if (part && materials && materials->gauge(part->material, part->gauge))
                parts.push_back(part);
    }

    const String firstStatus = NestViewSetStatus(view, DictionaryText(TextNestSorting));
    out.warning.format("%s :", DictionaryText(TextNestPartErrors));

    groups.clear();
    const MaterialTable* table = MaterialsOf(GetDatabase());
    const bool asking =
        question && (GetDatabase().takeoff().nestSortOption != 0 || options.autoNest.result5Switch != 0);
    // Remembers the confirmed sheet size for each pair of material and gauge, so that later parts
    // of the pair are not asked about again.
    std::map<std::pair<int32_t, int32_t>, Size> answered;
    for (JobPart* part : parts) {
        if (!part->hasQuantityLeft())
            continue;
        JobItem* item = part->owner;
        String label;
        if (options.autoNest.batching == 1 && item)
            label = item->costName();
        // The kind starts as the item's type, 0 without an item, and the part's own kind can
        // override it. Parts of one item may therefore land in different groups.
        int32_t kind = item ? item->itemType : 0;
        if (part->partKind == PartKindSeparate)
            kind = NestGroup::KindRipShear;
        else if (part->partKind == PartKindNestedOnly)
            kind = 1;
        // The group is created before the checks that may still drop the part, so it can stay
        // empty; the sweep after the loop removes such groups.
        NestGroup* group = groups.findOrAdd(part->material, part->gauge, kind, label);

        if (!part->isChecked()) {
            String previous;
            if (item)
                previous = NestStatusPrintf(view, "%s %s - %s %s", DictionaryText(TextNestChecking),
                                            item->fullName().c_str(), DictionaryText(TextNestPartWord),
                                            part->label().c_str());
            part->check(false);
            if (item && view)
                NestViewSetStatus(view, previous.c_str());
        }
        // The checker could not make a part of it at all: it stays out, its pieces untouched.
        if (part->checkBits(32))
            continue;
        // 46 is 32 + 8 + 4 + 2, and 32 has been dealt with above, so one of the other three is set
        // here. The part is listed in the warning but still nested.
        if (part->checkBits(46)) {
            if (item)
                out.warning.appendFormat("\n  %s - %s", item->fullName().c_str(), part->label().c_str());
            else
                out.warning.appendFormat("\n  %s", DictionaryText(TextNestNoItem));
            ++out.errors;
        }
        Size size = table ? table->sheetSize(part->material, part->gauge) : Size();
        if (asking) {
            const std::pair<int32_t, int32_t> key(part->material, part->gauge);
            auto known = answered.find(key);
            if (known != answered.end()) {
                size = known->second;
            } else {
                String title;
                title.format("%s %s - %s", DictionaryText(TextNestSheetSize), item ? item->fullName().c_str() : "",
                             part->label().c_str());
                NestViewSetStatus(view, title.c_str());
                ++out.asked;
                // Cancel leaves this part out; the next part of the pair is asked again.
                if (!question->askSheetSize(*part, title.c_str(), size)) {
                    out.cancelled.push_back(part);
                    continue;
                }
                answered[key] = size;
            }
        }
        NestStatusPrintf(view, "%s %s - %s", DictionaryText(TextNestAddingPart),
                         item ? item->fullName().c_str() : "", part->label().c_str());
        group->addPart(part, Point3(size.width(), size.height()), options);
        ++out.parts;
    }

    // Backwards because removal shifts the later groups. Special candidates always count as
    // available, so a group holding nothing but unlimited parts is kept.
    for (int i = groups.count() - 1; i >= 0; --i)
        if (groups.at(i)->countAvailable(true, 1) == 0)
            groups.removeAt(i);
    if (groups.count() > 1) {
        NestViewSetStatus(view, "Sorting Materials");
        groups.sortGroups();
    }
    if (view)
        NestViewSetStatus(view, firstStatus.c_str());
    return groups.count();
}

namespace {

// Why SortNestMaterials leaves the part out, as a dictionary text; 0 when it takes the part.
int LeftOutReason(const JobItem& item, const JobPart& part, bool listed, bool ripShearToo,
                  const NestSortReport& report)
{
    // The order of the tests decides which reason is shown when several apply. They repeat the
    // conditions of SortNestMaterials and have to change along with them.
    if (item.isExcludedFromCutting())
        return TextNestLeftExcluded;
    // Rip shear items depend on the switch alone. Other types are all taken when the items were
    // listed by the caller, but only types 1 and 2 when the whole job is sorted.
    const bool kindTaken = item.itemType == NestGroup::KindRipShear
                               ? ripShearToo
                               : listed || item.itemType == 1 || item.itemType == 2;
    // In an item of type 1 a part that cannot be nested passes on to the next test and is reported
    // as formed; elsewhere the item type is given as the reason.
    if (!kindTaken || (!NestsPart(part) && item.itemType != 1))
        return TextNestLeftItemType;
    if (!NestsPart(part))
        return TextNestLeftFormed;
    const MaterialTable* table = MaterialsOf(GetDatabase());
    if (!table || !table->gauge(part.material, part.gauge))
        return TextNestLeftNoMaterial;
    if (part.checkBits(32))
        return TextNestLeftNotMade;
    // Cancelled parts are matched by address, so the report must come from a sort of this same
    // job.
    if (std::find(report.cancelled.begin(), report.cancelled.end(), &part) != report.cancelled.end())
        return TextNestLeftCancelled;
    return 0;
}

} // namespace

String NestLeftOutLines(const Job& job, const std::vector<JobItem*>* items, const NestOptions& options,
                        const NestSortReport& report)
{
    String lines;
    const bool ripShearToo = options.autoNest.strategySwitch != 0;
    const int revision = job.revisions.count();
    for (const JobItem* item : job.items) {
        if (!item || item->isAbsentInRevision(revision))
            continue;
        if (items && std::find(items->begin(), items->end(), item) == items->end())
            continue;
        for (const JobPart* part : item->parts) {
            // Only parts with copies still to place get a line; unlimited parts have no such
            // number and are skipped.
            if (!part || part->unlimited || part->remaining <= 0)
                continue;
            const int reason = LeftOutReason(*item, *part, items != nullptr, ripShearToo, report);
            String why;
            // No reason found means that the part was taken but not completely placed. With 3
            // remaining and 7 placed the line ends in (3 / 10).
            if (reason == TextNestLeftItemType)
                why.format("%s (%s)", DictionaryText(reason), item->itemTypeName(-1).c_str());
            else if (reason != 0)
                why = DictionaryText(reason);
            else
                why.format("%s (%i / %i)", DictionaryText(TextNestLeftNotPlaced), part->remaining,
                           part->remaining + part->placed);
            lines.appendFormat("\n  %s - %s: %s", item->fullName().c_str(), part->label().c_str(), why.c_str());
        }
    }
    return lines;
}

void ShowNestSortWarning(const NestSortReport& report)
{
    // The error count decides, not the text: SortNestMaterials gives the warning its heading even
    // when no part had an error.
    if (report.errors <= 0)
        return;
    String text;
    text.format("Part/s with errors were found\n\nThese Parts will be nested to within their extents.\n\n%s",
                report.warning.c_str());
    FoundationMessage(text.c_str(), "AutoNest Warning", HookOk | HookIconWarning);
}
