#include "tables/machines/LeadSetPage.h"

#include "controls/Button.h"
#include "controls/EditBox.h"
#include "controls/ImageButton.h"
#include "controls/ToolTip.h"
#include "database/Database.h"
#include "database/DatabaseHooks.h"
#include "database/Setup.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "foundation/Hooks.h"
#include "framework/Application.h"
#include "geometry/IslandPath.h"
#include "tables/machines/Machine.h"
#include "tables/machines/ToolDefaults.h"

#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace {

enum : int {
    SetPageTextNewSet = 136,
    SetPageTextDelete = 266,
    SetPageTextConfirmDelete = 268,
    SetPageTextDefaultEntry = 1604,
    SetPageTextUsedBy = 2799,
    SetPageImageAdd = 16,
    SetPageImageDelete = 10,
    SetPageLoopKindList = 3044,
    SetPageLoopSizeField = 3042,
    SetPageLoopAngleField = 3043
};

// The built-in lead kinds 0 to 5 and the loop kinds 0 to 3, by their texts.
const int LeadKindTexts[] = {38, 586, 587, 588, 589, 3311};
const int LoopKindTexts[] = {38, 2949, 2950, 2951};

constexpr double LargestLength = 2147483647.0;

bool MayChangeLeads()
{
    return UserHasRights(RightChangeTables);
}

// The decimals the database shows lengths with.
int ShownDecimals()
{
    int shown = 1, precision = 3;
    CurrentUnits().decimals(&shown, &precision);
    return shown;
}

// The set list loads the position it is bound to. Typing into its field clears the system's selection,
// which must not move the page off the set shown: saving leaves the position to the page.
class LeadSetListCombo : public ComboBox {
public:
    LeadSetListCombo(Window* page, int item, int* position) : ComboBox(page, item, position) {}
    int save() override { return 1; }
};

}  // namespace

// ------------------------------------------------------------------------------------------------
// Without a window

void ResolveKeepingVanished(Lead& lead, std::span<const CustomLeadShape> customLeads)
{
    auto vanished = [&](int32_t kind) {
        return kind >= CustomLeadKind && std::size_t(kind - CustomLeadKind) >= customLeads.size();
    };
    // The copy holds deep copies of the custom sides' shapes and names.
    Lead kept(lead);
    lead.resolveCustomLeads(customLeads);
    if (vanished(lead.inKind)) {
        lead.inName = kept.inName;
        std::swap(lead.inShape, kept.inShape);
    }
    if (vanished(lead.outKind)) {
        lead.outName = kept.outName;
        std::swap(lead.outShape, kept.outShape);
    }
}

LeadSetEditing::LeadSetEditing(const LeadTable& table, int currentPosition, const DynPtrArray<CustomLead>* list)
    : customLeads(list)
{
    working.assignSets(table);
    current = working.set(currentPosition) ? currentPosition : 0;
}

int LeadSetEditing::addSet()
{
    auto* made = new LeadSet;
    if (const LeadSet* shown = currentSet()) {
        made->name = TheDictionary().text(SetPageTextNewSet);
        made->outerLead.assign(shown->outerLead);
        made->otherLead.assign(shown->outerLead);
        made->innerLead.assign(shown->innerLead);
    }
    current = working.insertSet(made, -1);
    return current;
}

bool LeadSetEditing::removeCurrent()
{
    if (!currentSet() || !mayRemove())
        return false;
    working.removeSet(current);
    if (current >= working.count())
        current = working.count() - 1;
    return true;
}

bool LeadSetEditing::rename(int position, const String& typed)
{
    LeadSet* set = working.set(position);
    if (!set || typed.isEmpty() || typed.equals(set->name))
        return false;
    set->name = typed;
    return true;
}

String LeadSetEditing::deleteQuestion(ToolDefaults& defaults, const Machine* machine) const
{
    Dictionary& dictionary = TheDictionary();
    const LeadSet* set = currentSet();
    String question;
    question.format("%s \"%s\"?", dictionary.text(SetPageTextDelete), set ? set->name.c_str() : "");
    String keys = defaults.stemsUsingLeadSet(set ? set->name.c_str() : "");
    if (keys.isEmpty())
        return question;
    question.appendFormat("\n %s", dictionary.text(SetPageTextUsedBy));
    while (!keys.isEmpty()) {
        const String key = keys.takeField(',');
        const String typeName = Machine::toolTypeName(Machine::toolTypeIndex(key.c_str(), 0));
        if (key.length() > 2) {
            question.appendFormat("\n %s: ", typeName.c_str());
            if (machine)
                question.appendString(machine->toolTableNameByStem(key.c_str()));
        } else {
            question.appendFormat("\n%s %s", dictionary.text(SetPageTextDefaultEntry), typeName.c_str());
        }
    }
    return question;
}

