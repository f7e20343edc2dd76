#pragma once
// The job information form as the user designed it ("jobinfo.brx" in the working folder): its size, its
// background (a colour or a bitmap) and its items, each a rectangle in dialog units showing one report
// field of the job with a text style. The form's live controls are built from it, bound to the members of
// the job that the report field of the same id reads; they store into the job only when asked.

#include "foundation/Archive.h"
#include "foundation/Colour.h"
#include "foundation/DynPtrArray.h"
#include "foundation/IntGeometry.h"
#include "foundation/String.h"

#include <windows.h>

#include <cstdint>
#include <vector>

class Control;
class FieldElement;
class FilterTerm;
class Font;
class Job;
class ToolTip;
class Window;

// A file of the working folder, where the form, the company details and the print set-up are kept.
String WorkingFolderFile(const char* name);

// Handle codes of an item under a point.
enum : int {
    JobInfoHitNone = 0, JobInfoHitLeft = 1, JobInfoHitTopLeft = 2, JobInfoHitTop = 3, JobInfoHitTopRight = 4,
    JobInfoHitRight = 5, JobInfoHitBottomRight = 6, JobInfoHitBottom = 7, JobInfoHitBottomLeft = 8,
    JobInfoHitMove = 10
};
// The handle code of a pixel point for an item's pixel rectangle: edges count within 4 pixels.
int JobInfoHitCode(const IntRect& pixels, const IntPoint& point);
// A rectangle changed by dragging one handle to point (a move takes point minus the grab offset as the
// new top left), snapped down to the grid; false (rect unchanged) when it would lose its width or height.
bool JobInfoDragRect(IntRect& rect, int code, const IntPoint& point, const IntPoint& grab, int gridX, int gridY);

// Dialog units of a form window (those of the dialog it sits in) to pixels, and back (truncating).
IntRect JobInfoUnitsToPixels(HWND form, const IntRect& units);
IntPoint JobInfoPixelsToUnits(HWND form, const IntPoint& pixels);

// Fields that show only a text or a picture and take no part in the tab order.
bool JobInfoFieldTakesFocus(int fieldId);

// The fields the editor offers, by group: the group's title text and its field ids.
struct JobInfoFieldGroup {
    int title;
    std::vector<int> fields;
};
const std::vector<JobInfoFieldGroup>& JobInfoOfferedFields();

// The field's caption, else its name, else its number: how the editor names a field.
String JobInfoFieldCaption(int fieldId);

// The control kinds the form builds for a field.
enum : int {
    JobInfoNoControl = 0, JobInfoEdit, JobInfoMultiLineEdit, JobInfoNumberEdit, JobInfoDate, JobInfoTime,
    JobInfoText, JobInfoPicture, JobInfoColour, JobInfoRecordList, JobInfoUserFieldEdit
};
int JobInfoControlKind(int fieldId);

// The user-field buttons: take from the address book and add to it, for each of the three addresses.
enum : int { JobInfoCmdTakeAddress = 600, JobInfoCmdLastAddress = 605 };

// A new item's size in dialog units.
constexpr int JobInfoItemWidth = 60;
constexpr int JobInfoItemHeight = 10;

class JobInfoItem : public Persistent {
public:
    static constexpr int32_t TypeId = 13090101;

    // A field id of 0 or more gives the item a term on that field with a new item's style.
    explicit JobInfoItem(const IntRect& rect = IntRect(), int fieldId = -1);
    ~JobInfoItem() override;
    JobInfoItem(const JobInfoItem&) = delete;
    JobInfoItem& operator=(const JobInfoItem&) = delete;
    // The rectangle and a copy of the term; no controls.
    JobInfoItem* clone() const;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    void setJob(Job* owner) { job = owner; }
    Job* boundJob() const { return job; }
    void setRect(const IntRect& r) { rect = r; }
    const IntRect& rectDialogUnits() const { return rect; }
    // Dialog units of the form window (its font) in pixels.
    IntRect rectPixels(HWND form) const;
    int hitTest(const IntPoint& point, HWND form) const { return JobInfoHitCode(rectPixels(form), point); }
    // -1 without a term.
    int fieldId() const;
    // The term's display record, whose style settings the item uses; null without a term.
    FieldElement* style() const;
    // The field's caption (the term's display text).
    String caption() const;

    // Builds the item's live controls in form, numbered on from nextId; nothing without job or term.
    void buildControls(Window* form, int& nextId, HFONT formFont, bool readOnly);
    void destroyControls();
    // Validate stops at the first control that refuses (0 then).
    int validateControls();
    void storeControls();
    void loadControls();
    int indexOfControl(HWND window) const;
    // The next (or previous) control from index that is a tab stop and may take the focus; null for none.
    Control* nextFocusable(int index, bool forward) const;
    const DynPtrArray<Control>& liveControls() const { return controls; }
    // Field 458: the check box at index enables or disables the date picker after it.
    void applyCheckList(int index);
    // In design form: background, caption, outline and, when selected, the eight handles.
    void drawDesign(HDC dc, HWND form, bool selected, bool focused) const;

    FilterTerm* term = nullptr;   // owned

    // A style colour that counts as unset (light grey or black) gives way to the form's background.
    Colour shownColour(const Colour& styleColour) const;
    Colour shownTextColour(const Colour& styleColour) const;

    Colour formColour{192, 192, 192};     // the layout's background, set by the layout before building

private:
    Control* addControl(Control* control, HFONT formFont);
    void placeCaption(Window* form, IntRect& area, const String& text, int& nextId, HFONT formFont);

    IntRect rect;
    Job* job = nullptr;                   // not owned
    DynPtrArray<Control> controls;        // owned: the live controls, children of the form
    DynPtrArray<Font> fonts;              // owned: the fonts those controls use
    std::vector<HBITMAP> pictures;        // owned: the pictures those controls show
    Colour boundColour;                   // the colour picker's copy of the job's colour
};

class JobInfoLayout : public Persistent {
public:
    static constexpr int32_t TypeId = 13090102;
    static constexpr int32_t FileType = 2;
    static constexpr const char* FileName = "jobinfo.brx";

    JobInfoLayout() = default;
    ~JobInfoLayout() override = default;
    JobInfoLayout(const JobInfoLayout&) = delete;
    JobInfoLayout& operator=(const JobInfoLayout&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // "jobinfo.brx" in the working folder.
    static String defaultPath();
    // Every error passes silently: a missing or damaged file leaves the empty layout. True when read.
    bool load(const char* path);
    // Written beside the file and moved into place only when complete. True when written.
    bool save(const char* path) const;
    void assign(const JobInfoLayout& other);
    // Back to the empty layout.
    void clear();

    void setJob(Job* job);
    void buildControls(Window* form, HFONT formFont, bool readOnly);
    void destroyControls();
    void drawDesign(HDC dc, HWND form, const std::vector<int>& selected, bool focused) const;
    // The first item under the pixel point and its handle code; -1 for none.
    int hitTest(const IntPoint& point, HWND form, int& code) const;
    JobInfoItem* itemForField(int fieldId) const;
    // The user options choose the layout and the file exists in the working folder.
    static bool isAvailable();

    // The form's background when it shows a colour: light grey means the system's button face.
    Colour formBackground() const;

    Colour backgroundColour{192, 192, 192};
    String bitmapPath;
    int32_t useBitmap = 0;
    DynPtrArray<JobInfoItem> items;   // owning, in tab order
    int32_t formWidth = 0;            // dialog units; 0 and 0: no size stored
    int32_t formHeight = 0;
};

void RegisterJobInfoClasses();
