#pragma once
// The elements of the picture fields: how a job part's or a part group's picture is drawn (captions,
// annotations, start marks, pen), the bitmap file of a logo cell, and the pen widths every picture element's pen index stands
// for. They lie with the report fields that read them; the layouts register and store them.

#include "database/FieldElement.h"
#include "geometry/DisplayFlags.h"
#include "items/model/View3DSettings.h"

#include <memory>

#include <cstdint>

class IniFile;

enum : int32_t {
    ElementKindPicture = 2,
    ElementKindPartDrawing = 3,
    ElementKindView3D = 4,
    ElementKindSheetPicture = 9,
    ElementKindBitmap = 12
};

// The switches a picture element starts with (0, 1, 1, 0, 0, 1, 0), and a copy of all seven.
void SetPictureDisplayDefaults(DisplayFlags& flags);
void CopyPictureDisplaySwitches(DisplayFlags& to, const DisplayFlags& from);

// The pen width in device units for a picture element's pen index: 1, 2, 4, 6 or 10; 1 outside 0 to 4.
int ElementPenWidth(int penIndex);

// The drawing of a part group: the whole part in grey under its member parts.
class PartDrawingElement : public TextStyle {
public:
    static constexpr int32_t TypeId = 20079801;

    PartDrawingElement();
    PartDrawingElement(const PartDrawingElement& other) = default;
    PartDrawingElement& operator=(const PartDrawingElement&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    TextStyle* clone() const override { return new PartDrawingElement(*this); }
    // Only the face follows the database's default.
    void applyDefaults(ReportField*) override { fillDefaultFace(); }
    void stripDefaults(ReportField*) override { stripDefaultFace(); }
    String faceName() const override { return face.isEmpty() ? defaultFace() : face; }
    // The pen width in pixels for the pen index.
    int lineWidth() const;

    int32_t annotationsShown = 1;
    DisplayFlags flags; // the seventh switch is not stored
    int32_t startMarks = 1;
    int32_t penIndex = 0;
};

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


// The picture of a job part, of all the parts of an item, or of a duct piece's blank.
class PictureElement : public TextStyle {
public:
    static constexpr int32_t TypeId = 7079806;

    PictureElement();
    PictureElement(const PictureElement& other);
    PictureElement& operator=(const PictureElement&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Fourteen ints (the seventh display switch is not stored), then the style.
    int io(Archive& archive) override;
    PictureElement* clone() const override { return new PictureElement(*this); }
    void applyDefaults(ReportField*) override { fillDefaultFace(); }
    void stripDefaults(ReportField*) override { stripDefaultFace(); }
    String faceName() const override { return face.isEmpty() ? defaultFace() : face; }
    int lineWidth() const { return ElementPenWidth(penIndex); }

    int32_t numberShown = 1;
    int32_t sizeShown = 1;
    int32_t annotationsShown = 1;
    int32_t derivedShape = 1;     // the duct piece picture's full-width switch
    DisplayFlags flags;
    int32_t startMarks = 1;
    int32_t refreshAttachments = 0;
    int32_t penIndex = 0;
    int32_t fineOutput = 1;
};

// The 3D picture of a job item: the view settings it is drawn with (a record without a file).
class View3DElement : public TextStyle {
public:
    static constexpr int32_t TypeId = 8129801;

    View3DElement();
    View3DElement(const View3DElement& other);
    View3DElement& operator=(const View3DElement&) = delete;

    int32_t typeId() const override { return TypeId; }
    // The settings as a nested object, then the style.
    int io(Archive& archive) override;
    View3DElement* clone() const override { return new View3DElement(*this); }
    void applyDefaults(ReportField*) override { fillDefaultFace(); }
    void stripDefaults(ReportField*) override { stripDefaultFace(); }
    String faceName() const override { return face.isEmpty() ? defaultFace() : face; }

    std::unique_ptr<View3DSettings> settings;
};

// How a nest sheet's picture is drawn: the overlay labels and which of the sheet's marks are shown.
class SheetPictureElement : public TextStyle {
public:
    static constexpr int32_t TypeId = 16129801;

    SheetPictureElement() : TextStyle(ElementKindSheetPicture) {}
    SheetPictureElement(const SheetPictureElement& other) = default;
    SheetPictureElement& operator=(const SheetPictureElement&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Nine ints, then the style.
    int io(Archive& archive) override;
    SheetPictureElement* clone() const override { return new SheetPictureElement(*this); }
    void applyDefaults(ReportField*) override { fillDefaultFace(); }
    void stripDefaults(ReportField*) override { stripDefaultFace(); }
    String faceName() const override { return face.isEmpty() ? defaultFace() : face; }
    int lineWidth() const { return ElementPenWidth(penIndex); }

    int32_t overlay = 2;   // 0 none, 1 item and part, 2 layout number, 3 running number, 4 item name
    int32_t remnantShown = 1;
    int32_t traversesShown = 0;
    int32_t piercesShown = 0;
    int32_t conditionalOverlays = 0;
    int32_t stitchesShown = 1;
    int32_t penIndex = 0;
    int32_t filledMarks = 0;
    int32_t arrowsShown = 0;
};

// Binds a sheet picture's switches and pen to keys of a section of a settings file, as the nest reports keep
// them: "OVERLAY" by its mode's name, the "SHOW ..." switches as NO or YES, "PEN" as a number. The filled
// marks have no key here (the nest report's section adds its own). "SHOW RIPS" is bound to the stitches'
// switch too and is read after "SHOW STITCHES".
void DeclareOverlayOptions(SheetPictureElement& element, IniFile& file, const char* section);
