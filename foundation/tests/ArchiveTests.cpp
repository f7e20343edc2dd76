#include "foundation/Archive.h"
#include "foundation/CursorList.h"
#include "foundation/DateTime.h"
#include "foundation/Dictionary.h"
#include "foundation/File.h"
#include "foundation/Point3.h"
#include "foundation/TemporaryName.h"
#include "foundation/TypeRegistry.h"
#include "foundation/tests/ArchiveTestKit.h"

#include <gtest/gtest.h>

#include <thread>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace archivetest;

namespace {

int liveObjects = 0;

// One part: an int, a double and a text.
class Leaf : public Persistent {
public:
    static constexpr int32_t TypeId = 9100001;
    Leaf() { ++liveObjects; }
    ~Leaf() override { --liveObjects; }
    int32_t typeId() const override { return TypeId; }
    int io(Archive& a) override
    {
        a.ioInt(value);
        a.ioDouble(d);
        a.ioString(name);
        return a.endBlock();
    }
    int value = -1;
    double d = 2.5;
    String name{"leaf"};
};

// First part a tag, second part a counted list of leaves.
class Node : public Persistent {
public:
    static constexpr int32_t TypeId = 9100002;
    Node() { ++liveObjects; }
    ~Node() override { --liveObjects; }
    int32_t typeId() const override { return TypeId; }
    int io(Archive& a) override
    {
        a.ioInt(tag);
        a.endFixedPart();
        int count = int(children.size());
        a.ioCount(count);
        if (a.isWriting()) {
            for (auto& child : children)
                a.writeObject(child.get());
        } else {
            children.clear();
            for (int i = 0; i < count; ++i) {
                Leaf* child = a.readObjectAs<Leaf>();
                if (!child)
                    break;
                children.emplace_back(child);
            }
        }
        return a.endBlock();
    }
    int tag = 0;
    std::vector<std::unique_ptr<Leaf>> children;
};

// First part four ints, second part one more; the defaults show what a read left alone.
class Four : public Persistent {
public:
    static constexpr int32_t TypeId = 9100004;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& a) override
    {
        a.ioInt(v[0]);
        a.ioInt(v[1]);
        a.ioInt(v[2]);
        a.ioInt(v[3]);
        a.endFixedPart();
        a.ioInt(v[4]);
        return a.endBlock();
    }
    int v[5] = {11, 12, 13, 14, 15};
};

// An older class that knows only the first int of its first part.
class One : public Persistent {
public:
    static constexpr int32_t TypeId = 9100005;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& a) override
    {
        a.ioInt(x);
        return a.endBlock();
    }
    int x = -1;
};

// Every other primitive, for float files and round trips.
class Mixed : public Persistent {
public:
    static constexpr int32_t TypeId = 9100006;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& a) override
    {
        a.ioDouble(d);
        a.ioPoint3(p);
        a.ioExtent(e);
        a.endFixedPart();
        a.ioDateTime(t);
        a.ioInt64(big);
        a.ioByte(b);
        a.ioFileTime(ft);
        a.ioCharArray(chars, sizeof chars);
        return a.endBlock();
    }
    double d = 0;
    Point3 p;
    Extent e;
    DateTime t;
    int64_t big = 0;
    unsigned char b = 0;
    FileTime ft;
    char chars[8] = "init";
};

// Counts as a registered id whose factory fails.
class Never : public Persistent {
public:
    static constexpr int32_t TypeId = 9100007;
    int32_t typeId() const override { return TypeId; }
};

// One record of any class between two numbers; what it cannot read it keeps.
class Holder : public Persistent {
public:
    static constexpr int32_t TypeId = 9100009;
    int32_t typeId() const override { return TypeId; }
    int io(Archive& a) override
    {
        a.ioInt(before);
        if (a.isWriting()) {
            if (held)
                a.writeObject(held.get());
        } else {
            held.reset(a.readObjectOrKeep());
        }
        a.ioInt(after);
        return a.endBlock();
    }
    int before = 0, after = 0;
    std::unique_ptr<Persistent> held;
};

Persistent* FailingFactory(int32_t)
{
    return nullptr;
}

const bool archiveTypesRegistered = [] {
    RegisterType<Leaf>(Leaf::TypeId);
    RegisterType<Node>(Node::TypeId);
    RegisterType<Four>(Four::TypeId);
    RegisterType<One>(One::TypeId);
    RegisterType<Mixed>(Mixed::TypeId);
    GetTypeRegistry().add(&FailingFactory, Never::TypeId);
    RegisterType<Holder>(Holder::TypeId);
    return true;
}();

Bytes LeafPart(int value, double d, const char* name)
{
    Bytes part;
    part.i32(value).f64(d).str(name);
    return part;
}

// A node with tag 7 and three leaves, as the layout tables give it.
Bytes NodeBlock()
{
    Bytes list;
    list.i32(3);
    list.add(Block(Leaf::TypeId, {LeafPart(1, 0.5, "a")}));
    list.add(Block(Leaf::TypeId, {LeafPart(2, -1.25, "")}));
    list.add(Block(Leaf::TypeId, {LeafPart(3, 1e10, "third leaf")}));
    Bytes tag;
    tag.i32(7);
    return Block(Node::TypeId, {tag, list});
}

std::string Put(const char* name, const Bytes& bytes)
{
    std::string path = ScratchPath(name);
    WriteFileBytes(path, bytes);
    return path;
}

template <class T> std::unique_ptr<T> ReadOne(const std::string& path, int fileType = 0, int mask = ArchiveIgnoreAll)
{
    Archive a(path.c_str(), ArchiveRead, fileType, mask);
    return std::unique_ptr<T>(a.readObjectAs<T>());
}

} // namespace

// ------------------------------------------------------------------------------------------------

TEST(TypeRegistry, NewestRegistrationWinsAndUnknownIdsGiveNull)
{
    TypeRegistry registry;
    EXPECT_EQ(registry.create(12345), nullptr);
    EXPECT_EQ(registry.create(0), nullptr);
    EXPECT_FALSE(registry.contains(12345));

    registry.add(&MakePersistent<One>, 12345);
    registry.add(&MakePersistent<Four>, 12345);
    std::unique_ptr<Persistent> made(registry.create(12345));
    EXPECT_NE(dynamic_cast<Four*>(made.get()), nullptr);

    registry.add(&FailingFactory, 777);
    EXPECT_TRUE(registry.contains(777));
    EXPECT_EQ(registry.create(777), nullptr);
    // A failing newest factory is not passed over for an older one of the same id.
    registry.add(&MakePersistent<One>, 888);
    registry.add(&FailingFactory, 888);
    EXPECT_EQ(registry.create(888), nullptr);
    EXPECT_EQ(registry.count(), 5);
    registry.clear();
    EXPECT_FALSE(registry.contains(12345));
}

