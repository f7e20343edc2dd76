#pragma once
// The installation's three options sheets: set-up, cutting and cost options. Each gathers the pages of
// the subsystems whose records it edits, chosen by page flags (the frame passes all of them), and on OK
// writes its files in a fixed order, only for a user who may change the tables.

#include "frame/SettingsSheet.h"

class AddressDialog;
class CustomLeadsDialog;
class LayerDialog;
class LeadSetPage;

class SetupOptionsSheet : public SettingsSheet {
public:
    static constexpr int TitleText = 790;
    enum : unsigned {
        PagesNesting = 0x0002, PagesCostTables = 0x0004, PagesColours = 0x0100, PagesPrintAndBarcode = 0x0400,
        PagesCutPaths = 0x1000
    };

    SetupOptionsSheet(Window* parent, unsigned flags);

protected:
    // SETUP.BRX, NESTING.BRX, Cost.BRX with the cost pages, and the barcode settings whether or not their
    // page was there.
    void saveFiles() override;

private:
    unsigned flags;
};

class CuttingOptionsSheet : public SettingsSheet {
public:
    static constexpr int TitleText = 3578;
    enum : unsigned { PagesLayers = 0x0100, PagesLeads = 0x0800 };

    CuttingOptionsSheet(Window* parent, unsigned flags);

    CustomLeadsDialog* customLeadsPage() const { return customLeads; }
    LeadSetPage* leadSetPage() const { return leadSets; }

protected:
    // SETUP.BRX, and LEADS.BRX with the lead pages.
    void saveFiles() override;

private:
    unsigned flags;
    CustomLeadsDialog* customLeads = nullptr;   // pages of the sheet
    LeadSetPage* leadSets = nullptr;
    LayerDialog* layers = nullptr;
};

// The service records, the three numbered entry lists and the service order of the database's service
// options. The flags are taken and not read.
class CostOptionsSheet : public SettingsSheet {
public:
    static constexpr int TitleText = 4780;

    CostOptionsSheet(Window* parent, unsigned flags);

protected:
    // Service.BRX.
    void saveFiles() override;
};
