#pragma once
// The cells of a Multibox. A cell is no window: it knows its grid, is bound to a program variable through
// its value link and keeps its own copy of the value (the link's control-side value), draws itself, and
// while it is the grid's current cell owns an editor made by createEditor inside its column's pane.
//
//     program variable --load--> cell value --editor opens--> editor --editor closes, validated--> cell
//     value --grid saved (dialog OK)--> program variable
//
// Every bound type loads its variable at the end of its constructor. Table editors of other subsystems
// derive their own cell types from MultiboxCell and fulfil the same contract: text, createEditor (hook the
// editor with Multibox::hookEditor), releaseEditor (unhook it), and where needed selectAll, editorRect and
// paint.

#include "controls/Control.h"
#include "controls/MultiboxLayout.h"
#include "foundation/Colour.h"
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class Bitmap;
class DrawContext;
class Multibox;
class MultiboxColumn;
class MultiboxColumnPane;
class Pen;

// Cell type codes.
enum : int {
    CellPlain = 0,     // the base and the colour cell
    CellInteger = 1,
    CellNumber = 2,
    CellText = 3,
    CellTextList = 4,
    CellEditCombo = 5,
    CellCombo = 6,
    CellLabel = 7,
    CellButtonLike = 8 // button and check cells
};

// The control id of every editor inside its pane.
constexpr int CellEditorId = 100;

class MultiboxCell : public ValueLink {
public:
    MultiboxCell(Multibox* grid, int tabOrder);
    // Deletes the editor, the choice data and texts.
    ~MultiboxCell() override;

    // An open editor saves into the cell value first; then the cell value goes to the variable.
    int save() override;
    // Variable to cell value; then into an open editor, else the cell is redrawn.
    int load() override;

    // The text the cell shows.
    virtual void text(String& out) = 0;
    // The editor as a child of the pane at the rectangle, or null (button-like cells act instead).
    virtual Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) = 0;
    // Called whenever the cell stops being current, with its editor or null.
    virtual void releaseEditor(Control* editor) = 0;
    virtual void selectAll();
    // The editor's rectangle for a cell rectangle; the cell rectangle itself here.
    virtual void editorRect(IntRect& out, const IntRect& cell);
    // first and second are the frame pens: (shadow, highlight) for the current cell, (highlight, shadow)
    // for the others. The default draws the display text word-wrapped with the column's alignment.
    virtual void paint(DrawContext& context, const IntRect& r, CellPosition position, MultiboxColumn* column,
                       const MultiboxMetrics& metrics, Pen* first, Pen* second);

    // Empty when invisible; with a label kind the cell's own coordinates: 1 column number, 2 column letter,
    // 3 row number, 4 row letter, 5 "column/row" numbers, 6 letters.
    String displayText(CellPosition position);
    // A non-zero kind disables the cell, makes it visible and redraws it; 0 enables it. Answers the
    // previous kind.
    int setLabelKind(int kind);
    int labelKind() const { return labelKindValue; }
    // Neither redraws the cell (callers redraw); each answers the previous flag. A label cell is never
    // enabled (0).
    int enable(const IntRect* r);
    int disable();
    bool isEnabled() const { return enabled != 0; }
    bool isVisible() const { return visible != 0; }
    // show: only for cells with a label kind (0 for others). Both answer the previous flag.
    int show(const IntRect* r);
    int hide();
    // Own colours for this cell; redraws.
    void setColours(Colour background, Colour textColourValue);
    const Colour* backColourOrNull() const { return ownColours ? &backColour : nullptr; }
    const Colour* textColourOrNull() const { return ownColours ? &textColour : nullptr; }
    // Copies the texts (null: none) and refreshes an open list editor, else redraws; answers the count.
    int setChoices(const DynPtrArray<String>* list);
    const DynPtrArray<String>& choices() const { return choiceTexts; }
    // The given rectangle, or the cell's own in its pane.
    IntRect rect(const IntRect* r) const;

    // The grid's part of the editing cycle (Multibox::setCurrentCell).
    Control* showEditor(int column, const IntRect& r, Control* oldEditor);
    Control* detachEditor();
    void moveEditor(const IntRect& r);
    Control* editorWindow() const { return editor; }

    Multibox* owner() const { return grid; }
    int cellType() const { return type; }

    // Tab navigation order; -1 keeps the cell out of it.
    int tabOrder;

