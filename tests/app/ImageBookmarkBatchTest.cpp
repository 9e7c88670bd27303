// An image that carries a bookmark: the Welcome Menu's Create PDF batch adds
// its outline entry, with its title, on each page the image is placed on.
// The outline is read back with qpdf.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "TestPaths.h"
#include "app/CMainFrame.h"
#include "app/PdfBatch.h"
#include "commands/ResolveStyledFont.h"
#include "files/DesignFileIo.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/CFormImage.h"
#include "platform/pdflib/PdfTestSupport.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "workspace/Preferences.h"
#include "AppFixture.h"
#include "BatchCardRecords.h"

namespace {

// A 2 x 2 pixel 24-bit BMP.
std::string BookmarkedBmp()
{
    // Builds the file in memory, so the test needs no image on disk beforehand. The two lambdas
    // append whole numbers low byte first, as BMP stores them, whatever the byte order of the
    // machine: put32(54) adds 36 00 00 00 in hex.
    std::string bmp = "BM";
    const auto put32 = [&bmp](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bmp += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    const auto put16 = [&bmp](uint16_t v) {
        bmp += static_cast<char>(v & 0xFF);
        bmp += static_cast<char>(v >> 8);
    };
    // The pixels start at byte 54, after a 14-byte file header and a 40-byte info header. Two
    // padded rows of 8 bytes make 16 more, so the file size is 70.
    put32(54 + 16), put32(0), put32(54);
    // 11811 pixels per metre is 300 per inch (11811 x 0.0254 = 299.9994), the resolution the card
    // gives its picture.
    put32(40), put32(2), put32(2), put16(1), put16(24), put32(0), put32(16), put32(11811), put32(11811), put32(0),
        put32(0);
    // Rows of 6 bytes padded to 8: blue, red / green, white.
    bmp += std::string("\xFF\x00\x00\x00\x00\xFF\x00\x00", 8);
    // The explicit length matters: a plain C string would end at its first zero byte and drop the
    // rest of the row.
    bmp += std::string("\x00\xFF\x00\xFF\xFF\xFF\x00\x00", 8);
    return bmp;
}

// Builds the card in a local document and saves it to path. It returns false when the font can't
// be resolved, before anything is saved, or when the save itself fails.
bool WriteBookmarkedCard(Workspace& workspace, const CString& path)
{
    CDravikDoc doc;
    doc.InitDefaults(&workspace, 1);
    // The same card size is stored in three forms: through batchcard::Dots, as plain dots and as
    // dots times 1000. A new size has to reach all of them, or the document disagrees with itself.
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
    // The text run below refers to its font by this number, so the font is resolved before any
    // object is added. Numbers below 1 count as failure.
    const int font = ResolveStyledFont(doc, u"Liberation Sans", style, 0, 0).number;
    if (font < 1)
        return false;
    CFormDataBox* box = doc.AddNewDataBox(0);
    box->x = batchcard::Dots(75);
    box->y = batchcard::Dots(80);
    box->boxWidth = batchcard::Dots(640);
    box->boxHeight = batchcard::Dots(70);
    // NAME has to match a column heading in people.csv. The run carries the same reference text as
    // the box.
    box->fieldReference = u"$$NAME.";
    box->runs.Add(batchcard::Run(box->fieldReference, font));
    CFormImage* picture = doc.AddNewImage(0);
    picture->xPos = batchcard::Dots(800);
    picture->yPos = batchcard::Dots(300);
    // Only the bare name is stored; the test puts the file in user/Images. The pixel size below
    // has to agree with the 2 x 2 bitmap.
    picture->fileName = u"logo.bmp";
    picture->pixelWidth = picture->pixelHeight = 2;
    picture->resolution = 300;
    picture->hasBookmark = 1;
    picture->bookmarkTitle = u"Company logo";
    picture->bookmarkLevel = 1;
    doc.DataSettings.dataFileName = u"people.csv";
    return SaveDesignFile(doc, path);
}

class ImageBookmarkBatch : public AppFixture {};

// Two data records on a one-page form give two pages, so the bookmark has to appear twice.
TEST_F(ImageBookmarkBatch, EachPlacedImageAddsItsOutlineEntry)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
    // The option bit is ORed in, which leaves the other preferences in that word as they were. It
    // is set before the card is written, because writing it looks up a font by name.
    workspace.m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    ASSERT_TRUE(WriteBookmarkedCard(workspace, Wide("user/Forms/Card.dtd")));
    WriteFile("user/Images/logo.bmp", BookmarkedBmp());
    WriteFile("user/Data/people.csv", "NAME\r\nAnn Lee\r\nBob Kay\r\n");
    WriteFile("user/Forms/Job.hvj", "// Job Setup File\n\nFORMS={Card.dtd,}\n\nDATA={NAME=people.csv,"
                                    "DATATYPE=DELIMITED,LINELENGTH=500,DELIM=0,TEXTQUAL=NONE}\n\nADVANCE=NO\n"
                                    "DUPLEX=SIMPLEX\n");
    // The answer is queued before the batch starts, since the batch runs to its end inside the
    // next call.
    host_.AnswerMessageBox(IDOK);
    const PdfBatchResult result = CreatePdfOfFile(frame, Wide("user/Forms/Job.hvj"));
    std::string runLog;
    for (const CString& line : result.runErrors)
        runLog += platform::Utf16ToUtf8(line) + "\n";
    // Checked ahead of the outline, so that a run error is reported in its own words and not just
    // as a missing bookmark.
    EXPECT_EQ(runLog, "");
    ASSERT_TRUE(result.pdf);
    const std::string outline =
        pdftest::RunCommand("qpdf --json --json-key=outlines " + pdftest::Quote(platform::Utf16ToUtf8(*result.pdf)))
            .output;
    // One entry on each record's page, in page order.
    const size_t first = outline.find("\"title\": \"Company logo\"");
    ASSERT_NE(first, std::string::npos) << outline;
    // Starting one character past the first match keeps the search from finding the same entry
    // again. The third search has to fail, which makes the count exactly two.
    const size_t second = outline.find("\"title\": \"Company logo\"", first + 1);
    ASSERT_NE(second, std::string::npos) << outline;
    EXPECT_EQ(outline.find("\"title\": \"Company logo\"", second + 1), std::string::npos) << outline;
    const size_t page1 = outline.find("\"destpageposfrom1\": 1");
    const size_t page2 = outline.find("\"destpageposfrom1\": 2");
    ASSERT_NE(page1, std::string::npos) << outline;
    ASSERT_NE(page2, std::string::npos) << outline;
    // Positions in the JSON text stand for outline order: the entry leading to page 1 is listed
    // before the one for page 2.
    EXPECT_LT(page1, page2);
    app_.ExitInstance();
}

}  // namespace
