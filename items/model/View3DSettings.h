#pragma once
// How an item's 3D model is drawn: from which side, turned how far, which of its parts, in which colours
// and with which font for its annotations. A 3D view window keeps its settings in the section "View<N>"
// of BRX.INI in the working folder, N being the view number its owner gives it; the same record is a
// stored class, embedded in the 3D element of the page layouts.
//
// The entities read the record while they draw: the draw target, `scale`, the view code (0 the free view,
// else one of the six fixed views, whose codes are also the bits of the entities' view masks), the draw
// switches and colours, and what the model's drawing takes from the item: `itemDrawFlag` (the item has duct
// ends, so faces show its shape), `pictureMode` (a picture without annotations is being made) and the ends
// whose connector marks are drawn as a cross and as a filled triangle.

#include "foundation/Archive.h"
#include "foundation/Colour.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"
#include "framework/FontDescription.h"

#include <cstdint>
#include <memory>
#include <vector>

class DrawContext;
class IniFile;

// View codes: the free view and the six fixed views.
enum : int {
    ViewFree = 0, ViewFront = 1, ViewSide = 2, ViewTop = 4, ViewBack = 8, ViewOtherSide = 16, ViewBottom = 32
};

class View3DSettings : public Persistent {
public:
    static constexpr int32_t TypeId = 7129801;
    static constexpr const char* SettingsFileName = "BRX.INI";

    // A record without a file, for printing (code 1 for the page layouts and the class registry): view
    // number and code both viewCode, white background and faces, black lines, text and dimension lines,
    // lines, faces and solid faces on, annotations off, the code's rotations, mirror for the opposite
    // codes, the default font.
    explicit View3DSettings(int viewCode = ViewFront);
    // With copyFrom: its view code, colours, rotations, draw switches, annotate, item draw flag and font
    // under this view number. Without: bound to the section "View<viewNumber>" of BRX.INI and read from
    // it, with itemDrawFlag taken.
    View3DSettings(DrawContext* drawTarget, const View3DSettings* copyFrom, int viewNumber, int itemDrawFlag);
    ~View3DSettings() override;
    View3DSettings(const View3DSettings&) = delete;
    View3DSettings& operator=(const View3DSettings&) = delete;

    int32_t typeId() const override { return TypeId; }
    // Five parts: view number and code; the five colours; the three rotations and mirror; the draw
    // switches, annotate and item draw flag; the font as a nested object. autoRotate is not stored.
    int io(Archive& archive) override;

    // Everything but autoRotate, pictureMode, the file binding and the draw target.
    void assign(const View3DSettings& other);
    // Reads, respectively writes, the bound keys; 0 for a record without a file.
    int read();
    int write();
    bool isBound() const { return settingsFile != nullptr; }
    // With opposite the code is shifted to its opposite view. A new code sets the rotations of its view
    // (the free view 30, 30, 30, or 150, 150, 150 from the opposite side) and any code but the free view
    // stops the automatic turning; the same code changes nothing.
    void setViewCode(int code, int opposite);

    int32_t viewNumber = ViewFront;
    int32_t viewCode = ViewFront;
    Colour backColour{255, 255, 255};
    Colour lineColour{0, 0, 255};
    Colour faceColour{128, 255, 255};
    Colour textColour{0, 0, 0};
    Colour dimLineColour{255, 0, 0};
    double xRotation = 0;   // degrees, applied to the model before drawing
    double yRotation = 0;
    double zRotation = 0;
    int32_t drawLines = 1;
    int32_t drawFaces = 1;
    int32_t solidFaces = 0;   // faces hide what lies behind them
    int32_t mirror = 0;       // the opposite-side box of the settings page
    int32_t autoRotate = 0;   // the window turns the model continuously
    int32_t annotate = 1;
    FontDescription font;
    int32_t itemDrawFlag = 0;   // the item has duct ends
    int32_t pictureMode = 0;    // a picture file is being made: no annotations
    int32_t crossMarkEnd = -1;  // the duct end whose connector marks are drawn as a cross
    int32_t arrowMarkEnd = -1;  // the one drawn as a filled triangle
    double scale = 1;           // drawing units per model unit, set by the model's drawing
    DrawContext* drawTarget = nullptr;   // not owned
    std::vector<IntRect> drawnLabels;    // not stored: the annotation boxes the drawing under way has placed

private:
    // Rotations and mirror of a view code, as the printing record and setViewCode give them.
    void takeRotationsOfCode(int code, int opposite);
    void bindSettingsFile();

    std::unique_ptr<IniFile> settingsFile;   // the bound section, or none
    String fontText;                         // the font as the file holds it
};
