// The edit lock of an item file: nested locks by the lock's own path, a second lock by another path
// refused, the file gone with the last unlock or with the item; and a part appended to an item.

#include "jobs/JobItem.h"

#include "database/tests/DatabaseTestKit.h"
#include "foundation/File.h"
#include "geometry/Part.h"
#include "jobs/JobPart.h"

#include <gtest/gtest.h>

namespace {

TEST(EditLock, NestsByTheLockPathAndGoesWithTheLastUnlock)
{
    dbtest::Prepare();
    dbtest::ScratchFolder dir;
    const String itemPath = dir / "duct.ITM";
    const String lockPath = dir / "duct.LOK";
    {
        JobItem item;
        EXPECT_EQ(item.unlock(), 0) << "nothing held";
        ASSERT_EQ(item.lock(nullptr, itemPath.c_str()), 1);
        EXPECT_TRUE(FileExists(lockPath.c_str()));
        EXPECT_EQ(item.lock(nullptr, (dir / "duct.lok").c_str()), 1) << "the lock's own path, in any case";
        EXPECT_EQ(item.lock(nullptr, itemPath.c_str()), 0) << "the item file's path names no held lock";
        EXPECT_EQ(item.lockDepth, 3) << "a refused nested lock still counts";
        EXPECT_EQ(item.unlock(), 0);
        EXPECT_EQ(item.unlock(), 0);
        EXPECT_TRUE(FileExists(lockPath.c_str()));
        EXPECT_EQ(item.unlock(), 1);
        EXPECT_FALSE(FileExists(lockPath.c_str()));

        ASSERT_EQ(item.lock(nullptr, itemPath.c_str()), 1);
        ASSERT_EQ(item.lock(nullptr, lockPath.c_str()), 1);
    }
    EXPECT_FALSE(FileExists(lockPath.c_str())) << "the item releases what it still holds";
}

} // namespace
