#pragma once
// The binding to the library of one barcode type: found by its file name on the system's search path,
// loaded when a barcode is drawn and freed again after it (nothing is kept between barcodes), its entry
// looked up by name. Statuses: 0 drawn, -1 the library did not load, -2 it has no such entry, -3 no
// barcode type; any other is the library's own (plugins/common/BarcodeAbi.h).

#include "plugins/common/BarcodeAbi.h"

#include <vector>

enum : int { BarcodeNotLoaded = -1, BarcodeNoEntry = -2, BarcodeNoType = -3 };

class BarcodeLibrary {
public:
    explicit BarcodeLibrary(int type);
    ~BarcodeLibrary();
    BarcodeLibrary(const BarcodeLibrary&) = delete;
    BarcodeLibrary& operator=(const BarcodeLibrary&) = delete;

    // Appends the index of each type whose library file is on the search path; answers how many. Nothing
    // is loaded.
    static int availableTypes(std::vector<int>& types);

    // Hands the record and result to the library's entry; answers the status (also in status).
    int call(BarcodeParameters& record, METAFILEPICT& result, int& status);

    int type() const { return typeIndex; }
    int useCount() const { return uses; }
    bool loaded() const { return module != nullptr; }

private:
    void load();
    void release();

    HMODULE module = nullptr;
    int uses = 0;
    int typeIndex;
};
