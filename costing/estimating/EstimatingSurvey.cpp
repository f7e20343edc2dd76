/*
 * Turns the items of a surveyed job into estimate lines and then into job items of a new estimate
 * job. RunEstimatingSurvey drives it: MakeSurveyItem wraps a copy of each job item in a line,
 * AddSurveyItem merges lines that are alike, and EstimateSurveyItem applies the rules to each
 * surveyed line, looking for a match first in the estimate, then among the open job's lines, then
 * in the catalogue. The source lists must be complete before estimating starts. Lines own their
 * job item copies until CommitEstimate hands them to the estimate job, which comes last, when the
 * sums are final.
 */
#include "costing/estimating/EstimatingSurvey.h"

#include "database/Database.h"
#include "database/Units.h"
#include "foundation/DebugLog.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "items/model/ConnectionPoint.h"
#include "items/model/Item.h"
#include "jobs/Job.h"
#include "jobs/JobItem.h"
#include "tables/components/ConnectorReference.h"
#include "tables/materials/MaterialTable.h"

#include <algorithm>
#include <cmath>

namespace {

enum : int { TextNoName = 333 };
// The reason a job item's parts are taken for: a development for the job.
constexpr int DevelopedForTheJob = 6;

// Gives the shape code stored on connectors: 1 rectangular, 2 round, 3 oval. Other kinds give 0,
// which the report prints as a connector not used. FindOrMakeLine maps shapes back to kinds, so
// the two must change together.
int ShapeOfKind(int kind)
{
    return kind == SurveyRectangular ? 1 : kind == SurveyRound ? 2 : kind == SurveyOval ? 3 : 0;
}

// The caller owns the raw pointer and passes it to MakeSurveyItem or a unique_ptr, so that later
// edits are made on the copy and not on the source item.
JobItem* CopyOf(const JobItem& item)
{
    auto* copy = new JobItem;
    copy->copyFrom(item, true);
    return copy;
}

// The connection points of the item object, numbered within their part, with the sizes of their two
// connector references.
void TakePoints(SurveyItem& line, JobItem& item)
{
    if (!item.item)
        return;
    DynPtrArray<ConnectionPoint> points(true);
    item.item->addConnectionPoints(points);
    int numbers[2] = {0, 0};
    const int shape = ShapeOfKind(line.kind);
    for (const ConnectionPoint* p : points) {
        if (!p)
            continue;
        SurveyPoint point;
        // Part 1 is a branch and everything else counts as main body 0, which also keeps the index
        // into numbers in range. Numbering starts at 1 within each part: points of parts 0, 1, 0
        // become main 1, branch 1, main 2. Points are looked up by this pair, so the order in
        // which addConnectionPoints delivers them matters.
        point.part = p->part == 1 ? 1 : 0;
        point.number = ++numbers[point.part];
        point.length = p->position;
        point.angle = p->angle;
        // References count from 1 and connectors from 0, hence the reference - 1. A reference
        // below 1 leaves the connector untouched. The size is read even when there is no connector
        // entry; only the label and name are then left out.
        auto take = [&](int reference, SurveyConnector& into) {
            if (reference < 1)
                return;
            into.shape = shape;
            item.connectorSize(reference - 1, into.width, into.height);
            if (const ConnectorReference* ref = item.connectors.at(reference - 1)) {
                into.reference = ref->labelAt(reference - 1);
                into.name = ref->connectorName();
            }
        };
        take(p->reference, point.from);
        take(p->secondReference, point.to);
        line.points.push_back(point);
    }
}

// After its sizes changed: the item recalculated, its specification applied and its parts built again,
// in place of the ones it brought. False, the parts as they were, when the item will not build.
bool RebuildAdjusted(JobItem& item)
{
    if (!item.item)
        return true;
    item.item->setOwner(&item);
    if (!item.item->validate(0, 0))
        return false;
    // Index 0 skips this step. Otherwise the specification goes in after the sizes are validated
    // and before the parts are built, so that the build works with it.
    if (item.specificationIndex != 0)
        item.applySpecification(1);
    if (!item.item->buildParts(0, nullptr))
        return false;
    item.takePartsFromItem(item.item, 1, DevelopedForTheJob);
    return true;
}

}  // namespace

