// The Welcome Menu's Create PDF batch over a job in a temporary user folder:
// the job's forms composed record by record in the job's order, and a job
// that names a missing form leaving no PDF. Pages read back with pdftotext.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/PdfBatch.h"
#include "commands/ResolveStyledFont.h"
#include "files/DesignFileIo.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "model/CFormText.h"
#include "platform/pdflib/PdfTestSupport.h"
#include "platform/ui/Messages.h"
#include "platform/text/Utf.h"
#include "workspace/Preferences.h"
#include "AppFixture.h"
#include "BatchCardRecords.h"
#include "TestPaths.h"

namespace {

// A card with a fixed caption and one merged field.
bool WriteJobCard(Workspace& workspace, const CString& path, std::u16string caption, std::u16string field,
                  const CString& image = {})
{
    // The document is local and is written out by the save at the end, so the batch works from the
    // file alone. False means that the font wasn't found or the save failed.
    CDravikDoc doc;
    doc.InitDefaults(&workspace, 1);
    // The page size is kept in several fields and units: through batchcard::Dots, in plain dots
    // and in thousandths of a dot. They have to change together.
    doc.PageSetup.pageWidth = batchcard::Dots(batchcard::kWidthDots);
    doc.PageSetup.pageHeight = batchcard::Dots(batchcard::kHeightDots);
    doc.PageSetup.pageWidthDots = doc.PageWidthDots = batchcard::kWidthDots;
    doc.PageSetup.pageHeightDots = doc.PageHeightDots = batchcard::kHeightDots;
    doc.PageWidth = batchcard::kWidthDots * 1000;
    doc.PageHeight = batchcard::kHeightDots * 1000;
    doc.SetOrientation(0);
    doc.PageSetup.SetOrientation(0);
    FontStyleRequest style;
    style.pointSize = 1200;
    // Both runs below use this number, so it is settled before the caption and the box are added.
    const int font = ResolveStyledFont(doc, u"Liberation Sans", style, 0, 0).number;
    if (font < 1)
        return false;
    CFormText* text = doc.AddNewText(0);
    text->x = batchcard::Dots(75);
    text->y = batchcard::Dots(80);
    text->runs.Add(batchcard::Run(std::move(caption), font));
    CFormDataBox* box = doc.AddNewDataBox(0);
    box->x = batchcard::Dots(75);
    box->y = batchcard::Dots(300);
    box->boxWidth = batchcard::Dots(640);
    box->boxHeight = batchcard::Dots(70);
    // The name is wrapped into a reference, so NAME becomes $$NAME. with its closing full stop.
    // The field has to be a column heading of the data file for the merge to find a value.
    box->fieldReference = u"$$" + field + u".";
    box->runs.Add(batchcard::Run(box->fieldReference, font));
    // An empty name means a card without a picture, as for the front card and for a back card
    // whose row names no image.
    if (!image.empty()) {
        CFormImage* picture = doc.AddNewImage(0);
        picture->xPos = batchcard::Dots(800);
        picture->yPos = batchcard::Dots(80);
        picture->fileName = image;
        // A nominal size: the picture's name, gone.bmp in the one row that gives it, belongs to a
        // file the test never writes.
        picture->pixelWidth = picture->pixelHeight = 100;
        picture->resolution = 300;
    }
    doc.DataSettings.dataFileName = u"people.csv";
    return SaveDesignFile(doc, path);
}

// One row of the table below. The members with default values come last, so that a row can stop
// after boxes when it needs none of them.
struct JobBatchCase {
    const char* name;
    const char* forms;                    // the FORMS statement's entries
    std::vector<std::string> pages;       // each page's text, in order; none: no PDF
    const char* message;                  // a message box the batch shows, or ""
    // This many OK answers are queued before the batch runs, so it has to cover each box the row
    // leads to.
    int boxes;                            // the message boxes shown, each answered OK
    const char* conditions = "";          // CONDITIONS statements
    const char* backImage = "";           // an image file the back card shows
    const char* runError = "";            // a line of the run log the batch hands back, or ""
};

// TEST_P needs both bases: the application fixture for the temporary folder and message answers,
// and the interface that hands over the row through GetParam.
class JobBatch : public AppFixture, public ::testing::WithParamInterface<JobBatchCase> {};

// Writes two forms, a data file and a job from the row, runs the batch, then compares the run log,
// the message boxes and the text of each page with what the row expects.
TEST_P(JobBatch, ComposesTheJobsFormsInItsOrder)
{
    const JobBatchCase& row = GetParam();
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
    workspace.m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    // The front shows NAME and the back TITLE, so the text of a page tells both which form and
    // which record made it: "Back card Smith" can only be the back for the second record.
    ASSERT_TRUE(WriteJobCard(workspace, Wide("user/Forms/Front.dtd"), u"Front card", u"NAME"));
    ASSERT_TRUE(WriteJobCard(workspace, Wide("user/Forms/Back.dtd"), u"Back card", u"TITLE",
                             platform::Utf8ToUtf16(row.backImage)));
    WriteFile("user/Data/people.csv", "NAME,TITLE\r\nAnn Lee,Baker\r\nBob Kay,Smith\r\nCyd Moe,Tailor\r\n");
    // The row's forms go inside the braces and its conditions at the end of the job; an empty
    // conditions string adds nothing.
    WriteFile("user/Forms/Job.hvj", std::string("// Job Setup File\n\nFORMS={") + row.forms
                                        + "}\n\nDATA={NAME=people.csv,DATATYPE=DELIMITED,LINELENGTH=500,DELIM=0,"
                                          "TEXTQUAL=NONE}\n\nADVANCE=NO\nDUPLEX=SIMPLEX\n\n" + row.conditions);

    for (int box = 0; box < row.boxes; ++box)
        host_.AnswerMessageBox(IDOK);
    // Preferences, forms, data and message answers all have to be in place by now, as the batch
    // reads them during this one call.
    const PdfBatchResult result = CreatePdfOfFile(frame, Wide("user/Forms/Job.hvj"));
    const std::optional<CString>& pdf = result.pdf;
    std::string runLog;
    for (const CString& line : result.runErrors)
        runLog += platform::Utf16ToUtf8(line) + "\n";
    // Looking at the first character tests for an empty string. A row without an expected error
    // demands an empty log and a zero count, so unexpected errors fail the test even when the
    // pages are right.
    if (*row.runError) {
        EXPECT_NE(runLog.find(row.runError), std::string::npos) << runLog;
        EXPECT_GT(result.runErrorCount, 0);
    } else {
        EXPECT_EQ(runLog, "");
        EXPECT_EQ(result.runErrorCount, 0);
    }
    if (*row.message) {
        std::string shown;
        for (const platform::ShownMessageBox& box : host_.MessageBoxes())
            shown += platform::Utf16ToUtf8(box.request.text) + "\n";
        // Each box text was joined with a line break after it, and the break is part of the
        // search, so the expected message has to run to the end of its line.
        EXPECT_NE(shown.find(std::string(row.message) + "\n"), std::string::npos) << shown;
    }
    // A row without pages expects no PDF at all: neither a path in the result nor a file in the
    // output folder. The page checks need a file, so the test closes the application and ends
    // here.
    if (row.pages.empty()) {
        EXPECT_FALSE(pdf);
        EXPECT_FALSE(std::filesystem::exists(Path("user/Output/Job.pdf")));
        app_.ExitInstance();
        return;
    }
    ASSERT_TRUE(pdf);
    const std::string file = platform::Utf16ToUtf8(*pdf);
    const pdftest::CommandResult info = pdftest::RunCommand("pdfinfo " + pdftest::Quote(file));
    const size_t pages = info.output.find("Pages:");
    ASSERT_NE(pages, std::string::npos) << info.output;
    // 6 is the length of "Pages:". stoul skips the blanks after it and stops at the end of the
    // number. Comparing the count catches extra pages, which the loop below would not look at.
    EXPECT_EQ(std::stoul(info.output.substr(pages + 6)), row.pages.size()) << info.output;
    for (size_t page = 0; page < row.pages.size(); ++page) {
        // pdftotext counts pages from 1. Giving the same number as first and last page limits the
        // text to that page, and the closing dash sends it to standard output.
        const std::string number = std::to_string(page + 1);
        std::string text =
            pdftest::RunCommand("pdftotext -f " + number + " -l " + number + " " + pdftest::Quote(file) + " -").output;
        // One blank between words, whatever lines the reader made of them.
        std::replace_if(
            text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }, ' ');
        // Drops a character only when it and the one before it are both blanks, so double letters
        // stay. A caption and a name on separate lines, "Front card", two line breaks, "Ann Lee",
        // come out as "Front card Ann Lee".
        text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
                   text.end());
        EXPECT_NE(text.find(row.pages[page]), std::string::npos) << "page " << number << ": " << text;
    }
    app_.ExitInstance();
}

