// A test program that leaves in the middle of its run with exit code 0, as a program once did when a Unix
// program it started from inside Wine took its place. The harness must count it as failed.

#include <gtest/gtest.h>

#include <cstdlib>

TEST(StopsEarly, RunsFirst)
{
    SUCCEED();
}

TEST(StopsEarly, LeavesWithExitCodeZero)
{
    std::exit(0);
}

TEST(StopsEarly, NeverRuns)
{
    SUCCEED();
}
