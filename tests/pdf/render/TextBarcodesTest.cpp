// Texts that are barcodes reach the barcode drawers: library symbols for
// pieces, Intelligent Mail bars, library barcodes for barcode faces.
#include <gmock/gmock.h>

#include <algorithm>

#include "TextFixture.h"
#include "model/Code39FullAscii.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::SizeIs;

namespace {

class TextBarcodes : public TextFixture {
protected:
    TextBarcodes()
    {
        PutFont(1, 20, 40, 30);
        generator_.textRun.fontOutputNames.assign(2, CString());
        generator_.textRun.fontOutputNames[1] = u"Arial";
        object_.frameWidth = 200;
        object_.frameHeight = 100;
    }
    int32_t Draw(const std::u16string& text)
    {
        TextPieceRequest request;
        request.x = 100000;  // 24 points
        request.y = 200000;  // 48 points
        request.fontNumber = 1;
        request.text = &object_;
        CString piece = text;
        return generator_.DrawTextPiece(request, piece);
    }
    CFormText object_;
};

TEST_F(TextBarcodes, PDF417AndDataMatrixPiecesAreDrawnAsLibrarySymbols)
{
    object_.pdf417 = 1;
    EXPECT_EQ(Draw(u"ABC"), -1);
    EXPECT_THAT(pdf_.Named("DPLDrawPDF417Symbol"), ElementsAre("DPLDrawPDF417Symbol ABC 0 24 48"));

    // Fixed rows and columns, an error level and the aspect ratio; turned
    // upside down the symbol starts a width left and a height up.
    pdf_.Clear();
    object_.pdf417Columns = 4;
    object_.pdf417ErrorLevel = 2;
    object_.pdf417WidthAspect = 2;
    object_.pdf417HeightAspect = 3;
    object_.fontOrientation = 2;
    Draw(u"ABC");
    EXPECT_THAT(pdf_.Named("DPLDrawPDF417SymbolEx"), ElementsAre("DPLDrawPDF417SymbolEx ABC 2 4 0 2 -24 24 2 1.5"));

    pdf_.Clear();
    object_ = CFormText{};
    object_.frameWidth = 200;
    object_.frameHeight = 100;
    object_.dataMatrix = 1;
    object_.dataMatrixScale = 200;  // 10-dot modules
    const struct {
        int orientation;
        const char* call;
    } cases[] = {
        {0, "DPLDrawModuleSymbol DM DataMatrix 0 16.8 40.8 2.4"},
        {1, "DPLDrawModuleSymbol DM DataMatrix 3 -31.2 40.8 2.4"},
        {2, "DPLDrawModuleSymbol DM DataMatrix 2 -31.2 16.8 2.4"},
        {3, "DPLDrawModuleSymbol DM DataMatrix 1 16.8 16.8 2.4"},
    };
    for (const auto& c : cases) {
        object_.fontOrientation = c.orientation;
        pdf_.Clear();
        Draw(u"DM");
        EXPECT_THAT(pdf_.Named("DPLDrawModuleSymbol"), ElementsAre(c.call)) << c.orientation;
    }
    EXPECT_THAT(pdf_.Named("DPLDrawText"), IsEmpty());
    EXPECT_EQ(generator_.drawnObjects, 6);
}

TEST_F(TextBarcodes, IntelligentMailPiecesAreDrawnAsBars)
{
    object_.usps4State = 1;
    object_.usps65 = 1;
    const std::u16string bars = u"ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT";
    ASSERT_EQ(bars.size(), 65u);
    EXPECT_EQ(Draw(bars), -1);
    EXPECT_THAT(pdf_.Named("DPLDrawLine"), SizeIs(65));
    EXPECT_THAT(pdf_.Named("DPLDrawText"), IsEmpty());
}

TEST_F(TextBarcodes, BarcodeFacesAreLibraryBarcodesUnlessFontBased)
{
    font_record& r = PutFont(1, 20, 40, 30);
    r.pointSize = 1200;
    generator_.textRun.fontOutputNames[1] = u"WASP 128";
    // Ten characters of Code 128 at 12 points: 321 dots long.
    EXPECT_EQ(Draw(u"0123456789"), 321);
    EXPECT_THAT(pdf_.Named("DPLDrawBarcode"), ElementsAre("DPLDrawBarcode 0123456789 3 32.4 48 77.04 24"));
    EXPECT_THAT(pdf_.Named("DPLDrawText"), IsEmpty());

    // An installed barcode font draws the piece as text when the library
    // refuses it or font-based barcodes are asked for; without the font the
    // bars are drawn anyway, and a refused piece is an error, never text.
    const struct {
        bool installed, fontBased;
        int answer;
        size_t texts, barcodes;
        bool error;
    } cases[] = {
        {true, false, 0, 1, 1, false}, {true, true, 1, 1, 0, false},
        {false, true, 1, 0, 1, false}, {false, false, 0, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.installed << c.fontBased << c.answer);
        pdf_.Clear();
        generator_.isFontInstalled = [&](const CString&) { return c.installed; };
        generator_.textRun.fontBasedBarcodes = c.fontBased;
        pdf_.answers["DPLDrawBarcode"] = c.answer;
        const auto unmade = [this] {
            const auto errors = RunErrors();
            return std::count_if(errors.begin(), errors.end(),
                                 [](const std::string& e) { return e.find("Unable to create") != std::string::npos; });
        };
        const auto before = unmade();
        const int32_t width = Draw(u"0123456789");
        EXPECT_THAT(pdf_.Named("DPLDrawText"), SizeIs(c.texts));
        EXPECT_THAT(pdf_.Named("DPLDrawBarcode"), SizeIs(c.barcodes));
        if (c.texts == 0) {
            EXPECT_EQ(width, c.error ? -1 : 321);
        }
        ASSERT_EQ(unmade(), before + (c.error ? 1 : 0));
        if (c.error) {
            EXPECT_EQ(RunErrors().back(), "Unable to create Code 128 '0123456789' barcode");
        }
    }

    // The symbologies only barcode fonts drew are bars when no font is
    // installed, with the library's number for each.
    generator_.isFontInstalled = [](const CString&) { return false; };
    generator_.textRun.fontBasedBarcodes = false;
    pdf_.answers["DPLDrawBarcode"] = 1;
    const struct {
        const char16_t* face;
        const char16_t* piece;
        const char* call;
    } faces[] = {
        {u"WASP UPC EAN JAN", u"590123412345", "DPLDrawBarcode 590123412345 6"},
        {u"WASP UPC EAN JAN", u"9638507", "DPLDrawBarcode 9638507 7"},
        {u"WASP UPC EAN JAN", u"(01)09501101530003", "DPLDrawBarcode [01]09501101530003 8"},
        {u"WASP CODABAR M", u"40156", "DPLDrawBarcode A40156B 9"},
        {u"WASP 93 M", u"CODE 93", "DPLDrawBarcode CODE 93 10"},
        {u"WASP MSI M", u"1234", "DPLDrawBarcode 1234 11"},
        {u"WASP LOGMARS M", u"LOG-1", "DPLDrawBarcode LOG-1 12"},
    };
    for (const auto& f : faces) {
        pdf_.Clear();
        generator_.textRun.fontOutputNames[1] = f.face;
        Draw(f.piece);
        const auto calls = pdf_.Named("DPLDrawBarcode");
        ASSERT_THAT(calls, SizeIs(1)) << f.call;
        EXPECT_EQ(calls[0].substr(0, std::string(f.call).size()), f.call);
        EXPECT_THAT(pdf_.Named("DPLDrawText"), IsEmpty()) << f.call;
    }
}

TEST_F(TextBarcodes, Code39FullAsciiCarriesEveryCharacterInTheFontAndInBars)
{
    font_record& r = PutFont(1, 20, 40, 30);
    r.pointSize = 1200;
    generator_.textRun.fontOutputNames[1] = u"WASP 39 M";
    SetCode39FullAscii(object_, true);
    // Drawn in an installed Code 39 face: framed, each character the font
    // lacks as a pair of its set, a typed text and the barcode transform's
    // text alike.
    generator_.isFontInstalled = [](const CString&) { return true; };
    generator_.textRun.fontBasedBarcodes = true;
    for (const char16_t* piece : {u"Order #a-12", u"*O+R+D+E+R /C+A-12*"}) {
        pdf_.Clear();
        Draw(piece);
        const auto texts = pdf_.Named("DPLDrawText");
        ASSERT_THAT(texts, SizeIs(1));
        EXPECT_NE(texts[0].find("*O+R+D+E+R /C+A-12*"), std::string::npos) << texts[0];
    }
    // Drawn as bars: the library takes the data, the transform's frame and
    // pairs turned back into the characters they carry.
    generator_.isFontInstalled = [](const CString&) { return false; };
    generator_.textRun.fontBasedBarcodes = false;
    for (const char16_t* piece : {u"Order #a-12", u"*O+R+D+E+R /C+A-12*"}) {
        pdf_.Clear();
        Draw(piece);
        const auto bars = pdf_.Named("DPLDrawBarcode");
        ASSERT_THAT(bars, SizeIs(1));
        EXPECT_EQ(bars[0].substr(0, 30), "DPLDrawBarcode Order #a-12 13 ");
    }
}

}  // namespace
