#pragma once
// How the editor's dimensions look: extension overshoot and gap, arrow length, text height and width, and
// whether labels get a frame. It edits the database's own appearance; OK saves the set-up file that holds
// it.

#include "controls/FormDialog.h"

class ShapeAppearance;

class DimensionStyleDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9019;
    enum : int {
        ItemOvershoot = 9443, ItemGap = 9445, ItemArrowLength = 9432, ItemTextHeight = 9493, ItemArrowKind = 9430,
        ItemTextWidth = 9438, ItemLabelFrame = 9449
    };

    // appearance: the record to edit; none: the database's own (made when the set-up has none).
    DimensionStyleDialog(Window* parent, ShapeAppearance* appearance = nullptr);

    int onInit(WindowMessage& m) override;
    int validate() override;

    ShapeAppearance* edited() const { return appearance; }

private:
    ShapeAppearance* appearance;   // not owned
    bool databaseOwn = false;
};
