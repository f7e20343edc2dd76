/*
 * Fills combo boxes from the material table and carries the chosen table indices to and from the
 * caller's integers. Lists are sorted for display, so positions differ from table indices; each
 * picker keeps the index beside the item and translates in save and load. A list must be filled
 * before it is loaded, and a gauge list must belong to the right material before its gauge is
 * selected. The later part places these pickers on the record form and supplies them through hooks
 * to code that knows only the base Control type.
 */
#include "tables/materials/MaterialPickers.h"

#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/FormRecord.h"
#include "database/MaterialSection.h"
#include "database/PanelGroup.h"
#include "database/RecordFormPanel.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "framework/LayoutRule.h"
#include "tables/materials/MaterialDialog.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/ParameterSet.h"

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {


// Strict ordering: two equal names give false both ways, so each caller decides how ties are
// settled.
bool NameSortsBefore(const Material& a, const Material& b)
{
    return a.name.compareNatural(b.name.c_str(), true) < 0;
}

} // namespace

// ---- MaterialGaugeComboBox

MaterialGaugeComboBox::MaterialGaugeComboBox(Window* parent, int itemId, int* material, int* gauge,
                                             const MaterialTable* table, int kind, bool withNone)
    : ComboBox(parent, itemId), materialVariable(material), gaugeVariable(gauge), table(table), kind(kind),
      withNone(withNone)
{
    // load searches the pairs that fill collects, so in the opposite order it would find nothing
    // to select.
    fill(kind);
    load();
}

MaterialGaugeComboBox::MaterialGaugeComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId,
                                             int* material, int* gauge, const MaterialTable* table, int kind,
                                             bool withNone)
    : ComboBox(parent, rule, style | CBS_DROPDOWNLIST, controlId), materialVariable(material), gaugeVariable(gauge),
      table(table), kind(kind), withNone(withNone)
{
    fill(kind);
    load();
}

String MaterialGaugeComboBox::itemText(int material, int gauge)
{
    if (material < 0 || gauge < 0 || !table)
        return String(TheDictionary().text(TextNone));
    return table->describe(material, gauge, -1);
}

void MaterialGaugeComboBox::fill(int listed)
{
    kind = listed;
    // Both index lists are emptied together with the combo, because save and load rely on item i,
    // materials[i] and gauges[i] describing the same pair. A null table leaves at most the none
    // entry.
    materials.clear();
    gauges.clear();
    clear();
    std::vector<std::pair<int, int>> pairs;
    for (int m = 0; table && m < table->materialCount(); ++m) {
        const Material* material = table->materialSlot(m);
        if (!material || material->kind != kind)
            continue;
        // Gauge slots may be empty. The pair keeps the slot number g, not a running count, since
        // the slot number is what gets stored.
        for (int g = 0; g < material->gaugeCount(); ++g)
            if (material->gaugeSlot(g))
                pairs.emplace_back(m, g);
    }
    // Materials by name (two of one name in table order), thinner gauges before thicker ones within each.
    std::stable_sort(pairs.begin(), pairs.end(), [this](const std::pair<int, int>& a, const std::pair<int, int>& b) {
        if (a.first == b.first)
            return table->gauge(a.first, a.second)->thickness < table->gauge(b.first, b.second)->thickness;
        const Material& first = *table->materialSlot(a.first);
        const Material& second = *table->materialSlot(b.first);
        if (NameSortsBefore(first, second))
            return true;
        // The index decides between materials of equal name. Without it their gauges would compare
        // as equivalent across materials yet ordered within one, which is no valid ordering for
        // the sort and could mix the two materials' gauges.
        return !NameSortsBefore(second, first) && a.first < b.first;
    });
    // The none entry is added after sorting so that it stays first, and it holds -1 in both lists
    // to keep positions aligned.
    if (withNone) {
        materials.push_back(-1);
        gauges.push_back(-1);
        addText(TheDictionary().text(TextNone));
    }
    for (const auto& [m, g] : pairs) {
        materials.push_back(m);
        gauges.push_back(g);
        addText(itemText(m, g).c_str());
    }
}

int MaterialGaugeComboBox::materialAt(int index) const
{
    return index >= 0 && size_t(index) < materials.size() ? materials[size_t(index)] : -1;
}

int MaterialGaugeComboBox::gaugeAt(int index) const
{
    return index >= 0 && size_t(index) < gauges.size() ? gauges[size_t(index)] : -1;
}

