/*
 * Gives field choosers their texts and button pictures, with the registry or image list looked up
 * afresh on each call.
 */
#include "database/ReportDialogs.h"

#include "database/ReportField.h"
#include "database/TableRegistry.h"
#include "foundation/Dictionary.h"
#include "framework/Application.h"
#include "framework/GdiObject.h"
#include "framework/ImageList.h"

namespace {
enum : int { MsgUnknown = 251 };
}

String ReportFieldName(int fieldId)
{
    ReportField* field = GetTableRegistry().find(fieldId);
    return field ? field->name : String(TheDictionary().text(MsgUnknown));
}

HICON SetButtonImage(HWND dialog, int itemId, int image)
{
    Application* app = TheApp();
    ImageList* list = app ? app->imageList() : nullptr;
    Icon* icon = list ? list->icon(image) : nullptr;
    // Leaving before the style change lets the button keep its text.
    if (!icon)
        return nullptr;
    HWND button = GetDlgItem(dialog, itemId);
    SetWindowLongA(button, GWL_STYLE, GetWindowLongA(button, GWL_STYLE) | BS_ICON);
    // The copy has to be made before the delete, because the button goes on showing this handle.
    HICON handle = CopyIcon(icon->hicon());
    delete icon;
    SendMessageA(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(handle));
    return handle;
}
