// Create PDF headless over one form per barcode face, on a machine without
// the barcode fonts: the form's data box takes the face like any font, the
// run draws the record's value as bars, and each page is rendered and read
// back with zxing-cpp, check digits included. A value the symbology cannot
// carry is a run error under its record and leaves no bars. PDF417 and
// DataMatrix, Aztec and MaxiCode boxes carry ASCII, Latin-1 and other
// Unicode text whole.
#include <gtest/gtest.h>

#ifdef TORVANIS_HAVE_ZXING
// Defined ahead of the ZXing header so that text() gives UTF-8 in a std::string, the form in which
// the expected values are written.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "TestPaths.h"
#include "app/CMainFrame.h"
#include "app/PdfBatch.h"
#include "commands/ResolveStyledFont.h"
#include "data/DataBoxMeasure.h"
#include "files/DesignFileIo.h"
#include "model/Code39FullAscii.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "platform/barcode/PostalBarDecoders.h"
#include "platform/pdflib/PdfTestSupport.h"
#include "platform/text/Utf.h"
#include "workspace/Preferences.h"
#include "AppFixture.h"
#include "BatchCardRecords.h"

namespace {

// A value as it stands in the data file and the text the decoder must return, check digit
// included. An empty expected text also counts as one run error in the test.
struct FaceRecord {
    std::u16string value;
    std::string expected;  // "" the record's symbol is refused
};

// 2-D symbols a data box is flagged for, drawn whatever its face.
enum class Matrix { None, Pdf417, DataMatrix, Aztec, MaxiCode };

// One card, job and batch run. The name becomes the file stem and the trace label, and the format
// string is handed to ZXing's own parser, so it must be a name that parser knows. The last two
// members have defaults, so a plain linear face can leave them out.
struct FaceForm {
    const char* name;
    const char16_t* face;
    const char* format;  // as zxing-cpp names it
    std::vector<FaceRecord> records;
    bool fullAscii = false;
    Matrix matrix = Matrix::None;
};

// The expected texts are UTF-8 bytes. A literal is split after an escape when the next character
// is itself a hex digit, as in \xAC followed by 5, because the escape would otherwise swallow it.
const std::vector<FaceRecord> kMatrixRecords = {
    {u"Ann Lee 42", "Ann Lee 42"},
    {u"Zo\u00EB \u00D8rsted", "Zo\xC3\xAB \xC3\x98rsted"},
    {u"\u20AC5 \u2013 \u201CGr\u00F6\u00DFe\u201D", "\xE2\x82\xAC" "5 \xE2\x80\x93 \xE2\x80\x9CGr\xC3\xB6\xC3\x9F" "e\xE2\x80\x9D"},
};

// For one face the data decides the symbol: WASP UPC EAN JAN gives EAN-13 for 12 digits, EAN-8 for
// 7 and Code 128 for the value in parentheses. Missing check digits are added: 590123412345 sums
// to 17 + 3 * 22 = 83, so 7 follows. The 13-digit value ending in 0 contradicts that digit and is
// refused. Lower case is refused in Code 39 unless the full ASCII flag is set.
const std::vector<FaceForm> kFaceForms = {
    {"Code128", u"WASP 128 M", "Code128",
     {{u"ABC-123 xyz", "ABC-123 xyz"}, {u"Gr\u00FC\u00DFe", "Gr\xC3\xBC\xC3\x9F" "e"}, {u"\u20AC5", ""}}},
    {"Code39", u"WASP 39 M", "Code39", {{u"CODE-39 TEST", "CODE-39 TEST"}, {u"abc", ""}, {u"Order #a-12", ""}}},
    {"Code39FullAscii", u"WASP 39 M", "Code39", {{u"Mixed case #1", "Mixed case #1"}}, true},
    {"Code93", u"WASP 93 M", "Code93", {{u"CODE 93", "CODE 93"}}},
    {"Codabar", u"WASP CODABAR M", "Codabar", {{u"40156", "40156"}}},
    {"Interleaved2of5", u"WASP I2of5 M", "ITF", {{u"1234567890", "1234567890"}}},
    {"Ean13", u"WASP UPC EAN JAN", "EAN13", {{u"590123412345", "5901234123457"}, {u"5901234123450", ""}}},
    {"Ean8", u"WASP UPC EAN JAN", "EAN8", {{u"9638507", "96385074"}}},
    {"Gs1_128", u"WASP UPC EAN JAN", "Code128", {{u"(01)09501101530003", "0109501101530003"}}},
    {"UpcA", u"WASP UPC", "UPCA", {{u"03600029145", "036000291452"}}},
    {"Logmars", u"WASP LOGMARS M", "Code39", {{u"LOG-1", "LOG-1"}, {u"log", ""}}},
    {"Pdf417", u"Liberation Sans", "PDF417", kMatrixRecords, false, Matrix::Pdf417},
    {"DataMatrix", u"Liberation Sans", "DataMatrix", kMatrixRecords, false, Matrix::DataMatrix},
    {"Aztec", u"Liberation Sans", "Aztec", kMatrixRecords, false, Matrix::Aztec},
    {"MaxiCode", u"Liberation Sans", "MaxiCode", kMatrixRecords, false, Matrix::MaxiCode},
};

// Writes a card with a single data box in the form's face, showing the VALUE field. Returns false
// if the face cannot be resolved or the design cannot be saved.
bool WriteFaceCard(Workspace& workspace, const FaceForm& form, const CString& path)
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
    FontStyleRequest style;
    style.pointSize = 1200;
    const ResolvedFont font = ResolveStyledFont(doc, form.face, style, 0, 0);
    // A fallback font counts as failure too: the box would then carry some other face, and the run
    // would no longer test the symbology named in the table.
    if (font.number < 1 || font.fallback)
        return false;
    CFormDataBox* box = doc.AddNewDataBox(0);
    // A matrix symbol keeps a quiet zone on the page.
    const int32_t inset = form.matrix == Matrix::None ? 60 : 200;
    box->x = batchcard::Dots(inset);
    box->y = batchcard::Dots(inset);
    box->boxWidth = batchcard::Dots(900);
    box->boxHeight = batchcard::Dots(150);
    box->fieldReference = u"$$VALUE.";
    box->runs.Add(batchcard::Run(box->fieldReference, font.number));
    SetCode39FullAscii(*box, form.fullAscii);
    // The flags all come from one enum value, so at most one 2-D symbol is switched on; with
    // Matrix::None the face alone decides what is drawn.
    box->pdf417 = form.matrix == Matrix::Pdf417;
    box->dataMatrix = form.matrix == Matrix::DataMatrix;
    if (box->dataMatrix)
        box->dataMatrixScale = 200;
    box->aztec = form.matrix == Matrix::Aztec;
    if (box->aztec)
        box->aztecScale = 200;
    box->maxiCode = form.matrix == Matrix::MaxiCode;
    if (box->maxiCode)
        box->maxiCodeMode = 4;
    MeasureDataBox(doc, *box, false, false);
    // Must be the name that the job file gives under NAME.
    doc.DataSettings.dataFileName = u"values.csv";
    return SaveDesignFile(doc, path);
}

