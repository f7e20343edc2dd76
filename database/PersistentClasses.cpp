#include "database/PersistentClasses.h"

#include "database/Address.h"
#include "database/CadSettings.h"
#include "database/Currency.h"
#include "database/Database.h"
#include "database/PartsListRow.h"
#include "database/SelectionSet.h"
#include "database/Setup.h"
#include "database/TakeoffSettings.h"
#include "database/ToolUsageTally.h"
#include "database/UserOptions.h"
#include "database/ValueTable.h"
#include "foundation/TypeRegistry.h"

void RegisterPersistentClasses()
{
    RegisterType<Database>(Database::TypeId);
    RegisterType<Setup>(Setup::TypeId);
    RegisterType<TakeoffSettings>(TakeoffSettings::TypeId);
    RegisterType<PartEditorDefaults>(PartEditorDefaults::TypeId);
    RegisterType<ItemDefaultFlags>(ItemDefaultFlags::TypeId);
    RegisterType<CadSettings>(CadSettings::TypeId);
    RegisterType<Address>(Address::TypeId);
    RegisterType<Currency>(Currency::TypeId);
    RegisterType<UserOptions>(UserOptions::TypeId);
    RegisterType<PartsListRow>(PartsListRow::TypeId);
    RegisterType<ToolUsageTally>(ToolUsageTally::TypeId);
    RegisterType<ValueTable>(ValueTable::TypeId);
    RegisterType<SelectionSet>(SelectionSet::TypeId);
}
