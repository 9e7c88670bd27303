// Data boxes drawn whole: what a barcode box shows by view state, its
// outline, its fill, its copies and its selection markers, on a recording
// context; and a QR Code data box drawn by the design view that reads back.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/CoreFixture.h"
#include "media/BarcodeDrawing.h"
#include "media/PlaceholderResources.h"
#include "media/BarcodeFieldValues.h"
#include "media/DataBoxDrawing.h"
#include "media/IntelligentMailDrawing.h"
#include "media/MatrixSymbolDrawing.h"
#include "model/CDravikDoc.h"
#include "model/CFormDataBox.h"
#include "model/DesignPlacement.h"
#include "model/StyledDrawing.h"
#include "platform/barcode/MonoBitmap.h"
#include "platform/barcode/SymbolReader.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "platform/gdi/RecordingSurface.h"
#include "view/CDravikView.h"
#include "workspace/Preferences.h"

namespace {

using platform::DrawCall;
using platform::DrawKind;
using platform::PixelImage;

// The expected coordinates in the tests below are worked out from these four numbers: the outline
// at 94 and 513, the fills that end at 501, the order marker centred on (300, 100). Moving or
// resizing the box means changing those literals too.
const CRect kBoxRect(100, 100, 500, 500);

// Both lengths have to agree with the text, the second counting one more than the first. They are
// 16 bits wide, so a text of 65535 characters would already wrap lengthPlus1 to 0.
text_data_record DataRun(const CString& text)
{
    text_data_record run;
    run.text = text;
    run.length = static_cast<uint16_t>(text.size());
    run.lengthPlus1 = static_cast<uint16_t>(text.size() + 1);
    return run;
}

// A patterned brush is what tells a placeholder from a solid fill. A box whose look has a
// fillPattern also gives a patterned rectangle, so the test of plain fills matches by rectangle
// instead.
bool IsPlaceholderFill(const DrawCall& call)
{
    return call.kind == DrawKind::Rectangle && call.brush.pattern != nullptr;
}

// Packs the 8 by 8 brush into one byte a row, with the leftmost pixel in the highest bit and white
// pixels as set bits: white at x = 0 and x = 7 gives 0x81. The call must have a pattern, which
// callers make sure of with IsPlaceholderFill. The result holds a value on every path.
std::optional<std::array<uint8_t, 8>> PatternOf(const DrawCall& call)
{
    std::array<uint8_t, 8> rows{};
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (call.brush.pattern->Pixel(x, y) == RGB(255, 255, 255))
                rows[static_cast<size_t>(y)] |= static_cast<uint8_t>(0x80 >> x);
    return rows;
}

// Only the red channel is looked at, so pure red counts as light and pure blue as dark; that is
// enough for black symbols on white. Coordinates in the result start at the area's top left
// corner: the image's pixel (100, 100) becomes (0, 0) for an area that starts there.
platform::MonoBitmap DarkPixels(const PixelImage& image, const CRect& area)
{
    platform::MonoBitmap mono(area.Width(), area.Height());
    for (int y = 0; y < area.Height(); ++y)
        for (int x = 0; x < area.Width(); ++x)
            if (GetRValue(image.Pixel(area.left + x, area.top + y)) < 128)
                mono.SetDark(x, y);
    return mono;
}

// A test makes its box with NewBox, which stores it in form_, may mark it with Select, and then
// calls Draw, which records the drawing calls in recording_ for the test to search. Boxes made
// earlier in the same test stay in form_, but Draw paints just the one it is given.
class DataBoxDrawingTest : public CoreFixture {
protected:
    // Clears the border preference so that an outline appears only where a test asks for one. The
    // other option bits keep their values.
    DataBoxDrawingTest() { frame_.m_Preferences.OptionWords[0] &= ~Preferences::kShowDataBorders; }