// Reads the line's values from the item and keeps the pointer as the line's first job item, so the
// item must not be null. With computeAdjustable, as for the open job, the catalogue and the
// estimate, it also tries out which parameters the item accepts; surveyed lines are made without
// it.
std::unique_ptr<SurveyItem> MakeSurveyItem(JobItem* item, bool computeAdjustable)
{
    auto line = std::make_unique<SurveyItem>();
    line->jobItems.push_back(item);
    line->computeAdjustable = computeAdjustable;
    line->classId = item->patternNumber;
    line->spec = item->specificationIndex;
    line->difficultyRecord = item->costIndex;
    line->material = item->material;
    line->gauge = item->gauge;
    line->byMeasure = item->costByMeasure();
    line->kind = item->mainCategory();
    line->rateItem = item->costState == 1;
    line->quantity = item->quantity;
    line->measure = item->itemMeasure();
    line->measureTotal = line->measure * line->quantity;
    line->description = item->extraText;
    const bool measured = item->isMeasuredPattern() != 0;
    // A measured pattern is a straight, but under computeAdjustable only if it is also costed by
    // measure. The same measured item costed by piece is therefore a fitting in the job list and a
    // straight in the survey list.
    line->type = (!measured || (computeAdjustable && !line->byMeasure)) ? SurveyFitting : SurveyStraight;
    // A surveyed straight carries its total length: measure 3 with quantity 4 gives 12. The other
    // cases take the item's own quantityCost.
    line->qtyLength = (computeAdjustable || !measured) ? item->quantityCost(1) : line->measureTotal;
    line->costs[0] = item->attachmentParameters.slots[0].value;
    line->costs[1] = item->attachmentParameters.slots[3].value;
    line->costs[2] = item->attachmentParameters.slots[5].value;
    line->costs[3] = item->addCostLines(0xFFFFFF, nullptr);
    TakePoints(*line, *item);
    // The first main body point decides the size and angle of the whole line, with the size read
    // from the connector that larger() picks.
    if (const SurveyPoint* main = line->point(0, 1)) {
        line->angle = main->angle;
        if (const SurveyConnector* c = main->larger()) {
            line->width = c->width;
            line->height = c->height;
        }
    }
    // The first connector is the fallback only when both sides are still 0; a line with one side
    // set keeps what it has.
    if (line->width == 0 && line->height == 0)
        item->connectorSize(0, line->width, line->height);
    if (computeAdjustable && item->item) {
        // Setting a parameter changes the item, so the trial uses a throwaway copy. Each parameter
        // is set to the line's own value, and the answer 1 sets its bit: 1 width, 2 height, 4
        // angle, 8 length. BestAdjustable builds its needs from the same bits, so both must agree.
        // A round line gets no height bit.
        std::unique_ptr<JobItem> copy(CopyOf(*item));
        if (copy->item) {
            if (copy->item->setParameter(0, line->width) == 1)
                line->adjustable |= 1;
            if (line->kind != SurveyRound && copy->item->setParameter(1, line->height) == 1)
                line->adjustable |= 2;
            if (copy->item->setParameter(2, line->angle) == 1)
                line->adjustable |= 4;
            if (copy->item->setParameter(3, line->measure) == 1)
                line->adjustable |= 8;
        }
    }
    return line;
}

// Each flag adds a condition, and what no flag asks for is not compared, so flags of 0 let any two
// lines merge. The byMeasure and rateItem values count only when the class and costs flags are
// both set.
bool SurveyItemsMerge(const SurveyItem& e, const SurveyItem& s, int flags)
{
    if (flags & SurveyMergeClass) {
        if (e.classId != s.classId || e.type != s.type || e.kind != s.kind)
            return false;
        if ((flags & SurveyMergeCosts) && (e.byMeasure != s.byMeasure || e.rateItem != s.rateItem))
            return false;
    }
    if ((flags & SurveyMergeCosts) && !std::equal(std::begin(e.costs), std::end(e.costs), std::begin(s.costs)))
        return false;
    if ((flags & SurveyMergeSpec) && e.spec != s.spec)
        return false;
    if ((flags & SurveyMergeMaterial) && (e.material != s.material || e.gauge != s.gauge))
        return false;
    if (flags & SurveyMergeSize) {
        // A size turned on its side counts as the same, so 400x200 joins 200x400. The comparison
        // is exact, without the unit tolerance that BestAdjustable allows.
        const bool same = (e.width == s.width && e.height == s.height) || (e.width == s.height && e.height == s.width);
        if (!same || e.angle != s.angle)
            return false;
    }
    if ((flags & SurveyMergeRecord) && e.difficultyRecord != s.difficultyRecord)
        return false;
    return true;
}

