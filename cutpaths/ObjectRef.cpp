/*
 * Saves or loads a reference as one block holding its id.
 */
#include "cutpaths/ObjectRef.h"

int ObjectRef::io(Archive& archive)
{
    archive.ioInt(id);
    return archive.endBlock();
}
