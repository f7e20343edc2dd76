#pragma once
// What the column and sort order choosers share: the name a field is listed under, and the pictures of
// their add, remove, up, down and properties buttons from the application's image list.

#include "foundation/String.h"

#include <windows.h>

// Images of the application's 16 x 16 list.
enum : int { ImageProperties = 12, ImageRemove = 18, ImageUp = 19, ImageAdd = 20, ImageDown = 21 };

// The field's name, or "Unknown" for an id the registry does not know.
String ReportFieldName(int fieldId);
// Puts the image on the dialog's button (which keeps its text without an image list); answers the icon,
// which the caller destroys once the dialog is gone (null without one).
HICON SetButtonImage(HWND dialog, int itemId, int image);
