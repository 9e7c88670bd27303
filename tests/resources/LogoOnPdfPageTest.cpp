// A printer logo file on a form: the design view draws the logo object,
// and the PDF output places the logo file turned into an image (the PDF
// run draws no logo objects). Both must show the same pixels at 300 dpi.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "model/ProjectFolders.h"
#include "units/value_unit.h"
#include "colours/ColourConversions.h"
#include "model/DocColorSlots.h"
#include "model/CImageSuper.h"
#include "model/CFormLogo.h"
#include "model/ModelFixture.h"
#include "pdf/render/CPDFGenerator.h"
#include "pdf/render/ImagePlacement.h"
#include "pdf/render/LibraryPage.h"
#include "platform/files/FileContents.h"
#include "platform/files/FileSystem.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/PdfPageRenderer.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/Utf.h"
#include "resources/LogoFontImage.h"
#include "resources/SavePictureAsLogo.h"
#include "view/CDravikView.h"

namespace {

constexpr int kLogoPageDpi = 300;
constexpr int kLogoPageZoom100 = 4;  // one dot a pixel
constexpr int kLogoPageMargin = 4;   // pixels checked around the logo
constexpr int kBmpKind = 1;
constexpr int kLogoPageFiner = 4;
constexpr int kLogoPdfPageWidth = 240;   // points: room for the logo
constexpr int kLogoPdfPageHeight = 150;

class LogoOnPdfPage : public ModelFixture {
protected:
    LogoOnPdfPage()
    {
        Doc().DesignPageSize = {2550, 3300};
        Doc().PageSetup.pageWidthDots = 2550;
        Doc().PageSetup.pageHeightDots = 3300;
        view_.SetDocument(&Doc());
        view_.zoomScroll.SetZoomStep(kLogoPageZoom100);
        CreateDocColorSlot(Doc(), PackRgb(0, 0, 0), 0, false);
        CreateDocColorSlot(Doc(), PackRgb(255, 255, 255), 0, false);
    }

    static platform::RasterImage Picture(int width, int height)
    {
        platform::RasterImage image;
        EXPECT_EQ(image.Create(width, height, 1), platform::kImageSuccess);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetPixelValue(x, y, ((x / 4 + y / 3) % 3 == 0 || x == 3 * y) ? 1 : 0);
        image.SetXResolution(kLogoPageDpi);
        image.SetYResolution(kLogoPageDpi);
        return image;
    }

    // Dark pixels of the design view's page inside `area` (device pixels
    // from the logo's corner), row by row.
    std::vector<bool> DesignViewDarkness(const CFormLogo& logo, int width, int height)
    {
        const SIZE page = view_.zoomScroll.ZoomedPageSize(kLogoPageDpi);
        auto pixels = std::make_shared<platform::PixelImage>(page.cx + 2 * ViewZoomScroll::kPageMarginPixels,
                                                             page.cy + 2 * ViewZoomScroll::kPageMarginPixels,
                                                             RGB(255, 255, 255));
        CDC dc(std::make_shared<platform::PainterSurface>(pixels, kLogoPageDpi, kLogoPageDpi));
        view_.OnPrepareDC(dc);
        view_.OnDraw(dc);
        POINT corner{logo.objectRect.left + Doc().GridOriginDotsX, logo.objectRect.top + Doc().GridOriginDotsY};
        dc.LPtoDP(&corner);
        std::vector<bool> dark;
        for (int y = -kLogoPageMargin; y < height + kLogoPageMargin; ++y)
            for (int x = -kLogoPageMargin; x < width + kLogoPageMargin; ++x) {
                const COLORREF c = pixels->Pixel(corner.x + x, corner.y + y);
                dark.push_back(GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128);
            }
        return dark;
    }

