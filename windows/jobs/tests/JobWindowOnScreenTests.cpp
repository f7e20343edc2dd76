#include "windows/jobs/JobWindow.h"

#include "controls/tests/ControlHost.h"
#include "database/PersistentClasses.h"
#include "foundation/File.h"
#include "layouts/DocumentClasses.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "reports/ReportFieldCatalogue.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <iterator>

namespace {

// A child's place in the window's client area.
RECT PlaceOf(HWND window, int id)
{
    RECT r{};
    HWND child = GetDlgItem(window, id);
    if (!child)
        return r;
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Made larger, the job window keeps both tool bars at the top and the project tree at its width; the file
// list takes the room.
TEST(JobWindowOnScreen, ResizingKeepsTheBarsOnTopAndTheTreeItsWidth)
{
    ControlHostApp();
    OpenTestDictionary();
    RegisterReportFields(FieldGroupAll);
    testkit::ScratchFolder projects;
    TheProgramPaths().addPath(PathProject, projects.path.c_str());
    JobWindow window(nullptr, projects.path.c_str(), 1, 1, nullptr, nullptr);
    window.setSettingsPath((projects / "jobb.brx").c_str());
    window.run(0);
    HWND h = window.handle();
    ASSERT_NE(h, nullptr);
    const RECT listBar = PlaceOf(h, JobWindow::ListBarId), treeBar = PlaceOf(h, JobWindow::TreeBarId);
    const RECT tree = PlaceOf(h, JobWindow::ItemTree), list = PlaceOf(h, JobWindow::ItemList);
    ASSERT_GT(tree.right - tree.left, 0);
    RECT outer{};
    GetWindowRect(h, &outer);
    SetWindowPos(h, nullptr, 0, 0, outer.right - outer.left + 200, outer.bottom - outer.top + 150,
                 SWP_NOMOVE | SWP_NOZORDER);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    const RECT listBarAfter = PlaceOf(h, JobWindow::ListBarId), treeBarAfter = PlaceOf(h, JobWindow::TreeBarId);
    const RECT treeAfter = PlaceOf(h, JobWindow::ItemTree), listAfter = PlaceOf(h, JobWindow::ItemList);
    EXPECT_EQ(listBarAfter.top, listBar.top);
    EXPECT_EQ(treeBarAfter.top, treeBar.top);
    EXPECT_EQ(treeAfter.right - treeAfter.left, tree.right - tree.left);
    EXPECT_EQ(treeAfter.bottom - treeAfter.top, tree.bottom - tree.top + 150);
    EXPECT_EQ(listAfter.right - listAfter.left, list.right - list.left + 200);
    EXPECT_EQ(listAfter.bottom - listAfter.top, list.bottom - list.top + 150);
    window.close();
}

// The stored place is taken only when it is a rectangle on a screen: none, one far off every screen and the
// date an older "jobb.brx" kept in the same bytes all centre the window.
TEST(JobWindowPlace, OnlyAPlaceOnAScreenIsTaken)
{
    const struct {
        int32_t rect[4];
        bool taken;
    } cases[] = {
        {{0, 0, 0, 0}, false},
        {{120, 80, 620, 480}, true},
        {{-30000, -30000, -29500, -29600}, false},
        {{400, 300, 100, 100}, false},
        // 2024-03, day 2 of the week, the 12th, 9:30:15.250 as the older file's eight words.
        {{2024 | (3 << 16), 2 | (12 << 16), 9 | (30 << 16), 15 | (250 << 16)}, false},
    };
    for (const auto& c : cases) {
        JobListSettings settings;
        std::copy(std::begin(c.rect), std::end(c.rect), std::begin(settings.windowRect));
        const RECT kept = KeptJobWindowRect(settings);
        EXPECT_EQ(!IsRectEmpty(&kept), c.taken) << c.rect[0] << "," << c.rect[1];
        if (c.taken)
            EXPECT_EQ(kept.left, c.rect[0]);
    }
}

TEST(JobWindowPlace, ReopensWhereItWasClosed)
{
    ControlHostApp();
    OpenTestDictionary();
    RegisterReportFields(FieldGroupAll);
    testkit::ScratchFolder projects;
    TheProgramPaths().addPath(PathProject, projects.path.c_str());
    // "jobb.brx" holds the view's columns as filter terms.
    RegisterPersistentClasses();
    RegisterDocumentClasses();
    RegisterJobListClasses();
    const String settingsPath = projects / "jobb.brx";
    RECT first{};
    {
        JobWindow window(nullptr, projects.path.c_str(), 1, 1, nullptr, nullptr);
        window.setSettingsPath(settingsPath.c_str());
        window.run(0);
        ASSERT_NE(window.handle(), nullptr);
        SetWindowPos(window.handle(), nullptr, 137, 91, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        GetWindowRect(window.handle(), &first);
        // Left by Cancel: the view and the place are kept then.
        window.onCancel();
        window.close();
    }
    ASSERT_TRUE(FileExists(settingsPath.c_str()));
    JobListSettings stored;
    ASSERT_TRUE(stored.load(settingsPath.c_str()));
    EXPECT_EQ(stored.windowRect[0], first.left);
    EXPECT_EQ(stored.windowRect[1], first.top);
    JobWindow again(nullptr, projects.path.c_str(), 1, 1, nullptr, nullptr);
    again.setSettingsPath(settingsPath.c_str());
    again.run(0);
    ASSERT_NE(again.handle(), nullptr);
    RECT shown{};
    GetWindowRect(again.handle(), &shown);
    EXPECT_EQ(shown.left, first.left);
    EXPECT_EQ(shown.top, first.top);
    EXPECT_EQ(shown.right - shown.left, first.right - first.left);
    again.close();
}

}  // namespace
