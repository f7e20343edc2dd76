#pragma once
// The combo boxes that pick from the material table wherever a material and gauge are asked for, bound to
// the program's (material, gauge) index pair through their value links:
// - MaterialGaugeComboBox: every material-and-gauge pair of one kind in one list;
// - MaterialComboBox: the materials of one kind; a linked GaugeComboBox lists the chosen material's gauges;
// - GaugeComboBox: the gauges of one material, thinnest first.
// Negative indices stand for no material (the none entry); -2 is stored for a material combo without a
// selection. The table is not owned and must outlive the combos.

#include "controls/ComboBox.h"
#include "controls/StyledComboBox.h"

#include <functional>
#include <vector>

class Material;
class MaterialTable;
class ParameterSet;

class MaterialGaugeComboBox : public ComboBox {
public:
    // Each creates (or takes the dialog's item), fills with the kind and loads the variables.
    MaterialGaugeComboBox(Window* parent, int itemId, int* material, int* gauge, const MaterialTable* table,
                          int kind, bool withNone);
    MaterialGaugeComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* material,
                          int* gauge, const MaterialTable* table, int kind, bool withNone);

    using ComboBox::itemText;
    // "None" when either index is negative, else the pair as the table describes it, without a sheet.
    virtual String itemText(int material, int gauge);

    void fill(int kind);
    int save() override;
    int load() override;

    int materialAt(int index) const;
    int gaugeAt(int index) const;

private:
    int* materialVariable; // not owned; may be null
    int* gaugeVariable;    // not owned; may be null
    const MaterialTable* table; // not owned
    int kind;
    bool withNone;
    // In display order, parallel to the combo's items.
    std::vector<int> materials;
    std::vector<int> gauges;
};

class GaugeComboBox : public ComboBox {
public:
    // Bound to a gauge index within the material; filled by fill (or by a linked MaterialComboBox).
    GaugeComboBox(Window* parent, int itemId, int* gauge);
    GaugeComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* gauge);

    // Lists the material's gauges thinnest first and, unless thickness is NoThickness, selects the one
    // nearest to it (the thinner of two equally near). Answers the number of items.
    int fill(const Material* material, double thickness);

    static constexpr double NoThickness = 2147483647.0;
};

class MaterialComboBox : public MarkedComboBox {
public:
    // Each creates (or takes the dialog's item), fills with the kind, loads the variable and, with a gauge
    // combo, keeps that combo's list on the chosen material.
    MaterialComboBox(Window* parent, int itemId, int* material, const MaterialTable* table, GaugeComboBox* gauges,
                     int kind, bool withNone);
    MaterialComboBox(Window* parent, LayoutRule* rule, unsigned style, int controlId, int* material,
                     const MaterialTable* table, GaugeComboBox* gauges, int kind, bool withNone);

    // The materials of the kind by name; with a specification only those it has a list for, together with
    // the shape value (-1: any shape).
    void fill(const ParameterSet* specification, int kind, int shape);
    // Selects the item carrying the material (a negative one: the none entry) without the change handling,
    // then brings the gauge combo in line. False when no item carries it.
    bool select(int material);
    // Runs the work with the combo's own selection handling set aside.
    void withoutChangeHandler(const std::function<void()>& work);

    using MarkedComboBox::onCommand;
    // A selection change brings the gauge combo in line before any handler on the combo hears of it.
    int onCommand(WindowMessage& m) override;
    int save() override;
    int load() override;

    GaugeComboBox* gaugeCombo() const { return gauges; }

private:
    void setUp(int kind);
    void materialChosen();

    const MaterialTable* table; // not owned
    GaugeComboBox* gauges;      // not owned; may be null
    bool withNone;
    int lastMaterial = -1;
    bool filling = false;
};

// The record form's rows of the material (field 5) and the lining (field 9), with their caption links to the
// material editor.
void RegisterMaterialFormFields();
// Fills the record form's MaterialPickerHooks with these pickers over the current database's material table
// and registers the rows above. Called once at start-up.
void InstallMaterialPickerHooks();
