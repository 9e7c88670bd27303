// Barcode boxes drawn: every symbology through the recording context and
// through the QPainter backend to a PNG file, read back with an independent
// decoder; refused contents leave the placeholder pattern; the pure
// decisions of the symbols (QR mode and version, IMb codes and bars).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CoreFixture.h"
#include "media/BarcodeDrawing.h"
#include "media/PlaceholderResources.h"
#include "media/BarcodeFieldValues.h"
#include "media/IntelligentMailDrawing.h"
#include "media/MatrixSymbolDrawing.h"
#include "media/QRCodeCapacity.h"
#include "model/CFormText.h"
#include "model/DesignPlacement.h"
#include "platform/barcode/IntelligentMail.h"
#include "platform/barcode/MonoBitmap.h"
#include "platform/barcode/SymbolReader.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "platform/gdi/RecordingSurface.h"
#include "platform/imaging/ImageFileFormat.h"
#include "platform/imaging/ImageLoader.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/ImageSaver.h"

namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::PixelImage;

// The corner has to stay at 20 or more, because the area given to the reader starts 20 dots before
// it on both axes.
constexpr int kCorner = 40;  // where every symbol is drawn, in dots
const std::string kTracking = "01234567094987654321";
const std::string kRouting = "01234567891";

// Keeps both lengths in step with the text, which setting run.text alone would not do. They are
// cast to 16 bits, so the text must stay below 65,535 characters; the longest used here has 7,100.
text_data_record TextRun(const CString& text, uint32_t flags = 0)
{
    text_data_record run;
    run.text = text;
    run.length = static_cast<uint16_t>(text.size());
    run.lengthPlus1 = static_cast<uint16_t>(text.size() + 1);
    run.flags = flags;
    return run;
}

CString Wide(const std::string& text)
{
    return CString(text.begin(), text.end());
}

// Dark where the luminance is below the middle.
platform::MonoBitmap MonoOf(const PixelImage& image, const CRect& area)
{
    platform::MonoBitmap mono(area.Width(), area.Height());
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x) {
            const COLORREF c = image.Pixel(area.left + x, area.top + y);
            // The weights add up to 100, so 12800 is 128 on the 0 to 255 scale in whole numbers:
            // grey 127 gives 12700 and is dark, grey 128 gives 12800 and is light.
            if (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11 < 12800)
                mono.SetDark(x, y);
        }
    return mono;
}

// A copy with a light margin around it, as readers expect.
platform::MonoBitmap WithMargin(const platform::MonoBitmap& symbol, int margin)
{
    platform::MonoBitmap framed(symbol.width + 2 * margin, symbol.height + 2 * margin);
    for (int y = 0; y < symbol.height; ++y)
        for (int x = 0; x < symbol.width; ++x)
            if (symbol.IsDark(x, y))
                framed.SetDark(x + margin, y + margin);
    return framed;
}

// The bar letters read off a drawn Intelligent Mail symbol.
std::string ReadBarLetters(const PixelImage& image, int left, int top)
{
    // Goes through the 65 bars at their pitch and looks at three heights of each. left and top
    // must be the corner of an upright symbol, as x is exactly the line of the bar.
    std::string letters;
    for (int bar = 0; bar < 65; ++bar) {
        const int x = left + bar * kIMbBarPitch;
        const auto dark = [&](int dy) { return GetRValue(image.Pixel(x, top + dy)) < 128; };
        // A full bar spans 0 to 43, an ascender 0 to 29, a descender 14 to 43 and a tracker 14 to
        // 29. So height 8 meets only full and ascender, height 40 only full and descender, and
        // height 24 meets all four; a tracker is what is dark there alone, and '?' means no bar
        // was hit.
        const bool up = dark(8);
        const bool down = dark(40);
        letters += up && down ? 'F' : up ? 'A' : down ? 'D' : dark(24) ? 'T' : '?';
    }
    return letters;
}

struct SymbologyRow {
    const char* name;
    std::function<void(CFormText&)> choose;
    // Left empty for the kinds that are never encoded on screen; the loop then skips the reading
    // part and checks just the placeholder.
    std::string content;
    const char* format;  // the reader's name; null: placeholder only, or bar letters
    int placeholder;     // pattern shown for `refused` (or always)
    std::string refused;
};

