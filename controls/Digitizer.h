#pragma once
// A digitizer tablet with a printed paper template: pressing the pen in a template field types keys or
// runs a handler of the window that owns the template, one field can act as a mouse pad, and presses
// outside every field reach the pen operations. The template is calibrated by two pen presses on its
// corners; positions are millimetres on the template with the origin at its lower left.

#include "controls/Wintab.h"
#include "foundation/DynPtrArray.h"
#include "foundation/MessageTarget.h"
#include "foundation/Point3.h"
#include "foundation/String.h"

class TabletCalibrationDialog;
class TextOutputWindow;
class Window;

// A template field that types a key (virtual-key code 0: none) repeat times for one press.
class KeyRegion {
public:
    KeyRegion(const Extent& area, int virtualKey, int repeat);
    virtual ~KeyRegion() = default;
    // Types the key; an action field runs its handler first.
    virtual void fire(const Point3& point);

    Extent area;
    int virtualKey = 0;
    int repeat = 1;
    int scanCode = 0;
};

// Where the pen hit an action field: the position from the field's lower-left corner and the field's size,
// in millimetres. The handler's message record points to it (lParam).
struct TabletHit {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

class ActionRegion : public KeyRegion {
public:
    ActionRegion(const Extent& area, const HandlerEntry& handler, int virtualKey);
    void fire(const Point3& point) override;

    HandlerEntry handler;
};

class Digitizer : public MessageTarget {
public:
    // Without the tablet or its interface nothing opens; every operation then answers 0 or does nothing.
    explicit Digitizer(bool configureFirst);
    // Stops packets, closes the context, frees the regions.
    ~Digitizer() override;

    // A press, a release or a move outside every field while events are enabled; the point in template
    // millimetres, the button as the tablet numbers it.
    virtual void onPenDown(const Point3& point, int button);
    virtual void onPenUp(const Point3& point, int button);
    virtual void onPenMove(const Point3& point, int button);

    bool isOpen() const { return context != nullptr; }
    void setTemplateArea(double originX, double originY, double width, double height);
    // A field given with y measured from the top of the template, as printed, in the template's own
    // coordinates (origin at the lower left).
    Extent templateExtent(double x, double y, double width, double height) const;

    // Fields and the mouse pad are added only once the template is calibrated; each answers 1 when added.
    template <class T, class U>
    int addActionRegion(T* target, int (U::*handler)(WindowMessage&), double x, double y, double width,
                        double height, int virtualKey = 0)
    {
        return addRegion(new ActionRegion(templateExtent(x, y, width, height),
                                          HandlerEntry::make(target, handler, 0, -1, 0, nullptr), virtualKey));
    }
    int addKeyRegion(int virtualKey, double x, double y, double width, double height, int repeat);
    int setMappingArea(double x, double y, double width, double height);
    // Removes every field and the mouse pad (a template laid out afresh).
    void clearRegions();
    // Answers the previous setting.
    int setEventsEnabled(int on);
    // Presses and releases, for each character, the key whose virtual-key code is the character's code.
    static void typeText(const char* text);

    // Runs the calibration dialog: the first press sets the origin corner, the second the far corner. A
    // cancelled calibration changes nothing. Answers calibrated.
    int calibrate(int flag);
    // The counts per millimetre from the two corners; false when the far corner is closer than half the
    // expected span to the origin on either axis (a second press on the first corner, a slip of the pen),
    // so that the tablet never counts as calibrated with nonsense.
    static bool countsFromCorners(const Point3& origin, const Point3& corner, const Point3& expectedSpan,
                                  double width, double height, Point3& countsPerMm);
    // The far corner's expected distance from the origin, in counts, from the device's resolution.
    Point3 expectedSpan() const;

    void startPackets();
    void stopPackets();
    // Sets up the tablet's cursors (logical buttons 1 and 2, left and right click) through the interface's
    // manager; answers the number of cursors set up.
    int configure(int flag);

    // The restart the device configuration may ask for; tests replace it. Answers the previous one.
    using RestartFunction = void (*)();
    static RestartFunction setRestartFunction(RestartFunction restart);

    // State, readable by the owner's template code and the tests.
    bool isCalibrated() const { return calibrated; }
    bool isMapping() const { return mapping; }
    int eventsOn() const { return eventsEnabled; }
    const Point3& countsPerMillimetre() const { return countsPerMm; }
    const Point3& templateSizeMm() const { return templateSize; }
    int regionCount() const { return regions.count(); }
    const KeyRegion* region(int index) const { return regions.at(index); }
    const Extent& mouseArea() const { return mappingArea; }
    const String& status() const { return lastStatus; }
    int templateTypeCount() const { return templateTypes; }
    int chosenTemplateType() const { return templateType; }
    void setTemplateTypes(int count) { templateTypes = count; }

    // A pen press that reached the calibration dialog (the packet handler's part; tests drive it too).
    void calibrationPress(const Point3& raw);
    // A panel that shows each packet (raw counts, millimetres, event and field), taken over; null: none.
    void setTrace(TextOutputWindow* window);
    TextOutputWindow* traceWindow() const { return trace; }

private:
    int addRegion(KeyRegion* region);
    int onPacket(WindowMessage& m);
    int onProximity(WindowMessage& m);
    void resetInputArea();
    bool rawInInputArea(const Point3& raw) const;
    // The field the point lies in on the template, or null.
    KeyRegion* regionAt(const Point3& point) const;

    wintab::Context context = nullptr;
    wintab::Axis axisX{};
    wintab::Axis axisY{};
    wintab::LogicalContext logical{};
    Window* owner = nullptr;                       // the application's main window (not owned)
    DynPtrArray<KeyRegion> regions;                // owning, in the order added
    bool mapping = false;
    Point3 templateOrigin{10, 10};
    Point3 templateSize{265, 190};
    Point3 countsPerMm{1, 1};
    Point3 calibrationOrigin;
    Point3 calibrationCorner;
    Extent mappingArea;
    TabletCalibrationDialog* calibration = nullptr; // while calibrating (not owned)
    int templateTypes = 1;
    int templateType = 0;
    bool calibrated = false;
    int eventsEnabled = 0;
    bool packetsOn = false;
    String lastStatus;
    TextOutputWindow* trace = nullptr;             // owned
};