// Merging adds up the job items and totals but leaves the first line's description, points, sizes
// and costs as they are, so the order of adding decides which values a merged line shows.
void AddSurveyItem(SurveyList& list, std::unique_ptr<SurveyItem> s, int flags)
{
    for (std::unique_ptr<SurveyItem>& e : list) {
        if (!SurveyItemsMerge(*e, *s, flags))
            continue;
        e->jobItems.insert(e->jobItems.end(), s->jobItems.begin(), s->jobItems.end());
        // The pointers belong to e from here on. They are cleared so that s, destroyed when the
        // function returns, does not own them as well.
        s->jobItems.clear();
        e->qtyLength += s->qtyLength;
        e->quantity += s->quantity;
        e->measureTotal += s->measureTotal;
        return;
    }
    list.push_back(std::move(s));
}

void SortSurveyList(SurveyList& list)
{
    // Puts the larger side of a rectangular size first, so that 200x400 and 400x200 sort next to
    // each other. The other kinds are compared as they stand.
    auto ordered = [](const SurveyItem& s, double& w, double& h) {
        w = s.width, h = s.height;
        if (s.kind == SurveyRectangular && w < h)
            std::swap(w, h);
    };
    std::stable_sort(list.begin(), list.end(), [&](const std::unique_ptr<SurveyItem>& a, const std::unique_ptr<SurveyItem>& b) {
        if (a->kind != b->kind)
            return a->kind < b->kind;
        double aw, ah, bw, bh;
        ordered(*a, aw, ah);
        ordered(*b, bw, bh);
        // Sides less than 0.1 apart count as equal and pass the decision on: widths 400.00 and
        // 400.05 are ordered by height.
        if (std::fabs(aw - bw) >= 0.1)
            return aw < bw;
        if (std::fabs(ah - bh) >= 0.1)
            return ah < bh;
        // The comparison is reversed here, so of two lines of equal size the one costed by measure
        // comes first. The class id decides last, and the stable sort keeps full ties in the order
        // they were added.
        if (a->byMeasure != b->byMeasure)
            return a->byMeasure > b->byMeasure;
        return a->classId < b->classId;
    });
}

void BuildSurveyList(SurveyList& list, const Job& job, int flags, bool computeAdjustable)
{
    list.clear();
    for (int i = 0; i < job.itemCount(); ++i)
        if (const JobItem* item = job.itemAt(i))
            AddSurveyItem(list, MakeSurveyItem(CopyOf(*item), computeAdjustable), flags);
    SortSurveyList(list);
}

// ------------------------------------------------------------------------------------------ estimating

