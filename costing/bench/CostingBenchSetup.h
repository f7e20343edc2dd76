#pragma once
// What the costing benchmarks share: the classes a costed job item stores registered with the costing
// installed, and the default materials with the first one priced.

#include "costing/ItemCostRun.h"
#include "database/Database.h"
#include "database/PersistentClasses.h"
#include "geometry/GeometryClasses.h"
#include "items/model/ItemClasses.h"
#include "items/round/RoundItemClasses.h"
#include "jobs/JobClasses.h"
#include "tables/components/AttachmentParameters.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/SeamTable.h"
#include "tables/materials/CostTable.h"
#include "tables/materials/CustomFields.h"
#include "tables/materials/MaterialTable.h"
#include "tables/materials/TimeTable.h"

inline void RegisterCostingBenchClasses()
{
    RegisterPersistentClasses();
    RegisterGeometryClasses();
    RegisterParameterClasses();
    InstallRoundItemClasses();
    RegisterItemClasses();
    RegisterMaterialTable();
    RegisterCostTable();
    RegisterTimeTables();
    RegisterSeamTable();
    RegisterConnectorTable();
    RegisterAttachmentParameters();
    RegisterItemAttachments();
    RegisterCustomFields();
    RegisterJobClasses();
    InstallJobItemCosting();
}

// The default materials, the first at 7,850 kg/m³ and 1.25 per kg on every gauge.
inline void PriceBenchMaterials(Database& db)
{
    MaterialTable& materials = *MaterialsOf(db);
    materials.createDefault();
    if (Material* sheet = materials.materialSlot(0)) {
        sheet->baseDensity = 7850;
        for (int g = 0; g < sheet->gaugeCount(); ++g)
            if (Gauge* gauge = sheet->gaugeSlot(g))
                gauge->price = 1.25;
    }
}
