/*
 * Runs two property pages that edit a machine's definition: the tools used when importing, and the
 * materials for the rectangle test. Plain values are tied to fields of the machine by the address
 * given to their controls, while the lists are filled in onInit and written back in validate. Both
 * pages hold the machine by reference, so it must outlive them. On the tool page a list line finds
 * its code by position; on the materials page each line carries an index into pairs and texts,
 * because lines move between two boxes there.
 */
#include "tables/machines/DefinitionPages.h"

#include "controls/Button.h"
#include "controls/CheckListBox.h"
#include "controls/EditBox.h"
#include "controls/PropertySheet.h"
#include "database/Database.h"
#include "database/Setup.h"
#include "foundation/Dictionary.h"
#include "tables/machines/Machine.h"
#include "tables/machines/MaterialLookup.h"
#include "tables/machines/ToolTableComboBox.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace {

enum : int { DefPageModifyTitle = 4229, DefPageMaterialsTitle = 8944, DefPageDefault = 1604 };

// The stored list's entries, trimmed.
std::vector<String> DefPageEntries(const char* list)
{
    std::vector<String> entries;
    String rest(list ? list : "");
    // Each pass cuts one field off the front of the rest. Blank fields are dropped, so " CT1,
    // ,CT2" gives "CT1" and "CT2"; a null list gives no entries.
    while (!rest.isEmpty()) {
        String entry = rest.takeField(',');
        entry.trim(0);
        if (!entry.isEmpty())
            entries.push_back(entry);
    }
    return entries;
}

}  // namespace

// Each tool type gives one line for the type itself, followed by one line for each of its tables.
// Type lines carry the type code and table lines the table's stem, and these codes are what the
// stored list is made of.
std::vector<ToolListLine> ImportToolLines(const char* storedList)
{
    const std::vector<String> stored = DefPageEntries(storedList);
    std::vector<ToolListLine> lines;
    for (int type = 0; type < ToolTypeCount; ++type) {
        ToolListLine typeLine;
        typeLine.code = Machine::toolTypeCode(type);
        typeLine.text.format("%s %s", TheDictionary().text(DefPageDefault), Machine::toolTypeName(type).c_str());
        typeLine.isType = true;
        // "CT1" stored also ticks the type CT.
        for (const String& entry : stored)
            typeLine.on = typeLine.on || std::strncmp(entry.c_str(), typeLine.code.c_str(), typeLine.code.length()) == 0;
        lines.push_back(typeLine);
        for (const ToolTableListing& table : ToolTablesOfType(nullptr, type)) {
            ToolListLine line;
            line.code = table.stem;
            line.text.format("   %s", table.name.c_str());
            // Here the whole stem has to match: a stored "CT" ticks the line of the type CT but
            // not that of a table CT1.
            for (const String& entry : stored)
                line.on = line.on || entry.equals(table.stem);
            lines.push_back(line);
        }
    }
    return lines;
}

// ------------------------------------------------------------------------------------------------
// DefinitionModifyPage

DefinitionModifyPage::DefinitionModifyPage(PropertySheet* sheet, Machine& shown)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(DefPageModifyTitle)), definition(shown)
{
    // The constructor already writes to the definition, so that the tool combo box made in onInit
    // has a stem to start from when none was chosen.
    if (definition.importToolStem.isEmpty())
        definition.importToolStem = GetDatabase().setup().defaultLayer;
}

int DefinitionModifyPage::onInit(WindowMessage&)
{
    new CheckBox(this, ItemOn, &definition.modifyImportOn);
    new NumberEdit(this, ItemHoleSize, &definition.importValue75, 1, 3);
    new CheckBox(this, ItemIdentical, &definition.importOption79);
    new CheckBox(this, ItemMirrored, &definition.importOption80);
    new CheckBox(this, ItemShortLeads, &definition.importOption72);
    new CheckBox(this, ItemExactLeads, &definition.importOption73);
    new NumberEdit(this, ItemLeadLength, &definition.importValue76, 1, 3);
    (new ToolTableComboBox(this, ItemHoleTool, &definition.importToolStem, nullptr, false))->load();
    tools = new CheckListBox(this, ItemTools, nullptr);
    // codes gets one entry per line in the same order, because validate takes the code of line i
    // from codes[i]. A line added to the box without its code would shift all the codes after it.
    for (const ToolListLine& line : ImportToolLines(definition.importToolList.c_str())) {
        tools->addItem(line.text.c_str(), line.on ? 1 : 0);
        codes.push_back(line.code);
    }
    for (int id : {int(ItemOn), int(ItemIdentical), int(ItemMirrored)})
        onButton(this, &DefinitionModifyPage::onClicked, id);
    // This reads the ticks from the window, so it has to follow the making of the check boxes.
    updateEnabling();
    return 1;
}

