/* A library under a barcode library's file name that lacks its entry: the binding answers -2. */
__declspec(dllexport) int NotABarcodeEntry(void)
{
    return 0;
}
