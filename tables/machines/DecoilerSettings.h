#pragma once
// One named set of settings for sending a job's items to a decoiler processor plug-in (*.DPL): the plug-in,
// where its output file goes and how it is named, and the values the decoiler window keeps. One file per
// set, "DECOILER/name.BRX" in the database folder.

#include "foundation/Archive.h"
#include "foundation/File.h"
#include "foundation/String.h"

#include <cstdint>
#include <vector>

class DecoilerSettings : public Persistent {
public:
    static constexpr int32_t TypeId = 19019901;
    static constexpr const char* FolderName = "DECOILER";
    static constexpr const char* DefaultName = "Default";

    explicit DecoilerSettings(const char* name = nullptr);
    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    // The database folder + "/DECOILER/" + the name (default: its own) + ".BRX".
    String filePath(const char* otherName = nullptr) const;
    static bool ensureFolder();
    // Refused (0) while the tables may not be saved, for an unusable name, or when the folder cannot be
    // made; 1 when written without error.
    int save();
    // Reads its file, keeping the name it has whatever the file stores; a damaged file is reported and set
    // aside. 1 when read.
    int load();
    // Renames the set and its file; the user is told why not (only when owner is given). 1 when renamed.
    int rename(const char* newName, HWND owner);
    // The plug-in, found again in the program folder when its stored path is gone.
    String pluginPath();
    // The output file for a job name: the CNC folder (or the chosen one) with backslashes, the name and
    // the extension.
    String outputPath(const char* callerName) const;
    bool usesCallerFileName() const { return nameFromCaller == 1; }

    // --- part 1
    String name;
    String pluginFile;
    String outputFolder;                // used when outputToCnc is 0
    String outputExtension = "DEC";
    String outputFileName;              // used when nameFromCaller is 0
    int32_t outputToCnc = 1;
    int32_t nameFromCaller = 1;
    std::vector<int32_t> optionsA;
    std::vector<int32_t> optionsB;
    // --- part 2: values of the decoiler window
    int32_t windowFlags[4] = {1, 1, 1, 1};
    double windowValuesA[3] = {0.0, 0.0, 0.0};
    int32_t windowChoice = 0;
    double windowValuesB[2] = {0.0, 0.0};
    // --- part 3
    std::vector<int32_t> optionsC;
};