namespace {

// Returns the first line in list order that has the rule's target class and the surveyed kind and
// whose adjustable bits cover every difference. Only what the rule asks about is compared. A
// surveyed 500x300 against a 400x300 line needs bit 1: adjustable 3 covers it, adjustable 2 does
// not. Without differences needs stays 0 and the line qualifies whatever its bits.
const SurveyItem* BestAdjustable(const SurveyList& list, const EstimatingRule& rule, const SurveyItem& s)
{
    const double t = CurrentUnits().tolerance();
    const int kind = rule.surveyKind(s);
    double w = 0, h = 0;
    rule.surveySize(s, w, h);
    const double angle = rule.surveyAngle(s);
    const double length = rule.surveyLength(s);
    for (const std::unique_ptr<SurveyItem>& c : list) {
        if (c->classId != rule.toCid || c->kind != kind)
            continue;
        int needs = 0;
        if (rule.dims) {
            if (std::fabs(c->width - w) > t)
                needs |= 1;
            if (kind != SurveyRound && std::fabs(c->height - h) > t)
                needs |= 2;
        }
        if (!rule.angleConditions.empty() && std::fabs(c->angle - angle) > Units::smallDistance())
            needs |= 4;
        if (rule.hasLength && std::fabs(c->measure - length) > t)
            needs |= 8;
        if ((c->adjustable & needs) == needs)
            return c.get();
    }
    return nullptr;
}

const SurveyItem* FirstMatching(const SurveyList& list, const EstimatingRule& rule, const SurveyItem& s, int flags)
{
    for (const std::unique_ptr<SurveyItem>& c : list)
        if (rule.matches(s, *c, flags))
            return c.get();
    return nullptr;
}

// A new line from the candidate's representative, adapted to the surveyed sizes when it was found as an
// adjustable line.
std::unique_ptr<SurveyItem> LineFromCandidate(const SurveyItem& candidate, bool fromCatalogue, bool adjust,
                                              const EstimatingRule& rule, const SurveyItem& s)
{
    const JobItem* representative = candidate.representative();
    if (!representative)
        return nullptr;
    JobItem* item = CopyOf(*representative);
    if (s.difficultyRecord)
        item->costIndex = s.difficultyRecord;
    // A catalogue item takes on the surveyed material, gauge and specification, while one from the
    // open job keeps its own. A material below 0 or a specification of 0 means the survey gives
    // none, and the catalogue's value stays.
    if (fromCatalogue) {
        if (s.material >= 0) {
            item->material = s.material;
            item->gauge = s.gauge;
        }
        if (s.spec)
            item->specificationIndex = s.spec;
        item->attachmentParameters.byMeasure = rule.isStraight() ? 1 : 0;
    }
    if (adjust && item->item) {
        double w = 0, h = 0;
        rule.surveySize(s, w, h);
        // The candidate's size at the same point, both sizes ordered width first when rectangular.
        double cw = 0, ch = 0;
        rule.surveySize(candidate, cw, ch);
        const bool round = rule.surveyKind(s) == SurveyRound;
        // The sides are ordered for the comparison only: a surveyed 200x400 is no change against a
        // 400x200 candidate.
        if (!round) {
            if (w < h)
                std::swap(w, h);
            if (cw < ch)
                std::swap(cw, ch);
        }
        const double t = CurrentUnits().tolerance();
        bool changed = false;
        if (rule.dims && (std::fabs(w - cw) > t || (!round && std::fabs(h - ch) > t))) {
            // Read again because the swap above may have turned the sides, and the parameters need
            // the surveyed width and height in their own order.
            rule.surveySize(s, w, h);
            // The |= runs setParameter even when changed is already true. A short-circuiting ||
            // would skip the later parameters.
            changed |= item->item->setParameter(0, w) == 1;
            if (!round)
                changed |= item->item->setParameter(1, h) == 1;
        }
        if (rule.hasLength)
            changed |= item->item->setParameter(3, rule.surveyLength(s)) == 1;
        if (!rule.angleConditions.empty())
            changed |= item->item->setParameter(2, rule.surveyAngle(s)) == 1;
        // Priced with parts of the surveyed size, or not at all.
        if (changed && !RebuildAdjusted(*item)) {
            // No line owns the copy yet, so it is freed here. The null answer makes FindOrMakeLine
            // fall back on a plain line without a job item.
            delete item;
            return nullptr;
        }
    }
    // Must come before MakeSurveyItem, which copies the item's cost figures into the line.
    item->computeCosts(nullptr);
    std::unique_ptr<SurveyItem> line = MakeSurveyItem(item, true);
    // An item without an item object has no points of its own: it stands where the candidate stood.
    if (line->points.empty() && !adjust) {
        line->points = candidate.points;
        line->width = candidate.width, line->height = candidate.height, line->angle = candidate.angle;
        if (!line->kind)
            line->kind = candidate.kind;
    }
    // The copy brought its source's totals along. They are zeroed because the callers add the
    // surveyed amounts to the line afterwards.
    line->qtyLength = 0;
    line->quantity = 0;
    line->measureTotal = 0;
    return line;
}

// Searches from the closest match to the loosest and adds a new line only when the estimate holds
// none. If no candidate fits or it cannot be adapted, the new line has a size but no job item, and
// CommitEstimate passes over it. The returned reference survives growth and sorting of the list,
// because the list holds pointers to the lines.
SurveyItem& FindOrMakeLine(SurveyList& estimate, const EstimatingRule& rule, const SurveyItem& s,
                           const SurveyList& jobList, const SurveyList& catalogueList)
{
    SurveyItem* line = nullptr;
    for (std::unique_ptr<SurveyItem>& e : estimate)
        if (rule.matches(s, *e, 0x31)) {
            line = e.get();
            break;
        }
    if (!line) {
        // 0x31 stands for class, size and record; the second try with 0x11 drops the record.
        // LineFromCandidate then puts the surveyed record on the copy.
        const SurveyItem* candidate = FirstMatching(jobList, rule, s, 0x31);
        if (!candidate)
            candidate = FirstMatching(jobList, rule, s, 0x11);
        bool adjust = false, fromCatalogue = false;
        if (!candidate && (candidate = BestAdjustable(jobList, rule, s)))
            adjust = true;
        if (!candidate && (candidate = BestAdjustable(catalogueList, rule, s)))
            adjust = fromCatalogue = true;
        std::unique_ptr<SurveyItem> made;
        if (candidate)
            made = LineFromCandidate(*candidate, fromCatalogue, adjust, rule, s);
        if (!made) {
            made = std::make_unique<SurveyItem>();
            made->classId = rule.toCid;
            made->difficultyRecord = s.difficultyRecord;
            made->byMeasure = rule.isStraight();
            made->type = rule.type;
            // The size comes from the point the rule starts from, and from the surveyed line as a
            // whole when that point or its connector is not there.
            const SurveyPoint* from = s.point(rule.fromPart, rule.fromNumber);
            const SurveyConnector* c = from ? from->larger() : nullptr;
            if (c) {
                made->width = c->width, made->height = c->height;
                made->kind = c->shape == 1 ? SurveyRectangular : c->shape == 2 ? SurveyRound : c->shape == 3 ? SurveyOval : 0;
            } else {
                made->width = s.width, made->height = s.height;
                made->kind = s.kind;
            }
            made->angle = from ? from->angle : s.angle;
            made->description = s.description;
            // The rule's to-point carries the surveyed size, so that the next alike surveyed line finds
            // this one.
            SurveyPoint to;
            to.part = rule.toPart;
            to.number = rule.toNumber;
            to.angle = made->angle;
            to.from.shape = ShapeOfKind(made->kind);
            to.from.width = made->width;
            to.from.height = made->height;
            made->points.push_back(to);
        }
        estimate.push_back(std::move(made));
        line = estimate.back().get();
    }
    // Other rules count pieces, a straight rule sums length. A surveyed straight already carries
    // its length; for a fitting the length at the from-point is divided by 1000 and multiplied by
    // the pieces: 2500 / 1000 * 4 = 10.
    if (!rule.isStraight()) {
        line->qtyLength += s.quantity;
    } else {
        const SurveyPoint* from = s.point(rule.fromPart, rule.fromNumber);
        line->qtyLength += (s.type == SurveyStraight || !from) ? s.qtyLength : from->length / 1000.0 * s.quantity;
    }
    line->quantity += s.quantity;
    return *line;
}

}  // namespace

