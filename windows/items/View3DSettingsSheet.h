#pragma once
// The page that edits a 3D view's settings (dialog 2006): the side the model is seen from, its switches,
// colours and annotation font; and the sheet that holds it for a 3D view window.

#include "controls/CaptionedDialog.h"
#include "controls/PropertySheet.h"
#include "foundation/Colour.h"
#include "framework/FontDescription.h"

class View3DSettings;
struct HBRUSH__;
class View3DWindow;

// What the page's controls hold.
struct View3DPageChoices {
    int view = 0;          // radio index: 0 front, 1 side, 2 top, 3 free
    int opposite = 0;
    int rotate = 0;
    int annotate = 1;
    int lines = 1;
    int faces = 1;
    int solid = 0;         // radio index: 0 solid faces, 1 see-through
    Colour colours[5];     // background, lines, faces, text, dimension lines
    FontDescription font;
};

// The controls' values of a record (rotate from the window's running state).
View3DPageChoices View3DChoicesOf(const View3DSettings& settings, bool rotating);
// OK: the colours and font always; unless coloursOnly the switches and the view through setViewCode (so
// an unchanged view keeps the user's rotations); lines come back on when lines and faces were both off.
void ApplyView3DChoices(View3DSettings& settings, const View3DPageChoices& choices, bool coloursOnly);

class View3DSettingsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2006;
    enum : int {
        ItemDraw = 2501, ItemSolid = 2502, ItemSeeThrough = 2503, ItemFront = 2504, ItemFree = 2507,
        ItemBackColour = 2508, ItemLineColour = 2509, ItemFaceColour = 2510, ItemFont = 2511,
        ItemBackSwatch = 2512, ItemLineSwatch = 2513, ItemFaceSwatch = 2514, ItemTextSwatch = 2515,
        ItemOpposite = 2516, ItemViewGroup = 2522, ItemRotate = 2529, ItemFaces = 2531, ItemDimColour = 2539,
        ItemDimSwatch = 2538, ItemAnnotate = 2540, ItemDrawGroup = 2521, ItemColourGroup = 2527
    };

    // On a window's settings (the rotate box follows the window), or on a bare record.
    View3DSettingsPage(PropertySheet* sheet, View3DWindow* window, bool coloursOnly);
    View3DSettingsPage(PropertySheet* sheet, View3DSettings* settings, bool coloursOnly);
    ~View3DSettingsPage() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onColourButton(WindowMessage& m);
    int onFontButton(WindowMessage& m);
    int onSwatchDraw(WindowMessage& m);

    View3DPageChoices choices;

private:
    void paintSwatch(int item);

    View3DWindow* window;       // not owned; none for a bare record
    View3DSettings* settings;   // not owned
    bool coloursOnly;
    HBRUSH__* swatchBrushes[5] = {};   // owned: the swatches' colours
    unsigned long swatchMade[5] = {};
};

class View3DSettingsSheet : public PropertySheet {
public:
    View3DSettingsSheet(View3DWindow* window, bool coloursOnly);

    View3DSettingsPage* page = nullptr;   // the sheet's
};