TEST(TypeRegistry, FrameworkTypesCreateTheirClasses)
{
    RegisterFrameworkTypes();
    for (int32_t id : {DictionaryEntry::TypeId, Dictionary::TypeId, DictionaryGroup::TypeId}) {
        std::unique_ptr<Persistent> made(GetTypeRegistry().create(id));
        ASSERT_NE(made, nullptr) << id;
        EXPECT_EQ(made->typeId(), id);
    }
}

TEST(Archive, WriterProducesTheLayoutAndReadsItBack)
{
    for (int fileType : {0, 3}) {
        Bytes expected = Header(fileType).add(NodeBlock());
        std::string fixture = Put("node-fixture.bin", expected);
        std::unique_ptr<Node> node = ReadOne<Node>(fixture, fileType);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->tag, 7);
        ASSERT_EQ(node->children.size(), 3u);
        EXPECT_EQ(node->children[0]->value, 1);
        EXPECT_EQ(node->children[1]->d, -1.25);
        EXPECT_STREQ(node->children[1]->name.c_str(), "");
        EXPECT_STREQ(node->children[2]->name.c_str(), "third leaf");
        EXPECT_EQ(node->children[2]->d, 1e10);

        std::string copy = ScratchPath("node-copy.bin");
        {
            Archive a(copy.c_str(), ArchiveWrite, fileType);
            EXPECT_EQ(a.writeObject(node.get()), 1);
            EXPECT_EQ(a.close(), 1);
        }
        EXPECT_EQ(ReadFileBytes(copy), expected.v) << "file type " << fileType;
    }
    EXPECT_EQ(liveObjects, 0);
}

TEST(Archive, HeaderTagsPresentAndAbsent)
{
    // Leaf 5, 1.5, "x" in each header form; without the block tag blocks have no part lengths, without
    // the double tag doubles are floats.
    struct Case {
        bool typeId, blockTag, doubleTag;
    };
    for (Case c : {Case{true, true, true}, Case{false, true, true}, Case{true, false, true},
                   Case{true, true, false}, Case{false, false, false}}) {
        Bytes file;
        if (c.typeId)
            file.i32(4);
        if (c.blockTag)
            file.i32(ArchiveBlockTag);
        if (c.doubleTag)
            file.i32(ArchiveDoubleTag);
        Bytes data;
        data.i32(5);
        if (c.doubleTag)
            data.f64(1.5);
        else
            data.f32(1.5f);
        data.str("x");
        file.add(c.blockTag ? Block(Leaf::TypeId, {data}) : FlatBlock(Leaf::TypeId, data));
        std::string path = Put("header.bin", file);

        Archive a(path.c_str(), ArchiveRead, c.typeId ? 4 : 0);
        EXPECT_EQ(a.error(), 0);
        EXPECT_EQ(a.hasPartLengths(), c.blockTag);
        EXPECT_EQ(a.hasFloats(), !c.doubleTag);
        int32_t first = c.typeId ? 4 : c.blockTag ? 0 : c.doubleTag ? int32_t(ArchiveDoubleTag) : Leaf::TypeId;
        EXPECT_EQ(a.peekFileType(), first);
        std::unique_ptr<Leaf> leaf(a.readObjectAs<Leaf>());
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->value, 5);
        EXPECT_EQ(leaf->d, 1.5);
        EXPECT_STREQ(leaf->name.c_str(), "x");

        // Written again, any older form comes out in the current one.
        std::string again = ScratchPath("header-again.bin");
        {
            Archive w(again.c_str(), ArchiveWrite, c.typeId ? 4 : 0);
            w.writeObject(leaf.get());
        }
        EXPECT_EQ(ReadFileBytes(again), Header(c.typeId ? 4 : 0).add(Block(Leaf::TypeId, {LeafPart(5, 1.5, "x")})).v);
    }
}

TEST(Archive, FlatBlocksHaveOnePart)
{
    // Without part lengths everything after the first endFixedPart reads nothing.
    Bytes data;
    data.i32(1).i32(2).i32(3).i32(4).i32(5);
    std::string path = Put("flat.bin", Bytes().i32(ArchiveDoubleTag).add(FlatBlock(Four::TypeId, data)));
    std::unique_ptr<Four> four = ReadOne<Four>(path);
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->v[3], 4);
    EXPECT_EQ(four->v[4], 15);
}

TEST(Archive, OlderAndNewerLayoutsReadEachOther)
{
    Bytes three;
    three.i32(1).i32(2).i32(3);
    Bytes second;
    second.i32(5);
    Bytes extra;
    extra.i32(7).i32(8).f64(9.5);
    Bytes extraPart;
    extraPart.str("a later field");
    Bytes nine;
    nine.i32(9);

    // A reader asking for four ints in a part of three: the fourth keeps its value, part 2 is found.
    std::unique_ptr<Four> four = ReadOne<Four>(Put("short-part.bin", Header(0).add(Block(Four::TypeId, {three, second}))));
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->v[2], 3);
    EXPECT_EQ(four->v[3], 14);
    EXPECT_EQ(four->v[4], 5);

    // An older file with one part: everything after keeps the constructor's values.
    four = ReadOne<Four>(Put("one-part.bin", Header(0).add(Block(Four::TypeId, {second}))));
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->v[0], 5);
    EXPECT_EQ(four->v[1], 12);
    EXPECT_EQ(four->v[4], 15);

    // A newer file with extra fields and parts read by an older class: skipped, and the next object is
    // read from its right place.
    std::string path = Put("newer.bin", Header(0).add(Block(One::TypeId, {extra, extraPart, nine})).add(Block(One::TypeId, {nine})));
    Archive a(path.c_str(), ArchiveRead, 0, ArchiveIgnoreAll);
    std::unique_ptr<One> first(a.readObjectAs<One>());
    std::unique_ptr<One> next(a.readObjectAs<One>());
    ASSERT_TRUE(first && next);
    EXPECT_EQ(first->x, 7);
    EXPECT_EQ(next->x, 9);
    // Past the last block: no object, and error 512 (masked here).
    EXPECT_EQ(a.readObject(), nullptr);
    EXPECT_EQ(a.errorBits(), ArchiveEndOfFile);
    EXPECT_EQ(a.error(), 0);
}

