// The texts of the model: dimension names and values, numbered connector and seam marks, free labels.
// Which of an annotation's two texts a view shows is decided when it is drawn, by the database's switches;
// the value texts of connectors are built here from the switches of the moment.

#include "items/model/Pattern3d.h"

#include "foundation/Dictionary.h"
#include "items/model/Def3DAnnotation.h"
#include "items/model/Item.h"
#include "items/model/ItemOwner.h"
#include "items/model/Parameter.h"

#include <new>

namespace {

// An ONorm label longer than this gives way to the parameter's letter.
constexpr int LongestOnormName = 3;

} // namespace

void Pattern3d::addAnnotation(const Point3D& at, const String& name, int viewMask, int dx, int dy, int number,
                              int kind, int align, const char* value)
{
    addEntity(new (std::nothrow) Def3DAnnotation(at, name, viewMask, dx, dy, number, kind, align, value));
}

void Pattern3d::addLabel(const String& name, const Point3D& at, int viewMask, int dx, int dy)
{
    addAnnotation(at, name, viewMask, dx, dy, -1, AnnotationText, AlignCentred, nullptr);
}

void Pattern3d::addNumberLabel(const Point3D& at, int n)
{
    if (n <= 0)
        return;
    String text;
    text.format("#%i", n);
    addLabel(text, at, 63, 0, 0);
}

int Pattern3d::annotateDimension(int parameterIndex, const Point3D& at, int viewMask, int dx, int dy)
{
    if (!owner)
        return 0;
    const Parameter* p = owner->parameter(parameterIndex);
    if (!p || p->isLocked() || (p->state != ParameterInput && p->state != ParameterSecondary) ||
        owner->parameterValue(parameterIndex) == 0)
        return 0;
    String name;
    const bool onormNames =
        owner->onormCode != 0 && ((owner->patternNumber >= 400 && owner->patternNumber <= 500) || owner->onormSetting());
    if (onormNames)
        name.assign(TheDictionary().text(p->label));
    if (!onormNames || name.length() > LongestOnormName) {
        const char letter[2] = {p->letter(), 0};
        name.assign(letter);
    }
    String value;
    p->formatValue(value, 2);
    addAnnotation(at, name, viewMask, dx, dy, parameterIndex, AnnotationDimension, AlignCentred, value.c_str());
    return 1;
}

void Pattern3d::annotateConnector(const Point3D& at, int viewMask, int dx, int dy, int align)
{
    const int n = nextConnectorNumber;
    String name;
    name.format("C%i", n);
    String value;
    ConnectorReferenceFacts facts;
    if (owner && owner->connectorReference(n, facts)) {
        const AnnotationSwitches on = CurrentAnnotationSwitches();
        if (on.connectorTypes) {
            value.appendString(facts.connectorName);
            value.append(" ");
        }
        if (on.connectorSizes) {
            value.appendFormat("%.0f", facts.firstSize);
            if (facts.mode == 1 || facts.mode == 3)
                value.appendFormat("x%.0f", facts.secondSize);
        }
    }
    addAnnotation(at, name, viewMask, dx, dy, n, AnnotationConnector, align, value.c_str());
    ++nextConnectorNumber;
}

void Pattern3d::annotateSeam(const Point3D& at, int viewMask, int dx, int dy)
{
    const int n = nextSeamNumber;
    String name;
    name.format("S%i", n);
    String value;
    SeamReferenceFacts facts;
    if (owner && owner->seamReference(n, facts))
        value = facts.seamName;
    addAnnotation(at, name, viewMask, dx, dy, n, AnnotationSeam, AlignCentred, value.c_str());
    ++nextSeamNumber;
}
