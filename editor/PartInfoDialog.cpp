/*
 * Turns a part's counts and size into lines of text and shows them in a pane. The dialog's
 * constructor builds the whole text while it has the canvas, and onInit copies it into the control
 * once the window exists. What is shown is therefore a snapshot from the moment of construction.
 */
#include "editor/PartInfoDialog.h"

#include "editor/DialogRules.h"
#include "editor/PartCanvas.h"
#include "editor/PartEditor.h"
#include "foundation/Dictionary.h"
#include "geometry/Part.h"

#include <windows.h>

namespace {

enum : int { InfoSizeText = 130 };
constexpr unsigned InfoSizeMask = 10412, InfoDraftingSizeMask = 10991;

// A menu text as a label: without its access key mark.
String InfoLabel(int message)
{
    // "&Size" comes out as "Size".
    String label;
    for (const char* c = DictionaryText(message); *c; ++c)
        if (*c != '&')
            label.appendFormat("%c", *c);
    return label;
}

}  // namespace

String PartInfoText(PartCanvas& canvas, bool withJobItem)
{
    String text;
    if (!canvas.workingPart)
        return text;
    Part& part = *canvas.workingPart;
    for (const auto& [message, count] : PartInfoCounts(part, static_cast<unsigned>(canvas.islandMask()), withJobItem))
        text.appendFormat("%s %i \r\n", InfoLabel(message).c_str(), count);
    Extent box;
    part.invalidate(true, false, true);
    const bool drafting = canvas.editor && canvas.editor->isDrafting();
    part.extents(box, drafting ? InfoDraftingSizeMask : InfoSizeMask);
    // A part with nothing to measure gives an invalid box and is listed as 0.000 x 0.000.
    const double w = box.isValid() ? box.width() : 0, h = box.isValid() ? box.height() : 0;
    text.appendFormat("%s %1.3f x %1.3f \r\n", InfoLabel(InfoSizeText).c_str(), w, h);
    return text;
}

PartInfoDialog::PartInfoDialog(Window* parent, PartCanvas* canvas, bool withJobItem)
    : FormDialog(parent, ResourceRef(TemplateId), 1, 1)
{
    // Without a canvas the text stays empty, and so does the pane.
    if (canvas)
        text = PartInfoText(*canvas, withJobItem);
}

int PartInfoDialog::onInit(WindowMessage&)
{
    HWND pane = GetDlgItem(handle(), ItemText);
    SendMessageA(pane, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), TRUE);
    SetWindowTextA(pane, text.c_str());
    // The focus on OK: the pane's text shown, not selected.
    SetFocus(GetDlgItem(handle(), IDOK));
    return 0;
}
