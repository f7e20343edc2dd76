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

#include <gtest/gtest.h>

#include <functional>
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

    // The page made on a sheet of its own: the step sees the page's window, then OK is pressed (and Cancel
    // after it, for a page that refused). True when the sheet closed by OK.
    template <class Page, class... Args>
    bool runPageOnSheet(const char* title, const std::function<void(Page&)>& step, Args&... args)
    {
        PropertySheet sheet(host, title, PSH_NOAPPLYNOW, true);
        auto* page = new Page(&sheet, args...);
        sheet.addPage(page);
        ModalScript script;
        script.then([&] { return page->handle() != nullptr; })
            .then([&] {
                step(*page);
                ClickItem(sheet.handle(), IDOK);
                if (!sheet.hasEnded())
                    ClickItem(sheet.handle(), IDCANCEL);
                return true;
            });
        script.start();
        sheet.run(1);
        EXPECT_TRUE(script.finished());
        return sheet.allAccepted() != 0;
    }

    ControlHost* host = nullptr;
    unsigned savedRights = TheUser().rights;
};

}  // namespace furthertest
