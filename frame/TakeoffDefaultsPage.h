#pragma once
// The defaults sheet's takeoff defaults page: the default connectors, notches and seams, lengths,
// allowances and angles of the database's takeoff settings, and six small dialogs for the rest. Everything
// is edited on copies taken when the sheet is built; the page's OK writes them back (the segment count of
// round models rounded to a multiple of 12) and saves the settings. Its print button lists the copies.

#include "controls/CaptionedDialog.h"
#include "controls/FormDialog.h"
#include "database/TablePrintout.h"
#include "database/TakeoffSettings.h"

#include <cstdint>
#include <vector>

class DiameterTable;
class Multibox;
class PropertySheet;

// The page's copies: every integer and number the page and its dialogs edit, and the standard lengths.
struct TakeoffDefaultValues {
    std::vector<int32_t> integers;   // in the order of the page's integer fields
    std::vector<double> numbers;     // in the order of its number fields
    std::vector<double> lengths;

    static TakeoffDefaultValues from(const TakeoffSettings& settings);
    void storeInto(TakeoffSettings& settings) const;
    // The copy of a field the page edits; a field it does not edit is a fault of the caller (it throws).
    int32_t& of(int32_t TakeoffSettings::*field);
    double& of(double TakeoffSettings::*field);
    int32_t of(int32_t TakeoffSettings::*field) const;
    double of(double TakeoffSettings::*field) const;
};

// The segment count of round models as OK stores it: the nearest multiple of 12, never below 12.
int32_t RoundedModelSegments(int32_t entered);

// What the choices of the page show, as the printout lists them (the page reads its controls).
struct TakeoffDefaultChoiceTexts {
    String connectorRectangular, connectorRound, notch, connectorAngle, notchLength, seamRectangular, seamRound;
};

// The listing of the print button; the diameter lines come from the table (null: none).
void PrintTakeoffDefaults(TablePrintout& out, const TakeoffDefaultValues& values,
                          const TakeoffDefaultChoiceTexts& choices, const DiameterTable* diameters);
// The lines of the insulation and the straight-duct dialogs, as the listing holds them.
void PrintTakeoffInsulation(TablePrintout& out, const TakeoffDefaultValues& values);
void PrintTakeoffStraights(TablePrintout& out, const TakeoffDefaultValues& values);

class TakeoffDefaultsPage : public CaptionedDialog {
public:
    static constexpr int TemplateId = 2034;
    enum : int {
        ItemSegments = 2702, ItemDiameters = 2703, ItemNotchLength = 2720, ItemPrint = 3334,
        ItemTransitions = 3096, ItemSeams = 3216, ItemNotches = 3237, ItemAllowances = 3217,
        ItemInsulation = 3281, ItemStraights = 3218
    };
    // The entry of the notch length's combo box that stands for no limit.
    static constexpr double NotchLengthUnlimited = 1000000.0;

    // settings: the database's (not owned); copied now.
    TakeoffDefaultsPage(PropertySheet* sheet, TakeoffSettings& settings);

    int onInit(WindowMessage& m) override;
    int validate() override;
    // The sheet's extra button: this OK at once.
    int onExtraButton() override;

    TakeoffDefaultValues& copies() { return values; }

private:
    int onDiameters(WindowMessage& m);
    int onSubDialog(WindowMessage& m);
    int onPrint(WindowMessage& m);
    String controlText(int id) const;

    TakeoffSettings& settings;
    TakeoffDefaultValues values;
};

// One of the page's six dialogs over its copies: the controls of its template bound to them, OK storing
// into them, Cancel leaving them. The straight-duct dialog keeps only the lengths above 0.
class TakeoffDefaultsDialog : public FormDialog {
public:
    enum Kind : int { Transitions, Seams, Notches, Allowances, Insulation, Straights };

    TakeoffDefaultsDialog(Window* owner, Kind kind, TakeoffDefaultValues& values);

    int onInit(WindowMessage& m) override;
    int validate() override;

    static int templateOf(Kind kind);

private:
    void buildLengthGrid();
    int onAddLength(WindowMessage& m);

    Kind kind;
    TakeoffDefaultValues& values;
    std::vector<double> lengths;   // the grid's, while the dialog is open
    Multibox* lengthGrid = nullptr;   // child of the dialog
};
