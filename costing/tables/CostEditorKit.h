#pragma once
// What every cost table editor asks: whether the user may change the tables, the decimals values are
// shown with, and its picture buttons.

#include "controls/ImageButton.h"
#include "controls/ToolTip.h"
#include "database/DatabaseHooks.h"
#include "database/Units.h"
#include "framework/Application.h"
#include "framework/ImageList.h"

#include <commctrl.h>

#include <cstddef>

inline bool MayChangeCostTables()
{
    return UserHasRights(RightChangeTables);
}

inline int CostUnitDecimals()
{
    int shown = 2, precision = 3;
    CurrentUnits().decimals(&shown, &precision);
    return shown;
}

// The editors' picture buttons with their tips, from a table of item, picture and handler.
template <class Page> struct CostPictureButton {
    int item;
    int image;
    int (Page::*handler)(WindowMessage&);
};

template <class Page, size_t N> void AddCostPictureButtons(Page* page, const CostPictureButton<Page> (&buttons)[N])
{
    Application* app = TheApp();
    ImageList* images = app ? app->imageList() : nullptr;
    auto* tips = new ToolTip(page, TTS_ALWAYSTIP | TTS_NOPREFIX);
    for (const auto& b : buttons) {
        new ImageButton(page, b.item, images, b.image, false, tips, false);
        page->onButton(page, b.handler, b.item);
    }
}
