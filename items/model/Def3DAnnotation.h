#pragma once
// A text of the model at an anchor point: a plain label, a dimension, or the name and size of a connector
// or a seam. The database's switches decide which of its two texts a view shows.

#include "foundation/String.h"
#include "items/model/Point3D.h"

// Def3DAnnotation::kind.
enum : int { AnnotationText = 0, AnnotationDimension = 1, AnnotationConnector = 2, AnnotationSeam = 3 };

// Def3DAnnotation::align: where the text stands against the anchor.
enum : int { AlignCentred = 0, AlignStartsAtAnchor = 1, AlignEndsAtAnchor = 2 };

class TakeoffSettings;

// The database's annotation switches: seven consecutive words of the takeoff settings, in this order. The
// fourth (dimension values) is the word the takeoff settings call previewFlag; the part preview views read
// the same word.
struct AnnotationSwitches {
    explicit AnnotationSwitches(const TakeoffSettings& t);
    bool dimensionNames, connectorNames, seamNames, dimensionValues, connectorTypes, seamValues, connectorSizes;
};
// The switches of the current database.
AnnotationSwitches CurrentAnnotationSwitches();

class Def3DAnnotation : public Point3D {
public:
    static constexpr int32_t TypeId = 1506;

    Def3DAnnotation() = default;
    // reference: the parameter index, connector or seam number the text belongs to (-1 for plain text).
    Def3DAnnotation(const Point3D& anchor, const String& name, int viewMask, int dx, int dy, int reference, int kind,
                    int align, const char* value);

    int32_t typeId() const override { return TypeId; }
    // name, kind, align, viewMask, dx, dy, value, then the anchor's x, y, z, which close the block; the
    // reference is not stored.
    int io(Archive& archive) override;

    void draw(View3DSettings* view) override;
    void dump() override;
    Def3D* clone() const override;
    int entityKind() const override { return EntityAnnotation; }

    // Kind 0 always; kinds 1 to 3 by the database's name switch of the kind.
    bool showsName() const;
    // Never for kind 0; kinds 1 to 3 by the database's value switches of the kind.
    bool showsValue() const;
    // What a view shows: the name when shown; then, when the value is shown, "=" after a non-empty name and
    // the value.
    String shownText() const;

    int32_t kind = AnnotationText;
    int32_t align = AlignCentred;
    int32_t viewMask = 0;
    int32_t dx = 0;   // in widths of the letter "A"
    int32_t dy = 0;   // in heights of the letter "A"
    String name;
    int32_t reference = -1;
    String value;
};