// The selected position's own pair, not the first item of the same text: two materials may share a name,
// and taking the first would move a stored pair to the other material on a mere open and OK.
int MaterialGaugeComboBox::save()
{
    // Without a valid selection neither variable is written and 0 is returned, so a stored pair
    // that the list doesn't contain isn't overwritten.
    const int selected = getCurSel();
    if (selected < 0 || size_t(selected) >= materials.size())
        return 0;
    if (materialVariable)
        *materialVariable = materials[size_t(selected)];
    if (gaugeVariable)
        *gaugeVariable = gauges[size_t(selected)];
    return 1;
}

int MaterialGaugeComboBox::load()
{
    const int material = materialVariable ? *materialVariable : -1;
    const int gauge = gaugeVariable ? *gaugeVariable : -1;
    // One negative index is enough to mean none: a stored pair (3, -1) selects the none entry.
    // Without such an entry, or with a pair not listed, found stays -1 and no item is selected.
    const bool none = material < 0 || gauge < 0;
    int found = -1;
    for (size_t i = 0; i < materials.size() && found < 0; ++i)
        if (none ? materials[i] < 0 : materials[i] == material && gauges[i] == gauge)
            found = static_cast<int>(i);
    setCurSel(found);
    return 1;
}

// ---- GaugeComboBox

GaugeComboBox::GaugeComboBox(Window* parent, int itemId, int* gauge) : ComboBox(parent, itemId, gauge)
{
    // The items are sorted by thickness, so the variable must receive the item data. If slot 0 is
    // 2 thick and slot 1 is 1 thick, the first item carries 1.
    setByData(true);
}

GaugeComboBox::GaugeComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* gauge)
    : ComboBox(parent, rule, style, controlId, gauge)
{
    setByData(true);
}

