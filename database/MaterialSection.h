#pragma once
// Keeps a job item's material, gauge and specification pickers consistent while the record form panel
// edits it: a material that the chosen specification does not fit moves the item to the specification the
// picker then selects, and a chosen specification applies its values and restricts the materials. Either
// way the section tells the panel (message 32795) that the item changed.
//
// The pickers belong to the material tables, above the database; the section reaches them through the
// MaterialPickerHooks that those tables fill at start-up.

#include "foundation/MessageTarget.h"

#include <vector>

class Control;
class FormRecord;
class Window;

constexpr unsigned MsgMaterialChanged = 0x801B;

// Picker values the specification picker filters by.
enum : int { SpecKeyCategory = 1000, SpecKeyClass = 1005, SpecKeyMaterial = 3000 };

struct MaterialPickerHooks {
    // New child pickers of parent with the id, bound to the record's member.
    Control* (*makeGaugePicker)(Window* parent, int id, int* gauge) = nullptr;
    Control* (*makeMaterialPicker)(Window* parent, int id, int* material, Control* gaugePicker) = nullptr;
    Control* (*makeSpecificationPicker)(Window* parent, int id, int* specification) = nullptr;
    // The specification picker's filter value for a key; its list filled again; its selected index.
    void (*setSpecificationValue)(Control* picker, int key, int value) = nullptr;
    void (*refreshSpecifications)(Control* picker) = nullptr;
    int (*selectedSpecification)(Control* picker) = nullptr;
    // The specification's values applied to the record; false when the table has no such record.
    bool (*applySpecification)(FormRecord& record, int specification) = nullptr;
    // The material picker lists only what the specification allows for the category bits.
    void (*restrictMaterials)(Control* picker, int specification, int categoryBits) = nullptr;
};
MaterialPickerHooks& TheMaterialPickerHooks();

class MaterialSection : public MessageTarget {
public:
    MaterialSection() = default;
    ~MaterialSection() override;
    MaterialSection(const MaterialSection&) = delete;
    MaterialSection& operator=(const MaterialSection&) = delete;

    // release drops the pickers of the previous build (deleting those the section made).
    void setItem(FormRecord* record, bool release);
    void useMaterialPicker(Control* picker);
    void useSpecificationPicker(Control* picker);
    // Makes the pickers the panel did not supply (ids from nextId on) and runs the change handling once.
    bool build(Window* panel, int& nextId, Window* jobWindow);
    template <class T, class U> int addChangeHandler(T* target, int (U::*handler)(WindowMessage&))
    {
        return addHandler(target, handler, MsgMaterialChanged);
    }
    void loadAll();
    bool saveAll();

    // The two change handlings: a user change first saves the pickers into the item.
    void materialChanged(bool byUser);
    void specificationChanged(bool byUser);

    FormRecord* record = nullptr;          // not owned
    Control* materialPicker = nullptr;     // owned when the section made it
    Control* gaugePicker = nullptr;
    Control* specificationPicker = nullptr;
    bool ownsPickers = false;
    bool ready = false;
    bool materialFirst = false;

private:
    std::vector<Control*> made;            // owned: the pickers the section made
    int onMaterialSelect(WindowMessage& m);
    int onSpecificationSelect(WindowMessage& m);
    void reportChange();
    void releasePickers();
};
