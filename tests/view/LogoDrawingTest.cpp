// A picture saved as a printer logo, read back from its file and used on a
// form, drawn by the design view into a memory picture.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>

#include "model/ProjectFolders.h"
#include "units/value_unit.h"
#include "model/CImageSuper.h"
#include "model/CFormLogo.h"
#include "model/ModelFixture.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "platform/imaging/ImageResult.h"
#include "platform/imaging/RasterImage.h"
#include "platform/text/Utf.h"
#include "resources/LogoBuilder.h"
#include "resources/PrinterLogoFile.h"
#include "resources/SavePictureAsLogo.h"
#include "view/CDravikView.h"

namespace {

constexpr int kLogoDrawingDpi = 300;  // one dot a pixel at 100 %
constexpr int kLogoDrawingZoom100 = 4;

// The round-trip tests save a generated pattern as a printer logo file and bring it back as a
// CFormLogo through PlaceSavedLogo, AttachLogoFile or a file drop; the pixel tests then count
// where the drawn page and the pattern disagree. The view and the helpers share the one document
// of ModelFixture, so a logo added there is what OnDraw paints.
class LogoDrawing : public ModelFixture {
protected:
    // The design page and the page setup get the same 1050 by 600 dots, 3.5 by 2 inches at 300
    // dpi; the drop test passes that size again to the placement outline.
    LogoDrawing()
    {
        Doc().DesignPageSize = {1050, 600};
        Doc().PageSetup.pageWidthDots = 1050;
        Doc().PageSetup.pageHeightDots = 600;
        view_.SetDocument(&Doc());
        view_.zoomScroll.SetZoomStep(kLogoDrawingZoom100);
    }

    static platform::RasterImage Picture(int width, int height)
    {
        platform::RasterImage image;
        EXPECT_EQ(image.Create(width, height, 1), platform::kImageSuccess);
        // The bands, three pixels wide and two high, repeat every 9 pixels across and 6 down. The
        // line x == 2 * y breaks that period, so a drawing shifted by a whole period still
        // differs. Pixel (3, 4) is set because 1 + 2 = 3; (4, 2) gives only 2 but lies on the
        // line.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetPixelValue(x, y, ((x / 3 + y / 2) % 3 == 0 || x == 2 * y) ? 1 : 0);
        image.SetXResolution(300);
        image.SetYResolution(300);
        return image;
    }

    // The logo of the saved file, placed on the form at (x, y) dots.
    CFormLogo* PlaceSavedLogo(const CString& path, int x, int y)
    {
        const std::optional<LogoFont> read = ReadPrinterLogoFile(Doc(), path);
        // A fatal gtest assertion cannot stand in a function that returns a value, so the failure
        // is recorded here and the null return lets the caller's ASSERT_NE end the test.
        EXPECT_TRUE(read);
        if (!read)
            return nullptr;
        std::optional<platform::RasterImage> bitmap = CreateLogoBitmap(*read, 0);
        EXPECT_TRUE(bitmap);
        if (!bitmap)
            return nullptr;
        CFormLogo* logo = Doc().AddNewLogo(0);
        logo->logoName = u"Crest";
        // The size is read before TakeBitmap below, which receives the bitmap as an rvalue and may
        // leave it empty.
        logo->logoWidth = static_cast<uint16_t>(bitmap->Width());
        logo->logoHeight = static_cast<uint16_t>(bitmap->Height());
        logo->logoImage = std::make_unique<CImageSuper>(&Doc());
        logo->logoImage->TakeBitmap(std::move(*bitmap));
        logo->logoImageKind = 1;
        // Positions are held in thousandths of a dot: x = 240 is stored as 240000.
        logo->xPos = value_unit::Resolved(x * 1000, UnitInch);
        logo->yPos = value_unit::Resolved(y * 1000, UnitInch);
        // Render finds the logo by its objectRect, so the bounds are worked out only after size
        // and position are set.
        logo->CalcBounds(Doc());
        logo->NormalizeBounds(Doc());
        return logo;
    }

