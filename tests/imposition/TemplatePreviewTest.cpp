/*
 * Paints the template preview onto a recording surface and checks the draw calls left there
 * instead of pixels; the title is checked as text alone. A test fills a TemplatePreviewValues,
 * starting from Card in nearly all cases, paints it through the fixture's CDC and picks shapes out
 * of the calls by kind and colour. Calls add up until the surface is cleared, so tests that paint
 * repeatedly and count must clear it first. Where a cutter mark is wanted, the cutter is resolved
 * against the document before painting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "core/CoreFixture.h"
#include "imposition/TemplatePreview.h"
#include "wizard/TemplatePreviewCutter.h"
#include "platform/gdi/RecordingSurface.h"

namespace {

class TemplatePreviewTest : public CoreFixture {
protected:
    TemplatePreviewTest() : surface_(std::make_shared<platform::RecordingSurface>()), dc_(surface_) {}

    // The folded-corner outlines of the ups.
    std::vector<platform::DrawCall> Ups() const
    {
        std::vector<platform::DrawCall> ups;
        for (const auto& call : surface_->Calls())
            if (call.kind == platform::DrawKind::Polygon)
                ups.push_back(call);
        return ups;
    }

    // Must stay declared before dc_, which is constructed from it: members are initialised in the
    // order of their declaration.
    std::shared_ptr<platform::RecordingSurface> surface_;
    CDC dc_;
    const CRect area_{0, 0, 400, 300};
};

// A 3.5 by 2 inch card with quarter-inch margins. The pitches equal the cell, so ups touch unless
// a test widens the pitch.
TemplatePreviewValues Card(int32_t rows, int32_t columns)
{
    TemplatePreviewValues v;
    v.sheetWidth = 3300000;  // Letter, landscape
    v.sheetHeight = 2550000;
    v.cellWidth = 1050000;
    v.cellHeight = 600000;
    v.hPitch = 1050000;
    v.vPitch = 600000;
    v.marginLeft = 75000;
    v.marginTop = 75000;
    v.rows = rows;
    v.columns = columns;
    return v;
}

TEST_F(TemplatePreviewTest, TitleNamesThePaperAndTheTemplateFamily)
{
    struct Case {
        uint32_t type;
        int32_t number;
        int paper;
        const char16_t* title;
    };
    // With type 5 the number picks the family word, and 175 shows that some numbers have none.
    // Type 1 shows the bare number, and number 0 leaves the number out.
    const Case cases[] = {
        {5, 120, 0, u"Template Preview - Letter (8.5\"x11\")  FlexMode #120"},
        {5, 7, 0, u"Template Preview - Letter (8.5\"x11\")  ManuSet #7"},
        {5, 250, 0, u"Template Preview - Letter (8.5\"x11\")  PreSet #250"},
        {5, 175, 0, u"Template Preview - Letter (8.5\"x11\")  #175"},
        {1, 50, 0, u"Template Preview - Letter (8.5\"x11\")  #50"},
        {1, 0, 0, u"Template Preview - Letter (8.5\"x11\")"},
        {0, 3, 16, u"Template Preview - 11\" x 8.5\"  #3"},
    };
    for (const Case& c : cases) {
        TemplatePreviewValues v = Card(1, 1);
        v.templateType = c.type;
        v.templateNumber = c.number;
        v.paperCode = c.paper;
        EXPECT_EQ(TemplatePreviewTitle(doc(), v), c.title) << c.number;
    }
}

TEST_F(TemplatePreviewTest, DrawsAtMost256UpsRowByRow)
{
    TemplatePreviewValues v = Card(20, 20);
    // Small cells keep the whole grid on the sheet: 75000 + 20 * 100000 = 2075000 is under the
    // 2550000 height. Of the 400 ups asked for, it is therefore the cap that stops the drawing at
    // 256, not the sheet's edge.
    v.cellWidth = v.hPitch = 100000;
    v.cellHeight = v.vPitch = 100000;
    const TemplatePreviewPaint paint = PaintTemplatePreview(dc_, area_, v);
    EXPECT_EQ(paint.upsDrawn, 256);
    const auto ups = Ups();
    ASSERT_EQ(ups.size(), 256u);
    // The 21st up starts the second row at the left margin.
    EXPECT_EQ(ups[20].points[3].x, ups[0].points[3].x);
    EXPECT_GT(ups[20].points[3].y, ups[0].points[3].y);
}

TEST_F(TemplatePreviewTest, SheetFallsBackToTheCellAndOneUpSitsAtTheMargins)
{
    TemplatePreviewValues v = Card(1, 1);
    // Without a sheet size the 1050000 by 600000 cell stands in for it. Its ratio of 1.75 is wider
    // than the area's 400 by 300, so the width is what limits the scale.
    v.sheetWidth = v.sheetHeight = 0;
    v.hPitch = v.vPitch = 0;
    v.marginLeft = v.marginTop = 0;
    const TemplatePreviewPaint paint = PaintTemplatePreview(dc_, area_, v);
    EXPECT_TRUE(paint.shown);
    EXPECT_FALSE(paint.portraitSheet);
    EXPECT_EQ(paint.sheetRect.Width(), 400);  // the cell fills the width as the sheet
    const auto ups = Ups();
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].points[3].x, paint.sheetRect.left);  // bottom-left corner at the margins
    EXPECT_EQ(ups[0].points[4].x, paint.sheetRect.right);

    TemplatePreviewValues empty;
    EXPECT_FALSE(PaintTemplatePreview(dc_, area_, empty).shown);
}

TEST_F(TemplatePreviewTest, BleedCreasesAndCropMarksAreDrawn)
{
    TemplatePreviewValues v = Card(2, 2);
    v.bleedOn = true;
    v.bleed = 37500;
    // The cell includes the bleed on both sides: 1050000 + 2 * 37500 = 1125000 and 600000 + 2 *
    // 37500 = 675000. The pitches are larger, which leaves gaps between the ups.
    v.cellWidth = 1125000;
    v.cellHeight = 675000;
    v.hPitch = 1200000;
    v.vPitch = 700000;
    v.creases = {100000};
    v.perforations = {50000};
    v.drawCropMarks = true;
    v.defaultCropMarkLength = 100;
    v.defaultCropMarkOffset = 5;
    PaintTemplatePreview(dc_, area_, v);
    // Shapes are told apart only by draw kind and exact colour, so changing a colour in the
    // painter makes its count here drop to 0.
    int bleedFills = 0, creases = 0, perforations = 0, blackLines = 0;
    for (const auto& call : surface_->Calls()) {
        if (call.kind == platform::DrawKind::FillRect && call.brush.colour == RGB(255, 179, 255))
            ++bleedFills;
        if (call.kind == platform::DrawKind::Polyline && call.pen.colour == RGB(191, 64, 191))
            ++creases;
        if (call.kind == platform::DrawKind::Polyline && call.pen.colour == RGB(0, 255, 0))
            ++perforations;
        if (call.kind == platform::DrawKind::Polyline && call.pen.colour == RGB(0, 0, 0))
            ++blackLines;
    }
    EXPECT_EQ(bleedFills, 4);
    EXPECT_EQ(creases, 2);       // one per column of the horizontal feed
    EXPECT_EQ(perforations, 2);  // at most two in all
    // Two columns have a left and a right cut each, which makes 4 column cuts with a mark at both
    // ends, 8 lines; the two rows give 8 more, and each of the 4 ups adds one fold.
    EXPECT_EQ(blackLines, 4 + 8 + 8);  // the folds, marks above and below 4 column cuts, beside 4 row cuts
}

TEST_F(TemplatePreviewTest, CutterMarkSitsAtTheBackgroundsDistanceOnTheFeedSide)
{
    struct Case {
        const char* label;
        const char16_t* background;
        uint32_t type;
        bool longEdgeFeed, showCutMark, noBox;
        std::optional<CRect> box;  // one pixel a dot; the sheet starts one pixel down
    };
    // The 60 by 240 box lies 270 dots in from the feed edge and 360 from the side. Feeding by the
    // long edge turns it a quarter: 270 down from the top, and 3300 - 2940 = 360 from the right.
    // The PrecisionCardPro mark is drawn although its no-box flag is set.
    const Case cases[] = {
        {"across the feed", u"VoruVodLett9.dtd", 5, false, true, false, CRect(270, 361, 330, 601)},
        {"down the feed", u"VoruVodLett9.dtd", 5, true, true, false, CRect(2700, 271, 2940, 331)},
        {"no box by the template flag", u"VoruVodLett9.dtd", 5, false, true, true, std::nullopt},
        {"cut-mark hidden", u"VoruVodLett9.dtd", 5, false, false, false, std::nullopt},
        {"PrecisionCardPro", u"PrecisionCardPro25.dtd", 9, false, true, true, CRect(75, 1223, 150, 1298)},
        {"no distance in the name", u"Card.dtd", 5, false, true, false, std::nullopt},
    };
    const CRect area(0, 0, 3300, 2550);
    for (const Case& c : cases) {
        // Without this, the boxes of earlier cases would be counted again.
        surface_->Clear();
        TemplatePreviewValues v = Card(1, 1);
        v.templateType = c.type;
        v.templateNumber = 3;
        v.cutterBackground = c.background;
        v.longEdgeFeed = c.longEdgeFeed;
        v.showCutMark = c.showCutMark;
        v.noCutMarkBox = c.noBox;
        // The paint draws the mark from v, so the cutter has to be resolved into v first.
        ResolveTemplatePreviewCutter(doc(), v);
        PaintTemplatePreview(dc_, area, v);
        std::vector<CRect> boxes;
        for (const auto& call : surface_->Calls())
            if (call.kind == platform::DrawKind::FillRect && call.brush.colour == RGB(0, 0, 0))
                boxes.push_back(call.rect);
        if (!c.box) {
            EXPECT_TRUE(boxes.empty()) << c.label;
            continue;
        }
        ASSERT_EQ(boxes.size(), 1u) << c.label;
        EXPECT_EQ(boxes[0].left, c.box->left) << c.label;
        EXPECT_EQ(boxes[0].right, c.box->right) << c.label;
        // Top and bottom may differ by a pixel, while left and right must match exactly.
        EXPECT_NEAR(boxes[0].top, c.box->top, 1) << c.label;
        EXPECT_NEAR(boxes[0].bottom, c.box->bottom, 1) << c.label;
    }
}

TEST_F(TemplatePreviewTest, CutMarkStripReachingTheFirstUpDropsTheLeadingCropMarks)
{
    TemplatePreviewValues v = Card(1, 1);
    v.drawCropMarks = true;
    v.defaultCropMarkLength = 100;
    v.templateType = 5;
    v.showCutMark = true;
    // Captures v by reference: the second call sees the changed margin, and the overlap flag can
    // be read from v after each call.
    const auto blackLines = [&] {
        surface_->Clear();
        ResolveTemplatePreviewCutter(doc(), v);
        PaintTemplatePreview(dc_, area_, v);
        return std::count_if(surface_->Calls().begin(), surface_->Calls().end(), [](const auto& call) {
            return call.kind == platform::DrawKind::Polyline && call.pen.colour == RGB(0, 0, 0);
        });
    };
    v.cutterBackground = u"VoruVodLett9.dtd";  // 270 dots + the strip pass the 75-dot margin
    const auto reaching = blackLines();
    EXPECT_TRUE(v.cutMarkOverlap);
    // 450 dots clear the strip, which ends at 270 + 60 = 330.
    v.marginLeft = 450000;
    const auto clear = blackLines();
    EXPECT_FALSE(v.cutMarkOverlap);
    // One up has two row cuts with a mark on either side; only the left ones run into the strip,
    // so two lines are lost.
    EXPECT_EQ(clear - reaching, 2) << "the marks left of the two row cuts";
}

}  // namespace