protected:
    // A child-window style for an edit editor in the column (ES_CENTER, ES_RIGHT by alignment).
    static unsigned editStyle(const MultiboxColumn* column);
    void redraw();

    Colour backColour;
    Colour textColour;
    int enabled = 1;
    int visible = 1;
    int ownColours = 0;
    int labelKindValue = 0;
    Control* editor = nullptr; // owned
    DynPtrArray<String> choiceTexts{true, 32};
    CursorList<intptr_t> choiceData;
    int type = CellPlain;
    Multibox* grid;

private:
    friend class Multibox;
    // Where the grid last put the cell: checked first when the grid looks for it; none until it is put.
    CellPosition place;
};

// The cells that edit in an edit control or a combo box of their own: the editor is hooked to the grid when
// it is made and unhooked when it is released, and stands over the cell one pixel taller at the top and the
// bottom (reaching further down for the list of a combo box).
class EditorCell : public MultiboxCell {
public:
    void releaseEditor(Control* released) override;
    // The editor's whole text, for the cells whose editor is typed into.
    void selectAll() override;
    void editorRect(IntRect& out, const IntRect& cell) override;

protected:
    // listRows: the cell heights (plus as many pixels) a drop-down list needs below the cell.
    EditorCell(Multibox* grid, int tabOrder, int cellType, int valueKind, int listRows, bool selectsText);
    // Hooks the editor createEditor made and answers it.
    Control* hooked(Control* made);
    // The change notice that posts 0x8003: CBN_SELCHANGE for combo boxes, EN_CHANGE for edits.
    virtual unsigned changeCode() const;

private:
    int listRows;
    bool selectsText;
};

// An int (or a double kept as int): IntEdit editor.
class IntCell : public EditorCell {
public:
    // min and max both 0: no range.
    IntCell(Multibox* grid, int* variable, double minimum, double maximum, int tabOrder);
    IntCell(Multibox* grid, double* variable, double minimum, double maximum, int tabOrder);

    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;

protected:
    void setUpRange(double minimum, double maximum);
};

// An IntCell whose editor has arrows that step the value.
class SpinIntCell : public IntCell {
public:
    SpinIntCell(Multibox* grid, int* variable, double minimum, double maximum, int step, int tabOrder);
    SpinIntCell(Multibox* grid, double* variable, double minimum, double maximum, int step, int tabOrder);

    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;

private:
    int step;
};

// A double shown with width and decimals: NumberEdit editor.
class NumberCell : public EditorCell {
public:
    NumberCell(Multibox* grid, double* variable, double minimum, double maximum, int width, int decimals,
               int tabOrder);

    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;
};

// A number with named values ("Auto" for 0, say): shows the name of a value that has one; the editor is
// a NumberComboBox of the names. A named value is valid even outside the range.
class NumberChoiceCell : public EditorCell {
public:
    NumberChoiceCell(Multibox* grid, double* variable, double minimum, double maximum, int width, int decimals,
                     int tabOrder);
    NumberChoiceCell(Multibox* grid, int* variable, double minimum, double maximum, int width, int decimals,
                     int tabOrder);

    // Answers the number of named values.
    int addChoice(const char* text, double value);

    int validate() override;
    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;

protected:
    // Choosing a name is no typing: this editor posts no change notice.
    unsigned changeCode() const override { return 0; }

private:
    void setUp(double minimum, double maximum, int width, int decimals);
    // The named value's index, -1 when the value has no name.
    int namedIndex(double value) const;

    DynPtrArray<String> names{true, 32};
    std::vector<double> values;
};

// A String: EditBox editor.
class TextCell : public EditorCell {
public:
    TextCell(Multibox* grid, String* variable, int tabOrder);

    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;
};

