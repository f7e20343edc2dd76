#include "tables/machines/ToolDataCheck.h"

#include "controls/CheckListBox.h"
#include "controls/ListBox.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MaterialLookup.h"
#include "tables/machines/ToolPluginSupport.h"
#include "tables/machines/ToolTable.h"

#include <windows.h>

#include <memory>

namespace {

enum : int {
    CheckTextMachine = 37, CheckTextLabel = 274, CheckTextYes = 66, CheckTextNo = 65,
    CheckTextPartialCaption = 2082, CheckTextPartial = 2083, CheckTextPartialAsk = 2084,
    CheckTextMissingCaption = 2085, CheckTextMissing = 2086, CheckTextMissingAsk = 2087,
};

constexpr const char* CheckCaption = "Tool Data Check";

// The material's name as the material table spells it; false for a material without gauges.
bool CheckMaterialName(int material, String& name)
{
    MaterialLookup& materials = TheMaterialLookup();
    if (!materials.lookup || !materials.gaugeCount)
        return false;
    for (int g = 0; g < materials.gaugeCount(material); ++g) {
        const char* text = nullptr;
        double thickness = 0.0;
        if (materials.lookup(material, g, text, thickness)) {
            name = text ? text : "";
            return true;
        }
    }
    return false;
}

int CheckMaterialCount()
{
    MaterialLookup& materials = TheMaterialLookup();
    return materials.materialCount && materials.lookup ? materials.materialCount() : 0;
}

// The material of that name (ignoring case, as the material table finds names); -1 when none.
int CheckFindMaterial(const char* name)
{
    String candidate;
    for (int m = 0; m < CheckMaterialCount(); ++m)
        if (CheckMaterialName(m, candidate) && candidate.equalsNoCase(name))
            return m;
    return -1;
}

// The gauge thicknesses of the material that the table has no record for.
std::vector<double> CheckOpenGauges(ToolTable& table, int material, String& name)
{
    std::vector<double> open;
    MaterialLookup& materials = TheMaterialLookup();
    for (int g = 0; g < materials.gaugeCount(material); ++g) {
        const char* text = nullptr;
        double thickness = 0.0;
        if (!materials.lookup(material, g, text, thickness))
            continue;
        name = text ? text : "";
        if (!table.selectMaterialByName(name.c_str(), thickness, 0))
            open.push_back(thickness);
    }
    return open;
}

ToolTable* CheckTableOf(Machine& machine, const ToolDataGap& gap)
{
    const int index = machine.findToolTable(gap.stem.c_str(), false);
    return index >= 0 ? machine.toolTable(index) : nullptr;
}

void CheckInform(const Machine& machine, const char* what)
{
    String text;
    text.format("%s,%s %s", TheDictionary().text(CheckTextMachine), machine.name.c_str(), what);
    FoundationMessage(text.c_str(), CheckCaption, HookOk | HookIconInformation);
}

}  // namespace

String ToolDataGap::entryText() const
{
    String text;
    text.format("%s: %s,%s,%s", typeName.c_str(), tableName.c_str(), materialName.c_str(), stem.c_str());
    return text;
}

String ToolDataGap::lineText() const
{
    String text;
    text.format("%s, %s: %s", materialName.c_str(), typeName.c_str(), tableName.c_str());
    return text;
}

ToolDataGaps FindToolDataGaps(const Machine& machine, ToolPluginSupport* plugin)
{
    ToolDataGaps gaps;
    if (!plugin)
        return gaps;
    MaterialLookup& materials = TheMaterialLookup();
    for (int t = 0; t < machine.toolTables.count(); ++t) {
        ToolTable* table = machine.toolTable(t);
        if (!table || plugin->detailSupport(table->stem.c_str()).isEmpty())
            continue;
        for (int m = 0; m < CheckMaterialCount(); ++m) {
            int found = 0, missed = 0;
            String name;
            for (int g = 0; g < materials.gaugeCount(m); ++g) {
                const char* text = nullptr;
                double thickness = 0.0;
                if (!materials.lookup(m, g, text, thickness))
                    continue;
                name = text ? text : "";
                if (table->selectMaterial(m, g, 0))
                    ++found;
                else
                    ++missed;
            }
            gaps.found += found;
            gaps.missed += missed;
            if (missed == 0)
                continue;
            ToolDataGap gap{Machine::toolTypeName(Machine::toolTypeIndex(table->stem.c_str(), 0)), table->name, name,
                            table->stem};
            (found > 0 ? gaps.partial : gaps.missing).push_back(gap);
        }
    }
    return gaps;
}

