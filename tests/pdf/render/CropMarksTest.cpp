// Trim marks around a page and cut, crease and perforation marks on an
// imposed sheet, at their offsets in points.
#include <gmock/gmock.h>

#include "RenderFixture.h"
#include "pdf/render/JobTemplateForms.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

value_unit Units(int32_t internal) { return value_unit::Resolved(internal, 0); }

class CropMarks : public RenderFixture {
protected:
    CropMarks()
    {
        generator_.job.cropMarks = true;
        generator_.job.markLength = 60;
        generator_.job.markOffset = 30;
    }
    std::vector<std::string> Lines() const { return pdf_.Named("DPLDrawLine"); }
    // Vertical lines (equal x) by their x in points.
    std::vector<std::string> VerticalXs() const
    {
        std::vector<std::string> xs;
        for (const std::string& line : Lines()) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            std::sscanf(line.c_str(), "DPLDrawLine %lf %lf %lf %lf", &x1, &y1, &x2, &y2);
            if (x1 == x2) {
                char text[32];
                std::snprintf(text, sizeof text, "%g", x1);
                xs.push_back(text);
            }
        }
        return xs;
    }
    std::vector<std::string> HorizontalYs() const
    {
        std::vector<std::string> ys;
        for (const std::string& line : Lines()) {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            std::sscanf(line.c_str(), "DPLDrawLine %lf %lf %lf %lf", &x1, &y1, &x2, &y2);
            if (y1 == y2) {
                char text[32];
                std::snprintf(text, sizeof text, "%g", y1);
                ys.push_back(text);
            }
        }
        return ys;
    }
};

TEST_F(CropMarks, PageMarksSitAtTheirOffsetsForSizesAndBleeds)
{
    struct Case {
        const char* what;
        uint16_t widthDots, heightDots;  // 0: letter
        DotPoint origin;
        int32_t bleed;
        int16_t offset;
        bool ownOffset;
        int32_t templateType;
        // Top edge left, left edge top, bottom edge right.
        const char* topLeft;
        const char* leftTop;
        const char* bottomRight;
    };
    const Case cases[] = {
        {"letter", 0, 0, {300, 300}, 0, 30, false, 0, "DPLDrawLine 57.6 72 70.8 72", "DPLDrawLine 72 57.6 72 70.8",
         "DPLDrawLine 685.2 864 698.4 864"},
        {"letter, eighth-inch bleed", 0, 0, {300, 300}, 37500, 30, false, 0, "DPLDrawLine 66.6 81 79.8 81",
         "DPLDrawLine 81 66.6 81 79.8", "DPLDrawLine 676.2 855 689.4 855"},
        {"own offset 40", 0, 0, {300, 300}, 0, 40, true, 0, "DPLDrawLine 68.4 72 84 72",
         "DPLDrawLine 72 68.4 72 84", "DPLDrawLine 672 864 687.6 864"},
        {"business card", 1050, 600, {75, 75}, 0, 30, false, 0, "DPLDrawLine 3.6 18 16.8 18",
         "DPLDrawLine 18 3.6 18 16.8", "DPLDrawLine 271.2 162 284.4 162"},
        {"cutter template: half length", 0, 0, {300, 300}, 0, 30, false, 5, "DPLDrawLine 64.8 72 70.8 72",
         "DPLDrawLine 72 64.8 72 70.8", "DPLDrawLine 685.2 864 691.2 864"},
    };
    for (const Case& c : cases) {
        pdf_.Clear();
        doc_->PageSetup.pageWidthDots = c.widthDots;
        doc_->PageSetup.pageHeightDots = c.heightDots;
        generator_.job.bleed = c.bleed;
        generator_.job.markOffset = c.offset;
        generator_.job.ownOffset = c.ownOffset;
        generator_.job.templateType = c.templateType;
        generator_.DrawCropMarks(c.origin, false, 0, 0, false, 0);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 8u) << c.what;
        EXPECT_EQ(lines[0], c.topLeft) << c.what;
        EXPECT_EQ(lines[1], c.leftTop) << c.what;
        EXPECT_EQ(lines[4], c.bottomRight) << c.what;
    }
}

TEST_F(CropMarks, MarkCountsChooseEdgesAndIntermediateMarks)
{
    struct Case {
        uint16_t horizontal, vertical;
        size_t lines;
    };
    const Case cases[] = {{0, 0, 0}, {1, 1, 4}, {2, 2, 8}, {3, 2, 10}, {4, 3, 14}};
    for (const Case& c : cases) {
        pdf_.Clear();
        generator_.job.horizontalMarks = c.horizontal;
        generator_.job.verticalMarks = c.vertical;
        generator_.DrawCropMarks({300, 300}, false, 0, 0, false, 0);
        EXPECT_EQ(Lines().size(), c.lines) << c.horizontal << " x " << c.vertical;
    }
    // Counts of 1: the top edge left and right, the left edge above and below.
    pdf_.Clear();
    generator_.job.horizontalMarks = 1;
    generator_.job.verticalMarks = 1;
    generator_.DrawCropMarks({300, 300}, false, 0, 0, false, 0);
    EXPECT_THAT(Lines(), ElementsAre("DPLDrawLine 57.6 72 70.8 72", "DPLDrawLine 72 57.6 72 70.8",
                                     "DPLDrawLine 685.2 72 698.4 72", "DPLDrawLine 72 865.2 72 878.4"));
}

