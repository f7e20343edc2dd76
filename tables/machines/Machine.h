#pragma once
// One profile-cutting machine of the shop: its post-processor plug-in and NC file naming, sheet and corner
// settings, ordering rules, web cuts, plug-in features, and its tool tables. Each machine is a folder
// "name.mch/" in the database folder holding MACHINE.BRX and one file per tool table. The same record, with
// no tool tables, is a machine definition of the part import: one file per definition in "FILTERS/".

#include "foundation/Archive.h"
#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "tables/machines/MaterialGaugeList.h"

#include <cstdint>
#include <vector>

class ToolTable;

// Corner codes of the corner entries.
enum : int32_t { CornerBottomLeft = 0, CornerTopLeft = 1, CornerBottomRight = 2, CornerTopRight = 3 };

// The seven tool types, in the order of the default tool stems.
enum : int { ToolTypeCount = 7, ToolTypeUnknown = 7 };

// How the machine rips a nested sheet's free strips off (stored fields 84-93). The temporary "RIP SHEAR"
// machine of rip-shear sheets is given its settings in code.
struct MachineRipSettings {
    int32_t ripY = 0;              // 84: rips across the sheet (parallel to x)
    int32_t ripX = 0;              // 85: rips along the sheet (parallel to y)
    double ripYLimit = 0.0;        // 86: the free strip must be wider than this to be ripped across
    double ripXLimit = 0.0;        // 87
    int32_t ripYAtBottom = 0;      // 88: the free strip of a rip across lies below the parts
    int32_t ripYSecond = 0;        // 89: the rip across belongs to the second pass
    int32_t ripXAtRight = 0;       // 90: the free strip of a rip along lies right of the parts
    int32_t ripXSecond = 0;        // 91
    int32_t ripYProfile = 0;       // 92: the rip across follows the parts' silhouette
    int32_t ripXProfile = 0;       // 93
};

// How the machine's NC programs are written (stored fields 94-98).
struct MachineNcSwitches {
    int32_t homeAtSheetOrigin = 0; // 94: a single part's outline is moved to (0, 0)
    int32_t markAllFirst = 0;      // 95: every layout's marks before any contour
    int32_t fullCircles = 0;       // 96: the plug-in writes whole circles (else two half arcs)
    int32_t noArcStubs = 0;        // 97: arcs start and end as they are, even where the kerf side changes
    double traverseSpeed = 0.0;    // 98: length unit per minute; 0 counts no traverse time
};

// The stored fields, in the order of the record's ten parts, with their defaults; a file that ends a part
// early leaves the later fields as they are here. The numbers are the fields' places in the record.
struct MachineRecord {
    // --- part 1
    String name;                          // 1: the folder is name + ".mch/"
    int32_t cornerEntryShown = 0;         // 2: the general page's last corner entry (0-4)
    int32_t fourthCornerOn = 0;           // 3: corner entry 4 used; excludes exclusiveSwitch
    int32_t startCorner = 0;              // 4: entry 2: the sheet corner NC programs start at
    int32_t cornerEntry4 = 0;             // 5
    int32_t endOptionOn = 0;              // 6: given to the plug-in's program start and end
    double endOptionValue = 0.0;          // 7
    int32_t firstModeOn = 0;              // 8
    int32_t secondModeOn = 0;             // 9
    double firstModeValue = 0.0;          // 10
    double secondModeValue = 0.0;         // 11
    int32_t homeCorner = 0;               // 12: entry 1, the origin remark of NC programs
    int32_t cornerEntry3 = 0;             // 13
    double sizeX = 0.0;                   // 14: the machine's size, the plug-in's sheet width
    double sizeY = 0.0;                   // 15: ... and length
    int32_t ncDecimals = 0;               // 16: decimal places of NC coordinates minus one
    int32_t ncOption1 = 0;                // 17
    int32_t reserved18 = 0;               // 18: stored and copied, edited nowhere
    int32_t sequencingMode = 0;           // 19: how the cut path model orders a sheet's paths
    int32_t ncOption4 = 0;                // 20
    int32_t sequencingOff = 0;            // 21: the paths keep their order
    int32_t preKerfed = 0;                // 22: NC paths are written with the kerf applied
    int32_t coordinateMode = 0;           // 23: 0 absolute, 1 relative
    int32_t unitsForced = 0;              // 24: the NC units are the machine's (field 25)
    int32_t ncUnits = 0;                  // 25: 0 metric, 1 inch
    double scale = 1.0;                   // 26
    String pluginPath;                    // 27: the post-processor (or input-filter) plug-in file
    String ncExtension;                   // 28: without a leading point
    int32_t reserved29 = 0;               // 29
    int32_t reserved30 = 0;               // 30
    std::vector<String> defaultToolStems; // 31: per tool type the default table's stem, or the bare code
    String ncPrefix;                      // 32: folder prefix of NC files below the CNC folder
    unsigned char reserved33 = 0;         // 33
    // --- part 2
    int32_t toolOrderOn = 0;              // 34: the cut path model and NC output follow toolOrder
    std::vector<String> toolOrder;        // 35: stems in cutting order
    // --- part 3
    int32_t markingTextOn = 0;            // 36
    std::vector<int32_t> markingTextItems;   // 37: item codes in line order; negative continues the line
    // --- part 4
    double defaultFeed = 0.0;             // 38: answers TI47, and TI03 when a table has none
    int32_t autoLoad = 0;                 // 39: for plug-ins that support "*AUTOLOAD*"; answers TI65
    int32_t active = 1;                   // 40
    double originX = 0.0;                 // 41: for absolute coordinates
    double originY = 0.0;                 // 42
    String enabledFeatures;               // 43: feature keys ("FT6,FT8") of TOOLBASE.TXT's [Features]
    int32_t remarksOff = 0;               // 44
    std::vector<int32_t> remarkItems;     // 45: as markingTextItems
    // --- part 5: web cuts and mode settings
    int32_t webCutOn = 0;                 // 46
    int32_t endOptionChoice = 0;          // 47
    int32_t firstModeChoiceA = 0;         // 48
    int32_t firstModeChoiceB = 1;         // 49
    int32_t secondModeChoiceA = 1;        // 50
    int32_t secondModeChoiceB = 1;        // 51
    int32_t firstModeExtra = 0;           // 52
    int32_t secondModeExtra = 0;          // 53
    int32_t webCutOption = 0;             // 54
    int32_t webCutByCount = 1;            // 55: 0 by spacing, 1 by count
    int32_t webCutCountX = 2;             // 56
    int32_t webCutCountY = 2;             // 57
    double webCutSpacingX = 0.0;          // 58
    double webCutSpacingY = 0.0;          // 59
    int32_t webCutChoice = 1;             // 60
    double webCutValue = 0.0;             // 61
    // --- part 6
    int32_t featureOptionA = 0;           // 62
    int32_t featureOptionB = 0;           // 63
    int32_t exclusiveSwitch = 0;          // 64: excludes fourthCornerOn
    int32_t cornerEntry5 = 0;             // 65: the "Block Point" entry
    // --- part 7: the rectangle test of the part import
    int32_t rectangleTestOn = 0;          // 66
    int32_t rectangleTestAllMaterials = 0;   // 67
    MaterialGaugeList rectangleTestMaterials;   // 68
    double fillPercentage = 99.0;         // 69
    // --- part 8: modification of imported parts
    int32_t modifyImportOn = 0;           // 70
    double reserved71 = 0.0;              // 71
    int32_t importOption72 = 0;           // 72
    int32_t importOption73 = 0;           // 73
    String importToolList;                // 74: tool type codes and stems, comma-separated
    double importValue75 = 0.0;           // 75
    double importValue76 = 0.0;           // 76
    String importToolStem;                // 77
    int32_t ncOption7 = 0;                // 78: offered only when preKerfed is on
    int32_t importOption79 = 1;           // 79
    int32_t importOption80 = 0;           // 80
    // --- part 9
    int32_t featureOptionC = 0;           // 81
    // --- part 10: sheet placement, rips and NC output
    int32_t alignToCorner = 1;            // 82: the nest is moved into the nesting corner before cutting
    int32_t originMode = 0;               // 83: 1: a picked origin goes through the machine transform
    MachineRipSettings rip;               // 84-93
    MachineNcSwitches ncSwitches;         // 94-98
};

