// Image sizes, cache names, placement of raster files and PDF pages, and
// what is reported when their files are missing.
#include <gtest/gtest.h>

#include <algorithm>

#include "ImageFixture.h"
#include "RenderFixture.h"
#include "model/CFormImage.h"
#include "model/CImageSuper.h"
#include "pdf/render/DrawingErrors.h"
#include "pdf/render/ImageCacheNames.h"
#include "pdf/render/ImageCopies.h"
#include "pdf/render/ImagePlacement.h"

namespace {

size_t CountOf(const RecordingPdfCalls& pdf, const std::string& prefix) { return pdf.Named(prefix).size(); }

// Sizes come out in dots at 300 to the inch, whatever resolution the picture has.
TEST(ImageSizes, FollowScaleFixedBoxAndResolution)
{
    struct Case {
        const char* what;
        ImagePlacementFields image;
        DotSize expected;
    };
    // The scale is in thousandths: 600 pixels at 500 give 300 dots. The y scale is left at its
    // default, which keeps the height of 300.
    ImagePlacementFields scaled;
    scaled.scaled = true;
    scaled.pixelWidth = 600;
    scaled.pixelHeight = 300;
    scaled.xScale = 500;
    // With a quarter turn the x scale acts on the other side: the width stays 600 and the height
    // becomes 300 * 500 / 1000 = 150.
    ImagePlacementFields scaledTurned = scaled;
    scaledTurned.rotation = 1;
    // A target size replaces the pixel size before scaling, so the width is 400 * 500 / 1000 = 200
    // and the height stays at 100.
    ImagePlacementFields targeted = scaled;
    targeted.targetWidth = 400;
    targeted.targetHeight = 100;
    // Without scaling the pixels are converted from the picture's resolution: 1200 * 300 / 600 =
    // 600 dots wide and 600 * 300 / 600 = 300 high.
    ImagePlacementFields at600;
    at600.pixelWidth = 1200;
    at600.pixelHeight = 600;
    at600.resolution = 600;
    // One zero side makes the whole box unusable: the result is 120 x 60 from the second size, not
    // a mix that keeps the 90.
    ImagePlacementFields fixed;
    fixed.fixedSize = true;
    fixed.box = {0, 90};
    fixed.secondSize = {120, 60};
    const Case cases[] = {
        {"scaled", scaled, {300, 300}},
        {"scaled, quarter turn", scaledTurned, {600, 150}},
        {"scaled to a target", targeted, {200, 100}},
        {"600 dpi", at600, {600, 300}},
        {"fixed box with a zero side takes the second size", fixed, {120, 60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetImageSizeDots(c.image), c.expected) << c.what;
}

// A conditional image drawn as an area prints each record's picture in that
// area; without a size of its own it keeps the picture's size.
TEST(ImageSizes, AConditionalImageDrawnAsAnAreaFillsIt)
{
    CFormImage image;
    image.hasConditions = 1;
    image.pixelWidth = 90;
    image.pixelHeight = 60;
    image.resolution = 300;
    image.frameWidth = 240;
    image.frameHeight = 160;
    // customScale decides between the two sizes: at 1 the 240 x 160 frame is used, at 0 the 90 x
    // 60 pixels, which at 300 dpi are the same number of dots.
    image.customScale = 1;
    EXPECT_EQ(GetImageSizeDots(ImagePlacementFieldsOf(image)), (DotSize{240, 160}));
    image.customScale = 0;
    EXPECT_EQ(GetImageSizeDots(ImagePlacementFieldsOf(image)), (DotSize{90, 60}));
}

// The first argument is the free angle in degrees, the second the quarter-turn code. Code 1
// already gives 90 and code 3 gives 270, so these need no further turn, while 90 with code 2 does.
// A code outside the quarter turns, such as 7, never asks for one here, even with an angle of 45.
TEST(ImageSizes, FreeAngleNeedsATurnUnlessTheCodeAlreadyGivesIt)
{
    EXPECT_FALSE(RotationNeedsTurn(0, 0));
    EXPECT_TRUE(RotationNeedsTurn(45, 0));
    EXPECT_FALSE(RotationNeedsTurn(90, 1));
    EXPECT_TRUE(RotationNeedsTurn(90, 2));
    EXPECT_FALSE(RotationNeedsTurn(270, 3));
    EXPECT_FALSE(RotationNeedsTurn(45, 7));
}

TEST(ImageCacheNames, PrefixNamesEveryAdjustmentOnce)
{
    // Both flips share one part, "flipHV-". The file name is put in lower case but the prefix
    // keeps its capitals.
    ImagePlacementFields both;
    both.flipH = both.flipV = true;
    EXPECT_EQ(RasterImageCacheName(both, u"Logo.PNG"), u"flipHV-logo.png");
    // Levels are written as 50 plus the value in three digits, so 2 becomes 052 and -1 becomes
    // 049, which avoids a minus sign in the file name. The order is fixed as flip, brightness,
    // contrast, sharpen, invert, so equal adjustments give equal names.
    ImagePlacementFields all;
    all.flipV = true;
    all.brightness = 2;
    all.contrast = -1;
    all.sharpen = 1;
    all.invert = true;
    EXPECT_EQ(ImageAdjustmentPrefix(all), u"flipV-B052-C049-S051-IC-");
    EXPECT_EQ(ImageAdjustmentPrefix(ImagePlacementFields{}), u"");
}

TEST(ImageCacheNames, PdfPagesAndPngOptions)
{
    // Page 0 adds nothing to the name; a later page gets its number before the extension.
    EXPECT_EQ(PdfPageCacheName(u"A.PDF", 3), u"a_page_3.pdf");
    EXPECT_EQ(PdfPageCacheName(u"A.PDF", 0), u"a.pdf");
    // The option is the digit after a dollar sign at the end of the name. It falls back to 2 when
    // there is no such ending, when nothing stands before the dollar sign, or when the digit is
    // out of range, as 8 is. 0 is a valid option and not a missing one.
    const std::pair<const char16_t*, int> png[] = {
        {u"logo$5", 5}, {u"logo", 2}, {u"$5", 2}, {u"logo$8", 2}, {u"a$0", 0}};
    for (const auto& [name, option] : png)
        EXPECT_EQ(PngImageOption(name), option);
}

class ImageDrawing : public RenderFixture {};

TEST_F(ImageDrawing, CropInsetsClipToTheVisibleRectangle)
{
    // The insets are left, top, right and bottom in dots, and a dot is 72 / 300 = 0.24 points. The
    // visible right edge is (200 - 30) * 0.24 = 40.8 and the bottom (100 - 40) * 0.24 = 14.4. The
    // image itself is drawn at its full 48 x 24 points; it is the clipping path that hides the
    // cropped edges.
    generator_.DrawImageScaledClipped(200, 100, CropInsets{10, 20, 30, 40}, 0, 0, 0);
    const std::vector<std::string> expected = {
        "DPLSaveState",           "DPLStartPath 2.4 4.8",    "DPLAddLineToPath 40.8 4.8",
        "DPLAddLineToPath 40.8 14.4", "DPLAddLineToPath 2.4 14.4", "DPLClosePath",
        "DPLSetClippingPath",     "DPLDrawImage 0 0 48 24"};
    EXPECT_EQ(pdf_.calls, expected);
}

TEST_F(ImageDrawing, FrameOfAQuarterTurnedImageIsTurnedToo)
{
    // The 200 x 100 dots are 48 x 24 points, and the quarter turn swaps them to 24 x 48 while the
    // corner stays at 24, 24.
    generator_.DrawImageFrame({100, 100}, 200, 100, 4, 0, 1, false, 0);
    EXPECT_EQ(pdf_.Named("DPLDrawBox"), std::vector<std::string>{"DPLDrawBox 24 24 24 48 0"});
    pdf_.Clear();
    // Neither call draws a frame: one passes 3 as the fifth argument, the other passes true for
    // the flag.
    generator_.DrawImageFrame({100, 100}, 200, 100, 4, 3, 0, false, 0);
    generator_.DrawImageFrame({100, 100}, 200, 100, 4, 0, 0, true, 0);
    EXPECT_TRUE(pdf_.calls.empty());
}

TEST_F(ImageDrawing, QuarterTurnsAnchorAtTheTurnedCorner)
{
    // The angle is 360 less 90 for each step of the code. The anchor moves so that the turned
    // picture still starts at 24, 24: code 2 shifts it right by the width, 24 + 48 = 72, and code
    // 3 shifts it by the swapped sides, to 24 + 24 = 48 and 24 + 48 = 72.
    const std::pair<int, std::string> cases[] = {
        {1, "DPLDrawRotatedImage 24 24 48 24 270"},
        {2, "DPLDrawRotatedImage 72 24 48 24 180"},
        {3, "DPLDrawRotatedImage 48 72 48 24 90"},
    };
    for (const auto& [code, expected] : cases) {
        pdf_.Clear();
        generator_.DrawRotatedImageAt(nullptr, {100, 100}, 200, 100, code);
        EXPECT_EQ(pdf_.calls, std::vector<std::string>{expected}) << code;
    }
}

class ImagePlacing : public ImageFixture {
protected:
    // Requests are placed at 300, 600 dots, which the recorder shows as 72, 144 points. A page
    // index of -1 draws at once; an index from 0 up puts a PDF page on that deferred list instead.
    int Place(const ImagePlacementFields& image, int pageIndex = -1)
    {
        CPDFGenerator::ImagePlacementRequest request;
        request.position = {300, 600};
        request.pageIndex = pageIndex;
        return generator_.PlaceImage(request, image);
    }
    ImagePlacementFields Named(const CString& name)
    {
        ImagePlacementFields image;
        image.displayName = name;
        return image;
    }
};

TEST_F(ImagePlacing, ARasterFileIsAddedOnceAndDrawnEachTime)
{
    WriteImage("logo.bmp");
    EXPECT_EQ(Place(Named(u"logo.bmp")), 1);
    // The second name differs in case alone and finds the cached image, so the file is not added
    // again and its use count goes to 2.
    EXPECT_EQ(Place(Named(u"LOGO.bmp")), 1);
    EXPECT_EQ(CountOf(pdf_, "DPLAddImageFromFile"), 1u);
    EXPECT_EQ(CountOf(pdf_, "DPLDrawImage"), 2u);
    EXPECT_EQ(generator_.imageCache.Size(), 1u);
    EXPECT_EQ(generator_.imageCache.At(0).uses, 2u);
}

// While a captured form's static page is composed, its image uses go with
// the form; they count again on each page the captured page is drawn on,
// and only when the run keeps a usage report.
TEST_F(ImagePlacing, ImagesOfACapturedFormCountWhereTheFormIsDrawn)
{
    WriteImage("logo.bmp");
    // Both placements run inside the collecting call, so the image enters the cache with 0 uses
    // and its 2 uses are kept under form 0.
    generator_.CollectCapturedForm(0, [&] { return Place(Named(u"logo.bmp")) + Place(Named(u"logo.bmp")); });
    ASSERT_EQ(generator_.imageCache.Size(), 1u);
    EXPECT_EQ(generator_.imageCache.At(0).uses, 0u);
    EXPECT_EQ(generator_.collectingForm, -1);
    EXPECT_EQ(generator_.capturedFormUses[0].Uses(CapturedFormUses::kImage),
              (std::vector<CapturedFormUses::Use>{{generator_.imageCache.At(0).record.imageId, 2}}));

    generator_.CountCapturedFormUses(0);
    EXPECT_EQ(generator_.imageCache.At(0).uses, 0u) << "no usage report";
    generator_.countResourceUses = true;
    // Three drawn pages at 2 uses each give 6, and the placement after them adds 1, which makes 7.
    // The earlier call, with the report off, adds nothing.
    for (int page = 0; page < 3; ++page)
        generator_.CountCapturedFormUses(0);
    Place(Named(u"logo.bmp"));  // drawn outside the form
    EXPECT_EQ(generator_.imageCache.At(0).uses, 7u);
}

TEST(CapturedFormUses, EachKindKeeps256IdsWithCountsThatStopAtTheirLimit)
{
    CapturedFormUses uses;
    for (int32_t id = 1; id <= 257; ++id)
        uses.Record(CapturedFormUses::kFont, id);
    EXPECT_EQ(uses.Uses(CapturedFormUses::kFont).size(), 256u) << "the 257th id is not recorded";
    EXPECT_TRUE(uses.Uses(CapturedFormUses::kImage).empty());
    // The count stops at 65535. A 16-bit counter that wrapped would show 70000 - 65536 = 4464
    // instead.
    for (int i = 0; i < 70000; ++i)
        uses.Record(CapturedFormUses::kImage, 9);
    EXPECT_EQ(uses.Uses(CapturedFormUses::kImage).front().count, 65535);
}

TEST_F(ImagePlacing, APlacedImageCarriesItsLinkOverTheDrawnRectangle)
{
    WriteImage("logo.bmp");
    // At 100 x 50 the drawn rectangle is 24 x 12 points, and the link must cover just that area.
    pdf_.answers["DPLImageWidth"] = 100;
    pdf_.answers["DPLImageHeight"] = 50;
    ImagePlacementFields image = Named(u"logo.bmp");
    image.linkText = u"https://example.org/card";
    Place(image);
    EXPECT_EQ(pdf_.Named("DPLAddLinkToWeb"),
              std::vector<std::string>{"DPLAddLinkToWeb 72 144 24 12 https://example.org/card 0"});
    pdf_.Clear();
    Place(Named(u"logo.bmp"));
    EXPECT_TRUE(pdf_.Named("DPLAddLink").empty());
    pdf_.Clear();
    ImagePlacementFields toPage = Named(u"logo.bmp");
    // Kind 0 makes the link go to a page of the document, here page 2, instead of to the web.
    toPage.linkKind = 0;
    toPage.linkPage = 2;
    Place(toPage);
    EXPECT_EQ(pdf_.Named("DPLAddLinkToPage"), std::vector<std::string>{"DPLAddLinkToPage 72 144 24 12 2 0 0"});
}

TEST_F(ImagePlacing, TwoBrightnessesGiveTwoAdjustedCopiesAndTwoLibraryImages)
{
    WriteImage("logo.bmp");
    ImagePlacementFields lighter = Named(u"logo.bmp");
    lighter.brightness = 1;
    ImagePlacementFields darker = lighter;
    darker.brightness = -1;
    Place(lighter);
    Place(darker);
    const auto added = pdf_.Named("DPLAddImageFromFile");
    ASSERT_EQ(added.size(), 2u) << ::testing::PrintToString(Errors());
    EXPECT_NE(added[0].find("B051-logo.bmp"), std::string::npos) << added[0];
    EXPECT_NE(added[1].find("B049-logo.bmp"), std::string::npos) << added[1];
    EXPECT_TRUE(std::filesystem::exists(Path("Images/B051-logo.bmp")));
    EXPECT_EQ(generator_.adjustedImageNames.size(), 2u);
    // Removal takes the adjusted copies that the run wrote beside the source, and must leave the
    // source file itself in place.
    generator_.RemoveAdjustedImages();
    EXPECT_FALSE(std::filesystem::exists(Path("Images/B051-logo.bmp")));
    EXPECT_TRUE(std::filesystem::exists(Path("Images/logo.bmp")));
}

TEST_F(ImagePlacing, MissingFilesRasterReportedPdfSilent)
{
    EXPECT_EQ(Place(Named(u"gone.png")), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Image 'gone.png' not found"});
    // A missing raster file also ends the run after the current page. A missing PDF returns 0 as
    // well, but adds no message, and in neither case is the library called.
    EXPECT_TRUE(generator_.stopAfterPage);
    EXPECT_EQ(Place(Named(u"gone.pdf")), 0);
    EXPECT_EQ(Errors().size(), 1u);
    EXPECT_EQ(CountOf(pdf_, "DPLAddImageFromFile") + CountOf(pdf_, "DPLLoadFromFile"), 0u);
}

TEST_F(ImagePlacing, DrawingErrorsGoToTheGivenSinkNamingTheUpDrawn)
{
    SheetDrawingErrors sheet;
    generator_.drawingErrors = &sheet;
    generator_.drawnUp = {2, 4};
    EXPECT_EQ(Place(Named(u"gone.png")), 0);
    // The first error must already hold its own position: changing drawnUp here may not alter what
    // was reported for 2, 4.
    generator_.drawnUp = {3, 5};
    WriteImage("bad.bmp");
    pdf_.answers["DPLAddImageFromFile"] = 0;
    EXPECT_EQ(Place(Named(u"bad.bmp")), 0);
    // The sink is a local of this test while the generator belongs to the fixture, so the pointer
    // is cleared before the sink goes away.
    generator_.drawingErrors = nullptr;
    const std::vector<DrawingError> expected{{{2, 4}, u"Image 'gone.png' not found"},
                                             {{3, 5}, u"Invalid image file : bad.bmp"}};
    EXPECT_EQ(sheet.Errors(), expected);
    EXPECT_TRUE(Errors().empty()) << "nothing went through the workspace";
}

TEST_F(ImagePlacing, RejectedImageFileIsReportedAndNotCached)
{
    WriteImage("bad.bmp");
    // A zero from the library means that it refused the file. No cache entry may remain, or later
    // placements would use an image id that does not exist.
    pdf_.answers["DPLAddImageFromFile"] = 0;
    EXPECT_EQ(Place(Named(u"bad.bmp")), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Invalid image file : bad.bmp"});
    EXPECT_EQ(generator_.imageCache.Size(), 0u);
}

TEST_F(ImagePlacing, OtherKindsAreConvertedForTheLibraryAndRemovedAtTheEnd)
{
    // A 4 x 2 uncompressed TGA, top row first, with the version 2 footer.
    std::string tga(18 + 24, '\0');
    const unsigned char header[18] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0, 24, 0x20};
    std::copy(std::begin(header), std::end(header), tga.begin());
    // The final zero byte is added as a character of its own, because appending a string literal
    // stops at the literal's terminator and leaves it out.
    tga += std::string(8, '\0') + "TRUEVISION-XFILE." + '\0';
    std::ofstream(Path("Images/logo.tga"), std::ios::binary) << tga;
    EXPECT_EQ(Place(Named(u"logo.tga")), 1);
    const auto added = pdf_.Named("DPLAddImageFromFile");
    ASSERT_EQ(added.size(), 1u) << ::testing::PrintToString(Errors());
    // The library gets a PNG copy named after the whole source name. The 2 behind it is the
    // default PNG option, as the name has no dollar ending.
    EXPECT_TRUE(added[0].ends_with("logo.tga.png 2")) << added[0];
    EXPECT_TRUE(std::filesystem::exists(Path("Images/logo.tga.png")));
    // Converted copies are removed by the same call as adjusted ones.
    generator_.RemoveAdjustedImages();
    EXPECT_FALSE(std::filesystem::exists(Path("Images/logo.tga.png")));
    std::ofstream(Path("Images/notes.xyz")) << "text";
    EXPECT_EQ(Place(Named(u"notes.xyz")), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"File extension 'XYZ' is not supported image format"});
}

TEST_F(ImagePlacing, TheGreyCopyStandsBesideTheFileAndIsMadeOnce)
{
    CString path = WriteImage("logo.bmp");
    CImageSuper holder(&doc());
    bool couldNotLoad = false;
    ASSERT_TRUE(holder.LoadFromFile(path, nullptr, couldNotLoad, false, 0, 0));
    // The path is both input and output: on success it names the grey copy, so a caller goes on
    // with the copy without building its name.
    ASSERT_TRUE(CreateGrayImageCopy(holder, 1, path));
    EXPECT_EQ(path, WidePath("Images/logo(Gray).bmp"));
    const auto written = std::filesystem::last_write_time(Path("Images/logo(Gray).bmp"));
    CString again = WidePath("Images/logo.bmp");
    // The copy's time is moved an hour ahead, so writing it a second time would show as a changed
    // time even on a file system with coarse clocks.
    std::filesystem::last_write_time(Path("Images/logo(Gray).bmp"), written + std::chrono::hours(1));
    ASSERT_TRUE(CreateGrayImageCopy(holder, 1, again));
    EXPECT_EQ(again, path);
    EXPECT_EQ(std::filesystem::last_write_time(Path("Images/logo(Gray).bmp")), written + std::chrono::hours(1));
}

TEST_F(ImagePlacing, PngOptionComesFromTheName)
{
    // WriteImage stores BMP data whatever the extension, so the option can come from the name
    // alone. It is the last character of the recorded call.
    WriteImage("logo$5.png");
    WriteImage("plain.png");
    Place(Named(u"logo$5.png"));
    Place(Named(u"plain.png"));
    const auto added = pdf_.Named("DPLAddImageFromFile");
    ASSERT_EQ(added.size(), 2u);
    EXPECT_EQ(added[0].back(), '5');
    EXPECT_EQ(added[1].back(), '2');
}

TEST_F(ImagePlacing, PdfPagesZeroAndOneShareOneCaptureAndOtherPagesTheirOwn)
{
    WriteStandIn("menu.pdf");
    // The document needs at least three pages for the request for page 3 to be valid.
    pdf_.answers["DPLPageCount"] = 4;
    pdf_.answers["DPLGetPageBox"] = 100;
    // The page is left at its default, which is treated as the first page. It shares a capture
    // with page 1, so four placements need two captures, one for page 1 and one for page 3.
    ImagePlacementFields page0 = Named(u"Menu.pdf");
    ImagePlacementFields page1 = page0;
    page1.pdfPage = 1;
    ImagePlacementFields page3 = page0;
    page3.pdfPage = 3;
    Place(page0);
    Place(page1);
    Place(page3);
    Place(page3);
    EXPECT_EQ(pdf_.Named("DPLCopyPageRanges"), (std::vector<std::string>{"DPLCopyPageRanges 1 1", "DPLCopyPageRanges 1 3"}));
    EXPECT_EQ(CountOf(pdf_, "DPLCapturePage"), 2u);
    EXPECT_EQ(CountOf(pdf_, "DPLDrawCapturedPage"), 4u);
}

TEST_F(ImagePlacing, APageIndexDefersTheCapturedPage)
{
    WriteStandIn("menu.pdf");
    pdf_.answers["DPLGetPageBox"] = 100;
    generator_.deferredCapturedPages.resize(2);
    // The result is 0 although nothing went wrong: the page is put on list 1 for later and not
    // drawn now. Its position is stored in dots, as the 300 below shows, and not yet in points.
    EXPECT_EQ(Place(Named(u"menu.pdf"), 1), 0);
    EXPECT_EQ(CountOf(pdf_, "DPLDrawCapturedPage"), 0u);
    ASSERT_EQ(generator_.deferredCapturedPages[1].size(), 1u);
    EXPECT_EQ(generator_.deferredCapturedPages[1][0].x, 300);
    // An index beyond the lists places nothing and fails nothing.
    EXPECT_EQ(Place(Named(u"menu.pdf"), 5), 0);
}

TEST_F(ImagePlacing, ADifferentCropIsADifferentCapture)
{
    WriteStandIn("menu.pdf");
    pdf_.answers["DPLGetPageBox"] = 100;
    ImagePlacementFields cropped = Named(u"menu.pdf");
    // Ten dots off the left are 2.4 points, so the page box starts at 2.4 and is 100 - 2.4 = 97.6
    // wide. The uncropped page sets no box, hence the single call.
    cropped.crop = {10, 0, 0, 0};
    Place(Named(u"menu.pdf"));
    Place(cropped);
    EXPECT_EQ(CountOf(pdf_, "DPLCapturePage"), 2u);
    EXPECT_EQ(pdf_.Named("DPLSetPageBox"), std::vector<std::string>{"DPLSetPageBox 1 2.4 0 97.6 100"});
}

TEST_F(ImagePlacing, AnUnloadablePdfIsReported)
{
    WriteStandIn("menu.pdf");
    // The load fails while the file exists, so this is reported, unlike a missing PDF. The number
    // in brackets is the library's last error code.
    pdf_.answers["DPLLoadFromFile"] = 0;
    pdf_.answers["DPLLastErrorCode"] = 7;
    EXPECT_EQ(Place(Named(u"menu.pdf")), 0);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Unable to load image 'menu.pdf' of type PDF [7]"});
}

}  // namespace
