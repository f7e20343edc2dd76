/*
 * Builds a short text for each group of attachments on a job item and draws the texts in equal
 * columns. build fills the shared lines, which valueText joins, so prepare or build has to run
 * before valueText; draw rebuilds them itself from the element it is given. A summary element
 * decides through its sections which groups appear and how they are worded. Any other element
 * gives a plain yes or none for each group.
 */
#include "reports/fields/AttachmentSummaryField.h"

#include "database/Database.h"
#include "foundation/Dictionary.h"
#include "framework/DrawContext.h"
#include "jobs/JobItem.h"
#include "reports/LayoutElements.h"
#include "reports/pages/AddElementPage.h"
#include "reports/pages/ElementPages.h"
#include "tables/components/AirturnReference.h"
#include "tables/components/AttachmentTableHooks.h"
#include "tables/components/DamperReference.h"
#include "tables/components/SplitterReference.h"
#include "tables/components/StiffenerReference.h"
#include "tables/materials/MaterialTable.h"

namespace {
enum : int {
    SummaryNone = 184, SummaryYes = 12069, SummaryInsulated = 3188,
    SummaryAirturns = 51, SummarySplitters = 68, SummaryStiffeners = 1537, SummaryDampers = 3488
};
// These values index both GroupWords and the summary element's sections, so the order of all three
// must stay the same.
enum : int { GroupInsulation, GroupAirturns, GroupSplitters, GroupStiffeners, GroupDampers };
// The first entry is a filler: insulation gets its wording from InsulationText and never looks
// here.
constexpr int GroupWords[] = {0, SummaryAirturns, SummarySplitters, SummaryStiffeners, SummaryDampers};

// The names of the references that point at a record, joined with "/" and repeats counted.
template <class Reference, class Test, class Name>
String JoinedNames(const DynPtrArray<Reference>& list, Test hasRecord, Name name)
{
    // Null references and those without a record are left out, so a list holding only such entries
    // gives an empty text and counts as having no attachment.
    String joined;
    for (const Reference* reference : list)
        if (reference && hasRecord(*reference))
            joined.addCounted(name(*reference).c_str(), '/');
    return joined;
}

String GroupNames(const JobItem& item, int group)
{
    switch (group) {
    case GroupAirturns:
        return JoinedNames(item.airturns, [](const AirturnReference& r) { return r.hasRecord(); },
                           [](const AirturnReference& r) { return r.airturnName(); });
    case GroupSplitters:
        return JoinedNames(item.splitters, [](const SplitterReference& r) { return r.record() != nullptr; },
                           [](const SplitterReference& r) { return r.splitterName(); });
    case GroupStiffeners:
        return JoinedNames(item.stiffeners, [](const StiffenerReference& r) { return r.record() != nullptr; },
                           [](const StiffenerReference& r) { return r.stiffenerName(); });
    case GroupDampers:
        return JoinedNames(item.dampers,
                           [](const DamperReference& r) {
                               // The facts are filled only because the call needs somewhere to put
                               // them; the test uses just its result.
                               DamperRecordFacts facts;
                               return r.record(facts);
                           },
                           [](const DamperReference& r) { return r.damperName(); });
    default: return String();
    }
}

// Gives the insulation's text for one section, or for no section at all. Unset insulation reads as
// none when there is no section or the section has a label. Without a label it gives an empty
// text, which makes build drop the line.
String InsulationText(const JobItem& item, const SummaryTextElement::Section* section)
{
    const bool captioned = section && !section->label.isEmpty();
    if (!item.insulation.isSet())
        return !section || captioned ? String(DictionaryText(SummaryNone)) : String();
    if (!section)
        return DictionaryText(SummaryYes);
    const MaterialTable* materials = MaterialsOf(GetDatabase());
    // Mode 0 shows the material's name and mode 1 its full description. Other modes show a fixed
    // word: a plain yes after a label, or the word for insulated when no label says what is meant.
    switch (section->mode) {
    case 0: {
        String name;
        if (materials)
            materials->lookup(item.insulation.materialIndex, item.insulation.gaugeIndex, &name, nullptr);
        return name;
    }
    case 1:
        return materials ? materials->describe(item.insulation.materialIndex, item.insulation.gaugeIndex, -1) : String();
    default: return DictionaryText(captioned ? SummaryYes : SummaryInsulated);
    }
}

// Follows the same rules as InsulationText for the four groups held as reference lists, with an
// empty name list standing for a missing attachment.
String ReferenceText(const JobItem& item, int group, const SummaryTextElement::Section* section)
{
    const bool captioned = section && !section->label.isEmpty();
    const String names = GroupNames(item, group);
    if (names.isEmpty())
        return !section || captioned ? String(DictionaryText(SummaryNone)) : String();
    if (!section)
        return DictionaryText(SummaryYes);
    if (section->mode == 0)
        return names;
    // Without a label the group's own word is shown, since a bare yes would not tell which group
    // it belongs to.
    return DictionaryText(captioned ? SummaryYes : GroupWords[group]);
}
} // namespace

