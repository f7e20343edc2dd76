/*
 * Shows an item's 3D model in a panel, turns it by timer or mouse, and exports it as DXF or
 * bitmap. showItem() sets the item and the view settings, applyRotation() clones the item's model
 * and turns the clone by the angles in the settings, and paint() draws that clone through a back
 * buffer. The timer, the drag and the settings sheet all change the same settings record and then
 * call applyRotation(). Items with a fixed model are shown flat from one side and neither drag nor
 * rotate. A separate function makes small list pictures without a window.
 */
#include "windows/items/View3DWindow.h"

#include "controls/InputDialog.h"
#include "foundation/CommonTexts.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/ProgramPaths.h"
#include "framework/Application.h"
#include "framework/Bitmap.h"
#include "framework/BitmapDisplay.h"
#include "framework/CommonDialogs.h"
#include "framework/DrawContext.h"
#include "framework/GdiObject.h"
#include "framework/Menu.h"
#include "framework/MessageBox.h"
#include "framework/Timer.h"
#include "items/model/Item.h"
#include "items/model/Pattern3d.h"
#include "items/model/View3DSettings.h"
#include "jobs/JobItem.h"
#include "windows/items/DetailWindowModes.h"
#include "windows/items/View3DSettingsSheet.h"

#include <windows.h>

#include <cmath>

namespace {

constexpr int MsgMakePicture = 1931;
constexpr int MsgViewSettings = 264;
constexpr int MsgSaveDxf = 1178;
constexpr int MsgSaveDxfAlternative = 3493;
constexpr int MsgSaveBitmap = 3615;


constexpr unsigned RotationInterval = 100;
constexpr double RotationStep = 5;
constexpr int PictureSide = 64;
constexpr int FixedPictureWidth = 200;
constexpr int FixedPictureHeight = 197;
constexpr int SmallestPictureSize = 16;
constexpr int LargestPictureSize = 4096;
constexpr int SuggestedBitmapSize = 165;
constexpr int RoundCategory = 4;

// The model's connector solids are its alternative form.
constexpr int AlternativeModelBit = 0x2;

// fmod keeps the sign of its first argument, so a negative rest is moved up by a full circle: 365
// becomes 5 and -30 becomes 330.
double IntoCircle(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0 ? degrees + 360.0 : degrees;
}

}  // namespace

// 0 asks for the default side, which makePicture turns into 64 pixels; 1 to 15 and anything above
// 4096 are refused.
bool IsPictureSizeAllowed(int size)
{
    return size == 0 || (size >= SmallestPictureSize && size <= LargestPictureSize);
}

bool AutoRotateTickTurns(bool rotateAlways, bool paused, bool mainWindowEnabled, bool applicationActive)
{
    return rotateAlways || (!paused && mainWindowEnabled && applicationActive);
}

// Returns a new bitmap that the caller must delete, or null when there is no model, the size is 0
// or less, the bitmap cannot be made or the picture stays blank.
Bitmap* MakeItemModelPicture(Item& item, int size)
{
    if (!item.model || size <= 0)
        return nullptr;
    const bool fixed = ItemHasFixedModel(&item);
    View3DSettings view(fixed ? ViewFront : ViewFree);
    // Pure white matters: the scan at the end takes a byte other than 255 as a sign that something
    // was drawn.
    view.backColour = Colour(255, 255, 255);
    view.lineColour = Colour(0, 0, 128);
    view.faceColour = Colour(0, 255, 255);
    view.annotate = 0;
    view.pictureMode = 1;
    view.itemDrawFlag = item.category() == RoundCategory ? 0 : item.drawsLinesInFlatViews();
    // Turning a clone leaves the item's own model as it was.
    std::unique_ptr<Pattern3d> model(item.model->clone());
    if (!model)
        return nullptr;
    if (!fixed)
        model->rotateAll(30, 30, 30);
    const IntPoint bitmapSize(size, size);
    // A DIB is used because its pixels can be read directly afterwards.
    Bitmap* picture = Bitmap::constructDib(bitmapSize);
    if (!picture || !picture->hbitmap()) {
        delete picture;
        return nullptr;
    }
    BitmapDisplay display(picture, nullptr);
    display.begin();
    Brush background(view.backColour);
    display.fillRect(IntRect(0, 0, size, size), &background);
    display.end();
    view.drawTarget = &display;
    const IntRect area(0, 0, size, size);
    model->draw(view, &area);
    view.drawTarget = nullptr;
    display.setBitmap(nullptr);   // the picture is the caller's
    // A model that draws nothing (an item whose parts come later) leaves the list its item icon.
    GdiFlush();
    // GDI may batch drawing calls; the flush above completes them before the bits are read.
    DIBSECTION section{};
    bool drawn = false;
    if (GetObject(picture->hbitmap(), sizeof(section), &section) == sizeof(section) && section.dsBm.bmBits) {
        const auto* bytes = static_cast<const unsigned char*>(section.dsBm.bmBits);
        for (int row = 0; row < section.dsBm.bmHeight && !drawn; ++row) {
            // Rows lie bmWidthBytes apart, padding included: in a 24-bit bitmap a row of 5 pixels
            // has 15 bytes of colour in 16, and the scan stops after the 15.
            const unsigned char* at = bytes + size_t(row) * size_t(section.dsBm.bmWidthBytes);
            for (int i = 0; i < section.dsBm.bmWidth * 3 && !drawn; ++i)
                drawn = at[i] != 255;
        }
    }
    if (!drawn) {
        delete picture;
        return nullptr;
    }
    return picture;
}

