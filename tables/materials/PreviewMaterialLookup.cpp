#include "tables/materials/PreviewMaterialLookup.h"

#include "database/Database.h"
#include "items/model/PartPreviewHooks.h"
#include "tables/materials/MaterialTable.h"

void InstallPreviewMaterialLookup()
{
    ThePartPreviewHooks().materialLookup = [](int material, int gauge, String* name, double* thickness) {
        MaterialTable* table = MaterialsOf(GetDatabase());
        return table && table->lookup(material, gauge, name, thickness);
    };
}
