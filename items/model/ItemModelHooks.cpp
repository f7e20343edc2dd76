#include "items/model/ItemModelHooks.h"

ItemModelHooks& TheItemModelHooks()
{
    static ItemModelHooks hooks;
    return hooks;
}

double MaterialThickness(int material, int gauge)
{
    double thickness = 0;
    auto handler = TheItemModelHooks().materialThickness;
    if (!handler || !handler(material, gauge, thickness))
        return 0;
    return thickness;
}
