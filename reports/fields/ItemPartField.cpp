#include "reports/fields/ItemPartField.h"
#include "reports/fields/AttachmentModes.h"

#include "costing/ItemCostRun.h"
#include "database/Database.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Point3.h"
#include "jobs/JobItem.h"
#include "jobs/JobPart.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

namespace {
enum : int {
    MsgPartModeOnePiece = 4033, MsgPartModePerItem = 3127, MsgPartModeWholeQuantity = 3190,
    MsgPartFieldNo = 65, MsgPartFieldYes = 66
};

// The part's costed area in the base area unit, as costing takes it for one piece.
double PartCostedArea(JobItem& item, JobPart& part)
{
    return ItemCostRun(item).costedArea(part.area(), part.extents(), 1);
}

// A part value found in from brought to the whole quantity, then to to: one piece, the pieces in one item,
// or all pieces of the item's quantity. A zero count or quantity leaves the whole-quantity value.
double MovePartMode(const JobItem& item, const JobPart& part, double value, int from, int to)
{
    if (from == 0 || to == 0 || from == to)
        return value;
    if (from == FieldModeOnePiece)
        value *= double(part.perItem) * item.quantity;
    else if (from == FieldModePerCostUnit)
        value *= item.quantity;
    if (to == FieldModeOnePiece && part.perItem != 0 && item.quantity != 0)
        value /= double(part.perItem) * item.quantity;
    else if (to == FieldModePerCostUnit && item.quantity != 0)
        value /= item.quantity;
    return value;
}
}

UnitCode ItemPartField::unitOfPartField(int id)
{
    switch (id) {
    case 900: case 905: case 906: case 911: return UnitCode(BaseLength);
    case 902: return UnitCode(LargeArea);
    case 907: return UnitCode(0x10100);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode ItemPartField::unitCode(int) const
{
    return unitOfPartField(id);
}

int ItemPartField::instanceCount(int) const
{
    const auto* item = static_cast<const JobItem*>(contextObject());
    return item ? item->parts.count() : 0;
}

JobPart* ItemPartField::partAt(int index) const
{
    const auto* item = static_cast<const JobItem*>(contextObject());
    return item ? item->parts.at(index) : nullptr;
}

void ItemPartField::modeText(String& out, int mode) const
{
    if (!AttachmentModeText(out, mode, MsgPartModeOnePiece, MsgPartModePerItem, MsgPartModeWholeQuantity))
        ReportField::modeText(out, mode);
}

void ItemPartField::choiceText(String& out, int index) const
{
    out = "";
    if (index >= 0 && index < choiceCount())
        out = DictionaryText(index ? MsgPartFieldYes : MsgPartFieldNo);
}

double ItemPartField::numericValue(int id, int index, UnitCode unit, int mode) const
{
    if (id == -1)
        id = this->id;
    auto* item = static_cast<JobItem*>(contextObject());
    JobPart* part = partAt(index);
    if (!item || !part)
        return 0;
    const UnitCode own = unitOfPartField(id);
    if (!unit.isSet())
        unit = own;
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    double value = 0;
    switch (id) {
    case 907: {
        const Material* material = materials ? materials->materialSlot(part->material) : nullptr;
        value = material ? material->weight(part->gauge, PartCostedArea(*item, *part)) : 0;
        break;
    }
    case 902:
        value = CurrentUnits().convert(PartCostedArea(*item, *part), UnitCode(BaseArea), UnitCode(LargeArea));
        break;
    case 900: {
        const Size size = part->extents();
        value = 2 * (size.width() + size.height());
        break;
    }
    case 905: value = part->extents().width(); break;
    case 906: value = part->extents().height(); break;
    case 901: value = index; break;
    case 903: value = part->perItem; break;
    case 904: value = part->placed; break;
    case 911: {
        const Gauge* gauge = materials ? materials->gauge(part->material, part->gauge) : nullptr;
        value = gauge ? gauge->thickness : 0;
        break;
    }
    case 908: value = part->isInsulation() ? 1 : 0; break;
    default: break;
    }
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    const int ownMode = id == this->id ? defaultMode() : (id == 902 || id == 907 ? FieldModeOnePiece : 0);
    return MovePartMode(*item, *part, value, ownMode, mode == 0 ? ownMode : mode);
}

void ItemPartField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    JobPart* part = partAt(index);
    if (!part)
        return;
    if (!unit.isSet())
        unit = unitOfPartField(id);
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    switch (id) {
    case 909:
        if (materials)
            out = materials->describe(part->material, part->gauge, -1);
        return;
    case 910:
        if (const Material* material = materials ? materials->materialSlot(part->material) : nullptr)
            out = material->description;
        return;
    case 900: {
        String width, height;
        format(width, numericValue(905, index, unit, 0), unit);
        format(height, numericValue(906, index, unit, 0), unit);
        out.format("%s x %s", width.c_str(), height.c_str());
        return;
    }
    case 901: out = part->numberText(); return;
    case 908: choiceText(out, part->isInsulation() ? 1 : 0); return;
    case 911: gaugeText(out, part->material, part->gauge, unit); return;
    default: break;
    }
    format(out, numericValue(id, index, unit, mode), unit);
}