View3DWindow::View3DWindow(Window* parent, LayoutRule* rule, unsigned style, intptr_t ownerData,
                           const char* picturePath, int viewNumber, Item* shown, bool rotateAlways)
    : Panel(parent, rule, style, 0), ownerData(ownerData), picturePath(picturePath ? picturePath : ""),
      number(viewNumber), rotateAlways(rotateAlways)
{
    viewSettings = std::make_unique<View3DSettings>(nullptr, nullptr, viewNumber, 0);
    showItem(shown, nullptr, false, false);
}

View3DWindow::~View3DWindow()
{
    // The timer calls back with this window as its owner, so it is stopped before the members go.
    if (rotationTimer)
        rotationTimer->stop();
}

// Null is accepted for shown, which leaves the view without a model, and for newPicturePath, which
// keeps the present path. The item pointer is kept and used later, so the item must live as long
// as it is shown.
void View3DWindow::showItem(Item* shown, const char* newPicturePath, bool rereadSettings, bool redraw)
{
    if (newPicturePath)
        picturePath = newPicturePath;
    if (rereadSettings)
        viewSettings->read();
    autoRotating = viewSettings->autoRotate != 0;
    item = shown;
    if (item) {
        fixedModel = ItemHasFixedModel(item);
        viewSettings->itemDrawFlag = item->drawsLinesInFlatViews();
    } else {
        fixedModel = false;
        viewSettings->itemDrawFlag = 1;
    }
    if (fixedModel) {
        // A fixed model overrides what the record holds, so this must follow read(): view number 2
        // shows the side, 3 the top and any other the front, unturned and without automatic
        // rotation.
        viewSettings->viewCode = number == 2 ? ViewSide : number == 3 ? ViewTop : ViewFront;
        viewSettings->xRotation = viewSettings->yRotation = viewSettings->zRotation = 0;
        viewSettings->drawLines = 1;
        viewSettings->annotate = 1;
        autoRotating = false;
    }
    applyRotation(redraw);
    startOrStopTimer();
}

void View3DWindow::applyRotation(bool redraw)
{
    // Each call starts from a fresh clone and applies the total angles, so turns do not pile up in
    // the model: after two ticks from 0 the new clone is turned once by 10 degrees.
    model.reset(item && item->model ? item->model->clone() : nullptr);
    if (model && !fixedModel)
        model->rotateAll(viewSettings->xRotation, viewSettings->yRotation, viewSettings->zRotation);
    if (redraw && handle()) {
        invalidate(nullptr, false);
        update();
    }
}

void View3DWindow::startOrStopTimer()
{
    if (autoRotating) {
        // The timer is made on first need and then kept; the isRunning test lets this be called
        // repeatedly without starting it twice.
        if (!rotationTimer)
            rotationTimer = std::make_unique<Timer>(this, &View3DWindow::onTimer, RotationInterval);
        if (!rotationTimer->isRunning())
            rotationTimer->start();
    } else if (rotationTimer) {
        rotationTimer->stop();
    }
}

int View3DWindow::onTimer(void* owner)
{
    static_cast<View3DWindow*>(owner)->rotationTick();
    return 1;
}

bool View3DWindow::rotationTick()
{
    Application* app = TheApp();
    const bool enabled = !app || app->mainWindowEnabled();
    const bool active = !app || app->isActive();
    // A refused tick leaves the timer running, so the rotation resumes by itself once the
    // conditions hold again.
    if (!AutoRotateTickTurns(rotateAlways, paused, enabled, active))
        return false;
    viewSettings->xRotation = IntoCircle(viewSettings->xRotation + RotationStep);
    viewSettings->yRotation = IntoCircle(viewSettings->yRotation + RotationStep);
    viewSettings->zRotation = IntoCircle(viewSettings->zRotation + RotationStep);
    applyRotation(true);
    return true;
}