#ifdef TORVANIS_HAVE_ZXING
// The image cut to its dark pixels and a margin: a small matrix symbol is
// lost on a large blank page, and a MaxiCode is read only as a pure symbol.
postal::GreyImage InkOnly(const postal::GreyImage& page, int margin)
{
    // The bounds start inside out, so the first dark pixel sets all four, and right stays at -1 if
    // there is none.
    int left = page.width, top = page.height, right = -1, bottom = -1;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.pixels[static_cast<size_t>(y) * page.width + x] < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // A blank page has no bounds to cut to; going on would give a negative size. The caller gets
    // the whole page, in which no symbol is found.
    if (right < 0)
        return page;
    // The margin stops at the page edges. On a page 2100 pixels wide, ink from 400 to 999 with a
    // margin of 60 gives columns 340 to 1059, a width of 720.
    left = std::max(0, left - margin);
    top = std::max(0, top - margin);
    right = std::min(page.width - 1, right + margin);
    bottom = std::min(page.height - 1, bottom + margin);
    postal::GreyImage cut;
    cut.width = right - left + 1;
    cut.height = bottom - top + 1;
    for (int y = top; y <= bottom; ++y) {
        const auto row = page.pixels.begin() + static_cast<std::ptrdiff_t>(y) * page.width;
        // Right is the last column kept, and the end of an iterator range is one past it, hence
        // the + 1.
        cut.pixels.insert(cut.pixels.end(), row + left, row + right + 1);
    }
    return cut;
}