std::vector<CustomLeadShape> LeadSetEditing::shapes() const
{
    std::vector<CustomLeadShape> list;
    if (customLeads)
        for (const CustomLead* lead : *customLeads)
            list.push_back(lead ? CustomLeadShape{&lead->name, lead->path} : CustomLeadShape{});
    return list;
}

void LeadSetEditing::resolveCurrent()
{
    LeadSet* set = currentSet();
    if (!set)
        return;
    const std::vector<CustomLeadShape> list = shapes();
    for (Lead* lead : {&set->outerLead, &set->innerLead, &set->otherLead})
        ResolveKeepingVanished(*lead, list);
}

void LeadSetEditing::resolveAll()
{
    const int shown = current;
    for (current = 0; current < working.count(); ++current)
        resolveCurrent();
    current = shown;
}

void LeadSetEditing::apply(LeadTable& table, Setup& setup)
{
    if (current < 0)
        return;
    setup.currentLead = current;
    resolveAll();
    table.assignSets(working);
}

// ------------------------------------------------------------------------------------------------
// LeadKindCombo

LeadKindCombo::LeadKindCombo(Window* parent, int controlId, Lead* boundLead, bool boundIn,
                             const DynPtrArray<CustomLead>* list)
    : ComboBox(parent, controlId), customLeads(list)
{
    setByData(true);
    bind(boundLead, boundIn);
}

LeadKindCombo::~LeadKindCombo() = default;

std::vector<LeadKindEntry> LeadKindCombo::entries(const DynPtrArray<CustomLead>* list, const CustomLead* extraLead)
{
    std::vector<LeadKindEntry> made;
    for (int kind = 0; kind < int(std::size(LeadKindTexts)); ++kind)
        made.push_back({String(TheDictionary().text(LeadKindTexts[kind])), kind});
    const int count = list ? list->count() : 0;
    for (int j = 0; j < count; ++j) {
        const CustomLead* lead = list->at(j);
        made.push_back({lead ? lead->name : String(), CustomLeadKind + j});
    }
    if (extraLead)
        made.push_back({extraLead->name, CustomLeadKind + count});
    return made;
}

CustomLead* LeadKindCombo::findCustomKind(Lead& lead, bool leadIn, const DynPtrArray<CustomLead>* list)
{
    int32_t& kind = leadIn ? lead.inKind : lead.outKind;
    if (kind < CustomLeadKind)
        return nullptr;
    const String& stored = leadIn ? lead.inName : lead.outName;
    const int count = list ? list->count() : 0;
    for (int j = 0; j < count; ++j) {
        const CustomLead* candidate = list->at(j);
        if (candidate && candidate->name.equalsNoCase(stored.c_str())) {
            kind = CustomLeadKind + j;
            return nullptr;
        }
    }
    // Gone from the list, or renamed there: the lead keeps cutting with the shape it stored.
    auto* kept = new CustomLead;
    kept->name.format("*%s*", stored.c_str());
    const IslandPath* shape = leadIn ? lead.inShape : lead.outShape;
    kept->path = shape ? shape->clone() : nullptr;
    kind = CustomLeadKind + count;
    return kept;
}

void LeadKindCombo::bind(Lead* boundLead, bool boundIn)
{
    extra.reset();
    lead = boundLead;
    leadIn = boundIn;
    if (lead)
        extra.reset(findCustomKind(*lead, leadIn, customLeads));
    bindInt(lead ? (leadIn ? &lead->inKind : &lead->outKind) : nullptr);
    fill();
    load();
}

void LeadKindCombo::setCustomLeads(const DynPtrArray<CustomLead>* list)
{
    customLeads = list;
    bind(lead, leadIn);
}

void LeadKindCombo::fill()
{
    clear();
    for (const LeadKindEntry& entry : entries(customLeads, extra.get()))
        addString(entry.text.c_str(), entry.kind);
}

// ------------------------------------------------------------------------------------------------
// LoopDialog

LoopDialog::LoopDialog(Window* parent, Lead& edited)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1), lead(edited)
{
}