int EstimateSurveyItem(SurveyList& estimate, const SurveyItem& s, const EstimatingRuleGroups& rules,
                       const SurveyList& jobList, const SurveyList& catalogueList)
{
    // Used when no group covers the class: a single rule then maps the class to itself. It is
    // declared at this level because group points at it until the function ends.
    EstimatingRuleGroup fallback;
    const EstimatingRuleGroup* group = FindEstimatingRuleGroup(rules, s);
    if (!group) {
        EstimatingRule own;
        own.toCid = s.classId;
        own.fromNumber = 1;
        own.toNumber = 1;
        fallback.fromCid = s.classId;
        fallback.rules.push_back(own);
        group = &fallback;
    }
    int touched = 0;
    SurveyItem* first = nullptr;
    for (const EstimatingRule& rule : group->rules) {
        SurveyItem& line = FindOrMakeLine(estimate, rule, s, jobList, catalogueList);
        if (!first)
            first = &line;
        // Counts rules applied, so two rules that reach the same line count as two.
        ++touched;
    }
    // Only the line of the first rule decides this. The surveyed measure then goes two ways: onto
    // that line's measureTotal, and as length onto a straight line of the same kind, size,
    // material and specification, found or made through a rule put together here.
    if (first && first->type != SurveyStraight && first->rateItem) {
        first->measureTotal += s.measureTotal;
        SurveyItem run;
        run.classId = first->kind == SurveyRound ? 40 : first->kind == SurveyOval ? 101 : 35;
        run.width = first->kind == SurveyRound ? SurveyNominalDiameter(first->width) : first->width;
        run.height = first->height;
        run.kind = first->kind;
        run.material = first->material;
        run.gauge = first->gauge;
        run.spec = first->spec;
        run.difficultyRecord = first->difficultyRecord;
        // As run is a straight, FindOrMakeLine adds this value to the line's length unchanged.
        run.qtyLength = s.measureTotal;
        run.measureTotal = s.measureTotal;
        run.byMeasure = 1;
        run.type = SurveyStraight;
        run.quantity = 1;
        EstimatingRule straight;
        straight.toCid = run.classId;
        straight.type = SurveyStraight;
        straight.dims = 1;
        straight.toNumber = 1;
        FindOrMakeLine(estimate, straight, run, jobList, catalogueList);
        ++touched;
    }
    SortSurveyList(estimate);
    return touched;
}

