/*
 * Checks that the folder of an output path is made when missing, and that failures differ: a
 * relative path is refused without a message, a blocked folder is reported once.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/CoreFixture.h"
#include "pdf/run/OutputFolders.h"

namespace {

class OutputFolders : public CoreFixture {
protected:
    bool Ensure(const CString& path)
    {
        return EnsureOutputFolder(path, [this](const CString& text) { reported_.push_back(text); });
    }
    CStringArray reported_;
};

TEST_F(OutputFolders, MissingFoldersAreMadeAndFailuresReported)
{
    EXPECT_FALSE(Ensure(u"relative/Cards.pdf"));
    EXPECT_TRUE(reported_.empty()) << "a relative path is refused silently";

    EXPECT_TRUE(Ensure(WidePath("a/b/Cards.pdf")));
    EXPECT_TRUE(std::filesystem::is_directory(Path("a/b")));

    // A plain file in the folder's place blocks creation, and the message names the folder, not
    // the PDF.
    std::ofstream(Path("plain")) << "x";
    EXPECT_FALSE(Ensure(WidePath("plain/sub/Cards.pdf")));
    ASSERT_EQ(reported_.size(), 1u);
    EXPECT_EQ(reported_[0], u"Unable to create file where path '" + WidePath("plain/sub/") + u"' does not exists");
}

}  // namespace