// Joins the document and host of CoreFixture with the two ways to look at a drawing: the calls
// kept by a recording surface, and the pixels of a painted page that went through a PNG file.
class BarcodeDrawing : public CoreFixture {
protected:
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& box : host_.shown)
            texts.push_back(platform::Utf16ToUtf8(box.text));
        return texts;
    }

    CFormText Box(const SymbologyRow& row, const std::string& content)
    {
        CFormText box;
        row.choose(box);
        box.runs.Add(TextRun(Wide(content)));
        return box;
    }

    // The plain case: no placement, not the alternate pass, with 400 dots each way from the
    // corner. The true it returns means something was drawn, and a placeholder counts as well.
    bool Draw(CDC& dc, CFormText& box)
    {
        BarcodeFieldValues values;
        return DrawDataBoxSymbol(&doc(), dc, box, CPoint(kCorner, kCorner), CPoint(kCorner + 400, kCorner + 400),
                                 nullptr, false, values);
    }

    // The recorded symbol: the copied pixels of its one blit.
    std::optional<platform::MonoBitmap> RecordedSymbol(const platform::RecordingSurface& surface)
    {
        // Only a blit with source pixels counts as a symbol, so nullopt is the sign that none was
        // drawn. The first one found is returned, and a surface used twice must be cleared in
        // between.
        for (const DrawCall& call : surface.Calls())
            if (call.kind == DrawKind::Blit && call.source)
                return MonoOf(*call.source, call.sourceRect);
        return std::nullopt;
    }

    // The pattern of a recorded placeholder fill, as its 8 rows.
    std::optional<std::array<uint8_t, 8>> RecordedPattern(const platform::RecordingSurface& surface)
    {
        for (const DrawCall& call : surface.Calls()) {
            if (call.kind != DrawKind::Rectangle || !call.brush.pattern)
                continue;
            std::array<uint8_t, 8> rows{};
            // A white pixel sets its bit, the leftmost pixel in the highest one: white at x 0 and
            // 7 alone gives 0x81. The rows can then be compared with those from
            // PlaceholderPatternRows.
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x)
                    if (call.brush.pattern->Pixel(x, y) == RGB(255, 255, 255))
                        rows[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80 >> x);
            return rows;
        }
        return std::nullopt;
    }

    // Drawn by QPainter on a white page at 300 dpi, written as PNG and read back.
    platform::MonoBitmap PaintedThroughPng(CFormText& box, const std::string& file, PixelImage* kept = nullptr)
    {
        auto page = std::make_shared<PixelImage>(1200, 600, RGB(255, 255, 255));
        CDC dc(std::make_shared<platform::PainterSurface>(page, 300, 300));
        EXPECT_TRUE(Draw(dc, box));
        platform::RasterImage raster;
        raster.Create(page->Width(), page->Height(), 24);
        for (int y = 0; y < page->Height(); ++y)
            for (int x = 0; x < page->Width(); ++x) {
                const COLORREF c = page->Pixel(x, y);
                // The raster takes red in bits 16 to 23 and blue in the lowest byte, the reverse
                // of COLORREF: RGB(1, 2, 3) is 0x030201 there and 0x010203 here. Passing c as it
                // is would exchange red and blue.
                raster.SetPixelValue(x, y, static_cast<uint32_t>(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c)));
            }
        const CString path = WidePath(file);
        EXPECT_EQ(platform::SaveImageFile(raster, path, platform::kFormatPng), platform::kImageSuccess);
        platform::RasterImage loaded;
        EXPECT_EQ(platform::LoadImageFile(path, {}, loaded), platform::kImageSuccess);
        PixelImage read(loaded.Width(), loaded.Height(), RGB(255, 255, 255));
        for (int y = 0; y < loaded.Height(); ++y)
            for (int x = 0; x < loaded.Width(); ++x)
                read.SetPixel(x, y, loaded.PixelColour(x, y));
        if (kept)
            *kept = read;
        return MonoOf(read, CRect(0, 0, read.Width(), read.Height()));
    }
};

