/*
 * Enters the stored document classes in the type registry, each under the TypeId its class
 * declares, so that a reader can get from a stored id to the class. It is one run of RegisterType
 * calls without branches or a result.
 */
#include "layouts/DocumentClasses.h"

#include "database/ColumnSet.h"
#include "database/FieldElement.h"
#include "database/FilterTerm.h"
#include "foundation/TypeRegistry.h"
#include "layouts/LabelLayout.h"
#include "layouts/LayoutReference.h"
#include "layouts/ListReport.h"
#include "layouts/ReportTemplate.h"
#include "layouts/PrintFont.h"
#include "reports/LayoutElements.h"

// A class stored inside another needs an entry too, as LayoutGuide and LayoutCell have beside
// LabelLayout; the holder's entry does not cover them.
void RegisterDocumentClasses()
{
    // In the order of the document class table; a class that has not landed yet joins at its place.
    RegisterType<FilterTerm>(FilterTerm::TypeId);
    RegisterType<ColumnSet>(ColumnSet::TypeId);
    RegisterType<ListReport>(ListReport::TypeId);
    RegisterType<LayoutGuide>(LayoutGuide::TypeId);
    RegisterType<LayoutCell>(LayoutCell::TypeId);
    RegisterType<LabelLayout>(LabelLayout::TypeId);
    RegisterType<FieldElement>(FieldElement::TypeId);
    RegisterType<PictureElement>(PictureElement::TypeId);
    RegisterType<View3DElement>(View3DElement::TypeId);
    // The OptionFieldElement classes are separate types with a TypeId each, so each has a line of
    // its own; one entry does not stand for the others.
    RegisterType<OptionFieldElement>(OptionFieldElement::TypeId);
    RegisterType<OptionFieldElement5>(OptionFieldElement5::TypeId);
    RegisterType<OptionFieldElement6>(OptionFieldElement6::TypeId);
    RegisterType<OptionFieldElement7>(OptionFieldElement7::TypeId);
    RegisterType<OptionFieldElement8>(OptionFieldElement8::TypeId);
    RegisterType<CompositeFieldPart>(CompositeFieldPart::TypeId);
    RegisterType<CompositeFieldElement>(CompositeFieldElement::TypeId);
    RegisterType<CompositeCodeElement>(CompositeCodeElement::TypeId);
    RegisterType<PartDrawingElement>(PartDrawingElement::TypeId);
    RegisterType<PrintFont>(PrintFont::TypeId);
    RegisterType<SheetPictureElement>(SheetPictureElement::TypeId);
    RegisterType<OptionFieldElement10>(OptionFieldElement10::TypeId);
    RegisterType<SummaryTextElement>(SummaryTextElement::TypeId);
    RegisterType<BitmapElement>(BitmapElement::TypeId);
    RegisterType<HeaderFooterLayout>(HeaderFooterLayout::TypeId);
    RegisterType<LayoutReference>(LayoutReference::TypeId);
    RegisterType<ReportTemplate>(ReportTemplate::TypeId);
}
