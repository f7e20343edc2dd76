#pragma once
// The part information: how many islands of each tool layer the part has ("CT" ones by their cut side, or
// all together when the part belongs to an item model), its islands, its elements and its size, read-only.

#include "controls/FormDialog.h"
#include "foundation/String.h"

class PartCanvas;

class PartInfoDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9004;
    enum : int { ItemText = 9245 };

    PartInfoDialog(Window* parent, PartCanvas* canvas, bool withJobItem);
    int onInit(WindowMessage& m) override;

    // The lines shown, one "text count" or the size a line.
    String text;
};

// The lines of the part information for the canvas's part.
String PartInfoText(PartCanvas& canvas, bool withJobItem);