int CommitEstimate(SurveyList& estimate, Job& estimateJob)
{
    int added = 0;
    for (std::unique_ptr<SurveyItem>& line : estimate) {
        if (line->jobItems.empty())
            continue;
        JobItem* item = line->jobItems.front();
        // A fresh item picks up the estimate job's defaults, so that the copy gets its name and
        // sequence number from there and not from the job it was copied from.
        JobItem defaults;
        estimateJob.applyItemDefaults(defaults, false);
        item->itemName = defaults.itemName;
        item->sequenceNumber = defaults.sequenceNumber;
        if (line->byMeasure) {
            // The run's whole length as one item, its parts made for that length.
            if (item->item && item->item->setParameter(3, line->qtyLength * 1000.0) == 1)
                RebuildAdjusted(*item);
            item->quantity = 1;
        } else {
            // Pieces are rounded to the nearest whole number, so 2.6 becomes 3.
            item->quantity = int(std::lround(line->qtyLength));
        }
        item->computeCosts(nullptr);
        // When the job does not take the item, the line remains its owner and the item is not
        // counted.
        if (estimateJob.addItem(item, false, true)) {
            // The job owns it now; the line keeps pointing at it for the survey's lists.
            line->ownsRepresentative = false;
            ++added;
        }
    }
    return added;
}

