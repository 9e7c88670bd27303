// Face files read once for all the library instances of a process: the same
// file gives the same bytes, and a file rewritten since is read again, its
// earlier bytes kept for the faces made from them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/pdflib/module/FaceFileBytes.h"

namespace {

using pdfmodule::SharedFaceFileBytes;

void Write(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

TEST(FaceFileBytes, AFileIsReadOnceAndAgainOnceRewritten)
{
    const auto folder = std::filesystem::temp_directory_path() / ("face-bytes-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const auto face = folder / "face.ttf";
    Write(face, "first face");
    const auto first = SharedFaceFileBytes(face.c_str());
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, "first face");
    const auto again = SharedFaceFileBytes(face.c_str());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->data(), first->data()) << "the same file is not read twice";

    Write(face, "the second face, longer");
    const auto rewritten = SharedFaceFileBytes(face.c_str());
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(*rewritten, "the second face, longer");
    EXPECT_EQ(*first, "first face") << "bytes faces were made from stay";

    Write(face, "");
    EXPECT_FALSE(SharedFaceFileBytes(face.c_str())) << "an empty file";
    EXPECT_FALSE(SharedFaceFileBytes((folder / "missing.ttf").c_str()));
    std::filesystem::remove_all(folder);
}

}  // namespace
