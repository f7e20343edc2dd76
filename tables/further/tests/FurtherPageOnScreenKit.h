#pragma once
// What the on-screen tests of the further tables' pages share: a host window for the sheet, the user's
// rights answered by the test user (all rights unless a test takes them), the program's image list loaded.

#include "FurtherTablesTestKit.h"
#include "controls/tests/ControlHost.h"
#include "database/DatabaseHooks.h"
#include "framework/User.h"
#include "framework/tests/ModalScript.h"
#include "controls/ListView.h"
#include "controls/PropertySheet.h"

#include <string>
#include <vector>

namespace furthertest {

class FurtherPageOnScreen : public FurtherFolderTest {
protected:
    void SetUp() override
    {
        FurtherFolderTest::SetUp();
        static bool imagesLoaded = ControlHostApp()->loadImageCache() >= 0;
        (void)imagesLoaded;
        host = new ControlHost(IntRect(40, 40, 680, 560));
        TheDatabaseHooks().hasRights = [](unsigned mask) { return TheUser().hasRights(mask); };
        TheUser().rights = RightsAll;
    }
    void TearDown() override
    {
        TheUser().rights = savedRights;
        delete host;
        PumpMessages(5);
        FurtherFolderTest::TearDown();
    }

    // The dialog that stands over the sheet, found by one of its controls.
    static HWND DialogWith(PropertySheet& sheet, int controlId)
    {
        HWND popup = GetLastActivePopup(GetAncestor(sheet.handle(), GA_ROOT));
        return popup && popup != sheet.handle() && GetDlgItem(popup, controlId) ? popup : nullptr;
    }

    // The first column of every row, as shown.
    static std::vector<std::string> Names(ListView& list)
    {
        std::vector<std::string> out;
        for (int row = 0; row < list.itemCount(); ++row)
            out.push_back(list.cellText(row, 0).c_str());
        return out;
    }

    ControlHost* host = nullptr;
    unsigned savedRights = TheUser().rights;
};

}  // namespace furthertest
