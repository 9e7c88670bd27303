/*
 * Compares the SHA-1 and MD5 functions with known digests, first for bytes in memory and then for
 * files. The file tests share a fixture that makes a temporary folder before each test and deletes
 * it afterwards. The same digests for "abc" and for empty input appear in both groups, which ties
 * the file path to the in-memory one.
 */
#include "platform/crypto/Digest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace platform;

class DigestFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name in the path keeps the fixture's tests out of each other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("torvanis_digest_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path Write(const char* name, const std::string& bytes) {
        const auto path = folder_ / name;
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before a caller hashes it.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path folder_;
};

TEST(Digest, Sha1AndMd5MatchPublishedVectors) {
    EXPECT_EQ(Sha1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Sha1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    // At 56 bytes, the message no longer fits one 64-byte SHA-1 block with its end marker and
    // 8-byte length, so padding spills into a second block.
    EXPECT_EQ(Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    const std::string abc = "abc";
    EXPECT_EQ(HexLower(Md5(std::span(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()))),
              "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HexLower(Md5({})), "d41d8cd98f00b204e9800998ecf8427e");
}

TEST_F(DigestFiles, FileDigestCoversEveryBlock) {
    std::string bytes;
    for (int i = 0; i < 200; ++i)
        for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);  // 51,200 bytes: four blocks, the last short
    EXPECT_EQ(FileSha1Hex(Write("blocks.bin", bytes)), "4bb408643bb7e1896def3633c1d6199d3492af66");
    EXPECT_EQ(FileSha1Hex(Write("empty.bin", "")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(FileSha1Hex(Write("abc.txt", "abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST_F(DigestFiles, MissingFileGivesNoDigest) {
    EXPECT_EQ(FileSha1Hex(folder_ / "missing.bin"), std::nullopt);
    // A folder exists but has no bytes to read, so it too gives nullopt and not the digest of
    // empty input.
    EXPECT_EQ(FileSha1Hex(folder_), std::nullopt);
}

}  // namespace