TEST_F(BarcodeDrawing, EverySymbologyReadsBackFromBothBackendsOrShowsItsPlaceholder)
{
    // The refused texts fail for different reasons: 3,000 lower-case letters exceed the 2,953
    // bytes of the largest QR code, the MaxiCode text is no carrier message, and the mail code has
    // 22 digits. The last two kinds get an ordinary text, as any text leaves them the placeholder.
    const SymbologyRow rows[] = {
        {"QR Code", [](CFormText& b) { b.qrCode = 1; }, "https://example.org/card?id=42", "QRCode",
         kPlaceholderQRCode, std::string(3000, 'x')},
        {"Aztec", [](CFormText& b) { b.aztec = 1; }, "Aztec content 0123456789", "Aztec",
         kPlaceholderMaxiCodeAztec, std::string(3700, 'x')},
        {"MaxiCode", [](CFormText& b) { b.maxiCode = 1; }, "Hello MaxiCode 4", "MaxiCode",
         kPlaceholderMaxiCodeAztec, std::string("plain text")},
        {"Intelligent Mail", [](CFormText& b) {
             b.usps4State = 1;
             b.uspsRoutingCode = Wide(kRouting);
         },
         kTracking, nullptr, kPlaceholderIntelligentMail, "0123456789012345678901"},
        {"PDF417 (never encoded on screen)", [](CFormText& b) { b.pdf417 = 1; }, "", nullptr, kPlaceholderPdf417,
         "PDF417 data"},
        {"DataMatrix (never encoded on screen)", [](CFormText& b) { b.dataMatrix = 1; }, "", nullptr,
         kPlaceholderDataMatrix, "DataMatrix data"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        if (!row.content.empty()) {
            // The recording context keeps the copied symbol.
            CFormText box = Box(row, row.content);
            auto recording = std::make_shared<platform::RecordingSurface>();
            CDC dc(recording);
            ASSERT_TRUE(Draw(dc, box));
            EXPECT_FALSE(RecordedPattern(*recording)) << "a symbol, not its placeholder";
            if (row.format) {
                const auto symbol = RecordedSymbol(*recording);
                ASSERT_TRUE(symbol);
#ifdef TORVANIS_HAVE_ZXING
                EXPECT_EQ(testing_barcode::ReadSymbol(WithMargin(*symbol, 20), row.format), row.content);
#endif
                EXPECT_EQ(box.measuredWidth, symbol->width);
            }
            // QPainter to a PNG file and back.
            CFormText painted = Box(row, row.content);
            PixelImage page;
            const auto mono = PaintedThroughPng(painted, std::string("symbol") + row.name[0] + ".png", &page);
            if (row.format) {
#ifdef TORVANIS_HAVE_ZXING
                // The symbol's part of the page with a light margin.
                const CRect area(kCorner - 20, kCorner - 20, kCorner + painted.measuredWidth + 20,
                                 kCorner + painted.measuredHeight + 20);
                EXPECT_EQ(testing_barcode::ReadSymbol(MonoOf(page, area), row.format), row.content);
                // The middle of an Aztec symbol is the centre of its bull's-eye and dark, whatever
                // the content. The second half lets other formats pass, and it compares text,
                // since comparing two char pointers would compare addresses.
                EXPECT_TRUE(mono.IsDark(kCorner + painted.measuredWidth / 2, kCorner + painted.measuredHeight / 2) ||
                            row.format != std::string("Aztec"));
#endif
            } else {
                const auto encoded = platform::EncodeIntelligentMail(kTracking, kRouting);
                EXPECT_EQ(ReadBarLetters(page, kCorner, kCorner), encoded.bars);
            }
        }
        // A value the symbology refuses (or any value of the placeholder-only
        // kinds) leaves the placeholder pattern.
        CFormText refused = Box(row, row.refused);
        if (refused.maxiCode)
            refused.maxiCodeMode = 2;  // a carrier message, which plain text is not
        auto recording = std::make_shared<platform::RecordingSurface>();
        CDC dc(recording);
        // Draw returns true for a placeholder too, so only the two checks after it show which was
        // drawn: no blit, and the pattern of the row.
        ASSERT_TRUE(Draw(dc, refused));
        EXPECT_FALSE(RecordedSymbol(*recording));
        EXPECT_EQ(RecordedPattern(*recording), PlaceholderPatternRows(row.placeholder));
    }
    // The refused Intelligent Mail tracking code was reported once with its count.
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Intelligent Mail barcode Tracking code (0123456789012345678901) contains 22, not 20 "
                             "digits, 25-31 digits or 65 (FDAT) characters; barcode not produced");
}

