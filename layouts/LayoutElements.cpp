/*
 * Stores, loads and copies the summary text and composite code elements. Each element's io passes
 * its own settings first, ends that part and then hands on to its base class, so the stored levels
 * run from the derived class to the base. The order of these calls is the stored format.
 */
#include "layouts/LayoutElements.h"

#include "foundation/ArchiveLists.h"

SummaryTextElement::SummaryTextElement() : TextStyle(ElementKindSummaryText)
{
    // The last section, dampers, starts hidden; the other four keep their default of shown.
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

CompositeFieldElement::CompositeFieldElement(const CompositeFieldElement& other)
    : FieldElement(other), separator(other.separator)
{
    // Every part is copied, because each element deletes its own parts when it is destroyed.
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
