#pragma once
// The counter that numbers NC programs: the program name is the next number padded with zeros, kept with
// its limits, padding and step in section "CNC FILENAMES" of NC.INI (profile cutting) or LATHE.INI (lathe
// parts) in the main folder, so the two kinds are numbered independently. Nothing is written until save.

#include "foundation/String.h"
#include "nc/NcNamingRange.h"

#include <memory>

class IniFile;

class NcFileNaming {
public:
    static constexpr const char* Section = "CNC FILENAMES";
    static constexpr int LatheKind = 5;
    // The options page allows no more digits than this; a larger pad in the file is taken as this.
    static constexpr int MaximumPad = NcNamingMaximumPad;

    // folder ends with its separator; kind 5 selects LATHE.INI. Loads at once.
    NcFileNaming(const char* folder, int kind);
    ~NcFileNaming();
    NcFileNaming(const NcFileNaming&) = delete;
    NcFileNaming& operator=(const NcFileNaming&) = delete;

    void load();
    // Answers whether the file was written.
    int save();
    String formatNumber(int number);
    // The name of the next program; the counter moves on by advance.
    String nextName(int advance);
    // Back onto the step grid after a run that started at base.
    void alignNext(int base);
    const String& path() const;

    int minimumFileNumber = 1;
    int maximumFileNumber = 99999999;
    int padToLength = 1;
    int nextSheetNumber = 1;
    int stepValue = 1;
    int writeNcForGroup = 1;
    int machineKind = 0;

private:
    void keepInRange();
    void setNext(long long value);
    // The stored fields as the plain range check and counter take them, and back.
    NcNamingValues values() const;
    void take(const NcNamingValues& v);

    std::unique_ptr<IniFile> settingsFile;
};