TEST_F(BarcodeDrawing, QuarterTurnedSymbolsGoThroughTheImageHolderAndStillRead)
{
    CFormText box;
    box.qrCode = 1;
    box.rotation = 1;
    box.runs.Add(TextRun(u"TURNED 90"));
    auto recording = std::make_shared<platform::RecordingSurface>();
    CDC dc(recording);
    BarcodeFieldValues values;
    DesignPlacement placement;
    placement.active = 1;
    placement.rotation = 3;  // 90 + 270 = 360: upright again
    ASSERT_TRUE(DrawDataBoxSymbol(&doc(), dc, box, CPoint(400, 400), CPoint(800, 800), &placement, false, values));
    ASSERT_TRUE(RecordedSymbol(*recording));
    // Removes the first blit; otherwise RecordedSymbol would return the upright symbol again and
    // the turned one would go unchecked.
    recording->Clear();
    ASSERT_TRUE(DrawDataBoxSymbol(&doc(), dc, box, CPoint(400, 400), CPoint(800, 800), nullptr, false, values));
    const auto symbol = RecordedSymbol(*recording);
    ASSERT_TRUE(symbol);
#ifdef TORVANIS_HAVE_ZXING
    EXPECT_EQ(testing_barcode::ReadSymbol(WithMargin(*symbol, 20), "QRCode"), "TURNED 90");
#endif
}

TEST_F(BarcodeDrawing, TheAlternatePassShowsTheMailPlaceholderEvenForValidCodes)
{
    CFormText box;
    box.usps4State = 1;
    box.uspsRoutingCode = Wide(kRouting);
    box.runs.Add(TextRun(Wide(kTracking)));
    auto recording = std::make_shared<platform::RecordingSurface>();
    CDC dc(recording);
    BarcodeFieldValues values;
    ASSERT_TRUE(DrawDataBoxSymbol(&doc(), dc, box, CPoint(0, 0), CPoint(900, 60), nullptr, true, values));
    EXPECT_EQ(RecordedPattern(*recording), PlaceholderPatternRows(kPlaceholderIntelligentMail));
}

TEST(DataBoxSymbolAngle, AddsThePlacementsTurnsModulo360)
{
    DesignPlacement placement;
    placement.active = 1;
    placement.rotation = 3;
    // Rotations count quarter turns: 270 + 270 = 540, which is 180 after taking off 360. Without a
    // placement, or with one that is not active, only the box's own turn counts, though the
    // rotation of 3 is still stored in it.
    EXPECT_EQ(DataBoxSymbolAngle(3, &placement), 180);
    EXPECT_EQ(DataBoxSymbolAngle(1, nullptr), 90);
    placement.active = 0;
    EXPECT_EQ(DataBoxSymbolAngle(2, &placement), 180);
}

TEST(DataBoxOutlinePen, BordersOnScreenOnlyAndTheBoxesOwnLine)
{
    const COLORREF line = RGB(1, 2, 3);
    // 0xFF6400 is a COLORREF, so it is red 0, green 100, blue 255. A box without a line of its own
    // gets this pen of width 1 for borders or selection, but not when printing; solid brings a pen
    // of width 0 in the line colour even in print, and {} means no pen.
    const struct {
        int width;
        bool printing, borders, selected, solid;
        DataBoxOutlinePen pen;
    } cases[] = {
        {0, false, true, false, false, {true, 1, 0xFF6400}},
        {0, false, false, true, false, {true, 1, 0xFF6400}},
        {0, true, true, true, false, {}},
        {0, false, false, false, false, {}},
        {0, true, false, false, true, {true, 0, line}},
        {3, false, false, false, false, {true, 3, line}},
    };
    for (const auto& c : cases) {
        const auto pen = ChooseDataBoxOutlinePen(c.width, c.printing, c.borders, c.selected, c.solid, line);
        EXPECT_EQ(pen.made, c.pen.made);
        EXPECT_EQ(pen.width, c.pen.width);
        EXPECT_EQ(pen.colour, c.pen.colour);
    }
}