class Machine : public Persistent, public MachineRecord {
public:
    static constexpr int32_t TypeId = 12049702;
    static constexpr const char* FileName = "MACHINE.BRX";
    static constexpr const char* FolderExtension = ".mch";

    Machine() = default;
    ~Machine() override;
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // --- files
    // The database folder + name + ".mch/".
    String folderPath() const;
    // The NC file of that name: the CNC folder, the prefix, the name and the extension.
    String filePath(const char* fileName) const;
    // The database folder's "FILTERS/"; with create, made when missing (empty when that fails).
    static String filtersFolder(bool create);
    // Message 136, then with 1, 2, 3 ... until no machine folder (definition: no FILTERS file) has it.
    void makeUniqueName(bool definition);
    // Reads a machine folder (path ending in '/'): MACHINE.BRX, every tool table, the folder's name.
    // A damaged file is reported and set aside; the machine keeps its defaults or goes without that table.
    int load(const char* folder);
    // Writes MACHINE.BRX and, when asked, every tool table into the folder. Refused while the tables may
    // not be saved and, said to the user, for a name that is no usable file name.
    int saveToFolder(bool withToolTables);
    // A definition from its FILTERS file: the record, named after the file. Answers 1 when read.
    int readDefinitionFile(const char* path);
    int writeDefinitionFile();
    // Copies the other machine's settings (not its default stems, tool order and the page-only fields)
    // and appends copies of its tool tables.
    void assign(const Machine& other);

    // --- tool tables
    // Gives a machine without tables its "NULL TOOL" (stem "NT0"), a default stem per tool type, and a
    // tool order holding every table once.
    void ensureDefaultTools();
    // The table of that stem (case counts); with fallback, the type's default table, else its first table,
    // else the empty tool. -1 when none.
    int findToolTable(const char* stem, bool fallback) const;
    int firstToolTableOfType(int type) const;
    // The name of the first table of that stem ignoring case; empty when none.
    String toolTableNameByStem(const char* stem) const;
    // The table that writes texts: the first "PT" table with a text height (TI22), else such an "MT" one.
    ToolTable* textToolTable() const;
    // The kerf the machine cuts the material and gauge with: tool "TI04" of its cutting table ("CT" by type,
    // so that an installation's numbered "CT1" is found), the record of the pair selected without adding
    // one. False, kerf untouched, without a cutting table or a kerf for the pair.
    bool cuttingKerf(int material, int gauge, double& kerf) const;
    ToolTable* toolTable(int index) const { return toolTables.at(index); }

    static const char* toolTypeCode(int type);
    static String toolTypeName(int type);
    // The type whose code the first two characters of the text are (case counts); 7 with flag, else 6,
    // for a text of another or no type.
    static int toolTypeIndex(const char* text, int flag);

    DynPtrArray<ToolTable> toolTables;   // owning; stored in files of their own

private:
    void deleteToolTables();
    void loadToolTables(const String& folder);
};
