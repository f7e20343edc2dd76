#pragma once
// A button showing a colour swatch, bound to a colour variable. A click picks another colour: from a menu of
// named colours when there are any (the last entry, "Other colour...", opens the colour dialog), else from
// the colour dialog at once. The variable changes only when the button saves.

#include "controls/Button.h"
#include "foundation/Colour.h"
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"

class ToolTip;

class ColourPickerButton : public PushButton {
public:
    // Dialog-item form.
    ColourPickerButton(Window* dialog, int itemId, Colour* target, const char* text, ToolTip* tooltip);
    // Child form: style | BS_OWNERDRAW.
    ColourPickerButton(Window* parent, LayoutRule* rule, unsigned style, int controlId, Colour* target,
                       const char* text, ToolTip* tooltip);
    ~ColourPickerButton() override;

    // The colour to the target / the target's colour to the button; 0 without a target.
    int save() override;
    int load() override;
    void onSysColorChange() override;
    void paintButton(DrawContext& context, IntRect r, unsigned itemState) override;

    // The first named colour also brings the free-choice entry, which stays last.
    void addColour(Colour value, const char* name);
    int colourCount() const { return colours.count(); }
    Colour currentColour() const { return colour; }
    void setColour(Colour value);

    // The menu's command ids: 100 for the first entry, then one per entry in list order.
    static constexpr int FirstCommand = 100;

private:
    void setUp(ToolTip* tooltip);
    int onClicked(WindowMessage& m);
    void chooseInDialog();

    Colour colour;
    Colour* target;                  // not owned; may be null
    CursorList<Colour> colours;      // parallel to names
    DynPtrArray<String> names{true}; // owned
};
