// When two job items may stand for each other in a compact job file, and the costing state they carry.

#include "geometry/Part.h"
#include "items/model/Item.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"

#include <cmath>

namespace {

bool CloseMoney(double a, double b)
{
    return std::fabs(a - b) < 0.01;
}

// Hand-edited parts make an item differ from an equal one developed afresh: the parts are compared by
// their counts, material and extent, which the part editor's every change moves.
bool SameParts(const JobItem& a, const JobItem& b)
{
    // Parts are paired by position, so the same parts in another order count as different. Of
    // partRefs only the number is compared.
    if (a.parts.count() != b.parts.count() || a.partRefs.count() != b.partRefs.count())
        return false;
    for (int i = 0; i < a.parts.count(); ++i) {
        const JobPart* x = a.parts.at(i);
        const JobPart* y = b.parts.at(i);
        // Two empty places match, an empty place and a part do not. Past this test both pointers
        // can be followed.
        if (!x || !y) {
            if (x != y)
                return false;
            continue;
        }
        if (x->perItem != y->perItem || x->material != y->material || x->gauge != y->gauge ||
            x->unlimited != y->unlimited || x->partKind != y->partKind || x->number != y->number ||
            x->fixedAngle != y->fixedAngle || x->rotationStep != y->rotationStep || (x->geometry == nullptr) != (y->geometry == nullptr))
            return false;
        // The comparison above has settled that both parts have geometry or neither has, so
        // testing x covers y as well.
        if (x->geometry) {
            JobPart& px = const_cast<JobPart&>(*x);
            JobPart& py = const_cast<JobPart&>(*y);
            Size sx = px.extents(), sy = py.extents();
            if (std::fabs(sx.width() - sy.width()) > 1e-6 || std::fabs(sx.height() - sy.height()) > 1e-6 ||
                std::fabs(px.area() - py.area()) > 1e-6)
                return false;
        }
    }
    return true;
}

// A run costed by its length holds its whole run (the quantity times the length) in the costing measure;
// quantities are not compared, so its measure is compared per piece.
double MeasurePerPiece(const JobItem& item)
{
    const AttachmentParameters& record = item.attachmentParameters;
    // Four pieces with a measure of 12 and ten pieces with 30 both give 3 and so match. A quantity
    // of 0 keeps the whole measure instead of dividing by it.
    return record.byMeasure != 0 && item.quantity > 0 ? record.measure / item.quantity : record.measure;
}

}  // namespace

// From 0 the state can go to 1 or 2, from 1 only back to 0, and 2 can only be set to 2 again, so
// getting from 1 to 2 takes two calls by way of 0. A refused change, including 0 to 0 or 1 to 1,
// returns 0 and leaves costState as it was.
int JobItem::setState(int state)
{
    bool allowed = (costState == 1 && state == 0) || (costState == 0 && state == 1) || (costState != 1 && state == 2);
    if (!allowed)
        return 0;
    costState = state;
    return 1;
}

bool JobItem::equals(const JobItem& other, bool withScales) const
{
    if ((isUnnumbered() || other.isUnnumbered()) && !itemName.equals(other.itemName))
        return false;
    if (material != other.material || gauge != other.gauge || !insulation.equals(other.insulation) ||
        specificationIndex != other.specificationIndex || itemType != other.itemType ||
        categoryBits != other.categoryBits || materialB != other.materialB || gaugeB != other.gaugeB ||
        insulationMaterialB != other.insulationMaterialB || insulationGaugeB != other.insulationGaugeB ||
        secondPassEnabled != other.secondPassEnabled || firstPassSide != other.firstPassSide ||
        secondPassSide != other.secondPassSide || materialExtraRecord != other.materialExtraRecord ||
        workScope != other.workScope || excludedFromCutting != other.excludedFromCutting || mode != other.mode ||
        patternNumber != other.patternNumber || reportCode != other.reportCode || serviceCode != other.serviceCode ||
        terminalButton != other.terminalButton || terminalProduct != other.terminalProduct ||
        serviceRecord != other.serviceRecord)
        return false;
    if (supplierIndex != other.supplierIndex || supplierItemIndex != other.supplierItemIndex ||
        fabricationTimeIndex != other.fabricationTimeIndex || erectionTimeIndex != other.erectionTimeIndex ||
        extraFabricationTime != other.extraFabricationTime || extraErectionTime != other.extraErectionTime)
        return false;
    if (!CloseMoney(costValueA, other.costValueA) || !CloseMoney(costValueB, other.costValueB) ||
        !CloseMoney(attachmentParameters.extraAmount, other.attachmentParameters.extraAmount) ||
        !CloseMoney(MeasurePerPiece(*this), MeasurePerPiece(other)))
        return false;
    // The factors are compared exactly, without the tolerance the amounts get.
    if (withScales)
        for (int i = 0; i < AttachmentParameters::FactorCount; ++i)
            if (attachmentParameters.factors[i] != other.attachmentParameters.factors[i])
                return false;
    if ((item == nullptr) != (other.item == nullptr))
        return false;
    if (item && (item->typeId() != other.item->typeId() || item->patternNumber != other.item->patternNumber))
        return false;
    // These are the stored copies, not the item object's live parameters: a parameter edit counts
    // here only once storeParameterValues() has run.
    if (parameterValues != other.parameterValues || optionValues != other.optionValues)
        return false;
    if (!customValues.equals(other.customValues))
        return false;
    return SameParts(*this, other);
}