int FillPartialToolData(Machine& machine, const std::vector<ToolDataGap>& gaps)
{
    int added = 0;
    for (const ToolDataGap& gap : gaps) {
        const int material = CheckFindMaterial(gap.materialName.c_str());
        ToolTable* table = material >= 0 ? CheckTableOf(machine, gap) : nullptr;
        if (!table)
            continue;
        String name;
        for (double thickness : CheckOpenGauges(*table, material, name))
            if (table->addMaterialRecordLike(name.c_str(), thickness))
                ++added;
    }
    return added;
}

int FillMissingToolData(Machine& machine, const std::vector<ToolDataGap>& gaps, const char* sourceMaterial)
{
    String source;
    const int sourceIndex = CheckFindMaterial(sourceMaterial ? sourceMaterial : "");
    if (sourceIndex < 0 || !CheckMaterialName(sourceIndex, source))
        return 0;
    int added = 0;
    for (const ToolDataGap& gap : gaps) {
        const int material = CheckFindMaterial(gap.materialName.c_str());
        ToolTable* table = material >= 0 ? CheckTableOf(machine, gap) : nullptr;
        if (!table)
            continue;
        String name;
        for (double thickness : CheckOpenGauges(*table, material, name)) {
            double best = 0.0;
            if (const ToolMaterialRecord* from = table->nearestMaterialRecord(source.c_str(), thickness, best)) {
                ToolMaterialRecord::copyFrom(*table, name.c_str(), thickness, *from);
                ++added;
            }
        }
    }
    return added;
}

std::vector<String> ToolDataSourceMaterials(const std::vector<ToolDataGap>& gaps)
{
    std::vector<String> names;
    String name;
    for (int m = 0; m < CheckMaterialCount(); ++m) {
        if (!CheckMaterialName(m, name))
            continue;
        bool inGap = false;
        for (const ToolDataGap& gap : gaps)
            inGap = inGap || gap.materialName.equalsNoCase(name.c_str());
        if (!inGap)
            names.push_back(name);
    }
    return names;
}

int ToolDataCheck(const std::vector<Machine*>& machines, Window* parent)
{
    int clean = 1;
    for (Machine* machine : machines) {
        if (!machine)
            continue;
        // Each machine on lists of its own: one machine's gaps never reach another's tables.
        std::unique_ptr<ToolPluginSupport> plugin = LoadToolPlugin(*machine);
        const ToolDataGaps gaps = FindToolDataGaps(*machine, plugin.get());
        if (gaps.missed == 0) {
            CheckInform(*machine, "All entries have tool data.");
            continue;
        }
        clean = 0;
        if (gaps.found == 0) {
            CheckInform(*machine, "No tool data found !.");
            continue;
        }
        if (!gaps.partial.empty()) {
            PartialToolDataDialog dialog(parent, *machine, gaps.partial);
            dialog.run(1);
        }
        if (!gaps.missing.empty()) {
            MissingToolDataDialog dialog(parent, *machine, gaps.missing);
            dialog.run(1);
        }
    }
    return clean;
}

// ------------------------------------------------------------------------------------------------
// ToolDataGapDialog

ToolDataGapDialog::ToolDataGapDialog(Window* parent, int templateId, Machine& forMachine, std::vector<ToolDataGap> entries)
    : FormDialog(parent, ResourceRef(templateId), 1, 1), machine(forMachine), gaps(std::move(entries))
{
    setFlags(DialogCentre);
}

