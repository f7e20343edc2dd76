#include "database/MaterialSection.h"

#include "controls/Control.h"
#include "database/FormRecord.h"

#include <windows.h>

#include <algorithm>

MaterialPickerHooks& TheMaterialPickerHooks()
{
    static MaterialPickerHooks hooks;
    return hooks;
}

MaterialSection::~MaterialSection()
{
    releasePickers();
}

void MaterialSection::releasePickers()
{
    // Only what the section made: a picker the panel supplied is the panel's group's, and only loses the
    // section's handlers.
    for (Control* c : {materialPicker, specificationPicker})
        if (c && std::find(made.begin(), made.end(), c) == made.end())
            c->removeHandlersOf(this);
    for (Control* c : made)
        delete c;
    made.clear();
    specificationPicker = materialPicker = gaugePicker = nullptr;
    ownsPickers = false;
}

void MaterialSection::setItem(FormRecord* item, bool release)
{
    record = item;
    if (!release)
        return;
    ready = false;
    materialFirst = false;
    releasePickers();
}

void MaterialSection::useMaterialPicker(Control* picker)
{
    materialPicker = picker;
    if (picker)
        picker->addHandler(this, &MaterialSection::onMaterialSelect, WM_COMMAND, picker->controlId(), CBN_SELCHANGE);
}

void MaterialSection::useSpecificationPicker(Control* picker)
{
    specificationPicker = picker;
    if (picker)
        picker->addHandler(this, &MaterialSection::onSpecificationSelect, WM_COMMAND, picker->controlId(),
                           CBN_SELCHANGE);
}

int MaterialSection::onMaterialSelect(WindowMessage&)
{
    materialChanged(true);
    return 0; // the picker's own handling (the gauge list) still runs
}

int MaterialSection::onSpecificationSelect(WindowMessage&)
{
    specificationChanged(true);
    return 0;
}

bool MaterialSection::build(Window* panel, int& nextId, Window* jobWindow)
{
    (void)jobWindow; // the job window's specification list reaches the picker through the tables' hooks
    if (!record)
        return false;
    MaterialPickerHooks& hooks = TheMaterialPickerHooks();
    if (!(materialPicker && specificationPicker)) {
        if (materialPicker) {
            materialFirst = true;
        } else {
            materialFirst = false;
            if (hooks.makeGaugePicker && hooks.makeMaterialPicker) {
                gaugePicker = hooks.makeGaugePicker(panel, nextId++, record->intField(FormGaugeIndex));
                Control* material = hooks.makeMaterialPicker(panel, nextId++, record->intField(5), gaugePicker);
                useMaterialPicker(material);
                made = {gaugePicker, material};
                ownsPickers = true;
            }
        }
        if (!specificationPicker && hooks.makeSpecificationPicker) {
            Control* spec = hooks.makeSpecificationPicker(panel, nextId++, record->intField(19));
            if (spec && hooks.setSpecificationValue) {
                hooks.setSpecificationValue(spec, SpecKeyCategory, record->itemCategoryBits());
                if (int* cls = record->intField(FormSpecificationClass))
                    hooks.setSpecificationValue(spec, SpecKeyClass, *cls);
            }
            useSpecificationPicker(spec);
            made.push_back(spec);
            ownsPickers = true;
        }
        ready = true;
        return true;
    }
    if (ready) {
        if (materialFirst) {
            materialChanged(false);
        } else {
            if (hooks.refreshSpecifications)
                hooks.refreshSpecifications(specificationPicker);
            specificationChanged(false);
        }
    }
    return true;
}

void MaterialSection::materialChanged(bool byUser)
{
    if (!record || !ready || !materialFirst)
        return;
    MaterialPickerHooks& hooks = TheMaterialPickerHooks();
    if (byUser) {
        if (materialPicker)
            materialPicker->save();
        if (gaugePicker)
            gaugePicker->save();
    }
    int* spec = record->intField(19);
    int* material = record->intField(5);
    if (specificationPicker && spec && material) {
        if (hooks.setSpecificationValue)
            hooks.setSpecificationValue(specificationPicker, SpecKeyMaterial, *material);
        if (hooks.refreshSpecifications)
            hooks.refreshSpecifications(specificationPicker);
        const int chosen = hooks.selectedSpecification ? hooks.selectedSpecification(specificationPicker) : *spec;
        if (chosen != *spec) {
            *spec = chosen;
            specificationPicker->invalidate();
            if (chosen != 0)
                reportChange();
            return;
        }
    }
    reportChange();
}

void MaterialSection::specificationChanged(bool byUser)
{
    if (!record || !ready || materialFirst)
        return;
    MaterialPickerHooks& hooks = TheMaterialPickerHooks();
    if (byUser) {
        if (materialPicker)
            materialPicker->save();
        if (specificationPicker)
            specificationPicker->save();
    }
    int* spec = record->intField(19);
    if (!spec || !hooks.applySpecification || !hooks.applySpecification(*record, *spec))
        return;
    reportChange();
    if (materialPicker && hooks.restrictMaterials) {
        hooks.restrictMaterials(materialPicker, *spec, record->itemCategoryBits());
        materialPicker->load();
    }
}

void MaterialSection::reportChange()
{
    if (!ready)
        return;
    WindowMessage m(nullptr, reinterpret_cast<LPARAM>(this), 0, MsgMaterialChanged);
    dispatch(m);
}

void MaterialSection::loadAll()
{
    for (Control* c : made)
        if (c)
            c->load();
}

bool MaterialSection::saveAll()
{
    bool all = true;
    for (Control* c : made)
        if (c && !c->save())
            all = false;
    return all;
}
