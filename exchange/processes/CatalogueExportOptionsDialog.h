#pragma once
// The options of the catalogue's export for an outside data-entry program: the picture size and whether
// pictures are made, the five choices the program lets its user enter, and the database-only switch. They
// live in the database's takeoff settings; OK writes them back and saves those settings.

#include "controls/FormDialog.h"
#include "jobs/DataEntryTemplateExport.h"

#include <cstdint>

class TakeoffSettings;

class CatalogueExportOptionsDialog : public FormDialog {
public:
    static constexpr int TemplateId = 4174;
    enum : int {
        ItemPictureSize = 5482, ItemPictures = 5481, ItemSpecification = 5477, ItemGauge = 5478,
        ItemConnectors = 5479, ItemSeams = 5480, ItemInsulation = 5483, ItemDatabaseOnly = 5517
    };

    CatalogueExportOptionsDialog(Window* parent, TakeoffSettings& settings);

    int onInit(WindowMessage& m) override;
    int validate() override;

    // What the export is run with (after OK: the values chosen).
    DataEntryExportOptions options() const;
    bool databaseOnly() const { return values[7] != 0; }

    // The eight values in the dialog's order: size, pictures, specification, gauge, connectors, seams,
    // insulation, database only.
    static void read(const TakeoffSettings& settings, int32_t (&out)[8]);
    static void write(TakeoffSettings& settings, const int32_t (&in)[8]);

private:
    int onDatabaseOnly(WindowMessage& m);

    TakeoffSettings& settings;   // not owned: the database's
    int32_t values[8] = {};
};
