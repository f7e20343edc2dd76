#pragma once
// The job item as the record form panel edits it. The job item and its item object lie above the database
// in the layers, so the panel binds its editors to the members this service hands out and asks the item
// object's questions through it; the job item implements it, the panel's tests use small fixtures.
//
// Every member pointer stays valid while the record lives; null means "this record has no such value",
// and the field then gets no editor.

#include "foundation/String.h"

#include <vector>

// Lock tables of the padlocks: the attachment kind or the value a lock word belongs to.
enum : int {
    LockConnector = 2000, LockSeam = 2001, LockMaterial = 3001, LockStiffener = 3002, LockSplitter = 3005,
    LockAirTurn = 3006, LockAncillary = 3007, LockArea = 3009, LockWeight = 3010, LockMoney1 = 3011,
    LockMoney2 = 3012, LockMoney3 = 3013, LockSupport = 3014, LockDamper = 3016
};

// One parameter of the item object as the form lists it.
struct FormParameter {
    String name;
    double* value = nullptr;             // the parameter's own value
    bool locked = false;
    std::vector<String> specialTexts;    // shown with the values 1000000 + i; empty for a plain number
};

class Control;
class LayoutRule;
class Window;

// The extra fields of a job item or a job header: numbered records (text, integer or number) that make
// their own editors.
class FormExtraFields {
public:
    virtual ~FormExtraFields() = default;
    virtual int extraFieldCount() = 0;
    // A new editor on parent for the record numbered number, or null when there is none.
    virtual Control* makeExtraFieldEditor(int number, Window* parent, LayoutRule* rule, int controlId) = 0;
};

// The job header as the panel edits it in header mode (field 439).
class FormHeader : public FormExtraFields {};

class FormRecord : public FormExtraFields {
public:
    virtual ~FormRecord() = default;

    // Members by field id: texts (3 name, 17, 20, 174, 492 drawing file), ints (29, 40 status, 148, 236,
    // 322, 359, 387, 411, 413, 446, 447, 480, 5028 and the like) and doubles (30 weight, 43 area, the time
    // values of 328 and 329). Null for a field the record does not keep.
    virtual String* textField(int fieldId) = 0;
    virtual int* intField(int fieldId) = 0;
    virtual double* doubleField(int fieldId) = 0;
    // The angle pair of field 386 (-360: none).
    virtual double* anglePair() = 0;
    // The stored parameter values (2147483647.0: absent).
    virtual std::vector<double>& storedParameters() = 0;
    // The lock word of (lock table, entry), or null.
    virtual int* lockFlag(int lockTable, int entry) = 0;
    // How many entries a multi-entry field has (connector, seam and other references); 1 for others.
    virtual int entryCount(int fieldId) = 0;
    // The record index that entry j of a reference field names (112: the splitter reference's splitter
    // index), bound by the field's picker; null when the record has no such reference.
    virtual int* referenceIndex(int, int) { return nullptr; }
    // The kind of record entry j's picker offers (33: the connector kind of the reference's end); 0 any.
    virtual int referenceKind(int, int) { return 0; }
    virtual int itemMode() const = 0;
    virtual int itemCategoryBits() const = 0;

    // The item object's questions; all false or 0 without one.
    virtual bool hasItemObject() const = 0;
    // Whether the item offers a field that only some items have (148, 411, 447, 491, 492).
    virtual bool offersField(int fieldId) = 0;
    virtual bool wantsSecondPass() = 0;
    // Whether the item draws the seam of reference j (the item's yes flag).
    virtual bool seamWanted(int entry) = 0;
    // The parameters the form lists, counted again; locked ones only with includeLocked.
    virtual int orderParameters(int includeLocked) = 0;
    virtual bool orderedParameter(int index, FormParameter& out) = 0;
    // The stored parameter list refilled from the item object's values in parameter order.
    virtual void storeParameterValues() = 0;
    // The bend radius turned to the centre line (toCentre) or to the throat.
    virtual void convertRadius(bool toCentre) = 0;

    // Computed defaults of the weight and the area, taken when their set flag (intField 30 / 43 + 100000)
    // is 0.
    virtual double computedWeight() = 0;
    virtual double computedArea() = 0;
    // The sum over the parts of quantity x contour length, in the database's length unit.
    virtual double partsLength() = 0;

    // Statuses 0 to 10: which the item allows and their texts.
    virtual bool statusAllowed(int status) = 0;
    virtual String statusText(int status) = 0;
    // The three texts of the field-236 choice.
    virtual String choiceText(int fieldId, int value) = 0;

    // After the panel saved.
    virtual void refreshConnectorPlacement() = 0;
    virtual void refreshStiffenerPlacement() = 0;
    virtual void clearAncillaryValues() = 0;
    // The money value of field 218, 219 or 220 copied into its second value.
    virtual void copyMoneyValue(int fieldId) = 0;
    virtual void updateCost() = 0;
    virtual void updateInstallationCost() = 0;
    virtual void updateFabricationCost() = 0;
};

// Ints of the record that no field id names by itself: the weight's and the area's set flags, the costing
// flag of fields 322, 328 and 329, the gauge beside the material (intField 5), the specification class
// beside the specification (intField 19) and the material and gauge beside the choice of field 9.
enum : int {
    FormWeightSetFlag = 100030, FormAreaSetFlag = 100043, FormCostingFlag = 100322, FormGaugeIndex = 100005,
    FormSpecificationClass = 100019, FormSecondMaterialIndex = 100009, FormSecondGaugeIndex = 200009
};

// The report field of the job item's service record (its number; the report shows the record's name).
constexpr int FieldServiceRecord = 5140;