    // The form's list owns the box and the caller gets a reference into it, good as long as the
    // box stays in the list. The rectangle is set after choose has run, so a placedRect set inside
    // choose would be overwritten.
    CFormDataBox& NewBox(const std::function<void(CFormDataBox&)>& choose, const CString& content)
    {
        auto box = std::make_unique<CFormDataBox>();
        choose(*box);
        // Empty content leaves the box with no runs at all, rather than with one run of length 0.
        if (!content.empty())
            box->runs.Add(DataRun(content));
        box->placedRect = kBoxRect;
        return *form_.ListOf<CFormDataBox>().AddTail(std::move(box));
    }

    // The group entry holds a plain pointer to the box, so the box has to stay alive while it is
    // selected. Nothing here looks for an existing entry: selecting twice adds two.
    void Select(CFormDataBox& box)
    {
        s_FormGroupElements entry;
        entry.object = &box;
        form_.GroupMembers[0].Add(entry);
    }

    // The returned list is the recording's own, and the next Draw clears it. A test must therefore
    // finish with one result, or copy what it needs, before it draws again.
    const std::vector<DrawCall>& Draw(CFormDataBox& box, const DataBoxViewState& view, const DataBoxLook& look = {},
                                      const DesignPlacement* placement = nullptr, bool* result = nullptr)
    {
        recording_->Clear();
        CDC dc(recording_);
        BarcodeFieldValues values;
        // The square-fitting member at the end of the aggregate is left out and takes its default;
        // the test of fitted boxes builds its own DataBoxDrawing to set it.
        const bool drawn = DrawBarcodeObject(box, DataBoxDrawing{form_, dc, placement, view, look, values});
        if (result)
            *result = drawn;
        return recording_->Calls();
    }

    static int Count(const std::vector<DrawCall>& calls, const std::function<bool(const DrawCall&)>& test)
    {
        return static_cast<int>(std::count_if(calls.begin(), calls.end(), test));
    }

    // The outline drawn a little outside the box.
    static bool HasOutline(const std::vector<DrawCall>& calls, COLORREF* colour = nullptr)
    {
        // The margins differ from side to side: 6 to the left and above, 13 to the right, 7 below.
        // For kBoxRect that gives (94, 94, 513, 507). The pen must not be null, so a borderless
        // fill of the same size is not taken for an outline. Without a match, colour keeps the
        // caller's value.
        const CRect outline(kBoxRect.left - 6, kBoxRect.top - 6, kBoxRect.right + 13, kBoxRect.bottom + 7);
        for (const DrawCall& call : calls)
            if (call.kind == DrawKind::Rectangle && call.rect == outline && !call.pen.IsNull()) {
                if (colour)
                    *colour = call.pen.colour;
                return true;
            }
        return false;
    }