// Pages run record by record, and within a record in the order of the job's forms: three records
// on two forms make six pages, and the condition's repeat makes seven. The missing image still
// leaves a PDF, of one page, while the missing form leaves none and needs two answers. Each row's
// name becomes part of its test's name, so names have to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Jobs, JobBatch,
    ::testing::Values(
        JobBatchCase{"OneForm",
                     "Front.dtd,",
                     {"Front card Ann Lee", "Front card Bob Kay", "Front card Cyd Moe"},
                     "",
                     1},
        JobBatchCase{"TwoForms",
                     "Front.dtd,;\n\tBack.dtd,",
                     {"Front card Ann Lee", "Back card Baker", "Front card Bob Kay", "Back card Smith",
                      "Front card Cyd Moe", "Back card Tailor"},
                     "",
                     1},
        JobBatchCase{"BackFirst",
                     "Back.dtd,;\n\tFront.dtd,",
                     {"Back card Baker", "Front card Ann Lee", "Back card Smith", "Front card Bob Kay",
                      "Back card Tailor", "Front card Cyd Moe"},
                     "",
                     1},
        // The back is repeated for the record whose title is Smith.
        JobBatchCase{"FormCondition",
                     "Front.dtd,;\n\tBack.dtd,",
                     {"Front card Ann Lee", "Back card Baker", "Front card Bob Kay", "Back card Smith",
                      "Back card Smith", "Front card Cyd Moe", "Back card Tailor"},
                     "",
                     1,
                     "CONDITIONS=2 {TITLE,=,'Smith',F}(0,,0,2,2,0,0)..\n"},
        // A missing image stops the run after its page; the error comes
        // back with its page and record.
        JobBatchCase{"MissingImage",
                     "Front.dtd,;\n\tBack.dtd,",
                     {"Front card Ann Lee"},
                     "",
                     1,
                     "",
                     "gone.bmp",
                     "Page#:1 Data#:1  Image 'gone.bmp' not found"},
        JobBatchCase{"MissingForm",
                     "Front.dtd,;\n\tGone.dtd,",
                     {},
                     "Creation of PDF 'Gone.pdf' cancelled; page 'Gone.dtd' is missing or corrupted",
                     2}),
    [](const ::testing::TestParamInfo<JobBatchCase>& info) { return std::string(info.param.name); });

}  // namespace
