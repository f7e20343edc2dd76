#include "database/PictureElements.h"

#include "foundation/Archive.h"
#include "foundation/Hooks.h"

#include <windows.h>

#include <algorithm>
#include <string>

int ElementPenWidth(int penIndex)
{
    static const int widths[] = {1, 2, 4, 6, 10};
    return penIndex >= 0 && penIndex < 5 ? widths[penIndex] : 1;
}

BitmapElement::BitmapElement()
{
    kind = ElementKindBitmap;
}

int BitmapElement::io(Archive& archive)
{
    archive.ioString(path);
    archive.endFixedPart();
    return TextStyle::io(archive);
}

String BitmapElement::relativePath(const char* path)
{
    if (!path || !*path)
        return String("Logo.BMP");
    std::string full(path), folder(WorkingFolder() ? WorkingFolder() : "");
    std::replace(full.begin(), full.end(), '\\', '/');
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (!folder.empty() && full.size() >= folder.size() && full.compare(0, folder.size(), folder) == 0)
        return String(path + folder.size());
    return String(path);
}

String BitmapElement::resolvedPath(const char* given) const
{
    std::string chosen(given ? given : path.c_str());
    if (!chosen.empty() && chosen.find_first_of("/\\") == std::string::npos) {
        std::string folder(WorkingFolder() ? WorkingFolder() : "");
        if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
            folder += '/';
        chosen = folder + chosen;
    }
    if (chosen.empty() || GetFileAttributesA(chosen.c_str()) == INVALID_FILE_ATTRIBUTES)
        return String();
    return String(chosen.c_str());
}
