// The job's costing by measure: straight runs priced per length through a copy resized to the standard
// measure length, and fittings added by length into a measured run of their duct (a measure item) and
// costed through that run's copy. The copies live in measureCopies, runs loaded for the purpose in
// measureItems.

#include "jobs/Job.h"

#include "database/CostLine.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/WorkProgress.h"
#include "framework/MessageBox.h"
#include "items/model/Item.h"
#include "jobs/JobItem.h"
#include "tables/components/ConnectorReference.h"
#include "tables/materials/CostTable.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

enum : int {
    MessageCostingItems = 3300,
    MessageMeasureCopy = 587,
    MessageMeasureCopyEnd = 2267,
    MessageMeasureItemLine = 3067,
    MessageCostedByCopy = 3530,
    MessageCostedInMeasureItem = 3531,
    MessageTotal = 2906,
    MessageItemLine = 239,
    MessageLengthRefused = 3850,
    MessageNoMeasureItem = 3851,
    MessageNotCombined = 3852,
    MessageCombineTitle = 8670,
};

// Every kind of cost line (the 28 kind bits).
constexpr uint32_t AllCostKinds = 0x0FFFFFFF;

// The smallest width and depth of the item's duct ends (a round end is as deep as it is wide).
void SectionExtents(const JobItem& item, double& x, double& y)
{
    x = y = 0;
    bool any = false;
    for (const ConnectorReference* end : item.connectors) {
        if (!end || !(end->endWidth > 0))
            continue;
        const double depth = end->endDepth > 0 ? end->endDepth : end->endWidth;
        x = any ? std::min(x, end->endWidth) : end->endWidth;
        y = any ? std::min(y, depth) : depth;
        any = true;
    }
}

bool SameExtents(const JobItem& a, const JobItem& b, bool eitherWay)
{
    double ax, ay, bx, by;
    SectionExtents(a, ax, ay);
    SectionExtents(b, bx, by);
    auto same = [](double p, double q) { return std::fabs(p - q) <= CurrentUnits().tolerance(); };
    return (same(ax, bx) && same(ay, by)) || (eitherWay && same(ax, by) && same(ay, bx));
}

double ItemCostMeasure(const JobItem& item)
{
    return item.item ? item.item->costMeasure() : 0;
}

// The length with the installation's decimals and the length unit's name.
String LengthText(double length)
{
    String text = DisplayNumber(length);
    CurrentUnits().unitLabel(&text, UnitCode(BaseLength));
    return text;
}

const CostTable* Costs()
{
    return CostsOf(GetDatabase());
}

// A copy made for this item at this length: the same material, pattern, type, supply, times, insulation,
// specification and section, the length as its measure, and the cost index when the cost table asks.
bool IsMeasureCopyFor(const JobItem& copy, const JobItem& item, double length)
{
    const CostTable* costs = Costs();
    return copy.material == item.material && copy.gauge == item.gauge &&
           copy.materialExtraRecord == item.materialExtraRecord && copy.patternNumber == item.patternNumber &&
           copy.itemType == item.itemType && copy.excludedFromCutting == item.excludedFromCutting &&
           copy.supplierIndex == item.supplierIndex && copy.supplierItemIndex == item.supplierItemIndex &&
           copy.fabricationTimeIndex == item.fabricationTimeIndex && copy.erectionTimeIndex == item.erectionTimeIndex &&
           copy.insulation.equals(item.insulation) && copy.specificationIndex == item.specificationIndex &&
           std::fabs(ItemCostMeasure(copy) - length) <= CurrentUnits().tolerance() &&
           (!costs || !costs->sameCostingComparesDifficulty || copy.costIndex == item.costIndex) &&
           SameExtents(copy, item, false);
}

CostLine* AddLine(CostLine* parent, const String& title)
{
    return parent ? parent->addChild(new CostLine(title.c_str())) : nullptr;
}

// The measure item file for the item's main category among the importer's list (rectangular, round, oval).
const char* ItemFileFor(const JobItem& item, const std::vector<String>& files)
{
    size_t slot = 3;
    switch (item.mainCategory()) {
    case JobCategoryRectangular: slot = 0; break;
    case JobCategoryRound: slot = 1; break;
    case JobCategoryOval: slot = 2; break;
    default: break;
    }
    return slot < files.size() && !files[slot].isEmpty() ? files[slot].c_str() : nullptr;
}

} // namespace

