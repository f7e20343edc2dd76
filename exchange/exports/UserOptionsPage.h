#pragma once
// The user options page of the export settings sheet: how jobs open, whether the job information sheet
// uses the layout file, and the three choices the main frame acts on.

#include "controls/CaptionedDialog.h"

#include <functional>

class UserOptions;

class UserOptionsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 4197;
    enum : int {
        ItemOpenMode = 5592, ItemOpenFirst = 5582, ItemOpenLast = 5584, ItemLayoutChoice = 5593, ItemLayoutOff = 5585,
        ItemLayoutOn = 5586, ItemEditLayout = 5587, ItemCommands = 5594, ItemCommandsFirst = 5588,
        ItemCommandsLast = 5589, ItemDetail = 5590, ItemChildClose = 5591
    };

    UserOptionsPage(PropertySheet* sheet, UserOptions& options);

    int onInit(WindowMessage& m) override;

    UserOptions& options;   // not owned
    // The job information layout's editor, given by the sheet's maker (the editor lives with the printing
    // layer); without it the edit button stays hidden.
    std::function<void()> editLayout;

private:
    int onLayoutChoice(WindowMessage& m);
    int onEditLayout(WindowMessage& m);
    void enableEditLayout();
};
