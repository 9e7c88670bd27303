/*
 * Tests the reports for malformed numbers, file and archive exceptions, missing folders, failed
 * allocations and errors raised once the application object is gone. Each test sets flags on the
 * workspace or document, triggers the reports, and compares the recorded boxes, the run's error
 * list or the recorded endings. Answers such as Yes to All are kept in the workspace and affect
 * later reports in the same test, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include "model/AllocateOrFail.h"
#include "core/CoreFixture.h"
#include "model/FileExceptionMessages.h"
#include "core/NumberReports.h"
#include "model/NumberedMessages.h"
#include "model/ProjectFolders.h"
#include "platform/archive/CArchiveException.h"
#include "platform/archive/CFileException.h"
#include "workspace/Workspace.h"

namespace {

class DirectReports : public CoreFixture {
protected:
    std::vector<CString> Texts() const
    {
        std::vector<CString> texts;
        for (const auto& box : host_.shown)
            texts.push_back(box.text);
        return texts;
    }
};

TEST_F(DirectReports, NumberReportsStaySilentWhereTheyMust)
{
    ReportInvalidNumber(u"");
    ReportInvalidNumber(u"-");
    EXPECT_TRUE(host_.shown.empty()) << "a number still being typed";
    ReportInvalidNumber(u"1x");
    ReportNumberMustBeNonNegative(u"-3");
    ReportNumberMustBePositive(u"0");
    EXPECT_EQ(Texts(), (std::vector<CString>{u"Not valid representation of a number - '1x'",
                                             u"Number must be greater/equal than zero - '-3'",
                                             u"Number must be greater than zero - '0'"}));
    EXPECT_EQ(host_.shown[0].icon, platform::MessageIcon::Stop);

    host_.shown.clear();
    // This flag silences the first of the two calls and not the second, which accounts for the
    // single box. kQuietNumbers then silences the second kind as well, so the count stays at 1.
    frame_.NumberReportsSuppressed = 1;
    ReportInvalidNumber(u"1x");
    ReportNumberMustBePositive(u"0");
    EXPECT_EQ(host_.shown.size(), 1u) << "suppression is for malformed numbers only";
    GetWorkspace()->m_Preferences.OptionWords[2] |= Preferences::kQuietNumbers;
    ReportNumberMustBePositive(u"0");
    EXPECT_EQ(host_.shown.size(), 1u);
}

TEST_F(DirectReports, NumberReportsGoToTheRunDuringAnOutputRun)
{
    // While a run is active the text goes to the run's error list in place of a box, so nothing
    // waits for an answer.
    frame_.OutputRunActive = true;
    ReportNumberMustBePositive(u"-1");
    EXPECT_TRUE(host_.shown.empty());
    EXPECT_EQ(frame_.RunErrors(), CStringArray{u"Number must be greater than zero - '-1'"});
}

TEST_F(DirectReports, FileExceptionsByCause)
{
    // stops says whether the cause must set FileErrorStop. A full disk and exhausted handles do,
    // as neither is tied to the one file. For a bad path only the folder part is quoted, and an
    // unknown cause shows its number.
    struct Case { int cause; const char16_t* text; bool stops; };
    const Case cases[] = {
        {CFileException::badPath, u"Path '/data/in/' is not found", false},
        {CFileException::accessDenied, u"Access denied for file /data/in/a.txt", false},
        {CFileException::diskFull, u"Your disk is full", true},
        {CFileException::tooManyOpenFiles, u"No more file handles available", true},
        {CFileException::endOfFile, u"Reached end of file '/data/in/a.txt'", false},
        {99, u"Unknown file error (99) on file '/data/in/a.txt'", false},
    };
    for (const Case& c : cases) {
        host_.shown.clear();
        // Reset for each case so that a stop set by the full disk cannot be taken for the result
        // of a later cause.
        doc().FileErrorStop = 0;
        EXPECT_FALSE(ShowFileExceptionMessage(&doc(), CFileException(c.cause), u"/data/in/a.txt"));
        ASSERT_EQ(host_.shown.size(), 1u) << c.cause;
        EXPECT_EQ(host_.shown[0].text, c.text);
        EXPECT_EQ(doc().FileErrorStop, c.stops ? 1 : 0) << c.cause;
    }
    host_.shown.clear();
    // Cause none returns true. The three calls from here on leave one box between them, and
    // without a workspace even a full disk returns true instead of false.
    EXPECT_TRUE(ShowFileExceptionMessage(&doc(), CFileException(CFileException::none), u"x"));
    EXPECT_FALSE(ShowFileExceptionMessage(nullptr, CFileException(CFileException::diskFull), u"x"))
        << "no document to stop";
    SetWorkspace(nullptr);
    EXPECT_TRUE(ShowFileExceptionMessage(&doc(), CFileException(CFileException::diskFull), u"x"));
    EXPECT_EQ(host_.shown.size(), 1u);
}

TEST_F(DirectReports, AMissingFileIsAskedAboutOnceAndYesToAllLasts)
{
    // One scripted answer serves the whole test. LOGO.BMP and logo.bmp in different folders count
    // as the same name, and other.bmp is covered by the flag that the answer sets.
    host_.answers.push_back({100, false, false});  // Yes to All
    ShowFileExceptionMessage(&doc(), CFileException(CFileException::fileNotFound), u"/a/LOGO.BMP");
    ShowFileExceptionMessage(&doc(), CFileException(CFileException::fileNotFound), u"/b/logo.bmp");
    ASSERT_EQ(host_.shown.size(), 1u) << "the same name is reported once";
    EXPECT_EQ(host_.shown[0].text, u"File '/a/LOGO.BMP' not found; continue?");
    EXPECT_EQ(host_.shown[0].caption, u"Question");
    EXPECT_EQ(frame_.MissingFileYesToAll, 1);
    ShowFileExceptionMessage(&doc(), CFileException(CFileException::fileNotFound), u"/a/other.bmp");
    EXPECT_EQ(host_.shown.size(), 1u) << "Yes to All answers the later ones";

    // During a run the file is logged without the question, and reporting the same name again adds
    // no second entry.
    frame_.OutputRunActive = true;
    ShowFileExceptionMessage(&doc(), CFileException(CFileException::fileNotFound), u"/a/third.bmp");
    ShowFileExceptionMessage(&doc(), CFileException(CFileException::fileNotFound), u"/a/third.bmp");
    EXPECT_EQ(frame_.RunErrors(), CStringArray{u"File '/a/third.bmp' not found"});
}

TEST_F(DirectReports, SharingViolationsCanBeIgnoredForGood)
{
    // The answer sets the ignore flag, so b.dtd raises no box of its own.
    host_.answers.push_back({100, false, false});  // Ignore All
    ShowFileExceptionMessage(&doc(), CFileException(CFileException::sharingViolation), u"a.dtd");
    ShowFileExceptionMessage(&doc(), CFileException(CFileException::sharingViolation), u"b.dtd");
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0].text, u"File sharing violation (a.dtd)");
    EXPECT_EQ(frame_.SharingViolationIgnoreAll, 1);
}

TEST_F(DirectReports, ArchiveExceptionsByCause)
{
    struct Case { int cause; const char16_t* text; bool stops; };
    // Unlike a file exception, an archive exception with cause none is reported, as a file not
    // found. Of these causes only readOnly sets FileErrorStop.
    const Case cases[] = {
        {CArchiveException::none, u"File 'f.dtd' not found", false},
        {CArchiveException::readOnly, u"Attempted to save file f.dtd opened only for reading", true},
        {CArchiveException::badSchema, u"Reading file f.dtd of different version", false},
        {CArchiveException::badIndex, u"File 'f.dtd' has bad file format", false},
        {CArchiveException::generic, u"Unknown file error (1) on file 'f.dtd'", false},
    };
    for (const Case& c : cases) {
        host_.shown.clear();
        doc().FileErrorStop = 0;
        ShowArchiveExceptionMessage(&doc(), c.cause, u"f.dtd");
        ASSERT_EQ(host_.shown.size(), 1u);
        EXPECT_EQ(host_.shown[0].text, c.text);
        EXPECT_EQ(host_.shown[0].icon, platform::MessageIcon::Stop);
        EXPECT_EQ(doc().FileErrorStop, c.stops ? 1 : 0) << c.cause;
    }
}

TEST_F(DirectReports, MissingFolderOfAPathIsShown)
{
    // A bare name has no folder to check. The file itself need not exist either: x.txt is not
    // created here, and its folder alone decides.
    EXPECT_TRUE(CheckFolderOfPathExists(u"bare.txt"));
    EXPECT_TRUE(CheckFolderOfPathExists(WidePath("x.txt")));
    EXPECT_FALSE(CheckFolderOfPathExists(WidePath("none/x.txt")));
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0].text, u"One or more folders in path '" + WidePath("none/")
                                       + u"' does not exist\n'Look in' contents in menu will not be correct");
}

TEST_F(DirectReports, AllocateOrFailReportsAZeroSizeAsFatal)
{
    EXPECT_TRUE(AllocateOrFail(doc(), 64));
    // A size of 0 counts as a failed allocation and ends the program with fatal severity. The
    // fixture's handler only records the ending, so the call returns and its false result can be
    // checked.
    EXPECT_FALSE(AllocateOrFail(doc(), 0));
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0].text, u"Memory allocation failure (type 35, amount 0)");
    EXPECT_EQ(endedWith_, std::vector<int>{SeverityFatal});
}

TEST_F(DirectReports, AMessageAfterTheApplicationIsGoneEndsWithStatusOne)
{
    // Once this flag is set the exit handler gets status 1 and the end handler is passed over. The
    // fixture's destructor clears the flag, so later tests are not affected.
    SetApplicationObjectGone(true);
    ReportError(doc(), 8021, 0);
    EXPECT_EQ(exitedWith_, std::vector<int>{1});
    EXPECT_TRUE(endedWith_.empty());
}

}  // namespace
