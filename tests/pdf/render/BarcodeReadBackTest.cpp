// Every symbology the program offers, drawn through the real module as the
// output run draws it (barcode faces without their font installed), the
// page rendered with pdftoppm and each symbol read back by independent
// readers: zxing-cpp, zbarimg where it reads the symbology, and the postal
// decoders for Intelligent Mail and POSTNET. Data that a symbology cannot
// carry is an error in the run's list and leaves the page blank.
#include <gmock/gmock.h>

#ifdef TORVANIS_HAVE_ZXING
// Must stand before the zxing-cpp header, where it makes text() return UTF-8 in a std::string.
// ReadWithZXing returns that string directly.
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

#include <algorithm>
#include <optional>
#include <string>

#include "TextFixture.h"
#include "LibraryPage.h"
#include "model/Code39FullAscii.h"
#include "model/CFormText.h"
#include "platform/barcode/PostalBarDecoders.h"
#include "platform/text/Utf.h"

namespace {

// The order is used by CaseName, which takes the value as an index into its table of names. A new
// drawer must be added in both places at the same position.
enum class Drawer { Face, LibraryQR, EncodedQR, MaxiCode, Aztec, Pdf417, DataMatrix, IntelligentMail };
enum class Postal { None, IntelligentMail, Postnet };

// One symbol to draw and what the readers should make of it. The two format strings must be "" and
// not null when unused, because the test looks at their first character. A case with an expected
// text but no reader, like MSI, is checked for being drawn without an error.
struct ReadBackCase {
    // Null for the generated 2-D cases, whose names CaseName puts together from the drawer and the
    // text.
    const char* name;
    Drawer drawer;
    const char16_t* face;  // the barcode face of a Face drawer
    std::u16string data;
    const char* zxing;     // the format zxing-cpp reads it as, "" none
    const char* zbar;      // the symbol type zbarimg names, "" none
    std::string expected;  // the decoded text (UTF-8); "" an error and no symbol
    Postal postal = Postal::None;
    std::u16string routing = {};
    bool fullAscii = false;
};

const std::u16string kAscii = u"Ann Lee 42";
// The accented letters here lie below U+0100 and fit one Latin-1 byte each. kUnicode goes beyond
// that range with the euro sign, the dash and the curly quotes.
const std::u16string kLatin1 = u"Zo\u00EB \u00D8rsted, M\u00FCller";
const std::u16string kUnicode = u"\u20AC5 \u2013 \u201CGr\u00F6\u00DFe\u201D";

std::string Utf8(const std::u16string& text) { return platform::Utf16ToUtf8(text); }

std::vector<ReadBackCase> Cases()
{
    std::vector<ReadBackCase> cases;
    const struct {
        const char* name;
        Drawer drawer;
        const char* zxing;
        const char* zbar;
    } matrices[] = {
        {"LibraryQR", Drawer::LibraryQR, "QRCode", "QR-Code"},  {"EncodedQR", Drawer::EncodedQR, "QRCode", "QR-Code"},
        {"MaxiCode", Drawer::MaxiCode, "MaxiCode", ""},         {"Aztec", Drawer::Aztec, "Aztec", ""},
        {"PDF417", Drawer::Pdf417, "PDF417", ""},               {"DataMatrix", Drawer::DataMatrix, "DataMatrix", ""},
    };
    // Three texts for each drawer, added before the face cases. CaseName depends on this: a case's
    // position modulo 3 tells which text it has. The first pair is written with its type because
    // the braces after it give the compiler none to deduce.
    for (const auto& m : matrices)
        for (const auto& [suffix, text] : {std::pair{"Ascii", kAscii}, {"Latin1", kLatin1}, {"Unicode", kUnicode}})
            cases.push_back({nullptr, m.drawer, nullptr, text, m.zxing, m.zbar, Utf8(text)});
    // The data decides what some faces draw: twelve digits in the EAN face give EAN-13, seven give
    // EAN-8, and a bracketed prefix gives a Code 128 symbol without the brackets. Missing check
    // digits are computed: 590123412345 sums to 17 + 3 * 22 = 83, so 7 is added, and the version
    // ending in 0 must be refused. A thirteen-digit UPC number loses its leading zero. The UTF-8
    // literal is split before its last "e", which would otherwise be read as another hex digit.
    const ReadBackCase faces[] = {
        {"Code128", Drawer::Face, u"WASP 128 M", u"ABC-123 xyz", "Code128", "CODE-128", "ABC-123 xyz"},
        {"Code128Latin1", Drawer::Face, u"WASP 128 M", u"Gr\u00FC\u00DFe", "Code128", "", "Gr\xC3\xBC\xC3\x9F" "e"},
        {"Code128Unicode", Drawer::Face, u"WASP 128 M", u"\u20AC5", "", "", ""},
        {"Code39", Drawer::Face, u"WASP 39 M", u"CODE-39 TEST", "Code39", "CODE-39", "CODE-39 TEST"},
        {"Code39LowerCase", Drawer::Face, u"WASP 39 M", u"abc", "", "", ""},
        {"Code39FullAscii", Drawer::Face, u"WASP 39 M", u"Mixed case #1", "Code39", "", "Mixed case #1",
         Postal::None, u"", true},
        {"Code93", Drawer::Face, u"WASP 93 M", u"CODE 93", "Code93", "CODE-93", "CODE 93"},
        {"Codabar", Drawer::Face, u"WASP CODABAR M", u"40156", "Codabar", "", "40156"},
        {"Interleaved2of5", Drawer::Face, u"WASP I2of5 M", u"1234567890", "ITF", "I2/5", "1234567890"},
        {"Ean13CheckDigit", Drawer::Face, u"WASP UPC EAN JAN", u"590123412345", "EAN13", "EAN-13", "5901234123457"},
        {"Ean13Captions", Drawer::Face, u"WASP UPC EAN JAN MC", u"590123412345", "EAN13", "EAN-13", "5901234123457"},
        {"Ean13WrongCheckDigit", Drawer::Face, u"WASP UPC EAN JAN", u"5901234123450", "", "", ""},
        {"Ean8CheckDigit", Drawer::Face, u"WASP UPC EAN JAN", u"9638507", "EAN8", "EAN-8", "96385074"},
        {"UpcA", Drawer::Face, u"WASP UPC", u"0036000291452", "UPCA", "", "036000291452"},
        {"UpcACheckDigit", Drawer::Face, u"WASP UPC", u"03600029145", "UPCA", "", "036000291452"},
        {"Gs1_128", Drawer::Face, u"WASP UPC EAN JAN", u"(01)09501101530003", "Code128", "", "0109501101530003"},
        {"Logmars", Drawer::Face, u"WASP LOGMARS M", u"LOG-1", "Code39", "CODE-39", "LOG-1"},
        // No reader here reads MSI: drawn, and without an error.
        {"Msi", Drawer::Face, u"WASP MSI M", u"1234567", "", "", "1234567"},
        {"MsiLetters", Drawer::Face, u"WASP MSI M", u"12AB", "", "", ""},
        {"Postnet", Drawer::Face, u"WASP POSTNET", u"555511234", "", "", "555511234", Postal::Postnet},
        {"IntelligentMail", Drawer::IntelligentMail, nullptr, u"01234567094987654321", "", "",
         "01234567094987654321-01234567891", Postal::IntelligentMail, u"01234567891"},
        {"IntelligentMailZip5", Drawer::IntelligentMail, nullptr, u"00270123456200800001", "", "",
         "00270123456200800001-12345", Postal::IntelligentMail, u"12345"},
        {"IntelligentMailBadZip", Drawer::IntelligentMail, nullptr, u"01234567094987654321", "", "", "",
         Postal::IntelligentMail, u"123"},
    };
    cases.insert(cases.end(), std::begin(faces), std::end(faces));
    return cases;
}

class BarcodeReadBack : public TextFixture, public ::testing::WithParamInterface<ReadBackCase> {
protected:
    // Draws the case's symbol at one inch from the top-left corner.
    bool Draw(CPDFGenerator& generator, const ReadBackCase& c)
    {
        object_.frameWidth = 750;
        object_.frameHeight = 150;
        // The 2-D drawers that are not given the text directly find it in the object's runs, while
        // DrawTextPiece and the Intelligent Mail call are also handed the characters.
        text_data_record run;
        run.text = c.data;
        object_.runs.Add(run);
        // Font 1 is the case's barcode face; the 2-D pieces ignore it.
        font_record& font = PutFont(1, 20, 40, 30);
        font.pointSize = 1200;
        // Font numbers index this list directly, so two entries are needed for font 1 and entry 0
        // stays empty.
        generator.textRun.fontOutputNames.assign(2, CString());
        generator.textRun.fontOutputNames[1] = c.face != nullptr ? c.face : u"Arial";
        TextPieceRequest request;
        // Positions of a text piece are in thousandths of a dot at 300 dots to the inch: 300 *
        // 1000 is one inch. The drawers called directly below take the same place as 72 points.
        request.x = request.y = 300 * 1000;
        request.fontNumber = 1;
        request.text = &object_;
        CString piece = c.data;
        switch (c.drawer) {
        case Drawer::Face: {
            // Set for each face case, on or off, so that Code 39 takes mixed case only where the
            // case asks for it.
            SetCode39FullAscii(object_, c.fullAscii);
            return generator.DrawTextPiece(request, piece) > 0;
        }
        case Drawer::LibraryQR:
            // A square frame of 300 dots, one inch, replaces the wide one set above for the bar
            // faces.
            object_.frameWidth = object_.frameHeight = 300;
            return generator.DrawLibraryQRCode(0, 0, object_, 72, 72);
        case Drawer::EncodedQR:
            object_.qrScale = 300;
            return generator.DrawQRCodeImage(0, false, object_, 72, 72);
        case Drawer::MaxiCode:
            object_.maxiCodeMode = 4;
            return generator.DrawMaxiCodeImage(0, false, object_, 72, 72);
        case Drawer::Aztec:
            object_.aztecScale = 200;
            return generator.DrawAztecImage(0, false, object_, 72, 72);
        case Drawer::Pdf417:
            // The switch on the object makes DrawTextPiece draw a 2-D symbol instead of text. The
            // result of the call is not used here: whether the symbol came out is judged by the
            // error list and the reader.
            object_.pdf417 = 1;
            generator.DrawTextPiece(request, piece);
            return true;
        case Drawer::DataMatrix:
            object_.dataMatrix = 1;
            object_.dataMatrixScale = 200;
            generator.DrawTextPiece(request, piece);
            return true;
        case Drawer::IntelligentMail:
            // The routing digits travel apart from the tracking digits. The last four numbers
            // place the bars at 72, 72 points in an area of 216 x 12.
            return generator.DrawIntelligentMailBarcode(c.data, c.routing, 0, false, false, false, false, 0, 72, 72,
                                                        216, 12);
        }
        // Reached only for a value outside the enum, since each case above returns.
        return false;
    }

