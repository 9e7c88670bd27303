/*
 * Runs FileCopy on real files in the fixture's folder and checks the bytes that result, the
 * returned value, the retry flag and the questions shown. Answers to message boxes and file
 * dialogs are queued on the host before the call that will ask for them. A false result with retry
 * set means a missing folder has just been made and the same call should be repeated. Some answers
 * outlast the call that got them, so several tests copy twice and count the boxes. Two
 * parameterized suites cover the overwrite modes and the conversion of a headed first block.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FilesFixture.h"
#include "../platform/printer/FakeSpooler.h"
#include "model/FileCopy.h"
#include "model/FolderCreation.h"
#include "model/OrvexDoc_struct.h"
#include "platform/ui/Messages.h"

namespace {

class FileCopyTest : public FilesFixture {
protected:
    bool Copy(const std::string& from, const std::string& to, int mode, bool& retry, unsigned flags = 0,
              bool convert = false)
    {
        return FileCopy(&doc(), Wide(from), Wide(to), convert, retry, mode, flags);
    }
    // For copies that should never ask to be repeated: it fails the test if retry comes back set.
    // Tests of folder creation need the overload that hands retry to the caller.
    bool Copy(const std::string& from, const std::string& to, int mode)
    {
        bool retry = false;
        const bool copied = Copy(from, to, mode, retry);
        EXPECT_FALSE(retry);
        return copied;
    }
};

enum class Target { Missing, Older, Newer };

struct ModeCase {
    int mode;
    Target target;
    bool asks;       // a question is answered Yes
    // Also true when there was no target, since the new contents end up there either way.
    bool replaced;
};

class FileCopyModes : public FileCopyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(FileCopyModes, ReplaceOrKeepTheTargetAsTheModeSays)
{
    const ModeCase c = GetParam();
    WriteFile("src.txt", "new contents");
    if (c.target != Target::Missing) {
        WriteFile("dst.txt", "old");
        // An hour either way is far beyond the precision of file times, so the source is clearly
        // the newer or the older of the two.
        AgeFile("dst.txt", c.target == Target::Older ? -3600 : 3600);
    }
    if (c.asks)
        host_.AnswerMessageBox(IDYES);
    EXPECT_TRUE(Copy("src.txt", "dst.txt", c.mode));
    EXPECT_EQ(ReadFile("dst.txt"), c.replaced ? "new contents" : "old");
    EXPECT_EQ(host_.MessageBoxes().size(), c.asks ? 1u : 0u);
    // A queued answer that was never used would remain here, so this catches a question that was
    // expected but not asked.
    EXPECT_EQ(host_.PendingSteps(), 0u);
}

std::vector<ModeCase> AllModeCases()
{
    std::vector<ModeCase> cases;
    // Eight modes with three targets each give 24 cases. A missing target is always written
    // without a question.
    for (int mode = 0; mode <= 7; ++mode) {
        cases.push_back({mode, Target::Missing, false, true});
        for (Target target : {Target::Older, Target::Newer}) {
            const bool asks = mode == 0 || mode == 1;
            const bool keepsNewer = mode == 4 || mode == 5;
            // Mode 7 keeps any existing target, while 4 and 5 keep only a newer one: mode 4 gives
            // replaced = false for Newer and true for Older. Modes 0 and 1 replace because their
            // question is answered Yes.
            const bool kept = mode == 7 || (keepsNewer && target == Target::Newer);
            cases.push_back({mode, target, asks, !kept});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AllModes, FileCopyModes, ::testing::ValuesIn(AllModeCases()));

TEST_F(FileCopyTest, NoToOverwritingEndsTheCopyAndKeepsTheTarget)
{
    WriteFile("src.txt", "new");
    WriteFile("dst.txt", "old");
    host_.AnswerMessageBox(IDNO);
    EXPECT_FALSE(Copy("src.txt", "dst.txt", CopyAskOverwrite));
    EXPECT_EQ(ReadFile("dst.txt"), "old");
    EXPECT_EQ(BoxText(0), "File '" + Path("dst.txt") + "' already exists. Overwrite?");
}

TEST_F(FileCopyTest, YesToAllOverwritesTheDocumentsLaterTargetsWithoutAsking)
{
    WriteFile("a.txt", "A");
    WriteFile("b.txt", "B");
    WriteFile("out/a.txt", "old");
    WriteFile("out/b.txt", "old");
    // Only one answer is queued for two existing targets, so the second copy has to rely on what
    // the document remembered from the first.
    host_.AnswerMessageBox(kAnswerYesToAll);
    EXPECT_TRUE(Copy("a.txt", "out/a.txt", CopyAskOverwriteAll));
    EXPECT_TRUE(Copy("b.txt", "out/b.txt", CopyAskOverwriteAll));
    EXPECT_EQ(ReadFile("out/b.txt"), "B");
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(doc().OverwriteAll, 1);
}

TEST_F(FileCopyTest, SameFileByAnotherSpellingIsNeitherOpenedNorDamaged)
{
    WriteFile("forms/card.dtd", "design bytes");
    // The dotted spellings could be matched by tidying the path text, but the link can be matched
    // only by asking the file system.
    std::filesystem::create_symlink(root_ / "forms", root_ / "alias");
    for (const std::string other : {"forms/./card.dtd", "forms/../forms/card.dtd", "alias/card.dtd"}) {
        // Starts as true to prove that the call clears it even when it has nothing to copy, which
        // counts as success.
        bool retry = true;
        EXPECT_TRUE(FileCopy(&doc(), Wide("forms/card.dtd"), Wide(other), false, retry, CopyAskOverwrite)) << other;
        EXPECT_FALSE(retry);
    }
    EXPECT_TRUE(IsSameFile(Wide("forms/card.dtd"), Wide("alias/card.dtd")));
    // Holds where the file system distinguishes case; the upper-case name does not exist there.
    EXPECT_FALSE(IsSameFile(Wide("forms/card.dtd"), Wide("forms/CARD.dtd")));
    EXPECT_EQ(ReadFile("forms/card.dtd"), "design bytes");
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(FileCopyTest, MissingSourceAskedOnceAndNotAgainAfterNo)
{
    host_.AnswerMessageBox(IDNO);
    EXPECT_FALSE(Copy("nowhere/logo.png", "logo.png", CopyOverwrite));
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(BoxText(0), "File 'logo.png' not found; locate?");
    EXPECT_EQ(host_.MessageBoxes()[0].request.icon, platform::MessageIcon::Question);
    EXPECT_FALSE(host_.MessageBoxes()[0].request.checkBoxText);
    // Another folder but the same file name: the earlier No still applies, so it is not tied to
    // the full source path.
    EXPECT_FALSE(Copy("elsewhere/logo.png", "logo.png", CopyOverwrite));
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_FALSE(Exists("logo.png"));
}

TEST_F(FileCopyTest, QuietModesOfferDontAskAgainWhichSilencesLaterQuestions)
{
    // The second argument ticks the check box along with the No.
    host_.AnswerMessageBox(IDNO, true);
    EXPECT_FALSE(Copy("a/one.png", "one.png", CopyOverwriteQuiet));
    ASSERT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_EQ(host_.MessageBoxes()[0].request.icon, platform::MessageIcon::Stop);
    EXPECT_TRUE(host_.MessageBoxes()[0].request.checkBoxText);
    // A different file and a different quiet mode, so the silence covers more than the question
    // that was answered.
    EXPECT_FALSE(Copy("a/two.png", "two.png", CopyKeepNewerQuiet));
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
}

TEST_F(FileCopyTest, LocatedFileRestoresTheSourceAndIsCopied)
{
    WriteFile("found/pic.png", "picture");
    // The located file is first put back at the path where the source was missing, so that folder
    // has to exist.
    std::filesystem::create_directory(root_ / "lost");
    host_.AnswerMessageBox(IDYES);
    host_.AnswerFileDialog({Wide("found/pic.png")});
    EXPECT_TRUE(Copy("lost/pic.png", "pic.png", CopyOverwrite));
    EXPECT_EQ(ReadFile("lost/pic.png"), "picture");
    EXPECT_EQ(ReadFile("pic.png"), "picture");
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    EXPECT_EQ(platform::Utf16ToUtf8(host_.FileDialogs()[0].title), "File Locator");
}

TEST_F(FileCopyTest, LocatorForADesignFileNamesTheProject)
{
    frame_.m_ProjectName = u"Spring";
    host_.AnswerMessageBox(IDYES);
    // Yes only opens the locator; cancelling it ends the copy as a failure, without a retry.
    host_.CancelFileDialog();
    EXPECT_FALSE(Copy("lost/front.dtd", "front.dtd", CopyOverwrite));
    ASSERT_EQ(host_.FileDialogs().size(), 1u);
    EXPECT_EQ(platform::Utf16ToUtf8(host_.FileDialogs()[0].title), "File Locator [in project Spring]");
}

TEST_F(FileCopyTest, MissingLocalResourceIsTakenFromItsGlobalFolder)
{
    WriteFile("GlobalFonts/face.ttf", "font");
    WriteFile("GlobalImages/pic.png", "image");
    // Made beforehand so that a missing target folder cannot raise a question of its own and spoil
    // the check for no boxes.
    std::filesystem::create_directory(root_ / "out");
    EXPECT_TRUE(Copy("Fonts/face.ttf", "out/face.ttf", CopyOverwrite));
    EXPECT_TRUE(Copy("Images/pic.png", "out/pic.png", CopyOverwrite));
    EXPECT_EQ(ReadFile("out/face.ttf"), "font");
    EXPECT_EQ(ReadFile("out/pic.png"), "image");
    EXPECT_TRUE(host_.MessageBoxes().empty());
}

TEST_F(FileCopyTest, MissingFolderIsCreatedOnYesAndTheCallerRetries)
{
    WriteFile("src.txt", "data");
    host_.AnswerMessageBox(IDYES);
    bool retry = false;
    // The call that creates the folder does not copy. One Yes makes both levels, and the file
    // arrives only with the second call, which must also clear the retry flag left set here.
    EXPECT_FALSE(Copy("src.txt", "new/deeper/dst.txt", CopyOverwrite, retry));
    EXPECT_TRUE(retry);
    EXPECT_EQ(BoxText(0), "Folder '" + Path("new/deeper/") + "' not found.  Should this folder be created?");
    EXPECT_TRUE(Copy("src.txt", "new/deeper/dst.txt", CopyOverwrite, retry));
    EXPECT_FALSE(retry);
    EXPECT_EQ(ReadFile("new/deeper/dst.txt"), "data");
}

TEST_F(FileCopyTest, NoToCreatingTheFolderEndsWithoutRetry)
{
    WriteFile("src.txt", "data");
    host_.AnswerMessageBox(IDNO);
    // Starts as true so that the check below shows the refusal clears it; otherwise a caller that
    // loops on retry would never stop.
    bool retry = true;
    EXPECT_FALSE(Copy("src.txt", "absent/dst.txt", CopyOverwrite, retry));
    EXPECT_FALSE(retry);
    EXPECT_FALSE(Exists("absent"));
}

TEST_F(FileCopyTest, YesToAllCreatesLaterFoldersWithoutAsking)
{
    WriteFile("src.txt", "data");
    host_.AnswerMessageBox(kAnswerYesToAll);
    bool retry = false;
    EXPECT_FALSE(Copy("src.txt", "one/dst.txt", CopyOverwrite, retry));
    EXPECT_TRUE(retry);
    // The folder is made without a question, yet the call still ends with a retry, so callers
    // handle both cases alike.
    EXPECT_FALSE(Copy("src.txt", "two/dst.txt", CopyOverwrite, retry));
    EXPECT_TRUE(retry);
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
    EXPECT_TRUE(Exists("two"));
}

TEST_F(FileCopyTest, FullBlockSourceIsCopiedWhole)
{
    // Exactly one block long, the edge where a read fills the buffer and the next finds nothing.
    // The odd last byte shows whether the end was cut off or repeated.
    std::string bytes(kCopyBlockSize, 'x');
    bytes[kCopyBlockSize - 1] = 'y';
    WriteFile("big.bin", bytes);
    EXPECT_TRUE(Copy("big.bin", "copy.bin", CopyOverwrite));
    EXPECT_EQ(ReadFile("copy.bin"), bytes);
}

TEST_F(FileCopyTest, TargetTakesTheSourcesTimeUnlessChecksAreOff)
{
    WriteFile("src.txt", "data");
    AgeFile("src.txt", -86400);
    EXPECT_TRUE(Copy("src.txt", "dated.txt", CopyOverwrite));
    // Rounded down to whole seconds, because a copied time may lose its finer part.
    const auto seconds = [this](const char* name) {
        return std::chrono::floor<std::chrono::seconds>(std::filesystem::last_write_time(root_ / name));
    };
    EXPECT_EQ(seconds("dated.txt"), seconds("src.txt"));
    bool retry = false;
    EXPECT_TRUE(Copy("src.txt", "undated.txt", CopyOverwrite, retry, kCopyNoChecks));
    // The source was dated a day back, so a target that keeps its own writing time is plainly
    // different.
    EXPECT_NE(seconds("undated.txt"), seconds("src.txt"));
}

TEST_F(FileCopyTest, FailedCopyLeavesTheTargetAndNoTemporaryFile)
{
    WriteFile("src.txt", "data");
    WriteFile("dst.txt/kept", "precious");  // a folder cannot be replaced by the copy
    host_.AnswerMessageBox(IDOK);
    bool retry = false;
    EXPECT_FALSE(FileCopy(&doc(), Wide("src.txt"), Wide("dst.txt"), false, retry, CopyOverwrite));
    EXPECT_EQ(ReadFile("dst.txt/kept"), "precious");
    EXPECT_EQ(host_.MessageBoxes().size(), 1u);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(root_))
        ++entries;
    // Just src.txt and the dst.txt folder; the listing does not descend, so a third entry would be
    // a leftover temporary file.
    EXPECT_EQ(entries, 2);
}

// A 512-byte block of a headed printer file.
std::string HeadedBlock(bool padded)
{
    // The first 128 bytes are the header and the other 384 the body. A padded block keeps zeros in
    // the body; otherwise it is filled with 'b'.
    std::string block(512, '\0');
    // 10333 is 0x285D, stored low byte first: 0x5D at offset 4 and 0x28 at offset 5. The fill loop
    // below must skip these two bytes and the '*' at 127, or the block would no longer be
    // recognised.
    block[4] = static_cast<char>(10333 & 0xFF);
    block[5] = static_cast<char>(10333 >> 8);
    block[127] = '*';
    for (int i = 0; i < 128; ++i)
        if (i != 4 && i != 5 && i != 127)
            block[i] = 'H';
    if (!padded)
        for (int i = 128; i < 512; ++i)
            block[i] = 'b';
    return block;
}

struct HeadedCase {
    bool keepWhole;
    bool padded;
    std::string expectedStart;  // what the first block became
};

class HeadedConversion : public FileCopyTest, public ::testing::WithParamInterface<HeadedCase> {};

TEST_P(HeadedConversion, FirstBlockIsConvertedByTheDocumentOption)
{
    const HeadedCase c = GetParam();
    doc().CopyOptions = c.keepWhole ? OrvexDoc_struct::kKeepHeadedBlock : 0;
    WriteFile("form.bin", HeadedBlock(c.padded) + "TAIL");
    bool retry = false;
    EXPECT_TRUE(Copy("form.bin", "out.bin", CopyOverwrite, retry, 0, true));
    EXPECT_EQ(ReadFile("out.bin"), c.expectedStart + "TAIL");
}

// When the block is kept, a padded one passes unchanged, and an unpadded one has its header filled
// up with 384 zeros to 512 bytes before the 384 body bytes, 896 in all. When it is not kept, the
// header goes and any padding with it, leaving nothing or just the 384 body bytes. The tail
// follows unchanged in each case.
INSTANTIATE_TEST_SUITE_P(Blocks, HeadedConversion, ::testing::Values(
    HeadedCase{true, true, HeadedBlock(true)},
    HeadedCase{true, false, HeadedBlock(false).substr(0, 128) + std::string(384, '\0') + std::string(384, 'b')},
    HeadedCase{false, true, ""},
    HeadedCase{false, false, std::string(384, 'b')}));

TEST_F(FileCopyTest, OtherBlocksAndShortFilesAreCopiedAsRead)
{
    std::string plain = HeadedBlock(false);
    // One wrong marker byte is enough for the block to count as ordinary data, even with 10333
    // still in place.
    plain[127] = '#';
    WriteFile("plain.bin", plain);
    // The header is intact, but 300 bytes do not make a full 512-byte block, so no conversion
    // takes place.
    WriteFile("short.bin", HeadedBlock(false).substr(0, 300));
    bool retry = false;
    EXPECT_TRUE(Copy("plain.bin", "a.bin", CopyOverwrite, retry, 0, true));
    EXPECT_TRUE(Copy("short.bin", "b.bin", CopyOverwrite, retry, 0, true));
    EXPECT_EQ(ReadFile("a.bin"), plain);
    EXPECT_EQ(ReadFile("b.bin"), HeadedBlock(false).substr(0, 300));
    bool padded = true;
    const std::string block = HeadedBlock(true);
    EXPECT_TRUE(IsHeadedPrinterFile({reinterpret_cast<const uint8_t*>(block.data()), block.size()}, padded));
    EXPECT_TRUE(padded);
}

TEST_F(FileCopyTest, PrinterTargetReturnsThePrintersResult)
{
    auto spooler = std::make_unique<testing_printer::FakeSpooler>();
    // Taken before the pointer is moved into the frame, which then owns the spooler; the reference
    // stays good for reading jobs and setting failures.
    testing_printer::FakeSpooler& fake = *spooler;
    frame_.m_PrintSpooler = std::move(spooler);
    WriteFile("job.prn", "raw bytes");
    bool retry = false;
    // With kCopyToPrinter the target is a printer's name and not a path, so it is passed without
    // the fixture's folder.
    EXPECT_TRUE(FileCopy(&doc(), Wide("job.prn"), u"Office", false, retry, CopyOverwrite, kCopyToPrinter));
    ASSERT_EQ(fake.jobs.size(), 1u);
    EXPECT_EQ(std::string(fake.jobs[0].bytes.begin(), fake.jobs[0].bytes.end()), "raw bytes");
    fake.failWriteAt = 0;
    EXPECT_FALSE(FileCopy(&doc(), Wide("job.prn"), u"Office", false, retry, CopyOverwrite, kCopyToPrinter));
    EXPECT_FALSE(FileCopy(&doc(), Wide("job.prn"), u"NoSuchQueue", false, retry, CopyOverwrite, kCopyToPrinter));
}

}  // namespace
