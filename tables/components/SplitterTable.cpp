/*
 * Ties the splitter table to the database, the type registry and the item model. Registration
 * gives the item model two callbacks that find a splitter by number in the current database when
 * they are called, so they follow a change of database. The splitter references use the same
 * look-up, and a number without a record reaches callers as a null, false or 0 result.
 */
#include "tables/components/SplitterTable.h"

#include "database/Database.h"
#include "foundation/TypeRegistry.h"
#include "items/model/ItemModelHooks.h"
#include "tables/components/SplitterPickers.h"

namespace {

enum : int { TextSplitters = 68 };

}  // namespace

const RecordTableInfo SplitterTable::Info = {"splitter.BRX", 1, nullptr, TextSplitters,
                                             &DatabaseMerger::resolveSplitter};

SplitterTable* SplittersOf(Database& database)
{
    return RegisteredTable<SplitterTable>(database, MemberSplitters, TableTypeFor<SplitterTable>());
}

const Splitter* SplitterRecordOrNull(int index)
{
    SplitterTable* table = SplittersOf(GetDatabase());
    return table ? table->recordOrNull(index) : nullptr;
}

void RegisterSplitterTable()
{
    RegisterType<SplitterTable>(SplitterTable::TypeId);
    RegisterType<Splitter>(Splitter::TypeId);
    // The member and table type must be the ones SplittersOf asks for.
    RegisterDatabaseTable(MemberSplitters, &TableTypeFor<SplitterTable>());

    ItemModelHooks& hooks = TheItemModelHooks();
    // Without a record the facts are left untouched, so a caller must test the result before
    // reading them.
    hooks.splitterRecord = [](int index, SplitterRecordFacts& out) {
        const Splitter* splitter = SplitterRecordOrNull(index);
        if (!splitter)
            return false;
        out.minAngle = splitter->minAngle;
        out.minRatio = splitter->minRatio;
        out.endFold1 = splitter->endFold1;
        out.endFold2 = splitter->endFold2;
        out.endClearance = splitter->endClearance;
        out.maxPitch = splitter->maxPitch;
        out.fixingSize = splitter->fixingSize;
        out.endDistance = splitter->endDistance;
        out.makePart = splitter->makePart;
        out.coverExtensions = splitter->coverExtensions;
        return true;
    };
    // Without a record the list keeps what it held.
    hooks.splitterBladePositions = [](int index, double size, std::vector<double>& positions) {
        const Splitter* splitter = SplitterRecordOrNull(index);
        return splitter ? splitter->bladePositions(size, positions) : 0;
    };
    RegisterSplitterFormField();
}
