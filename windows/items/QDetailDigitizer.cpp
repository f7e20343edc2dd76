/*
 * Turns presses on the tablet into edits of the item quantities window. setUpLayout binds the
 * template's areas to handlers; a handler may write into the focused editor, type a number, run a
 * window command or change the pane. Pen presses reach onPenDown and feed the same write methods
 * as the rulers. The handlers share the measuring state and currentPane, so commandCell and
 * onNextField, which move the focus, also restart the measurement.
 */
#include "windows/items/QDetailDigitizer.h"

#include "database/Database.h"
#include "database/Setup.h"
#include "windows/items/DigitizerScaleDialog.h"
#include "windows/items/QDetailWindow.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool ImperialUnits()
{
    return GetDatabase().setup().unitSystem != 0;
}

// The hit travels as an address in lParam, so only messages that carry a TabletHit there may reach
// this. The reference is borrowed and must not be kept after the handler returns.
const TabletHit& HitOf(WindowMessage& m)
{
    return *reinterpret_cast<const TabletHit*>(m.lParam);
}

}  // namespace

QDetailDigitizer::QDetailDigitizer(QDetailWindow* owner, bool configureFirst)
    : Digitizer(configureFirst), window(owner), measuring(ImperialUnits())
{
    setTemplateTypes(2);
    // Measuring waits for its switch on the template.
    setEventsEnabled(0);
}

int QDetailDigitizer::calibrate()
{
    if (isCalibrated())
        return 1;
    return recalibrate();
}

int QDetailDigitizer::recalibrate()
{
    // The switch is remembered across the dialog and put back whether or not calibration
    // succeeded; only success replaces the layout.
    const int measuringWas = eventsOn();
    const int done = Digitizer::calibrate(1);
    setEventsEnabled(measuringWas);
    // The chosen type counts from 0 and the layouts from 1: choice 0 lays out template 1, choice 1
    // template 2.
    if (done)
        setUpLayout(chosenTemplateType() + 1);
    return done;
}

void QDetailDigitizer::setUpLayout(int templateType)
{
    using Handler = int (QDetailDigitizer::*)(WindowMessage&);
    // The old regions go first; otherwise a second layout would lie over the first and a press
    // could hit an area of the wrong template.
    clearRegions();
    setTemplateArea(10, 10, 265, 190);
    const DigitizerTemplateLayout layout = QDetailTemplateLayout(templateType);
    for (const TemplateArea& a : layout.areas) {
        Handler handler = &QDetailDigitizer::onNothing;
        switch (a.action) {
        case TemplateAction::Ruler1: handler = &QDetailDigitizer::onRuler1; break;
        case TemplateAction::Ruler2: handler = &QDetailDigitizer::onRuler2; break;
        case TemplateAction::NumberGrid: handler = &QDetailDigitizer::onNumberGrid; break;
        case TemplateAction::Add: handler = &QDetailDigitizer::onAdd; break;
        case TemplateAction::Nothing: handler = &QDetailDigitizer::onNothing; break;
        case TemplateAction::ExtraOverOff: handler = &QDetailDigitizer::onExtraOverOff; break;
        case TemplateAction::ExtraOverOn: handler = &QDetailDigitizer::onExtraOverOn; break;
        case TemplateAction::MeasureOn: handler = &QDetailDigitizer::onMeasureOn; break;
        case TemplateAction::MeasureOff: handler = &QDetailDigitizer::onMeasureOff; break;
        case TemplateAction::CommandGrid1: handler = &QDetailDigitizer::onCommandGrid1; break;
        case TemplateAction::CommandGrid2: handler = &QDetailDigitizer::onCommandGrid2; break;
        case TemplateAction::Restart: handler = &QDetailDigitizer::onRestart; break;
        case TemplateAction::NextField: handler = &QDetailDigitizer::onNextField; break;
        }
        addActionRegion(this, handler, a.x, a.y, a.width, a.height, a.key);
    }
    // VkKeyScanA answers the virtual key in its low byte and the shift state in the high byte; the
    // mask keeps just the key.
    for (const TemplateKeyArea& k : layout.keys) {
        // The comma is wherever the keyboard layout puts it.
        const int key = k.key == CommaKey ? (VkKeyScanA(',') & 0xFF) : k.key;
        addKeyRegion(key, k.x, k.y, 15, 15, k.times);
    }
    if (layout.pointerArea)
        setMappingArea(layout.pointerX, layout.pointerY, layout.pointerWidth, layout.pointerHeight);
    // The stored pane and the window's focus are reset together, because number and add presses
    // are judged by currentPane, not by asking the window.
    currentPane = 0;
    if (window)
        window->focusDigitizerPane(0);
}

int QDetailDigitizer::fieldCode(HWND& editor) const
{
    editor = nullptr;
    return window ? window->digitizerField(editor) : 0;
}

