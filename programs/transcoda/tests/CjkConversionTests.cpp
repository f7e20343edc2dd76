// The conversion layer: characters through the system's code-page tables, the same length in and out.

#include "programs/transcoda/CjkConversion.h"
#include "programs/transcoda/ConversionEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace transcoda {
namespace {

using Type = ConversionType;

struct LayerCase {
    const char* what;
    Type type;
    std::string in;
    std::string out;
};

const LayerCase layerCases[] = {
    // Big5 to GB2312: code page and simplified form.
    {"Big5 zhong", Type::Big5ToGb2312, "\xA4\xA4", "\xD6\xD0"},
    {"Big5 guo simplified", Type::Big5ToGb2312, "\xB0\xEA", "\xB9\xFA"},
    {"ASCII around", Type::Big5ToGb2312, "a \xB0\xEA.\r\n", "a \xB9\xFA.\r\n"},
    {"Big5 to GBK keeps the form", Type::Big5ToGbk, "\xB0\xEA", "\x87\xF8"},
    // GB to Big5 gives the traditional form, the first candidate that Big5 has.
    {"GB guo traditional", Type::Gb2312ToBig5, "\xB9\xFA", "\xB0\xEA"},
    {"GB hou to first candidate", Type::Gb2312ToBig5, "\xBA\xF3", "\xAB\xE1"},
    // Within GB.
    {"GB to traditional GB", Type::SimplifiedToTraditional, "\xB9\xFA\xB7\xA2", "\x87\xF8\xB0\x6C"},
    {"traditional GB to simplified", Type::TraditionalToSimplified, "\x87\xF8\xB0\x6C", "\xB9\xFA\xB7\xA2"},
    {"simplified stays simplified", Type::TraditionalToSimplified, "\xB9\xFA", "\xB9\xFA"},
    // What the target cannot encode in as many bytes becomes its question mark.
    {"Big5 dot missing in GB", Type::Big5ToGb2312, "\xA1\x45", "\xA3\xBF"},
    {"Big5 euro is one byte in GB", Type::Big5ToGb2312, "\xA3\xE1", "\xA3\xBF"},
    {"GB a-macron missing in Big5", Type::Gb2312ToBig5, "x\xA8\xA1y", "x\xA1\x48y"},
    {"GB euro is two bytes in Big5", Type::Gb2312ToBig5, "\x80", "?"},
    // A lead byte without a trail byte after it stays as it is; the byte after it is a character of its own.
    {"lead byte at the end", Type::Big5ToGb2312, "\xB0\xEA\xB0", "\xB9\xFA\xB0"},
    {"lead byte before CR LF", Type::Big5ToGb2312, "\xB0\r\n\xB0\xEA", "\xB0\r\n\xB9\xFA"},
    {"lead byte before a digit", Type::TraditionalToSimplified, "\x87" "1\x87\xF8", "\x87" "1\xB9\xFA"},
    {"Big5 lead byte before a byte that trails only in GB", Type::Big5ToGb2312, "\xB0\x80\xB0\xEA", "\xB0?\xB9\xFA"},
    {"GB lead byte before DEL", Type::TraditionalToSimplified, "\x87\x7F\x87\xF8", "\x87\x7F\xB9\xFA"},
};

TEST(CjkConversionTests, ConvertsCharacterByCharacterWithTheLengthKept)
{
    for (const auto& c : layerCases) {
        SCOPED_TRACE(c.what);
        std::string buffer = c.in;
        EXPECT_EQ(ConvertBuffer(buffer.data(), int(buffer.size()), c.type), buffer.data());
        EXPECT_EQ(buffer, c.out);
    }
}

TEST(CjkConversionTests, NeverTouchesBytesPastTheBuffer)
{
    // The pair's trail byte lies past the given length: the lead byte stays alone, the trail byte untouched.
    char buffer[] = "\xB0\xEA\xB0\xEA";
    ctConvertString(buffer, CjkBig5, CjkGbSimplified, 3);
    EXPECT_EQ(std::string(buffer), "\xB9\xFA\xB0\xEA");

    char gb[] = "\xB9\xFA\xB9\xFA";
    GBJ2GBF(gb, 1, gb);
    EXPECT_EQ(std::string(gb), "\xB9\xFA\xB9\xFA");
}

TEST(CjkConversionTests, CallsKeepTheLibraryContract)
{
    // Source and destination may differ: the source stays as it was.
    const std::string source = "\xB9\xFA";
    char in[3] = "\xB9\xFA", out[3] = "..";
    EXPECT_EQ(GBJ2GBF(in, 2, out), out);
    EXPECT_EQ(std::string(in), source);
    EXPECT_EQ(std::string(out), "\x87\xF8");

    // Unknown codes, no buffer or no length: nothing is done.
    char buffer[] = "\xB0\xEA";
    EXPECT_EQ(ctConvertString(buffer, 2, CjkGbSimplified, 2), nullptr);
    EXPECT_EQ(ctConvertString(buffer, CjkBig5, 7, 2), nullptr);
    EXPECT_EQ(ctConvertString(buffer, CjkBig5, CjkGbSimplified, 0), nullptr);
    EXPECT_EQ(ctConvertString(buffer, CjkBig5, CjkGbSimplified, -2), nullptr);
    EXPECT_EQ(GBF2GBJ(nullptr, 2, nullptr), nullptr);
    EXPECT_EQ(std::string(buffer), "\xB0\xEA");

    EXPECT_EQ(ConvertBuffer(nullptr, 2, Type::Big5ToGb2312), nullptr);
    EXPECT_EQ(ConvertBuffer(buffer, 0, Type::Big5ToGb2312), nullptr);
    EXPECT_EQ(ConvertBuffer(buffer, 2, Type(9)), buffer);
    EXPECT_EQ(std::string(buffer), "\xB0\xEA");
}

TEST(CjkConversionTests, EveryBytePairKeepsItsLengthAndLineEnds)
{
    // All 65536 pairs, each followed by CR LF: whatever they are, the line ends stay where they were.
    for (Type type : {Type::SimplifiedToTraditional, Type::TraditionalToSimplified, Type::Big5ToGbk,
                      Type::Gb2312ToBig5, Type::Big5ToGb2312}) {
        std::string text;
        for (int pair = 0; pair < 65536; ++pair)
            text += {char(pair >> 8), char(pair), '\r', '\n'};
        std::string converted = text;
        ConvertBuffer(converted.data(), int(converted.size()), type);
        ASSERT_EQ(converted.size(), text.size());
        for (std::size_t i = 0; i < text.size(); i += 4) {
            ASSERT_EQ(converted.substr(i + 2, 2), "\r\n") << "type " << int(type) << " at " << i;
            if (static_cast<unsigned char>(text[i]) < 0x80) {
                ASSERT_EQ(converted[i], text[i]) << "type " << int(type) << " at " << i;
            }
        }
    }
}

} // namespace
} // namespace transcoda
