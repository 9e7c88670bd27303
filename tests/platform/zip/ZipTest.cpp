/*
 * Checks writing, listing and extracting zip archives with real files in a temporary folder that
 * is new for each test. Source files go to "in", extracted ones to "out", and archives lie beside
 * them. The usual path is WriteZip, then ListZip or an extract call, then a comparison of the
 * bytes on disk. Archives with names that WriteZip refuses are built directly with libzip, so that
 * extraction can be tested on them. Failures are checked by their status and by which files exist
 * afterwards.
 */
#include "platform/zip/ZipEntryName.h"
#include "platform/zip/ZipReader.h"
#include "platform/zip/ZipWriter.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace platform;
namespace fs = std::filesystem;

class ZipFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep runs in parallel processes out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("torvanis_zip_" + std::to_string(::getpid()) + "_" + info->name());
        // An earlier run that ended before TearDown may have left a folder of the same name.
        fs::remove_all(root_);
        fs::create_directories(root_ / "in");
        fs::create_directories(root_ / "out");
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path Write(const std::string& name, const std::string& bytes) {
        const auto path = root_ / "in" / fs::u8path(name);
        // The stream is a temporary that closes at the end of this statement, so the bytes are in
        // the file before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // A file that cannot be opened gives an empty string, the same as an empty file, so callers
    // that expect no content must check separately that the file exists.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // An archive made directly with the library, holding names our writer refuses.
    fs::path HostileArchive(const std::vector<std::string>& names, bool lastIsLink = false) {
        const auto path = root_ / "hostile.zip";
        int error = 0;
        // Truncates because one test builds several archives in turn under this same path.
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        // Static because libzip does not copy the buffer and reads it only in zip_close. The final
        // 0 passed to zip_source_buffer tells the library not to free it.
        static const char kBytes[] = "payload";
        for (const auto& name : names) {
            // Leaves out the terminating NUL, so each entry holds 7 bytes.
            zip_source_t* source = zip_source_buffer(archive, kBytes, sizeof kBytes - 1, 0);
            const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
            // Compares addresses, not text, so only the last element matches even if a name occurs
            // twice. The Unix file mode sits in the upper 16 bits of the attributes, hence the
            // shift; S_IFLNK marks the entry as a symbolic link.
            if (lastIsLink && &name == &names.back())
                zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        }
        zip_close(archive);
        return path;
    }

    fs::path root_;
};