TEST_F(CropMarks, ASpreadIsMarkedAsOnePageOfTwiceTheWidth)
{
    doc_->PageSetup.pageWidthDots = 1050;
    doc_->PageSetup.pageHeightDots = 600;
    generator_.DrawCropMarks({0, 0}, true, 75, 75, false, 0);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "DPLDrawLine 3.6 18 16.8 18");
    EXPECT_EQ(lines[4], "DPLDrawLine 523.2 162 536.4 162");  // 75 + 2100 + 5 dots
}

TEST_F(CropMarks, NamedMarkColoursAreRgbAndOthersCmykBlack)
{
    generator_.job.markColour = u"Red";
    generator_.DrawCropMarks({300, 300}, false, 0, 0, false, 0);
    EXPECT_THAT(pdf_.Named("DPLSetLineColor"), ElementsAre("DPLSetLineColor 1 0 0"));
    pdf_.Clear();
    generator_.job.markColour = u"no such colour";
    generator_.DrawCropMarks({300, 300}, false, 0, 0, false, 0);
    EXPECT_THAT(pdf_.Named("DPLSetLineColor"), ElementsAre("DPLSetLineColorCMYK 0 0 0 1"));
}

TEST_F(CropMarks, TheFeedEdgeIsLeftOutOnFrontPagesOnly)
{
    generator_.job.templateType = JobSheetValues::kTemplateVoruVod;
    generator_.job.frontTemplateForm = u"VoruVodLetterTemplate_L_1.dtd";
    generator_.job.duplexMode = 1;
    pdf_.pages = 1;  // a front
    generator_.DrawCropMarks({300, 300}, false, 0, 0, false, 1);
    // Landscape, first column: the marks left of the page go.
    EXPECT_EQ(Lines().size(), 6u);
    pdf_.Clear();
    pdf_.pages = 2;  // a back
    generator_.DrawCropMarks({300, 300}, false, 0, 0, false, 1);
    EXPECT_EQ(Lines().size(), 8u);
}

class SheetMarks : public CropMarks {
protected:
    // Two 3.5 x 2 inch ups side by side on an 8 x 3 inch sheet with half-inch
    // margins, so that the columns meet.
    SheetMarks()
    {
        doc_->PageSetup.pageWidth = Units(1050000);
        doc_->PageSetup.pageHeight = Units(600000);
        sheet_.pageWidth = Units(2400000);
        sheet_.pageHeight = Units(900000);
        JobSheetValues& job = generator_.job;
        job.sheetRecord = &sheet_;
        job.columns = 2;
        job.rows = 1;
        job.leftMargin = job.topMargin = job.rightMargin = job.bottomMargin = 150000;
        generator_.run.multiUpOutput = true;
        generator_.run.upsPerSheet = 2;
        generator_.run.currentUp = 1;
    }
    MultiUpSettings_record sheet_;
};

TEST_F(SheetMarks, ColumnsThatMeetShareOneCutMark)
{
    generator_.DrawCropMarks({0, 0}, false, 0, 0, false, 0);
    EXPECT_THAT(VerticalXs(), ElementsAre("36", "36", "288", "288", "540", "540"));
    EXPECT_EQ(Lines().size(), 10u);

    pdf_.Clear();
    generator_.job.gapX = 30000;
    generator_.DrawCropMarks({0, 0}, false, 0, 0, false, 0);
    EXPECT_THAT(VerticalXs(), ElementsAre("36", "36", "288", "288", "295.2", "295.2", "547.2", "547.2"));
}

TEST_F(SheetMarks, UpsBeforeTheLastWaitUnlessForced)
{
    generator_.run.currentUp = 0;
    generator_.DrawCropMarks({0, 0}, false, 0, 0, false, 0);
    EXPECT_THAT(pdf_.calls, IsEmpty()) << "nor any line state: the next up strokes in its own";
    EXPECT_EQ(generator_.run.lastMarkedPage, 0);
    generator_.DrawCropMarks({0, 0}, false, 0, 0, true, 0);
    EXPECT_EQ(Lines().size(), 10u);
    EXPECT_EQ(generator_.run.lastMarkedPage, 1);
}