double Job::costItem(int index, CostLine* costLines, int copyFromEqual)
{
    JobItem* item = items.at(index);
    if (!item)
        return 0;
    item->costValueB = 0;
    const bool byCopy = item->isMeasuredPattern() && !item->attachmentParameters.slots[0].locked &&
                        item->costByMeasure() && item->fittingEquivalentLength() > 0 &&
                        costByMeasureCopy(*item, costLines);
    if (!byCopy) {
        bool joined = false;
        if (item->isFittingRateItem()) {
            item->costState = 0;
            joined = item->canBeRateItem() && costIntoMeasureItem(*item, costLines);
        }
        if (!joined)
            item->computeCosts(costLines);
    }
    if (copyFromEqual) {
        const JobItem* equal = nullptr;
        for (int i = index - 1; i >= 0 && !equal; --i)
            if (const JobItem* earlier = items.at(i); earlier && earlier->equals(*item, false))
                equal = earlier;
        if (equal) {
            std::copy(std::begin(equal->attachmentParameters.factors), std::end(equal->attachmentParameters.factors),
                      std::begin(item->attachmentParameters.factors));
            item->attachmentParameters.extraFlag = equal->attachmentParameters.extraFlag;
        } else {
            item->attachmentParameters.factors[AttachmentParameters::FactorCount - 1] = costFactor;
        }
    }
    return item->netCost();
}

int Job::costAllItems(int deleteCopiesFirst, WorkProgress* progress)
{
    recostMeasureCopies(deleteCopiesFirst);
    if (progress)
        progress->status(TheDictionary().text(MessageCostingItems));
    const int count = items.count();
    for (int i = 0; i < count; ++i) {
        costItem(i, nullptr, 0);
        if (progress)
            progress->progress(count, i + 1);
    }
    return count;
}

void Job::recostMeasureCopies(int deleteFirst)
{
    if (deleteFirst) {
        measureCopies.deleteAllObjects();
        return;
    }
    for (JobItem* copy : measureCopies) {
        if (!copy)
            continue;
        copy->applySpecification(1);
        copy->computeCosts(nullptr);
    }
}

JobItem* Job::measureCopy(JobItem& item, double length, CostLine* costLines)
{
    if (!(length > 1.0) || !item.item)
        return nullptr;
    const String caption = String(TheDictionary().text(MessageMeasureCopy))
                               .plus(" ")
                               .plusString(LengthText(length))
                               .plus(" ")
                               .plus(TheDictionary().text(MessageMeasureCopyEnd));
    for (JobItem* copy : measureCopies) {
        if (!copy || !IsMeasureCopyFor(*copy, item, length))
            continue;
        copy->applySpecification(1);
        copy->computeCosts(AddLine(costLines, String("*").plusString(caption)));
        return copy;
    }
    auto copy = std::make_unique<JobItem>();
    copy->copyFrom(item, true);
    copy->quantity = 1;
    copy->costState = 0;
    if (!copy->item || !copy->item->setSize(length))
        return nullptr;
    copy->applySpecification(1);
    if (!copy->item->buildParts(0, nullptr))
        return nullptr;
    copy->takePartsFromItem(copy->item, 1, 6);
    copy->computeCosts(AddLine(costLines, caption));
    copy->costValueB = 1;
    JobItem* kept = copy.release();
    measureCopies.insertAt(kept);
    return kept;
}

int Job::costByMeasureCopy(JobItem& item, CostLine* costLines)
{
    const double length = item.fittingEquivalentLength();
    if (!(length > 0))
        return 0;
    item.computeCosts(nullptr);
    JobItem* copy = measureCopy(item, length, costLines);
    if (!copy)
        return 0;
    item.computeCosts(nullptr);
    item.attachmentParameters.copyFrom(copy->attachmentParameters, true);
    item.costValueB = 1;
    return 1;
}

