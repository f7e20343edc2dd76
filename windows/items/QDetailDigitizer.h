#pragma once
// The item quantities window's digitizer: the printed template's rulers, number grid, command grids, key pad,
// switches and pointer area over the tablet, and measuring on a drawing laid on it. Two pen clicks give a
// scaled, rounded length written into the focused dimension; a counting field adds one per click.

#include "controls/Digitizer.h"
#include "foundation/String.h"
#include "windows/items/DigitizerTemplate.h"

class QDetailWindow;
struct HWND__;
typedef HWND__* HWND;

class QDetailDigitizer : public Digitizer {
public:
    QDetailDigitizer(QDetailWindow* owner, bool configureFirst);

    // Measuring: a press outside every field while measuring mode is on.
    void onPenDown(const Point3& point, int button) override;
    void onPenUp(const Point3&, int) override {}
    void onPenMove(const Point3&, int) override {}

    // Calibrates when not calibrated yet (two template types) and lays out the chosen type's template;
    // answers the calibration state.
    int calibrate();
    // The calibration dialog again, then the chosen type's layout; answers whether it succeeded.
    int recalibrate();
    // Removes every field and adds those of template type 1 or 2.
    void setUpLayout(int templateType);

    DigitizerMeasure& measure() { return measuring; }
    int pane() const { return currentPane; }
    int numberBase() const { return base; }
    // The digits the number grid typed last (what the tests look at).
    const String& typedText() const { return typed; }

private:
    // The focused dimension (28) or count (29) takes a value: replaced or added by the add flag.
    void writeValue(double value);
    void writeCount();
    int fieldCode(HWND& editor) const;
    void ruler(const TabletHit& hit, int which);

    int onRuler1(WindowMessage& m);
    int onRuler2(WindowMessage& m);
    int onNumberGrid(WindowMessage& m);
    int onAdd(WindowMessage& m);
    int onNothing(WindowMessage& m);
    int onExtraOverOff(WindowMessage& m);
    int onExtraOverOn(WindowMessage& m);
    int onMeasureOn(WindowMessage& m);
    int onMeasureOff(WindowMessage& m);
    int onCommandGrid1(WindowMessage& m);
    int onCommandGrid2(WindowMessage& m);
    int onRestart(WindowMessage& m);
    int onNextField(WindowMessage& m);
    void commandCell(const TabletHit& hit, int grid);

    QDetailWindow* window;   // not owned
    DigitizerMeasure measuring;
    int base = 0;
    int currentPane = 0;
    String typed;
};