    CDravikDoc form_;
    // Shared because every CDC made on it takes a share. The same surface serves all the drawing
    // of a test, so calls pile up unless it is cleared first.
    std::shared_ptr<platform::RecordingSurface> recording_ = std::make_shared<platform::RecordingSurface>();
};

TEST_F(DataBoxDrawingTest, WhatABarcodeBoxShowsFollowsItsKindItsDataAndTheView)
{
    const auto qr = [](CFormDataBox& b) { b.qrCode = 1; };
    // The default state shows record data. The alternate state is copied from fieldNames, so it
    // hides record data as well as setting the pass flag.
    const DataBoxViewState records;
    DataBoxViewState fieldNames;
    fieldNames.showsRecordData = false;
    DataBoxViewState alternate = fieldNames;
    alternate.alternatePass = true;
    const struct {
        const char* name;
        std::function<void(CFormDataBox&)> choose;
        CString content;
        bool emptyFrame;
        DataBoxViewState view;
        int placeholder;  // 0: none
        bool symbol;
        bool text;
    } rows[] = {
        {"DataMatrix is never encoded", [](CFormDataBox& b) { b.dataMatrix = 1; }, u"ABC", false, records,
         kPlaceholderDataMatrix, false, false},
        {"PDF417 is never encoded", [](CFormDataBox& b) { b.pdf417 = 1; }, u"ABC", false, records, kPlaceholderPdf417,
         false, false},
        {"QR Code with data", qr, u"HELLO", false, records, 0, true, false},
        {"empty box with the empty-frame flag", qr, u"", true, records, 0, false, false},
        {"empty box without it shows the pattern", qr, u"", false, records, kPlaceholderQRCode, false, false},
        {"field names shown: the text", qr, u"$$Name.", false, fieldNames, 0, false, true},
        {"alternate pass: the mail placeholder for valid codes",
         [](CFormDataBox& b) {
             b.usps4State = 1;
             // Eleven routing digits go with twenty tracking digits, a valid pair, so the
             // placeholder expected here comes from the view state and not from a rejected code.
             b.uspsRoutingCode = u"01234567891";
         },
         u"01234567094987654321", false, alternate, kPlaceholderIntelligentMail, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CFormDataBox& box = NewBox(row.choose, row.content);
        DataBoxLook look;
        look.emptyFrame = row.emptyFrame;
        bool result = false;
        const auto& calls = Draw(box, row.view, look, nullptr, &result);
        // Drawing reports success even for the rows that end in a placeholder, plain text or an
        // empty frame, so the result alone does not tell that a symbol was drawn.
        EXPECT_TRUE(result);
        const auto fill = std::find_if(calls.begin(), calls.end(), IsPlaceholderFill);
        if (row.placeholder) {
            // Must stop the test on failure, because the next line dereferences the iterator.
            ASSERT_NE(fill, calls.end());
            EXPECT_EQ(PatternOf(*fill), PlaceholderPatternRows(row.placeholder));
        } else {
            EXPECT_EQ(fill, calls.end());
        }
        EXPECT_EQ(Count(calls, [](const DrawCall& c) { return c.kind == DrawKind::Blit; }) > 0, row.symbol);
        EXPECT_EQ(Count(calls, [](const DrawCall& c) { return c.kind == DrawKind::Text; }) > 0, row.text);
    }
}

TEST_F(DataBoxDrawingTest, OutlineOnScreenOnlyForBordersSelectionOrALineWidth)
{
    const struct {
        const char* name;
        // The last flag switches three things together further down: the box gets no content, the
        // view shows field names, and the look asks for an empty frame. Its row also has data
        // borders on, which shows that the empty-frame pen wins over the border colour. A COLORREF
        // keeps blue in the high byte, so 0xFF6400 is red 0, green 100, blue 255.
        bool borders, printing, selected, emptyFrameAmongNames;
        int16_t lineWidth;
        std::optional<COLORREF> outline;
    } rows[] = {
        {"nothing asks for one", false, false, false, false, 0, std::nullopt},
        {"data borders", true, false, false, false, 0, COLORREF{0xFF6400}},
        {"selected", false, false, true, false, 0, kSelectedPen},
        {"printing with data borders on", true, true, false, false, 0, std::nullopt},
        {"the box's own line", false, true, false, false, 3, COLORREF{0}},
        {"empty frame among field names", true, false, false, true, 0, kEmptyFramePen},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Preferences, printing state and selection belong to the fixture and outlast a row, so
        // each row sets all three afresh. Otherwise the borders of the second row would still be
        // on in the third.
        frame_.m_Preferences.OptionWords[0] &= ~Preferences::kShowDataBorders;
        if (row.borders)
            frame_.m_Preferences.OptionWords[0] |= Preferences::kShowDataBorders;
        form_.Printing = row.printing;
        form_.GroupMembers[0].RemoveAll();
        CFormDataBox& box = NewBox([](CFormDataBox& b) { b.dataMatrix = 1; }, row.emptyFrameAmongNames ? u"" : u"A");
        if (row.selected)
            Select(box);
        DataBoxViewState view;
        view.showsRecordData = !row.emptyFrameAmongNames;
        DataBoxLook look;
        look.lineWidth = row.lineWidth;
        look.emptyFrame = row.emptyFrameAmongNames;
        // Starts at a value other than 0, so the row that expects black can pass only if
        // HasOutline really stored the pen's colour.
        COLORREF colour = 1;
        EXPECT_EQ(HasOutline(Draw(box, view, look), &colour), row.outline.has_value());
        if (row.outline) {
            EXPECT_EQ(colour, *row.outline);
        }
    }
}

TEST_F(DataBoxDrawingTest, FillsOfBoxesWithoutSymbols)
{
    CFormDataBox& box = NewBox([](CFormDataBox& b) { b.direction = 1; }, u"text");
    DataBoxLook look;
    look.solidFill = true;
    look.fillPattern = 3;
    const auto& calls = Draw(box, {}, look);
    // The pattern first, the solid colour last over it.
    std::vector<DrawCall> fills;
    // The matching calls are copied out because the second Draw below clears the list that calls
    // refers to. The fill reaches one dot past the box to the right and below, 501 for an edge at
    // 500.
    for (const DrawCall& call : calls)
        if (call.kind == DrawKind::Rectangle && call.rect == CRect(100, 100, 501, 501))
            fills.push_back(call);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_TRUE(fills[0].brush.pattern != nullptr);
    EXPECT_EQ(fills[1].brush.style, BS_SOLID);
    EXPECT_EQ(fills[1].brush.pattern, nullptr);
    // This mode ANDs the colour with what is already there: black pattern dots stay black and
    // white ones take the fill colour. That is why the solid fill can come after the pattern
    // without hiding it.
    EXPECT_EQ(fills[1].rop2, R2_MASKPEN);

    // A white solid fill covers what lies below it.
    look.fillPattern = 0;
    look.fillColour.slot = 1;  // white
    const auto& white = Draw(box, {}, look);
    const auto fill = std::find_if(white.begin(), white.end(), [](const DrawCall& c) {
        return c.kind == DrawKind::Rectangle && c.rect == CRect(100, 100, 501, 501);
    });
    ASSERT_NE(fill, white.end());
    EXPECT_EQ(fill->brush.colour, RGB(255, 255, 255));
    // Under R2_MASKPEN white would change nothing, since 255 AND any value is that value. Covering
    // the background takes a plain copy.
    EXPECT_EQ(fill->rop2, R2_COPYPEN);
}

TEST_F(DataBoxDrawingTest, CopiesStandInStepsAndAreNeverMarked)
{
    CFormDataBox& box = NewBox(
        [](CFormDataBox& b) {
            b.dataMatrix = 1;
            // Counts the copies besides the box itself, so 2 gives three placeholders, with tops
            // at 100, 100 + 500 and 100 + 1000.
            b.repeatCount = 2;
            b.repeatMode = CFormDataBox::RepeatStep;
            b.repeatAxis = 1;
            b.stepDown = value_unit::Resolved(500000, UnitInch);  // 500 dots
        },
        u"A");
    Select(box);
    const auto& calls = Draw(box, {});
    std::vector<int> tops;
    for (const DrawCall& call : calls)
        if (IsPlaceholderFill(call))
            tops.push_back(call.rect.top);
    EXPECT_EQ(tops, (std::vector<int>{100, 600, 1100}));
    // Three boxes are drawn but only one marker, although the box that all of them come from is
    // selected.
    EXPECT_EQ(Count(calls, [](const DrawCall& c) { return c.kind == DrawKind::Ellipse; }), 1);
    // Copy count 0: the box alone.
    box.repeatCount = 0;
    EXPECT_EQ(Count(Draw(box, {}), IsPlaceholderFill), 1);
}

TEST_F(DataBoxDrawingTest, SelectedBoxesShowTheirOrderNumberPlusOne)
{
    CFormDataBox& box = NewBox([](CFormDataBox& b) { b.pdf417 = 1; }, u"A");
    Select(box);
    DataBoxViewState view;
    view.orderNumbers = true;
    // Collects every text call with its colour, so comparing the whole list also proves that no
    // other text was drawn. The box shows a placeholder, which adds no text of its own.
    const auto texts = [](const std::vector<DrawCall>& calls) {
        std::vector<std::pair<std::string, COLORREF>> shown;
        for (const DrawCall& call : calls)
            if (call.kind == DrawKind::Text)
                shown.emplace_back(platform::Utf16ToUtf8(call.text), call.textColour);
        return shown;
    };
    DataBoxLook look;
    look.orderNumber = 1;
    const auto& numbered = Draw(box, view, look);
    EXPECT_EQ(texts(numbered), (std::vector<std::pair<std::string, COLORREF>>{{"2", kOrderNumberColour}}));
    const auto arc = std::find_if(numbered.begin(), numbered.end(),
                                  [](const DrawCall& c) { return c.kind == DrawKind::Arc; });
    ASSERT_NE(arc, numbered.end());
    // A circle of radius 17 around the middle of the box's top edge: x is (100 + 500) / 2 = 300
    // and y is 100.
    EXPECT_EQ(arc->rect, CRect(300 - 17, 100 - 17, 300 + 17, 100 + 17));
    // Order number 0: the plain marker alone.
    look.orderNumber = 0;
    // The view still asks for order numbers here, so it is the 0 alone that suppresses the number.
    const auto& plain = Draw(box, view, look);
    EXPECT_TRUE(texts(plain).empty());
    EXPECT_EQ(Count(plain, [](const DrawCall& c) { return c.kind == DrawKind::Ellipse; }), 1);
}

TEST_F(DataBoxDrawingTest, OrientationAndPlacementTurnsAddUpModulo360)
{
    // Copies the symbol's pixels out of the recorded blit, so the result stays usable after the
    // next Draw. A missing blit is reported with EXPECT and gives an empty bitmap, because ASSERT
    // cannot be used in a function that returns a value and the end iterator must not be
    // dereferenced.
    const auto blitOf = [](const std::vector<DrawCall>& calls) {
        const auto blit =
            std::find_if(calls.begin(), calls.end(), [](const DrawCall& c) { return c.kind == DrawKind::Blit; });
        EXPECT_NE(blit, calls.end());
        return blit == calls.end() ? platform::MonoBitmap() : DarkPixels(*blit->source, blit->sourceRect);
    };
    CFormDataBox& box = NewBox([](CFormDataBox& b) { b.qrCode = 1; }, u"HALF TURN");
    const platform::MonoBitmap upright = blitOf(Draw(box, {}));
    box.rotation = 3;
    DesignPlacement placement;
    placement.active = 1;
    placement.rotation = 3;  // 270 + 270 = 540: a half turn
    const platform::MonoBitmap turned = blitOf(Draw(box, {}, {}, &placement));
    // Sizes are settled before the pixel loop, which uses the upright bitmap's bounds to read
    // both.
    ASSERT_EQ(turned.width, upright.width);
    ASSERT_EQ(turned.height, upright.height);
    // A half turn sends each pixel to the opposite corner: in a symbol 21 wide and high, (0, 0)
    // must match (20, 20) and (3, 0) must match (17, 20).
    for (int y = 0; y < upright.height; ++y)
        for (int x = 0; x < upright.width; ++x)
            ASSERT_EQ(turned.IsDark(x, y), upright.IsDark(upright.width - 1 - x, upright.height - 1 - y))
                << x << "," << y;
}

TEST_F(DataBoxDrawingTest, TheDesignViewDrawsAQRCodeDataBoxThatReadsBack)
{
    CFormDataBox& box = NewBox([](CFormDataBox& b) { b.qrCode = 1; }, u"https://example.org/box");
    CDravikView view;
    // The view draws the boxes of its document, so form_ has to be attached before OnDraw.
    view.SetDocument(&form_);
    auto page = std::make_shared<PixelImage>(800, 800, RGB(255, 255, 255));
    CDC dc(std::make_shared<platform::PainterSurface>(page, 300, 300));
    view.OnDraw(dc);
    // The measured size is read only after drawing, as the area to examine is built from it. A
    // width of 0 would leave just the margins to look at.
    ASSERT_GT(box.measuredWidth, 0);
    const CRect area(kBoxRect.left - 20, kBoxRect.top - 20, kBoxRect.left + box.measuredWidth + 20,
                     kBoxRect.top + box.measuredHeight + 20);
    const platform::MonoBitmap symbol = DarkPixels(*page, area);
    int dark = 0;
    for (int y = 0; y < symbol.height; ++y)
        for (int x = 0; x < symbol.width; ++x)
            dark += symbol.IsDark(x, y) ? 1 : 0;
    // In a build without the reader library this is the only check on the pixels themselves; it
    // proves that something dark was drawn, not that it can be read.
    EXPECT_GT(dark, 0);
#ifdef TORVANIS_HAVE_ZXING
    EXPECT_EQ(testing_barcode::ReadSymbol(symbol, "QRCode"), "https://example.org/box");
#endif
}

// First row worked through: the smaller side is 300, less 10 and 30 leaves 260, and the corner is
// (100 + 10, 200 + 20), hence (110, 220, 370, 480). The top margin moves the square but does not
// shrink it. In the last row 100 - 60 - 40 leaves 0, and a side of 0 gives no rectangle.
TEST(FitSquareRect, SmallerFrameSideLessTheSideMarginsAtThePositionPlusMargins)
{
    const struct {
        int frameWidth, frameHeight, left, top, right;
        std::optional<CRect> square;
    } rows[] = {
        {400, 300, 10, 20, 30, CRect(110, 220, 370, 480)},
        {300, 400, 0, 0, 0, CRect(100, 200, 400, 500)},
        {100, 100, 60, 0, 40, std::nullopt},  // no room left
    };
    for (const auto& row : rows) {
        SymbolPlacementMembers members;
        members.frameWidth = row.frameWidth;
        members.frameHeight = row.frameHeight;
        members.leftMargin = row.left;
        members.topMargin = row.top;
        members.rightMargin = row.right;
        EXPECT_EQ(FitSquareRect(members, CPoint(100, 200)), row.square) << row.frameWidth << "x" << row.frameHeight;
    }
}

TEST_F(DataBoxDrawingTest, AFitSquareDataBoxBecomesTheSquareItsSymbolFills)
{
    CFormDataBox& box = NewBox(
        [](CFormDataBox& b) {
            b.qrCode = 1;
            // Both positions come to 100 dots. The square is expected at 100 + 20 and 100 + 30,
            // with a side of min(420, 400) - 20 - 20 = 360.
            b.x = value_unit::Resolved(100000, UnitInch);
            b.y = value_unit::Resolved(100000, UnitInch);
        },
        u"FITTED");
    SymbolPlacementMembers fit;
    fit.fitSquare = true;
    fit.frameWidth = 420;
    fit.frameHeight = 400;
    fit.leftMargin = 20;
    fit.topMargin = 30;
    fit.rightMargin = 20;
    auto page = std::make_shared<PixelImage>(700, 700, RGB(255, 255, 255));
    CDC dc(std::make_shared<platform::PainterSurface>(page, 300, 300));
    BarcodeFieldValues values;
    ASSERT_TRUE(DrawBarcodeObject(box, DataBoxDrawing{form_, dc, nullptr, {}, {}, values, fit}));
    // Drawing writes the fitted square back into the box, replacing the 400-dot rectangle NewBox
    // gave it.
    EXPECT_EQ(CRect(box.placedRect), CRect(120, 130, 480, 490));
    EXPECT_EQ(box.measuredWidth, 360);
    EXPECT_EQ(box.measuredHeight, 360);
    // The symbol, quiet zone included, is scaled to fill the square.
    CRect dark(700, 700, 0, 0);
    for (int y = 0; y < page->Height(); ++y)
        for (int x = 0; x < page->Width(); ++x)
            if (GetRValue(page->Pixel(x, y)) < 128)
                dark = CRect(std::min<int>(dark.left, x), std::min<int>(dark.top, y), std::max<int>(dark.right, x + 1),
                             std::max<int>(dark.bottom, y + 1));
    EXPECT_EQ(dark.Width(), dark.Height());
    EXPECT_EQ(dark.left - 120, 480 - dark.right);  // the same quiet zone on both sides
    EXPECT_GT(dark.Width(), 360 * 2 / 3);
#ifdef TORVANIS_HAVE_ZXING
    // The area read is the square widened by 20 dots on each side, which gives the reader a light
    // border.
    EXPECT_EQ(testing_barcode::ReadSymbol(DarkPixels(*page, CRect(100, 110, 500, 510)), "QRCode"), "FITTED");
#endif
    // A text object is no data box: its symbol keeps its own size.
    CFormText text;
    text.qrCode = 1;
    text.runs.Add(DataRun(u"FITTED"));
    // Both calls get the same fit members, so the kind of object is the only thing that can make
    // the answers differ.
    EXPECT_FALSE(SymbolTurnOf(text, fit, 0).fitSquare);
    EXPECT_TRUE(SymbolTurnOf(box, fit, 0).fitSquare);
}

TEST_F(DataBoxDrawingTest, MirrorFlagsOfTheBoxTurnItsSymbols)
{
    const auto blitOf = [](const std::vector<DrawCall>& calls) {
        const auto blit =
            std::find_if(calls.begin(), calls.end(), [](const DrawCall& c) { return c.kind == DrawKind::Blit; });
        EXPECT_NE(blit, calls.end());
        return blit == calls.end() ? platform::MonoBitmap() : DarkPixels(*blit->source, blit->sourceRect);
    };
    CFormDataBox& box = NewBox([](CFormDataBox& b) { b.aztec = 1; }, u"MIRRORED");
    const platform::MonoBitmap upright = blitOf(Draw(box, {}));
    box.flagD = 1;  // the horizontal flip flag
    CDC dc(recording_);
    // Drawing goes through the other overload here and not through Draw, so the list has to be
    // cleared by hand. Otherwise blitOf would find the upright symbol's blit first and compare it
    // with itself.
    recording_->Clear();
    BarcodeFieldValues values;
    ASSERT_TRUE(DrawBarcodeObject(box, dc, form_, nullptr, {}, values));
    const platform::MonoBitmap mirrored = blitOf(recording_->Calls());
    ASSERT_EQ(mirrored.width, upright.width);
    // Only x is reversed, unlike the half turn above: in a width of 21, (0, 5) must match (20, 5).
    for (int y = 0; y < upright.height; ++y)
        for (int x = 0; x < upright.width; ++x)
            ASSERT_EQ(mirrored.IsDark(x, y), upright.IsDark(upright.width - 1 - x, y)) << x << "," << y;

    // Intelligent Mail: the first bar at the far edge, stepping back.
    CFormText mail;
    mail.usps4State = 1;
    mail.uspsRoutingCode = u"01234567891";
    mail.runs.Add(DataRun(u"01234567094987654321"));
    mail.measuredWidth = 910;
    mail.measuredHeight = 50;
    mail.flagD = 1;
    // Cleared again so that the count of 65 below covers the bars alone, one call for each.
    recording_->Clear();
    ASSERT_TRUE(DrawIntelligentMailBarcode(CPoint(100, 100), mail, 0, &form_, dc, values));
    const auto& bars = recording_->Calls();
    ASSERT_EQ(bars.size(), 65u);
    // With the flip the first bar stands at x = 1010, the start plus the measured width, and the
    // second lies one pitch to its left.
    EXPECT_EQ(bars[0].points.front().x, 100 + 910);
    EXPECT_EQ(bars[1].points.front().x, 100 + 910 - kIMbBarPitch);
}

TEST_F(DataBoxDrawingTest, HorizontalLinesTurnWithAQuarterTurnedViewInsteadOfStacking)
{
    CFormDataBox& box = NewBox([](CFormDataBox&) {}, u"ab");
    DataBoxViewState view;
    view.showsRecordData = true;
    DesignPlacement placement;
    placement.active = 1;
    for (int turns : {0, 1, 2, 3}) {
        placement.rotation = turns;
        std::vector<CString> texts;
        for (const DrawCall& call : Draw(box, view, {}, &placement))
            if (call.kind == DrawKind::Text)
                texts.push_back(call.text);
        // One call must carry both letters at each of the four turns. Letters drawn one by one
        // would give two texts, "a" and "b", and fail.
        EXPECT_EQ(texts, std::vector<CString>{u"ab"}) << "turns " << turns;
    }
}

}  // namespace