JobItem* Job::findMeasureItem(JobItem& item, const char* itemFile, int allowState)
{
    const CostTable* costs = Costs();
    const bool matchIndex = costs && costs->rateItemSameDifficulty;
    const int category = item.mainCategory();
    for (JobItem* run : items) {
        if (!run || run == &item || !run->item || !run->isMeasuredPattern() || run->mainCategory() != category)
            continue;
        if (!(run->costState == 1 || (allowState && run->canBeRateItem())))
            continue;
        if (run->attachmentParameters.slots[1].locked || run->specificationIndex != item.specificationIndex ||
            run->material != item.material || (matchIndex && run->costIndex != item.costIndex) ||
            !SameExtents(*run, item, true))
            continue;
        run->costState = 1;
        return run;
    }
    JobItem* found = nullptr;
    for (JobItem* run : measureItems)
        if (run && run->material == item.material && run->specificationIndex == item.specificationIndex &&
            run->mainCategory() == category) {
            found = run;
            break;
        }
    if (!found && itemFile && *itemFile) {
        auto loaded = std::make_unique<JobItem>();
        if (loaded->loadFromFile(itemFile, -1, 3, true) && loaded->item && loaded->isMeasuredPattern() &&
            loaded->mainCategory() == category) {
            loaded->material = item.material;
            loaded->gauge = item.gauge;
            loaded->specificationIndex = item.specificationIndex;
            loaded->quantity = 1;
            loaded->recalculate(0, 1, 1);
            found = loaded.release();
            measureItems.insertAt(found);
        }
    }
    if (found && found->item) {
        double x, y;
        SectionExtents(item, x, y);
        if (x > 0)
            found->item->parameterValue(0) = x;
        // A round run has one size: its second dimension is its length.
        if (y > 0 && category != JobCategoryRound)
            found->item->parameterValue(1) = y;
        found->applySpecification(1);
    }
    return found;
}

int Job::costIntoMeasureItem(JobItem& item, CostLine* costLines)
{
    JobItem* run = findMeasureItem(item, nullptr, 0);
    if (!run)
        return 0;
    const double standard = item.fittingEquivalentLength();
    JobItem* copy = measureCopy(*run, standard > 0 ? standard : ItemCostMeasure(item), costLines);
    if (!copy)
        return 0;
    if (costLines)
        costLines->addChild(new CostLine(
            String(TheDictionary().text(MessageMeasureItemLine)).plus(" ").plusString(run->estimateText()).c_str()));
    item.computeCosts(nullptr);
    item.attachmentParameters.copyFrom(copy->attachmentParameters, true);
    item.costState = 1;
    return 1;
}

int Job::combineIntoMeasureItems(Window* window, const std::vector<int>& indexes, const std::vector<String>& itemFiles)
{
    std::vector<JobItem*> runs, taken;
    String report;
    int candidates = 0, failures = 0;
    for (int index : indexes) {
        JobItem* item = items.at(index);
        if (!item || item->isMeasuredPattern() || !item->item || !item->canBeRateItem() || item->costState == 1)
            continue;
        ++candidates;
        JobItem* run = findMeasureItem(*item, ItemFileFor(*item, itemFiles), 1);
        int refusal = MessageNoMeasureItem;
        if (run && run->item) {
            double length = ItemCostMeasure(*run) + ItemCostMeasure(*item) * item->quantity /
                                                        (run->quantity > 1 ? run->quantity : 1);
            if (run->item->setSize(length)) {
                item->costState = 1;
                if (std::find(runs.begin(), runs.end(), run) == runs.end())
                    runs.push_back(run);
                taken.push_back(item);
                continue;
            }
            refusal = MessageLengthRefused;
        }
        ++failures;
        report.appendFormat("\n%s \"%s\" - %s", TheDictionary().text(MessageItemLine), item->fullName().c_str(),
                            TheDictionary().text(refusal));
    }
    for (JobItem* run : runs) {
        run->applySpecification(1);
        if (run->item->buildParts(0, nullptr))
            run->takePartsFromItem(run->item, 1, 6);
        refreshItem(run);
    }
    for (JobItem* item : taken)
        costItem(items.indexOf(item), nullptr, 0);
    if (window && failures > 0) {
        String text;
        text.format("%i/%i %s", failures, candidates, TheDictionary().text(MessageNotCombined));
        text.appendString(report);
        MessageAnswer answer;
        ShowMessageBox(answer, window, text.c_str(), TheDictionary().text(MessageCombineTitle), MB_OK | MB_ICONERROR);
    }
    return int(taken.size());
}

CostLine* Job::costDetails(int index)
{
    JobItem* item = items.at(index);
    if (!item)
        return nullptr;
    auto top = std::make_unique<CostLine>(item->estimateText().c_str());
    costItem(index, top.get(), 0);
    if (item->hasDerivedCosts() || item->isFittingRateItem()) {
        const int message = item->hasDerivedCosts() ? MessageCostedByCopy : MessageCostedInMeasureItem;
        top->addChild(new CostLine(
            String(TheDictionary().text(message)).plus(" ").plusString(LengthText(ItemCostMeasure(*item))).c_str()));
    }
    const double sum = item->addCostLines(AllCostKinds, top.get());
    top->addChild(new CostLine(TheDictionary().text(MessageTotal), UnitCodeUnset, UnitCodeUnset, item->quantityCost(sum)));
    return top.release();
}
