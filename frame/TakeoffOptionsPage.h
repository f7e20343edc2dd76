#pragma once
// The defaults sheet's takeoff options page: which options the takeoff applies by default and which it
// shows, switches of the database's takeoff settings, edited on copies taken when the sheet is built and
// written back (and the settings saved) by the page's OK. Its print button lists the switches.

#include "controls/CaptionedDialog.h"
#include "database/TablePrintout.h"
#include "database/TakeoffSettings.h"

#include <cstdint>
#include <vector>

class PropertySheet;

// The page's values: one per switch in the page's table order, and the factor of the combo box.
struct TakeoffOptionValues {
    std::vector<int32_t> switches;
    double factor = 1000000.0;

    static TakeoffOptionValues from(const TakeoffSettings& settings);
    void storeInto(TakeoffSettings& settings) const;
    // The switch that edits the field; null for a field the page does not edit.
    const int32_t* switchOf(int32_t TakeoffSettings::*field) const;
};

// A text of both takeoff printouts: some are menu texts, whose mnemonic marks do not belong on paper.
String TakeoffPrintText(int message);

// The listing the print button shows, line by line.
void PrintTakeoffOptions(TablePrintout& out, const TakeoffOptionValues& values);

class TakeoffOptionsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 3811;
    enum : int { ItemFactor = 3336, ItemPrint = 3333, ItemClearConnectors = 3084, ItemClearLengthRecords = 3085 };
    // The combo box's entry that stands for the largest factor.
    static constexpr double FactorUnlimited = 1000000.0;

    // settings: the database's (not owned); copied now.
    TakeoffOptionsPage(PropertySheet* sheet, TakeoffSettings& settings);

    int onInit(WindowMessage& m) override;
    int validate() override;

    TakeoffOptionValues& copies() { return values; }

private:
    int onPrint(WindowMessage& m);

    TakeoffSettings& settings;
    TakeoffOptionValues values;
};
