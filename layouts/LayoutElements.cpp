#include "layouts/LayoutElements.h"

#include "foundation/ArchiveLists.h"

PartDrawingElement::PartDrawingElement() : TextStyle(ElementKindPartDrawing)
{
    flags.showSeamNumbers = 0;
    flags.showSeamNames = 1;
    flags.showConnectorNumbers = 1;
    flags.showConnectorNames = 0;
    flags.showConnectorOffsets = 0;
    flags.showPartCaption = 1;
    flags.showPathLengths = 0;
}

int PartDrawingElement::io(Archive& archive)
{
    archive.ioInt(annotationsShown);
    archive.ioInt(flags.showSeamNumbers);
    archive.ioInt(flags.showSeamNames);
    archive.ioInt(flags.showConnectorNumbers);
    archive.ioInt(flags.showConnectorNames);
    archive.ioInt(flags.showConnectorOffsets);
    archive.ioInt(startMarks);
    archive.ioInt(flags.showPartCaption);
    archive.ioInt(penIndex);
    archive.endFixedPart();
    return TextStyle::io(archive);
}

int PartDrawingElement::lineWidth() const
{
    return ElementPenWidth(penIndex);
}

SummaryTextElement::SummaryTextElement() : TextStyle(ElementKindSummaryText)
{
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
