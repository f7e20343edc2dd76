/*
 * Finds which barcode types have their DLL installed, and runs the entry of one type's DLL for one
 * barcode. A call takes the type's table row, loads the DLL, runs the entry and releases the DLL
 * again. The module handle and the use count are shared by the load and release steps, which must
 * stay paired.
 */
#include "barcodes/BarcodeLibrary.h"

#include "barcodes/BarcodeTypes.h"
#include "foundation/File.h"
#include "foundation/String.h"

BarcodeLibrary::BarcodeLibrary(int type) : typeIndex(type) {}

BarcodeLibrary::~BarcodeLibrary()
{
    while (uses > 0)
        release();
}

int BarcodeLibrary::availableTypes(std::vector<int>& types)
{
    int added = 0;
    for (int i = 0; BarcodeTypeTable[i].libraryFile; ++i) {
        // An empty name is a type without a DLL and is skipped; only a null name ends the table.
        if (!*BarcodeTypeTable[i].libraryFile)
            continue;
        File file(BarcodeTypeTable[i].libraryFile);
        String found;
        if (file.searchPath(found, false)) {
            types.push_back(i);
            ++added;
        }
    }
    return added;
}

void BarcodeLibrary::load()
{
    const BarcodeTypeRow* row = BarcodeTypeOf(typeIndex);
    // A failed load leaves module null but still counts as a use, so the matching release() stays
    // balanced.
    if (uses == 0 && row && *row->libraryFile)
        module = LoadLibraryA(row->libraryFile);
    ++uses;
}

void BarcodeLibrary::release()
{
    if (uses == 1 && module) {
        FreeLibrary(module);
        module = nullptr;
    }
    if (uses > 0)
        --uses;
}

int BarcodeLibrary::call(BarcodeParameters& record, METAFILEPICT& result, int& status)
{
    status = 0;
    const BarcodeTypeRow* row = BarcodeTypeOf(typeIndex);
    if (!row)
        return status = BarcodeNoType;
    load();
    if (!module) {
        status = BarcodeNotLoaded;
    } else if (auto entry = reinterpret_cast<BarcodeEntryFunction>(
                   reinterpret_cast<void*>(GetProcAddress(module, row->entryName)))) {
        status = entry(&record, &result);
    } else {
        status = BarcodeNoEntry;
    }
    release();
    return status;
}
