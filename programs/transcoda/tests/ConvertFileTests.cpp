// One file into a new file: line ends, block boundaries, and what a failure leaves behind.

#include "programs/transcoda/ConversionEngine.h"

#include "EngineTestKit.h"

#include <gtest/gtest.h>

#include <random>
#include <thread>

namespace transcoda {
namespace {

using testkit::ReadBytes;
using testkit::ScratchFolder;
using testkit::WriteBytes;

// Big5 "guo" and its GB2312 form.
const std::string Guo = "\xB0\xEA";
const std::string GbGuo = "\xB9\xFA";

// How the file was first converted: a line at a time up to each CR LF, each line as a buffer of its own.
std::string convertLineByLine(const std::string& text, ConversionType type)
{
    std::string out;
    std::size_t start = 0;
    // Stepping by 2 skips the CR LF pair itself. With "a\r\n\r\nb", the line "a" ends at 1, an
    // empty line starts and ends at 3, and the rest starts at 5. A lone CR or LF is never found
    // here and stays within its line.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        std::string line = text.substr(start, end - start);
        ConvertBuffer(line.data(), int(line.size()), type);
        out += line + "\r\n";
    }
    std::string rest = text.substr(start);
    // What follows the last CR LF is converted as well but gets no line end added. It is empty
    // when the text ends with CR LF, and ConvertBuffer does nothing for length 0.
    ConvertBuffer(rest.data(), int(rest.size()), type);
    return out + rest;
}

TEST(ConvertFileTests, LinesEndAtCrLfOnly)
{
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    } cases[] = {
        {"empty source", "", ""},
        {"no CR LF: one block without a line end", Guo + "a" + Guo, GbGuo + "a" + GbGuo},
        {"empty line kept", Guo + "\r\n\r\n" + Guo, GbGuo + "\r\n\r\n" + GbGuo},
        {"ends with CR LF", Guo + "\r\n", GbGuo + "\r\n"},
        {"lone LF and CR inside a line", Guo + "\n" + Guo + "\r" + Guo + "\r\n",
         GbGuo + "\n" + GbGuo + "\r" + GbGuo + "\r\n"},
        {"LF CR is no line end", Guo + "\n\r" + Guo, GbGuo + "\n\r" + GbGuo},
    };
    ScratchFolder folder;
    // Blocks of 2 and 3 bytes put block ends inside character pairs and between CR and LF. In
    // "\xB0\xEA" "a" "\xB0\xEA", a plain cut after every 2 bytes would part the second pair, yet
    // the result must be the same as with one large block.
    for (const auto& c : cases)
        for (std::size_t blockSize : {std::size_t(2), std::size_t(3), DefaultBlockSize}) {
            SCOPED_TRACE(testing::Message() << c.what << ", blocks of " << blockSize);
            ASSERT_TRUE(WriteBytes(folder / L"in.txt", c.in));
            std::wstring errorText;
            ASSERT_EQ(ConvertFile(folder / L"in.txt", folder / L"out.txt", ConversionType::Big5ToGb2312, true,
                                  errorText, blockSize),
                      Converted);
            EXPECT_EQ(ReadBytes(folder / L"out.txt"), c.out);
        }
    // The same target is overwritten in each round, and nothing besides source and target may
    // remain in the folder.
    EXPECT_EQ(folder.list(), (std::vector<std::wstring>{L"in.txt", L"out.txt"}));
}

TEST(ConvertFileTests, BufferedReadingGivesTheBytesOfTheLineByLineScan)
{
    // Lead and trail bytes, CR and LF in every order, and a long stretch without any byte that ends a block.
    std::mt19937 random(49);
    // An array of single characters, not a string literal, so there is no closing zero and sizeof
    // gives exactly the number of choices. The fixed seed makes the text the same on every run.
    const char pool[] = {'\r', '\n', 'a', '1', ' ', '\x40', '\x7E', '\x80', '\x87', '\xA1', '\xA4', '\xB0', '\xEA',
                         '\xF9', '\xFE', '\xFF'};
    std::string text;
    for (int i = 0; i < 60000; ++i)
        text += pool[random() % sizeof pool];
    // These 6000 bytes are longer than a block of 4093, so the reader has to cut within the
    // stretch, and it may only do so between characters.
    for (int i = 0; i < 3000; ++i)
        text += Guo;
    // One more byte, so that the text can end in half a pair. It must reach the target even though
    // no trail byte comes.
    text += "\xA4";

    ScratchFolder folder;
    ASSERT_TRUE(WriteBytes(folder / L"in.txt", text));
    for (auto type : {ConversionType::SimplifiedToTraditional, ConversionType::TraditionalToSimplified,
                      ConversionType::Big5ToGbk, ConversionType::Gb2312ToBig5, ConversionType::Big5ToGb2312}) {
        // The reference does not depend on the block size, so one result per type serves all
        // sizes.
        const std::string expected = convertLineByLine(text, type);
        for (std::size_t blockSize : {std::size_t(2), std::size_t(5), std::size_t(64), std::size_t(4093),
                                      DefaultBlockSize}) {
            SCOPED_TRACE(testing::Message() << "type " << int(type) << ", blocks of " << blockSize);
            std::wstring errorText;
            ASSERT_EQ(ConvertFile(folder / L"in.txt", folder / L"out.txt", type, true, errorText, blockSize),
                      Converted);
            // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts of some 66000
            // bytes on a mismatch.
            EXPECT_TRUE(ReadBytes(folder / L"out.txt") == expected);
        }
    }
}

