// Texts that are barcodes reach the barcode drawers: library symbols for
// pieces, Intelligent Mail bars, library barcodes for barcode faces.
#include <gmock/gmock.h>

#include "TextFixture.h"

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
        {0, "DPLDrawDataMatrixSymbol DM 0 0 16.8 40.8 2.4"},
        {1, "DPLDrawDataMatrixSymbol DM 0 3 -31.2 40.8 2.4"},
        {2, "DPLDrawDataMatrixSymbol DM 0 2 -31.2 16.8 2.4"},
        {3, "DPLDrawDataMatrixSymbol DM 0 1 16.8 16.8 2.4"},
    };
    for (const auto& c : cases) {
        object_.fontOrientation = c.orientation;
        pdf_.Clear();
        Draw(u"DM");
        EXPECT_THAT(pdf_.Named("DPLDrawDataMatrixSymbol"), ElementsAre(c.call)) << c.orientation;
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

    // Refused by the library, or with font-based barcodes, it is text.
    for (const bool fontBased : {false, true}) {
        pdf_.Clear();
        generator_.textRun.fontBasedBarcodes = fontBased;
        pdf_.answers["DPLDrawBarcode"] = fontBased ? 1 : 0;
        Draw(u"0123456789");
        EXPECT_THAT(pdf_.Named("DPLDrawText"), SizeIs(1)) << fontBased;
        EXPECT_THAT(pdf_.Named("DPLDrawBarcode"), SizeIs(fontBased ? 0 : 1)) << fontBased;
    }
}

}  // namespace