void View3DWindow::dragBy(int dx, int dy)
{
    if (fixedModel || viewSettings->viewCode != ViewFree)
        return;
    IntRect client;
    clientRect(client);
    // At least 1, as both sizes are divisors below. A drag across the whole client area is one
    // turn: 50 pixels down in a height of 200 adds 90 degrees to xRotation.
    const int w = client.width() > 0 ? client.width() : 1;
    const int h = client.height() > 0 ? client.height() : 1;
    viewSettings->xRotation += double(dy) / h * 360.0;
    viewSettings->yRotation -= double(dx) / w * 360.0;
    applyRotation(true);
}

void View3DWindow::drawModel(DrawContext& target, View3DSettings& view, const IntPoint& size)
{
    target.begin();
    Brush background(view.backColour);
    target.fillRect(IntRect(0, 0, size.x, size.y), &background);
    target.end();
    if (!model)
        return;
    view.drawTarget = &target;
    const IntRect area(0, 0, size.x, size.y);
    model->draw(view, &area);
    // The window's settings outlive the target, since the back display is replaced on a resize, so
    // no pointer to it is left behind.
    view.drawTarget = nullptr;
}

int View3DWindow::onSize(WindowMessage&)
{
    invalidate(nullptr, false);
    return 0;
}

int View3DWindow::onEraseBackground(WindowMessage&)
{
    return 1;   // the back buffer covers everything
}

int View3DWindow::paint(WindowMessage&)
{
    DrawContext* dc = drawContext();
    if (!dc)
        return 0;
    IntRect client;
    clientRect(client);
    const IntPoint size(client.width(), client.height());
    if (size.x <= 0 || size.y <= 0)
        return 1;
    if (!backDisplay || backSize.x != size.x || backSize.y != size.y) {
        // The display owns the bitmap it draws into.
        backDisplay.reset();
        Bitmap* buffer = Bitmap::constructCompatible(size, dc);
        // backDisplay is empty at this point, so the next paint tries again.
        if (!buffer)
            return 1;
        backDisplay = std::make_unique<BitmapDisplay>(buffer, dc);
        backSize = size;
    }
    drawModel(*backDisplay, *viewSettings, size);
    backDisplay->begin();
    backDisplay->blitTo(dc, IntRect(0, 0, size.x, size.y), IntRect(0, 0, size.x, size.y), SRCCOPY);
    backDisplay->end();
    return 1;
}

int View3DWindow::onButtonDown(WindowMessage& m)
{
    if (m.message != WM_LBUTTONDOWN || fixedModel)
        return 0;
    dragging = true;
    lastMouse = IntPoint(short(LOWORD(m.lParam)), short(HIWORD(m.lParam)));
    SetCapture(handle());
    return 1;
}

int View3DWindow::onMouseMove(WindowMessage& m)
{
    if (!dragging)
        return 0;
    // The casts restore the sign: while the mouse is captured, a position 5 pixels left of the
    // window arrives as 65531 and becomes -5.
    const IntPoint now(short(LOWORD(m.lParam)), short(HIWORD(m.lParam)));
    dragBy(now.x - lastMouse.x, now.y - lastMouse.y);
    lastMouse = now;
    return 1;
}

int View3DWindow::onButtonUp(WindowMessage& m)
{
    if (!dragging || m.message != WM_LBUTTONUP)
        return 0;
    // Applies the last stretch of the drag; it has to run before dragging is cleared, or
    // onMouseMove would ignore it.
    onMouseMove(m);
    dragging = false;
    ReleaseCapture();
    return 1;
}

int View3DWindow::onContextMenu(WindowMessage&)
{
    PopupMenu menu(this, Window::cursorPos());
    menu.appendText(DictionaryText(MsgMakePicture), CmdView3DMakePicture);
    menu.appendSeparator();
    menu.appendText(DictionaryText(MsgViewSettings), CmdView3DSettings);
    if (exportAllowed) {
        menu.appendSeparator();
        menu.appendText(DictionaryText(MsgSaveDxf), CmdView3DSaveDxf);
        if (item && item->refinesModelFaces())
            menu.appendText(DictionaryText(MsgSaveDxfAlternative), CmdView3DSaveDxfAlternative);
        menu.appendText(DictionaryText(MsgSaveBitmap), CmdView3DSaveBitmap);
    }
    const int chosen = menu.track(true, 0);
    if (chosen) {
        WindowMessage command;
        WindowMessage::command(command, 0, chosen, 0);
        onCommand(command);
    }
    return 1;
}

int View3DWindow::onCommand(WindowMessage& m)
{
    switch (LOWORD(m.wParam)) {
    case CmdView3DMakePicture: makePicture(false, 0); return 1;
    case CmdView3DSettings: runSettings(); return 1;
    case CmdView3DSaveDxf: saveDxf(false); return 1;
    case CmdView3DSaveDxfAlternative: saveDxf(true); return 1;
    case CmdView3DSaveBitmap: saveBitmap(); return 1;
    default: return Panel::onCommand(m);
    }
}

