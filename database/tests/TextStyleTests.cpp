#include "database/TextStyle.h"

#include "foundation/Archive.h"
#include "foundation/File.h"
#include "foundation/Hooks.h"
#include "foundation/TypeRegistry.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const bool registered = [] {
    RegisterType<TextStyle>(TextStyle::TypeId);
    return true;
}();

std::string Scratch(const char* name)
{
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    return std::string(temp) + "textstyle-" + std::to_string(GetCurrentProcessId()) + "-" + name;
}

struct StyleBytes {
    std::vector<uint8_t> v;
    StyleBytes& raw(const void* p, size_t n)
    {
        v.insert(v.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
        return *this;
    }
    StyleBytes& i32(int32_t x) { return raw(&x, 4); }
    StyleBytes& f64(double x) { return raw(&x, 8); }
    StyleBytes& str(const char* s) { i32(int32_t(std::strlen(s)) + 1); return raw(s, std::strlen(s) + 1); }
};

std::vector<uint8_t> ReadStyleBytes(const std::string& path)
{
    File file(path.c_str());
    std::vector<uint8_t> bytes;
    if (file.open(FileRead)) {
        bytes.resize(size_t(file.size()));
        file.read(bytes.data(), int(bytes.size()));
    }
    return bytes;
}

void WriteStyleBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    File file(path.c_str());
    file.open(FileWrite);
    file.write(bytes.data(), int(bytes.size()));
}

// The fourteen stored fields of a style, in stored order.
StyleBytes StyleFields(const TextStyle& s, int upTo = 14)
{
    StyleBytes b;
    int32_t fields[] = {s.bold, s.italic, s.underlined};
    for (int i = 0; i < 3 && i < upTo; ++i)
        b.i32(fields[i]);
    if (upTo > 3)
        b.str(s.face.c_str());
    if (upTo > 4)
        b.f64(s.size.x);
    if (upTo > 5)
        b.f64(s.size.y);
    int32_t rest[] = {int32_t(s.textColour.value), int32_t(s.backColour.value), s.hAlign, s.extraFlag, s.frame,
                      s.vAlign, s.fixed, s.barcode};
    for (int i = 0; i < 8 && 6 + i < upTo; ++i)
        b.i32(rest[i]);
    return b;
}

StyleBytes StyleHeader()
{
    return StyleBytes().i32(ArchiveBlockTag).i32(ArchiveDoubleTag);
}

// A layout element in miniature: its own field, then the style as the block's last part.
class StyledElement : public TextStyle {
public:
    StyledElement() : TextStyle(12) {}
    int32_t typeId() const override { return 7079899; }
    int io(Archive& a) override
    {
        a.ioInt(own);
        a.endFixedPart();
        return TextStyle::io(a);
    }
    int own = 5;
};

} // namespace

TEST(TextStyle, Defaults)
{
    TextStyle s;
    EXPECT_EQ(s.kind, 0);
    EXPECT_STREQ(s.face.c_str(), "Courier New");
    EXPECT_EQ(s.textColour.value, 0u);
    EXPECT_EQ(s.backColour.value, 0xFFFFFFu);
    EXPECT_EQ(s.size.x, 1.0);
    EXPECT_EQ(s.size.y, 1.0);
    EXPECT_EQ(s.hAlign, -1);
    EXPECT_EQ(s.vAlign, 0);
    EXPECT_EQ(s.extraFlag, 1);
    EXPECT_EQ(s.typeId(), 7079804);
    std::unique_ptr<Persistent> made(GetTypeRegistry().create(7079804));
    ASSERT_NE(dynamic_cast<TextStyle*>(made.get()), nullptr);
    EXPECT_EQ(static_cast<TextStyle*>(made.get())->kind, 0);
}