TEST(ConvertFileTests, AnExistingTargetWithoutOverwriteIsLeftAlone)
{
    ScratchFolder folder;
    WriteBytes(folder / L"in.txt", Guo);
    WriteBytes(folder / L"out.txt", "old");
    std::wstring errorText;
    EXPECT_EQ(ConvertFile(folder / L"in.txt", folder / L"out.txt", ConversionType::Big5ToGb2312, false, errorText),
              TargetExists);
    EXPECT_FALSE(errorText.empty());
    EXPECT_EQ(ReadBytes(folder / L"out.txt"), "old");

    // Same paths as before with only the overwrite flag changed, so the flag alone decides between
    // refusal and replacement.
    EXPECT_EQ(ConvertFile(folder / L"in.txt", folder / L"out.txt", ConversionType::Big5ToGb2312, true, errorText),
              Converted);
    EXPECT_EQ(ReadBytes(folder / L"out.txt"), GbGuo);
    EXPECT_EQ(folder.list(), (std::vector<std::wstring>{L"in.txt", L"out.txt"}));
}

TEST(ConvertFileTests, FailuresNameTheirCauseAndLeaveNoFileBehind)
{
    ScratchFolder folder;
    WriteBytes(folder / L"in.txt", Guo);
    // A folder with a file's name: it exists, but it cannot be replaced by a file even when
    // overwriting is allowed.
    CreateDirectoryW((folder / L"folder.txt").c_str(), nullptr);
    struct Case {
        const char* what;
        std::wstring source;
        std::wstring target;
        bool overwrite;
        int result;
    } cases[] = {
        {"missing source", folder / L"none.txt", folder / L"out.txt", true, SourceFailed},
        {"missing target folder", folder / L"in.txt", folder / L"none\\out.txt", true, TargetFailed},
        {"missing target folder, new file", folder / L"in.txt", folder / L"none\\out.txt", false, TargetFailed},
        {"folder as target", folder / L"in.txt", folder / L"folder.txt", true, TargetFailed},
        // The source is never written, not even by replacing it with its conversion.
        {"source as target", folder / L"in.txt", folder / L"in.txt", true, TargetFailed},
        {"source as new target", folder / L"in.txt", folder / L"in.txt", false, TargetExists},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::wstring errorText;
        EXPECT_EQ(ConvertFile(c.source, c.target, ConversionType::Big5ToGb2312, c.overwrite, errorText), c.result);
        EXPECT_FALSE(errorText.empty());
    }
    // Checked after all the rows, so it also covers the two in which the source is its own target.
    // With overwrite that is a target failure; without it, the source simply counts as an existing
    // target.
    EXPECT_EQ(ReadBytes(folder / L"in.txt"), Guo);
    EXPECT_EQ(folder.list(), (std::vector<std::wstring>{L"folder.txt", L"in.txt"}));
}

