#include "windows/jobs/JobWindow.h"

#include <gtest/gtest.h>

namespace {

// A project name is typed by the user and becomes a folder beside the others: anything that would reach
// outside the chosen folder, or that the platform reads apart, is refused before anything moves.
TEST(ProjectNames, OnePlainFolderNameOnly)
{
    struct Case {
        const char* name;
        bool allowed;
    };
    const Case cases[] = {
        {"North", true},
        {"Tower 2 (Hall B)", true},
        {"ALPHA", true},
        {"", false},
        {".", false},
        {"..", false},
        {"..\\x", false},
        {"../x", false},
        {"North/Hall", false},
        {"C:x", false},
        {"C:\\Projects", false},
        {"\\\\server\\share", false},
        {"a|b", false},
        {"what?", false},
        {"CON", false},
        {"lpt1.txt", false},
        {"trailing.", false},
        {"trailing ", false},
        {" leading", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProjectNameAllowed(c.name), c.allowed) << '"' << c.name << '"';
}

TEST(ProjectNames, KeyMarksLeaveMenuTexts)
{
    EXPECT_STREQ(WithoutKeyMark("R&ecent Jobs").c_str(), "Recent Jobs");
    EXPECT_STREQ(WithoutKeyMark("&Unlock").c_str(), "Unlock");
    EXPECT_STREQ(WithoutKeyMark("Plain").c_str(), "Plain");
}

}  // namespace
