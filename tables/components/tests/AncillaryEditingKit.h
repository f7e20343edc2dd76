#pragma once
// What the ancillary editing tests share: a scratch database with the supplier and ancillary tables.

#include "database/tests/DatabaseTestKit.h"
#include "tables/components/AncillaryTable.h"
#include "tables/materials/SupplierTable.h"

namespace ancillarytest {

class AncillaryFolderTest : public dbtest::DatabaseFolderTest {
protected:
    void SetUp() override
    {
        DatabaseFolderTest::SetUp();
        static bool registered = [] {
            RegisterSupplierTable();
            RegisterAncillaryTable();
            return true;
        }();
        (void)registered;
        db->loaded = 1;
    }
    AncillaryTable& ancillaries() { return *AncillariesOf(*db); }
    SupplierTable& suppliers() { return *SuppliersOf(*db); }
};

}  // namespace ancillarytest