    // The top-left six by three inches of the page at 600 dpi: the longest
    // face symbol, at its modules' width, ends past four inches.
    std::optional<postal::GreyImage> Render(const std::filesystem::path& pdf)
    {
        std::string output;
        const std::string base = Path("page");
        // 3600 x 1800 pixels are six by three inches at 600 dpi. With -singlefile pdftoppm adds no
        // page number, so the image is "page.pgm"; the zbarimg step in the test reads the same
        // file.
        RunRenderCommand("pdftoppm -r 600 -gray -singlefile -x 0 -y 0 -W 3600 -H 1800 '" + pdf.string() + "' '" +
                             base + "'",
                         output);
        return postal::ReadPgm(base + ".pgm");
    }

    CFormText object_;
};

#ifdef TORVANIS_HAVE_ZXING
// The symbol with a light margin around it: the reader's detectors lose a
// small symbol on a large blank page.
postal::GreyImage CropToInk(const postal::GreyImage& image, int margin)
{
    // The box starts inside out, so the first dark pixel sets all four sides. If right is still -1
    // after the loop there was no ink, and the image is returned uncropped.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (image.Dark(x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0)
        return image;
    // The margin is cut off at the image's edges. Right and bottom are inclusive, which is why the
    // sizes below add 1.
    left = std::max(0, left - margin);
    top = std::max(0, top - margin);
    right = std::min(image.width - 1, right + margin);
    bottom = std::min(image.height - 1, bottom + margin);
    postal::GreyImage cropped;
    cropped.width = right - left + 1;
    cropped.height = bottom - top + 1;
    // Rows are copied one at a time because the cropped image is narrower than the source. The row
    // offset is computed in ptrdiff_t so that a large page does not overflow an int.
    for (int y = top; y <= bottom; ++y)
        cropped.pixels.insert(cropped.pixels.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width + left,
                              image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width + right + 1);
    return cropped;
}

std::optional<std::string> ReadWithZXing(const postal::GreyImage& page, const std::string& format)
{
    const postal::GreyImage image = CropToInk(page, 100);
    ZXing::DecodeHints hints;
    // Limited to the expected format, so a symbol that happens to decode as something else does
    // not count as read.
    hints.setFormats(ZXing::BarcodeFormatFromString(format));
    hints.setTryHarder(true);
    // Full ASCII Code 39 spells a lower-case letter as a pair of characters. Without this the
    // reader would return the pairs instead of the text.
    hints.setTryCode39ExtendedMode(true);
    // The MaxiCode reader in zxing-cpp wants an image that holds nothing but the symbol, which the
    // crop provides. The other formats go through the normal detection.
    hints.setIsPure(format == "MaxiCode");
    const auto result =
        ZXing::ReadBarcode({image.pixels.data(), image.width, image.height, ZXing::ImageFormat::Lum}, hints);
    // Nothing read gives an empty optional, which never equals the expected string, so the
    // comparison in the test fails.
    if (!result.isValid())
        return std::nullopt;
    return result.text();
}
#endif

TEST_P(BarcodeReadBack, SymbolReadsBackAsItsData)
{
    // Draws the case, saves and renders the page, and then takes one of two ways. A case without
    // expected text must leave an error and a blank page. The others must add no error and are
    // then read by each reader the case names.
    const ReadBackCase& c = GetParam();
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    CPDFGenerator generator(page.Calls(), doc());
    // A new generator works on the real PDF page, but takes its colours from the fixture's
    // generator.
    generator.formColors = generator_.formColors;
    generator.temporaryFolder = WidePath("");
    // Reporting each font as missing makes the program draw the bars itself, so the result does
    // not depend on the machine's fonts.
    generator.isFontInstalled = [](const CString&) { return false; };
    generator.ResetDrawingState(false);
    // The error list may already hold entries, so it is compared by its length before and after
    // drawing.
    const size_t errorsBefore = RunErrors().size();
    const bool drawn = Draw(generator, c);
    // The page is saved and rendered before the result is judged, because a refused case also has
    // to prove that its page is blank.
    const auto pdf = page.Save("symbol.pdf");
    ASSERT_FALSE(pdf.empty());
    const std::optional<postal::GreyImage> image = Render(pdf);
    ASSERT_TRUE(image);

    if (c.expected.empty()) {
        // Refused: said in the run's error list, and nothing on the page.
        EXPECT_FALSE(drawn);
        EXPECT_GT(RunErrors().size(), errorsBefore);
        // A pixel below 128 counts as ink, the same threshold that InkBox uses.
        EXPECT_TRUE(std::none_of(image->pixels.begin(), image->pixels.end(), [](uint8_t p) { return p < 128; }));
        return;
    }
    EXPECT_TRUE(drawn);
    EXPECT_EQ(RunErrors().size(), errorsBefore) << (RunErrors().empty() ? "" : RunErrors().back());

    // A "-Captions" face prints the human-readable line under the bars.
    if (std::u16string_view(c.face != nullptr ? c.face : u"").ends_with(u" MC")) {
        std::string text;
        // The final "-" sends the text to standard output, where RunRenderCommand can collect it.
        RunRenderCommand("pdftotext '" + pdf.string() + "' -", text);
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
    if (c.postal == Postal::IntelligentMail) {
        // The bars are found in the image, turned into their letters and then decoded. Tracking
        // and routing come back separately and are joined with a hyphen, the form the cases use.
        const auto codes = postal::DecodeIntelligentMail(postal::IntelligentMailLetters(postal::FindBars(*image)));
        ASSERT_TRUE(codes);
        EXPECT_EQ(codes->tracking + "-" + codes->routing, c.expected);
    } else if (c.postal == Postal::Postnet) {
        EXPECT_EQ(postal::DecodePostnet(postal::FindBars(*image)), c.expected);
    }
#ifdef TORVANIS_HAVE_ZXING
    // An empty string means that zxing-cpp does not read this symbology. Without the library this
    // check falls away and the case rests on the others.
    if (*c.zxing) {
        EXPECT_EQ(ReadWithZXing(*image, c.zxing), c.expected) << c.zxing;
    }
#endif
    if (*c.zbar) {
        std::string output;
        // zbarimg is optional: where the shell does not find it, the check is left out rather than
        // failed.
        if (RunRenderCommand("command -v zbarimg", output) == 0) {
            RunRenderCommand("zbarimg -q --nodbus '" + Path("page") + ".pgm' 2>/dev/null", output);
            // zbarimg prints each symbol as its type, a colon and the data. Comparing the whole
            // output also fails when a second symbol is found on the page.
            EXPECT_EQ(output, std::string(c.zbar) + ":" + c.expected + "\n");
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<ReadBackCase>& info)
{
    // Google Test accepts only letters, digits and underscores in these names, and no duplicates,
    // so named cases must keep to that.
    if (info.param.name != nullptr)
        return info.param.name;
    static const char* kDrawers[] = {"Face", "LibraryQR", "EncodedQR", "MaxiCode",
                                     "Aztec", "Pdf417", "DataMatrix", "IntelligentMail"};
    static const char* kTexts[] = {"Ascii", "Latin1", "Unicode"};
    // The generated cases come first and in threes. Case 7, for example, has the drawer MaxiCode
    // and 7 % 3 = 1, so it is called MaxiCodeLatin1.
    return std::string(kDrawers[static_cast<int>(info.param.drawer)]) + kTexts[info.index % 3];
}

INSTANTIATE_TEST_SUITE_P(Symbologies, BarcodeReadBack, ::testing::ValuesIn(Cases()), CaseName);

// A box on the page in points, y down.
struct PageBox {
    // Starts inside out, so that the first ink pixel sets each side. A box without ink keeps right
    // below left, which the caption test uses to notice a page without bars.
    double left = 1e9, top = 1e9, right = -1, bottom = -1;
    double CentreX() const { return (left + right) / 2; }
    double CentreY() const { return (top + bottom) / 2; }
};

// One pixel is taken as one point, which makes the box comparable with the one from pdftotext.
PageBox InkBox(const LibraryPage::Pixels& page)
{
    PageBox box;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.At(x, y) < 128) {
                box.left = std::min<double>(box.left, x);
                box.top = std::min<double>(box.top, y);
                // The far sides take x + 1 and y + 1 because a pixel covers a whole unit: ink in
                // column 10 alone spans 10 to 11.
                box.right = std::max<double>(box.right, x + 1);
                box.bottom = std::max<double>(box.bottom, y + 1);
            }
    return box;
}

// The box pdftotext gives the word `word`; none when it has none.
std::optional<PageBox> WordBox(const std::filesystem::path& pdf, const std::string& word)
{
    std::string html;
    // With -bbox pdftotext writes one element per word, with its corners as attributes in points
    // and y down.
    RunRenderCommand("pdftotext -bbox '" + pdf.string() + "' -", html);
    // The closing tag is part of the search, so a longer word that merely begins with the same
    // digits does not match.
    const size_t at = html.find(">" + word + "</word>");
    if (at == std::string::npos)
        return std::nullopt;
    // Searching backwards finds the opening tag of this very word, so the attributes read below
    // are its own.
    const size_t start = html.rfind("<word", at);
    const auto value = [&](const std::string& name) {
        const size_t p = html.find(name + "=\"", start);
        // Skips the name, the equals sign and the opening quote. stod then stops by itself at the
        // closing quote.
        return std::stod(html.substr(p + name.size() + 2));
    };
    return PageBox{value("xMin"), value("yMin"), value("xMax"), value("yMax")};
}

// Built on the parameterised fixture to share its object_. Its test is a TEST_F and has no
// parameter, so nothing here may call GetParam().
class TurnedBarcodeCaption : public BarcodeReadBack {
protected:
    // The page of EAN-13 bars in `face`, turned by `turns` quarter turns.
    std::filesystem::path DrawTurned(LibraryPage& page, const char16_t* face, int turns, const std::string& name)
    {
        // An empty path stands for each kind of failure: the page not ready, nothing drawn, or
        // whatever Save reports that way. The test asserts on the path.
        if (!page.Ready())
            return {};
        CPDFGenerator generator(page.Calls(), doc());
        generator.formColors = generator_.formColors;
        generator.isFontInstalled = [](const CString&) { return false; };
        generator.ResetDrawingState(false);
        // The fixture's object serves two draws in each turn, so it is brought back to the same
        // state first. The data comes from the piece alone.
        object_.runs.RemoveAll();
        object_.frameWidth = 750;
        object_.frameHeight = 150;
        font_record& font = PutFont(1, 20, 40, 30);
        font.pointSize = 1200;
        generator.textRun.fontOutputNames.assign(2, CString());
        generator.textRun.fontOutputNames[1] = face;
        TextPieceRequest request;
        // Four inches across and five down, which leaves room for the bars and caption to extend
        // in any of the four directions.
        request.x = 1200 * 1000;
        request.y = 1500 * 1000;
        request.fontNumber = 1;
        // The font mode holds the number of clockwise quarter turns.
        request.fontMode = turns;
        request.text = &object_;
        CString piece = u"590123412345";
        if (generator.DrawTextPiece(request, piece) <= 0)
            return {};
        return page.Save(name);
    }
};

TEST_F(TurnedBarcodeCaption, TheHumanReadableLineStandsUnderTheBarsHoweverTheyAreTurned)
{
    // Under the bars in their own frame: below, left, above and right of
    // them on the page for none to three quarter turns clockwise.
    for (int turns = 0; turns < 4; ++turns) {
        SCOPED_TRACE("quarter turns " + std::to_string(turns));
        // Two pages, because the caption would count as ink. The bars are measured on a page
        // without it, and the caption is located by its text on the other, drawn at the same
        // position.
        LibraryPage barsPage, captionPage;
        const auto bare = DrawTurned(barsPage, u"WASP UPC EAN JAN", turns, "bars.pdf");
        ASSERT_FALSE(bare.empty());
        const PageBox bars = InkBox(barsPage.Render(bare));
        // Fails when nothing was drawn, since an untouched box has right = -1 and left = 1e9.
        ASSERT_GT(bars.right, bars.left);
        const auto captioned = DrawTurned(captionPage, u"WASP UPC EAN JAN MC", turns, "caption.pdf");
        ASSERT_FALSE(captioned.empty());
        const std::optional<PageBox> line = WordBox(captioned, "5901234123457");
        ASSERT_TRUE(line);
        // With no turn or a half turn the bars' baseline is horizontal and the centres are
        // compared in x, otherwise in y.
        const bool upright = turns % 2 == 0;
        // Along the bars: centred on them.
        EXPECT_NEAR(upright ? line->CentreX() : line->CentreY(), upright ? bars.CentreX() : bars.CentreY(), 3);
        // Across them: beside the bars' foot, not over them, within a line.
        const double gap = turns == 0 ? line->top - bars.bottom
                         : turns == 1 ? bars.left - line->right
                         : turns == 2 ? bars.top - line->bottom
                                      : line->left - bars.right;
        // The gap is measured outward from the bars' foot, so a negative value means overlap. Up
        // to 1.5 points are allowed, as the word's box follows the font's height rather than its
        // ink.
        EXPECT_GE(gap, -1.5);
        EXPECT_LE(gap, 8);
    }
}

}  // namespace

#ifdef TORVANIS_HAVE_ZXING
// The example card's symbol (0.61 inch, its e-mail address) in every turn,
// read back from the page rendered at the resolutions of proofs and office
// printers: modules of three to five pixels still land on their cells.
TEST(QRCodeReadBack, CardSymbolsReadBackAt150And300Dpi)
{
    const std::string texts[] = {"ada.abbott.00001@example.com", "xavier.lindqvist.49999@example.net"};
    // Each symbol gets a cell of one inch. Its side is 0.61 * 72 = 43.92 points, so an offset of
    // 14 leaves about 14 points of white around it, which readers need to find a QR code.
    constexpr double kCell = 72, kSide = 0.61 * 72;
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    for (int turn = 0; turn < 4; ++turn)
        for (size_t t = 0; t < std::size(texts); ++t) {
            page.Calls().DPLSetFillColor(0, 0, 0);
            const std::u16string text = platform::Utf8ToUtf16(texts[t]);
            // Turns run across the page and texts down it, four columns by two rows. The reading
            // loop below must use the same arrangement.
            ASSERT_EQ(page.Calls().DPLDrawQRCode(turn * kCell + 14, t * kCell + 14, kSide, text.c_str(), 0, turn), 1);
        }
    const auto pdf = page.Save("card-symbols.pdf");
    ASSERT_FALSE(pdf.empty());
    for (const int dpi : {150, 300}) {
        std::string output;
        // Each resolution gets its own image name, so the second rendering does not replace the
        // first.
        const std::string base = (pdf.parent_path() / ("card-symbols-" + std::to_string(dpi))).string();
        // Only the 4 x 2 inches that hold the cells are rendered. At 150 dpi that is 600 x 300
        // pixels.
        ASSERT_EQ(RunRenderCommand("pdftoppm -r " + std::to_string(dpi) + " -gray -singlefile -x 0 -y 0 -W " +
                                       std::to_string(4 * dpi) + " -H " + std::to_string(2 * dpi) + " '" +
                                       pdf.string() + "' '" + base + "'",
                                   output),
                  0)
            << output;
        const std::optional<postal::GreyImage> image = postal::ReadPgm(base + ".pgm");
        ASSERT_TRUE(image);
        for (int turn = 0; turn < 4; ++turn)
            for (size_t t = 0; t < std::size(texts); ++t) {
                postal::GreyImage cell;
                // A cell is one inch, so its side in pixels equals the resolution.
                cell.width = cell.height = dpi;
                for (int y = 0; y < dpi; ++y) {
                    // Start of row y inside the cell. For turn 2 and the second text at 150 dpi,
                    // the cell begins at column 300 and row 150.
                    const auto row = image->pixels.begin() +
                                     static_cast<std::ptrdiff_t>(static_cast<int>(t) * dpi + y) * image->width + turn * dpi;
                    cell.pixels.insert(cell.pixels.end(), row, row + dpi);
                }
                // Each cell is cut out first, so the reader sees one symbol and a failure names
                // its turn. The 100-pixel crop margin is wider than the white border at both
                // resolutions, so the crop stops at the cell's edges.
                EXPECT_EQ(ReadWithZXing(cell, "QRCode"), texts[t]) << dpi << " dpi, turn " << turn;
            }
    }
}
#endif