int DefinitionModifyPage::onClicked(WindowMessage&)
{
    updateEnabling();
    return 0;
}

void DefinitionModifyPage::updateEnabling()
{
    HWND h = handle();
    auto checked = [h](int id) { return IsDlgButtonChecked(h, id) == BST_CHECKED; };
    const bool on = checked(ItemOn);
    for (int id : {int(ItemShortLeads), int(ItemExactLeads), int(ItemTools), int(ItemHoleTool), int(ItemHoleToolLabel),
                   int(ItemLeadLength), int(ItemLeadLengthLabel)})
        EnableWindow(GetDlgItem(h, id), on);
    // The hole size counts only while importing is on and at least one of the identical and
    // mirrored options is ticked; its label follows it.
    const bool size = on && (checked(ItemIdentical) || checked(ItemMirrored));
    EnableWindow(GetDlgItem(h, ItemHoleSize), size);
    EnableWindow(GetDlgItem(h, ItemHoleSizeLabel), size);
}

int DefinitionModifyPage::validate()
{
    // A refusal by the base class, a non-zero answer, ends the call before the stored tool list is
    // touched.
    if (const int refused = CaptionedDialog::validate())
        return refused;
    String list;
    // The list is built anew from the ticked lines, with a comma before every code but the first:
    // CT1 and CT3 ticked give "CT1,CT3". Stored entries that match no line are dropped by this.
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (tools->state(int(i)) == 1)
            list.appendFormat("%s%s", list.isEmpty() ? "" : ",", codes[i].c_str());
    definition.importToolList = list;
    return 0;
}

// ------------------------------------------------------------------------------------------------
// DefinitionMaterialsPage

DefinitionMaterialsPage::DefinitionMaterialsPage(PropertySheet* sheet, Machine& shown)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(DefPageMaterialsTitle)), definition(shown)
{
}

// The pair must already be in texts, since its text is what the line shows.
void DefinitionMaterialsPage::addLine(int list, int pair)
{
    HWND box = GetDlgItem(handle(), list);
    // LB_ADDSTRING answers the position the line was given, which in a sorted box need not be the
    // last. The pair index goes to that position, so the line can be traced back to its pair
    // wherever it stands.
    const int line = int(SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texts[std::size_t(pair)].c_str())));
    SendMessageA(box, LB_SETITEMDATA, WPARAM(line), LPARAM(pair));
}

int DefinitionMaterialsPage::onInit(WindowMessage&)
{
    new CheckBox(this, ItemTestOn, &definition.rectangleTestOn);
    new CheckBox(this, ItemAllMaterials, &definition.rectangleTestAllMaterials);
    // The set-up's decimals are held to 0 to 2 and raised by one: 0 gives 1, 2 gives 3, and 5 also
    // gives 3.
    const int decimals = std::clamp(GetDatabase().setup().displayDecimals, 0, 2) + 1;
    new NumberEdit(this, ItemFill, &definition.fillPercentage, 1, decimals, 0.0, 100.0);
    for (int id : {int(ItemTestOn), int(ItemAllMaterials)})
        onButton(this, &DefinitionMaterialsPage::onClicked, id);
    onButton(this, &DefinitionMaterialsPage::onMove, ItemChoose);
    onButton(this, &DefinitionMaterialsPage::onMove, ItemGiveBack);

    MaterialLookup& materials = TheMaterialLookup();
    // Adds to pairs and texts together, so that one index serves both, and answers that index.
    // Entries are not removed when lines change boxes, which keeps the indexes held by the lines
    // valid.
    auto addPair = [this](const char* name, double thickness, int material, int gauge) {
        String gaugeText;
        // The lookup's functions may be unset, so each is tested before its call; without this one
        // the line shows the name with no gauge text.
        if (TheMaterialLookup().gaugeText)
            TheMaterialLookup().gaugeText(material, gauge, gaugeText);
        String text;
        text.format("%s %s", name, gaugeText.c_str());
        pairs.emplace_back(String(name), thickness);
        texts.push_back(text);
        return int(pairs.size()) - 1;
    };
    // The chosen pairs the material table knows, in the list's order; the others are dropped.
    String name;
    double thickness = 0.0;
    for (bool more = definition.rectangleTestMaterials.first(name, thickness); more;
         more = definition.rectangleTestMaterials.next(name, thickness)) {
        int material = -1, gauge = -1;
        const char* tableName = nullptr;
        double tableThickness = 0.0;
        // findGauge turns the stored name and thickness into a table position, and lookup gives
        // the table's own name and thickness for it. The pair keeps the table's values, which the
        // exact comparison further down relies on.
        if (materials.findGauge && materials.findGauge(name.c_str(), thickness, material, gauge) && materials.lookup &&
            materials.lookup(material, gauge, tableName, tableThickness))
            addLine(ItemChosen, addPair(tableName, tableThickness, material, gauge));
    }
    // Every other pair of the table, once (same name, case counting, and exactly the same thickness).
    const int materialCount = materials.materialCount ? materials.materialCount() : 0;
    for (int m = 0; m < materialCount; ++m) {
        const int gauges = materials.gaugeCount ? materials.gaugeCount(m) : 0;
        for (int g = 0; g < gauges; ++g) {
            const char* tableName = nullptr;
            double tableThickness = 0.0;
            if (!materials.lookup || !materials.lookup(m, g, tableName, tableThickness))
                continue;
            // Comparing thicknesses with == works because both sides come from lookup. pairs also
            // holds the lines offered so far, so a second gauge with the same name and thickness
            // adds no line.
            const bool listed = std::any_of(pairs.begin(), pairs.end(), [&](const std::pair<String, double>& p) {
                return p.first.equals(tableName) && p.second == tableThickness;
            });
            if (!listed)
                addLine(ItemOffered, addPair(tableName, tableThickness, m, g));
        }
    }
    // The move buttons depend on how many lines the boxes hold, so this waits until both are
    // filled.
    updateEnabling();
    return 1;
}