// The index of one text out of a list: ChoiceEdit editor (click, space or a first letter steps).
class TextListCell : public EditorCell {
public:
    TextListCell(Multibox* grid, int* variable, const DynPtrArray<String>* texts, int tabOrder);
    TextListCell(Multibox* grid, double* variable, const DynPtrArray<String>* texts, int tabOrder);

    // The text at the index, empty when out of range.
    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;

protected:
    TextListCell(Multibox* grid, const DynPtrArray<String>* texts, int tabOrder, int cellType, int listRows);
};

// The index of one text out of a list: drop-down list editor.
class ComboCell : public TextListCell {
public:
    ComboCell(Multibox* grid, int* variable, const DynPtrArray<String>* texts, int tabOrder);
    ComboCell(Multibox* grid, double* variable, const DynPtrArray<String>* texts, int tabOrder);

    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;
};

// A String with suggestions: editable combo box editor (typing alone posts no change notice).
class EditComboCell : public EditorCell {
public:
    EditComboCell(Multibox* grid, String* variable, const DynPtrArray<String>* suggestions, bool sorted,
                  int tabOrder);

    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;

private:
    bool sorted;
};

// A fixed text; never current, always painted normally.
class LabelCell : public MultiboxCell {
public:
    LabelCell(Multibox* grid, const char* text, int tabOrder);

    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;
    void releaseEditor(Control* released) override;
};

// The cells that act as buttons: pressing one makes it current and posts 0x8004 (wParam 1, lParam the
// cell) instead of opening an editor; the release lets it go again. Raised, or pressed while current, with
// an image centred (the cell's textValue when there is none).
class ButtonLikeCell : public MultiboxCell {
public:
    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;
    void paint(DrawContext& context, const IntRect& r, CellPosition position, MultiboxColumn* column,
               const MultiboxMetrics& metrics, Pen* first, Pen* second) override;

protected:
    explicit ButtonLikeCell(Multibox* grid);
    // The image shown now, or null.
    virtual Bitmap* faceImage() const = 0;
};

// A button: a press posts 0x8004 (1), the release 0x8004 (0) and then 0x8003.
class ButtonCell : public ButtonLikeCell {
public:
    ButtonCell(Multibox* grid, Bitmap* image, bool ownsImage);
    ~ButtonCell() override;

    // Replaces the image (deleting an owned one) and redraws.
    void setImage(Bitmap* image, bool owns);
    void releaseEditor(Control* released) override;

protected:
    Bitmap* faceImage() const override { return image; }

private:
    Bitmap* image;
    bool ownsImage;
};

// A check box: each click toggles the value (0 or 1) on release. The images (not owned) show the states.
class CheckCell : public ButtonLikeCell {
public:
    CheckCell(Multibox* grid, Bitmap* unchecked, Bitmap* checked, intptr_t userData, int* variable);
    CheckCell(Multibox* grid, Bitmap* unchecked, Bitmap* checked, intptr_t userData, double* variable);

    void releaseEditor(Control* released) override;

    bool isChecked() const { return intValue != 0; }
    intptr_t userData;

protected:
    Bitmap* faceImage() const override { return intValue ? checkedImage : uncheckedImage; }

private:
    Bitmap* uncheckedImage; // not owned
    Bitmap* checkedImage;   // not owned
};

// A colour swatch: a click opens the colour dialog, which writes the variable directly; 0x8003 follows
// whether the user chose or cancelled.
class ColourCell : public MultiboxCell {
public:
    ColourCell(Multibox* grid, Colour* variable, int tabOrder);

    void text(String& out) override;
    Control* createEditor(MultiboxColumnPane* pane, const IntRect& r, MultiboxColumn* column) override;
    void releaseEditor(Control* released) override;
    void paint(DrawContext& context, const IntRect& r, CellPosition position, MultiboxColumn* column,
               const MultiboxMetrics& metrics, Pen* first, Pen* second) override;

    Colour* colourVariable() const { return colour; }

private:
    Colour* colour; // not owned
};
