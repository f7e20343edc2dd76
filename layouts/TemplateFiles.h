#pragma once
// What the template file dialogs (page frames, label layouts, label sheets) share: the right to write
// templates, file names taking the template's extension, the Open and Save As filters, and the place a
// hidden placeholder item keeps for a window made in its stead.

#include "foundation/IntGeometry.h"
#include "foundation/String.h"

#include <windows.h>

class Window;

// False when the user lacks the right to change templates; true where no rights are kept.
bool MayChangeTemplates();
// The extension of a file name with its dot ("" when there is none).
String TemplateExtensionOf(const char* name);
// The name with its own extension (of the last path part only) replaced by the given one.
String WithTemplateExtension(const char* name, const String& extension);
// The rectangle of a dialog's placeholder item in the dialog's client coordinates, the item hidden;
// empty when there is no such item.
IntRect TakePlaceholder(HWND dialog, int itemId);
// The open failure's message box: the file could not be read as a template.
void TellTemplateUnreadable(Window* owner, const String& name);

// The one filter "Files (*.ext)" of the Open and Save As dialogs, as the list those dialogs take.
class TemplateFileFilter {
public:
    TemplateFileFilter(const char* description, const String& extension);
    TemplateFileFilter(const TemplateFileFilter&) = delete;
    TemplateFileFilter& operator=(const TemplateFileFilter&) = delete;
    const char* const* list() const { return filters; }

private:
    String filter;
    String pattern;
    const char* filters[3];
};
