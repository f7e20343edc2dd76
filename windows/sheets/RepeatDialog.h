#pragma once
// The three small dialogs of the nest sheet view and its window, each bound to the caller's values, which
// the caller reads after OK (Cancel leaves them as they were):
// - RepeatDialog: the repeat count, pitch and automatic-pitch flag of a placement;
// - LeadDialog: a lead's length and, where the caller gives them, its integer setting and flag (a control
//   whose value is not given is disabled);
// - NestDisplayPage: the nest display switches of the nesting options, a page of the window's settings.

#include "controls/CaptionedDialog.h"
#include "controls/FormDialog.h"

class PropertySheet;
class NestViewOptions;

class RepeatDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4181;
    enum : int { ItemCount = 5514, ItemPitch = 5515, ItemAutoPitch = 5516 };

    RepeatDialog(Window* parent, int* count, double* pitch, int* autoPitch);
    int onInit(WindowMessage& m) override;

private:
    int* count;
    double* pitch;
    int* autoPitch;
};

class LeadDialog : public FormDialog {
public:
    static constexpr int TemplateId = 11066;
    enum : int { ItemLength = 11500, ItemSetting = 11501, ItemFlag = 11502 };

    LeadDialog(Window* parent, double* length, int* setting, int* flag);
    int onInit(WindowMessage& m) override;

private:
    double* length;
    int* setting;
    int* flag;
    // What a control without the caller's value is bound to.
    double unusedLength = 0;
    int unusedSetting = 0;
    int unusedFlag = 0;
};

// Which of the view options' switches the page shows: the draw-in-tool-colours switch, the second switch
// and the choice of the two radio buttons.
enum : int { DisplayToolColours = 0, DisplaySecondSwitch = 2, DisplayChoice = 3 };

class NestDisplayPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 11069;
    enum : int {
        ItemGroup = 11503, ItemToolColours = 11504, ItemSecondSwitch = 11505, ItemChoiceGroup = 11506,
        ItemFirstChoice = 11507, ItemSecondChoice = 11508
    };

    // A page of the sheet, with the caption of message 146.
    NestDisplayPage(PropertySheet* sheet, NestViewOptions* settings);
    int onInit(WindowMessage& m) override;
    int validate() override;

private:
    NestViewOptions* options;
    int toolColours = 0;
    int secondSwitch = 0;
    int choice = 0;
};
