#include "cutpaths/CutPathList.h"

#include "tables/machines/Machine.h"

int CutPathList::sequence(const Machine* machine, const CutPathLayouts*)
{
    if (paths.count() < 2 || !machine || machine->sequencingOff)
        return 0;
    return 0;
}
