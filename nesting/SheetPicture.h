#pragma once
// The drawing of a whole nest sheet for printed pages, labels and report templates: outline, placed
// parts, used remnant areas, the rip, pierce and stitch marks, the islands' directions, the names of a
// rip-shear sheet's cuts, grey dashed copies of further strips, traverses and the part labels
// chosen by a page element's sheet picture settings. It draws into any drawing context (window, printer,
// memory bitmap) through the view transform, so all three look alike.

#include "foundation/Colour.h"
#include "foundation/IntGeometry.h"
#include "foundation/Point3.h"
#include "foundation/String.h"
#include "geometry/ViewTransform.h"

#include <cstdint>
#include <vector>

class DrawContext;
class Sheet;

// Overlay modes.
enum : int32_t {
    SheetOverlayNone = 0,
    SheetOverlayItemAndPart = 1,
    SheetOverlayLayoutNumber = 2,
    SheetOverlayRunningNumber = 3,
    SheetOverlayItemName = 4
};

// The sheet picture settings of a page layout element, with their defaults.
struct SheetPictureSettings {
    int32_t overlayMode = SheetOverlayNone;
    int32_t showRemnant = 1;
    int32_t showTraverses = 0;
    int32_t showPierces = 0;
    int32_t conditionalOverlays = 0;
    int32_t showStitches = 1;
    int32_t islandAnnotations = 0;   // each island's direction arrow, and a dot where each traverse ends
    int32_t lineWidthIndex = 0;   // widths 1, 2, 4, 6, 10
    int32_t ripPart = 0;
    int32_t showArrows = 0;       // an arrow head at the end of each traverse; only with the traverses
    Colour colour;
};

// The pen width of a line width index: 0 to 4 give 1, 2, 4, 6, 10; any other 1.
int SheetPictureLineWidth(int index);

// One overlay label: its text at the centre of a copy of a layout.
struct SheetPictureLabel {
    String text;
    Point3 at;
    int32_t layout = 0;
    int32_t copy = 0;
};

// The overlay labels of the sheet by the settings' mode, before the conditional test; none for mode 0.
std::vector<SheetPictureLabel> CollectSheetPictureLabels(Sheet& sheet, const SheetPictureSettings& settings);

class SheetPicture : public ViewTransform {
public:
    // The settings are copied; none: the defaults.
    SheetPicture(Sheet* sheet, const SheetPictureSettings* settings);

    // The screen rectangle of the sheet's outline extent; empty without a context, a sheet, an outline or
    // a built part list (nothing is drawn then).
    IntRect DrawSheet(DrawContext* context, const IntRect& pixelRect);

    Sheet* sheet;   // not owned
    SheetPictureSettings settings;

    // What the last DrawSheet drew, for the callers that lay out around it: the labels drawn and the
    // number of further strip copies outlined.
    std::vector<String> drawnLabels;
    int32_t copiesDrawn = 0;
};

// The background of a sheet in the nest windows: the usable area, the margins around it, the outline, the
// placed parts in their tool colours and the areas already used on a remnant. Colours come from the colour
// table by key ("NC_SH", "TC_CT_O", "NC_UR") until setColours gives three of the caller's.
class SheetAreaPainter : public ViewTransform {
public:
    // background: the colour of the margins outside the usable area, or none.
    SheetAreaPainter(Sheet* sheet, bool showUsedRemnant, const Colour* background);

    void setColours(Colour area, Colour outline, Colour used);
    // Fits the world box into the rectangle and draws the area and the outline; answers the world box of
    // the whole rectangle.
    Extent drawArea(DrawContext* context, const IntRect& pixelRect, const Extent& worldBox);
    // The rip, the parts within the rectangle (none: all) and the used remnant areas, in the transform of
    // the last drawArea.
    void drawParts(DrawContext* context, const IntRect* pixelRect);

    Sheet* sheet;   // not owned
    bool hasBackground = false;
    Colour background;
    int32_t showUsedRemnant = 0;
    int32_t useColourTable = 1;
    Colour areaColour;
    Colour outlineColour;
    Colour usedColour;
};