TEST(Archive, AbsentNestedObjectsAndEmptyParts)
{
    // An older node without its list part reads as an empty list.
    Bytes tag;
    tag.i32(1);
    std::string path = Put("absent.bin", Header(0).add(Block(Node::TypeId, {tag})));
    std::unique_ptr<Node> node = ReadOne<Node>(path, 0, 0);
    ASSERT_NE(node, nullptr);
    EXPECT_TRUE(node->children.empty());

    // ioObject on an absent nested object leaves the object alone and closes only its own entry.
    class Holder : public Persistent {
    public:
        int io(Archive& a) override
        {
            a.ioInt(before);
            result = a.ioObject(&inner);
            a.ioInt(after);
            return a.endBlock();
        }
        int before = 0, after = -3, result = -1;
        Four inner;
    } holder;
    Bytes onlyBefore;
    onlyBefore.i32(42);
    path = Put("holder.bin", Header(0).add(Block(Four::TypeId, {onlyBefore})).add(Block(One::TypeId, {tag})));
    Archive a(path.c_str(), ArchiveRead, 0, 0);
    EXPECT_EQ(a.ioObject(&holder), 1);
    EXPECT_EQ(holder.before, 42);
    EXPECT_EQ(holder.result, 1);
    EXPECT_EQ(holder.inner.v[0], 11);
    EXPECT_EQ(holder.after, -3);
    EXPECT_EQ(a.depth(), 0);
    std::unique_ptr<One> next(a.readObjectAs<One>());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->x, 1);
}

TEST(Archive, PrimitivesOutsideBlocksAndPastThePartAreNotTransferred)
{
    std::string path = ScratchPath("primitives-only.bin");
    {
        Archive a(path.c_str(), ArchiveWrite, 2);
        int x = 5;
        double d = 1;
        String s("text");
        a.ioInt(x);
        a.ioDouble(d);
        a.ioString(s);
    }
    EXPECT_EQ(ReadFileBytes(path), Header(2).v);

    // A part of 7 bytes: an int fits, the next int would end one byte past the part.
    Bytes seven;
    seven.i32(21).byte(1).byte(2).byte(3);
    std::unique_ptr<Four> four = ReadOne<Four>(Put("seven.bin", Header(0).add(Block(Four::TypeId, {seven}))));
    ASSERT_NE(four, nullptr);
    EXPECT_EQ(four->v[0], 21);
    EXPECT_EQ(four->v[1], 12);
}

TEST(Archive, FloatFilesAndNearZeroDoubles)
{
    // Current value 0.1 and a stored float equal to 0.1f: the double keeps its precision.
    struct Case {
        float stored;
        double before;
        double after;
    };
    for (Case c : {Case{1.5f, 0.0, 1.5}, Case{0.1f, 0.1, 0.1}, Case{0.25f, 0.1, 0.25}, Case{1e-31f, 7.0, 0.0},
                   Case{-1e-30f, 7.0, double(-1e-30f)}}) {
        Bytes data;
        data.f32(c.stored);
        data.f32(1).f32(2).f32(0.5f);                                 // point, tolerance last
        data.f32(-1).f32(-2).f32(0.01f).f32(3).f32(4).f32(0.02f);     // extent
        std::string path = Put("floats.bin", Bytes().i32(ArchiveBlockTag).add(Block(Mixed::TypeId, {data})));
        Archive a(path.c_str(), ArchiveRead, 0, 0);
        ASSERT_TRUE(a.hasFloats());
        Mixed m;
        m.d = c.before;
        ASSERT_EQ(a.ioObject(&m), 1);
        EXPECT_EQ(m.d, c.after) << c.stored;
        EXPECT_EQ(m.p.x, 1);
        EXPECT_EQ(m.p.y, 2);
        EXPECT_EQ(m.p.z, 0.5);
        EXPECT_EQ(m.e.min.x, -1);
        EXPECT_EQ(m.e.max.y, 4);
        EXPECT_EQ(m.e.min.z, double(0.01f));
        EXPECT_EQ(m.e.max.z, double(0.02f));
    }

    // Double files: 1e-31 reads as 0, -1e-30 stays; points and boxes keep tiny values.
    for (double stored : {1e-31, -1e-30, std::nan("")}) {
        Bytes data;
        data.f64(stored).f64(1e-40).f64(0).f64(0);
        std::string path = Put("doubles.bin", Header(0).add(Block(Mixed::TypeId, {data})));
        Archive a(path.c_str(), ArchiveRead, 0, 0);
        Mixed m;
        m.d = 3;
        ASSERT_EQ(a.ioObject(&m), 1);
        EXPECT_EQ(m.d, std::isnan(stored) || std::fabs(stored) < 1e-30 ? 0.0 : stored);
        EXPECT_EQ(m.p.x, 1e-40);
    }
}

TEST(Archive, MixedPrimitivesRoundTrip)
{
    Mixed out;
    out.d = -123.456;
    out.p = Point3(1, 2, 3);
    out.e = Extent(Point3(-1, -2), Point3(5, 6));
    out.e.min.z = 0.1;
    out.e.max.z = 0.2;
    out.t.year = 2024;
    out.t.month = 2;
    out.t.day = 29;
    out.t.milliseconds = 999;
    out.big = -(int64_t(1) << 40);
    out.b = 200;
    out.ft.setValue(0x0123456789abcdefULL);
    std::strcpy(out.chars, "seven!!");
    std::string path = ScratchPath("mixed.bin");
    {
        Archive a(path.c_str(), ArchiveWrite, 1);
        ASSERT_EQ(a.writeObject(&out), 1);
    }
    // The stored form of the second part, byte by byte.
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    Bytes part2;
    part2.raw(&out.t, 16).raw(&out.big, 8).byte(200).u32(0x89abcdef).u32(0x01234567).str("seven!!");
    ASSERT_GE(bytes.size(), part2.size());
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - long(part2.size()), bytes.end()), part2.v);

    std::unique_ptr<Mixed> in = ReadOne<Mixed>(path, 1, 0);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->d, out.d);
    EXPECT_EQ(in->p.z, 3);
    EXPECT_EQ(in->e.max.z, 0.2);
    EXPECT_TRUE(in->t == out.t);
    EXPECT_EQ(in->big, out.big);
    EXPECT_EQ(in->b, 200);
    EXPECT_EQ(in->ft.value(), out.ft.value());
    EXPECT_STREQ(in->chars, "seven!!");
}

