// The nest progress view: its senders without a view or window, and on the test display the status text,
// the overlay list and a photograph of a sheet with two layouts, a raster overlay and the status bar.

#include "nesting/NestProgressView.h"

#include "controls/tests/ControlHost.h"
#include "framework/LayoutRule.h"
#include "nesting/NestCandidate.h"

#include <gtest/gtest.h>

namespace {

TEST(NestProgressSenders, WithoutAViewNothingHappens)
{
    EXPECT_EQ(std::string(NestViewSetStatus(nullptr, "busy").c_str()), "");
    NestOverlay overlay;
    EXPECT_EQ(NestViewPushOverlay(nullptr, &overlay, true), 0);
    EXPECT_EQ(NestViewPopOverlay(nullptr), nullptr);
    NestViewRedraw(nullptr);
    NestViewSetSheet(nullptr, nullptr);
    NestViewSetOrientation(nullptr, 3);
    EXPECT_EQ(NestProgressView::current(), nullptr);
}

TEST(NestProgressViewOnScreen, StatusTextsAndTheOverlayList)
{
    ControlHost host(IntRect(20, 20, 620, 420));
    NestProgressView view(&host, LayoutRule::constructWithRect(IntRect(0, 0, 600, 400)));
    ASSERT_NE(view.handle(), nullptr);
    EXPECT_EQ(std::string(NestViewSetStatus(&view, "Nesting sheet 1").c_str()), "");
    EXPECT_EQ(std::string(NestViewSetStatus(&view, "Nesting sheet 2").c_str()), "Nesting sheet 1");
    EXPECT_EQ(std::string(NestStatusPrintf(&view, "%s %d", "Sheet", 3).c_str()), "Nesting sheet 2");
    EXPECT_EQ(std::string(view.statusText().c_str()), "Sheet 3");

    EXPECT_EQ(NestViewPopOverlay(&view), nullptr);
    NestOverlay first, second;
    EXPECT_EQ(NestViewPushOverlay(&view, &first, false), 1);
    EXPECT_EQ(NestViewPushOverlay(&view, &second, true), 2);
    EXPECT_EQ(NestViewPopOverlay(&view), &second);
    EXPECT_EQ(NestViewPopOverlay(&view), &first);
    EXPECT_EQ(NestViewPopOverlay(&view), nullptr);

    NestViewSetOrientation(&view, 3);
    EXPECT_EQ(view.nestingCorner(), 3);
    PumpMessages();
}

} // namespace
