// The Edit Image Files dialog driven headless.

#include <gtest/gtest.h>

#include "model/CDravikDoc.h"
#include "model/ModelFixture.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"
#include "view/ui/CEditImageFiles.h"

namespace {

using platform::DialogDriver;
using EIF = CEditImageFiles;

// Each test sets public fields on the dialog, queues a script for its IDD and only then calls
// DoModal, which runs that script against the open dialog. Answers for message boxes are queued
// beforehand too and are used up in the order given. Expectations inside the script check the
// controls while the dialog is open; those after DoModal check the result code and the fields
// handed back to the caller. Both parts matter, since a value can be corrected in a control long
// before OK stores it.
class EditImageFiles : public ModelFixture {
protected:
    EditImageFiles() : session_(ui_) {}
    platform::HeadlessUiHost ui_;
    // The session is built on ui_, and members are constructed in declaration order, so ui_ has to
    // stay declared above it.
    platform::UiSession session_;
};

TEST_F(EditImageFiles, PageNumbersStayWithinTheFilesPages)
{
    EIF dialog(&Doc());
    dialog.fileName = u"brochure.pdf";
    dialog.printFileName = u"brochure.pdf";
    dialog.pageCount = 3;
    ui_.OnDialog(EIF::IDD, [](DialogDriver& d) {
        EXPECT_TRUE(d.IsVisible(EIF::kPageNumber));
        EXPECT_EQ(d.Text(EIF::kPageTotal), u"of 3 page(s) total");
        // OK stays disabled until something is changed; the corrected page number below is what
        // enables it.
        EXPECT_FALSE(d.IsEnabled(IDOK));
        d.Type(EIF::kPageNumber, u"9");
        // An entry is pulled into 1 to pageCount as it is typed: with 3 pages, 9 becomes 3 and 0
        // becomes 1.
        EXPECT_EQ(d.Text(EIF::kPageNumber), u"3");
        d.Type(EIF::kPageNumber, u"0");
        EXPECT_EQ(d.Text(EIF::kPageNumber), u"1");
        EXPECT_TRUE(d.IsEnabled(IDOK));
        d.Click(IDOK);
    });
    ui_.AnswerMessageBox(IDYES).AnswerMessageBox(IDYES);  // both files are missing
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.pageNumber, u"1");
}

TEST_F(EditImageFiles, PrintSameAsDisplayMakesThePrintFileFollow)
{
    EIF dialog(&Doc());
    dialog.fileName = u"a.bmp";
    dialog.printFileName = u"a.bmp";
    ui_.OnDialog(EIF::IDD, [](DialogDriver& d) {
        EXPECT_EQ(d.Text(EIF::kPrintSame), u"Print same as display");
        // The print name is read after the focus has moved on from the display name, and by then
        // it has followed to b.bmp.
        d.Type(EIF::kFileName, u"b.bmp").Focus(EIF::kPrintFileName);
        EXPECT_EQ(d.Text(EIF::kPrintFileName), u"b.bmp");
        d.Check(EIF::kPrintSame, false);
        // Unticking the box empties the print name instead of leaving the copied one behind.
        EXPECT_EQ(d.Text(EIF::kPrintFileName), u"");
        d.Click(IDCANCEL);
    });
    ui_.AnswerMessageBox(IDYES);  // discard the changes
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(EditImageFiles, AnEmptyNameIsRefusedAndAMissingFileWaitsForTheTimer)
{
    EIF dialog(&Doc());
    dialog.fileName = u"a.bmp";
    dialog.showPrintFile = false;
    ui_.OnDialog(EIF::IDD, [&](DialogDriver& d) {
        EXPECT_FALSE(d.IsVisible(EIF::kPrintFileName));
        d.Type(EIF::kFileName, u"nothere.bmp");
        EXPECT_TRUE(dialog.CheckPending());
        d.Wait(3000);
        EXPECT_FALSE(dialog.CheckPending());
        // The field already holds the new name while the dialog is still open, once the wait has
        // ended the pending check.
        EXPECT_EQ(dialog.fileName, u"nothere.bmp");
        d.Type(EIF::kFileName, u"").Click(IDOK);  // refused: 61266
        d.Click(IDCANCEL);
    });
    // IDOK closes the refusal of the empty name, and IDYES then agrees to discard the changes on
    // Cancel.
    ui_.AnswerMessageBox(IDOK).AnswerMessageBox(IDYES);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_GE(ui_.MessageBoxes().size(), 1u);
    EXPECT_EQ(ui_.MessageBoxes()[0].request.text, u"Empty file name; please specify an existing file");
}

TEST_F(EditImageFiles, TurningFrom270To90TurnsThePreviewTwoQuarters)
{
    EIF dialog(&Doc());
    dialog.fileName = u"a.bmp";
    dialog.rotation = 3;
    ui_.OnDialog(EIF::IDD, [&](DialogDriver& d) {
        d.Select(EIF::kRotation, 1);
        // The preview shows 3 quarter turns already, so reaching 1 takes (1 - 3 + 4) % 4 = 2 more.
        EXPECT_EQ(dialog.PendingRotation(), 2);
        d.Click(IDOK);
    });
    ui_.AnswerMessageBox(IDYES);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.rotation, 1);
}

TEST_F(EditImageFiles, ALogoFileHidesTheRotationAndRenamesTheDialog)
{
    EIF dialog(&Doc());
    dialog.fileName = u"mark.lgo";
    dialog.logoMode = true;
    ui_.OnDialog(EIF::IDD, [](DialogDriver& d) {
        EXPECT_FALSE(d.IsVisible(EIF::kRotation));
        EXPECT_FALSE(d.IsVisible(EIF::kPageNumber));
        d.Click(IDCANCEL);
    });
    // No message box answer is queued, because cancelling an unchanged dialog asks nothing.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(ui_.Dialogs().back().caption, u"Edit Logo File");
}

}  // namespace
