#pragma once
// The TrueType text dialog: the user types a line of text and chooses its font, height, weight, width,
// slant, direction and outline quality while a preview shows the outlines. Every change draws a coarse
// preview at once; a second later the outlines are built again at the chosen quality. On OK the islands
// go to the caller's list and the choices stay in the canvas's settings for the next run.

#include "controls/FormDialog.h"
#include "editor/TrueTypeText.h"
#include "foundation/DynPtrArray.h"
#include "geometry/windows/DrawingView.h"

#include <string>
#include <vector>

class CheckBox;
class ComboBox;
class EditBox;
class EditComboBox;
class EnumeratedFont;
class NumberEdit;
class Part;
class Timer;
class TrackBar;

// The preview of the dialog's outlines, in the colour of key "TC".
class TextPreview : public DrawingView {
public:
    TextPreview(Window* parent, LayoutRule* rule);

    // Not owned; none shows nothing. The view is fitted to the part.
    void show(Part* part);
    Part* shownPart() const { return part; }
    int paint(WindowMessage& m) override;

private:
    Part* part = nullptr;
};

// The face names of the TrueType entries of an enumerated font list, in list order.
std::vector<std::string> TrueTypeFaces(const DynPtrArray<EnumeratedFont>& fonts);

class TextDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9020;
    enum : int {
        ItemFont = 9450, ItemHeight = 9452, ItemText = 9456, ItemSpareChoice = 9461, ItemPreview = 9463,
        ItemWeight = 9468, ItemItalic = 9471, ItemWidth = 9476, ItemReversed = 9483, ItemStacked = 9485,
        ItemQuality = 9486, ItemGroupAfter = 9516
    };
    // Ticks of the 100 ms timer after the last change before the outlines are built at full quality.
    static constexpr int FullQualityTicks = 10;

    // The islands made go to output (the caller's); settings are edited in place.
    TextDialog(Window* parent, DynPtrArray<Island>* output, TextSettings* settings);
    ~TextDialog() override;

    int onInit(WindowMessage& m) override;
    int validate() override;
    int onCancel() override;

    // Builds the outlines of the working text at the present quality and shows them.
    void regenerate(bool resetTimer);
    // One pass of the 100 ms timer (the timer calls it; tests may too).
    void tick();

    // For the tests and the command: the TrueType faces offered, the preview, the state of the timer.
    const std::vector<std::string>& faces() const { return faceNames; }
    Part* previewPart() const { return preview; }
    TextPreview* previewPanel() const { return panel; }
    int outlineQuality() const { return quality; }
    int tickCount() const { return ticks; }
    int islandsMade() const;
    // Replaces the faces offered (a machine without TrueType fonts offers none).
    void offerFaces(const std::vector<std::string>& names);

private:
    static int onTimer(void* self);
    int onChanged(WindowMessage& m);
    // Every control stored, a coarse preview at once, the text in its face.
    void changed();
    bool namesFace(int index) const;
    void storeControls();
    void loadControls();
    // Takes the islands this dialog made out of the preview part and the output list; deletes them when asked.
    void dropIslands(bool deleteThem);
    // The text edit in the chosen face.
    void showTextInFace();

    DynPtrArray<Island>* output;   // the caller's
    int outputBase = 0;            // islands already in the output list before the dialog
    TextSettings* settings;        // the canvas's
    String workingText;
    std::vector<std::string> faceNames;
    Part* preview = nullptr;       // owned, with its islands until OK
    TextPreview* panel = nullptr;  // a child
    TrueTypeTextBuilder builder;
    Timer* timer = nullptr;        // owned
    Font* textFont = nullptr;      // owned: the text edit's face
    int quality = 1;
    int ticks = 0;
    bool fullQualityDone = false;
    bool busy = false;
    bool released = false;         // the islands are the caller's

    ComboBox* fontList = nullptr;
    NumberEdit* heightEdit = nullptr;
    EditBox* textEdit = nullptr;
    EditComboBox* spareChoice = nullptr;
    TrackBar* weightBar = nullptr;
    TrackBar* widthBar = nullptr;
    TrackBar* qualityBar = nullptr;
    CheckBox* italicCheck = nullptr;
    CheckBox* reversedCheck = nullptr;
    CheckBox* stackedCheck = nullptr;
    CheckBox* groupCheck = nullptr;
};
