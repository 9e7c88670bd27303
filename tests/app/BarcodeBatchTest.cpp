// Create PDF headless over a card whose barcodes take their data from the
// record: a QR Code of a field holding ASCII, Latin-1 and other Unicode
// text, and an Intelligent Mail barcode whose tracking and routing codes are
// two fields. Each page is rendered and its symbols read back; a record
// whose routing code cannot be encoded is in the run's error file with its
// record number, and its page carries no bars.
#include <gtest/gtest.h>

#ifdef TORVANIS_HAVE_ZXING
// Has to stand before the ZXing header: it makes text() return a UTF-8 std::string, which the
// comparison with the record's value relies on.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/CMainFrame.h"
#include "app/PdfBatch.h"
#include "commands/ResolveStyledFont.h"
#include "files/DesignFileIo.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/barcode/PostalBarDecoders.h"
#include "platform/pdflib/PdfTestSupport.h"
#include "platform/text/Utf.h"
#include "workspace/Preferences.h"
#include "AppFixture.h"
#include "BatchCardRecords.h"
#include "TestPaths.h"

namespace {

// Places a box, in dots, that shows one data field. The field name is wrapped as a reference, so
// TRACK becomes $$TRACK., and the same reference is the text of the box's single run. The box is
// returned so that the caller can turn it into a barcode.
CFormDataBox* AddFieldBox(CDravikDoc& doc, int font, int32_t x, int32_t y, int32_t width, int32_t height,
                          std::u16string field)
{
    CFormDataBox* box = doc.AddNewDataBox(0);
    box->x = batchcard::Dots(x);
    box->y = batchcard::Dots(y);
    box->boxWidth = batchcard::Dots(width);
    box->boxHeight = batchcard::Dots(height);
    box->fieldReference = u"$$" + field + u".";
    box->runs.Add(batchcard::Run(box->fieldReference, font));
    return box;
}

// Intelligent Mail along the top, a QR Code below it.
bool WriteBarcodeCard(Workspace& workspace, const CString& path)
{
    CDravikDoc doc;
    doc.InitDefaults(&workspace, 1);
    // The page size is held both in PageSetup and in the document, as dots and as thousandths of a
    // dot: 1050 dots become 1050000. All of them are set, so that the two agree.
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
    const int font = ResolveStyledFont(doc, u"Liberation Sans", style, 0, 0).number;
    // Font numbers count from 1. Without a font there is nothing to set the boxes in, so no design
    // file is written and the caller's assertion stops the test.
    if (font < 1)
        return false;
    CFormDataBox* mail = AddFieldBox(doc, font, 60, 60, 950, 60, u"TRACK");
    mail->usps4State = 1;
    // The routing code is a field reference too, so it changes with each record just as the
    // tracking code does.
    mail->uspsRoutingCode = u"$$ZIP.";
    CFormDataBox* qr = AddFieldBox(doc, font, 60, 240, 300, 300, u"VALUE");
    qr->qrCode = 1;
    qr->qrScale = 200;  // an inch, as the box
    qr->qrVersion = 40;
    doc.DataSettings.dataFileName = u"barcodes.csv";
    return SaveDesignFile(doc, path);
}

// One data row with the codes expected back from its page; mailRefused marks a row whose
// Intelligent Mail barcode must not be drawn.
struct BarcodeRecord {
    std::u16string value;
    std::string tracking;
    std::string zip;
    bool mailRefused = false;
};

// The third row has the tracking code of the first, so its refusal can only come from the routing
// code: 123 has three digits, where 0, 5, 9 or 11 are allowed. Its QR Code is still expected.
const std::vector<BarcodeRecord> kBarcodeRecords = {
    {u"Ann Lee 42", "01234567094987654321", "01234567891"},
    {u"Zo\u00EB \u00D8rsted", "00270123456200800001", "12345"},
    {u"\u20AC5 \u2013 \u201CGr\u00F6\u00DFe\u201D", "01234567094987654321", "123", true},
};

// Renders a full-width strip of one page in grey. Top and height are pixels at 600 dpi, two for
// each dot of the card, so the 1050 dots of its width give the 2100 pixels asked for. With
// -singlefile the output is base.pgm, without a page number, and a later strip with the same base
// replaces it.
std::optional<postal::GreyImage> RenderStrip(const std::string& pdf, int page, int top, int height,
                                             const std::string& base)
{
    const std::string number = std::to_string(page);
    pdftest::RunCommand("pdftoppm -r 600 -gray -singlefile -f " + number + " -l " + number + " -x 0 -y " +
                        std::to_string(top) + " -W 2100 -H " + std::to_string(height) + " " + pdftest::Quote(pdf) +
                        " " + pdftest::Quote(base));
    return postal::ReadPgm(base + ".pgm");
}

class BarcodeBatch : public AppFixture {};

TEST_F(BarcodeBatch, SymbolsOfEveryRecordReadBackAndARefusedOneIsReported)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
    workspace.m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    ASSERT_TRUE(WriteBarcodeCard(workspace, Wide("user/Forms/Card.dtd")));
    // The byte order mark declares the file as UTF-8, which the names outside ASCII need. The
    // header names are the ones the boxes refer to.
    std::string csv = "\xEF\xBB\xBFVALUE,TRACK,ZIP\r\n";
    // Values are joined without quoting, and the job says TEXTQUAL=NONE, so a record added here
    // must not contain a comma or a line break.
    for (const BarcodeRecord& r : kBarcodeRecords)
        csv += platform::Utf16ToUtf8(r.value) + "," + r.tracking + "," + r.zip + "\r\n";
    WriteFile("user/Data/barcodes.csv", csv);
    WriteFile("user/Forms/Job.hvj", "// Job Setup File\n\nFORMS={Card.dtd,}\n\nDATA={NAME=barcodes.csv,"
                                    "DATATYPE=DELIMITED,LINELENGTH=500,DELIM=0,TEXTQUAL=NONE}\n\n"
                                    "ADVANCE=NO\nDUPLEX=SIMPLEX\n\n");
    host_.AnswerMessageBox(IDOK);
    const PdfBatchResult run = CreatePdfOfFile(frame, Wide("user/Forms/Job.hvj"));
    const std::optional<CString>& pdf = run.pdf;
    ASSERT_TRUE(pdf);
    const std::string file = platform::Utf16ToUtf8(*pdf);

