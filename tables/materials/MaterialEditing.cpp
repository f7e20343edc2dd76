/*
 * Changes the Material and Gauge objects it is given directly and saves nothing; that is left to
 * the caller. Renaming and removing a size report whether anything changed, which tells a caller
 * such as the dialog whether to refill its list.
 */
#include "tables/materials/MaterialEditing.h"

#include "foundation/Dictionary.h"
#include "tables/materials/Gauge.h"
#include "tables/materials/Material.h"
#include "tables/materials/MaterialTable.h"

namespace {
constexpr int MaterialNewNameText = 136;
constexpr int MaterialNoneText = 38;
constexpr int SheetGaugeColumns = 6;
constexpr int InsulationGaugeColumns = 12;
}  // namespace

// A requested index is passed on unchecked; showMaterial deals with an empty slot or another kind.
int PreselectedMaterial(const MaterialTable& table, int kind, int requested)
{
    return requested >= 0 ? requested : table.firstOfKind(false, kind);
}

Material* MakeNewMaterial(const Material* shown, int kind)
{
    Material* made = shown ? shown->clone(true) : new Material(kind);
    // From here on a copy gives up what tied it to its model: name, label, density and origin are
    // replaced, and only the gauges and remaining fields carry over.
    made->kind = kind;
    made->name = DictionaryText(MaterialNewNameText);
    made->description = DictionaryText(MaterialNewNameText);
    made->legacyLabel = DictionaryText(MaterialNoneText);
    made->baseDensity = 0;
    made->origin = String();
    return made;
}

bool RenameMaterial(Material& material, const char* text)
{
    if (!text || !*text)
        return false;
    String typed(text);
    // A change of letter case alone is not a rename: names compare ignoring case everywhere else.
    if (typed.equalsNoCase(material.name.c_str()))
        return false;
    material.name = typed;
    return true;
}

int GaugeColumnCount(int kind)
{
    return kind == MaterialInsulation ? InsulationGaugeColumns : SheetGaugeColumns;
}

double GaugeSortKey(const Gauge& gauge, int column, int kind)
{
    switch (column) {
    case 0: return gauge.thickness;
    case 1: return gauge.gaugeNumber;
    case 2: return gauge.price;
    case 3: return gauge.sheetSizes.empty() ? 0.0 : gauge.sheetSize().area();
    case 4: return gauge.weightPerArea;
    // The one column whose meaning depends on the kind; those after it lie beyond the six of sheet
    // materials.
    case 5: return kind == MaterialInsulation ? gauge.allowance : gauge.decoiler;
    case 6: return gauge.labourTime1;
    case 7: return gauge.labourRate1;
    case 8: return gauge.labourTime2;
    case 9: return gauge.labourRate2;
    default: return 0.0;
    }
}

int AppendSheetSize(Gauge& gauge)
{
    gauge.sheetSizes.emplace_back(0.0, 0.0);
    return int(gauge.sheetSizes.size()) - 1;
}

bool RemoveSheetSize(Gauge& gauge, int j)
{
    if (j < 0 || j >= int(gauge.sheetSizes.size()))
        return false;
    // Keeps the selection on the same size: with 2 selected, removing row 1 makes it 1. With 0
    // selected, removing row 0 leaves 0, which is then the following size.
    if (gauge.selectedSheet >= j && gauge.selectedSheet > 0)
        --gauge.selectedSheet;
    gauge.sheetSizes.erase(gauge.sheetSizes.begin() + j);
    return true;
}
