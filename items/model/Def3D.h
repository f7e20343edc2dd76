#pragma once
// The entity family of an item's 3D model: points, lines, arcs, annotations and connector marks. The model
// owns its entities, turns them into view orientation, lets each draw itself into a 3D view and copies
// them for every view it shows. Faces (Def3DFace) stand beside the family, not in it.
//
// Angles are degrees; a 3D turn is three angles applied about x, then y, then z, each counter-clockwise
// seen from the positive axis, about a given centre.

#include "foundation/Archive.h"

#include <cstdint>

class Point3D;
class View3DSettings;

// The bits of an entity's style.
enum : int {
    StyleModelLine = 0x1,        // an ordinary line of the model's shape
    StyleAnnotationLine = 0x2,   // dimension and leader lines shown with the annotations
    StyleDimensionLines = 0x38   // any of 0x8, 0x10, 0x20: drawn in the dimension colour whatever the view says
};

// What Def3D::entityKind answers, by class.
enum : int {
    EntityNone = 0, EntityAnnotation = 1, EntityPoint = 2, EntityArc = 3, EntityCircle = 4, EntityEllipse = 5,
    EntityLine = 6, EntityFace = 7, EntityConnectorMark = 8
};

class Def3D : public Persistent {
public:
    static constexpr int32_t TypeId = 1500;

    Def3D() = default;
    ~Def3D() override = default;

    int32_t typeId() const override { return TypeId; }
    // The bare entity stores nothing.
    int io(Archive& archive) override;

    virtual void rotateAbout(const Point3D& centre, double ax, double ay, double az);
    virtual void translate(double dx, double dy, double dz);
    virtual void draw(View3DSettings* view);
    // Writes the entity to the debug log.
    virtual void dump();
    // Lowers min and raises max, coordinate by coordinate, to take the entity in.
    virtual void extendExtents(Point3D& min, Point3D& max);
    // A new copy owned by the caller; null for the bare entity and when memory runs out.
    virtual Def3D* clone() const;
    virtual int entityKind() const { return EntityNone; }

    // StyleModelLine and the other bits above.
    int32_t style = StyleModelLine;
};

inline Def3D* CloneEntity(const Def3D* entity)
{
    return entity ? entity->clone() : nullptr;
}
