#include "geometry/GeometryClasses.h"

#include "foundation/TypeRegistry.h"
#include "geometry/ArcElement.h"
#include "geometry/CircleElement.h"
#include "geometry/DisplayFlags.h"
#include "geometry/EditorShape.h"
#include "geometry/EllipseArcElement.h"
#include "geometry/EllipseElement.h"
#include "geometry/GapSet.h"
#include "geometry/GeometryHooks.h"
#include "geometry/Island.h"
#include "geometry/IslandPath.h"
#include "geometry/LineElement.h"
#include "geometry/MarkElement.h"
#include "geometry/NotchElement.h"
#include "geometry/Part.h"
#include "geometry/PartDimension.h"
#include "geometry/PartAttribute.h"
#include "geometry/PartBend.h"
#include "geometry/PointElement.h"
#include "geometry/ScribeFont.h"
#include "geometry/SplineElement.h"
#include "geometry/SplinePoint.h"
#include "geometry/TextElement.h"

#include <new>

namespace {

// Files hold notches and named notches whose first values the reader overwrites; these are the values a
// fresh one has always had.
Persistent* MakeNotch(int32_t)
{
    return new (std::nothrow) NotchElement(0, 0, 1, 1);
}

Persistent* MakeNamedNotch(int32_t)
{
    return new (std::nothrow) NamedNotchElement(1, static_cast<const NotchRecord*>(nullptr), 2);
}

} // namespace

void RegisterGeometryClasses()
{
    // In this order: a later registration of an id hides an earlier one.
    RegisterType<PartList>(PartList::TypeId);
    RegisterType<Part>(Part::TypeId);
    RegisterType<Island>(Island::TypeId);
    RegisterType<IslandPath>(IslandPath::TypeId);
    RegisterType<PathElement>(PathElement::TypeId);
    RegisterType<LineElement>(LineElement::TypeId);
    RegisterType<RectangleElement>(RectangleElement::TypeId);
    RegisterType<CircleElement>(CircleElement::TypeId);
    RegisterType<ArcElement>(ArcElement::TypeId);
    RegisterType<EllipseElement>(EllipseElement::TypeId);
    RegisterType<EllipseArcElement>(EllipseArcElement::TypeId);
    RegisterType<PointElement>(PointElement::TypeId);
    RegisterType<TextElement>(TextElement::TypeId);
    // Parts read from files may hold splines that the import has not yet replaced by their pieces.
    RegisterType<SplineElement>(SplineElement::TypeId);
    RegisterType<SplinePoint>(SplinePoint::TypeId);
    GetTypeRegistry().add(&MakeNotch, NotchElement::TypeId);
    GetTypeRegistry().add(&MakeNamedNotch, NamedNotchElement::TypeId);
    RegisterType<PlaceholderElement>(PlaceholderElement::TypeId);
    RegisterType<MarkElement>(MarkElement::TypeId);
    RegisterType<ElementLabel>(ElementLabel::TypeId);
    RegisterType<PartBend>(PartBend::TypeId);
    RegisterType<PartBendList>(PartBendList::TypeId);
    RegisterType<DisplayFlags>(DisplayFlags::TypeId);
    RegisterType<GapSet>(GapSet::TypeId);
    RegisterType<Gap>(Gap::TypeId);
    // The lead tables register the lead record as well; gaps and islands carry it, so it comes with them.
    RegisterType<Lead>(Lead::TypeId);
    RegisterType<DimensionAnchor>(DimensionAnchor::TypeId);
    RegisterType<PartDimension>(PartDimension::TypeId);
    RegisterPartAttributeClasses();
    RegisterScribeFont();
    RegisterEditorShapeClasses();
}
