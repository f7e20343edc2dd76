// The export shell in-process: what each export passes on, the fallbacks without a controller, and the
// controller's life cycle.

#include "plugins/basepost/BasePost.h"
#include "plugins/common/PluginExports.h"

#include <gtest/gtest.h>

#include <string>

extern "C" {
// C linkage puts no parameter types in the symbol name, so a signature changed only here or only
// at the definition may still link. Keep the two in step by hand.
int32_t PPLPosition(const char* text, const char* wanted);
void PPLMultipleTorches(int32_t count, double spacing, const char* text);
double* PPLAtCorner(int32_t corner, double* x, double* y);
void PPLInitialise(int32_t corner, double width, double length, double unitFactor, double scale, double originX,
                   double originY);
void PPLSubroutineCall(int32_t number, double a, double b, double c);
void PPLToolOn(void);
double PPLHeightFreeze(void);
int32_t PPLFileClose(void);
PplArgs* PPLParse(const char* line, int32_t* position);
void PPLToolLower(PplArgs* block);
void PPLProgramStart(PplArgs* block);
void PPLAtHome(int32_t corner);
void PPLAt(PplArgs* block);
}

namespace {

// Records what reaches the controller's operations.
struct ShellProbe : BasePost {
    // Static, because the count has to outlive the probe that it reports on. It also outlives each
    // test, so SetUp sets it back to 0.
    static int deletions;
    std::string torchText;
    double call[4] = {};
    using BasePost::BasePost;
    ~ShellProbe() override { ++deletions; }
    void multipleTorches(int count, double spacing, const char* text) override
    {
        // A std::string can't be assigned a null pointer, so a null text is recorded as a marker
        // that a test can compare.
        torchText = text ? text : "(null)";
        BasePost::multipleTorches(count, spacing, text);
    }
    void subroutineCall(int number, double a, double b, double c) override
    {
        call[0] = number;
        call[1] = a;
        call[2] = b;
        call[3] = c;
    }
};
int ShellProbe::deletions = 0;

class PluginShell : public ::testing::Test {
protected:
    // The shell owns the probe once it is installed, and Destroy deletes it. Don't read through
    // this pointer after that call.
    ShellProbe* probe = nullptr;
    void SetUp() override
    {
        ShellProbe::deletions = 0;
        probe = new ShellProbe(nullptr);
        ASSERT_EQ(PluginInstallController(probe), 1);
        PPLInitialise(0, 3000, 1500, 1, 1, 0, 0);
    }
    // This also runs after a test that has already called Destroy itself, so it relies on a
    // repeated call doing nothing.
    void TearDown() override { Destroy(); }
};

TEST_F(PluginShell, PassesArgumentsOn)
{
    EXPECT_EQ(PPLPosition("abcdef", "def"), 3);
    EXPECT_EQ(PPLPosition("abcdef", "xyz"), -1);
    EXPECT_EQ(PPLPosition(nullptr, "a"), -1);
    EXPECT_EQ(PPLPosition("a", nullptr), -1);

    // An empty text reaches the controller as "MT".
    PPLMultipleTorches(2, 100, "");
    EXPECT_EQ(probe->torchText, "MT");

    // Neither output starts at a value the call should give, so an output left unwritten would
    // show. Corner 2 of the 3000 by 1500 sheet is 3000, 0.
    double x = -1, y = -1;
    EXPECT_EQ(PPLAtCorner(2, &x, &y), &y);
    EXPECT_EQ(x, 3000);
    EXPECT_EQ(y, 0);
    PPLAtCorner(5, &x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);

    PPLSubroutineCall(7, 1, 2, 3);
    EXPECT_EQ(probe->call[0], 7);
    EXPECT_EQ(probe->call[1], 2) << "the first two values arrive exchanged";
    EXPECT_EQ(probe->call[2], 1);
    EXPECT_EQ(probe->call[3], 3);

    double one = 7;
    PplArgs block{&one, nullptr, -1, 1};
    PPLToolLower(&block);
    EXPECT_EQ(one, 1) << "the answer comes back in value 0";
    EXPECT_EQ(probe->currentBlock, &block);
    // Value 0 still holds the 1 that the lower call wrote over the 7, and that becomes the program
    // number. The block's count is 1, so the sheet flags have no value to read.
    PPLProgramStart(&block);
    EXPECT_EQ(probe->programNumber, 1);
    EXPECT_EQ(probe->sheetFlags, 0) << "values past the block read as 0";
}

TEST_F(PluginShell, AtHomeAfterAtChangesNothing)
{
    double at[2] = {10, 20};
    PplArgs block{at, nullptr, -1, 2};
    PPLAt(&block);
    PPLAtHome(3);
    EXPECT_EQ(probe->homeX, 0);
    EXPECT_EQ(probe->transform.currentX(), 10);
}

TEST(PluginContext, ATableSmallerThanThePlugInKnowsIsRefused)
{
    // The context keeps the table's address, so each later change of size is seen without building
    // the context again.
    PplHostOperations table{};
    PplHostContext context{&table, nullptr};
    table.size = sizeof(PplHostOperations);
    EXPECT_TRUE(PluginContextUsable(&context));
    table.size = sizeof(PplHostOperations) - sizeof(void*);
    EXPECT_FALSE(PluginContextUsable(&context)) << "an older host's table lacks a slot";
    context.operations = nullptr;
    EXPECT_FALSE(PluginContextUsable(&context));
    EXPECT_TRUE(PluginContextUsable(nullptr)) << "no context: every host number is its default";
}

TEST_F(PluginShell, DestroyDeletesOnceAndLeavesSafeFallbacks)
{
    Destroy();
    Destroy();
    EXPECT_EQ(ShellProbe::deletions, 1);
    // Without a controller every export answers its fallback and does nothing.
    PPLToolOn();
    EXPECT_EQ(PPLHeightFreeze(), 0.0);
    EXPECT_EQ(PPLFileClose(), 0);
    int32_t at = 0;
    EXPECT_EQ(PPLParse("G01", &at), nullptr);
    double x = 5, y = 6;
    // The outputs stay as they were, so x is still 5. With a controller, the out-of-range corner 5
    // overwrites them with 0.
    PPLAtCorner(3, &x, &y);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(FileVersion(), 15);
}

}