int DefinitionMaterialsPage::onClicked(WindowMessage&)
{
    updateEnabling();
    return 0;
}

int DefinitionMaterialsPage::onMove(WindowMessage& m)
{
    // Both buttons share this handler; the low word of wParam in a command message is the
    // control's id and tells which was pressed.
    const bool choose = int(m.wParam & 0xFFFF) == ItemChoose;
    HWND from = GetDlgItem(handle(), choose ? ItemOffered : ItemChosen);
    const int count = int(SendMessageA(from, LB_GETCOUNT, 0, 0));
    for (int line = count - 1; line >= 0; --line)
        if (SendMessageA(from, LB_GETSEL, WPARAM(line), 0) > 0) {
            // The pair index has to be read before the line is deleted, as it goes with the line.
            const int pair = int(SendMessageA(from, LB_GETITEMDATA, WPARAM(line), 0));
            SendMessageA(from, LB_DELETESTRING, WPARAM(line), 0);
            addLine(choose ? ItemChosen : ItemOffered, pair);
        }
    // Moving lines can empty one box or put the first line into the other, which changes which
    // move button is usable.
    updateEnabling();
    return 1;
}

void DefinitionMaterialsPage::updateEnabling()
{
    HWND h = handle();
    auto checked = [h](int id) { return IsDlgButtonChecked(h, id) == BST_CHECKED; };
    auto lines = [h](int id) { return int(SendDlgItemMessageA(h, id, LB_GETCOUNT, 0, 0)); };
    const bool on = checked(ItemTestOn);
    // The two boxes matter only when the test is on and limited to chosen materials.
    const bool lists = on && !checked(ItemAllMaterials);
    EnableWindow(GetDlgItem(h, ItemFill), on);
    EnableWindow(GetDlgItem(h, ItemAllMaterials), on);
    EnableWindow(GetDlgItem(h, ItemOffered), lists);
    EnableWindow(GetDlgItem(h, ItemChosen), lists);
    // Each move button also needs a line in the box it takes from: with three lines offered and
    // none chosen, choosing is enabled and giving back is not. Whether a line is selected plays no
    // part.
    EnableWindow(GetDlgItem(h, ItemChoose), lists && lines(ItemOffered) > 0);
    EnableWindow(GetDlgItem(h, ItemGiveBack), lists && lines(ItemChosen) > 0);
}

int DefinitionMaterialsPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    MaterialGaugeList& list = definition.rectangleTestMaterials;
    // The stored list is cleared only after the base class has accepted the page, then refilled in
    // the order of the chosen box.
    list.clear();
    HWND chosen = GetDlgItem(handle(), ItemChosen);
    const int count = int(SendMessageA(chosen, LB_GETCOUNT, 0, 0));
    for (int line = 0; line < count; ++line) {
        // The item data leads back to the pair, so the name and full thickness are stored rather
        // than anything parsed from the shown text.
        const int pair = int(SendMessageA(chosen, LB_GETITEMDATA, WPARAM(line), 0));
        list.add(pairs[std::size_t(pair)].first.c_str(), pairs[std::size_t(pair)].second);
    }
    return 0;
}
