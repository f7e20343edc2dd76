#include "items/model/Point3D.h"

int Point3D::io(Archive& archive)
{
    archive.ioDouble(x);
    archive.ioDouble(y);
    archive.ioDouble(z);
    return archive.endBlock();
}