    for (size_t i = 0; i < kBarcodeRecords.size(); ++i) {
        const BarcodeRecord& record = kBarcodeRecords[i];
        SCOPED_TRACE("record " + std::to_string(i + 1));
        // Each record fills one page, so index 0 is page 1. The bars start at dot 60, which is
        // pixel 120, and end near pixel 204; the strip from 60 to 240 leaves white on both sides.
        const int page = static_cast<int>(i) + 1;
        // The bars lie a fifth of an inch down, 0.14 inch tall.
        const auto mail = RenderStrip(file, page, 60, 180, Path("mail"));
        ASSERT_TRUE(mail);
        const auto bars = postal::FindBars(*mail);
        if (record.mailRefused) {
            EXPECT_TRUE(bars.empty());
        } else {
            const auto codes = postal::DecodeIntelligentMail(postal::IntelligentMailLetters(bars));
            ASSERT_TRUE(codes) << postal::IntelligentMailLetters(bars);
            EXPECT_EQ(codes->tracking, record.tracking);
            EXPECT_EQ(codes->routing, record.zip);
        }
#ifdef TORVANIS_HAVE_ZXING
        // The QR box starts at dot 240, pixel 480, so a strip from pixel 300 has blank paper above
        // the symbol and begins below the mail bars.
        const auto symbol = RenderStrip(file, page, 300, 1000, Path("qr"));
        ASSERT_TRUE(symbol);
        ZXing::DecodeHints hints;
        hints.setFormats(ZXing::BarcodeFormat::QRCode);
        const auto result =
            ZXing::ReadBarcode({symbol->pixels.data(), symbol->width, symbol->height, ZXing::ImageFormat::Lum}, hints);
        ASSERT_TRUE(result.isValid());
        EXPECT_EQ(result.text(), platform::Utf16ToUtf8(record.value));
#endif
    }

    // The refusal, with the record it arose for, in the run's error file.
    std::string errors;
    // The search covers the whole test root and joins what it finds, so the test does not depend
    // on the error file's name or folder.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_))
        if (entry.path().extension() == ".err") {
            std::ostringstream text;
            text << std::ifstream(entry.path()).rdbuf();
            errors += text.str();
        }
    EXPECT_NE(errors.find("Data#:3  Intelligent Mail barcode Routing/Zip code (123) must be 0, 5, 9 or 11 digits in "
                          "length; barcode not produced"),
              std::string::npos)
        << errors;
    // The space after the 1 keeps the search from matching a longer record number such as 10.
    EXPECT_EQ(errors.find("Data#:1 "), std::string::npos) << errors;
    // The batch hands the same refusal on to its caller.
    EXPECT_EQ(run.runErrorCount, 1);
    app_.ExitInstance();
}

}  // namespace
