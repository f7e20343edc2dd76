#pragma once
// The snap settings: which snap point kinds the canvas offers (one check a kind), its pick radius, and the
// search radius: none, unlimited, or the pick radius (at most one of the two checks ticked).

#include "controls/FormDialog.h"

#include <cstdint>

class CheckBox;
class TrackBar;

class SnapSettingsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 9014;
    enum : int { ItemPickRadius = 9385, ItemUnlimited = 9399, ItemFromPickRadius = 9400 };
    // The check of each snap kind, kind 1 first.
    static constexpr int KindItems[13] = {9386, 9387, 9395, 9388, 9389, 9390, 9394, 9397, 9392, 9393, 9396, 9391, 9398};

    // The radius setting is edited through the pointers on OK.
    SnapSettingsDialog(Window* parent, int32_t mask, int pickRadius, int* radiusOn, double* radius);
    int onInit(WindowMessage& m) override;
    int validate() override;

    int32_t mask;
    int pickRadius;

private:
    int onRadiusCheck(WindowMessage& m);

    int* radiusOn;
    double* radius;
    int kinds[13] = {};
    int unlimited = 0;
    int fromPickRadius = 0;
    CheckBox* kindChecks[13] = {};
    CheckBox* unlimitedCheck = nullptr;
    CheckBox* fromPickCheck = nullptr;
    TrackBar* radiusBar = nullptr;
};
