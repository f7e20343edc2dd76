#pragma once
// Two pages of a machine definition's sheet: how imported parts are modified (leads found, islands of
// some tools left out, small holes given a tool, identical parts reported), and the rectangle test with
// the materials and gauges it applies to.

#include "controls/CaptionedDialog.h"
#include "foundation/String.h"

#include <utility>
#include <vector>

class CheckListBox;
class Machine;
class PropertySheet;
class ToolTableComboBox;

// A line of the modify page's tool list: a tool type's code or a tool table's stem.
struct ToolListLine {
    String text;
    String code;
    bool isType = false;
    bool on = false;
};
// Per tool type its line, then the tables of that type on every machine of the database (each stem once).
// A type line is ticked when a stored entry begins with its code, a table line when one is its stem.
std::vector<ToolListLine> ImportToolLines(const char* storedList);

class DefinitionModifyPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4002;
    enum : int {
        ItemOn = 5606, ItemHoleSize = 5607, ItemHoleSizeLabel = 5527, ItemIdentical = 5631, ItemMirrored = 5632,
        ItemShortLeads = 5528, ItemExactLeads = 5529, ItemTools = 5530, ItemHoleTool = 5532, ItemHoleToolLabel = 5533,
        ItemLeadLength = 5531, ItemLeadLengthLabel = 5534
    };

    DefinitionModifyPage(PropertySheet* sheet, Machine& definition);

    int onInit(WindowMessage& m) override;
    int validate() override;
    void updateEnabling();

private:
    int onClicked(WindowMessage& m);

    Machine& definition;
    CheckListBox* tools = nullptr;
    std::vector<String> codes;   // parallel to the tool list's lines
};

class DefinitionMaterialsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4180;
    enum : int {
        ItemTestOn = 5510, ItemAllMaterials = 5509, ItemFill = 5540, ItemOffered = 5507, ItemChosen = 5508,
        ItemChoose = 5511, ItemGiveBack = 5512
    };

    DefinitionMaterialsPage(PropertySheet* sheet, Machine& definition);

    int onInit(WindowMessage& m) override;
    int validate() override;
    void updateEnabling();

private:
    int onClicked(WindowMessage& m);
    int onMove(WindowMessage& m);
    void addLine(int list, int pair);

    Machine& definition;
    std::vector<std::pair<String, double>> pairs;   // each line holds the index of its pair
    std::vector<String> texts;
};
