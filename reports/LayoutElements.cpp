/*
 * Sets up, copies and stores the layout elements. Each element's io passes its own values through
 * the archive, closes them with endFixedPart and then calls its base class, so a stored element
 * runs from the most derived class down to the base. The option switch elements draw their
 * defaults and label ids from one table that is looked up by kind word.
 */
#include "reports/LayoutElements.h"

#include "foundation/ArchiveLists.h"
#include "foundation/Dictionary.h"

SummaryTextElement::SummaryTextElement() : TextStyle(ElementKindSummaryText)
{
    // The first four sections keep shown at 1; the dampers start hidden.
    sections[SectionCount - 1].shown = 0;
}

int SummaryTextElement::io(Archive& archive)
{
    for (Section& section : sections) {
        archive.ioInt(section.shown);
        archive.ioInt(section.mode);
        archive.ioString(section.label);
    }
    archive.endFixedPart();
    return TextStyle::io(archive);
}

int CompositeFieldPart::io(Archive& archive)
{
    archive.ioInt(fieldId);
    archive.ioInt(width);
    return archive.endBlock();
}

CompositeFieldElement::CompositeFieldElement()
{
    kind = ElementKindComposite;
}

// The parts are owned, so each is copied anew; shared pointers would be deleted by both elements'
// destructors.
CompositeFieldElement::CompositeFieldElement(const CompositeFieldElement& other)
    : FieldElement(other), separator(other.separator)
{
    for (const CompositeFieldPart* part : other.parts)
        parts.insertAt(new CompositeFieldPart(*part));
}

CompositeFieldElement::~CompositeFieldElement()
{
    parts.deleteAllObjects();
}

int CompositeFieldElement::io(Archive& archive)
{
    archive.ioString(separator);
    archive.endFixedPart();
    IoObjectList(archive, parts);
    archive.endFixedPart();
    return FieldElement::io(archive);
}

CompositeCodeElement::CompositeCodeElement()
{
    kind = ElementKindCompositeCode;
}

int CompositeCodeElement::io(Archive& archive)
{
    archive.endFixedPart();
    return CompositeFieldElement::io(archive);
}

OptionFieldElement::OptionFieldElement(int32_t kindWord)
{
    kind = kindWord;
    hAlign = -1;
    vAlign = -1;
}

int OptionFieldElement::io(Archive& archive)
{
    archive.ioInt(fillDown);
    archive.ioInt(headerInverted);
    archive.endFixedPart();
    return FieldElement::io(archive);
}

int32_t* OptionFieldElement::option(int)
{
    return nullptr;
}

const char* OptionFieldElement::optionLabel(int) const
{
    return nullptr;
}

int OptionFieldElement::optionCount()
{
    int n = 0;
    // Relies on option returning null just past the last switch: with three switches, option(3)
    // ends the loop and n is 3. The base class has none and counts 0.
    while (option(n))
        ++n;
    return n;
}

namespace {

struct OptionElementPlan {
    int32_t kindWord;
    int32_t defaults[4];
    int32_t fillDown;
    int32_t hAlign; // -2: the option element's own
    int labels[4];
};

constexpr OptionElementPlan OptionElementPlans[] = {
    {0x105, {1, 0, 1, 0}, 0, -2, {2374, 2375, 2376, 0}},
    {0x106, {1, 1, 0, 0}, 1, 0, {3178, 3179, 0, 0}},
    {0x107, {1, 1, 0, 0}, 1, -2, {3180, 3181, 3182, 3183}},
    {0x108, {1, 1, 0, 0}, 1, -2, {3174, 3175, 3176, 3177}},
    {0x10A, {1, 1, 0, 0}, 0, -2, {3184, 3185, 0, 0}},
};

const OptionElementPlan& OptionElementPlanOf(int32_t kindWord)
{
    for (const OptionElementPlan& plan : OptionElementPlans)
        if (plan.kindWord == kindWord)
            return plan;
    // A kind word without a row gets the first row, so the reference is valid for any input.
    return OptionElementPlans[0];
}

}  // namespace

template <int32_t Id, int32_t KindWord, int N> OptionSwitchElement<Id, KindWord, N>::OptionSwitchElement()
    : OptionFieldElement(KindWord)
{
    const OptionElementPlan& plan = OptionElementPlanOf(KindWord);
    for (int i = 0; i < N; ++i)
        options[i] = plan.defaults[i];
    fillDown = plan.fillDown;
    // The base constructor has set hAlign to -1 and -2 keeps that; of the rows only 0x106 replaces
    // it, with 0.
    if (plan.hAlign != -2)
        hAlign = plan.hAlign;
}

template <int32_t Id, int32_t KindWord, int N> int OptionSwitchElement<Id, KindWord, N>::io(Archive& archive)
{
    // A part that ends early leaves the later switches at their defaults.
    for (int32_t& value : options)
        archive.ioInt(value);
    archive.endFixedPart();
    return OptionFieldElement::io(archive);
}

template <int32_t Id, int32_t KindWord, int N>
const char* OptionSwitchElement<Id, KindWord, N>::optionLabel(int i) const
{
    return i >= 0 && i < N ? TheDictionary().text(OptionElementPlanOf(KindWord).labels[i]) : nullptr;
}

// The member templates are defined in this file, so each option element needs its instantiation
// here, matching the extern line in the header and a row in the table.
template class OptionSwitchElement<14129801, 0x105, 3>;
template class OptionSwitchElement<15129803, 0x106, 2>;
template class OptionSwitchElement<15129802, 0x107, 4>;
template class OptionSwitchElement<15129801, 0x108, 4>;
template class OptionSwitchElement<6019901, 0x10A, 2>;
