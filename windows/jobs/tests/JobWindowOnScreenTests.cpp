#include "windows/jobs/JobWindow.h"

#include "controls/tests/ControlHost.h"
#include "foundation/ProgramPaths.h"
#include "foundation/tests/TestKit.h"
#include "reports/ReportFieldCatalogue.h"

#include <gtest/gtest.h>

#include <windows.h>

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

}  // namespace
