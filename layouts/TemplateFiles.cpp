/*
 * Helpers for template files: the rights check, the handling of extensions, a dialog's placeholder
 * item, the message for an unreadable file and the file dialog filter. They keep no shared state,
 * and null file names count as empty ones.
 */
#include "layouts/TemplateFiles.h"

#include "database/DatabaseHooks.h"
#include "foundation/Dictionary.h"
#include "framework/Dialog.h"
#include "framework/MessageBox.h"

#include <cstring>
#include <string>

namespace {
enum : int { TextOpenFailed = 473, TextOpenFailedWhy = 474, TextError = 290 };
enum : unsigned { RightToChangeTemplates = 4 };
} // namespace

bool MayChangeTemplates()
{
    return UserHasRights(RightToChangeTemplates);
}

String TemplateExtensionOf(const char* name)
{
    const char* dot = name ? std::strrchr(name, '.') : nullptr;
    return String(dot ? dot : "");
}

String WithTemplateExtension(const char* name, const String& extension)
{
    String path(name ? name : "");
    const char* slash = std::strrchr(path.c_str(), '\\');
    const char* forward = std::strrchr(path.c_str(), '/');
    const char* base = slash > forward ? slash : forward;
    const char* dot = std::strrchr(path.c_str(), '.');
    // A dot counts only behind the last separator of either kind: "a.b\part" keeps its folder's
    // dot and just gains the extension, while "a.b\part.old" loses ".old" first.
    if (dot && (!base || dot > base))
        path = String(std::string(path.c_str(), size_t(dot - path.c_str())).c_str());
    path.appendString(extension);
    return path;
}

IntRect TakePlaceholder(HWND dialog, int itemId)
{
    const IntRect place = DialogItemRect(dialog, itemId);
    if (HWND item = GetDlgItem(dialog, itemId))
        ShowWindow(item, SW_HIDE);
    return place;
}

void TellTemplateUnreadable(Window* owner, const String& name)
{
    const Dictionary& texts = TheDictionary();
    String message;
    message.format("%s\n  %s\n%s", texts.text(TextOpenFailed), name.c_str(), texts.text(TextOpenFailedWhy));
    MessageAnswer answer;
    ShowMessageBox(answer, owner, message.c_str(), texts.text(TextError), MB_OK | MB_ICONINFORMATION);
}

TemplateFileFilter::TemplateFileFilter(const char* description, const String& extension)
    : pattern("*")
{
    filter.format("%s (*%s)", description, extension.c_str());
    pattern.appendString(extension);
    // The list points into this object's own strings, so both must be complete before their
    // addresses are taken, and the object must outlive the dialog that reads the list. The null
    // ends it.
    filters[0] = filter.c_str();
    filters[1] = pattern.c_str();
    filters[2] = nullptr;
}
