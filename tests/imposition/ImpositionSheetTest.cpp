#include <gtest/gtest.h>

#include "imposition/ImpositionSheet.h"
#include "pdf/run/ImpositionCells.h"

namespace {

constexpr int32_t kInch = 300000;

// A Letter sheet with 2 x 3 business cards (3.5 x 2 in), margins of 0.5 in.
ImpositionSheetGeometry CardSheet()
{
    ImpositionSheetGeometry g;
    g.sheetWidth = 2550000;
    g.sheetHeight = 3300000;
    g.upWidth = g.displayedWidth = 1050000;
    g.upHeight = g.displayedHeight = 600000;
    g.marginLeft = g.marginRight = g.marginTop = g.marginBottom = kInch / 2;
    g.gapH = 150000;
    g.gapV = 150000;
    g.rows = 3;
    g.columns = 2;
    return g;
}

std::vector<std::pair<int32_t, int32_t>> Anchors(const ImpositionSheetGeometry& g)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const ImpositionPageLocations& up : LayoutImpositionUps(g))
        out.emplace_back(up.x, up.y);
    return out;
}

TEST(ImpositionSheet, NamedSheetsAndCutterTypes)
{
    int32_t w = 0, h = 0;
    ASSERT_TRUE(LookupNamedSheetSize(u"sra3", w, h));
    EXPECT_EQ(w, 3779522);
    EXPECT_EQ(h, 5314955);
    EXPECT_FALSE(LookupNamedSheetSize(u"A5", w, h));
    EXPECT_TRUE(HasDtdExtension(u"VUVLetterTemplate_P_2.dtd"));
    EXPECT_FALSE(HasDtdExtension(u"sheet.png"));

    struct Row { int32_t type, number, cutter; };
    for (const Row& r : {Row{0, 553, 9}, Row{0, 552, 5}, Row{0, 1, 5}, Row{0, 0, 0}, Row{7, 553, 7}})
        EXPECT_EQ(CutterTypeOfTemplateNumber(r.type, r.number), r.cutter) << r.number;
}

TEST(ImpositionSheet, UpsFollowTheNumberingOrder)
{
    const int32_t p = 1200000;  // horizontal pitch
    const int32_t q = 750000;   // vertical pitch
    const int32_t l = kInch / 2, t = kInch / 2;
    struct Row {
        bool down, reversed;
        std::vector<std::pair<int32_t, int32_t>> first3;
    };
    const Row rows[] = {
        {false, false, {{l, t}, {l + p, t}, {l, t + q}}},
        {false, true, {{l + p, t}, {l, t}, {l + p, t + q}}},           // right end of the first row
        {true, false, {{l, t}, {l, t + q}, {l, t + 2 * q}}},
        {true, true, {{l, t + 2 * q}, {l, t + q}, {l, t}}},            // bottom of the first column
    };
    for (const Row& r : rows) {
        ImpositionSheetGeometry g = CardSheet();
        g.numberedDown = r.down;
        g.reversed = r.reversed;
        const auto anchors = Anchors(g);
        ASSERT_EQ(anchors.size(), 6u);
        EXPECT_EQ(std::vector(anchors.begin(), anchors.begin() + 3), r.first3) << r.down << r.reversed;
    }
}

TEST(ImpositionSheet, CountsGapsAndFreePositions)
{
    ImpositionSheetGeometry g = CardSheet();
    g.rows = 0;
    g.columns = 0;
    EXPECT_EQ(ImpositionUpCount(g), 1);

    // No gap: the columns spread evenly between the margins.
    g = CardSheet();
    g.gapH = 0;
    EXPECT_EQ(Anchors(g)[1].first, kInch / 2 + (2550000 - kInch) / 2);
    // A gap at least the up less two bleeds is a pitch.
    g.bleed = 37500;
    g.gapH = 1200000;
    EXPECT_EQ(ImpositionGapOfStored(g.gapH, g.upWidth, g.bleed), 150000);
    EXPECT_EQ(Anchors(g)[1].first, kInch / 2 + 1200000);

    g.custom = true;
    g.customX.assign(300, 1000);
    g.customY.assign(300, 2000);
    EXPECT_EQ(ImpositionUpCount(g), kImpositionMaxUps);
    g.customY.resize(4);
    g.customRotations = {0, 1};
    const auto ups = LayoutImpositionUps(g);
    ASSERT_EQ(ups.size(), 4u);
    EXPECT_EQ(ups[1].rotation, 1u);
    EXPECT_EQ(ups[3].rotation, 0u);  // no rotation entry: upright
}

