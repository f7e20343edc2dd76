// Converts files for the corpus check: ConvertCorpus TYPE SOURCE TARGET [TYPE SOURCE TARGET ...], each target
// overwritten. Exit code 0 when every file converted.

#include "programs/transcoda/ConversionEngine.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>

int main()
{
    int count = 0;
    wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args || count < 4 || (count - 1) % 3 != 0) {
        std::fputs("usage: ConvertCorpus TYPE SOURCE TARGET [TYPE SOURCE TARGET ...]\n", stderr);
        return 2;
    }
    int failed = 0;
    for (int i = 1; i + 2 < count; i += 3) {
        std::wstring errorText;
        const auto type = transcoda::ConversionType(std::wcstol(args[i], nullptr, 10));
        const int result = transcoda::ConvertFile(args[i + 1], args[i + 2], type, true, errorText);
        if (result != transcoda::Converted) {
            std::fwprintf(stderr, L"%ls: result %d: %ls\n", args[i + 1], result, errorText.c_str());
            ++failed;
        }
    }
    LocalFree(args);
    return failed == 0 ? 0 : 1;
}
