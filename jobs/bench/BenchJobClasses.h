#pragma once
// The classes a job benchmark reads and writes: the database's, the part geometry's, the round and
// rectangular item classes, the tables their items name and the job's own.

#include "database/PersistentClasses.h"
#include "geometry/GeometryClasses.h"
#include "items/model/ItemClasses.h"
#include "items/rectangular/RectangularItemClasses.h"
#include "items/round/RoundItemClasses.h"
#include "jobs/JobClasses.h"
#include "tables/components/AttachmentParameters.h"
#include "tables/components/ConnectorTable.h"
#include "tables/components/ItemAttachments.h"
#include "tables/components/SeamTable.h"
#include "tables/machines/MachineTables.h"
#include "tables/materials/CustomFields.h"
#include "tables/materials/MaterialTable.h"

inline void RegisterBenchJobClasses()
{
    RegisterPersistentClasses();
    RegisterGeometryClasses();
    RegisterParameterClasses();
    InstallRoundItemClasses();
    InstallRectangularItemClasses();
    RegisterItemClasses();
    RegisterMachineTables();
    RegisterMaterialTable();
    RegisterSeamTable();
    RegisterConnectorTable();
    RegisterItemAttachments();
    RegisterAttachmentParameters();
    RegisterCustomFields();
    RegisterJobClasses();
}