void View3DWindow::runSettings()
{
    View3DSettingsSheet sheet(this, fixedModel);
    sheet.run(1);
    if (!sheet.allAccepted())
        return;
    // The accepted sheet has already written into viewSettings, so the running state is taken from
    // there again. A fixed model is left out, as it does not rotate.
    if (!fixedModel) {
        autoRotating = viewSettings->autoRotate != 0;
        startOrStopTimer();
    }
    viewSettings->write();
    applyRotation(true);
}

void View3DWindow::saveDxf(bool alternative)
{
    String folder;
    ProgramPaths::pathString(folder, PathDxf);
    folder.append("\\");
    const char* filters[] = {"DXF (*.DXF)", "*.DXF", nullptr};
    SaveFileDialog dialog(this, "Save 3D Model As", folder.c_str(), filters);
    if (!dialog.chosen || !model || !item)
        return;
    String path(dialog.fileName());
    ChangeExtension(".DXF", path);
    // The item is rebuilt in its alternative form just for the export, and applyRotation(false)
    // fetches that model without redrawing. The matching block below brings back the plain form
    // whether or not the file was saved.
    if (alternative && item->refinesModelFaces()) {
        item->stateBits |= AlternativeModelBit;
        item->buildModel(0, 0);
        applyRotation(false);
    }
    // The file gets the turned clone, so the current rotation is part of it.
    if (model && !model->saveDxf(path.c_str())) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, path.c_str(), DictionaryText(TextCannotOpen), MB_ICONWARNING);
    }
    if (alternative && item->refinesModelFaces()) {
        item->stateBits &= ~AlternativeModelBit;
        item->buildModel(0, 0);
        applyRotation(true);
    }
}

void View3DWindow::saveBitmap()
{
    int size = SuggestedBitmapSize;
    for (;;) {
        InputDialog ask(this, "Bitmap Size", "Enter pixel size for bitmap", &size, 0, LargestPictureSize, 0);
        ask.run(1);
        if (!ask.accepted)
            return;
        // An entry of 10 beeps and asks again; 0 passes and gives the 64-pixel default.
        if (IsPictureSizeAllowed(size))
            break;
        MessageBeep(MB_ICONWARNING);
    }
    String name;
    if (item && item->owner)
        if (auto* jobItem = dynamic_cast<JobItem*>(item->owner))
            name = jobItem->itemName;
    const char* filters[] = {"BMP (*.BMP)", "*.BMP", nullptr};
    SaveFileDialog dialog(this, "Save As", name.c_str(), filters);
    if (!dialog.chosen)
        return;
    String chosen(dialog.fileName());
    ChangeExtension(".BMP", chosen);
    // makePicture writes to picturePath, so the chosen file takes its place for one call and the
    // window's own path is put back afterwards.
    const String kept(picturePath);
    picturePath = chosen;
    makePicture(false, size);
    picturePath = kept;
}

// Returns 1 when the file was written, 0 when the window has no path, and -1 for a refused size or
// a failure. With report set, a failure to make or write the picture shows a message; a refused
// size does not. fixedSize gives 200 by 197 whatever the size.
int View3DWindow::makePicture(bool fixedSize, int size, bool report)
{
    if (picturePath.isEmpty())
        return 0;
    if (!fixedSize && !IsPictureSizeAllowed(size))
        return -1;
    const IntPoint bitmapSize = fixedSize ? IntPoint(FixedPictureWidth, FixedPictureHeight)
                                          : IntPoint(size ? size : PictureSide, size ? size : PictureSide);
    std::unique_ptr<Bitmap> picture(Bitmap::constructCompatible(bitmapSize, drawContext()));
    int written = 0;
    if (picture) {
        // The picture gets its own copy of the settings, so the flags changed below do not reach
        // the view on screen.
        View3DSettings copy(nullptr, viewSettings.get(), number, viewSettings->itemDrawFlag);
        copy.pictureMode = size == 0 ? 1 : 0;
        if (item && item->category() == RoundCategory)
            copy.itemDrawFlag = 0;
        {
            BitmapDisplay display(picture.get(), drawContext());
            drawModel(display, copy, bitmapSize);
            display.setBitmap(nullptr);   // the picture is ours again
        }
        written = picture->saveAs(picturePath.c_str(), fixedSize ? 4 : 0);
    }
    if (written)
        return 1;
    if (report) {
        MessageAnswer answer;
        ShowMessageBox(answer, this, picturePath.c_str(), DictionaryText(TextCannotOpen), MB_ICONWARNING);
    }
    return -1;
}
