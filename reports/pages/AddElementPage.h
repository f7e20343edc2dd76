#pragma once
// What a field's editProperties does with the page of its element.

#include "controls/PropertySheet.h"
#include "database/ReportField.h"

// Adds a page made for the element to the sheet when a sheet and an element are given; answers the number
// of pages added.
template <class Page> int AddElementPage(ElementSheet* sheet, TextStyle* element)
{
    if (!sheet || !element)
        return 0;
    sheet->addPage(new Page(sheet, element));
    return 1;
}
