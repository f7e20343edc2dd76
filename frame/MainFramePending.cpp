// Stand-ins for the process run and the item-file import until their pieces merge into this branch.

#include "frame/MainFrame.h"

int MainFrame::importItemFile(const char*, bool)
{
    return 0;
}

