// The installed families listed and measured by one run, and the faces the
// program and the PDF module resolved, are kept in the user's cache folder
// for the next: a run that takes them makes the same PDF, byte for byte,
// and a kept file that is damaged or that other fonts wrote is made over
// and replaced.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "ProgramRunSupport.h"

namespace {

namespace fs = std::filesystem;

class ProgramFontCache : public ::testing::Test {
protected:
    ProgramFontCache()
    {
        fs::remove_all(root_);
        programtest::CopyExampleUserFolder(user_, 3);
    }
    ~ProgramFontCache() override
    {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // One headless Create PDF run; the PDF's bytes. `readFontconfig` tells
    // whether fontconfig started (its debugging start says so).
    std::string CreatePdf(bool* readFontconfig = nullptr)
    {
        fs::remove_all(user_ / "Output");
        const programtest::Finished run =
            programtest::StartProgram({"--settings", (root_ / "settings").string(), "--user-folder", user_.string(),
                                       "--create-pdf", (user_ / "Forms" / "BusinessCards.hvj").string()},
                                      folders_, root_ / ("run-" + std::to_string(runs_++)), {"FC_DEBUG=1024"})
                .Wait();
        EXPECT_EQ(run.status, 0) << run.err;
        if (readFontconfig != nullptr)
            *readFontconfig = run.out.find("FC_DEBUG=1024") != std::string::npos;
        return programtest::ReadText(user_ / "Output" / "BusinessCards.pdf");
    }

    const fs::path root_ = fs::temp_directory_path() / ("torvanis-font-cache-" + std::to_string(::getpid()));
    const fs::path user_ = root_ / "Torvanis";
    const programtest::StartFolders folders_{root_ / "home", root_ / "run", root_ / "work"};
    const fs::path cache_ = root_ / "home" / "cache" / "Torvanis" / "installed-fonts.cache";
    int runs_ = 0;
};

TEST_F(ProgramFontCache, KeptFamiliesMakeTheSamePdfAndADamagedFileIsListedOver)
{
    const std::string measured = CreatePdf();
    ASSERT_FALSE(measured.empty());
    for (const char* name : {"installed-fonts.cache", "installed-families.cache"}) {
        const fs::path file = cache_.parent_path() / name;
        ASSERT_TRUE(fs::exists(file)) << name;
        const std::string kept = programtest::ReadText(file);
        const auto written = fs::last_write_time(file);

        EXPECT_EQ(CreatePdf(), measured) << name;
        EXPECT_EQ(fs::last_write_time(file), written) << name;  // taken, not made again

        std::string damaged = kept;
        damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 1);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << damaged;
        EXPECT_EQ(CreatePdf(), measured) << name;
        EXPECT_EQ(programtest::ReadText(file), kept) << name;
    }
}

TEST_F(ProgramFontCache, AWarmRunReadsNoFontconfigUntilAStampChanges)
{
    bool readFontconfig = false;
    const std::string cold = CreatePdf(&readFontconfig);
    ASSERT_FALSE(cold.empty());
    EXPECT_TRUE(readFontconfig);
    EXPECT_EQ(CreatePdf(&readFontconfig), cold);
    EXPECT_FALSE(readFontconfig);

    // The user's font folder made (empty): the kept answers no longer hold.
    fs::create_directories(root_ / "home" / "data" / "fonts");
    EXPECT_EQ(CreatePdf(&readFontconfig), cold);
    EXPECT_TRUE(readFontconfig);
    EXPECT_EQ(CreatePdf(&readFontconfig), cold);
    EXPECT_FALSE(readFontconfig);

    // A damaged file is read over and made again.
    const fs::path answers = cache_.parent_path() / "font-answers.cache";
    std::string damaged = programtest::ReadText(answers);
    ASSERT_FALSE(damaged.empty());
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 1);
    std::ofstream(answers, std::ios::binary | std::ios::trunc) << damaged;
    EXPECT_EQ(CreatePdf(&readFontconfig), cold);
    EXPECT_TRUE(readFontconfig);
    EXPECT_EQ(CreatePdf(&readFontconfig), cold);
    EXPECT_FALSE(readFontconfig);
}

TEST_F(ProgramFontCache, AFontAddedToTheUserFontsIsMeasuredWithTheOthers)
{
    ASSERT_FALSE(CreatePdf().empty());
    const std::string before = programtest::ReadText(cache_);
    const fs::path fonts = root_ / "home" / "data" / "fonts";
    fs::create_directories(fonts);
    fs::copy_file("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf", fonts / "Added.ttf");
    ASSERT_FALSE(CreatePdf().empty());
    const std::string after = programtest::ReadText(cache_);
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("/home/data/fonts/Added.ttf"), std::string::npos);
    EXPECT_NE(programtest::ReadText(cache_.parent_path() / "installed-families.cache").find("/home/data/fonts/Added.ttf"),
              std::string::npos);
}

}  // namespace
