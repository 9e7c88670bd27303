// Page backgrounds and captured layers: each captured once, placed on every
// page after.
#include <gtest/gtest.h>

#include "ImageFixture.h"
#include "pdf/render/BackgroundNames.h"

namespace {

// The page number must be digits from the dollar sign up to the extension. An upper-case extension
// is accepted and comes back in lower case. 70000 is refused because the page is held in 16 bits,
// which end at 65535.
TEST(BackgroundNames, ADollarAndDigitsNameThePage)
{
    const struct {
        const char16_t* name;
        const char16_t* file;  // null: no page in the name
        uint16_t page;
    } cases[] = {
        {u"card$2.pdf", u"card.pdf", 2},
        {u"Menu$12.PDF", u"Menu.pdf", 12},
        {u"card.pdf", nullptr, 0},
        {u"card$.pdf", nullptr, 0},
        {u"card$2b.pdf", nullptr, 0},
        {u"card$0000000000000002.pdf", nullptr, 0},  // 16 digits
        {u"card$70000.pdf", nullptr, 0},
    };
    for (const auto& c : cases) {
        const auto split = SplitBackgroundPageName(c.name);
        ASSERT_EQ(split.has_value(), c.file != nullptr) << platform::Utf16ToUtf8(c.name);
        if (split) {
            EXPECT_EQ(split->file, c.file);
            EXPECT_EQ(split->page, c.page);
        }
    }
}

class Backgrounds : public ImageFixture {
protected:
    // A page size in dots at 300 to the inch: 2550 x 3300 is 8.5 x 11 inches. The calls expected
    // below are in points, 0.24 to a dot, which gives 612 x 792.
    CPDFGenerator::BackgroundPageLook Letter(int rotation = 0, bool turned = false) const
    {
        return {{2550, 3300}, turned, rotation};
    }
};

TEST_F(Backgrounds, AStaticLayerIsComposedAndCapturedOnceForAThousandRecords)
{
    // -1 marks a layer that has not been captured yet. The first draw composes and captures it and
    // later ones reuse the capture, so 1000 records give 1000 placements, the first included.
    generator_.staticLayers.assign(1, -1);
    int composed = 0;
    for (int record = 0; record < 1000; ++record)
        generator_.DrawStaticLayer(0, {0, 0}, Letter(), true, [&] { return ++composed; });
    EXPECT_EQ(composed, 1);
    EXPECT_EQ(pdf_.Named("DPLCapturePage").size(), 1u);
    EXPECT_EQ(pdf_.Named("DPLDrawCapturedPage").size(), 1000u);
}

TEST_F(Backgrounds, AFailedStaticCompositionIsNotCaptured)
{
    generator_.staticLayers.assign(1, -1);
    // A negative result from the callback means the composition failed. The entry keeps its -1, so
    // it does not pass for a captured layer.
    EXPECT_FALSE(generator_.DrawStaticLayer(0, {0, 0}, Letter(), true, [] { return -1; }));
    EXPECT_TRUE(pdf_.Named("DPLCapturePage").empty());
    EXPECT_EQ(generator_.staticLayers[0], -1);
}

TEST_F(Backgrounds, AnUpsideDownPageTurnsItsStaticLayer)
{
    // The layer already has the capture 7, so only its placement is tested. Turned by 180 degrees,
    // it is anchored at the page's right edge, hence x = 612.
    generator_.staticLayers.assign(1, 7);
    generator_.DrawStaticLayer(0, {0, 0}, Letter(180, true), true, [] { return 1; });
    EXPECT_EQ(pdf_.Named("DPLDrawRotatedCapturedPage"),
              std::vector<std::string>{"DPLDrawRotatedCapturedPage 7 612 0 612 792 180"});
}

TEST_F(Backgrounds, APageNamedInTheFileNameIsCopiedOnceAndPlacedAgain)
{
    // The file on disk has the name without "$2", since the page part is taken off before loading.
    WriteStandIn("card.pdf");
    pdf_.answers["DPLPageWidth"] = 252;
    pdf_.answers["DPLPageHeight"] = 144;
    generator_.formBackground.fileName = u"card$2.pdf";
    // 100 dots are 100 * 72 / 300 = 24 points, the x in both placements.
    generator_.formBackground.xOffset = 100;
    generator_.DrawFormBackgroundFile({0, 0}, 0);
    generator_.DrawFormBackgroundFile({0, 0}, 0);
    EXPECT_EQ(pdf_.Named("DPLLoadFromFile").size(), 1u);
    EXPECT_EQ(pdf_.Named("DPLCopyPageRanges"), std::vector<std::string>{"DPLCopyPageRanges 1 2"});
    EXPECT_EQ(pdf_.Named("DPLDrawCapturedPage"),
              (std::vector<std::string>{"DPLDrawCapturedPage 1 24 0 252 144", "DPLDrawCapturedPage 1 24 0 252 144"}));
}

TEST_F(Backgrounds, AnUnloadableBackgroundIsReported)
{
    WriteStandIn("back.pdf");
    // The PDF library answers 0 for a file it cannot load. The draw then returns 0 and adds one
    // message to the error list.
    pdf_.answers["DPLLoadFromFile"] = 0;
    generator_.formBackground.fileName = u"back.pdf";
    EXPECT_EQ(generator_.DrawFormBackgroundFile({0, 0}, 0), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to load image 'back.pdf' of type PDF [1]"});
}

TEST_F(Backgrounds, CapturedPagesLeftByImagesAreDrawnOnTheirPage)
{
    WriteStandIn("menu.pdf");
    pdf_.answers["DPLGetPageBox"] = 100;
    // PlaceImage files the captured page under its page index, so the list needs an entry for page
    // 0 beforehand.
    generator_.deferredCapturedPages.resize(1);
    ImagePlacementFields image;
    image.displayName = u"menu.pdf";
    CPDFGenerator::ImagePlacementRequest request;
    // 300 and 600 dots are 72 and 144 points. The offset of 100 dots given when drawing adds 24,
    // which makes x = 96.
    request.position = {300, 600};
    request.pageIndex = 0;
    generator_.PlaceImage(request, image);
    pdf_.Clear();
    generator_.DrawDeferredCapturedPages(0, {100, 0}, Letter());
    EXPECT_EQ(pdf_.Named("DPLDrawCapturedPage"), std::vector<std::string>{"DPLDrawCapturedPage 1 96 144 100 100"});
    // Only the recorded calls are cleared here. The second draw finds the same entry again, so
    // drawing does not use up the list. On the turned page x is 612 - 72 = 540 and y is 792 - 144
    // - 100 = 548.
    pdf_.Clear();
    generator_.DrawDeferredCapturedPages(0, {0, 0}, Letter(180, true));
    // Mirrored into the upside-down page.
    EXPECT_EQ(pdf_.Named("DPLDrawRotatedCapturedPage"),
              std::vector<std::string>{"DPLDrawRotatedCapturedPage 1 540 548 100 100 180"});
}

TEST_F(Backgrounds, ARecordsBackgroundPageIsCentredOnTheFormsPage)
{
    // A 3 x 2 inch page (216 x 144 points) on a 4 x 3 inch form.
    CPDFGenerator::RecordBackground background{9, 216, 144, 0, 0, false, 0, true, {1200, 900}};
    // The form of 1200 x 900 dots is 288 x 216 points, which leaves (288 - 216) / 2 = 36 and (216
    // - 144) / 2 = 36 around the page. A half turn anchors at the far side, 36 + 216 = 252. For a
    // quarter turn the sides swap: (216 - 216) / 2 = 0 and (288 - 144) / 2 = 72.
    const struct {
        int rotation;
        int duplexMode;
        bool backSide;
        int direction;
        std::string call;
    } cases[] = {
        {0, 0, false, 0, "DPLDrawCapturedPage 9 36 36 216 144"},
        {2, 0, false, 0, "DPLDrawRotatedCapturedPage 9 252 36 216 144 180"},
        // Back sides of duplex mode 2 turn the page over when the direction asks.
        {0, 2, true, 1, "DPLDrawRotatedCapturedPage 9 252 36 216 144 180"},
        {0, 2, true, 2, "DPLDrawCapturedPage 9 36 36 216 144"},
        {1, 0, false, 0, "DPLDrawRotatedCapturedPage 9 0 72 216 144 270"},
    };
    for (const auto& c : cases) {
        pdf_.Clear();
        background.rotation = c.rotation;
        background.duplexMode = c.duplexMode;
        background.backSide = c.backSide;
        background.direction = c.direction;
        generator_.DrawRecordBackground(background, {0, 0});
        EXPECT_EQ(pdf_.calls.back(), c.call) << c.rotation << " " << c.direction;
    }
    pdf_.Clear();
    // A capture number of 0 means there is no background: the call returns 0 and does not touch
    // the PDF.
    background.capturedId = 0;
    EXPECT_EQ(generator_.DrawRecordBackground(background, {0, 0}), 0);
    EXPECT_TRUE(pdf_.calls.empty());
}

}  // namespace
