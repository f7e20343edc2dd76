#include "frame/TakeoffOptionsPage.h"

#include "controls/Button.h"
#include "controls/ImageButton.h"
#include "controls/NumberComboBox.h"
#include "controls/PropertySheet.h"
#include "controls/ToolTip.h"
#include "database/DatabaseHooks.h"
#include "database/Units.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"

#include <windows.h>
#include <commctrl.h>

namespace {

enum : int {
    TakeoffTextCaption = 2285, TakeoffTextOn = 459, TakeoffTextOff = 460, TakeoffTextUnlimited = 38,
    TextClearConnectorRecords = 11754, TextClearLengthRecords = 11755,
    // Texts of their own: 3008 names the bought-out cost class, 3772 the job item options group.
    TextItemsAndParts = 12060, TextRememberConnectorSize = 12061
};
constexpr int TakeoffPrintImage = 23;
constexpr int TakeoffFactorWidth = 10;

// Every switch of the page: its check box and the field it edits, in the page's order.
struct TakeoffSwitchRow {
    int control;
    int32_t TakeoffSettings::*field;
};

const TakeoffSwitchRow TakeoffSwitchRows[] = {
    {2698, &TakeoffSettings::detailOptionA},          {2704, &TakeoffSettings::detailOptionB},
    {2700, &TakeoffSettings::itemIntegerA},           {2701, &TakeoffSettings::itemIntegerB},
    {2709, &TakeoffSettings::annotateKind1},          {2716, &TakeoffSettings::connectorAnnotateKind1},
    {2708, &TakeoffSettings::annotateKind2},          {2715, &TakeoffSettings::connectorAnnotateKind2},
    {2707, &TakeoffSettings::annotateKind3},          {2714, &TakeoffSettings::connectorAnnotateKind3},
    {2718, &TakeoffSettings::connectorAnnotateAll},   {2969, &TakeoffSettings::rectValue},
    {2970, &TakeoffSettings::roundValue},             {2983, &TakeoffSettings::insulationModeA},
    {2984, &TakeoffSettings::insulationModeB},        {3002, &TakeoffSettings::groupingOptionA},
    {3003, &TakeoffSettings::groupingOptionB},        {3004, &TakeoffSettings::groupingOptionC},
    {3081, &TakeoffSettings::optionChoice},           {3082, &TakeoffSettings::percentageDimensions},
    {3083, &TakeoffSettings::storedFlagC},            {2717, &TakeoffSettings::connectorsInModels},
    {2713, &TakeoffSettings::previewFlag},            {2953, &TakeoffSettings::applyRememberedSize},
    {2951, &TakeoffSettings::diameterOption},         {2968, &TakeoffSettings::buildOption},
    {2979, &TakeoffSettings::insulationBuildOption},  {2971, &TakeoffSettings::previewOption},
    {2978, &TakeoffSettings::partOption},             {3010, &TakeoffSettings::partGeometryOption},
    {3011, &TakeoffSettings::recordOption},           {3151, &TakeoffSettings::jobItemOptionB},
    {3211, &TakeoffSettings::jobItemOptionC},         {3249, &TakeoffSettings::splitterCompare},
    {3282, &TakeoffSettings::reportOption},           {3283, &TakeoffSettings::detailListOption},
    {TakeoffOptionsPage::ItemClearConnectors, &TakeoffSettings::clearConnectorRecords},
    {TakeoffOptionsPage::ItemClearLengthRecords, &TakeoffSettings::clearSupportRecords},
};

// The printout: group titles at the margin ("%s\n"), sub-titles ("  %s\n") and switches at two or four spaces.
struct TakeoffPrintRow {
    int indent;                                   // 0, 2 or 4 spaces
    int label;
    int32_t TakeoffSettings::*field;              // null: a title line
};

const TakeoffPrintRow TakeoffPrintRows[] = {
    {0, 3761, nullptr}, {2, 185, nullptr},
    {4, 3762, &TakeoffSettings::annotateKind1}, {4, 135, &TakeoffSettings::connectorAnnotateKind1},
    {2, 186, nullptr},
    {4, 3762, &TakeoffSettings::annotateKind2}, {4, 15, &TakeoffSettings::connectorAnnotateKind2},
    {2, 187, nullptr},
    {4, 3762, &TakeoffSettings::annotateKind3}, {4, 15, &TakeoffSettings::connectorAnnotateKind3},
    {0, 1178, nullptr},
    {2, 3763, &TakeoffSettings::detailOptionA}, {2, 3764, &TakeoffSettings::detailOptionB},
    {0, 3765, nullptr},
    {2, 142, &TakeoffSettings::insulationModeA}, {2, 385, &TakeoffSettings::insulationModeB},
    {0, 3766, nullptr}, {2, 459, &TakeoffSettings::percentageDimensions},
    {0, 3768, nullptr},
    {2, 3767, &TakeoffSettings::itemIntegerA}, {2, 3426, &TakeoffSettings::itemIntegerB},
    {0, 3769, nullptr},
    {2, 34, &TakeoffSettings::rectValue}, {2, 142, &TakeoffSettings::roundValue},
    {0, 3770, nullptr},
    {2, 3771, &TakeoffSettings::groupingOptionA}, {2, 145, &TakeoffSettings::groupingOptionB},
    {2, 2651, &TakeoffSettings::groupingOptionC},
    {0, 3772, nullptr}, {2, 3773, &TakeoffSettings::optionChoice},
    {2, TextClearConnectorRecords, &TakeoffSettings::clearConnectorRecords},
    {2, TextClearLengthRecords, &TakeoffSettings::clearSupportRecords},
    {0, TextItemsAndParts, nullptr},
    {2, 3774, &TakeoffSettings::connectorsInModels}, {2, 3775, &TakeoffSettings::previewFlag},
    {2, TextRememberConnectorSize, &TakeoffSettings::applyRememberedSize}, {2, 148, &TakeoffSettings::diameterOption},
    {2, 3776, &TakeoffSettings::buildOption}, {2, 3777, &TakeoffSettings::insulationBuildOption},
    {2, 3778, &TakeoffSettings::previewOption}, {2, 3779, &TakeoffSettings::partOption},
    {2, 2627, &TakeoffSettings::partGeometryOption}, {2, 3780, &TakeoffSettings::recordOption},
    {2, 3781, &TakeoffSettings::jobItemOptionB}, {2, 3878, &TakeoffSettings::jobItemOptionC},
    {2, 4207, &TakeoffSettings::splitterCompare}, {2, 4275, &TakeoffSettings::reportOption},
};

constexpr int TakeoffSwitchCount = int(sizeof TakeoffSwitchRows / sizeof TakeoffSwitchRows[0]);

} // namespace

