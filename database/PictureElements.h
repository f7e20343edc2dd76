#pragma once
// The elements of the picture fields that report fields read beside the plain field element: for now the
// bitmap file of a logo cell, and the pen widths every picture element's pen index stands for. They lie
// with the field element so that the report fields below the layouts can read them.

#include "database/FieldElement.h"

#include <cstdint>

enum : int32_t { ElementKindBitmap = 12 };

// The pen width in device units for a picture element's pen index: 1, 2, 4, 6 or 10; 1 outside 0 to 4.
int ElementPenWidth(int penIndex);

// A bitmap file drawn into its cell, named relative to the working folder where it lies there.
class BitmapElement : public FieldElement {
public:
    static constexpr int32_t TypeId = 30079901;

    BitmapElement();
    BitmapElement(const BitmapElement& other) : FieldElement(other), path(other.path) { kind = ElementKindBitmap; }
    BitmapElement& operator=(const BitmapElement&) = delete;

    int32_t typeId() const override { return TypeId; }
    // The path, then the style; the field element's own part is not stored.
    int io(Archive& archive) override;
    BitmapElement* clone() const override { return new BitmapElement(*this); }
    void applyDefaults(ReportField*) override { fillDefaultFace(); }
    void stripDefaults(ReportField*) override { stripDefaultFace(); }

    // "Logo.BMP" for an empty path; a path inside the working folder loses that folder.
    static String relativePath(const char* path);
    // The file to load (the element's own path when none is given): a bare name lies in the working
    // folder; empty when the file does not exist.
    String resolvedPath(const char* path = nullptr) const;

    String path{"Logo.BMP"};
};