TEST(ZipEntryName, OnlyNamesInsideTheFolderAreSafe) {
    // Both kinds of slash separate the parts of a name. Two dots count only as a whole part, so
    // "a..b/c" passes while "a\..\evil" does not. A leading slash or a drive letter is refused,
    // even in "c:relative".
    const struct {
        const char* name;
        bool safe;
    } cases[] = {
        {"Locations.inf", true},   {"Forms/job.hvj", true},   {"Fonts\\a.ttf", true}, {"folder/", true},
        {"a..b/c", true},          {"", false},               {"../evil", false},     {"a/../../evil", false},
        {"a\\..\\evil", false},    {"..", false},             {"/etc/passwd", false}, {"\\share\\x", false},
        {"C:\\Windows\\x", false}, {"c:relative", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsSafeEntryName(c.name), c.safe) << c.name;
}

TEST_F(ZipFiles, RoundTripKeepsNamesSizesBytesAndTimes) {
    std::string binary;
    // The shifted term changes every 128 bytes, so the blocks are not plain repeats: byte 0 is 0
    // and byte 128 is 129.
    for (int i = 0; i < 100000; ++i) binary += static_cast<char>((i * 31) ^ (i >> 7));
    const auto job = Write("job.hvj", "JOB 1\r\n");
    const auto data = Write("data.bin", binary);
    const auto empty = Write("empty.txt", "");
    const auto accented = Write("Caf\xc3\xa9 \xe2\x82\xac.txt", "accented name");
    // The seconds are even because the classic zip time field counts in steps of two, and an odd
    // value might not come back exactly.
    const auto stamp = std::chrono::sys_days{std::chrono::year{2021} / 3 / 14} + std::chrono::hours{15} +
                       std::chrono::minutes{9} + std::chrono::seconds{26};
    fs::last_write_time(data, std::chrono::file_clock::from_sys(stamp));

    // Each member is a source path and an entry name. An empty name takes the file's own name, and
    // an empty path with a name ending in a slash makes a folder entry.
    ASSERT_TRUE(WriteZip(root_ / "a.zip", {{job, ""},
                                           {{}, "Fonts/"},
                                           {data, "Fonts/data.bin"},
                                           {empty, ""},
                                           {accented, ""}}));

    const auto listing = ListZip(root_ / "a.zip");
    ASSERT_TRUE(listing.result) << listing.result.message;
    ASSERT_EQ(listing.entries.size(), 5u);
    // The entries are expected in the order they were given to WriteZip, with their uncompressed
    // sizes: "JOB 1" with its line end is 7 bytes.
    const struct {
        const char* name;
        std::uint64_t size;
        bool folder;
    } expected[] = {{"job.hvj", 7, false},
                    {"Fonts/", 0, true},
                    {"Fonts/data.bin", binary.size(), false},
                    {"empty.txt", 0, false},
                    {"Caf\xc3\xa9 \xe2\x82\xac.txt", 13, false}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(listing.entries[i].name, expected[i].name);
        EXPECT_EQ(listing.entries[i].size, expected[i].size);
        EXPECT_EQ(listing.entries[i].isFolder, expected[i].folder);
        EXPECT_EQ(listing.entries[i].index, i);
    }
    EXPECT_LT(listing.entries[2].compressedSize, binary.size());
    EXPECT_EQ(listing.entries[2].modified, std::chrono::system_clock::to_time_t(stamp));

    ASSERT_TRUE(ExtractZip(root_ / "a.zip", root_ / "out"));
    EXPECT_EQ(Read(root_ / "out" / "job.hvj"), "JOB 1\r\n");
    EXPECT_EQ(Read(root_ / "out" / "Fonts" / "data.bin"), binary);
    // Checked apart from the content, as Read could not tell a missing file from an empty one.
    EXPECT_TRUE(fs::exists(root_ / "out" / "empty.txt"));
    EXPECT_EQ(fs::file_size(root_ / "out" / "empty.txt"), 0u);
    EXPECT_EQ(Read(root_ / "out" / fs::u8path("Caf\xc3\xa9 \xe2\x82\xac.txt")), "accented name");
    EXPECT_EQ(std::chrono::file_clock::to_sys(fs::last_write_time(root_ / "out" / "Fonts" / "data.bin")),
              stamp);
}

TEST_F(ZipFiles, ExtractsOneEntryByNameOrIndex) {
    ASSERT_TRUE(WriteZip(root_ / "a.zip", {{Write("a.txt", "A"), ""}, {Write("b.txt", "B"), "sub/b.txt"}}));
    // The type of the argument picks the lookup: a string searches by name, a std::uint64_t by
    // position.
    ASSERT_TRUE(ExtractZipEntry(root_ / "a.zip", std::string("sub/b.txt"), root_ / "out"));
    EXPECT_EQ(Read(root_ / "out" / "sub" / "b.txt"), "B");
    EXPECT_FALSE(fs::exists(root_ / "out" / "a.txt"));
    ASSERT_TRUE(ExtractZipEntry(root_ / "a.zip", std::uint64_t{0}, root_ / "out"));
    EXPECT_EQ(Read(root_ / "out" / "a.txt"), "A");

    EXPECT_EQ(ExtractZipEntry(root_ / "a.zip", std::string("c.txt"), root_ / "out").status, ZipStatus::NotFound);
    // Two entries have the indexes 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(ExtractZipEntry(root_ / "a.zip", std::uint64_t{2}, root_ / "out").status, ZipStatus::NotFound);
}

TEST_F(ZipFiles, RefusesEntriesThatWouldLeaveTheTargetFolder) {
    // The acceptable entry comes first, so an extraction that checked names only as it went along
    // would leave good.txt behind. In the last case the name itself is harmless and the link type
    // is the reason for refusal.
    const struct {
        std::vector<std::string> names;
        bool link;
    } cases[] = {
        {{"good.txt", "../evil"}, false},
        {{"good.txt", "sub\\..\\..\\evil"}, false},
        {{"good.txt", "/tmp/evil"}, false},
        {{"good.txt", "evil-link"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.back());
        const auto archive = HostileArchive(c.names, c.link);
        // The target lies one level below "out", so "../evil" would land in out/evil, which is
        // looked for below.
        EXPECT_EQ(ExtractZip(archive, root_ / "out" / "target").status, ZipStatus::UnsafeName);
        EXPECT_EQ(ExtractZipEntry(archive, std::uint64_t{1}, root_ / "out" / "target").status, ZipStatus::UnsafeName);
        EXPECT_FALSE(fs::exists(root_ / "out" / "target" / "good.txt"));  // nothing at all is extracted
        EXPECT_FALSE(fs::exists(root_ / "out" / "evil"));
    }
    EXPECT_EQ(WriteZip(root_ / "w.zip", {{Write("x.txt", "x"), "../evil"}}).status, ZipStatus::UnsafeName);
    EXPECT_FALSE(fs::exists(root_ / "w.zip"));
}

TEST_F(ZipFiles, ReportsTheLibraryErrorAsAResult) {
    const auto missing = ListZip(root_ / "missing.zip");
    EXPECT_EQ(missing.result.status, ZipStatus::NotFound);
    // The library's own error code is kept beside the general status.
    EXPECT_EQ(missing.result.libraryError, ZIP_ER_NOENT);
    EXPECT_FALSE(missing.result.message.empty());

    EXPECT_EQ(ListZip(Write("not.zip", "this is not a zip archive")).result.status, ZipStatus::BadArchive);
    EXPECT_EQ(ExtractZip(root_ / "missing.zip", root_ / "out").status, ZipStatus::NotFound);

    // A missing source file gives the same status as a missing archive, and no partial archive
    // remains.
    EXPECT_EQ(WriteZip(root_ / "w.zip", {{root_ / "in" / "absent.txt", ""}}).status, ZipStatus::NotFound);
    EXPECT_FALSE(fs::exists(root_ / "w.zip"));
    EXPECT_FALSE(WriteZip(root_ / "no" / "such" / "folder" / "w.zip", {{Write("x.txt", "x"), ""}}));
}

TEST_F(ZipFiles, AFailedWriteLeavesTheOldArchiveOfThatName) {
    const fs::path zip = root_ / "kept.zip";
    ASSERT_TRUE(WriteZip(zip, {{Write("old.txt", "old"), ""}}));
    // Holds the whole archive, so the later comparison covers every byte and not just the list of
    // entries.
    const std::string before = Read(zip);
    // The first member is readable and the second is missing, so the call fails although part of
    // its input is good.
    EXPECT_EQ(WriteZip(zip, {{Write("new.txt", "new"), ""}, {root_ / "absent.txt", ""}}).status, ZipStatus::NotFound);
    EXPECT_EQ(Read(zip), before);
    const ZipListing listing = ListZip(zip);
    ASSERT_EQ(listing.entries.size(), 1u);
    EXPECT_EQ(listing.entries[0].name, "old.txt");
}

TEST_F(ZipFiles, ProgressNamesMembersAndCanCancel) {
    // Large enough that progress may be reported more than once for a member.
    std::string big(300000, 'x');
    const std::vector<ZipMember> members{{Write("one.txt", big), ""}, {Write("two.txt", big), ""}};
    std::vector<std::string> seen;
    ASSERT_TRUE(WriteZip(root_ / "a.zip", members, [&](std::string_view name, double) {
        // Folds repeated calls for one member into a single name; returning false lets the work go
        // on.
        if (seen.empty() || seen.back() != name) seen.emplace_back(name);
        return false;
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"one.txt", "two.txt"}));

    // Returning true cancels, and no file is left under the archive's name.
    EXPECT_EQ(WriteZip(root_ / "b.zip", members, [](std::string_view, double) { return true; }).status,
              ZipStatus::Cancelled);
    EXPECT_FALSE(fs::exists(root_ / "b.zip"));

    seen.clear();
    EXPECT_EQ(ExtractZip(root_ / "a.zip", root_ / "out",
                         [&](std::string_view name, double) {
                             seen.emplace_back(name);
                             // Here each call counts, repeats included, and the second one
                             // cancels. The file already extracted stays, and two.txt must not
                             // exist.
                             return seen.size() == 2;
                         })
                  .status,
              ZipStatus::Cancelled);
    EXPECT_TRUE(fs::exists(root_ / "out" / "one.txt"));
    EXPECT_FALSE(fs::exists(root_ / "out" / "two.txt"));
}

}  // namespace
