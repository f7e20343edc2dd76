#include "reports/fields/SheetField.h"

#include "database/Database.h"
#include "database/Units.h"
#include "nesting/Sheet.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

namespace {
double SheetArea(double baseArea)
{
    return CurrentUnits().convert(baseArea, UnitCode(BaseArea), UnitCode(LargeArea));
}
}

UnitCode SheetField::unitOfSheetField(int id)
{
    switch (id) {
    case 49: case 52: case 53: case 55: case 56: case 57: case 58: return UnitCode(BaseLength);
    case 51: case 68: case 69: case 70: return UnitCode(LargeArea);
    case 64: case 65: return UnitCode(0x30000);
    default: return UnitCode(UnitCodeUnset);
    }
}

UnitCode SheetField::unitCode(int) const
{
    return unitOfSheetField(id);
}

double SheetField::numericValue(int id, int, UnitCode unit, int) const
{
    if (id == -1)
        id = this->id;
    Sheet* sheet = this->sheet();
    if (!sheet)
        return 0;
    const Extent whole = sheet->outline ? sheet->extent(false) : Extent();
    double value = 0;
    switch (id) {
    case 49: {
        const MaterialTable* materials = MaterialsOf(GetDatabase());
        const Gauge* gauge = materials ? materials->gauge(sheet->materialIndex, sheet->gaugeIndex) : nullptr;
        value = gauge ? gauge->thickness : 0;
        break;
    }
    case 51: value = SheetArea(sheet->partsArea()); break;
    case 52: value = sheet->usedSize().width(); break;
    case 53: value = sheet->usedSize().height(); break;
    case 68: {
        const Size used = sheet->usedSize();
        value = SheetArea(used.width() * used.height());
        break;
    }
    // Without an outline the sheet has no extent and no area.
    case 56: value = sheet->outline ? whole.width() : 0; break;
    case 57: value = sheet->outline ? whole.height() : 0; break;
    case 69: value = sheet->outline ? SheetArea(sheet->area()) : 0; break;
    case 70: value = sheet->outline ? SheetArea(whole.width() * whole.height()) : 0; break;
    case 64: value = sheet->usedPercent(true); break;
    case 65: {
        const Size used = sheet->usedSize();
        const double usedArea = used.width() * used.height();
        value = usedArea != 0 ? sheet->partsArea() * 100 / usedArea : 0;
        break;
    }
    case 299: value = sheet->layouts.count(); break;
    default: return 0;
    }
    const UnitCode own = unitOfSheetField(id);
    if (own.isSet() && unit.isSet() && own.word != unit.word)
        value = CurrentUnits().convert(value, own, unit);
    return value;
}

void SheetField::valueText(String& out, int id, int index, UnitCode unit, int mode) const
{
    out = "";
    if (id == -1)
        id = this->id;
    Sheet* sheet = this->sheet();
    if (!sheet)
        return;
    if (!unit.isSet())
        unit = unitOfSheetField(id);
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    const auto sizeText = [&](int widthId, int heightId) {
        String width, height;
        format(width, numericValue(widthId, index, unit, mode), unit);
        format(height, numericValue(heightId, index, unit, mode), unit);
        out.format("%s x %s", width.c_str(), height.c_str());
    };
    switch (id) {
    case 45: out = sheet->name(); return;
    case 48: case 50:
        if (materials)
            out = materials->describe(sheet->materialIndex, id == 50 ? sheet->gaugeIndex : -1, -1);
        return;
    case 49:
        if (const Gauge* gauge = materials ? materials->gauge(sheet->materialIndex, sheet->gaugeIndex) : nullptr)
            out = gauge->label();
        return;
    case 55:
        if (sheet->outline)
            sizeText(56, 57);
        return;
    case 58: sizeText(52, 53); return;
    default: break;
    }
    format(out, numericValue(id, index, unit, mode), unit);
}