std::string SurveyReport(const SurveyList& list)
{
    std::string out;
    String text;
    for (const std::unique_ptr<SurveyItem>& line : list) {
        const JobItem* representative = line->representative();
        text.format("\nItem CidNo %i, %s [", line->classId,
                    representative ? representative->fullName().c_str() : TheDictionary().text(TextNoName));
        out += text.c_str();
        bool firstName = true;
        for (const JobItem* item : line->jobItems) {
            if (!item)
                continue;
            if (!firstName)
                out += ", ";
            out += item->itemName.c_str();
            firstName = false;
        }
        out += "]\nQty/Length = ";
        if (line->byMeasure)
            text.format("%2.1f (m)", line->qtyLength);
        else
            text.format("%i", int(line->qtyLength));
        out += text.c_str();
        String material;
        if (MaterialTable* materials = MaterialsOf(GetDatabase()); materials && line->material >= 0)
            material = materials->describe(line->material, line->gauge, -1);
        text.format("\nMaterial=%s", material.c_str());
        out += text.c_str();
        text.format("\nSpec=%s", representative ? representative->specificationName.c_str() : "");
        out += text.c_str();
        text.format("\nSection=%s", representative ? representative->costName().c_str() : "");
        out += text.c_str();
        // A line without a job item ends here, so the point FindOrMakeLine gave it is not printed.
        if (!representative) {
            out += "\nNo Pattern Info\n";
            continue;
        }
        for (const SurveyPoint& p : line->points) {
            text.format("\n  Type %s", p.part == 0 ? "Main Body" : "Branch");
            out += text.c_str();
            text.format("\n    Length %1.2f, Angle %1.0f", p.length, p.angle);
            out += text.c_str();
            for (int end = 0; end < 2; ++end) {
                const SurveyConnector& c = end == 0 ? p.from : p.to;
                out += end == 0 ? "\n    From Connector" : "\n    To Connector";
                if (c.shape == 0) {
                    out += " Not Used";
                    continue;
                }
                if (c.shape == 2)
                    text.format("  %1.0f (c)", c.width);
                else
                    text.format("  %1.0fx%1.0f (%s)", c.width, c.height, c.shape == 1 ? "r" : "o");
                out += text.c_str();
                text.format("  [%s]=%s", c.reference.c_str(), c.name.c_str());
                out += text.c_str();
            }
        }
        out += "\n";
    }
    return out;
}

void WriteSurveyReport(const SurveyList& list)
{
    const std::string report = SurveyReport(list);
    // The log cuts long entries: one entry per line of the report.
    size_t at = 0;
    while (at < report.size()) {
        // Searching from at + 1 steps over the newline that starts the current piece. Each entry
        // keeps its leading newline, and at moves forward on every pass, so the loop ends.
        size_t end = report.find('\n', at + 1);
        if (end == std::string::npos)
            end = report.size();
        // The text goes in as an argument, because a percent sign in a name would be read as a
        // format if it were passed directly.
        TheDebugLog().printf("%s", report.substr(at, end - at).c_str());
        at = end;
    }
}

// Defined here and not in the header, where Job is only declared: the unique_ptr members need the
// full type to destroy it.
SurveyRun::SurveyRun() = default;
SurveyRun::~SurveyRun()
{
    // Committed lines still point at items the estimate job owns, so they go before the job is
    // reset. The members' own destruction would come too late, since it follows this body.
    estimateList.clear();
    if (estimateJob) {
        estimateJob->unlock();
        estimateJob->reset();
    }
}

bool RunEstimatingSurvey(SurveyRun& run, const char* surveyPath, const Job& openJob, const char* rulesPath,
                         const std::vector<JobItem*>& catalogue)
{
    if (!surveyPath || !FileExists(surveyPath))
        return false;
    run.surveyJob = std::make_unique<Job>();
    if (!run.surveyJob->load(nullptr, surveyPath))
        return false;
    // A new estimating job of its own beside the survey, which the survey dialog saves.
    run.estimateJob = std::make_unique<Job>();
    run.estimateJob->createNew(FolderPart(surveyPath, false).c_str(), "", 1);
    // 0x33 merges by class, costs, size and record. The survey list uses 0x31, without costs, and
    // the catalogue 0x11, without the record as well.
    BuildSurveyList(run.jobList, openJob, 0x33, true);
    WriteSurveyReport(run.jobList);
    BuildSurveyList(run.surveyList, *run.surveyJob, 0x31, false);
    run.catalogueList.clear();
    for (JobItem* item : catalogue)
        if (item)
            AddSurveyItem(run.catalogueList, MakeSurveyItem(CopyOf(*item), true), 0x11);
    SortSurveyList(run.catalogueList);
    // If the rules cannot be read, the estimate stays empty but the run still succeeds, so the job
    // and survey lists can be shown.
    if (ParseEstimatingRules(run.rules, rulesPath, nullptr)) {
        for (const std::unique_ptr<SurveyItem>& s : run.surveyList)
            EstimateSurveyItem(run.estimateList, *s, run.rules, run.jobList, run.catalogueList);
        CommitEstimate(run.estimateList, *run.estimateJob);
    }
    return true;
}
