/*
 * Tests how the standard folders are worked out from HOME, the XDG variables, TMPDIR and the
 * user-dirs.dirs file, and how the names of computer, user and program are found. The fixture
 * replaces the relevant environment with a temporary home and unset variables, so the machine's
 * own settings have no influence. Each test then sets a variable or writes a file and compares the
 * answer with a path under that home.
 */
#include <gtest/gtest.h>

#include "platform/files/KnownFolders.h"
#include "platform/files/Path.h"
#include "platform/files/TestFolder.h"

namespace platform {
namespace {

using testing::ScopedEnv;
using testing::TestFolder;

class KnownFoldersTest : public ::testing::Test {
protected:
    // Must stay the first member: HOME is taken from it, and the variables are restored before the
    // folder is removed.
    TestFolder home;
    ScopedEnv homeVariable{"HOME", home.Os()};
    ScopedEnv config{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv data{"XDG_DATA_HOME", std::nullopt};
    ScopedEnv cache{"XDG_CACHE_HOME", std::nullopt};
    ScopedEnv runtime{"XDG_RUNTIME_DIR", std::nullopt};
    ScopedEnv temp{"TMPDIR", std::nullopt};
};

TEST_F(KnownFoldersTest, DefaultsUnderTheHomeFolder)
{
    EXPECT_EQ(HomeFolder(), home.Path());
    EXPECT_EQ(ConfigFolder(), home / ".config");
    EXPECT_EQ(DataFolder(), home / ".local/share");
    EXPECT_EQ(UserFontsFolder(), home / ".local/share/fonts");
    EXPECT_EQ(CacheFolder(), home / ".cache");
    // No user-dirs.dirs exists in this home yet, so this is the fallback name.
    EXPECT_EQ(DocumentsFolder(), home / "Documents");
    EXPECT_EQ(TempFolder(), u"/tmp");
    EXPECT_EQ(RuntimeFolder(), u"/tmp");
}

TEST_F(KnownFoldersTest, FollowsTheEnvironmentButIgnoresRelativePaths)
{
    {
        // None of these folders is created, so the answers come from the variables alone. At the
        // end of the block each variable returns to unset, the state the fixture gave it.
        const ScopedEnv c("XDG_CONFIG_HOME", home.OsPath("cfg"));
        const ScopedEnv d("XDG_DATA_HOME", home.OsPath("dat"));
        const ScopedEnv r("XDG_RUNTIME_DIR", home.OsPath("run"));
        const ScopedEnv k("XDG_CACHE_HOME", home.OsPath("kept"));
        const ScopedEnv t("TMPDIR", home.OsPath("tmp"));
        EXPECT_EQ(ConfigFolder(), home / "cfg");
        EXPECT_EQ(DataFolder(), home / "dat");
        EXPECT_EQ(UserFontsFolder(), home / "dat/fonts");
        EXPECT_EQ(RuntimeFolder(), home / "run");
        EXPECT_EQ(CacheFolder(), home / "kept");
        EXPECT_EQ(TempFolder(), home / "tmp");
    }
    // A relative or empty value counts as unset, so the defaults from the home folder and /tmp
    // apply again.
    const ScopedEnv c("XDG_CONFIG_HOME", "relative/cfg");
    const ScopedEnv r("XDG_RUNTIME_DIR", "");
    const ScopedEnv k("XDG_CACHE_HOME", "relative/kept");
    EXPECT_EQ(ConfigFolder(), home / ".config");
    EXPECT_EQ(CacheFolder(), home / ".cache");
    EXPECT_EQ(RuntimeFolder(), u"/tmp");
}

TEST_F(KnownFoldersTest, ReadsTheDocumentsFolderFromUserDirs)
{
    struct Case {
        std::string file;
        CString expected;
    };
    // The first three rows are accepted: other entries are skipped, $HOME is expanded, and \"
    // becomes a plain quote. The last three, with an unclosed quote, a longer key and a relative
    // path, fall back to Documents.
    const Case cases[] = {
        {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", home / "Dokumente"},
        {"XDG_DOCUMENTS_DIR=\"/srv/docs \\\"x\\\"\"", u"/srv/docs \"x\""},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", home.Path()},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unclosed\n", home / "Documents"},
        {"XDG_DOCUMENTS_DIRX=\"/x\"\n", home / "Documents"},
        {"XDG_DOCUMENTS_DIR=\"relative\"\n", home / "Documents"},
    };
    for (const Case& c : cases) {
        // Each round overwrites the same file, so DocumentsFolder has to read it afresh; an answer
        // kept from the round before would fail here.
        home.Write(".config/user-dirs.dirs", c.file);
        EXPECT_EQ(DocumentsFolder(), c.expected) << c.file;
    }
}

TEST(SystemNames, GivesComputerUserAndProgram)
{
    const CString computer = ComputerName();
    EXPECT_FALSE(computer.empty());
    EXPECT_LE(computer.size(), 15u);
    const auto user = LogonUserName();
    ASSERT_TRUE(user);
    EXPECT_FALSE(user->empty());
    const auto program = ExecutablePath();
    ASSERT_TRUE(program);
    // Ties the test to the name of its own executable, so renaming the build target means changing
    // this line.
    EXPECT_EQ(PathFileName(*program), u"platform_files_tests");
    EXPECT_EQ(ExecutableFolder(), PathFolderPart(*program));
}

}  // namespace
}  // namespace platform
