/*
 * Answers the questions of a FormRecord with fixed neutral values: null pointers, mostly false and
 * zero, empty texts, and updates that do nothing. The one piece of state is a vector, kept because
 * a reference needs an object behind it.
 */
#pragma once
// A job item for the record form's tests that keeps nothing: no members, no item object, no locks. Tests
// derive from it and answer only what their fields reach.

#include "database/FormRecord.h"

#include <vector>

class BlankFormRecord : public FormRecord {
public:
    String* textField(int) override { return nullptr; }
    int* intField(int) override { return nullptr; }
    double* doubleField(int) override { return nullptr; }
    double* anglePair() override { return nullptr; }
    // Unlike the null pointers above, a reference must have a real object behind it; values put in
    // stay until this record is destroyed.
    std::vector<double>& storedParameters() override { return stored; }
    int* lockFlag(int, int) override { return nullptr; }
    // One, not zero, so code that loops over the entries still runs once.
    int entryCount(int) override { return 1; }
    int itemMode() const override { return 0; }
    int itemCategoryBits() const override { return 0; }
    bool hasItemObject() const override { return false; }
    bool offersField(int) override { return false; }
    bool wantsSecondPass() override { return false; }
    // True, like statusAllowed, while the other yes-or-no answers are false: a test that wants a
    // seam or status refused has to override it.
    bool seamWanted(int) override { return true; }
    int orderParameters(int) override { return 0; }
    bool orderedParameter(int, FormParameter&) override { return false; }
    void storeParameterValues() override {}
    void convertRadius(bool) override {}
    double computedWeight() override { return 0; }
    double computedArea() override { return 0; }
    double partsLength() override { return 0; }
    bool statusAllowed(int) override { return true; }
    String statusText(int) override { return String(); }
    String choiceText(int, int) override { return String(); }
    void refreshConnectorPlacement() override {}
    void refreshStiffenerPlacement() override {}
    void clearAncillaryValues() override {}
    void copyMoneyValue(int) override {}
    void updateCost() override {}
    void updateInstallationCost() override {}
    void updateFabricationCost() override {}
    int extraFieldCount() override { return 0; }
    Control* makeExtraFieldEditor(int, Window*, LayoutRule*, int) override { return nullptr; }

private:
    std::vector<double> stored;
};