TEST(TextStyle, DescribeAndParse)
{
    struct Case {
        const char* face;
        double x, y;
        int fixed, bold, italic, underlined, barcode;
        const char* line;
    };
    for (const Case& c : {Case{"Courier New", 1, 1, 0, 0, 0, 0, 0, "\"Courier New\" 1.0x1.0, , , , ,,"},
                          Case{"Arial", 0.5, 1, 0, 1, 0, 0, 0, "\"Arial\" 0.5x1.0, , BOLD, , ,,"},
                          Case{"Arial", 1.23456, 2, 1, 0, 1, 1, 1, "\"Arial\" 1.235x2.0, FIXED, , ITALIC, UNDERLINED,BARCODE,"},
                          Case{"Times New Roman", 12, 0.25, 1, 1, 1, 1, 1, "\"Times New Roman\" 12.0x0.25, FIXED, BOLD, ITALIC, UNDERLINED,BARCODE,"}}) {
        TextStyle s;
        s.face = c.face;
        s.size.x = c.x;
        s.size.y = c.y;
        s.fixed = c.fixed;
        s.bold = c.bold;
        s.italic = c.italic;
        s.underlined = c.underlined;
        s.barcode = c.barcode;
        EXPECT_STREQ(s.describe().c_str(), c.line);

        TextStyle back;
        back.parse(c.line);
        EXPECT_STREQ(back.describe().c_str(), c.line);
        EXPECT_STREQ(back.face.c_str(), c.face);
        EXPECT_NEAR(back.size.x, c.x, 0.0005);
        EXPECT_EQ(back.bold, c.bold);
        EXPECT_EQ(back.barcode, c.barcode);
    }
    // The line is the same whatever the user's decimal separator.
    char decimal = TheLocaleChars().decimal;
    TheLocaleChars().decimal = ',';
    TextStyle half;
    half.size.x = 0.5;
    EXPECT_STREQ(half.describe().c_str(), "\"Courier New\" 0.5x1.0, , , , ,,");
    EXPECT_EQ(TheLocaleChars().decimal, ',');
    TheLocaleChars().decimal = decimal;

    TextStyle s;
    s.parse("\"Arial\" 2x3, yes, no, x, , 1,");
    EXPECT_STREQ(s.face.c_str(), "Arial");
    EXPECT_EQ(s.size.x, 2);
    EXPECT_EQ(s.size.y, 3);
    EXPECT_EQ(s.fixed + s.bold + s.italic + s.underlined + s.barcode, 4);
    EXPECT_EQ(s.underlined, 0);
    s.parse("");
    EXPECT_STREQ(s.face.c_str(), "");
    EXPECT_EQ(s.size.x, 0);
    EXPECT_EQ(s.size.y, 0);
    EXPECT_EQ(s.bold, 0);
    s.parse("Tahoma 0x5,");
    EXPECT_STREQ(s.face.c_str(), "Tahoma");
    EXPECT_EQ(s.size.x, 0);
    EXPECT_EQ(s.size.y, 5);
}

// Describing never touches the user's separator, which a worker may be formatting numbers with meanwhile.
TEST(TextStyle, DescribingLeavesTheSharedDecimalSeparatorAlone)
{
    const char decimal = TheLocaleChars().decimal;
    TheLocaleChars().decimal = ',';
    static std::atomic<int> changes;
    static std::atomic<bool> stop;
    changes = 0;
    stop = false;
    HANDLE watcher = CreateThread(
        nullptr, 0,
        [](void*) -> DWORD {
            while (!stop.load())
                if (reinterpret_cast<volatile char&>(TheLocaleChars().decimal) != ',')
                    ++changes;
            return 0;
        },
        nullptr, 0, nullptr);
    ASSERT_NE(watcher, nullptr);
    TextStyle style;
    style.size.x = 0.5;
    for (int i = 0; i < 20000; ++i)
        ASSERT_STREQ(style.describe().c_str(), "\"Courier New\" 0.5x1.0, , , , ,,");
    stop = true;
    WaitForSingleObject(watcher, INFINITE);
    CloseHandle(watcher);
    EXPECT_EQ(changes.load(), 0);
    TheLocaleChars().decimal = decimal;
}

