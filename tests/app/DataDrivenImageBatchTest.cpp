// Create PDF headless over a card whose image takes its file name from a
// data field: each record's page shows that record's image.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "TestPaths.h"
#include "app/CMainFrame.h"
#include "app/PdfBatch.h"
#include "files/DesignFileIo.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "platform/pdflib/PdfTestSupport.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "workspace/Preferences.h"
#include "AppFixture.h"
#include "BatchCardRecords.h"

namespace {

constexpr int kDataDrivenImagePixels = 100;

// A 24-bit BMP of one colour.
std::string SolidBmp(uint8_t red, uint8_t green, uint8_t blue)
{
    const int side = kDataDrivenImagePixels;
    const uint32_t row = side * 3;  // a multiple of four
    const uint32_t size = 54 + row * side;
    std::string bmp(54, '\0');
    const auto put = [&bmp](size_t at, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp[at + static_cast<size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put(2, size, 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, side, 4);
    put(22, side, 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, row * side, 4);
    for (int i = 0; i < side * side; ++i)
        bmp += std::string{static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
    return bmp;
}

bool WriteImageCard(Workspace& workspace, const CString& path, bool byReference)
{
    CDravikDoc doc;
    doc.InitDefaults(&workspace, 1);
    doc.PageSetup.pageWidth = batchcard::Dots(batchcard::kWidthDots);
    doc.PageSetup.pageHeight = batchcard::Dots(batchcard::kHeightDots);
    doc.PageSetup.pageWidthDots = doc.PageWidthDots = batchcard::kWidthDots;
    doc.PageSetup.pageHeightDots = doc.PageHeightDots = batchcard::kHeightDots;
    doc.PageWidth = batchcard::kWidthDots * 1000;
    doc.PageHeight = batchcard::kHeightDots * 1000;
    doc.SetOrientation(0);
    doc.PageSetup.SetOrientation(0);
    CFormImage* picture = doc.AddNewImage(0);
    picture->xPos = batchcard::Dots(300);
    picture->yPos = batchcard::Dots(150);
    // Named by the data file's first field; the design shows the first record's image.
    picture->fileName = u"red.bmp";
    picture->imageName = u"PHOTO";
    picture->dataDriven = 1;
    picture->dataFieldIndex = 0;
    if (byReference) {
        picture->fileName = u"$$PHOTO.";
        picture->imageName = u"$$PHOTO.";
        picture->dataDriven = 0;
    }
    picture->pixelWidth = picture->pixelHeight = kDataDrivenImagePixels;
    picture->resolution = 300;
    doc.DataSettings.dataFileName = u"photos.csv";
    return SaveDesignFile(doc, path);
}

// The colour of the page's pixel at (x, y) dots, rendered at 300 dpi, as
// "red green blue".
std::string PixelAt(const std::string& pdf, int page, int x, int y)
{
    const std::string number = std::to_string(page);
    std::istringstream bytes(pdftest::RunCommand("pdftoppm -r 300 -f " + number + " -l " + number + " -x " +
                                                 std::to_string(x) + " -y " + std::to_string(y) +
                                                 " -W 1 -H 1 -singlefile " + pdftest::Quote(pdf) +
                                                 " | tail -c 3 | od -An -tu1")
                                 .output);
    int red = -1, green = -1, blue = -1;
    bytes >> red >> green >> blue;
    return std::to_string(red) + " " + std::to_string(green) + " " + std::to_string(blue);
}

class DataDrivenImageBatch : public AppFixture {};

// The card is saved before its data is open, so the form keeps the field's
// name but no field number. The second form names its file by a field
// reference without the data-driven switch.
TEST_F(DataDrivenImageBatch, EachRecordsPageShowsTheImageItsFieldNames)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
    WriteFile("user/Images/red.bmp", SolidBmp(255, 0, 0));
    WriteFile("user/Images/blue.bmp", SolidBmp(0, 0, 255));
    WriteFile("user/Data/photos.csv", "PHOTO\r\nred.bmp\r\nblue.bmp\r\nred.bmp\r\n");
    for (const bool byReference : {false, true}) {
        SCOPED_TRACE(byReference ? "file name holds a field reference" : "data-driven");
        const std::string name = byReference ? "Reference" : "Field";
        ASSERT_TRUE(WriteImageCard(workspace, Wide("user/Forms/" + name + ".dtd"), byReference));
        WriteFile("user/Forms/" + name + ".hvj", "// Job Setup File\n\nFORMS={" + name +
                                                     ".dtd,}\n\nDATA={NAME=photos.csv,"
                                                     "DATATYPE=DELIMITED,LINELENGTH=500,DELIM=0,TEXTQUAL=NONE}\n\n"
                                                     "ADVANCE=NO\nDUPLEX=SIMPLEX\n\n");
        host_.AnswerMessageBox(IDOK);
        const PdfBatchResult run = CreatePdfOfFile(frame, Wide("user/Forms/" + name + ".hvj"));
        ASSERT_TRUE(run.pdf);
        std::string runLog;
        for (const CString& line : run.runErrors)
            runLog += platform::Utf16ToUtf8(line) + "\n";
        EXPECT_EQ(run.runErrorCount, 0) << runLog;
        const std::string pdf = platform::Utf16ToUtf8(*run.pdf);
        // The middle of the image's box, and a place beside it that stays white.
        const char* expected[] = {"255 0 0", "0 0 255", "255 0 0"};
        for (int page = 1; page <= 3; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            EXPECT_EQ(PixelAt(pdf, page, 350, 200), expected[page - 1]);
            EXPECT_EQ(PixelAt(pdf, page, 150, 200), "255 255 255");
        }
    }
    app_.ExitInstance();
}

}  // namespace