    // The page drawn; `corner` receives the device point of the logo's corner.
    std::shared_ptr<platform::PixelImage> Render(const CFormLogo& logo, POINT& corner)
    {
        // The picture has room for the zoomed page and a margin on both sides. It starts white,
        // the colour that the spill and blank-page checks compare with.
        const SIZE page = view_.zoomScroll.ZoomedPageSize(kLogoDrawingDpi);
        auto pixels = std::make_shared<platform::PixelImage>(page.cx + 2 * ViewZoomScroll::kPageMarginPixels,
                                                             page.cy + 2 * ViewZoomScroll::kPageMarginPixels,
                                                             RGB(255, 255, 255));
        CDC dc(std::make_shared<platform::PainterSurface>(pixels, kLogoDrawingDpi, kLogoDrawingDpi));
        // This has to come before OnDraw and the LPtoDP below: both depend on the mapping it gives
        // the device context.
        view_.OnPrepareDC(dc);
        view_.OnDraw(dc);
        // The grid origin is added while the point is still in page dots; LPtoDP then turns the
        // sum into a pixel of the picture.
        corner = {logo.objectRect.left + Doc().GridOriginDotsX, logo.objectRect.top + Doc().GridOriginDotsY};
        dc.LPtoDP(&corner);
        return pixels;
    }

    // The pixels of the drawn logo that differ from the picture's own colours
    // (its dark pixels print), and any spill past its right and bottom edges.
    int Differences(const CFormLogo& logo, const platform::RasterImage& picture)
    {
        POINT corner{};
        const std::shared_ptr<platform::PixelImage> pixels = Render(logo, corner);
        const int width = static_cast<int>(picture.Width());
        const int height = static_cast<int>(picture.Height());
        // Each comparison adds 0 or 1, so the result is a count of mismatches and 0 means that the
        // whole picture matched.
        int differences = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                differences += pixels->Pixel(corner.x + x, corner.y + y) != picture.PixelColour(x, y);
        // For a 300 by 90 picture the two probes lie at (302, 45) and (150, 92) from the corner.
        // They are single points, set a little off the edge.
        differences += pixels->Pixel(corner.x + width + 2, corner.y + height / 2) != RGB(255, 255, 255);
        differences += pixels->Pixel(corner.x + width / 2, corner.y + height + 2) != RGB(255, 255, 255);
        return differences;
    }

