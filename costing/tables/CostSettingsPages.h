#pragma once
// The costing settings pages of the cost options sheet: material pricing with its price band dialog,
// mark-ups, equivalent lengths with rate items, and what the item quantities window shows of the costs.
// Each page edits a private table and copies its part back on OK; the host saves "Cost.BRX".

#include "controls/CaptionedDialog.h"
#include "controls/FormDialog.h"
#include "costing/tables/CostRecordOrdering.h"
#include "tables/materials/CostTable.h"

#include <memory>
#include <vector>

class Bitmap;
class CheckBox;
class ComboBox;
class Multibox;
class NumberEdit;
class RadioGroup;

// Which of the material pricing page's controls are on for a table's settings; after a click on a rule
// (clearExtras) the weight band's extras switch is cleared when pricing is not by weight, while a page
// only opened keeps what is stored.
struct MaterialPricingRules {
    bool bandButton = false;
    bool extrasGroup = false;
    bool allowanceEdit = false;
    bool reductionEdit = false;
};
MaterialPricingRules ApplyMaterialPricingRules(CostTable& table, bool mayChange, bool clearExtras = true);

class MaterialPricingPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2053;
    enum : int {
        ItemPricingGroup = 2939, ItemByMaterial = 2925, ItemByArea = 2926, ItemByWeight = 2927, ItemBands = 2928,
        ItemExtrasGroup = 2937, ItemExtrasOff = 2929, ItemExtrasOn = 2930, ItemAreaGroup = 2938,
        ItemRectangleRule = 2931, ItemTrueAreaRule = 2932, ItemAllowance = 2933, ItemReduction = 2935,
        ItemForStraights = 3046, ItemRoundingStep = 3074, ItemMinimumArea = 3075, ItemStepUnit = 3072,
        ItemMinimumUnit = 3073, ItemSupplierPrices = 3390
    };

    MaterialPricingPage(PropertySheet* sheet, CostTable* table);

    int onInit(WindowMessage& m) override;
    int validate() override;
    CostTable& working() { return copy; }

private:
    int onRule(WindowMessage& m);
    int onBands(WindowMessage& m);
    void followRules(bool clicked);

    CostTable copy;
    CostTable* target;
    RadioGroup* pricing = nullptr;
    RadioGroup* extras = nullptr;
    RadioGroup* area = nullptr;
    bool applying = false;
};

// The price bands of a table, edited in place: one row per band (threshold and two prices), the
// fall-back prices in the last row.
class PriceBandDialog : public FormDialog {
public:
    static constexpr int TemplateId = 2018;
    enum : int { ItemGrid = 2550 };
    enum : int { ColumnInsert, ColumnLimit, ColumnPrice1, ColumnPrice2, ColumnDelete };

    PriceBandDialog(Window* parent, CostTable& table);
    ~PriceBandDialog() override;

    int onInit(WindowMessage& m) override;
    Multibox* grid() const { return bands; }

    // The unit text of the title and the threshold heading: weight when pricing is by weight, else area.
    static String unitText(const CostTable& table);
    // Removes band r after the question; 1 when it went.
    static int removeBand(CostTable& table, int row);

private:
    void rebuild(int currentColumn, int currentRow);
    int onCell(WindowMessage& m);

    CostTable& table;
    Multibox* bands = nullptr;
    std::unique_ptr<Bitmap> insertImage, deleteImage;
};

class MarkupPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2066;
    enum : int {
        ItemMaterial = 2934, ItemMaterial2 = 2935, ItemMaterialMode = 3385, ItemInsulation = 3383,
        ItemInsulation2 = 3390, ItemInsulationMode = 3386, ItemFabrication = 3004, ItemFabrication2 = 3008,
        ItemFabricationMode = 3387, ItemInstallation = 3005, ItemInstallation2 = 3009, ItemInstallationMode = 3388,
        ItemSurcharge = 3199, ItemSurchargeExcluded = 3200, ItemSplit = 3384, ItemFinal = 3006, ItemFinalMode = 3389,
        ItemFinalExcluded = 3045
    };

    MarkupPage(PropertySheet* sheet, CostTable* table);

    int onInit(WindowMessage& m) override;
    int validate() override;
    CostTable& working() { return copy; }

private:
    int onSplit(WindowMessage& m);
    void followSplit();

    CostTable copy;
    CostTable* target;
    CheckBox* split = nullptr;
};

class EquivalentLengthPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2089;
    enum : int {
        ItemRectOn = 3014, ItemRectValue = 3015, ItemRectUnit = 3016, ItemRoundOn = 3160, ItemRoundValue = 3161,
        ItemRoundUnit = 3164, ItemOvalOn = 3162, ItemOvalValue = 3163, ItemOvalUnit = 3165, ItemRateItems = 3159,
        ItemRateRect = 3166, ItemRateRound = 3167, ItemRateOval = 3168, ItemRateSameDifficulty = 3175
    };

    EquivalentLengthPage(PropertySheet* sheet, CostTable* table);

    int onInit(WindowMessage& m) override;
    int validate() override;
    CostTable& working() { return copy; }

private:
    int onCheck(WindowMessage& m);
    void followChecks();

    CostTable copy;
    CostTable* target;
    CheckBox* flags[3] = {};
    NumberEdit* values[3] = {};
    CheckBox* rateItems = nullptr;
};

// The entries of the second cost view combo for a choice in the first; view2 follows the rules when the
// stored first choice differs.
std::vector<PickerEntry> ItemCostViewSecondChoices(int chosen, int storedView, int& view2);

class ItemCostViewPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2113;
    enum : int { ItemView = 3311, ItemView2 = 3312 };

    ItemCostViewPage(PropertySheet* sheet, CostTable* table);

    int onInit(WindowMessage& m) override;
    int validate() override;
    CostTable& working() { return copy; }

private:
    int onViewChosen(WindowMessage& m);
    void fillSecond();

    CostTable copy;
    CostTable* target;
    ComboBox* view = nullptr;
    ComboBox* view2 = nullptr;
};
