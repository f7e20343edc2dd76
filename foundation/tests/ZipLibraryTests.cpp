// The zip wrapper over our bszip.dll. Archives made here are left in build/foundation/zip/ with a manifest
// each, for Info-ZIP's unzip and zipinfo and Python's zipfile to judge (tests/CMakeLists.extra.cmake);
// archives made by those tools (build/foundation/zip-inputs/, made before this program runs) must
// extract byte for byte here.

#include "foundation/File.h"
#include "foundation/ZipLibrary.h"
#include "foundation/tests/TestKit.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace testkit;

namespace {

String BuildPath(const char* rest)
{
    String path(BINARY_DIR "/foundation/");
    path.append(rest);
    return path;
}

// Makes every folder of path (all before its last '/').
void MakeFoldersFor(const String& path)
{
    for (int i = 4; i <= path.length(); ++i) {
        if (*path.at(i) == '/') {
            String folder(path);
            folder.keepRange(1, i - 1);
            CreateDirectoryA(folder.c_str(), nullptr);
        }
    }
}

// build/foundation/zip/, where the archives for the outside checks go.
String OutputFolder()
{
    String folder = BuildPath("zip/");
    MakeFoldersFor(folder);
    return folder;
}

String InputFolder()
{
    return BuildPath("zip-inputs/");
}

void WriteFile(const String& path, const std::string& bytes)
{
    MakeFoldersFor(path);
    ASSERT_TRUE(WriteBytes(path.c_str(), bytes)) << path.c_str();
}

// The archive's entries and their sources, relative to the output folder, for the outside checks.
class Manifest {
public:
    explicit Manifest(const char* archive) : archive(archive), folder(OutputFolder()) {}
    void add(const char* entry, const String& source)
    {
        String relative = RelativePath(folder.c_str(), source.c_str());
        text += archive + "\t" + entry + "\t" + relative.c_str() + "\n";
    }
    void write() const { WriteFile(folder.plus(archive.c_str()).plus(".manifest"), text); }

private:
    std::string archive;
    String folder;
    std::string text;
};

struct Recorder : ZipProgress {
    std::vector<std::pair<double, double>> seen;
    std::vector<std::string> lines;
    void zipProgress(double total, double done) override { seen.emplace_back(total, done); }
    void zipStatus(const char* text) override { lines.emplace_back(text); }
};

// Every file below folder, relative, '/' separated.
void ListFiles(const String& folder, const std::string& prefix, std::vector<std::string>& out)
{
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(folder.plus("*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        std::string name = found.cFileName;
        if (name == "." || name == "..")
            continue;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            ListFiles(folder.plus(name.c_str()).plus("/"), prefix + name + "/", out);
        else
            out.push_back(prefix + name);
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

// Sorted, since the platform lists a folder in no promised order.
std::vector<std::string> FilesBelow(const String& folder)
{
    std::vector<std::string> files;
    ListFiles(folder, "", files);
    std::sort(files.begin(), files.end());
    return files;
}

void SelectAll(ZipLibrary& zip)
{
    for (int i = 0; i < zip.totalFiles(); ++i)
        zip.select(i, 1);
}

std::string Pattern(size_t n, unsigned seed)
{
    std::mt19937 random(seed);
    std::string bytes(n, '\0');
    for (char& c : bytes)
        c = char(random() % 7 == 0 ? random() : 'a' + random() % 4);   // compresses, but not to nothing
    return bytes;
}

}  // namespace

// ---------------------------------------------------------------- making archives

TEST(ZipLibrary, SupportArchiveOfThreeFilesReadsBackWithFileProgress)
{
    String folder = OutputFolder();
    String sources = folder.plus("support-src/");
    const std::vector<std::pair<const char*, std::string>> files = {
        {"/lead.txt", "leading slash\r\n"},
        {"sub/inner.bin", Pattern(300000, 1)},
        {"plain.txt", "plain text\r\n"},
    };
    Manifest manifest("support.zip");
    ZipLibrary zip;
    ASSERT_TRUE(zip.isLoaded());
    String archive = folder.plus("support.zip");
    DeleteFileA(archive.c_str());
    ASSERT_TRUE(zip.open(archive.c_str(), ZipCreate)) << zip.lastError().c_str();
    for (const auto& [entry, bytes] : files) {
        String source = sources.plus(entry[0] == '/' ? entry + 1 : entry);
        WriteFile(source, bytes);
        ASSERT_TRUE(zip.orderFile(source.c_str(), entry, 0)) << zip.lastError().c_str();
        manifest.add(entry[0] == '/' ? entry + 1 : entry, source);
    }
    EXPECT_EQ(zip.totalFiles(), 3);
    Recorder recorder;
    zip.setProgress(&recorder, 1, nullptr);
    ASSERT_TRUE(zip.compress(nullptr, nullptr, 2, 0, -1, nullptr)) << zip.lastError().c_str();
    EXPECT_TRUE(zip.close());
    manifest.write();

    // Three files are counted as files.
    ASSERT_FALSE(recorder.seen.empty());
    for (const auto& [total, done] : recorder.seen)
        EXPECT_EQ(total, 3);
    EXPECT_EQ(recorder.seen.back().second, 3);
    EXPECT_EQ(recorder.lines.back(), "Compressing 100.0");

    ASSERT_TRUE(zip.open(archive.c_str(), ZipReadOnly)) << zip.lastError().c_str();
    ASSERT_EQ(zip.totalFiles(), 3);
    EXPECT_STREQ(zip.entryName(0).c_str(), "lead.txt");
    EXPECT_STREQ(zip.entryFolder(0).c_str(), "");
    EXPECT_STREQ(zip.entryName(1).c_str(), "inner.bin");
    EXPECT_STREQ(zip.entryFolder(1).c_str(), "sub/");
    EXPECT_STREQ(zip.entryName(7).c_str(), "");
    ScratchFolder target;
    SelectAll(zip);
    ASSERT_TRUE(zip.extractSelected(target.path.c_str(), nullptr, 1, 0, 1, 0)) << zip.lastError().c_str();
    EXPECT_EQ(ReadBytes((target / "lead.txt").c_str()), files[0].second);
    EXPECT_EQ(ReadBytes((target / "sub/inner.bin").c_str()), files[1].second);
    EXPECT_EQ(ReadBytes((target / "plain.txt").c_str()), files[2].second);
}

TEST(ZipLibrary, OneFileIsMeasuredByItsBytes)
{
    ScratchFolder dir;
    WriteFile(dir / "one.bin", Pattern(3 * 1024 * 1024, 2));
    ZipLibrary zip;
    ASSERT_TRUE(zip.open((dir / "one.zip").c_str(), ZipCreate));
    ASSERT_TRUE(zip.orderFile((dir / "one.bin").c_str(), "one.bin", 0));
    EXPECT_EQ(zip.totalBytes(), 3 * 1024);
    Recorder recorder;
    zip.setProgress(&recorder, 0, nullptr);
    ASSERT_TRUE(zip.compress(nullptr, nullptr, 2, 0, -1, nullptr));
    zip.close();
    ASSERT_GE(recorder.seen.size(), 3u);
    for (const auto& [total, done] : recorder.seen)
        EXPECT_EQ(total, 3 * 1024);
    EXPECT_EQ(recorder.seen.back().second, 3 * 1024);
    EXPECT_TRUE(recorder.lines.empty());
}

TEST(ZipLibrary, CancelLeavesNoArchiveAndNoTemporaryFile)
{
    ScratchFolder dir;
    WriteFile(dir / "a.bin", Pattern(2 * 1024 * 1024, 3));
    WriteFile(dir / "b.bin", Pattern(1024, 4));
    ZipLibrary zip;
    ASSERT_TRUE(zip.open((dir / "out.zip").c_str(), ZipCreate));
    ASSERT_TRUE(zip.orderFile((dir / "a.bin").c_str(), "a.bin", 0));
    ASSERT_TRUE(zip.orderFile((dir / "b.bin").c_str(), "b.bin", 0));
    std::atomic<int> stop{1};
    zip.setProgress(nullptr, 0, &stop);
    EXPECT_FALSE(zip.compress(nullptr, nullptr, 2, 0, -1, nullptr));
    EXPECT_STREQ(zip.lastError().c_str(), "cancelled");
    zip.close();
    EXPECT_EQ(FilesBelow(dir.path), (std::vector<std::string>{"a.bin", "b.bin"}));

    // An archive closed before it was compressed leaves nothing either.
    ASSERT_TRUE(zip.open((dir / "never.zip").c_str(), ZipCreate));
    ASSERT_TRUE(zip.orderFile((dir / "a.bin").c_str(), "a.bin", 0));
    zip.close();
    EXPECT_EQ(FilesBelow(dir.path).size(), 2u);
}

TEST(ZipLibrary, RefusesWhatCannotBeStoredOrDone)
{
    ScratchFolder dir;
    WriteFile(dir / "a.txt", "a");
    ZipLibrary zip;
    EXPECT_FALSE(zip.open((dir / "no/such/folder/x.zip").c_str(), ZipCreate));
    EXPECT_FALSE(zip.open((dir / "missing.zip").c_str(), ZipReadOnly));
    EXPECT_EQ(zip.mode(), 0);
    ASSERT_TRUE(zip.open((dir / "x.zip").c_str(), ZipCreate));
    for (const char* name : {"../a.txt", "a/../../b", "a/./b", "", "dir/", "a/b:c", "C:"})
        EXPECT_FALSE(zip.orderFile((dir / "a.txt").c_str(), name, 0)) << name;
    EXPECT_FALSE(zip.orderFile((dir / "missing.txt").c_str(), "m.txt", 0));
    EXPECT_FALSE(zip.orderFile(dir.path.c_str(), "folder", 0));
    EXPECT_FALSE(zip.compress(nullptr, nullptr, 2, 0, -1, nullptr));   // nothing ordered
    ASSERT_TRUE(zip.orderFile((dir / "a.txt").c_str(), "a.txt", 0));
    EXPECT_FALSE(zip.compress(nullptr, "secret", 2, 0, -1, nullptr));   // no encryption
    EXPECT_FALSE(zip.compress(nullptr, nullptr, 2, 0, 1440, nullptr));  // no spanning
    ASSERT_TRUE(zip.compress("comment", nullptr, 2, 0, -1, nullptr));
    EXPECT_FALSE(zip.compress(nullptr, nullptr, 2, 0, -1, nullptr));    // complete already
    EXPECT_TRUE(zip.close());
    EXPECT_FALSE(zip.close());
}

TEST(ZipLibrary, SeventyThousandEntriesAndForcedZip64)
{
    String folder = OutputFolder();
    String source = folder.plus("many-src/entry.txt");
    WriteFile(source, "one of many\n");
    {
        Manifest manifest("many.zip");
        ZipLibrary zip;
        String archive = folder.plus("many.zip");
        ASSERT_TRUE(zip.open(archive.c_str(), ZipCreate));
        char name[40];
        for (int i = 0; i < 70000; ++i) {
            std::snprintf(name, sizeof name, "d%02d/f%05d.txt", i / 1000, i);
            ASSERT_TRUE(zip.orderFile(source.c_str(), name, 0)) << name;
            manifest.add(name, source);
        }
        ASSERT_TRUE(zip.compress(nullptr, nullptr, 1, 0, -1, nullptr)) << zip.lastError().c_str();
        zip.close();
        manifest.write();
        ASSERT_TRUE(zip.open(archive.c_str(), ZipReadOnly)) << zip.lastError().c_str();
        EXPECT_EQ(zip.totalFiles(), 70000);
        EXPECT_STREQ(zip.entryName(69999).c_str(), "f69999.txt");
        EXPECT_STREQ(zip.entryFolder(69999).c_str(), "d69/");
        EXPECT_EQ(zip.find("f65536.txt", nullptr, 0), 65536);
        ScratchFolder target;
        ASSERT_TRUE(zip.extractOne(65536, target.path.c_str(), nullptr, 1, 0, 0, 0)) << zip.lastError().c_str();
        EXPECT_EQ(ReadBytes((target / "f65536.txt").c_str()), "one of many\n");
    }
    {
        // Zip64 records on small entries: sizes and offsets in the zip64 field, and the zip64 end records.
        Manifest manifest("zip64.zip");
        String big = folder.plus("zip64-src/pattern.bin");
        WriteFile(big, Pattern(100000, 5));
        ZipLibrary zip;
        String archive = folder.plus("zip64.zip");
        ASSERT_TRUE(zip.open(archive.c_str(), ZipCreate));
        ASSERT_TRUE(zip.orderFile(source.c_str(), "small.txt", 0));
        ASSERT_TRUE(zip.orderFile(big.c_str(), "folder/pattern.bin", 0));
        manifest.add("small.txt", source);
        manifest.add("folder/pattern.bin", big);
        ASSERT_TRUE(zip.compress(nullptr, nullptr, 3, 1, -1, nullptr)) << zip.lastError().c_str();
        zip.close();
        manifest.write();
        ASSERT_TRUE(zip.open(archive.c_str(), ZipReadOnly)) << zip.lastError().c_str();
        ASSERT_EQ(zip.totalFiles(), 2);
        ScratchFolder target;
        SelectAll(zip);
        ASSERT_TRUE(zip.extractSelected(target.path.c_str(), nullptr, 1, 0, 1, 0)) << zip.lastError().c_str();
        EXPECT_EQ(ReadBytes((target / "folder/pattern.bin").c_str()), ReadBytes(big.c_str()));
    }
}

// ---------------------------------------------------------------- archives of other tools

TEST(ZipLibrary, ArchivesOfPythonAndInfoZipExtractByteIdentical)
{
    String inputs = InputFolder();
    if (!FileExists(inputs.plus("py_stored.zip").c_str()))
        GTEST_SKIP() << "no " << inputs.c_str() << ": make it with foundation/tests/zip/make_inputs.py (CTest does)";
    const char* names[] = {"small.txt", "random.bin", "empty.dat", "sub/dir/nested.txt"};
    for (const char* archive : {"py_stored.zip", "py_zip64.zip", "py_descriptor.zip", "infozip.zip",
                                "infozip_zip64.zip", "infozip_stream.zip"}) {
        SCOPED_TRACE(archive);
        ZipLibrary zip;
        ASSERT_TRUE(zip.open(inputs.plus(archive).c_str(), ZipReadOnly)) << zip.lastError().c_str();
        ASSERT_EQ(zip.totalFiles(), 4);
        ScratchFolder target;
        SelectAll(zip);
        ASSERT_TRUE(zip.extractSelected(target.path.c_str(), nullptr, 1, 0, 1, 0)) << zip.lastError().c_str();
        for (const char* name : names)
            EXPECT_EQ(ReadBytes((target / name).c_str()), ReadBytes(inputs.plus("src/").plus(name).c_str())) << name;
        EXPECT_EQ(FilesBelow(target.path).size(), 4u);
    }
}

TEST(ZipLibrary, NamesThatClimbOutWriteNothingOutsideTheTarget)
{
    String evil = InputFolder().plus("evil.zip");
    if (!FileExists(evil.c_str()))
        GTEST_SKIP() << "no " << evil.c_str() << ": make it with foundation/tests/zip/make_inputs.py (CTest does)";
    // Names where a careless extraction would land: beside and above the target, and at the roots.
    ScratchFolder scratch;
    String target = scratch / "a/b/target/";
    MakeFoldersFor(target);
    const char* outside[] = {"Z:/tmp/zip-escape-probe", "C:/zip-escape-probe", "C:/tmp/zip-escape-probe"};
    for (const char* path : outside)
        ASSERT_FALSE(FileExists(path)) << path << " exists before the test";

    ZipLibrary zip;
    ASSERT_TRUE(zip.open(evil.c_str(), ZipReadOnly));
    ASSERT_EQ(zip.totalFiles(), 5);
    // With folders, every one is refused; all selected, none is written.
    SelectAll(zip);
    EXPECT_FALSE(zip.extractSelected(target.c_str(), nullptr, 1, 0, 1, 0));
    EXPECT_TRUE(FilesBelow(scratch.path).empty());
    struct Case {
        int index;
        bool withoutFolders;   // whether extraction without folders is allowed (it writes the name into the target)
    };
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(zip.entryFolder(c.index).plusString(zip.entryName(c.index)).c_str());
        std::vector<std::string> before = FilesBelow(scratch.path);
        zip.unselectAll();
        zip.select(c.index, 1);
        EXPECT_FALSE(zip.extractSelected(target.c_str(), nullptr, 1, 0, 1, 0));
        EXPECT_FALSE(zip.extractOne(c.index, target.c_str(), nullptr, 1, 0, 1, 0));
        EXPECT_EQ(FilesBelow(scratch.path), before);
        EXPECT_EQ(zip.extractOne(c.index, target.c_str(), nullptr, 1, 0, 0, 0) == 1, c.withoutFolders);
    }
    EXPECT_EQ(FilesBelow(scratch.path), std::vector<std::string>{"a/b/target/zip-escape-probe"});
    for (const char* path : outside)
        EXPECT_FALSE(FileExists(path)) << path;
}

// A small archive, broken in every way a transfer or a disk can break it: extraction fails cleanly and
// leaves only complete, checked files and no temporary ones.
class DamagedArchive : public ::testing::Test {
protected:
    void SetUp() override
    {
        originals = {{"text.txt", Pattern(600, 6)}, {"plain.dat", "stored bytes"}};
        for (const auto& [name, bytes] : originals)
            WriteFile(dir / name.c_str(), bytes);
        ASSERT_TRUE(zip.open((dir / "good.zip").c_str(), ZipCreate));
        ASSERT_TRUE(zip.orderFile((dir / "text.txt").c_str(), "f/text.txt", 0));
        ASSERT_TRUE(zip.orderFile((dir / "plain.dat").c_str(), "plain.dat", 0));
        ASSERT_TRUE(zip.compress(nullptr, nullptr, 2, 0, -1, nullptr));
        zip.close();
        good = ReadBytes((dir / "good.zip").c_str());
        target = dir / "out/";
        CreateDirectoryA(target.c_str(), nullptr);
    }

    // Extracts everything the damaged bytes still offer into the target (without files) and checks that
    // every file there holds one of the originals whole (a damaged name is no damaged file: names carry no
    // check); then deletes the files again. Answers whether everything succeeded.
    bool tryArchive(const std::string& bytes, const std::string& what)
    {
        WriteBytes((dir / "damaged.zip").c_str(), bytes);
        if (!zip.open((dir / "damaged.zip").c_str(), ZipReadOnly))
            return false;
        SelectAll(zip);
        bool done = zip.extractSelected(target.c_str(), nullptr, 1, 0, 1, 0);
        zip.close();
        for (const std::string& name : FilesBelow(target)) {
            std::string got = ReadBytes(target.plus(name.c_str()).c_str());
            bool whole = false;
            for (const auto& original : originals)
                whole = whole || original.second == got;
            EXPECT_TRUE(whole) << what << ": " << name;
            DeleteFileA(target.plus(name.c_str()).c_str());
        }
        return done;
    }

    ScratchFolder dir;
    ZipLibrary zip;
    std::vector<std::pair<std::string, std::string>> originals;
    std::string good;
    String target;
};

TEST_F(DamagedArchive, CutAtEveryOffsetFailsCleanly)
{
    ASSERT_TRUE(tryArchive(good, "whole"));
    for (size_t n = 0; n < good.size(); ++n) {
        std::string what = "cut at " + std::to_string(n);
        EXPECT_FALSE(tryArchive(good.substr(0, n), what)) << what;
        if (HasFailure())
            return;
    }
}

TEST_F(DamagedArchive, SeededRandomChangesFailCleanly)
{
    std::mt19937 random(20241217);
    int failed = 0;
    const int rounds = 1000;   // of 1 to 4 changed bytes: some 2,500 changes
    for (int round = 0; round < rounds; ++round) {
        std::string bytes = good;
        int changes = 1 + int(random() % 4);
        for (int i = 0; i < changes; ++i)
            bytes[random() % bytes.size()] = char(random());
        if (!tryArchive(bytes, "round " + std::to_string(round)))
            ++failed;
        if (HasFailure())
            return;
    }
    // Most changes hit data, sizes or names and must be noticed; a few hit fields nobody checks.
    EXPECT_GT(failed, rounds / 2);
}

// ---------------------------------------------------------------- the backup program's operations

TEST(ZipLibrary, BackupEntriesFoundAndExtractedInBothFolderModes)
{
    ScratchFolder install;   // the installation folder of the backup, "C:/A/" in the program's terms
    ScratchFolder elsewhere;
    WriteFile(install / "Jobs/a.bxj", "relative job");
    WriteFile(elsewhere / "Pics/b.bmp", "full path picture");
    WriteFile(install / "index.brx", "the index");
    String fullPicture = elsewhere / "Pics/b.bmp";
    String index = install / "index.brx";

    ScratchFolder work;
    String archive = work / "backup.zip";
    ZipLibrary zip;
    ASSERT_TRUE(zip.open(archive.c_str(), ZipCreate));
    ASSERT_TRUE(zip.orderFile((install / "Jobs/a.bxj").c_str(), "Jobs/a.bxj", 0));
    ASSERT_TRUE(zip.orderFile(fullPicture.c_str(), fullPicture.c_str(), 0));
    ASSERT_TRUE(zip.orderFile(index.c_str(), index.c_str(), 0));
    ASSERT_TRUE(zip.compress(nullptr, nullptr, 2, 0, -1, nullptr));
    zip.close();

    ASSERT_TRUE(zip.open(archive.c_str(), ZipReadOnly));
    ASSERT_EQ(zip.totalFiles(), 3);
    // Full-path entries answer the names they were ordered with.
    EXPECT_STREQ(zip.entryFolder(1).c_str(), (elsewhere / "Pics/").c_str());
    EXPECT_STREQ(zip.entryName(1).c_str(), "b.bmp");
    EXPECT_STREQ(zip.entryFolder(0).c_str(), "Jobs/");

    struct Lookup {
        String wanted;
        const char* base;
        int first;
        int expected;
    };
    const String base = install.path;
    const Lookup lookups[] = {
        {"index.brx", nullptr, 0, 2},                      // the index, by its file name alone
        {"INDEX.BRX", nullptr, 0, 2},
        {"a.bxj", nullptr, 0, 0},
        {install / "Jobs/a.bxj", base.c_str(), 0, 0},      // relative: matched through the base
        {install / "Jobs\\a.bxj", base.c_str(), 0, 0},
        {"Jobs/a.bxj", "", 0, 0},                          // an empty base is a base
        {install / "Jobs/a.bxj", nullptr, 0, -1},
        {fullPicture, base.c_str(), 0, 1},                 // full path: never given the base
        {fullPicture, "D:/other/", 0, 1},
        {index, base.c_str(), 0, 2},
        {index, base.c_str(), 3, -1},
        {"missing.txt", base.c_str(), 0, -1},
    };
    for (const Lookup& l : lookups)
        EXPECT_EQ(zip.find(l.wanted.c_str(), l.base, l.first), l.expected) << l.wanted.c_str() << " base "
                                                                           << (l.base ? l.base : "none");

    // The restore page's index: one entry, without its folder.
    ScratchFolder target;
    ASSERT_TRUE(zip.extractOne(zip.find("index.brx", nullptr, 0), target.path.c_str(), nullptr, 1, 0, 0, 0));
    EXPECT_EQ(ReadBytes((target / "index.brx").c_str()), "the index");

    // Relative entries with their folders below the restore folder, full-path entries into their folder.
    zip.select(0, 1);
    zip.select(1, 1);
    ASSERT_TRUE(zip.extractSelected(target.path.c_str(), nullptr, 1, 0, 1, 0)) << zip.lastError().c_str();
    EXPECT_EQ(ReadBytes((target / "Jobs/a.bxj").c_str()), "relative job");
    std::vector<std::string> below = FilesBelow(target.path);
    EXPECT_EQ(below.size(), 3u);   // the picture lies below the target under its stored relative name
    ScratchFolder flat;
    ASSERT_TRUE(zip.extractSelected(flat.path.c_str(), nullptr, 1, 0, 0, 0));
    EXPECT_EQ(FilesBelow(flat.path), (std::vector<std::string>{"a.bxj", "b.bmp"}));
    zip.unselectAll();
    EXPECT_FALSE(zip.extractSelected(flat.path.c_str(), nullptr, 1, 0, 0, 0));   // nothing selected

    // Back into the folder it came from, replacing what is there.
    WriteFile(fullPicture, "changed since");
    zip.select(1, 1);
    ASSERT_TRUE(zip.extractSelected(zip.entryFolder(1).c_str(), nullptr, 1, 0, 0, 0));
    EXPECT_EQ(ReadBytes(fullPicture.c_str()), "full path picture");
}

// ---------------------------------------------------------------- slow: an entry over 4 GiB

// Run by the CTest test foundation_zip_4gib (label slow), which makes the source file and checks the
// archive with unzip and zipfile afterwards: SLOW_TESTS=1 ./test.sh -L slow
TEST(ZipLibrarySlow, EntryOver4GiB)
{
    const char* folder = std::getenv("BSZIP_BIG_FOLDER");
    if (!folder)
        GTEST_SKIP() << "slow test: run through CTest with SLOW_TESTS=1 (./test.sh -L slow)";
    String base(folder);
    base.append("/");
    String source = base.plus("big.bin");
    String archive = base.plus("big.zip");
    ZipLibrary zip;
    ASSERT_TRUE(zip.open(archive.c_str(), ZipCreate));
    ASSERT_TRUE(zip.orderFile(source.c_str(), "big.bin", 0));
    ASSERT_TRUE(zip.orderFile((base.plus("after.txt")).c_str(), "after.txt", 0));
    ASSERT_TRUE(zip.compress(nullptr, nullptr, 1, 0, -1, nullptr)) << zip.lastError().c_str();
    zip.close();
    ASSERT_TRUE(zip.open(archive.c_str(), ZipReadOnly)) << zip.lastError().c_str();
    // The entry behind the big one sits at an offset past 4 GiB.
    ASSERT_TRUE(zip.extractOne(1, base.plus("out/").c_str(), nullptr, 1, 0, 0, 0)) << zip.lastError().c_str();
    ASSERT_TRUE(zip.extractOne(0, base.plus("out/").c_str(), nullptr, 1, 0, 0, 0)) << zip.lastError().c_str();
    WIN32_FILE_ATTRIBUTE_DATA data;
    ASSERT_TRUE(GetFileAttributesExA(base.plus("out/big.bin").c_str(), GetFileExInfoStandard, &data));
    EXPECT_EQ((uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow,
              (uint64_t(4) << 30) + (uint64_t(300) << 20));
}
