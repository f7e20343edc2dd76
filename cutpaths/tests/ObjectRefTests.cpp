/*
 * Pins down how an object reference behaves as a value, as a list entry and in an archive. Its id
 * tells two idle states apart: a new reference holds -1 and a cleared one 0. The last two tests
 * work through the type registry, which must know the class before it can make a reference from a
 * type id, so each registers first.
 */
#include "cutpaths/ObjectRef.h"

#include "cutpaths/CutPathClasses.h"
#include "jobs/JobClasses.h"

#include "foundation/CursorList.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace archivetest;

TEST(ObjectRef, NewClearedAndEqualReferences)
{
    ObjectRef fresh;
    EXPECT_EQ(fresh.id, -1);
    ObjectRef a(5), b(5), c(6);
    EXPECT_EQ(a.equals(b), 1);
    EXPECT_EQ(a.equals(c), 0);
    c.assign(a);
    EXPECT_EQ(c.id, 5);
    c.clear();
    EXPECT_EQ(c.id, 0);
    ObjectRef copy(a);
    EXPECT_EQ(copy.id, 5);
}

TEST(ObjectRef, ListsFindByIdAndReadClearedReferencesOutOfRange)
{
    CursorList<ObjectRef> refs;
    for (int id : {3, 8, 3})
        refs.insertAt(ObjectRef(id), -1);
    EXPECT_EQ(refs.indexOf(ObjectRef(3)), 0);
    // The second argument is the index where the search begins, so the 3 at the front is passed
    // over.
    EXPECT_EQ(refs.indexOf(ObjectRef(3), 1), 2);
    EXPECT_EQ(refs.indexOf(ObjectRef(-1)), -1);
    EXPECT_EQ(refs.addUnique(ObjectRef(8)), 0);
    // Index 3 is one past the end, which also shows that addUnique did not append a second 8.
    for (int index : {-1, 3, 50}) {
        ObjectRef& slot = refs.at(index);
        EXPECT_EQ(slot.id, 0) << index;
        // Writing to the slot returned for a bad index must not show in the next such read, so 77
        // has to be gone again.
        slot.id = 77;
        EXPECT_EQ(refs.at(index).id, 0) << index;
    }
    EXPECT_EQ(refs.at(1).id, 8);
}

TEST(ObjectRef, StoredFormIsTheId)
{
    // The expected bytes are put together by hand, so a change to the stored layout fails here
    // even if writing and reading still agree with each other.
    Bytes expect = Header(0).add(Block(ObjectRef::TypeId, {Bytes().i32(42)}));
    std::string path = ScratchPath("object-ref.bin");
    {
        Archive out(path.c_str(), ArchiveWrite);
        ObjectRef ref(42);
        EXPECT_EQ(out.writeObject(&ref), 1);
        EXPECT_EQ(out.close(), 1);
    }
    EXPECT_EQ(ReadFileBytes(path), expect.v);

    RegisterType<ObjectRef>(ObjectRef::TypeId);
    Archive in(path.c_str(), ArchiveRead);
    std::unique_ptr<Persistent> read(in.readObject());
    auto* ref = dynamic_cast<ObjectRef*>(read.get());
    ASSERT_NE(ref, nullptr);
    EXPECT_EQ(ref->id, 42);
}

// The cut paths give the job file's class table its row: a job file's object references are made by it.
TEST(ObjectRef, CutPathsFillItsRowOfTheJobFileClasses)
{
    RegisterCutPathClasses();
    const std::vector<int32_t> missing = JobClassIdsWithoutFactory();
    EXPECT_EQ(std::count(missing.begin(), missing.end(), ObjectRef::TypeId), 0);
    std::unique_ptr<Persistent> made(GetTypeRegistry().create(ObjectRef::TypeId));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->typeId(), ObjectRef::TypeId);
}
