// Image objects whose files are read through a converter (PCX through
// GraphicsMagick, Photoshop through FreeImage): the Welcome Menu's Create PDF
// batch places their pixels as it places any picture. Read back with
// pdfimages.
#include <gtest/gtest.h>

#include <string>

#include "app/CMainFrame.h"
#include "app/PdfBatch.h"
#include "commands/ResolveStyledFont.h"
#include "files/DesignFileIo.h"
#include "model/CDravikDoc.h"
#include "model/CFormImage.h"
#include "platform/pdflib/PdfTestSupport.h"
#include "platform/text/Utf.h"
#include "workspace/Preferences.h"
#include "AppFixture.h"
#include "BatchCardRecords.h"

namespace {

// 2 x 1, red then blue, 24 bits in three run-length coded planes.
std::string ConvertedBatchPcx()
{
    // The header is 128 bytes, zero wherever nothing is set below. The pixel data is given with
    // its length, 8, because it contains zero bytes and a plain C string would end at the first of
    // them.
    std::string out(128, '\0');
    out[0] = 0x0A, out[1] = 5, out[2] = 1, out[3] = 8;
    out[8] = 1;
    out[12] = 44, out[13] = 1, out[14] = 44, out[15] = 1;
    out[65] = 3, out[66] = 2, out[68] = 1;
    return out + std::string("\xC1\xFF\x00\x00\x00\x00\xC1\xFF", 8);
}

// 2 x 1 RGB, raw planes: red then blue.
std::string ConvertedBatchPsd()
{
    // Each literal carries an explicit length for the same reason: the embedded zeros belong to
    // the file.
    return std::string("8BPS\0\1\0\0\0\0\0\0\0\3\0\0\0\1\0\0\0\2\0\x08\0\3", 26) + std::string(14, '\0') +
           std::string("\xFF\0\0\0\0\xFF", 6);
}

// Writes a card whose one object is the picture; it uses no data file.
bool WriteConvertedImageCard(Workspace& workspace, const CString& path, const CString& image)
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
    picture->xPos = batchcard::Dots(100);
    picture->yPos = batchcard::Dots(100);
    // A bare name without a folder. The test puts the file into user/Images, where the batch has
    // to find it.
    picture->fileName = image;
    // The size must agree with the 2 x 1 pictures built above, which is also the size looked for
    // in the finished PDF.
    picture->pixelWidth = 2;
    picture->pixelHeight = 1;
    picture->resolution = 300;
    return SaveDesignFile(doc, path);
}

struct ConvertedImageCase {
    const char* name;
    const char* file;
    std::string bytes;
};

// Joins the application fixture with a test parameter, so each picture kind runs in a freshly
// built application.
class ConvertedImageBatch : public AppFixture, public ::testing::WithParamInterface<ConvertedImageCase> {};

TEST_P(ConvertedImageBatch, PlacesThePicture)
{
    const ConvertedImageCase& row = GetParam();
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(TORVANIS_PDF_MODULE_PATH);
    ASSERT_TRUE(WriteConvertedImageCard(workspace, Wide("user/Forms/Card.dtd"), platform::Utf8ToUtf16(row.file)));
    // The picture is written after the design that names it; it has to be there when the batch
    // runs.
    WriteFile(std::string("user/Images/") + row.file, row.bytes);
    host_.AnswerMessageBox(IDOK);
    // The design file is passed directly, without a job file around it.
    const PdfBatchResult result = CreatePdfOfFile(frame, Wide("user/Forms/Card.dtd"));
    std::string runLog;
    for (const CString& line : result.runErrors)
        runLog += platform::Utf16ToUtf8(line) + "\n";
    // Comparing the joined lines with an empty string, instead of checking a count, prints the
    // errors themselves on failure.
    EXPECT_EQ(runLog, "");
    ASSERT_TRUE(result.pdf);
    const std::string images =
        pdftest::RunCommand("pdfimages -list " + pdftest::Quote(platform::Utf16ToUtf8(*result.pdf))).output;
    // The header, its rule, and one image of 2 x 1 pixels.
    EXPECT_NE(images.find("image       2     1"), std::string::npos) << images;
    app_.ExitInstance();
}

INSTANTIATE_TEST_SUITE_P(Kinds, ConvertedImageBatch,
                         ::testing::Values(ConvertedImageCase{"Pcx", "logo.pcx", ConvertedBatchPcx()},
                                           ConvertedImageCase{"Psd", "logo.psd", ConvertedBatchPsd()}),
                         [](const ::testing::TestParamInfo<ConvertedImageCase>& info) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