TEST(QRCodeDecisions, ModeOfTheTextAndVersionOfItsLength)
{
    // The mode is 0 for capitals, digits and a few signs, 2 for digits only and 1 for other text;
    // the lower-case letters of "Hello" are enough for 1. An empty text holds nothing but digits
    // and so gives 2.
    EXPECT_EQ(ClassifyQRCodeText("HELLO WORLD $%*+-./:"), 0);
    EXPECT_EQ(ClassifyQRCodeText("0123"), 2);
    EXPECT_EQ(ClassifyQRCodeText(""), 2);
    EXPECT_EQ(ClassifyQRCodeText("Hello"), 1);
    EXPECT_EQ(ClassifyQRCodeText(std::string(4096, '1') + "a"), 2);  // only 4,096 are looked at

    EXPECT_EQ(QRCodeVersionForLength(41, 0, 2), 2);
    EXPECT_EQ(QRCodeVersionForLength(40, 0, 2), 1);
    EXPECT_EQ(QRCodeVersionForLength(0, 3, 1), 1);
    // A length beyond every capacity still gives 40, so the version alone does not tell that a
    // text fits; the length has to be compared with QRCodeCapacity.
    EXPECT_EQ(QRCodeVersionForLength(100000, 0, 1), 40);
    // Capacities at the corners of the table.
    EXPECT_EQ(QRCodeCapacity(1, 3, 4), 4);
    EXPECT_EQ(QRCodeCapacity(40, 0, 1), 2953);
    EXPECT_EQ(QRCodeCapacity(40, 0, 2), 7089);
    EXPECT_EQ(QRCodeCapacity(40, 3, 0), 1852);
}

TEST(QRCodeDecisions, DataSkipsOverlongRunsAndEndsLines)
{
    CFormText box;
    box.runs.Add(TextRun(u"first", text_data_record::kHardLineEnd));
    // Dropped as a whole, not cut: nothing of it may show between "first" and "soft".
    box.runs.Add(TextRun(CString(7100, u'x')));
    // A soft line end takes away the line feed of the hard one, so this run joins the next
    // directly. The last run adds no line feed either, although it has the flag.
    box.runs.Add(TextRun(u"soft", text_data_record::kHardLineEnd | text_data_record::kSoftLineEnd));
    box.runs.Add(TextRun(u"last", text_data_record::kHardLineEnd));
    BarcodeFieldValues values;
    EXPECT_EQ(QRCodeSymbolData(box.runs, box, values).bytes, "first\nsoftlast");
    box.qrUppercase = 1;
    EXPECT_EQ(QRCodeSymbolData(box.runs, box, values).bytes, "FIRST\nSOFTLAST");
}

// Latin-1 text goes as its bytes; a character beyond it makes the whole
// symbol UTF-8 under ECI 26, so nothing is cut to its low byte.
TEST(MatrixSymbolData, KeepsEveryCharacterOfTheRuns)
{
    const struct {
        // Two runs, so the euro sign in the first one decides the encoding of the second: its u
        // with umlaut would be the single byte FC in Latin-1 and must become C3 BC.
        std::u16string first, second;
        std::string bytes;
        int eci;
    } cases[] = {
        {u"Zo\u00EB ", u"\u00D8ster", "Zo\xEB \xD8ster", 0},
        {u"\u20AC 5 \u2013 ", u"\u00FC", "\xE2\x82\xAC 5 \xE2\x80\x93 \xC3\xBC", 26},
    };
    for (const auto& c : cases) {
        CFormText box;
        box.runs.Add(TextRun(c.first));
        box.runs.Add(TextRun(c.second));
        BarcodeFieldValues values;
        for (const platform::SymbolText& data :
             {QRCodeSymbolData(box.runs, box, values), MaxiCodeSymbolData(box.runs, box, values),
              AztecSymbolData(box.runs, box, values)}) {
            EXPECT_EQ(data.bytes, c.bytes);
            EXPECT_EQ(data.eci, c.eci);
        }
    }
}

