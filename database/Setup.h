#pragma once
// The installation-wide choices that are no table of their own: units and precision, tolerances, the
// current machine, tool table and lead set, how merged records match, automatic saving, DXF import and
// print options, the part editor's options, the company's address and the currencies. Stored in
// "SETUP.BRX" in the database folder and as a section of the database block; Units is a view of it.

#include "database/Address.h"
#include "database/Currency.h"
#include "database/SetupSwitches.h"
#include "database/Units.h"
#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"

#include <cstdint>

// Part editor defaults kept in the set-up. The second value is stored twice (an old writer's slip kept
// for the files); on reading the later copy wins.
class PartEditorDefaults : public Persistent {
public:
    static constexpr int32_t TypeId = 17109701;
    static constexpr double NotSet = 2147483647.0;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    void reset() { *this = PartEditorDefaults(); }

    double value1 = NotSet;
    double value2 = NotSet;
    double value3 = NotSet;
    double value4 = 20.0;
    int32_t flag = 1;
};

// Which job defaults new job items take, one flag each; copied as a whole.
class ItemDefaultFlags : public Persistent {
public:
    static constexpr int32_t TypeId = 29109901;
    static constexpr int Count = 11;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;
    void reset() { *this = ItemDefaultFlags(); }

    int32_t flags[Count] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 1, 1};
};

class Setup : public Persistent {
public:
    static constexpr int32_t TypeId = 12049701;
    static constexpr const char* FileName = "SETUP.BRX";
    static constexpr int FileType = 2;
    static constexpr int CurrencyCount = 16;

    Setup();
    ~Setup() override;
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    Units units() const { return Units(*this); }

    // Reads "SETUP.BRX" from the database folder; a missing file is reported only when asked, a damaged
    // one always, and it is set aside by the next save rather than overwritten. Fills the company address
    // from "RS232.INF" when the set-up has none. Answers 1 when the file was read.
    int load(int reportMissing);
    // Refused (0) while the current database is not loaded or the user may not change tables.
    int save();
    // Every field back to its default.
    void reset();
    // Fills an empty currency list with 16 entries, the first the base currency, and keeps the default
    // index in range; answers the default index.
    int ensureCurrencies();
    // What a read set-up is brought to (tolerance floors of the current units, print font, currencies);
    // the built-in set-up of a missing file too, so that it is the set-up a saved one reads back as.
    void settleValues();
    // The company address from the older communications file, when it can be read. Answers 1 when read.
    int importRs232();

    // --- stored part 1 of the block
    int32_t unitSystem = 0;              // 0 metric, 1 imperial
    int32_t displayDecimals = 0;         // 0 to 2: numbers shown with 1 to 3 decimals
    int32_t secondaryDecimals = 0;       // 0 to 2
    int32_t reportOption2590 = 0;
    int32_t option2592 = 0;
    int32_t currentLead = 0;             // index of the current lead set
    String defaultLayer;                 // tool-layer name of new island paths: the current tool table
    String machineName;                  // the current machine, found again by name after loading
    int32_t matchMode = 0;               // how merged records match: 0 by name, 1 by value, 2 always add
    int32_t autoSave = 1;
    int32_t defaultCompensation = 1;     // cutter compensation side of new paths: 0 none, 1 left, 2 right
    int32_t printOption2975 = 0;
    int32_t reportOption2976 = 1;
    String defaultLayerAlt;
    String defaultLayerKind2;            // DXF entities of the reader's second kind without an assignment
    int32_t reportOption3076 = 0;
    int32_t folderOption3093 = 0;
    int32_t printOption3095 = 0;
    int32_t detailWindowOption = 0;
    int32_t printChoice = 0;
    String defaultLayerKind1;            // the same for the first kind
    int32_t dxfImportOption2 = 0;
    int32_t dxfImportOption3 = 0;
    DynPtrArray<Persistent> layerAliases;   // owning; drawing-layer to layer-table name records
    int32_t currentLayerAlias = 0;
    int32_t printOption3214 = 0;
    int32_t dxfImportOption1 = 1;
    Address companyAddress;
    String printFont;                    // "Courier New" by default and when read empty
    int32_t autoSaveInterval = 0;
    // --- stored part 2 of the block
    double geometryTolerance = 0.0;
    double extraValue1 = 0.0;
    double checkTolerance = 0.0;
    int32_t checkGaps = 0;
    int32_t importOption = 0;                     // 1: the part import runs raw (processing off)
    int32_t editorRulersA = 0;
    double overlapDistance = 25.0;
    int32_t printAfterNc = 0;            // the part editor prints the sheet of a part it wrote NC for
    int32_t editorDisplayFlagA = 0;
    int32_t editorChoice1 = 0;
    int32_t editorChoice2 = 10;
    String editorLastInput;
    int32_t editorStep = 100;
    int32_t editorOffsets = 1;
    int32_t editorRepeats = 1;
    int32_t editorPreselects = 0;
    Persistent* editorShapeSettings = nullptr;   // owned; the part editor's class 11039901
    int32_t editorRulersB = 0;
    double editorValue1 = 0.0;
    double editorValue2 = 0.0;
    int32_t editorSetting1 = 0;
    int32_t editorSetting2 = 0;
    int32_t editorSetting3 = 0;
    int32_t editorSetting4 = 0;
    int32_t editorDisplayFlagB = 1;
    int32_t requestOption3366 = 0;
    // --- stored part 3 of the block
    PartEditorDefaults editorDefaults;
    // --- stored part 4 of the block
    Persistent* bridgeSettings = nullptr;         // owned; class 14059801
    Persistent* chainSettings = nullptr;         // owned; class 14059802
    ItemDefaultFlags itemDefaultFlags;
    CursorList<int32_t> intList;
    int32_t compactArchiveJobs = 0;
    // The custom field definitions of job items and of job headers (class 4060601 of the material tables).
    Persistent* itemFieldDefinitions = nullptr;    // owned
    Persistent* headerFieldDefinitions = nullptr;  // owned
    int32_t editorOption3331 = 0;
    DynPtrArray<Currency> currencies;            // owning
    int32_t defaultCurrency = 0;
    DynPtrArray<Persistent> datedRecords;        // owning; class 19100101, in their order
    // --- stored part 5 of the block
    SetupSwitches switches;

    // --- not stored
    int32_t currentMachine = -1;   // found by machineName when the machines are loaded
    Currency fallbackCurrency;     // what Units::currencyRecord answers when the list has nothing

    // Class ids of the records other subsystems own that the set-up embeds.
    static constexpr int32_t EditorShapeSettingsId = 11039901;
    static constexpr int32_t BridgeSettingsId = 14059801;
    static constexpr int32_t ChainSettingsId = 14059802;
    static constexpr int32_t FieldDefinitionsId = 4060601;

private:
    void freeOwned();
};