int LoopDialog::onInit(WindowMessage&)
{
    auto* kinds = new ComboBox(this, SetPageLoopKindList, &lead.loopKind);
    for (int text : LoopKindTexts)
        kinds->addText(TheDictionary().text(text));
    kinds->load();
    const int decimals = ShownDecimals();
    auto* size = new NumberEdit(this, SetPageLoopSizeField, &lead.loopSize, 1, decimals);
    auto* angle = new NumberEdit(this, SetPageLoopAngleField, &lead.loopAngle, 1, decimals);
    for (NumberEdit* field : {size, angle})
        field->setKeepExact(true);
    if (!MayChangeLeads()) {
        kinds->enable(false);
        size->setReadOnly(true);
        angle->setReadOnly(true);
    }
    return 1;
}

// ------------------------------------------------------------------------------------------------
// LeadSetPage

LeadSetPage::LeadSetPage(PropertySheet* sheet, const DynPtrArray<CustomLead>* customLeads)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), TheDictionary().text(2110)),
      edit(LeadsOf(GetDatabase()), GetDatabase().setup().currentLead, customLeads)
{
}

int LeadSetPage::onInit(WindowMessage&)
{
    setList = new LeadSetListCombo(this, ItemSetList, &edit.current);
    setList->onSelect(this, &LeadSetPage::onSetChosen);
    setList->onEditChange(this, &LeadSetPage::onNameTyped);
    fillSetList();

    LeadSet& set = edit.currentSet() ? *edit.currentSet() : blank;
    Lead* leads[3] = {&set.outerLead, &set.innerLead, &set.otherLead};
    const int decimals = ShownDecimals();
    for (int i = 0; i < 3; ++i)
        for (int side = 0; side < 2; ++side) {
            kindLists[i][side] = new LeadKindCombo(this, KindItems[i][side], leads[i], side == 0, edit.customLeads);
            kindLists[i][side]->onSelect(this, &LeadSetPage::onKindChosen);
            double* length = side == 0 ? &leads[i]->inLength : &leads[i]->outLength;
            lengthFields[i][side] = new NumberEdit(this, LengthItems[i][side], length, 1, decimals, 0, LargestLength);
            lengthFields[i][side]->setKeepExact(true);
        }
    overcutFields[0] = new NumberEdit(this, ItemOuterOvercut, &set.outerLead.overcut, 1, decimals);
    overcutFields[1] = new NumberEdit(this, ItemInnerOvercut, &set.innerLead.overcut, 1, decimals);
    for (NumberEdit* field : overcutFields)
        field->setKeepExact(true);

    Application* app = TheApp();
    ImageList* images = app ? app->imageList() : nullptr;
    // The buttons show pictures only: their texts become their tips.
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    addButton = new ImageButton(this, ItemAdd, images, SetPageImageAdd, false, tips, false);
    deleteButton = new ImageButton(this, ItemDelete, images, SetPageImageDelete, false, tips, false);
    onButton(this, &LeadSetPage::onAdd, ItemAdd);
    onButton(this, &LeadSetPage::onDelete, ItemDelete);
    for (int i = 0; i < 2; ++i) {
        const int item = i == 0 ? ItemOuterLoop : ItemInnerLoop;
        loopButtons[i] = new PushButton(this, item);
        onButton(this, &LeadSetPage::onLoop, item);
    }
    refresh();
    firstInvalidControl();
    return 1;
}

void LeadSetPage::fillSetList()
{
    setList->clear();
    for (const LeadSet* set : edit.working.sets)
        setList->addText(set ? set->name.c_str() : "");
    setList->setCurSel(edit.current);
    if (!MayChangeLeads())
        setList->setEditReadOnly(true);
}

void LeadSetPage::takeValues()
{
    for (auto& pair : kindLists)
        for (LeadKindCombo* list : pair)
            if (list)
                list->save();
    for (auto& pair : lengthFields)
        for (NumberEdit* field : pair)
            if (field)
                field->save();
    for (NumberEdit* field : overcutFields)
        if (field)
            field->save();
    const int renamed = typedFor;
    typedFor = -1;
    if (renamed >= 0 && MayChangeLeads() && edit.rename(renamed, typedName) && setList) {
        setList->deleteItem(renamed);
        setList->insertText(edit.working.set(renamed)->name.c_str(), renamed);
        setList->setCurSel(edit.current);
    }
}

