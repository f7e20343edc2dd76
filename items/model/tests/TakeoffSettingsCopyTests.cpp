// A private working copy of the takeoff settings shares nothing with the record it was made from.

#include "items/model/tests/ItemTestKit.h"

#include "foundation/tests/ArchiveTestKit.h"

#include <memory>
#include <string>

using namespace itemtest;
using archivetest::ReadFileBytes;
using archivetest::ScratchPath;

namespace {

class TakeoffCopy : public ItemTest {
protected:
    static std::vector<double> Values(const TakeoffSettings& t)
    {
        std::vector<double> list;
        for (double v : t.lengthList)
            list.push_back(v);
        return list;
    }
    // Writes the record to a scratch file and returns its bytes, so one comparison covers
    // everything the archive stores. The archive is closed before the read, or output still
    // buffered could be missing.
    static std::vector<uint8_t> StoredBytes(TakeoffSettings& t, const char* name)
    {
        const std::string path = ScratchPath(name);
        Archive out(path.c_str(), ArchiveWrite);
        EXPECT_EQ(out.writeObject(&t), 1);
        EXPECT_EQ(out.close(), 1);
        return ReadFileBytes(path);
    }
};

TEST_F(TakeoffCopy, TheCopySharesNothing)
{
    // Held by pointer so the source can be destroyed midway, while the copy is still in use.
    auto source = std::make_unique<TakeoffSettings>();
    source->workText1 = "alpha";
    source->workText2 = "beta";
    for (double v : {1.5, 2.5, 3.5})
        source->lengthList.insertAt(v);
    source->modelSegments = 36;
    source->allowanceOval = 0.75;
    source->exchangeOption5483 = 4;

    TakeoffSettings copy(*source);
    EXPECT_EQ(StoredBytes(copy, "takeoff-copy.bin"), StoredBytes(*source, "takeoff-source.bin"));
    EXPECT_EQ(copy.typeId(), TakeoffSettings::TypeId);
    // Compares the two addresses, not the text: equal text in one shared buffer would fail here.
    EXPECT_NE(copy.workText1.c_str(), source->workText1.c_str());

    copy.workText1.append(" changed");
    copy.lengthList.at(1) = 99;
    copy.lengthList.insertAt(4.5);
    EXPECT_STREQ(source->workText1.c_str(), "alpha");
    EXPECT_EQ(Values(*source), (std::vector<double>{1.5, 2.5, 3.5}));

    // With the source gone, the checks below can rest only on what the copy holds itself: 99
    // replaced 2.5 at index 1 and 4.5 went on the end.
    source.reset();
    EXPECT_STREQ(copy.workText1.c_str(), "alpha changed");
    EXPECT_STREQ(copy.workText2.c_str(), "beta");
    EXPECT_EQ(Values(copy), (std::vector<double>{1.5, 99, 3.5, 4.5}));
    EXPECT_EQ(copy.modelSegments, 36);
    EXPECT_EQ(copy.exchangeOption5483, 4);

    // A record with nothing filled in must copy too: the list stays at zero entries and both
    // stored forms match.
    TakeoffSettings empty;
    TakeoffSettings emptyCopy(empty);
    EXPECT_EQ(emptyCopy.lengthList.count(), 0);
    EXPECT_EQ(StoredBytes(emptyCopy, "takeoff-empty-copy.bin"), StoredBytes(empty, "takeoff-empty.bin"));
}

} // namespace