// A source whose reading fails after its first bytes: a pipe whose writer goes away.
class BreakingSource {
public:
    // The pipe exists once the constructor returns, so path() can be opened at once, whether or
    // not the thread has reached its wait. The path has to be opened by a reader: until then the
    // thread stays in ConnectNamedPipe and the destructor's join would not return.
    explicit BreakingSource(std::string firstBytes)
        : name_(L"\\\\.\\pipe\\transcoda-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++serial_)),
          pipe_(CreateNamedPipeW(name_.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 1 << 16, 1 << 16,
                                 0, nullptr)),
          writer_([this, bytes = std::move(firstBytes)] {
              ConnectNamedPipe(pipe_, nullptr);
              DWORD written = 0;
              WriteFile(pipe_, bytes.data(), DWORD(bytes.size()), &written, nullptr);
              FlushFileBuffers(pipe_); // until the reader has them
              // Closing the writing end is what breaks the source: the reader gets the first
              // bytes, and its next read fails with a broken pipe.
              CloseHandle(pipe_);
          })
    {
    }
    // Destroying a thread that is still joinable ends the program, so the join is required.
    ~BreakingSource() { writer_.join(); }
    const std::wstring& path() const { return name_; }

private:
    // Goes up with each object. With the process id it gives every source a pipe name of its own,
    // also when test processes run side by side.
    static inline int serial_ = 0;
    // Members are initialised in the order declared here: the pipe needs the name, and the thread
    // uses the pipe as soon as it starts. The thread must therefore stay last.
    std::wstring name_;
    HANDLE pipe_;
    std::thread writer_;
};

TEST(ConvertFileTests, AReadFailureLeavesTheOldTargetByteForByte)
{
    ScratchFolder folder;
    const std::string old = "old target\r\n\xB9\xFA";
    for (bool overwrite : {true, false}) {
        SCOPED_TRACE(overwrite ? "overwrite" : "new file");
        if (overwrite)
            WriteBytes(folder / L"out.txt", old);
        std::wstring errorText;
        {
            // Blocks of 8 bytes: some lines have been converted and written when the read fails.
            std::string lines;
            // 16 lines of 6 bytes make 96 bytes, or 12 blocks of 8, so the failure comes well
            // after the first block.
            for (int i = 0; i < 16; ++i)
                lines += "line\r\n";
            BreakingSource source(lines);
            EXPECT_EQ(ConvertFile(source.path(), folder / L"out.txt", ConversionType::Big5ToGb2312, overwrite,
                                  errorText, 8),
                      SourceFailed);
        }
        EXPECT_FALSE(errorText.empty());
        if (overwrite) {
            EXPECT_EQ(ReadBytes(folder / L"out.txt"), old);
            // Clears the folder for the round without an old target, and lets the check below
            // demand an empty folder in both rounds.
            DeleteFileW((folder / L"out.txt").c_str());
        }
        EXPECT_TRUE(folder.list().empty());
    }
}

TEST(ConvertFileTests, AutoRenameTakesTheFirstFreeNumberBeforeTheLastDot)
{
    ScratchFolder folder;
    // The dot in the folder's name must not count as the start of an extension: x.y\name becomes
    // x.y\name_1, not x_1.y\name.
    CreateDirectoryW((folder / L"x.y").c_str(), nullptr);
    // Takes number 1 for the separator "_" only. a.txt therefore becomes a_2.txt with "_" but
    // a-1.txt with "-". That a.txt itself is free makes no difference, as a number is added in any
    // case.
    WriteBytes(folder / L"a_1.txt", "");
    struct Case {
        std::wstring path;
        std::wstring separator;
        std::wstring renamed;
    } cases[] = {
        {folder / L"a.txt", L"_", folder / L"a_2.txt"},
        {folder / L"a.txt", L"-", folder / L"a-1.txt"},
        {folder / L"a.b.txt", L"_", folder / L"a.b_1.txt"},
        {folder / L"x.y\\name", L"_", folder / L"x.y\\name_1"},
    };
    for (const auto& c : cases) {
        // AutoRename changes the path it is given, so it works on a copy.
        std::wstring path = c.path;
        EXPECT_TRUE(AutoRename(path, c.separator));
        EXPECT_EQ(path, c.renamed);
    }
    // The candidates tried are not left behind.
    EXPECT_EQ(folder.list(), (std::vector<std::wstring>{L"a_1.txt", L"x.y"}));
}

TEST(ConvertFileTests, AutoRenameGivesUpAfter999TakenNames)
{
    ScratchFolder folder;
    // The parentheses are needed, since the slash would otherwise join the folder with "a_" alone.
    for (int n = 1; n <= 999; ++n)
        WriteBytes(folder / (L"a_" + std::to_wstring(n) + L".txt"), "");
    std::wstring path = folder / L"a.txt";
    EXPECT_FALSE(AutoRename(path, L"_"));
    // On failure the caller's path keeps its old value instead of the last candidate tried.
    EXPECT_EQ(path, folder / L"a.txt");
}

} // namespace
} // namespace transcoda
