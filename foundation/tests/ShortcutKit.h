#pragma once
// Shell links for tests of the code that follows them (kept apart: the shell's headers are heavy).

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>

#include <string>

namespace testkit {

// A shell link at linkPath to targetPath (either separator).
inline bool WriteShortcut(const char* linkPath, const char* targetPath)
{
    const HRESULT init = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IShellLinkA* link = nullptr;
    bool written = false;
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                   reinterpret_cast<void**>(&link)))) {
        std::string target(targetPath);
        for (char& c : target)
            if (c == '/')
                c = '\\';
        link->SetPath(target.c_str());
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            std::wstring wide;
            for (const char* c = linkPath; *c; ++c)
                wide.push_back(*c == '/' ? L'\\' : wchar_t(static_cast<unsigned char>(*c)));
            written = SUCCEEDED(file->Save(wide.c_str(), TRUE));
            file->Release();
        }
        link->Release();
    }
    if (SUCCEEDED(init))
        CoUninitialize();
    return written;
}

} // namespace testkit