TEST(Archive, StringForms)
{
    Messages quiet;
    // An empty String is the int 1 and one zero byte.
    std::string path = ScratchPath("empty-string.bin");
    {
        Archive a(path.c_str(), ArchiveWrite);
        Leaf leaf;
        leaf.value = 0;
        leaf.d = 0;
        leaf.name = "";
        a.writeObject(&leaf);
    }
    EXPECT_EQ(ReadFileBytes(path), Header(0).add(Block(Leaf::TypeId, {LeafPart(0, 0, "")})).v);

    // Absent in an 8-bit file: empty. Text after the first zero byte is dropped.
    Bytes noText;
    noText.i32(1).f64(2);
    std::unique_ptr<Leaf> leaf = ReadOne<Leaf>(Put("no-text.bin", Header(0).add(Block(Leaf::TypeId, {noText}))));
    ASSERT_NE(leaf, nullptr);
    EXPECT_STREQ(leaf->name.c_str(), "");
    Bytes embedded = noText;
    embedded.i32(6).raw("ab\0cd", 6);
    leaf = ReadOne<Leaf>(Put("zero.bin", Header(0).add(Block(Leaf::TypeId, {embedded}))));
    ASSERT_NE(leaf, nullptr);
    EXPECT_STREQ(leaf->name.c_str(), "ab");

    // UTF-16 files: refused unless the mask admits them; an absent string keeps its value.
    Bytes wideHeader = Header(0);
    wideHeader.i32(ArchiveWideStringTag);
    Bytes wide = noText;
    wide.wstr(L"Wide text");
    path = Put("wide.bin", Bytes(wideHeader).add(Block(Leaf::TypeId, {wide})));
    {
        Archive refused(path.c_str(), ArchiveRead, 0, ArchiveEndOfFile);
        EXPECT_EQ(refused.error(), ArchiveWideStrings);
        EXPECT_EQ(refused.readObject(), nullptr);
    }
    leaf = ReadOne<Leaf>(path, 0, ArchiveWideStrings);
    ASSERT_NE(leaf, nullptr);
    EXPECT_STREQ(leaf->name.c_str(), "Wide text");
    std::string again = ScratchPath("wide-again.bin");
    {
        Archive w(again.c_str(), ArchiveWrite);
        w.writeObject(leaf.get());
    }
    EXPECT_EQ(ReadFileBytes(again), Header(0).add(Block(Leaf::TypeId, {LeafPart(1, 2, "Wide text")})).v);
    leaf = ReadOne<Leaf>(Put("wide-absent.bin", Bytes(wideHeader).add(Block(Leaf::TypeId, {noText}))), 0, ArchiveWideStrings);
    ASSERT_NE(leaf, nullptr);
    EXPECT_STREQ(leaf->name.c_str(), "leaf");
    if (GetACP() == 1252) {
        Bytes accented = noText;
        accented.wstr(L"caf\u00e9");
        leaf = ReadOne<Leaf>(Put("wide-accent.bin", Bytes(wideHeader).add(Block(Leaf::TypeId, {accented}))), 0, ArchiveWideStrings);
        ASSERT_NE(leaf, nullptr);
        EXPECT_STREQ(leaf->name.c_str(), "caf\xe9");
    }
}

TEST(Archive, ZeroAndUnknownTypeIds)
{
    Messages quiet;
    Bytes one;
    one.i32(3);
    for (int32_t bad : {0, 4242}) {
        std::string path = Put("zero-id.bin", Header(0).add(Block(bad, {one})).add(Block(One::TypeId, {one})));
        {
            Archive a(path.c_str(), ArchiveRead, 0, 0);
            EXPECT_EQ(a.readObject(), nullptr);
            EXPECT_EQ(a.error(), ArchiveUnknownType);
            EXPECT_EQ(a.readObject(), nullptr);
        }
        Archive a(path.c_str(), ArchiveRead, 0, 0);
        EXPECT_EQ(a.readObjectOrSkip(), nullptr);
        EXPECT_EQ(a.error(), 0);
        std::unique_ptr<One> next(a.readObjectAs<One>());
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->x, 3);
    }
    // ioObject needs the id registered; a registered id whose factory fails counts as unknown for readObject.
    std::string path = Put("unregistered.bin", Header(0).add(Block(4242, {one})));
    {
        Archive a(path.c_str(), ArchiveRead, 0, 0);
        One target;
        EXPECT_EQ(a.ioObject(&target), 0);
        EXPECT_EQ(a.error(), ArchiveUnknownType);
        EXPECT_EQ(target.x, -1);
    }
    path = Put("never.bin", Header(0).add(Block(Never::TypeId, {one})));
    {
        Archive a(path.c_str(), ArchiveRead, 0, 0);
        EXPECT_EQ(a.readObject(), nullptr);
        EXPECT_EQ(a.error(), ArchiveUnknownType);
    }
    {
        Archive a(path.c_str(), ArchiveRead, 0, 0);
        One target;
        EXPECT_EQ(a.ioObject(&target), 1);
        EXPECT_EQ(target.x, 3);
    }
}