void QDetailDigitizer::writeValue(double value)
{
    HWND editor = nullptr;
    if (fieldCode(editor) != 28 || !editor)
        return;
    char text[64] = {};
    GetWindowTextA(editor, text, sizeof text);
    // strtod reads an empty or non-numeric text as 0, so a first value is combined with 0. The add
    // flag decides the rest: with 1200 in the field, 300 gives 1500 when adding and 300 when
    // replacing.
    const double written = measuring.write(std::strtod(text, nullptr), value);
    std::snprintf(text, sizeof text, "%.10g", written);
    SetWindowTextA(editor, text);
}

void QDetailDigitizer::writeCount()
{
    HWND editor = nullptr;
    if (fieldCode(editor) != 29 || !editor)
        return;
    char text[64] = {};
    GetWindowTextA(editor, text, sizeof text);
    const double written = measuring.write(std::strtod(text, nullptr), 1);
    std::snprintf(text, sizeof text, "%.10g", written);
    SetWindowTextA(editor, text);
}

void QDetailDigitizer::ruler(const TabletHit& hit, int which)
{
    HWND editor = nullptr;
    const int code = fieldCode(editor);
    if (code == 28) {
        const double length = measuring.rulerLength(hit.x, TemplateRulerScale(which, measuring.imperial));
        measuring.last = length;
        writeValue(length);
    } else if (code == 29) {
        writeCount();
    }
    measuring.secondPoint = 0;
}

void QDetailDigitizer::onPenDown(const Point3& point, int)
{
    HWND editor = nullptr;
    const int code = fieldCode(editor);
    if (code == 28) {
        double length = 0;
        // measure answers false while it has no length to give, as after the first of two clicks;
        // the field is left alone then.
        if (measuring.measure(point.x, point.y, length))
            writeValue(length);
    } else if (code == 29) {
        writeCount();
    }
}

int QDetailDigitizer::onRuler1(WindowMessage& m)
{
    ruler(HitOf(m), 1);
    return 1;
}

int QDetailDigitizer::onRuler2(WindowMessage& m)
{
    ruler(HitOf(m), 2);
    return 1;
}

int QDetailDigitizer::onNumberGrid(WindowMessage& m)
{
    const TabletHit& hit = HitOf(m);
    const int n = NumberGridClick(hit.x, hit.y, hit.height, base);
    // A press that hits no number, or one made in pane 0, types nothing and leaves the last typed
    // text as it was.
    if (n > 0 && (currentPane == 1 || currentPane == 2)) {
        typed.format("%1i", n);
        typeText(typed.c_str());
        // The number chose a row of the job's items: its costs are what the estimator looks at next.
        if (currentPane == 2 && window)
            window->showJobItemCostDetails();
    }
    measuring.restart();
    return 1;
}

int QDetailDigitizer::onAdd(WindowMessage&)
{
    if (currentPane == 1 && window)
        window->runCommand(CmdQtyAdd);
    return 1;
}

int QDetailDigitizer::onNothing(WindowMessage&)
{
    return 1;
}

int QDetailDigitizer::onExtraOverOff(WindowMessage&)
{
    if (window)
        window->setExtraOverFromTablet(0);
    return 1;
}

int QDetailDigitizer::onExtraOverOn(WindowMessage&)
{
    if (window)
        window->setExtraOverFromTablet(1);
    return 1;
}

int QDetailDigitizer::onMeasureOn(WindowMessage&)
{
    setEventsEnabled(1);
    return 1;
}

int QDetailDigitizer::onMeasureOff(WindowMessage&)
{
    setEventsEnabled(0);
    return 1;
}

void QDetailDigitizer::commandCell(const TabletHit& hit, int grid)
{
    const int cell = CommandGridCell(hit.x, hit.y, hit.width, hit.height, grid == 2 ? 9 : 12);
    const int field = CommandGridField(grid, cell);
    // Pane cells are tested before the general field > 0 case, so they change currentPane rather
    // than focus a single field: QtyCellPane0 + 2 selects pane 2.
    if (field >= QtyCellPane0 && field <= QtyCellPane0 + 2) {
        currentPane = field - QtyCellPane0;
        if (window)
            window->focusDigitizerPane(currentPane);
    } else if (field > 0 && window) {
        window->focusDigitizerField(field);
    } else if (field == QtyCellScale) {
        DigitizerScaleDialog dialog(window, *this);
        dialog.run(1);
        window->updateStatusBar();
    }
    measuring.restart();
}

int QDetailDigitizer::onCommandGrid1(WindowMessage& m)
{
    commandCell(HitOf(m), 1);
    return 1;
}

int QDetailDigitizer::onCommandGrid2(WindowMessage& m)
{
    commandCell(HitOf(m), 2);
    return 1;
}

int QDetailDigitizer::onRestart(WindowMessage&)
{
    measuring.restart();
    return 1;
}

int QDetailDigitizer::onNextField(WindowMessage&)
{
    if (window)
        window->runCommand(CmdQtyNextField);
    // Points taken for the field just left must not become a length in the next one.
    measuring.restart();
    return 1;
}