    // The same area of the first page of a PDF, the logo's corner at (x, y).
    // The page is rendered four times finer and read at the centre of each
    // 300-dpi pixel: the renderer stretches a picture to whole device pixels,
    // which at 300 dpi may add a row.
    static std::vector<bool> PdfPageDarkness(const std::filesystem::path& pdf, int x0, int y0, int width, int height)
    {
        std::vector<bool> dark;
        const std::optional<std::string> bytes = platform::ReadFileBytes(platform::Utf8ToUtf16(pdf.string()));
        EXPECT_TRUE(bytes);
        if (!bytes)
            return dark;
        platform::RasterImage page;
        platform::PdfPageRequest request;
        request.xResolution = request.yResolution = kLogoPageDpi * kLogoPageFiner;
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
        EXPECT_EQ(platform::RenderPdfPage({data, bytes->size()}, request, page), platform::kImageSuccess);
        for (int y = -kLogoPageMargin; y < height + kLogoPageMargin; ++y)
            for (int x = -kLogoPageMargin; x < width + kLogoPageMargin; ++x) {
                const COLORREF c = page.PixelColour((x0 + x) * kLogoPageFiner + kLogoPageFiner / 2,
                                                    (y0 + y) * kLogoPageFiner + kLogoPageFiner / 2);
                dark.push_back(GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 128);
            }
        return dark;
    }

    CDravikView view_;
};

TEST_F(LogoOnPdfPage, APrinterLogoFileDrawsTheSamePixelsInTheDesignViewAndOnAPdfPage)
{
    ASSERT_TRUE(platform::CreateFolders(GetImagesFolder(Doc(), false)));
    // Several cells, the last column narrower. Sizes and places in whole
    // points, so that the page's renderer fits the picture to no other
    // pixels than the view does.
    const int width = 325;
    const int height = 125;
    const std::optional<SavedPrinterLogo> saved =
        SaveImageAsPrinterLogo(Doc(), u"Seal", Picture(width, height), width, height, 0, 0);
    ASSERT_TRUE(saved);
    ASSERT_GT(saved->logo.columns * saved->logo.rows, 1);

    // The design view: the logo object attached from the file.
    CFormLogo* logo = Doc().AttachLogoFile(Doc().AddNewLogo(0), u"", saved->path, 1, 0, false);
    ASSERT_NE(logo, nullptr);
    const int x = 600, y = 450;
    logo->xPos = value_unit::Resolved(x * 1000, UnitInch);
    logo->yPos = value_unit::Resolved(y * 1000, UnitInch);
    logo->CalcBounds(Doc());
    logo->NormalizeBounds(Doc());
    const std::vector<bool> onScreen = DesignViewDarkness(*logo, width, height);

    // The PDF page: the file turned into a picture, placed at the same dots.
    CString picture = saved->path;
    int pictureWidth = 0, pictureHeight = 0;
    ASSERT_TRUE(ConvertLogoFontToImage(Doc(), picture, pictureWidth, pictureHeight, kBmpKind, false, std::nullopt));
    EXPECT_EQ(pictureWidth, width);
    EXPECT_EQ(pictureHeight, height);
    EXPECT_TRUE(picture.ends_with(u".BMP") || picture.ends_with(u".bmp")) << platform::Utf16ToUtf8(picture);
    LibraryPage page;
    ASSERT_TRUE(page.Ready());
    page.Calls().DPLSetPageDimensions(kLogoPdfPageWidth, kLogoPdfPageHeight);
    frame_.OutputRunActive = true;
    CPDFGenerator generator(page.Calls(), Doc());
    generator.formColors = {PackRgb(0, 0, 0), PackRgb(255, 255, 255)};
    ImagePlacementFields image;
    image.displayName = picture;
    image.pixelWidth = pictureWidth;
    image.pixelHeight = pictureHeight;
    CPDFGenerator::ImagePlacementRequest request;
    request.position = {x, y};
    EXPECT_EQ(generator.PlaceImage(request, image), 1);
    frame_.OutputRunActive = false;
    const std::filesystem::path pdf = page.Save("logo.pdf");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(page.Check(pdf), 0);
    const std::vector<bool> onPage = PdfPageDarkness(pdf, x, y, width, height);

    ASSERT_EQ(onScreen.size(), onPage.size());
    int differences = 0, printed = 0;
    for (size_t i = 0; i < onScreen.size(); ++i) {
        differences += onScreen[i] != onPage[i];
        printed += onScreen[i];
    }
    EXPECT_GT(printed, width * height / 5);
    EXPECT_EQ(differences, 0);
    EXPECT_TRUE(ShownIds().empty()) << testing::PrintToString(ShownIds());
}

}  // namespace