TEST(ImpositionSheet, OutlineCornersAndHitsAgree)
{
    const SIZE up{350, 200};
    EXPECT_EQ(UpOutlineQuarter(0, 1), 3u);
    const RECT r1 = UpOutlineRect({1000, 100}, up, 1);
    EXPECT_EQ(r1.left, 800);
    EXPECT_EQ(r1.bottom, 450);

    ImpositionSheetGeometry g = CardSheet();
    g.pageOrientation = 1;
    g.custom = true;
    g.customX = {1000000, 2000000};
    g.customY = {100000, 100000};
    g.customRotations = {0, 1};
    const auto ups = LayoutImpositionUps(g);
    // Up 0 turned against the page: its outline lies left of its anchor.
    EXPECT_EQ(HitTestImposition(g, ups, -1, {950, 150}).item, 0);
    EXPECT_EQ(HitTestImposition(g, ups, -1, {1010, 150}).item, -1);
    // Up 1 runs right of its anchor; its folded corner is found first.
    EXPECT_EQ(HitTestImposition(g, ups, -1, {2010, 110}).item, 1);
    EXPECT_EQ(HitTestImposition(g, ups, -1, {100, 100}).item, -1);
}

TEST(ImpositionSheet, CreasesAndPerforationsLieWhereTheyAreDrawn)
{
    ImpositionSheetGeometry g = CardSheet();
    g.bleed = 37500;
    g.creases = {300000, 150000};
    g.perforations = {200000};
    g.sheetOrientation = 1;
    g.creaseDirection = true;  // across: vertical creases, horizontal perforations
    const CutLine crease = CreaseLine(g, 1, 1);
    ASSERT_TRUE(crease.valid);
    EXPECT_TRUE(crease.vertical);
    EXPECT_EQ(crease.at, (1200000 + 150000 + 37500 + 450000 + 500) / 1000);
    const CutLine perf = PerforationLine(g, 0, 2);
    EXPECT_FALSE(perf.vertical);
    EXPECT_EQ(perf.at, (2 * 750000 + 150000 + 37500 + 200000 + 500) / 1000);
    EXPECT_FALSE(CreaseLine(g, 2, 0).valid);

    const auto ups = LayoutImpositionUps(g);
    const ImpositionHit hit = HitTestImposition(g, ups, -1, {crease.at + 7, 1000});
    EXPECT_EQ(hit.item, -3);
    EXPECT_EQ(hit.position, 1);
    EXPECT_EQ(HitTestImposition(g, ups, -1, {500, perf.at - 3}).item, -4);

    // Dropping a line where it is gives back its entry, in both directions
    // and measured from either edge.
    for (const bool across : {true, false}) {
        for (const bool back : {false, true}) {
            g.creaseDirection = across;
            g.backSide = back;
            for (const int16_t item : {int16_t{-3}, int16_t{-4}}) {
                const CutLine line = item == -3 ? CreaseLine(g, 1, 1) : PerforationLine(g, 0, 1);
                const POINT at = line.vertical ? POINT{line.at, 10} : POINT{10, line.at};
                const int32_t expected = item == -3 ? 150000 : 200000;
                EXPECT_NEAR(DraggedCutLineEntry(g, item, 1, at), expected, 500) << across << back << item;
            }
        }
    }
}

