// Where the real program keeps its settings: the configuration folder's
// "Torvanis" folder, or the folder --settings names; settings an earlier
// start kept under the company's name are taken over once.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRunSupport.h"

namespace {

namespace fs = std::filesystem;

// Runs the real program headless in a throwaway folder tree and checks where its Torvanis.ini ends
// up. The fixture builds the tree, and each call of Start runs the program to its end against the
// same folders, so a second start meets what the first one left there. The tests then look at the
// files on disk, not at anything the program reports beyond its exit status.
constexpr const char* kSettingsFolderEarlierText = "[Version 2.0]\nWindows Users Name=s:\"Earlier User\"\n";

class ProgramSettingsFolder : public ::testing::Test {
protected:
    ProgramSettingsFolder()
    {
        // The process id keeps test processes that run side by side out of each other's folders.
        // Ids are reused, so the folder is emptied before anything is put in it.
        root_ = fs::temp_directory_path() / ("torvanis-settings-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        user_ = root_ / "Torvanis";
        programtest::CopyExampleUserFolder(user_, 1);
        folders_ = {root_ / "home", root_ / "run", root_ / "work"};
    }
    ~ProgramSettingsFolder() override
    {
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the whole test process.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    programtest::Finished Start(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {"--headless", "--user-folder", user_.string()});
        // The counter gives each start a path of its own, start-0 and then start-1. Wait comes
        // before the return, so callers can read the settings straight away.
        return programtest::StartProgram(arguments, folders_, root_ / ("start-" + std::to_string(starts_++))).Wait();
    }

    static void WriteText(const fs::path& path, const std::string& text)
    {
        fs::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the next start. Opening it also drops the file's former content.
        std::ofstream(path) << text;
    }

    fs::path root_;
    fs::path user_;
    programtest::StartFolders folders_;
    int starts_ = 0;
};

TEST_F(ProgramSettingsFolder, SettingsLiveUnderTheProgramsNameAndEarlierOnesAreTakenOverOnce)
{
    const fs::path config = folders_.home / "config";
    const fs::path earlier = config / "Vexmor Software, Inc." / "Torvanis.ini";
    WriteText(earlier, kSettingsFolderEarlierText);

    const programtest::Finished first = Start({});
    ASSERT_EQ(first.status, 0) << first.err;
    const fs::path settings = config / "Torvanis" / "Torvanis.ini";
    ASSERT_TRUE(fs::exists(settings)) << first.err;
    EXPECT_NE(programtest::ReadText(settings).find("Windows Users Name=s:\"Earlier User\""), std::string::npos);
    EXPECT_EQ(programtest::ReadText(earlier), kSettingsFolderEarlierText);  // left for an older program

    // Taken over once: what changed in the earlier file since is not read again.
    WriteText(earlier, "[Version 2.0]\nWindows Users Name=s:\"Changed Later\"\n");
    const programtest::Finished second = Start({});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(programtest::ReadText(settings).find("Changed Later"), std::string::npos);
}

TEST_F(ProgramSettingsFolder, SettingsOptionNamesTheFolderThatHoldsThem)
{
    const fs::path chosen = root_ / "chosen";
    const programtest::Finished run = Start({"--settings", chosen.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(chosen / "Torvanis" / "Torvanis.ini")) << run.err;
    EXPECT_FALSE(fs::exists(chosen / "Vexmor Software, Inc."));
    EXPECT_FALSE(fs::exists(folders_.home / "config" / "Torvanis"));
}

TEST_F(ProgramSettingsFolder, ARunThatChangesNothingLeavesTheSettingsFileAsItWas)
{
    const fs::path settings = folders_.home / "config" / "Torvanis" / "Torvanis.ini";
    const programtest::Finished first = Start({});
    ASSERT_EQ(first.status, 0) << first.err;
    struct stat before {};
    ASSERT_EQ(::stat(settings.c_str(), &before), 0);
    const std::string text = programtest::ReadText(settings);

    const programtest::Finished second = Start({});
    ASSERT_EQ(second.status, 0) << second.err;
    struct stat after {};
    ASSERT_EQ(::stat(settings.c_str(), &after), 0);
    // Comparing the text alone would miss a rewrite with identical content; the inode number shows
    // that one too.
    EXPECT_EQ(after.st_ino, before.st_ino);  // each rewrite replaces the file
    EXPECT_EQ(programtest::ReadText(settings), text);
}

}  // namespace