TextStyle* AttachmentSummaryField::makeElement() const
{
    return new SummaryTextElement();
}

void AttachmentSummaryField::prepare(const FieldElement* element)
{
    build(element);
}

void AttachmentSummaryField::build(const TextStyle* element)
{
    // Clearing first means that a missing job item leaves no lines from the item before it.
    lines.clear();
    const auto* item = static_cast<const JobItem*>(contextObject());
    if (!item)
        return;
    // The kind is checked before the cast because the sections exist only in a summary element. A
    // null summary selects the plain wording.
    const auto* summary =
        element && element->kind == ElementKindSummaryText ? static_cast<const SummaryTextElement*>(element) : nullptr;
    for (int group = GroupInsulation; group <= GroupDampers; group++) {
        const SummaryTextElement::Section* section = summary ? &summary->sections[group] : nullptr;
        if (section && !section->shown)
            continue;
        const String text = group == GroupInsulation ? InsulationText(*item, section) : ReferenceText(*item, group, section);
        // An empty text drops the whole line, label included, so draw shares the width among fewer
        // columns.
        if (text.isEmpty())
            continue;
        String line;
        // The label goes in front with a colon, so the label "Dampers" and the text "Yes" give
        // "Dampers:Yes".
        if (section && !section->label.isEmpty())
            line.format("%s:", section->label.c_str());
        line.appendString(text);
        lines.push_back(line);
    }
}

void AttachmentSummaryField::valueText(String& out, int, int, UnitCode, int) const
{
    out = "";
    for (size_t i = 0; i < lines.size(); i++) {
        if (i > 0)
            out.appendChar(' ');
        out.appendString(lines[i]);
    }
}

bool AttachmentSummaryField::draw(DrawContext& dc, const IntRect& rect, const TextStyle* element)
{
    if (placeholder)
        return ReportFieldBase::draw(dc, rect, element);
    // The lines are built again here because the summary element is not a field element and so
    // cannot come in through prepare.
    build(element);
    // Leaving here on no lines also keeps the division below from dividing by zero.
    if (lines.empty())
        return false;
    // Whole-number division leaves the remainder unused at the right: a cell 100 wide with 3 lines
    // gets columns of 33, starting at 0, 33 and 66.
    const int width = (rect.right - rect.left) / int(lines.size());
    for (size_t i = 0; i < lines.size(); i++) {
        const int left = rect.left + int(i) * width;
        dc.drawWrappedText(IntRect(left, rect.top, left + width, rect.bottom), lines[i].c_str(),
                           element ? element->hAlign : -1, element ? element->vAlign : 0,
                           element ? &element->textColour : nullptr, element ? &element->backColour : nullptr);
    }
    return true;
}

int AttachmentSummaryField::editProperties(ElementSheet* sheet, TextStyle* element, DrawContext* dc, int kind)
{
    // The attachment page edits the sections, so it is added only when the element's kind shows
    // that it has them.
    const bool summary = element && element->kind == ElementKindSummaryText;
    return (summary ? AddElementPage<AttachmentPage>(sheet, element) : 0) +
           ReportFieldBase::editProperties(sheet, element, dc, kind);
}