// A block of an unknown class, with several parts, an empty one and a nested block, comes back byte for
// byte; what no registered class can read and what an older layout holds is passed over as before.
TEST(Archive, BlocksOfUnknownClassesAreKeptWhole)
{
    Bytes nested = Block(4444, {Bytes().i32(9)});
    Bytes unknown = Block(4343, {Bytes().i32(1).str("x"), Bytes(), Bytes().add(nested).i32(2)});
    Bytes file = Header(0).add(Block(Holder::TypeId, {Bytes().i32(7).add(unknown).i32(8)}));
    std::string path = Put("kept.bin", file);
    std::unique_ptr<Holder> holder;
    {
        Archive a(path.c_str(), ArchiveRead, 0, 0);
        holder.reset(a.readObjectAs<Holder>());
        EXPECT_EQ(a.error(), 0);
    }
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->before, 7);
    EXPECT_EQ(holder->after, 8);
    ASSERT_NE(dynamic_cast<KeptBlock*>(holder->held.get()), nullptr);
    EXPECT_EQ(holder->held->typeId(), 4343);
    std::string copy = ScratchPath("kept-copy.bin");
    {
        Archive a(copy.c_str(), ArchiveWrite, 0);
        a.writeObject(holder.get());
        ASSERT_EQ(a.close(), 1);
    }
    EXPECT_EQ(ReadFileBytes(copy), file.v);

    struct Case {
        const char* what;
        Bytes header;
        int32_t id;
    } passedOver[] = {
        {"zero id", Header(0), 0},
        {"failing factory", Header(0), Never::TypeId},
        {"float layout", Bytes().i32(ArchiveBlockTag), 4343},
    };
    for (const Case& c : passedOver) {
        Bytes older = Bytes(c.header).add(Block(Holder::TypeId, {Bytes().i32(7).add(Block(c.id, {Bytes().i32(1)})).i32(8)}));
        std::string olderPath = Put("passed-over.bin", older);
        Archive a(olderPath.c_str(), ArchiveRead, 0, 0);
        std::unique_ptr<Holder> read(a.readObjectAs<Holder>());
        ASSERT_NE(read, nullptr) << c.what;
        EXPECT_EQ(read->held, nullptr) << c.what;
        EXPECT_EQ(read->after, 8) << c.what;
        EXPECT_EQ(a.error(), 0) << c.what;
    }
}

TEST(Archive, FileTypeIdsAndPeek)
{
    Messages quiet;
    std::string path = Put("type5.bin", Header(5).add(Block(One::TypeId, {Bytes().i32(8)})));
    {
        Archive a(path.c_str(), ArchiveRead, 2, 0);
        EXPECT_EQ(a.error(), ArchiveWrongFileType);
        EXPECT_EQ(a.readObject(), nullptr);
        EXPECT_EQ(a.peekFileType(), 5);
    }
    const int accepted[] = {3, 5, -1};
    Archive a(path.c_str(), ArchiveRead, 2, 0, accepted);
    EXPECT_EQ(a.error(), 0);
    EXPECT_EQ(a.fileType(), 5);
    std::unique_ptr<One> one(a.readObjectAs<One>());
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->x, 8);

    std::string none = Put("type0.bin", Header(0));
    Archive b(none.c_str(), ArchiveRead);
    EXPECT_EQ(b.peekFileType(), 0);
    Archive w(ScratchPath("peek-write.bin").c_str(), ArchiveWrite);
    EXPECT_EQ(w.peekFileType(), -1);
}

TEST(Archive, EndOfFileCases)
{
    Messages quiet;
    struct Case {
        const char* what;
        Bytes tail;
        int error;
    };
    Bytes emptyBlock;
    emptyBlock.i32(One::TypeId).u32(4).u32(0);
    Bytes claimsMore;
    claimsMore.i32(One::TypeId).u32(20).u32(16);
    Bytes typeOnly;
    typeOnly.i32(One::TypeId);
    Bytes typeAndTotal;
    typeAndTotal.i32(One::TypeId).u32(4);
    Bytes halfType;
    halfType.byte(1).byte(2);
    for (const Case& c : {Case{"complete empty header", emptyBlock, 0}, Case{"header of a cut block", claimsMore, ArchiveBadLength},
                          Case{"type id only", typeOnly, ArchiveEndOfFile}, Case{"no part length", typeAndTotal, ArchiveEndOfFile},
                          Case{"half a type id", halfType, ArchiveEndOfFile}, Case{"nothing", Bytes(), ArchiveEndOfFile}}) {
        std::string path = Put("eof.bin", Header(0).add(c.tail));
        Archive a(path.c_str(), ArchiveRead, 0, 0);
        EXPECT_EQ(a.readObject(), nullptr) << c.what;
        EXPECT_EQ(a.error(), c.error) << c.what;
        EXPECT_EQ(liveObjects, 0);
    }
}

TEST(Archive, DamagedLengthsAndCountsFailTheRead)
{
    struct Case {
        const char* what;
        Bytes file;
    };
    Bytes longString;
    longString.i32(1).f64(1).i32(50).raw("abc", 4);
    Bytes negativeString;
    negativeString.i32(1).f64(1).i32(-5);
    Bytes tag;
    tag.i32(1);
    Bytes hugeCount;
    hugeCount.i32(0x7fffffff);
    Bytes negativeCount;
    negativeCount.i32(-1);
    // A nested block whose total length is larger than its parent's part.
    Bytes child = Block(Leaf::TypeId, {LeafPart(1, 1, "x")});
    Bytes overlong;
    overlong.i32(1).add(child);
    std::memcpy(&overlong.v[8], "\xff\x00\x00\x00", 4);
    Bytes partOverTotal;
    partOverTotal.i32(One::TypeId).u32(8).u32(6).i32(1);
    Bytes secondPartTooLong;
    secondPartTooLong.i32(Four::TypeId).u32(16).u32(4).i32(1).u32(100).i32(2);
    Bytes totalUnderFour;
    totalUnderFour.i32(One::TypeId).u32(2).u32(0);
    Bytes longCharsPart2;
    longCharsPart2.raw("0123456789abcdef", 16).raw("12345678", 8).byte(0).u32(0).u32(0).str("too long!");
    // The first part's length zeroed (an item file's bytes 16 to 19): its fields are there, the length is not.
    Bytes zeroedFirstPart = Block(Leaf::TypeId, {LeafPart(1, 1, "x")});
    std::memset(&zeroedFirstPart.v[8], 0, 4);

    for (const Case& c : {Case{"string longer than its part", Header(0).add(Block(Leaf::TypeId, {longString}))},
                          Case{"negative string length", Header(0).add(Block(Leaf::TypeId, {negativeString}))},
                          Case{"count beyond the part", Header(0).add(Block(Node::TypeId, {tag, hugeCount}))},
                          Case{"negative count", Header(0).add(Block(Node::TypeId, {tag, negativeCount}))},
                          Case{"nested block longer than its parent", Header(0).add(Block(Node::TypeId, {tag, overlong}))},
                          Case{"part longer than its block", Header(0).add(partOverTotal)},
                          Case{"later part longer than its block", Header(0).add(secondPartTooLong)},
                          Case{"total shorter than a part length", Header(0).add(totalUnderFour)},
                          Case{"first part's length zeroed", Header(0).add(zeroedFirstPart)},
                          Case{"text longer than its array", Bytes(Header(0)).add(Block(Mixed::TypeId, {Bytes().f64(0).f64(0).f64(0).f64(0).f64(0).f64(0).f64(0).f64(0).f64(0).f64(0), longCharsPart2}))}}) {
        std::string path = Put("damaged.bin", c.file);
        Archive a(path.c_str(), ArchiveRead, 0, ArchiveIgnoreAll);
        EXPECT_EQ(a.readObject(), nullptr) << c.what;
        EXPECT_EQ(a.errorBits(), ArchiveBadLength) << c.what;
        EXPECT_EQ(liveObjects, 0) << c.what;
    }
}