// The back's ups lie where the run puts them once the sheet is turned over
// (long edge for duplex, short edge for tumble), and its creases and
// perforations are the front's turned with them. Uneven margins and pitches
// leave no other place that would pass.
TEST(ImpositionSheet, TheBackIsLaidOutAsTheSheetIsTurned)
{
    struct Case {
        const char* label;
        int32_t duplexMode;
        bool landscape;
        bool rowsMirrored;  // head over heels, else side to side
    };
    const Case cases[] = {
        {"duplex, upright", 1, false, false},
        {"tumble duplex, upright", 2, false, true},
        {"duplex, landscape", 1, true, true},
        {"tumble duplex, landscape", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ImpositionSheetGeometry g = CardSheet();
        g.duplexMode = c.duplexMode;
        g.sheetWidth = c.landscape ? 3300000 : 2550000;
        g.sheetHeight = c.landscape ? 2550000 : 3300000;
        g.rows = c.landscape ? 2 : 3;
        g.gapH = 1100000;  // pitches
        g.gapV = 900000;
        g.marginLeft = 150000;
        g.marginTop = 100000;
        g.marginRight = g.sheetWidth - g.marginLeft - (g.columns - 1) * g.gapH - g.upWidth;
        g.marginBottom = g.sheetHeight - g.marginTop - (g.rows - 1) * g.gapV - g.upHeight;
        g.creases = {300000};
        g.perforations = {400000};

        CellSheetLayout layout;
        layout.duplexMode = c.duplexMode;
        layout.sheetWidth = g.sheetWidth;
        layout.sheetHeight = g.sheetHeight;
        layout.pageWidth = g.upWidth;
        layout.pageHeight = g.upHeight;
        layout.columns = static_cast<int16_t>(g.columns);
        layout.rows = static_cast<int16_t>(g.rows);
        layout.gapX = g.gapH;
        layout.gapY = g.gapV;
        layout.marginLeft = g.marginLeft;
        layout.marginTop = g.marginTop;
        layout.marginRight = g.marginRight;
        layout.marginBottom = g.marginBottom;
        ImpositionCells cells(layout);
        cells.BackSide = true;
        ImpositionSheetGeometry back = g;
        back.backSide = true;
        const auto ups = LayoutImpositionUps(back);
        ASSERT_EQ(ups.size(), static_cast<size_t>(g.columns * g.rows));
        for (size_t i = 0; i < ups.size(); ++i) {
            cells.PlaceCell(i > 0, false);
            EXPECT_EQ(ups[i].x, cells.CellPlaceX) << "up " << i;
            EXPECT_EQ(ups[i].y, cells.CellPlaceY) << "up " << i;
        }

        // Either way round: creases across (horizontal) and perforations down,
        // or the other way.
        for (const bool creasesAcross : {true, false}) {
            SCOPED_TRACE(creasesAcross ? "horizontal creases" : "vertical creases");
            ImpositionSheetGeometry front = g;
            front.creaseDirection = creasesAcross;
            back.creaseDirection = creasesAcross;
            const int32_t widthDots = g.sheetWidth / 1000, heightDots = g.sheetHeight / 1000;
            for (const int16_t item : {int16_t{-2}, int16_t{-3}}) {
                const auto lineOf = [&](const ImpositionSheetGeometry& sheet) {
                    return item == -2 ? CreaseLine(sheet, 0, 1) : PerforationLine(sheet, 0, 1);
                };
                const CutLine onFront = lineOf(front), onBack = lineOf(back);
                ASSERT_EQ(onFront.vertical, onBack.vertical);
                if (onBack.vertical)
                    EXPECT_EQ(onBack.at, c.rowsMirrored ? onFront.at : widthDots - onFront.at) << item;
                else
                    EXPECT_EQ(onBack.at, c.rowsMirrored ? heightDots - onFront.at : onFront.at) << item;
                // A line dropped where it lies keeps its entry; an arrow
                // moves it that way on the screen.
                const POINT at = onBack.vertical ? POINT{onBack.at, 10} : POINT{10, onBack.at};
                EXPECT_NEAR(DraggedCutLineEntry(back, item, 1, at), item == -2 ? 300000 : 400000, 500) << item;
                ImpositionSheetGeometry nudged = back;
                ASSERT_TRUE(NudgeCutLineEntry(nudged, item, onBack.vertical ? kImpositionKeyRight : kImpositionKeyUp, 10));
                EXPECT_EQ(lineOf(nudged).at, onBack.at + (onBack.vertical ? 10 : -10)) << item;
            }
        }
    }
}

TEST(ImpositionSheet, PlacementRulesOfTheCutter)
{
    ImpositionSheetGeometry g = CardSheet();
    g.creaseDirection = true;
    g.sheetOrientation = 1;
    struct Row {
        std::vector<int32_t> creases, perforations;
        int16_t item;
        uint32_t model, message;
    };
    const int32_t mm = 11811;  // 1 mm, rounded
    const Row rows[] = {
        {{294094}, {}, -2, 0, 61300},            // 24.9 mm
        {{295276}, {}, -2, 0, 0},                // 25 mm
        {{}, {150000}, -2, 3, 61301},            // 0.5 in with a wide cutter
        {{}, {150000}, -2, 0, 0},                // ... with model 0
        {{}, {150000}, -2, 1, 61301},
        {{}, {2900000}, -2, 0, 61302},           // too near the far edge
        {{}, {150000, 45 * mm}, -3, 0, 61302},   // second only 45 mm after the first
        {{}, {150000, 51 * mm}, -3, 0, 0},
    };
    for (const Row& r : rows) {
        g.creases = r.creases;
        g.perforations = r.perforations;
        EXPECT_EQ(CheckCutLinePlacement(g, r.item, r.model), r.message) << r.item << " " << r.model;
    }
}

TEST(ImpositionSheet, DeletingAndNudgingKeepPlaces)
{
    std::vector<int32_t> creases = {300000, 150000};
    ASSERT_TRUE(DeleteCutLineEntry(creases, 0));
    EXPECT_EQ(creases, std::vector<int32_t>{450000});
    EXPECT_FALSE(DeleteCutLineEntry(creases, 3));

    ImpositionSheetGeometry g = CardSheet();
    g.creases = {300000};
    g.perforations = {200000};
    g.creaseDirection = true;
    g.sheetOrientation = 1;
    EXPECT_TRUE(NudgeCutLineEntry(g, -2, kImpositionKeyRight, 3));
    EXPECT_EQ(g.creases[0], 303000);
    EXPECT_FALSE(NudgeCutLineEntry(g, -2, kImpositionKeyUp, 3));
    EXPECT_TRUE(NudgeCutLineEntry(g, -3, kImpositionKeyUp, 2));
    EXPECT_EQ(g.perforations[0], 198000);
    // A perforation measured from the right edge: Left moves it away from it.
    g.sheetOrientation = 0;
    EXPECT_TRUE(NudgeCutLineEntry(g, -3, kImpositionKeyLeft, 2));
    EXPECT_EQ(g.perforations[0], 200000);
}

}  // namespace