TEST_F(SheetMarks, BackPagesStartAtTheRightMarginAndMirrorTheCreases)
{
    generator_.job.rightMargin = 100000;
    generator_.job.creases = {Units(500000)};
    // The landscape sheet turned over its short edge: side to side.
    generator_.job.duplexMode = 2;
    pdf_.pages = 1;
    generator_.DrawCropMarks({0, 0}, false, 0, 0, false, 0);
    // The narrower right margin leaves a gap of 25 dots between the ups;
    // creases 500 dots into each up.
    EXPECT_THAT(VerticalXs(), ElementsAre("36", "36", "288", "288", "156", "156", "294", "294", "546", "546", "414",
                                          "414"));
    EXPECT_EQ(pdf_.Named("DPLSetLineDash").front(), "DPLSetLineDash 1 2");

    pdf_.Clear();
    pdf_.pages = 2;
    generator_.DrawCropMarks({0, 0}, false, 0, 0, false, 0);
    // From the right margin; each crease where its front one shows through
    // (2400 dots less the front's position).
    EXPECT_THAT(VerticalXs(), ElementsAre("24", "24", "276", "276", "420", "420", "282", "282", "534", "534", "162",
                                          "162"));
}

// The landscape sheet turned over its long edge: head over heels. The back's
// row starts at the bottom margin, and the lines across it lie where the
// front's show through; the lines down it stay where the front's are.
TEST_F(SheetMarks, BackPagesTurnedHeadOverHeelsMirrorTheLinesAcross)
{
    generator_.job.topMargin = 200000;
    generator_.job.bottomMargin = 100000;  // the row fills the sheet's height exactly
    generator_.job.creases = {Units(200000)};
    generator_.job.perforations = {Units(300000)};
    generator_.job.duplexMode = 1;
    struct Case {
        int16_t directionMode;  // 1: creases across the rows, 2: perforations
        std::vector<std::string> frontYs, backYs;
    };
    // Cut marks at the up's top and bottom edges, then the row's line.
    const Case cases[] = {
        {1, {"48", "48", "192", "192", "96", "96"}, {"24", "24", "168", "168", "120", "120"}},
        {2, {"48", "48", "192", "192", "120", "120"}, {"24", "24", "168", "168", "96", "96"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.directionMode);
        generator_.job.directionMode = c.directionMode;
        pdf_.Clear();
        pdf_.pages = 1;
        generator_.run.lastMarkedPage = 0;
        generator_.DrawCropMarks({0, 0}, false, 0, 0, false, 0);
        EXPECT_THAT(HorizontalYs(), ElementsAreArray(c.frontYs));
        const std::vector<std::string> frontXs = VerticalXs();

        pdf_.Clear();
        pdf_.pages = 2;
        generator_.DrawCropMarks({0, 0}, false, 0, 0, false, 0);
        EXPECT_THAT(HorizontalYs(), ElementsAreArray(c.backYs));
        EXPECT_EQ(VerticalXs(), frontXs);
    }
}

// A front whose last up is finished once its back page has been begun
// (the front still selected) is marked as a front, and only when no marks
// are on it yet.
TEST_F(SheetMarks, TheSelectedPageDecidesTheSide)
{
    generator_.job.rightMargin = 100000;
    generator_.job.duplexMode = 1;
    pdf_.pages = 2;
    pdf_.answers["DPLSelectedPage"] = 1;
    generator_.DrawCropMarks({0, 0}, false, 0, 0, false, 0);
    EXPECT_THAT(VerticalXs(), ElementsAre("36", "36", "288", "288", "294", "294", "546", "546"));
    EXPECT_EQ(generator_.run.lastMarkedPage, 1);

    pdf_.Clear();
    generator_.DrawCropMarks({0, 0}, false, 0, 0, false, 0);
    EXPECT_THAT(Lines(), IsEmpty());
}

TEST(JobTemplateForms, CutterModelPrefixesNameTheSameTemplate)
{
    JobSheetValues job;
    job.frontTemplateForm = u"VoruVodLetterTemplate_L_12.dtd";
    job.backTemplateForm = u"Back.dtd";
    struct Case {
        const char16_t* name;
        bool same;
    };
    const Case cases[] = {
        {u"voruvodlettertemplate_l_12.DTD", true},
        {u"back.dtd", true},
        {u"VUVTriumphLetterTemplate_L_12.dtd", true},
        {u"PrecisionCardProLetterTemplate_L_12.dtd", true},
        {u"LetterTemplate_L_12.dtd", false},  // no prefix on one name
        {u"VUVLetterTemplate_L_13.dtd", false},
        {u"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsJobTemplateForm(job, c.name), c.same) << platform::Utf16ToUtf8(c.name);
    job.frontTemplateForm = u"LetterTemplate_L_12.dtd";
    EXPECT_FALSE(IsJobTemplateForm(job, u"VUVLetterTemplate_L_12.dtd"));
}

}  // namespace
