#include "reports/templates/ReportTemplateFiles.h"

#include "foundation/File.h"

namespace {
String InFolder(const char* folder, const String& name)
{
    String path(folder ? folder : "");
    if (!path.isEmpty()) {
        const char last = path.c_str()[path.length() - 1];
        if (last != '\\' && last != '/')
            path.appendChar('\\');
    }
    path.appendString(name);
    return path;
}

bool EndsWithNoCase(const String& text, const char* ending)
{
    const String tail(ending ? ending : "");
    if (tail.length() > text.length())
        return false;
    return String(text.c_str() + (text.length() - tail.length())).equalsNoCase(tail.c_str());
}
} // namespace

String NewTemplatePath(const char* folder, const char* extension, const char* prefix, int last)
{
    for (int n = 1; n <= last; n++) {
        String name;
        name.format("%s%i%s", prefix ? prefix : "", n, extension ? extension : "");
        const String path = InFolder(folder, name);
        if (!FileExists(path.c_str()))
            return path;
    }
    return String();
}

TemplateRename TemplateRenamePath(const char* folder, const char* chosen, const char* extension, String& path)
{
    path = "";
    String name = FileNamePart(chosen ? chosen : "", false);
    name.replaceFileChars();
    name.trim();
    // A name of dots alone would name the folder itself or its parent.
    bool onlyDots = true;
    for (int i = 0; i < name.length(); i++)
        onlyDots = onlyDots && name.c_str()[i] == '.';
    if (name.isEmpty() || onlyDots)
        return TemplateRename::NoName;
    if (!EndsWithNoCase(name, extension))
        name.append(extension ? extension : "");
    path = InFolder(folder, name);
    return FileExists(path.c_str()) ? TemplateRename::TargetExists : TemplateRename::Accepted;
}