TEST(TextStyle, EqualsAssignAndClone)
{
    TextStyle a;
    TextStyle b;
    b.textColour = Colour(255, 0, 0);
    b.hAlign = 1;
    b.frame = 1;
    b.size.x = 1.0000005;
    EXPECT_TRUE(a.equals(&b));
    EXPECT_EQ(a.size.z, 1e-6);
    b.face = "courier new";
    EXPECT_FALSE(a.equals(&b));
    EXPECT_FALSE(a.equals(nullptr));

    TextStyle c(7);
    c.size.z = 0.5;
    c = b;
    EXPECT_EQ(c.kind, 7);
    EXPECT_EQ(c.size.z, 0.5);
    EXPECT_EQ(c.textColour.value, b.textColour.value);
    EXPECT_STREQ(c.face.c_str(), "courier new");
    std::unique_ptr<TextStyle> copy(c.clone());
    EXPECT_EQ(copy->kind, 7);
    EXPECT_EQ(copy->hAlign, 1);
    EXPECT_STREQ(copy->faceName().c_str(), "courier new");
}

TEST(TextStyle, StoredForm)
{
    TextStyle s;
    s.face = "Arial";
    s.bold = 1;
    s.size.x = 0.75;
    s.backColour = Colour(1, 2, 3);
    s.vAlign = 1;
    s.barcode = 1;
    std::string path = Scratch("style.bin");
    {
        Archive a(path.c_str(), ArchiveWrite);
        ASSERT_EQ(a.writeObject(&s), 1);
    }
    StyleBytes fields = StyleFields(s);
    StyleBytes expected = StyleHeader();
    expected.i32(7079804).i32(int32_t(fields.v.size()) + 4).i32(int32_t(fields.v.size())).raw(fields.v.data(), fields.v.size());
    EXPECT_EQ(ReadStyleBytes(path), expected.v);

    Archive a(path.c_str(), ArchiveRead);
    std::unique_ptr<Persistent> read(a.readObject());
    auto* style = dynamic_cast<TextStyle*>(read.get());
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->equals(&s));
    EXPECT_EQ(style->backColour.value, s.backColour.value);
    EXPECT_EQ(style->vAlign, 1);

    // A part that ends after vAlign: fixed and barcode keep their defaults.
    StyleBytes shorter = StyleFields(s, 12);
    StyleBytes file = StyleHeader();
    file.i32(7079804).i32(int32_t(shorter.v.size()) + 4).i32(int32_t(shorter.v.size())).raw(shorter.v.data(), shorter.v.size());
    std::string shortPath = Scratch("short-style.bin");
    WriteStyleBytes(shortPath, file.v);
    Archive b(shortPath.c_str(), ArchiveRead);
    std::unique_ptr<Persistent> old(b.readObject());
    auto* oldStyle = dynamic_cast<TextStyle*>(old.get());
    ASSERT_NE(oldStyle, nullptr);
    EXPECT_EQ(oldStyle->vAlign, 1);
    EXPECT_EQ(oldStyle->barcode, 0);
    EXPECT_EQ(oldStyle->fixed, 0);
}

TEST(TextStyle, DerivedElementStoresTheStyleAsItsLastPart)
{
    StyledElement e;
    e.own = 42;
    e.italic = 1;
    std::string path = Scratch("element.bin");
    {
        Archive a(path.c_str(), ArchiveWrite);
        ASSERT_EQ(a.writeObject(&e), 1);
    }
    StyleBytes fields = StyleFields(e);
    StyleBytes expected = StyleHeader();
    expected.i32(7079899).i32(4 + 4 + 4 + int32_t(fields.v.size())).i32(4).i32(42).i32(int32_t(fields.v.size()));
    expected.raw(fields.v.data(), fields.v.size());
    EXPECT_EQ(ReadStyleBytes(path), expected.v);

    StyledElement back;
    auto previous = TheFoundationHooks().message;
    TheFoundationHooks().message = [](const char*, const char*, unsigned) { return int(AnswerOk); };
    Archive a(path.c_str(), ArchiveRead);
    ASSERT_EQ(a.ioObject(&back), 0);   // 7079899 is no registered type
    GetTypeRegistry().add(&MakePersistent<StyledElement>, 7079899);
    Archive b(path.c_str(), ArchiveRead);
    ASSERT_EQ(b.ioObject(&back), 1);
    EXPECT_EQ(back.own, 42);
    EXPECT_EQ(back.italic, 1);
    EXPECT_EQ(back.kind, 12);
    TheFoundationHooks().message = previous;
}