void ToolDataGapDialog::showGaps(int caption, int machineItem, const int (&fixed)[3][2], int listItem)
{
    HWND h = handle();
    setText(TheDictionary().text(caption));
    SetDlgItemTextA(h, machineItem, machine.name.c_str());
    for (const auto& item : fixed)
        SetDlgItemTextA(h, item[0], TheDictionary().text(item[1]));
    SetDlgItemTextA(h, IDOK, TheDictionary().text(CheckTextYes));
    SetDlgItemTextA(h, IDCANCEL, TheDictionary().text(CheckTextNo));
    states.assign(gaps.size(), 1);
    checks = new CheckListBox(this, listItem, states.empty() ? nullptr : states.data());
    for (const ToolDataGap& gap : gaps)
        checks->addItem(gap.lineText().c_str(), 1);
}

std::vector<ToolDataGap> ToolDataGapDialog::checkedGaps() const
{
    std::vector<ToolDataGap> chosen;
    for (std::size_t i = 0; i < gaps.size(); ++i)
        if (checks && checks->state(int(i)) == 1)
            chosen.push_back(gaps[i]);
    return chosen;
}

// ------------------------------------------------------------------------------------------------
// PartialToolDataDialog

PartialToolDataDialog::PartialToolDataDialog(Window* parent, Machine& forMachine, std::vector<ToolDataGap> entries)
    : ToolDataGapDialog(parent, TemplateId, forMachine, std::move(entries))
{
}

int PartialToolDataDialog::onInit(WindowMessage&)
{
    static const int fixed[3][2] = {
        {ItemLabel, CheckTextLabel}, {ItemText, CheckTextPartial}, {ItemQuestion, CheckTextPartialAsk}};
    showGaps(CheckTextPartialCaption, ItemMachine, fixed, ItemList);
    return 1;
}

int PartialToolDataDialog::validate()
{
    const std::vector<ToolDataGap> chosen = checkedGaps();
    if (const int refused = FormDialog::validate())
        return refused;
    FillPartialToolData(machine, chosen);
    return 0;
}

// ------------------------------------------------------------------------------------------------
// MissingToolDataDialog

MissingToolDataDialog::MissingToolDataDialog(Window* parent, Machine& forMachine, std::vector<ToolDataGap> entries)
    : ToolDataGapDialog(parent, TemplateId, forMachine, std::move(entries))
{
}

int MissingToolDataDialog::onInit(WindowMessage&)
{
    static const int fixed[3][2] = {
        {ItemLabel, CheckTextLabel}, {ItemText, CheckTextMissing}, {ItemQuestion, CheckTextMissingAsk}};
    showGaps(CheckTextMissingCaption, ItemMachine, fixed, ItemList);
    sourceList = new ListBox(this, ItemSources, &chosenSource);
    sources = ToolDataSourceMaterials(gaps);
    for (const String& name : sources)
        sourceList->addString(name.c_str());
    sourceList->onSelChange(this, &MissingToolDataDialog::onSourceChanged);
    EnableWindow(GetDlgItem(handle(), IDOK), FALSE);
    return 1;
}

int MissingToolDataDialog::onSourceChanged(WindowMessage&)
{
    EnableWindow(GetDlgItem(handle(), IDOK), !sourceMaterial().isEmpty());
    return 0;
}

String MissingToolDataDialog::sourceMaterial()
{
    const int index = sourceList ? sourceList->currentIndex() : -1;
    return index >= 0 && std::size_t(index) < sources.size() ? sources[std::size_t(index)] : String();
}

int MissingToolDataDialog::validate()
{
    const String source = sourceMaterial();
    if (source.isEmpty())
        return 1;
    const std::vector<ToolDataGap> chosen = checkedGaps();
    if (const int refused = FormDialog::validate())
        return refused;
    FillMissingToolData(machine, chosen, source.c_str());
    return 0;
}