    // As a member of the derived fixture, the view is destroyed before the ModelFixture base and
    // whatever that base owns.
    CDravikView view_;
};

TEST_F(LogoDrawing, ASavedPrinterLogoOnAFormDrawsThePicturesPixels)
{
    ASSERT_TRUE(platform::CreateFolders(GetImagesFolder(Doc(), false)));
    const int width = 300;  // cut into several cells
    const int height = 90;
    const platform::RasterImage picture = Picture(width, height);
    const std::optional<SavedPrinterLogo> saved = SaveImageAsPrinterLogo(Doc(), u"Crest", picture, width, height, 0, 0);
    ASSERT_TRUE(saved);
    // With a single cell the test would pass without showing that neighbouring cells are joined in
    // the right place.
    ASSERT_GT(saved->logo.columns * saved->logo.rows, 1);
    CFormLogo* logo = PlaceSavedLogo(saved->path, 240, 180);
    ASSERT_NE(logo, nullptr);

    EXPECT_EQ(Differences(*logo, picture), 0);
}

TEST_F(LogoDrawing, ASavedPrinterLogoAttachedFromItsFileDrawsThePicturesPixels)
{
    ASSERT_TRUE(platform::CreateFolders(GetImagesFolder(Doc(), false)));
    const int width = 260;
    const int height = 70;
    const platform::RasterImage picture = Picture(width, height);
    const std::optional<SavedPrinterLogo> saved = SaveImageAsPrinterLogo(Doc(), u"Badge", picture, width, height, 0, 0);
    ASSERT_TRUE(saved);
    // No preview bitmap lies beside it: the file's own cells are drawn.
    CFormLogo* logo = Doc().AttachLogoFile(Doc().AddNewLogo(0), u"", saved->path, 1, 0, false);
    ASSERT_NE(logo, nullptr);
    // The test itself never sets the name or the size on this logo; they have to be filled in
    // while the file is attached.
    EXPECT_EQ(logo->logoName, u"Badge");
    EXPECT_EQ(logo->logoWidth, width);
    EXPECT_EQ(logo->logoHeight, height);
    logo->xPos = value_unit::Resolved(200 * 1000, UnitInch);
    logo->yPos = value_unit::Resolved(150 * 1000, UnitInch);
    logo->CalcBounds(Doc());
    logo->NormalizeBounds(Doc());
    EXPECT_EQ(Differences(*logo, picture), 0);
}

TEST_F(LogoDrawing, AFileThatIsNoLogoIsNotAttached)
{
    ASSERT_TRUE(platform::CreateFolders(GetImagesFolder(Doc(), false)));
    const CString path = platform::JoinPath(GetImagesFolder(Doc(), false), u"Plain.LGP");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // AttachLogoFile opens the path.
    std::ofstream(platform::Utf16ToUtf8(path), std::ios::binary) << std::string(300, 'x');
    // Counted before AddNewLogo runs, so an equal count afterwards means that the logo made for
    // the failed attachment was removed again.
    const int before = Doc().ListOf<CFormLogo>().GetCount();
    EXPECT_EQ(Doc().AttachLogoFile(Doc().AddNewLogo(0), u"", path, 1, 0, false), nullptr);
    EXPECT_EQ(Doc().ListOf<CFormLogo>().GetCount(), before);
}

TEST_F(LogoDrawing, ALogoWithoutABitmapLeavesThePageBlank)
{
    CFormLogo* logo = Doc().AddNewLogo(0);
    logo->logoWidth = 40;
    logo->logoHeight = 20;
    logo->xPos = value_unit::Resolved(100 * 1000, UnitInch);
    logo->yPos = value_unit::Resolved(100 * 1000, UnitInch);
    logo->CalcBounds(Doc());
    logo->NormalizeBounds(Doc());
    POINT corner{};
    const std::shared_ptr<platform::PixelImage> pixels = Render(*logo, corner);
    // The sample is the middle of the 40 by 20 logo, where a placeholder fill would show.
    EXPECT_EQ(pixels->Pixel(corner.x + 20, corner.y + 10), RGB(255, 255, 255));
}

// A dropped logo file becomes a logo that follows the pointer; a file that
// is no logo leaves nothing behind.
TEST_F(LogoDrawing, ADroppedLogoFileIsPlacedAsALogoThatFollowsThePointer)
{
    ASSERT_TRUE(platform::CreateFolders(GetImagesFolder(Doc(), false)));
    const platform::RasterImage picture = Picture(120, 40);
    const std::optional<SavedPrinterLogo> saved = SaveImageAsPrinterLogo(Doc(), u"Seal", picture, 120, 40, 0, 0);
    ASSERT_TRUE(saved);
    const CString broken = platform::JoinPath(GetImagesFolder(Doc(), false), u"Broken.LGP");
    std::ofstream(platform::Utf16ToUtf8(broken), std::ios::binary) << std::string(300, 'x');

    // Cleared so that the IsModified check below can only be met by the drop.
    Doc().SetModifiedFlag(false);
    // The broken file comes first in the list: a count of one logo shows that it was passed over
    // and the next file still tried.
    EXPECT_TRUE(view_.fileDrop.OnDrop({false, true, {broken, saved->path}}, ViewFileDrop::kDropEffectCopy, {}));
    ASSERT_EQ(Doc().ListOf<CFormLogo>().GetCount(), 1);
    const CFormLogo* logo = Doc().ListOf<CFormLogo>().Objects()[0];
    EXPECT_EQ(logo->logoName, u"Seal");
    EXPECT_EQ(logo->logoWidth, 120);
    EXPECT_EQ(view_.trackedObject, logo);
    EXPECT_EQ(view_.selectedKind, KindLogo);
    EXPECT_TRUE(Doc().IsModified());
    EXPECT_TRUE(Doc().ListOf<CFormImage>().Objects().empty());

    // Its outline follows the pointer and the click drops it there.
    CDC dc;
    view_.placing.TrackPlacementOutline(dc, Doc(), {300, 200}, {1050, 600}, false);
    view_.placing.TrackPlacementOutline(dc, Doc(), {350, 230}, {1050, 600}, false);
    EXPECT_EQ(view_.mouseTracking.placementOutline.left, 350);
    // The outline is 4 dots wider than the 120 pixels of the picture.
    EXPECT_EQ(view_.mouseTracking.placementOutline.right, 350 + 124);
    view_.placing.DropPlacedObject(dc, Doc(), {350, 230});
    // The drop point of 350 by 230 dots comes back in thousandths of a dot.
    EXPECT_EQ(logo->xPos.value, 350'000);
    EXPECT_EQ(logo->yPos.value, 230'000);
    EXPECT_EQ(view_.selectedObject, logo);
}

}  // namespace
