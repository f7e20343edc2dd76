#pragma once
// What the on-screen tests of the material tables' pages share: a host window, the application's images,
// and the logged-in user's rights deciding as at start-up (every right unless a test takes some away).

#include "tables/materials/tests/MaterialTestKit.h"

#include "controls/tests/ControlHost.h"
#include "database/DatabaseHooks.h"
#include "framework/User.h"

namespace materialtest {

template <void (*Register)()>
class OnScreenPageTest : public RegisteredTableTest<Register> {
protected:
    ControlHost* host = nullptr;
    unsigned savedRights = TheUser().rights;

    void SetUp() override
    {
        RegisteredTableTest<Register>::SetUp();
        static bool images = ControlHostApp()->loadImageCache() >= 0;
        (void)images;
        host = new ControlHost(IntRect(40, 40, 700, 560));
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        TheUser().rights = RightsAll;
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        delete host;
        PumpMessages(5);
        RegisteredTableTest<Register>::TearDown();
    }
};

} // namespace materialtest