TEST(MaxiCodeData, StopsAtTheRunThatWouldReach256Bytes)
{
    CFormText box;
    // 250 + 5 = 255 bytes are taken; "g" would make 256, so reading stops before it.
    box.runs.Add(TextRun(CString(250, u'a')));
    box.runs.Add(TextRun(u"bcdef"));
    box.runs.Add(TextRun(u"g"));
    box.runs.Add(TextRun(u"h"));
    BarcodeFieldValues values;
    EXPECT_EQ(MaxiCodeSymbolData(box.runs, box, values).bytes.size(), 255u);
    EXPECT_EQ(AztecModuleSize(100), 4);
    EXPECT_EQ(AztecModuleSize(0), 1);
    EXPECT_EQ(QRCodeModuleSize(12), 1);
    EXPECT_EQ(QRCodeModuleSize(13), 1);
    EXPECT_EQ(QRCodeModuleSize(250), 10);
}

TEST(IntelligentMailCodes, PreparedFromTheTextAndTheRoutingText)
{
    BarcodeFieldValues values;
    const std::string letters(70, 'F');
    // With the first flag set the text itself gives the bars, one letter each: 65 of the 70
    // letters are kept, as a symbol has 65 bars.
    auto codes = PrepareIntelligentMailCodes(Wide(letters), true, false, u"", values);
    EXPECT_TRUE(codes.draw);
    EXPECT_EQ(codes.bars.size(), 65u);
    EXPECT_FALSE(PrepareIntelligentMailCodes(u"", true, false, u"12345", values).draw);

    // The routing text holds the tracking code, the text a ZIP code: exchanged.
    codes = PrepareIntelligentMailCodes(u"12345", false, false, Wide(kTracking), values);
    EXPECT_TRUE(codes.draw);
    EXPECT_EQ(codes.tracking, Wide(kTracking));
    EXPECT_EQ(codes.routing, u"12345");
    // Fewer than 5 digits of routing: nothing, silently.
    EXPECT_FALSE(PrepareIntelligentMailCodes(Wide(kTracking), false, false, u"12-3", values).draw);
    // The routing part of the text with the split option.
    codes = PrepareIntelligentMailCodes(Wide(kTracking + "12345"), false, true, u"", values);
    EXPECT_EQ(codes.tracking, Wide(kTracking));
    EXPECT_EQ(codes.routing, u"12345");
    codes = PrepareIntelligentMailCodes(Wide(kTracking), false, false, u"123-45", values);
    EXPECT_EQ(codes.routingAsWritten, u"123-45");
    EXPECT_EQ(codes.routing, u"12345");

    EXPECT_EQ(IMbBarKindOfLetter('X', kIMbAscender), kIMbAscender);
    EXPECT_EQ(IMbBarKindOfLetter('T', kIMbFull), kIMbTracker);
}

TEST(IntelligentMailBars, EachOrientationStartsAndStepsAsItsTableSays)
{
    const CPoint corner(100, 200);
    const int w = 950;
    const int h = 60;
    // Mirroring moves the start to the opposite edge of the 950 by 60 box: 100 + 950 = 1050 and
    // 200 + 60 = 260. An unmirrored half turn starts 65 steps of 14 away, 100 + 910 = 1010, and
    // one bar length of 43 lower, at 243, and steps back from there.
    const struct {
        int orientation;
        bool mirrorH, mirrorV;
        CPoint first;
        // The offset from one bar to the next. Orientations 0 and 2 run across, 1 and 3 up or
        // down; as the rows show, mirrorH turns the step round for 2 and mirrorV does so for 3.
        CSize step;
    } cases[] = {
        {0, false, false, {100, 200}, {14, 0}},   {0, true, true, {1050, 260}, {-14, 0}},
        {1, false, false, {143, 200}, {0, 14}},   {1, true, true, {1007, 260}, {0, -14}},
        {2, false, false, {1010, 243}, {-14, 0}}, {2, false, true, {1090, 260}, {-14, 0}},
        {2, true, true, {140, 260}, {14, 0}},     {3, false, false, {100, 1110}, {0, -14}},
        {3, true, false, {1050, -590}, {0, -14}}, {3, true, true, {1050, -650}, {0, 14}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation << c.mirrorH << c.mirrorV);
        EXPECT_EQ(IMbFirstBarPosition(corner, c.orientation, w, h, c.mirrorH, c.mirrorV), c.first);
        EXPECT_EQ(IMbBarStep(c.orientation, c.mirrorH, c.mirrorV), c.step);
    }
}