TEST(Archive, ErrorCodesTextsAndReports)
{
    Messages recorder;
    // The program's dictionary is borrowed for the texts and left as it was found when it was empty.
    struct Restore {
        bool wasEmpty = TheDictionary().textCount() == 0;
        ~Restore()
        {
            if (wasEmpty)
                TheDictionary().clear();
        }
    } restore;
    for (int n : ArchiveTexts)
        TheDictionary().storeText(("text " + std::to_string(n)).c_str(), n);
    auto text = [](int n) { return std::string(TheDictionary().text(n)); };

    // 2: missing file; reported in the house form.
    std::string missing = ScratchPath("no-such-file.bin");
    {
        Archive a(missing.c_str(), ArchiveRead, 0, 0);
        EXPECT_EQ(a.error(), ArchiveOpenReadFailed);
    }
    ASSERT_EQ(recorder.count(), 1u);
    EXPECT_EQ(recorder[0].text, text(262) + " \"" + missing + "\" -\n\n " + text(9979) + " 2 - " + text(240));
    EXPECT_EQ(recorder[0].caption, text(252));

    // A masked error is not reported, and error() answers 0, but the archive still stops.
    {
        Archive a(missing.c_str(), ArchiveRead, 0, ArchiveOpenReadFailed | ArchiveEndOfFile);
        EXPECT_EQ(a.error(), 0);
        EXPECT_EQ(a.errorBits(), ArchiveOpenReadFailed);
    }
    EXPECT_EQ(recorder.count(), 1u);

    // 4: a folder that does not exist.
    {
        Archive a(ScratchPath("no-folder\\x.bin").c_str(), ArchiveWrite, 0, 0);
        EXPECT_EQ(a.error(), ArchiveOpenWriteFailed);
    }
    // 8 and 16: blocks in the wrong direction.
    std::string path = Put("one.bin", Header(0).add(Block(One::TypeId, {Bytes().i32(1)})));
    {
        Archive a(path.c_str(), ArchiveRead, 0, 0);
        One one;
        EXPECT_EQ(a.writeObject(&one), 0);
        EXPECT_EQ(a.error(), ArchiveWriteBlockInRead);
        EXPECT_EQ(std::string(a.errorText(ArchiveWriteBlockInRead, false).c_str()), text(246) + " " + std::to_string(a.tell()) + " " + text(247));
    }
    {
        Archive a(ScratchPath("w.bin").c_str(), ArchiveWrite, 0, 0);
        EXPECT_EQ(a.readObject(), nullptr);
        EXPECT_EQ(a.error(), ArchiveReadBlockInWrite);
    }
    // Error texts of every code, and the file type added on request.
    Archive a(path.c_str(), ArchiveRead, 0, 0);
    struct Case {
        int code;
        std::string text;
    };
    for (const Case& c : {Case{1, text(244) + " [0] " + text(245) + " [8]"}, Case{2, text(240)}, Case{4, text(240)},
                          Case{8, text(246) + " 8 " + text(247)}, Case{16, text(248) + " 8 " + text(247)},
                          Case{32, text(249)}, Case{64, text(370)}, Case{128, text(322)}, Case{256, text(325)},
                          Case{512, text(4592)}, Case{1024, text(4593)}, Case{2048, text(250)}, Case{0, ""}})
        EXPECT_EQ(std::string(a.errorText(c.code, false).c_str()), c.text) << c.code;
    EXPECT_EQ(std::string(a.errorText(32, true).c_str()), text(249) + "\n" + text(4594) + " 0");
}

TEST(Archive, SkipsSummariesAndEmptyParts)
{
    Messages quiet;
    Bytes tag;
    tag.i32(9);
    Bytes list;
    list.i32(3);
    for (int i = 0; i < 3; ++i)
        list.add(Block(Leaf::TypeId, {LeafPart(i, 0, "s")}));
    list.i32(77);
    // A reader that skips the three leaves and reads the int after them.
    class Skipper : public Persistent {
    public:
        int io(Archive& a) override
        {
            a.endFixedParts(1);
            a.ioInt(count);
            a.skipBlocks(count);
            a.ioInt(after);
            return a.endBlock();
        }
        int count = 0, after = 0;
    } skipper;
    std::string path = Put("skip.bin", Header(0).add(Block(Node::TypeId, {tag, list})).add(Block(One::TypeId, {tag})));
    Archive a(path.c_str(), ArchiveRead, 0, 0);
    EXPECT_EQ(a.ioObject(&skipper), 1);
    EXPECT_EQ(skipper.after, 77);
    // The base summary skips the whole block: the next object is still found.
    Node node;
    EXPECT_EQ(a.ioObjectSummary(&node), 1);
    EXPECT_EQ(node.tag, 0);
    EXPECT_EQ(a.error(), 0);
    EXPECT_EQ(a.readObjectSummary(false), nullptr);
    EXPECT_EQ(a.errorBits(), ArchiveEndOfFile);

    // A class that keeps the place of two parts it no longer uses.
    class Later : public Persistent {
    public:
        int32_t typeId() const override { return 9100008; }
        int io(Archive& a) override
        {
            a.endFixedParts(2);
            a.ioInt(value);
            return a.endBlock();
        }
        int value = 0;
    } later;
    path = ScratchPath("later.bin");
    later.value = 31;
    {
        Archive w(path.c_str(), ArchiveWrite);
        w.writeObject(&later);
    }
    EXPECT_EQ(ReadFileBytes(path), Header(0).add(Block(9100008, {Bytes(), Bytes(), Bytes().i32(31)})).v);
    // Its empty first parts are no damage: it asks nothing of them.
    RegisterType<Later>(9100008);
    later.value = 0;
    Archive back(path.c_str(), ArchiveRead, 0, 0);
    EXPECT_EQ(back.ioObject(&later), 1);
    EXPECT_EQ(later.value, 31);
}