// The page at 600 dpi, read as the form's symbology.
std::string ReadTopOfPage(const std::string& pdf, int page, const std::string& base, const char* format, bool matrix)
{
    const std::string side = matrix ? " -W 2100 -H 1500 " : " -W 2100 -H 1200 ";
    const std::string number = std::to_string(page);
    pdftest::RunCommand("pdftoppm -r 600 -gray -singlefile -f " + number + " -l " + number +
                        " -x 0 -y 0" + side + pdftest::Quote(pdf) + " " + pdftest::Quote(base));
    const auto rendered = postal::ReadPgm(base + ".pgm");
    // A failed render must not look like a refused record: that one is expected to read as an
    // empty string, so a distinct text is returned here.
    if (!rendered)
        return "(no page)";
    const bool pure = std::string_view(format) == "MaxiCode";
    const postal::GreyImage image = matrix ? InkOnly(*rendered, 60) : *rendered;
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormatFromString(format));
    hints.setTryHarder(true);
    // Code 39 writes full ASCII characters as pairs of its basic ones; this hint has the decoder
    // join them again, so that "Mixed case #1" comes back as typed.
    hints.setTryCode39ExtendedMode(true);
    // Pure mode expects an image holding the symbol and little else, which the cut made by InkOnly
    // provides for MaxiCode.
    hints.setIsPure(pure);
    const auto result =
        ZXing::ReadBarcode({image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum}, hints);
    if (!result.isValid())
        return "";
    return result.text();
}
#endif

class BarcodeFacesBatch : public AppFixture {};

TEST_F(BarcodeFacesBatch, EveryFaceReadsBackAsItsDataWithoutItsFont)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    Workspace& workspace = frame.m_Workspace;
    workspace.PDFLibraryPath = platform::Utf8ToUtf16(testpaths::PdfModulePath());
    workspace.m_Preferences.OptionWords[0] |= Preferences::kSystemFonts;
    // The forms share values.csv, which is rewritten on each pass, so a form's batch has to finish
    // before the next pass begins. Design and job files have their own names.
    for (const FaceForm& form : kFaceForms) {
        SCOPED_TRACE(form.name);
        const std::string stem = std::string("user/Forms/") + form.name;
        ASSERT_TRUE(WriteFaceCard(workspace, form, Wide(stem + ".dtd")));
        std::string csv = "\xEF\xBB\xBFVALUE\r\n";
        int refused = 0;
        for (const FaceRecord& r : form.records) {
            csv += platform::Utf16ToUtf8(r.value) + "\r\n";
            // Each refused value must give exactly one run error. The Code39 form has two empty
            // expectations among its three records, so its run must report 2.
            refused += r.expected.empty() ? 1 : 0;
        }
        WriteFile("user/Data/values.csv", csv);
        WriteFile(stem + ".hvj", std::string("// Job Setup File\n\nFORMS={") + form.name +
                                     ".dtd,}\n\nDATA={NAME=values.csv,DATATYPE=DELIMITED,LINELENGTH=500,DELIM=0,"
                                     "TEXTQUAL=NONE}\n\nADVANCE=NO\nDUPLEX=SIMPLEX\n\n");
        // The host needs one queued answer for every batch run, so this belongs inside the loop.
        host_.AnswerMessageBox(IDOK);
        const PdfBatchResult run = CreatePdfOfFile(frame, Wide(stem + ".hvj"));
        ASSERT_TRUE(run.pdf);
        std::string runLog;
        for (const CString& line : run.runErrors)
            runLog += platform::Utf16ToUtf8(line) + "\n";
        EXPECT_EQ(run.runErrorCount, refused) << runLog;
#ifdef TORVANIS_HAVE_ZXING
        const std::string pdf = platform::Utf16ToUtf8(*run.pdf);
        // A refused record still takes up its page, so record and page numbers stay in step, and
        // reading that page must give an empty string.
        for (size_t i = 0; i < form.records.size(); ++i)
            EXPECT_EQ(ReadTopOfPage(pdf, static_cast<int>(i) + 1, Path("page"), form.format, form.matrix != Matrix::None),
                      form.records[i].expected)
                << "record " << i + 1;
#endif
    }
    app_.ExitInstance();
}

}  // namespace
