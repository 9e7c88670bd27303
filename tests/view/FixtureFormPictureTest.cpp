// The fixture form rendered through the QPainter backend and compared with
// its golden picture; the recording context shows the order by planes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "model/ModelFixture.h"
#include "platform/files/FileSystem.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "platform/gdi/RecordingSurface.h"
#include "view/CDravikView.h"
#include "view/FixtureForm.h"
#include "workspace/Workspace.h"
#include "TestPaths.h"

// After the program's headers: Qt's keyword macros would rename their members.
#include <QImage>

namespace {

// Builds one form, draws it through the view and checks the result as pixels or as a list of
// drawing calls. The fixture changes the workspace preferences first, then builds the form and
// hands the document to the view. Render turns the view's current state into a new image, so a
// test can change the planes between two calls. The golden test measures the share of differing
// pixels, while the recording test skips pixels and compares the positions of drawing calls.
constexpr int kPictureDpi = 150;
// A channel may differ by exactly 64: red 200 against 136 still passes, 200 against 135 counts as
// different.
constexpr int kChannelTolerance = 64;
// Half a percent of the pixels, so a picture of 1000 by 1000 may have 5000 different ones.
constexpr double kDifferentShare = 0.005;

class FixtureFormPicture : public ModelFixture {
protected:
    FixtureFormPicture()
    {
        saved_ = GetWorkspace()->m_Preferences;
        GetWorkspace()->m_Preferences.OptionWords[2] |= Preferences_record::kShowImages;
        std::u16string_view(u"Clear").copy(GetWorkspace()->m_Preferences.Pdf5thColorName, 5);
        // EXPECT is used because a fatal ASSERT cannot stand in a constructor. The folder has to
        // exist before the form is built with a picture path inside it.
        EXPECT_TRUE(platform::CreateFolders(WidePath("Images")));
        fixture_form::BuildFixtureForm(Doc(), WidePath("Images/picture.png"));
        view_.SetDocument(&Doc());
        view_.zoomScroll.SetZoomStep(4);
    }
    // The preferences belong to the workspace and not to this fixture, so the changes must be
    // taken back.
    ~FixtureFormPicture() override { GetWorkspace()->m_Preferences = saved_; }

    QImage Render()
    {
        const SIZE page = view_.zoomScroll.ZoomedPageSize(kPictureDpi);
        auto pixels = std::make_shared<platform::PixelImage>(page.cx + 2 * ViewZoomScroll::kPageMarginPixels,
                                                             page.cy + 2 * ViewZoomScroll::kPageMarginPixels,
                                                             RGB(255, 255, 255));
        {
            // The inner scope destroys the device context before the pixels are read below.
            CDC dc(std::make_shared<platform::PainterSurface>(pixels, kPictureDpi, kPictureDpi));
            view_.OnPrepareDC(dc);
            view_.OnDraw(dc);
        }
        QImage image(pixels->Width(), pixels->Height(), QImage::Format_RGB32);
        for (int y = 0; y < pixels->Height(); ++y)
            for (int x = 0; x < pixels->Width(); ++x) {
                const COLORREF c = pixels->Pixel(x, y);
                // COLORREF holds red in its lowest byte and QRgb holds blue there, so the channels
                // are repacked one by one.
                image.setPixel(x, y, qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
            }
        return image;
    }

    Preferences_record saved_;
    CDravikView view_;
};

// Share of pixels whose colour differs by more than the tolerance in a channel.
double DifferentShare(const QImage& a, const QImage& b)
{
    // Different sizes count as wholly different, which also keeps the loop from reading outside
    // the smaller image.
    if (a.size() != b.size())
        return 1.0;
    long different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The channels are joined by "or", so a pixel counts once however many of them differ.
            if (std::abs(qRed(p) - qRed(q)) > kChannelTolerance || std::abs(qGreen(p) - qGreen(q)) > kChannelTolerance
                || std::abs(qBlue(p) - qBlue(q)) > kChannelTolerance)
                ++different;
        }
    return static_cast<double>(different) / (a.width() * a.height());
}

TEST_F(FixtureFormPicture, EveryObjectKindRendersAsTheGoldenPicture)
{
    const QImage picture = Render();
    const std::string golden = testpaths::TestDataDir() + "/view/fixture_form.png";
    const std::filesystem::path written = std::filesystem::temp_directory_path() / "torvanis-fixture-form.png";
    picture.save(QString::fromStdString(written.string()), "PNG");
    // With the variable set to any value, this run's picture replaces the golden one and is then
    // read back for the comparison.
    if (std::getenv("TORVANIS_UPDATE_GOLDEN"))
        picture.save(QString::fromStdString(golden), "PNG");
    const QImage expected(QString::fromStdString(golden));
    ASSERT_FALSE(expected.isNull()) << "no golden picture at " << golden << "; this run's is " << written;
    EXPECT_LE(DifferentShare(picture.convertToFormat(QImage::Format_RGB32),
                             expected.convertToFormat(QImage::Format_RGB32)),
              kDifferentShare)
        << "compare " << written << " with " << golden;
}

TEST_F(FixtureFormPicture, HiddenPlanesLeaveTheirObjectsOutOfThePicture)
{
    const QImage all = Render();
    view_.viewPlanes = kAllPlanesShown & ~kPlaneBackground;
    const QImage withoutBackground = Render();
    // The sand band at the top is a background object.
    const QPoint band(ViewZoomScroll::kPageMarginPixels + 450, ViewZoomScroll::kPageMarginPixels + 10);
    EXPECT_EQ(all.pixelColor(band), QColor(240, 220, 160));
    EXPECT_EQ(withoutBackground.pixelColor(band), QColor(255, 255, 255));
}

TEST_F(FixtureFormPicture, TheRecordingContextShowsBackgroundStaticThenDataInOrder)
{
    auto surface = std::make_shared<platform::RecordingSurface>();
    CDC dc(surface);
    Doc().Printing = 1;
    view_.OnDraw(dc);
    Doc().Printing = 0;
    // The band's fill comes first; the data box's text "Name" comes after
    // every static object's drawing (the frame's text "Cards ..." among them).
    int bandAt = -1, staticTextAt = -1, dataTextAt = -1, index = 0;
    // The band keeps its first match, but both text positions are overwritten by later matches and
    // end at the last one.
    for (const auto& call : surface->Calls()) {
        if (bandAt < 0 && call.brush.colour == RGB(240, 220, 160) && call.fill)
            bandAt = index;
        if (call.kind == platform::DrawKind::Text && call.text == u"Cards ")
            staticTextAt = index;
        if (call.kind == platform::DrawKind::Text && call.text == u"Name")
            dataTextAt = index;
        ++index;
    }
    // A missing call leaves -1, which would pass the "less than" checks below, so the test stops
    // here.
    ASSERT_GE(bandAt, 0);
    ASSERT_GE(staticTextAt, 0);
    ASSERT_GE(dataTextAt, 0);
    EXPECT_LT(bandAt, staticTextAt);
    EXPECT_LT(staticTextAt, dataTextAt);
}

}  // namespace
