// A stand-in for the mail system's mapi32.dll, for the tests alone and never installed. The framework
// tests reach it through WINEDLLOVERRIDES=mapi32=n from their own folder. Each call is written to the
// file MAPI_DOUBLE_LOG names and answered with the number in MAPI_DOUBLE_RESULT (0, success, when unset).

#include <windows.h>
#include <mapi.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Environment(const char* name)
{
    char value[1024];
    DWORD n = GetEnvironmentVariableA(name, value, sizeof value);
    return n > 0 && n < sizeof value ? std::string(value, n) : std::string();
}

const char* Shown(const char* text)
{
    return text ? text : "";
}

void Log(const std::string& text)
{
    std::string path = Environment("MAPI_DOUBLE_LOG");
    if (path.empty())
        return;
    if (FILE* file = std::fopen(path.c_str(), "ab")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
    }
}

ULONG Result()
{
    return ULONG(std::strtoul(Environment("MAPI_DOUBLE_RESULT").c_str(), nullptr, 10));
}

std::string Format(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace

extern "C" __declspec(dllexport) int MapiDoubleMarker()
{
    return 1;
}

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendMail(LHANDLE session, ULONG_PTR window, lpMapiMessage message,
                                                           FLAGS flags, ULONG reserved)
{
    std::string text = Format("MAPISendMail session=%llu window=%llx flags=%lu reserved=%lu",
                              static_cast<unsigned long long>(session), static_cast<unsigned long long>(window),
                              static_cast<unsigned long>(flags), static_cast<unsigned long>(reserved));
    if (message) {
        text += Format(" subject=[%s] note=[%s]\n", Shown(message->lpszSubject), Shown(message->lpszNoteText));
        for (ULONG i = 0; i < message->nRecipCount && message->lpRecips; ++i) {
            const MapiRecipDesc& r = message->lpRecips[i];
            text += Format("  recipient class=%lu name=[%s] address=[%s]\n", static_cast<unsigned long>(r.ulRecipClass),
                           Shown(r.lpszName), Shown(r.lpszAddress));
        }
        for (ULONG i = 0; i < message->nFileCount && message->lpFiles; ++i) {
            const MapiFileDesc& f = message->lpFiles[i];
            text += Format("  attachment position=%lu path=[%s] name=[%s]\n", static_cast<unsigned long>(f.nPosition),
                           Shown(f.lpszPathName), Shown(f.lpszFileName));
        }
    } else {
        text += " no message\n";
    }
    Log(text);
    return Result();
}

extern "C" __declspec(dllexport) ULONG WINAPI MAPISendDocuments(ULONG_PTR window, LPSTR delimiter, LPSTR paths,
                                                                LPSTR names, ULONG reserved)
{
    Log(Format("MAPISendDocuments window=%llx delimiter=[%s] files=[%s] names=[%s] reserved=%lu\n",
               static_cast<unsigned long long>(window), Shown(delimiter), Shown(paths), Shown(names),
               static_cast<unsigned long>(reserved)));
    return Result();
}