TEST(Archive, LargeFilesCrossTheWindow)
{
    Node node;
    node.tag = 1;
    for (int i = 0; i < 5000; ++i) {
        auto leaf = std::make_unique<Leaf>();
        leaf->value = i;
        leaf->d = i * 0.5;
        leaf->name.format("leaf number %d", i);
        node.children.push_back(std::move(leaf));
    }
    String big;
    big.appendRepeated('q', 200000);
    node.children[10]->name = big;
    std::string path = ScratchPath("large.bin");
    {
        Archive a(path.c_str(), ArchiveWrite, 3);
        ASSERT_EQ(a.writeObject(&node), 1);
        ASSERT_EQ(a.close(), 1);
    }
    std::unique_ptr<Node> in = ReadOne<Node>(path, 3, 0);
    ASSERT_NE(in, nullptr);
    ASSERT_EQ(in->children.size(), 5000u);
    EXPECT_EQ(in->children[4999]->value, 4999);
    EXPECT_EQ(in->children[4999]->d, 4999 * 0.5);
    EXPECT_STREQ(in->children[4321]->name.c_str(), "leaf number 4321");
    EXPECT_EQ(in->children[10]->name.length(), 200000);

    // Read it again and write it again: the same bytes.
    std::string again = ScratchPath("large-again.bin");
    {
        Archive a(again.c_str(), ArchiveWrite, 3);
        a.writeObject(in.get());
    }
    EXPECT_EQ(ReadFileBytes(again), ReadFileBytes(path));
}

// The writers' temporaries left beside the file (its name followed by ".~").
int TemporariesBeside(const std::string& path)
{
    CursorList<String> names;
    return ListFolder("", (path + ".~*").c_str(), ListFiles, names);
}

TEST(Archive, FailedWriteKeepsTheOldFile)
{
    std::string path = Put("keep.bin", Header(0).add(Block(One::TypeId, {Bytes().i32(1)})));
    std::vector<uint8_t> before = ReadFileBytes(path);
    {
        Archive a(path.c_str(), ArchiveWrite, 0, ArchiveIgnoreAll);
        One one;
        a.writeObject(&one);
        a.readObject();   // a failure in the middle of a save
        EXPECT_NE(a.errorBits(), 0);
        EXPECT_EQ(a.close(), 0);
    }
    EXPECT_EQ(ReadFileBytes(path), before);
    EXPECT_EQ(TemporariesBeside(path), 0);

    // A good save replaces it.
    {
        Archive a(path.c_str(), ArchiveWrite);
        One one;
        one.x = 2;
        a.writeObject(&one);
    }
    EXPECT_EQ(ReadFileBytes(path), Header(0).add(Block(One::TypeId, {Bytes().i32(2)})).v);
}

// The entries of a folder, files and folders, sorted.
std::vector<std::string> FolderEntries(const std::string& folder)
{
    CursorList<String> names;
    ListFolder(folder.c_str(), "*", ListFiles | ListFolders, names);
    std::vector<std::string> entries;
    for (int i = 0; i < names.count(); ++i)
        entries.push_back(names.at(i).c_str());
    std::sort(entries.begin(), entries.end());
    return entries;
}

// A walk that rewrites many files of one folder saves through a scratch folder inside it: the good saves
// land whole, a failed one keeps its file, a file of another folder is saved beside itself, and the folder
// holds nothing more afterwards than before.
TEST(Archive, SavesThroughAScratchFolderLandWholeAndLeaveNothingBehind)
{
    const std::string folder = testkit::NewTempFolder("through-scratch");
    const std::string first = folder + "first.bin", second = folder + "second.bin";
    const std::string elsewhere = Put("elsewhere.bin", Header(0).add(Block(One::TypeId, {Bytes().i32(1)})));
    WriteFileBytes(first, Header(0).add(Block(One::TypeId, {Bytes().i32(1)})));
    WriteFileBytes(second, Header(0).add(Block(One::TypeId, {Bytes().i32(1)})));
    const std::vector<std::string> before = FolderEntries(folder);
    const std::vector<uint8_t> secondBefore = ReadFileBytes(second);
    auto save = [](const std::string& path, int x, bool fail) {
        Archive a(path.c_str(), ArchiveWrite, 0, ArchiveIgnoreAll);
        One one;
        one.x = x;
        a.writeObject(&one);
        if (fail)
            a.readObject();
        return a.close();
    };
    {
        SavesThroughScratch scratch(folder.c_str());
        EXPECT_TRUE(scratch.scratchFolder().isEmpty()) << "made only by a save";
        EXPECT_EQ(save(first, 2, false), 1);
        ASSERT_FALSE(scratch.scratchFolder().isEmpty());
        EXPECT_EQ(FolderPart(scratch.scratchFolder().c_str(), false).comparePath(FolderPart(first.c_str(), false).c_str()), 0);
        EXPECT_EQ(save(second, 3, true), 0);
        EXPECT_EQ(save(elsewhere, 4, false), 1);
        CursorList<String> left;
        EXPECT_EQ(ListFolder(scratch.scratchFolder().c_str(), "*", ListFiles, left), 0) << "no temporary stays";
        EXPECT_EQ(TemporariesBeside(first) + TemporariesBeside(second), 0);
    }
    EXPECT_EQ(ReadFileBytes(first), Header(0).add(Block(One::TypeId, {Bytes().i32(2)})).v);
    EXPECT_EQ(ReadFileBytes(second), secondBefore);
    EXPECT_EQ(ReadFileBytes(elsewhere), Header(0).add(Block(One::TypeId, {Bytes().i32(4)})).v);
    EXPECT_EQ(FolderEntries(folder), before);
    testkit::RemoveTree(folder);
}

