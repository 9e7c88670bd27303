/*
 * Checks where a numbered message goes and what happens after it. The document's state decides the
 * route: a listing file, a message box, the error list of an output run, or an exception that
 * refuses the current operation. Warnings, errors and fatals share one running number, while
 * errors are also counted towards a limit that ends the program. The fixture records boxes in
 * host_.shown and program ends in endedWith_, so a test can go on after a call that would
 * otherwise have stopped it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/CoreFixture.h"
#include "model/ErrorListing.h"
#include "model/FatalRefusalScope.h"
#include "model/NumberedMessages.h"
#include "platform/text/FixedField.h"
#include "workspace/Workspace.h"

namespace {

// Gives the document the resource set and form names that the listing header prints.
class NumberedMessages : public CoreFixture {
protected:
    NumberedMessages()
    {
        platform::CopyToField(doc().ResourceSetName, u"ENV1");
        platform::CopyToField(doc().FormName, "CARD");
    }

    // Closes the listing before reading it, so that buffered text is on disk. The file is read in
    // binary to compare line ends exactly, and a file that cannot be opened gives an empty string.
    std::string Listing(const std::string& name)
    {
        CloseErrorFile(doc());
        std::ifstream in(Path(name), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(NumberedMessages, ListingModeWritesHeaderAndNumberedLines)
{
    GetWorkspace()->m_Preferences.OptionWords[0] = 0;  // warnings dropped, but still numbered
    doc().StateFlags = kDocListingMode;
    doc().DocumentPath = u"/forms/CARD.DTD";
    ReportError(doc(), 8022, 200, 128);
    // The dropped warning still uses up number 2, which is why the listing goes from 1 to 3.
    ReportWarning(doc(), 8018, u'X', u"left", 5);
    ReportError(doc(), 8021, 0);
    EXPECT_EQ(Listing("CARD.ERR"),
              "    File: /forms/CARD.DTD, Form: CARD, Resource-Set: ENV1.ENV\n"
              "1:*** ERROR [8022] Repetition value of 200 exceeded maximum 128 ***\n"
              "3:*** ERROR [8021] Repetition value of 0 less than minimum 1 ***\n");
    EXPECT_EQ(doc().MessageNumber, 3);
    // Both errors are counted here, while ErrorsListed stands at 1 after the same two.
    EXPECT_EQ(doc().ErrorCount, 2);
    EXPECT_EQ(doc().ErrorsListed, 1);
    EXPECT_TRUE(host_.shown.empty());
}

TEST_F(NumberedMessages, CompilerMessagesQuoteTheSourceLineOnceAndTheCaretEachTime)
{
    SourceLineHistory history;
    // The quoted source comes from this history, in the slot whose line number equals the
    // document's. The document holds a plain pointer to the local object, so the history must
    // outlive the reports.
    platform::CopyToField(history.slots[0].text, "PAGE 8.5 11\n");
    history.slots[0].lineNumber = 12;
    doc().SourceLines = &history;
    doc().SourceLineNumber = 12;
    doc().SourceColumn = 7;
    doc().StateFlags = kDocListingMode | kDocCompilingResourceSet;
    ReportError(doc(), 8021, 0);
    ReportFatal(doc(), 8001);
    // The quoted line starts with a six-character prefix for its number, so column 7 falls after 6
    // + 7 - 1 = 12 spaces. The second message repeats this marker but not the source line.
    const std::string caret = std::string(12, ' ') + "|\n";
    EXPECT_EQ(Listing("DTD.ERR"),
              "    Resource-Set: ENV1.ENV\n"
              "  12: PAGE 8.5 11\n" + caret +
              "1:*** ERROR [8021] Repetition value of 0 less than minimum 1 ***\n" + caret +
              "2:*** FATAL [8001] NULL relative variable pointer encountered ***\n");
    EXPECT_TRUE(endedWith_.empty()) << "a Fatal in listing mode does not end the program";
}

TEST_F(NumberedMessages, AnUnnamedDocumentListsToDtdErr)
{
    doc().StateFlags = kDocListingMode;
    ReportError(doc(), 10006);
    EXPECT_EQ(Listing("DTD.ERR"),
              "    File: , Form: CARD, Resource-Set: ENV1.ENV\n"
              "1:*** ERROR [10006] Error messages output error ***\n");
}

TEST_F(NumberedMessages, FatalIsThrownWhenTheOperationAsksForIt)
{
    doc().StateFlags = kDocThrowOnFatal;
    EXPECT_THROW(ReportFatal(doc(), 8001), FatalMessageThrown);
    // Replaces the whole flag word, so the request to throw is gone and the fatal is just listed.
    doc().StateFlags = kDocListingMode;
    EXPECT_NO_THROW(ReportFatal(doc(), 8001));
}

// While a file is read, what would end the program (or fail the run)
// refuses the file: thrown with its text, and nothing shown, listed or ended.
TEST_F(NumberedMessages, WhileAFileIsReadAFatalRefusesItInEveryMode)
{
    struct Case {
        const char* name;
        uint32_t stateFlags;
        bool outputRun;
    };
    const Case cases[] = {{"interactive", 0, false}, {"listing", kDocListingMode, false}, {"output run", 0, true}};
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        doc().StateFlags = row.stateFlags;
        // An output run is known by two marks, one on the document and one on the frame, and both
        // are set together.
        doc().InOutputRun = row.outputRun ? 1 : 0;
        frame_.OutputRunActive = row.outputRun;
        {
            // Refusal lasts as long as this object. The inner block ends it before the checks
            // below and before the next row.
            FatalRefusalScope reading(doc());
            try {
                ReportFatal(doc(), 11003, u"?");
                ADD_FAILURE() << "the Fatal was not thrown";
            } catch (const FatalMessageThrown& fatal) {
                EXPECT_EQ(fatal.id, 11003u);
                EXPECT_EQ(fatal.text, u"Variable ? not evaluated");
            }
        }
        // The exception has to leave before anything is recorded: no severity, no open listing, no
        // failed run.
        EXPECT_EQ(doc().HighestSeverity, 0);
        EXPECT_FALSE(doc().ErrorListingFile);
        EXPECT_EQ(frame_.RunFailed, 0);
        EXPECT_TRUE(frame_.RunErrors().empty());
    }
    // Checked after the loop, so one box or program end from any of the three modes would show up
    // here.
    EXPECT_TRUE(host_.shown.empty());
    EXPECT_TRUE(endedWith_.empty());
    EXPECT_FALSE(std::filesystem::exists(Path("DTD.ERR")));

    // Out of the scope a Fatal ends the program again.
    doc().StateFlags = 0;
    // The last row left the output run on; without this reset the run would take the fatal and the
    // program would not end.
    doc().InOutputRun = 0;
    frame_.OutputRunActive = false;
    ReportFatal(doc(), 11003, u"?");
    EXPECT_EQ(endedWith_, std::vector<int>{SeverityFatal});
}

TEST_F(NumberedMessages, WhileAFileIsReadTheErrorThatWouldEndTheProgramRefusesIt)
{
    FatalRefusalScope reading(doc());
    // The next error is the 502nd, the one that ends the program outside a refusal scope. Here its
    // box is still shown, and then the exception is thrown in place of the end.
    doc().ErrorCount = 501;
    EXPECT_THROW(ReportError(doc(), 8021, 0), FatalMessageThrown);
    EXPECT_EQ(host_.shown.size(), 1u);
    EXPECT_TRUE(endedWith_.empty());
}

TEST_F(NumberedMessages, OutputRunTakesTheTextsAndAFatalFailsTheRun)
{
    doc().InOutputRun = 1;
    frame_.OutputRunActive = true;
    ReportError(doc(), 8021, 0);
    ReportFatal(doc(), 8001);
    // The run receives the bare texts, without number or severity. The fatal is added like the
    // error, and sets RunFailed instead of ending the program.
    EXPECT_EQ(frame_.RunErrors(), (CStringArray{u"Repetition value of 0 less than minimum 1",
                                                u"NULL relative variable pointer encountered"}));
    EXPECT_EQ(frame_.RunFailed, 1);
    EXPECT_TRUE(endedWith_.empty());
}

TEST_F(NumberedMessages, InteractiveBoxesNameSeverityNumberAndFile)
{
    doc().DocumentPath = u"/forms/CARD.DTD";
    ReportError(doc(), 8021, 0);
    // With this word cleared the warning opens no box, so the single box checked below is the
    // error's, and its caption carries the file name without the folder.
    GetWorkspace()->m_Preferences.OptionWords[0] = 0;
    ReportWarning(doc(), 8018, u'X', u"left", 5);
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0].caption, u"Error #8021 on page: 'CARD.DTD'");
    EXPECT_EQ(host_.shown[0].icon, platform::MessageIcon::Exclamation);
    EXPECT_EQ(doc().ErrorCount, 1);
    EXPECT_EQ(doc().HighestSeverity, SeverityError);
}

TEST_F(NumberedMessages, The502ndInteractiveErrorWritesTheClosingLineAndEnds)
{
    // Opened beforehand so that the closing line has a file to go to. Interactive errors are not
    // written there, which leaves that line as the whole content.
    ASSERT_TRUE(EnsureErrorListingOpen(doc()));
    doc().ErrorCount = 500;
    ReportError(doc(), 8021, 0);
    EXPECT_TRUE(endedWith_.empty()) << "the 501st error is only shown";
    ReportError(doc(), 8021, 0);
    EXPECT_EQ(endedWith_, std::vector<int>{SeverityError});
    EXPECT_EQ(host_.shown.size(), 2u);
    EXPECT_EQ(Listing("DTD.ERR"), "*** Too many severe errors, program aborted. ***\n");
}

TEST_F(NumberedMessages, AnInteractiveFatalClosesTheListingAndEndsUnlessAPageIsComposed)
{
    {
        // While this object exists a fatal does not end the program; the same call after the block
        // does.
        const ComposingPageOf composing(doc());
        ReportFatal(doc(), 8001);
    }
    EXPECT_TRUE(endedWith_.empty());
    ReportFatal(doc(), 8001);
    EXPECT_EQ(endedWith_, std::vector<int>{SeverityFatal});
    // The fatal closes the file itself, before Listing gets to do it.
    EXPECT_FALSE(doc().ErrorListingFile);
    EXPECT_EQ(Listing("DTD.ERR"), "*** Severe error forces termination of processor. ***\n");
}

TEST_F(NumberedMessages, PlacementNoticesCanBeMuted)
{
    // The box comes back with its check box ticked, so the second, identical notice is not shown.
    host_.answers.push_back({IDOK, true, false});
    ReportWarning(doc(), 8053, u"Text", u"left", u"1\"");
    ReportWarning(doc(), 8053, u"Text", u"left", u"1\"");
    ASSERT_EQ(host_.shown.size(), 1u);
    EXPECT_EQ(host_.shown[0].checkBoxText, CString(u"Don't tell me again"));
    EXPECT_EQ(doc().PlacementNoticesMuted, 1);
}

TEST_F(NumberedMessages, DuplicateFieldNamesRememberTheAnswer)
{
    host_.answers.push_back({100, false, false});  // Ignore All
    ReportError(doc(), 18027, u"CITY");
    ReportError(doc(), 18027, u"CITY");
    EXPECT_EQ(host_.shown.size(), 1u);
    // The answer is kept on the frame, not on the document, and settles the second error without a
    // box.
    EXPECT_EQ(frame_.DuplicateNameIgnoreAll, 1);
    EXPECT_EQ(frame_.DuplicateNameIgnore, 1);
}

TEST_F(NumberedMessages, AFailedListingIsReportedOnceAndWorkGoesOn)
{
    // The listing cannot be created in a folder that does not exist. The report must come back
    // normally, and both guard fields must be 0 again so that a later failure is handled afresh.
    frame_.UserFolder = WidePath("missing/");
    doc().StateFlags = kDocListingMode;
    EXPECT_NO_THROW(ReportError(doc(), 8021, 0));
    EXPECT_FALSE(doc().ErrorListingFile);
    EXPECT_EQ(doc().ListingFailureActive, 0);
    EXPECT_EQ(doc().ListingReturnArmed, 0);
}

}  // namespace