TEST(IntelligentMailBars, SpansOfTheFourKindsOnARecordingContext)
{
    auto recording = std::make_shared<platform::RecordingSurface>();
    CDC dc(recording);
    // Orientation gives the axis and mirroring the sign: the mirrored descender goes up from 100
    // to 86 and 57, the ascender of orientation 1 goes left from 500 to 471, and the tracker of
    // orientation 3 goes right to 514 and 529.
    DrawIMbBar(dc, kIMbFull, 0, CPoint(10, 100), 0, 0, false, false);
    DrawIMbBar(dc, kIMbDescender, 0, CPoint(24, 100), 0, 0, false, true);
    DrawIMbBar(dc, kIMbAscender, 1, CPoint(500, 50), 0, 0, false, false);
    DrawIMbBar(dc, kIMbTracker, 3, CPoint(500, 50), 0, 0, false, false);
    const std::vector<std::vector<CPoint>> expected = {
        {{10, 100}, {10, 143}}, {{24, 86}, {24, 57}}, {{500, 50}, {471, 50}}, {{514, 50}, {529, 50}}};
    ASSERT_EQ(recording->Calls().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(recording->Calls()[i].points, expected[i]) << i;
}

}  // namespace

#include "media/DataBoxCopies.h"
#include "model/CFormDataBox.h"

namespace {

// Marks the number as resolved, so it can be used as it stands. In this test 1,000 units make one
// dot: a step of 100,000 moves a copy by 100 dots.
value_unit Units(int32_t value)
{
    value_unit unit;
    unit.flags = value_unit::kResolved;
    unit.value = value;
    return unit;
}

TEST_F(BarcodeDrawing, CopiesStandByTheirLayout)
{
    CFormDataBox box;
    box.positionsAcross.Add(Units(500000));
    box.positionsAcross.Add(Units(900000));
    box.positionsDown.Add(Units(200000));
    box.positionsDown.Add(Units(300000));
    box.stepAcross = Units(100000);
    box.stepDown = Units(50000);
    const CRect own(100, 100, 200, 150);
    const int32_t origin = 10000;  // 10 dots
    // Positions replace the box's own coordinate and add the origin: 900 + 10 = 910. Steps start
    // from the own rectangle and leave the origin out; copy 0 already lies one step away, so copy
    // 2 stands at 100 + 3 x 50 = 250. The XY modes use the same copy number in both directions.
    const struct {
        int mode;
        int axis;
        int copy;
        CRect expected;
    } cases[] = {
        {CFormDataBox::RepeatPositions, 0, 1, {910, 100, 1010, 150}},
        {CFormDataBox::RepeatPositions, 1, 0, {100, 210, 200, 260}},
        {CFormDataBox::RepeatStep, 0, 0, {200, 100, 300, 150}},
        {CFormDataBox::RepeatStep, 1, 2, {100, 250, 200, 300}},
        {CFormDataBox::RepeatPositionsXY, 0, 1, {910, 310, 1010, 360}},
        {CFormDataBox::RepeatStepXY, 1, 1, {300, 200, 400, 250}},
    };
    for (const auto& c : cases) {
        box.repeatMode = c.mode;
        box.repeatAxis = c.axis;
        EXPECT_EQ(DataBoxCopyRect(doc(), box, own, c.copy, origin, origin), c.expected) << c.mode << c.axis;
    }
}

}  // namespace