// Another program reading the file at the moment of the save (two programs closing at once save the shared
// tables) holds the replace back for a moment, not for good; a reader that never lets go fails the save and
// leaves its file as it was.
TEST(Archive, ASaveWaitsForAReaderToLetGo)
{
    std::string path = Put("shared.bin", Header(0).add(Block(One::TypeId, {Bytes().i32(1)})));
    const std::vector<uint8_t> before = ReadFileBytes(path);
    auto save = [&](int x) {
        Archive a(path.c_str(), ArchiveWrite, 0, ArchiveIgnoreAll);
        One one;
        one.x = x;
        a.writeObject(&one);
        return a.close();
    };
    HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    std::thread letGo([reader] {
        Sleep(400);
        CloseHandle(reader);
    });
    EXPECT_EQ(save(2), 1);
    letGo.join();
    EXPECT_EQ(ReadFileBytes(path), Header(0).add(Block(One::TypeId, {Bytes().i32(2)})).v);

    const std::vector<uint8_t> saved = ReadFileBytes(path);
    HANDLE holder = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(save(3), 0);
    CloseHandle(holder);
    EXPECT_EQ(ReadFileBytes(path), saved);
    EXPECT_NE(saved, before);
}

// Two programs closing at once save one shared table: each save writes a temporary of its own, so neither
// is refused nor renames the other's half-written bytes in place; the last to finish stands, whole.
TEST(Archive, TwoSavesAtOnceBothLandWhole)
{
    std::string path = Put("both.bin", Header(0).add(Block(One::TypeId, {Bytes().i32(1)})));
    {
        Archive first(path.c_str(), ArchiveWrite, 0, ArchiveIgnoreAll);
        Archive second(path.c_str(), ArchiveWrite, 0, ArchiveIgnoreAll);
        ASSERT_EQ(first.errorBits(), 0);
        ASSERT_EQ(second.errorBits(), 0);
        One one;
        one.x = 2;
        first.writeObject(&one);
        one.x = 3;
        second.writeObject(&one);
        EXPECT_EQ(first.close(), 1);
        EXPECT_EQ(ReadFileBytes(path), Header(0).add(Block(One::TypeId, {Bytes().i32(2)})).v);
        EXPECT_EQ(second.close(), 1);
    }
    EXPECT_EQ(ReadFileBytes(path), Header(0).add(Block(One::TypeId, {Bytes().i32(3)})).v);
    EXPECT_EQ(TemporariesBeside(path), 0);
}

// Another program's save renaming its new copy over the file holds the file for deletion for a moment: a
// read then finds it whole, never "unable to open" (which would count a good shared table as damaged);
// a file held without leave to read for a moment is waited for.
TEST(Archive, AReadDuringAnotherProgramsSaveFindsTheFile)
{
    std::string path = Put("renamed.bin", Header(0).add(Block(One::TypeId, {Bytes().i32(4)})));
    auto read = [&] {
        std::unique_ptr<One> one = ReadOne<One>(path);
        return one ? one->x : -1;
    };
    HANDLE renaming = CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(renaming, INVALID_HANDLE_VALUE);
    EXPECT_EQ(read(), 4);
    CloseHandle(renaming);

    HANDLE writer = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    std::thread letGo([writer] {
        Sleep(400);
        CloseHandle(writer);
    });
    EXPECT_EQ(read(), 4);
    letGo.join();
}

TEST(Archive, ProgressIsReported)
{
    struct Recorder : ArchiveProgress {
        void archiveProgress(uint32_t done, uint32_t total) override
        {
            last = {done, total};
            ++calls;
        }
        std::pair<uint32_t, uint32_t> last;
        int calls = 0;
    } progress;
    Bytes file = Header(0).add(NodeBlock());
    std::string path = Put("progress.bin", file);
    {
        Archive a(path.c_str(), ArchiveRead);
        a.setProgress(&progress);
        EXPECT_EQ(progress.last.second, file.size());
        delete a.readObject();
    }
    EXPECT_EQ(progress.last, std::make_pair(1u, 1u));
}

// ------------------------------------------------------------------------------------------------
// Damaged files: whatever the bytes, no crash, no hang, and never a half-read object handed back.

namespace {
struct SweepResult {
    bool object;
    bool failed;
};

SweepResult ReadDamaged(const std::string& path)
{
    Archive a(path.c_str(), ArchiveRead, 3, ArchiveIgnoreAll);
    std::unique_ptr<Node> node(a.readObjectAs<Node>());
    SweepResult result{node != nullptr, a.failed()};
    if (node) {
        // A good object must be whole: every child it claims is there.
        for (auto& child : node->children)
            EXPECT_NE(child, nullptr);
    }
    return result;
}
}

TEST(ArchiveDamage, EveryTruncationFails)
{
    Bytes fixture = Header(3).add(NodeBlock());
    std::string path = ScratchPath("truncated.bin");
    for (size_t n = 0; n < fixture.size(); ++n) {
        Bytes cut;
        cut.raw(fixture.v.data(), n);
        WriteFileBytes(path, cut);
        SweepResult r = ReadDamaged(path);
        EXPECT_FALSE(r.object) << "cut at " << n;
        EXPECT_TRUE(r.failed) << "cut at " << n;
    }
    EXPECT_EQ(liveObjects, 0);
}

TEST(ArchiveDamage, RandomByteChangesNeverHandBackHalfObjects)
{
    Bytes fixture = Header(3).add(NodeBlock());
    std::string path = ScratchPath("random.bin");
    std::mt19937 random(20240601);
    int failures = 0;
    for (int round = 0; round < 3000; ++round) {
        Bytes changed = fixture;
        int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i) {
            size_t at = random() % changed.size();
            // Length fields get extreme values more often than chance would give them.
            changed.v[at] = (random() % 3 == 0) ? uint8_t(0xff) : uint8_t(random());
        }
        WriteFileBytes(path, changed);
        SweepResult r = ReadDamaged(path);
        EXPECT_NE(r.object, r.failed) << "round " << round;
        failures += r.failed;
        ASSERT_EQ(liveObjects, 0) << "round " << round;
    }
    // Most changes hit a length, a tag or an id.
    EXPECT_GT(failures, 300);
}