String TakeoffPrintText(int message)
{
    String text;
    for (const char* c = DictionaryText(message); *c; ++c)
        if (*c != '&')
            text.appendChar(*c);
    return text;
}

TakeoffOptionValues TakeoffOptionValues::from(const TakeoffSettings& settings)
{
    TakeoffOptionValues values;
    for (const TakeoffSwitchRow& row : TakeoffSwitchRows)
        values.switches.push_back(settings.*row.field);
    values.factor = settings.insulationFactor;
    return values;
}

void TakeoffOptionValues::storeInto(TakeoffSettings& settings) const
{
    for (int i = 0; i < TakeoffSwitchCount && i < int(switches.size()); ++i)
        settings.*TakeoffSwitchRows[i].field = switches[size_t(i)];
    settings.insulationFactor = factor;
}

const int32_t* TakeoffOptionValues::switchOf(int32_t TakeoffSettings::*field) const
{
    for (int i = 0; i < TakeoffSwitchCount && i < int(switches.size()); ++i)
        if (TakeoffSwitchRows[i].field == field)
            return &switches[size_t(i)];
    return nullptr;
}

void PrintTakeoffOptions(TablePrintout& out, const TakeoffOptionValues& values)
{
    for (const TakeoffPrintRow& row : TakeoffPrintRows) {
        const String label = TakeoffPrintText(row.label);
        if (!row.field) {
            out.printf("%*s%s\n", row.indent, "", label.c_str());
            continue;
        }
        const int32_t* value = values.switchOf(row.field);
        out.printf("%*s%s    %s\n", row.indent, "", label.c_str(),
                   TakeoffPrintText(value && *value ? TakeoffTextOn : TakeoffTextOff).c_str());
    }
}

TakeoffOptionsPage::TakeoffOptionsPage(PropertySheet* sheet, TakeoffSettings& takeoff)
    : CaptionedDialog(sheet, ResourceRef(TemplateId), DictionaryText(TakeoffTextCaption)), settings(takeoff),
      values(TakeoffOptionValues::from(takeoff))
{
}

int TakeoffOptionsPage::onInit(WindowMessage&)
{
    for (int i = 0; i < TakeoffSwitchCount; ++i)
        new CheckBox(this, TakeoffSwitchRows[i].control, &values.switches[size_t(i)]);
    int decimals = 2;
    CurrentUnits().decimals(&decimals, nullptr);
    auto* factor = new NumberComboBox(this, ItemFactor, &values.factor, TakeoffFactorWidth, decimals, 0, 999999, 0);
    factor->addValue(DictionaryText(TakeoffTextUnlimited), FactorUnlimited);
    Application* app = TheApp();
    auto* tips = new ToolTip(this, TTS_ALWAYSTIP | TTS_NOPREFIX);
    new ImageButton(this, ItemPrint, app ? app->imageList() : nullptr, TakeoffPrintImage, false, tips, false);
    onCommand(this, &TakeoffOptionsPage::onPrint, ItemPrint);
    firstInvalidControl();
    if (!UserHasRights(RightChangeTables)) {
        for (const TakeoffSwitchRow& row : TakeoffSwitchRows)
            EnableWindow(GetDlgItem(handle(), row.control), FALSE);
        EnableWindow(GetDlgItem(handle(), ItemFactor), FALSE);
    }
    return 1;
}

int TakeoffOptionsPage::onPrint(WindowMessage&)
{
    // What the controls show now, not what the settings held when the sheet was built.
    invalidControl();
    TablePrintout out(DictionaryText(TakeoffTextCaption));
    PrintTakeoffOptions(out, values);
    ShowTablePrintout(this, out);
    return 1;
}

int TakeoffOptionsPage::validate()
{
    // An invalid number refuses OK silently; the sheet shows the control when the page is left.
    if (const int refused = CaptionedDialog::validate())
        return refused;
    if (!handle())
        return 0;
    values.storeInto(settings);
    settings.save();
    return 0;
}
