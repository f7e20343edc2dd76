/*
 * Stores a text label of the model and works out what it shows. shownText joins the name and the
 * value, asking showsName and showsValue, which each read the database's switches anew, so the
 * entity itself keeps no copy of them.
 */
#include "items/model/Def3DAnnotation.h"

#include "database/Database.h"
#include "database/TakeoffSettings.h"
#include "foundation/DebugLog.h"

#include <new>

// Any nonzero word counts as on. Go by the pairing here rather than by the word's name:
// connectorAnnotateKind2, for one, drives the seam values.
AnnotationSwitches::AnnotationSwitches(const TakeoffSettings& t)
    : dimensionNames(t.annotateKind1 != 0), connectorNames(t.annotateKind2 != 0), seamNames(t.annotateKind3 != 0),
      dimensionValues(t.previewFlag != 0), connectorTypes(t.connectorAnnotateKind1 != 0),
      seamValues(t.connectorAnnotateKind2 != 0), connectorSizes(t.connectorAnnotateKind3 != 0)
{
}

AnnotationSwitches CurrentAnnotationSwitches()
{
    return AnnotationSwitches(GetDatabase().takeoff());
}

Def3DAnnotation::Def3DAnnotation(const Point3D& anchor, const String& name, int viewMask, int dx, int dy,
                                 int reference, int kind, int align, const char* value)
    : Point3D(anchor), kind(kind), align(align), viewMask(viewMask), dx(dx), dy(dy), name(name),
      reference(reference), value(value ? value : "")
{
}

// The call order is the stored layout. Point3D::io closes the block, so it must stay last and a
// further field has to go before it.
int Def3DAnnotation::io(Archive& archive)
{
    archive.ioString(name);
    archive.ioInt(kind);
    archive.ioInt(align);
    archive.ioInt(viewMask);
    archive.ioInt(dx);
    archive.ioInt(dy);
    archive.ioString(value);
    return Point3D::io(archive);
}

void Def3DAnnotation::dump()
{
    TheDebugLog().printf("\nAnnotate : %s At ", name.c_str());
    Point3D::dump();
    TheDebugLog().printf("\n");
}

Def3D* Def3DAnnotation::clone() const
{
    return new (std::nothrow) Def3DAnnotation(*this);
}

bool Def3DAnnotation::showsName() const
{
    const AnnotationSwitches on = CurrentAnnotationSwitches();
    switch (kind) {
    case AnnotationText: return true;
    case AnnotationDimension: return on.dimensionNames;
    case AnnotationConnector: return on.connectorNames;
    case AnnotationSeam: return on.seamNames;
    default: return false;
    }
}

bool Def3DAnnotation::showsValue() const
{
    const AnnotationSwitches on = CurrentAnnotationSwitches();
    switch (kind) {
    case AnnotationDimension: return on.dimensionValues;
    // A connector's type and size share the one value text, so either switch brings in the whole
    // of it.
    case AnnotationConnector: return on.connectorTypes || on.connectorSizes;
    case AnnotationSeam: return on.seamValues;
    default: return false;
    }
}

String Def3DAnnotation::shownText() const
{
    String text;
    if (showsName())
        text = name;
    if (showsValue()) {
        // Name "A" with value "100" gives "A=100"; with the name switched off it gives "100",
        // without a leading sign.
        if (!text.isEmpty())
            text.append("=");
        text.appendString(value);
    }
    return text;
}
