#pragma once
// The panel that shows one item's 3D model with the settings of its view number (section "View<N>" of
// BRX.INI): dragged round in the free view, turning by itself when asked, and with a context menu for the
// settings, DXF exports, a bitmap of the view and the item's picture.

#include "controls/Panel.h"
#include "foundation/String.h"

#include <memory>

class Bitmap;
class BitmapDisplay;
class Item;
class Pattern3d;
class Timer;
class View3DSettings;

enum : int {
    CmdView3DMakePicture = 3821,
    CmdView3DSettings = 3822,
    CmdView3DSaveDxf = 3823,
    CmdView3DSaveDxfAlternative = 3825,
    CmdView3DSaveBitmap = 3843,
};

// Picture sizes a bitmap can be made at: 0 (the item picture's 64 x 64) or 16 to 4096 pixels a side.
bool IsPictureSizeAllowed(int size);
// Whether an auto-rotation tick turns the model.
bool AutoRotateTickTurns(bool rotateAlways, bool paused, bool mainWindowEnabled, bool applicationActive);
// The picture a catalogue item keeps beside its file, drawn without a window: its built model turned 30
// degrees about each axis (a fixed model from the front), size x size on white in the picture colours,
// without annotations. Null when the item has no model or its model draws nothing.
Bitmap* MakeItemModelPicture(Item& item, int size);

class View3DWindow : public Panel {
public:
    View3DWindow(Window* parent, LayoutRule* rule, unsigned style, intptr_t ownerData, const char* picturePath,
                 int viewNumber, Item* item, bool rotateAlways);
    ~View3DWindow() override;

    // Takes the picture path when given, re-reads the settings when asked, and shows the item afresh.
    void showItem(Item* shown, const char* newPicturePath, bool rereadSettings, bool redraw);
    // The item's model cloned again and, unless it is fixed, turned by the settings.
    void applyRotation(bool redraw);
    void pause() { paused = true; }
    void resume() { paused = false; }
    // Draws the view into a bitmap written to the picture path: 200 x 197 at 4 bits with fixedSize, else
    // size x size (64 for 0). Answers 1 written, 0 nothing to write (no path), -1 the file could not be
    // written (told to the user when report is set).
    int makePicture(bool fixedSize, int size, bool report = true);
    // One tick of the rotation timer; answers whether the model turned.
    bool rotationTick();
    // The drag of the left button from one client point to another, as the mouse gives it.
    void dragBy(int dx, int dy);

    View3DSettings& settings() const { return *viewSettings; }
    Item* shownItem() const { return item; }
    bool isFixedModel() const { return fixedModel; }
    bool isAutoRotating() const { return autoRotating; }
    const String& picture() const { return picturePath; }
    Pattern3d* shownModel() const { return model.get(); }
    int viewNumber() const { return number; }
    intptr_t ownerData;
    bool exportAllowed = true;

    int onSize(WindowMessage& m) override;
    int paint(WindowMessage& m) override;
    int onEraseBackground(WindowMessage& m) override;
    int onMouseMove(WindowMessage& m) override;
    int onButtonDown(WindowMessage& m) override;
    int onButtonUp(WindowMessage& m) override;
    int onContextMenu(WindowMessage& m) override;
    int onCommand(WindowMessage& m) override;
    using Panel::onCommand;

    // The commands of the context menu (also for the owner and tests).
    void runSettings();
    void saveDxf(bool alternative);
    void saveBitmap();

private:
    static int onTimer(void* owner);
    void startOrStopTimer();
    // Draws the model into the context with the given settings, filling the area with the background.
    void drawModel(DrawContext& target, View3DSettings& view, const IntPoint& size);

    std::unique_ptr<View3DSettings> viewSettings;
    Item* item = nullptr;                  // not owned
    std::unique_ptr<Pattern3d> model;      // the turned clone
    String picturePath;
    int number;
    bool fixedModel = false;
    bool rotateAlways;
    bool autoRotating = false;
    bool paused = false;
    bool dragging = false;
    IntPoint lastMouse;
    std::unique_ptr<Timer> rotationTimer;
    std::unique_ptr<BitmapDisplay> backDisplay;   // with its bitmap, the back buffer
    IntPoint backSize;
};