// Rebuilds the list and tracks the nearest gauge in the same pass. A null material just empties
// the list. The bound variable isn't written here; that waits for save.
int GaugeComboBox::fill(const Material* material, double thickness)
{
    clear();
    if (!material)
        return 0;
    std::vector<int> indices;
    for (int g = 0; g < material->gaugeCount(); ++g)
        if (material->gaugeSlot(g))
            indices.push_back(g);
    std::stable_sort(indices.begin(), indices.end(), [material](int a, int b) {
        return material->gaugeSlot(a)->thickness < material->gaugeSlot(b)->thickness;
    });
    // This is a list position, as setCurSel expects, not a gauge slot. For thicknesses 1 and 2 and
    // a wanted 1.5 both distances are 0.5; the strict comparison keeps position 0, the thinner
    // gauge.
    int nearest = -1;
    double nearestDistance = 0;
    for (size_t i = 0; i < indices.size(); ++i) {
        const Gauge& gauge = *material->gaugeSlot(indices[i]);
        addString(gauge.labelWithOrigin(true).c_str(), indices[i]);
        const double distance = std::fabs(gauge.thickness - thickness);
        if (nearest < 0 || distance < nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    // With NoThickness the choice is left open, so that a following load can select the stored
    // gauge.
    if (thickness != NoThickness)
        setCurSel(nearest);
    return count();
}

// ---- MaterialComboBox

MaterialComboBox::MaterialComboBox(Window* parent, int itemId, int* material, const MaterialTable* table,
                                   GaugeComboBox* gauges, int kind, bool withNone)
    : MarkedComboBox(parent, itemId, material), table(table), gauges(gauges), withNone(withNone)
{
    setUp(kind);
}

MaterialComboBox::MaterialComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* material,
                                   const MaterialTable* table, GaugeComboBox* gauges, int kind, bool withNone)
    : MarkedComboBox(parent, rule, style, controlId, material), table(table), gauges(gauges), withNone(withNone)
{
    setUp(kind);
}

// Shared by both constructors. The list is filled without a specification, then load selects the
// stored material and, through select, fills a linked gauge combo.
void MaterialComboBox::setUp(int kind)
{
    fill(nullptr, kind, -1);
    load();
}

// Only the material list is rebuilt. The linked gauge combo keeps its old content until select,
// load or a selection change runs materialChosen, so a caller that refills must select afterwards.
void MaterialComboBox::fill(const ParameterSet* specification, int kind, int shape)
{
    std::vector<int> listed;
    for (int m = 0; table && m < table->materialCount(); ++m) {
        const Material* material = table->materialSlot(m);
        if (!material || material->kind != kind)
            continue;
        const ParameterFact facts[] = {{SpecKeyMaterial, double(m)}, {SpecKeyCategory, double(shape)}};
        if (specification && !specification->hasMatchAll(facts, 2))
            continue;
        listed.push_back(m);
    }
    // Materials of the same name compare equal here, and the stable sort then leaves them in table
    // order.
    std::stable_sort(listed.begin(), listed.end(), [this](int a, int b) {
        return NameSortsBefore(*table->materialSlot(a), *table->materialSlot(b));
    });
    withoutChangeHandler([&] {
        clear();
        if (withNone)
            addString(TheDictionary().text(TextNone), -1);
        for (int m : listed)
            addString(table->materialSlot(m)->name.c_str(), m);
    });
}

bool MaterialComboBox::select(int material)
{
    // Every negative value is looked up as -1, the data of the none entry, so the stored -2 also
    // lands there if the entry exists.
    const int found = findData(material < 0 ? -1 : material);
    withoutChangeHandler([&] { setCurSel(found); });
    // Windows sends no CBN_SELCHANGE for a selection set by code, so the gauge combo has to be
    // updated explicitly.
    materialChosen();
    return found >= 0;
}

void MaterialComboBox::withoutChangeHandler(const std::function<void()>& work)
{
    // The previous state is restored rather than set to false, so a nested call doesn't switch the
    // handling back on while the outer work still runs.
    const bool was = filling;
    filling = true;
    work();
    filling = was;
}

// Here rather than as a handler on the combo's list: the newest handler is asked first, and those that others
// add (the record form saving the pair) must find the gauge list already on the new material.
int MaterialComboBox::onCommand(WindowMessage& m)
{
    const int answer = MarkedComboBox::onCommand(m);
    // WM_COMMAND carries just 16 bits of the control id, hence the mask: an id of 0x12345 arrives
    // as 0x2345. The window handle is compared as well, since ids alone may coincide.
    if (LOWORD(m.wParam) == (controlId() & 0xFFFF) && reinterpret_cast<HWND>(m.lParam) == handle()
        && HIWORD(m.wParam) == CBN_SELCHANGE && !filling)
        materialChosen();
    return answer;
}

// Brings the gauge combo onto the selected material. lastMaterial remembers whose gauges are
// listed, so choosing the same material again doesn't refill the list and lose the chosen gauge.
void MaterialComboBox::materialChosen()
{
    if (!gauges)
        return;
    const int selected = getCurSel();
    // -2 marks no selection, as distinct from -1 for the none entry. Both leave material null,
    // which empties and disables the gauge combo.
    const int chosen = selected >= 0 ? static_cast<int>(itemData(selected)) : -2;
    const Material* material = chosen >= 0 && table ? table->materialSlot(chosen) : nullptr;
    if (chosen != lastMaterial) {
        // The new material's list starts on the gauge nearest to the one chosen in the old material.
        const Material* previous = lastMaterial >= 0 && table ? table->materialSlot(lastMaterial) : nullptr;
        // The old thickness must be read before fill replaces the list. If a material was listed
        // before but no gauge was selected, 0 is used and the thinnest gauge gets chosen. With no
        // earlier material nothing is preselected, and load supplies the stored gauge.
        double thickness = GaugeComboBox::NoThickness;
        if (previous) {
            const int g = gauges->getCurSel();
            const Gauge* gauge = g >= 0 ? previous->gaugeSlot(static_cast<int>(gauges->itemData(g))) : nullptr;
            thickness = gauge ? gauge->thickness : 0;
        }
        gauges->fill(material, thickness);
        lastMaterial = chosen;
    }
    // Done even when the material is unchanged, because this combo may have been enabled or
    // disabled since.
    gauges->enable(material && isEnabled());
}

// Puts the selected item's data into intValue and lets the value link write it out. The gauge is
// saved even if the link reports a failure, and a failing gauge turns the whole answer to 0.
int MaterialComboBox::save()
{
    const int selected = getCurSel();
    intValue = selected >= 0 ? static_cast<int>(itemData(selected)) : -2;
    int answer = ValueLink::save();
    if (gauges && !gauges->save())
        answer = 0;
    return answer;
}

int MaterialComboBox::load()
{
    const int answer = MarkedComboBox::load();
    // The gauge index has meaning only within its material, so the material is selected first.
    // That may preselect a nearest gauge, which loading the gauge combo then replaces with the
    // stored one.
    select(intValue);
    if (gauges)
        gauges->load();
    return answer;
}

// ---- the record form's pickers

namespace {

constexpr int MaterialFormField = 5;
constexpr int LiningFormField = 9;
constexpr unsigned MaterialFormPickerStyle = WS_CHILD | WS_TABSTOP | WS_VSCROLL;

// The material picker, then its gauge picker (watched); a material section takes the material picker.
bool BuildMaterialFormField(FormFieldBuild& b)
{
    // Both fields are checked before any id is taken or control created, so a record lacking one
    // leaves the panel as it was.
    int* material = b.record.intField(MaterialFormField);
    int* gauge = b.record.intField(FormGaugeIndex);
    if (!material || !gauge)
        return false;
    // The id is reserved early because the gauge combo must exist before the material combo that
    // links to it. With nextId at 100 the material gets 100 and the gauge 101, matching the order
    // in which they are added.
    const int materialId = b.nextId++;
    auto* gauges = new GaugeComboBox(&b.panel, b.rule(), MaterialFormPickerStyle | CBS_DROPDOWNLIST, b.nextId++,
                                     gauge);
    auto* materials = new MaterialComboBox(&b.panel, b.rule(), MaterialFormPickerStyle, materialId, material,
                                           MaterialsOf(GetDatabase()), gauges, MaterialSheet, false);
    b.add(materials);
    b.add(gauges, true);
    b.group.editBit = 0x2;
    b.group.lockTable = LockMaterial;
    if (MaterialSection* section = b.panel.materialSection())
        section->useMaterialPicker(materials);
    return true;
}

// The lining's side (none, inside, outside), then its material and gauge among the insulation materials.
bool BuildLiningFormField(FormFieldBuild& b)
{
    int* side = b.record.intField(LiningFormField);
    int* material = b.record.intField(FormSecondMaterialIndex);
    int* gauge = b.record.intField(FormSecondGaugeIndex);
    if (!side || !material || !gauge)
        return false;
    auto* sides = new ComboBox(&b.panel, b.rule(), MaterialFormPickerStyle | CBS_DROPDOWNLIST, b.nextId++, side);
    // These texts are added without item data, so their order (none, inside, outside) is what ties
    // each to the side.
    for (int text : {184, 115, 114})
        sides->addText(TheDictionary().text(text));
    b.add(sides);
    // One combo covers both indices and uses a single id. It gets a none entry because a lining
    // may be absent.
    b.add(new MaterialGaugeComboBox(&b.panel, b.rule(), MaterialFormPickerStyle | CBS_DROPDOWNLIST, b.nextId++,
                                    material, gauge, MaterialsOf(GetDatabase()), MaterialInsulation, true));
    b.group.columnMode = SplitThird;
    b.group.editBit = 0x10;
    return true;
}

// The material editor of the kind, opened at the material the field holds; accepted, the item counts as changed.
int OpenMaterialFormTable(RecordFormPanel& panel, int kind, int index)
{
    MaterialTable* table = MaterialsOf(GetDatabase());
    // Without a material table no editor opens, and the answer is the same -1 as for a cancelled
    // one.
    if (!table)
        return -1;
    // A negative page mode is raised to 0 before it reaches the dialog as options.
    const int options = std::max(panel.pageModeValue(), 0);
    const bool accepted = RunFormTableSheet(panel, [&](PropertySheet* sheet) -> CaptionedDialog* {
        return new MaterialDialog(sheet, *table, kind, options, index);
    });
    return accepted ? 1 : -1;
}

int OpenMaterialFormField(RecordFormPanel& panel, FormRecord& record)
{
    // If the record has no such field, the editor gets -1, the index for no material.
    const int* material = record.intField(MaterialFormField);
    return OpenMaterialFormTable(panel, MaterialSheet, material ? *material : -1);
}

int OpenLiningFormField(RecordFormPanel& panel, FormRecord& record)
{
    const int* material = record.intField(FormSecondMaterialIndex);
    return OpenMaterialFormTable(panel, MaterialInsulation, material ? *material : -1);
}

}  // namespace

void RegisterMaterialFormFields()
{
    RegisterFormField({MaterialFormField, &BuildMaterialFormField, &OpenMaterialFormField});
    RegisterFormField({LiningFormField, &BuildLiningFormField, &OpenLiningFormField});
}

// Replaces the two factory hooks. The gauge hook's result is meant as the last argument of the
// material hook, so the gauge picker has to be made first. Each material picker takes its table
// from the database current when it is created, not when the hooks are installed.
void InstallMaterialPickerHooks()
{
    RegisterMaterialFormFields();
    MaterialPickerHooks& hooks = TheMaterialPickerHooks();
    // The section's own pickers keep the item's pair consistent without being shown.
    constexpr unsigned Style = WS_CHILD | WS_TABSTOP | WS_VSCROLL;
    hooks.makeGaugePicker = [](Window* parent, int id, int* gauge) -> Control* {
        return new GaugeComboBox(parent, LayoutRule::constructWithRect(IntRect()), Style | CBS_DROPDOWNLIST, id, gauge);
    };
    hooks.makeMaterialPicker = [](Window* parent, int id, int* material, Control* gaugePicker) -> Control* {
        // The hook passes a plain Control. If it is null or no GaugeComboBox, the cast gives null
        // and the material picker works without a linked gauge list.
        return new MaterialComboBox(parent, LayoutRule::constructWithRect(IntRect()), Style, id, material,
                                    MaterialsOf(GetDatabase()), dynamic_cast<GaugeComboBox*>(gaugePicker),
                                    MaterialSheet, false);
    };
}
