#pragma once
// Chooses a stored remnant for a material and gauge when the nesting takes its sheets from stock. It keeps
// the records of the remnant folder between searches (read again only when a file's write time changed)
// and the names tried in the current run. It runs on the nesting worker: no windows, no questions.

#include "foundation/DynPtrArray.h"
#include "foundation/String.h"
#include "nesting/RemnantRecord.h"

class Sheet;

class RemnantPicker {
public:
    RemnantPicker();
    RemnantPicker(const RemnantPicker&) = delete;
    RemnantPicker& operator=(const RemnantPicker&) = delete;
    ~RemnantPicker();

    // Brings the records in line with the folder; clearFirst reads every file again.
    void refresh(bool clearFirst);
    void clearTried();
    int addTried(const char* name);
    bool wasTried(const char* name) const;
    // The best remnant file for the material and gauge below the stock value (largest used share first);
    // empty when none qualifies.
    String findRemnantFile(int material, int gauge, double stockValue);

    DynPtrArray<RemnantRecord> records;   // owning
    DynPtrArray<String> triedNames;       // owning
};

// A sheet from the store with one copy taken for it (the caller's), or none. A remnant whose copy cannot
// be taken is tried no more in this run.
Sheet* PickRemnantSheet(RemnantPicker& picker, int material, int gauge, double stockValue);
