#pragma once
// One value per component of the silencer built into the job item being reported (its pieces as the
// silencer table lists them for the item's sizes and length), and two values of the silencer itself.

#include "database/ReportField.h"
#include "items/model/ItemModelHooks.h"

#include <vector>

using SilencerComponent = SilencerPieceFacts;

// The silencer's components in order. An index outside the list gives an empty component.
class SilencerComponentList {
public:
    const SilencerComponent& at(int index) const;
    int count() const { return int(components.size()); }
    void clear() { components.clear(); }

    std::vector<SilencerComponent> components;
};

class SilencerReference;

// The text of a component type; empty for a type the table does not know.
String SilencerComponentTypeText(int type);

class SilencerField : public ReportField {
public:
    using ReportField::ReportField;
    SilencerField* clone() const override { return new SilencerField(*this); }

    int instanceCount(int id) const override;
    void valueText(String& out, int id, int index, UnitCode unit, int mode) const override;
    void format(String& out, double value, UnitCode unit) const override;
    double numericValue(int id, int index, UnitCode unit, int mode) const override;
    bool isMultiValue() const override { return id != 499 && id != 5000; }

    // The components of the reference's silencer for its sizes and length; false (and an empty list) when
    // the silencer gives no pieces for them.
    static bool components(const SilencerReference& reference, SilencerComponentList& list);

private:
    const SilencerReference* reference() const;
};
