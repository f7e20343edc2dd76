#pragma once
// A straight line of the model, shown in the fixed views its view mask names (the VIEW codes 1, 2, 4, 8,
// 16 and 32 of the six fixed views; 63 names them all, 0 none, so the line shows only in the free view
// when it is an annotation line).

#include "items/model/Point3D.h"

class Def3DLine : public Def3D {
public:
    static constexpr int32_t TypeId = 1502;

    // Two origin points and style 1, for reading and for list nodes.
    Def3DLine() = default;
    Def3DLine(const Point3D& from, const Point3D& to, int viewMask, int style);

    int32_t typeId() const override { return TypeId; }
    // from and to (each a nested point block), viewMask, style; then the block closes.
    int io(Archive& archive) override;

    void rotateAbout(const Point3D& centre, double ax, double ay, double az) override;
    void translate(double dx, double dy, double dz) override;
    void draw(View3DSettings* view) override;
    void dump() override;
    void extendExtents(Point3D& min, Point3D& max) override;
    Def3D* clone() const override;
    int entityKind() const override { return EntityLine; }

    void setPoints(const Point3D& a, const Point3D& b);
    void swapEnds() { SwapPoints3D(from, to); }

    int32_t viewMask = 0;
    Point3D from;
    Point3D to;
};