void LeadSetPage::bindToCurrent()
{
    LeadSet& set = edit.currentSet() ? *edit.currentSet() : blank;
    Lead* leads[3] = {&set.outerLead, &set.innerLead, &set.otherLead};
    for (int i = 0; i < 3; ++i)
        for (int side = 0; side < 2; ++side) {
            kindLists[i][side]->bind(leads[i], side == 0);
            lengthFields[i][side]->bindDouble(side == 0 ? &leads[i]->inLength : &leads[i]->outLength);
            lengthFields[i][side]->load();
        }
    overcutFields[0]->bindDouble(&set.outerLead.overcut);
    overcutFields[1]->bindDouble(&set.innerLead.overcut);
    for (NumberEdit* field : overcutFields)
        field->load();
}

void LeadSetPage::select()
{
    takeValues();
    const int chosen = setList->getCurSel();
    if (chosen >= 0)
        edit.current = chosen;
    bindToCurrent();
    firstInvalidControl();
    refresh();
}

void LeadSetPage::refresh()
{
    takeValues();
    const bool mayChange = MayChangeLeads();
    if (!mayChange) {
        for (auto& pair : kindLists)
            for (LeadKindCombo* list : pair)
                list->enable(false);
        for (auto& pair : lengthFields)
            for (NumberEdit* field : pair)
                field->setReadOnly(true);
        for (NumberEdit* field : overcutFields)
            field->setReadOnly(true);
        addButton->enable(false);
    }
    deleteButton->enable(mayChange && edit.mayRemove());
    edit.resolveCurrent();
    // A custom lead's length is its shape's.
    const LeadSet& set = edit.currentSet() ? *edit.currentSet() : blank;
    const Lead* leads[3] = {&set.outerLead, &set.innerLead, &set.otherLead};
    for (int i = 0; i < 3; ++i)
        for (int side = 0; side < 2; ++side)
            lengthFields[i][side]->enable((side == 0 ? leads[i]->inKind : leads[i]->outKind) < CustomLeadKind);
}

int LeadSetPage::onSetChosen(WindowMessage&)
{
    select();
    return 1;
}

int LeadSetPage::onNameTyped(WindowMessage&)
{
    typedName = setList->windowText();
    typedFor = edit.current;
    return 1;
}

int LeadSetPage::onKindChosen(WindowMessage&)
{
    refresh();
    return 1;
}

int LeadSetPage::onAdd(WindowMessage&)
{
    if (!MayChangeLeads())
        return 1;
    takeValues();
    edit.addSet();
    setList->addText(edit.currentSet()->name.c_str());
    setList->setCurSel(edit.current);
    select();
    setList->setFocus();
    refresh();
    return 1;
}

int LeadSetPage::onDelete(WindowMessage&)
{
    takeValues();
    if (!MayChangeLeads() || !edit.currentSet() || !edit.mayRemove())
        return 1;
    Database& database = GetDatabase();
    const String question = edit.deleteQuestion(ToolDefaultsOf(database), database.currentMachine());
    const char* caption = TheDictionary().text(SetPageTextConfirmDelete);
    if (FoundationMessage(question.c_str(), caption, MB_ICONWARNING | MB_YESNO) != IDYES)
        return 1;
    const int removed = edit.current;
    edit.removeCurrent();
    setList->deleteItem(removed);
    setList->setCurSel(edit.current);
    // The fields are bound to the deleted set: bound anew before anything is taken from them.
    bindToCurrent();
    firstInvalidControl();
    refresh();
    return 1;
}

int LeadSetPage::onLoop(WindowMessage& m)
{
    LeadSet* set = edit.currentSet();
    if (!set)
        return 1;
    Lead& lead = int(LOWORD(m.wParam)) == ItemOuterLoop ? set->outerLead : set->innerLead;
    LoopDialog dialog(this, lead);
    dialog.run(1);
    return 1;
}

int LeadSetPage::onSetActive()
{
    // The custom leads page may have changed the list since the page was last shown.
    if (kindLists[0][0]) {
        for (auto& pair : kindLists)
            for (LeadKindCombo* list : pair)
                list->setCustomLeads(edit.customLeads);
        refresh();
    }
    return 1;
}

int LeadSetPage::onKillActive(int)
{
    if (kindLists[0][0])
        takeValues();
    return 1;
}

int LeadSetPage::validate()
{
    if (const int refused = CaptionedDialog::validate())
        return refused;
    takeValues();
    if (!MayChangeLeads() || edit.current < 0)
        return 0;
    Database& database = GetDatabase();
    LeadTable& table = LeadsOf(database);
    edit.apply(table, database.setup());
    // Until the cutting options sheet saves what its pages changed, the page does.
    table.save();
    database.setup().save();
    return 0;
}
