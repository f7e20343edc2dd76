/* A stand-in barcode library for the record tests: every entry of the type table appends the record it is
 * given (568 bytes) to the file that BARCODE_SPY_FILE names and answers a black picture of 30 by 10 dots at
 * the record's resolution. Built under each library file name of the table, into a folder of its own. */
#include "plugins/common/BarcodeAbi.h"

#include <stdio.h>

int32_t SpyEntry(BarcodeParameters* parameters, METAFILEPICT* result)
{
    char path[MAX_PATH];
    DWORD length = GetEnvironmentVariableA("BARCODE_SPY_FILE", path, sizeof path);
    if (length > 0 && length < sizeof path) {
        FILE* out = fopen(path, "ab");
        if (out) {
            fwrite(parameters, sizeof *parameters, 1, out);
            fclose(out);
        }
    }
    HDC dc = CreateMetaFileA(NULL);
    SetWindowOrgEx(dc, 0, 0, NULL);
    SetWindowExtEx(dc, 30, 10, NULL);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    PatBlt(dc, 0, 0, 30, 10, PATCOPY);
    result->mm = MM_ANISOTROPIC;
    result->xExt = 30 * 2540 / (parameters->dpiX > 0 ? parameters->dpiX : 1) + 1;
    result->yExt = 10 * 2540 / (parameters->dpiY > 0 ? parameters->dpiY : 1) + 1;
    result->hMF = CloseMetaFile(dc);
    return 0;
}
