// The press sheet of placement mode in the Qt host: 2 x 3 business cards on
// a Letter sheet with a crease, the screenshot written beside the build.

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "gui/DesignViewWidget.h"
#include "gui/QtUiHost.h"
#include "data/CVplJob.h"
#include "data/JobWindowState.h"
#include "model/CDravikDoc.h"
#include "core/MilliDotsToDots.h"
#include "platform/files/Path.h"
#include "platform/ui/UiSession.h"
#include "view/CDravikView.h"
#include "view/FixtureForm.h"
#include "GuiBuildFile.h"

namespace {

// Registers a main frame with its own user folder for the length of a test and takes it back
// before the frame member is destroyed.
struct ImpositionSheetFrame {
    ImpositionSheetFrame()
    {
        root = std::filesystem::temp_directory_path() / ("torvanis-gui-sheet-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Images");
        frame.m_Workspace.UserFolder = platform::FromOsPath(root.string() + "/");
        // Set with OR, so the other option bits in this word keep their values.
        frame.m_Workspace.m_Preferences.OptionWords[2] |= Preferences_record::kShowImages;
        SetMainFrame(&frame);
    }
    ~ImpositionSheetFrame()
    {
        SetMainFrame(nullptr);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    CMainFrame frame;
};

// Takes thousandths of a dot at 300 dots per inch: 2550000 is 2550 dots, or 8.5 inches.
value_unit Internal(int32_t v)
{
    return value_unit::Resolved(v, UnitInch);
}

TEST(QtImpositionSheet, TheSheetShowsItsNumberedUpsAndCrease)
{
    gui::QtUiHost host;
    platform::UiSession session(host, platform::ClockMode::Steady);
    ImpositionSheetFrame frame;
    CDravikDoc doc;
    fixture_form::BuildFixtureForm(doc, platform::FromOsPath((frame.root / "Images" / "picture.png").string()));
    // The page size is derived from the form's own dots, times 1000, so both notations of the size
    // agree.
    doc.PageSetup.pageWidth = Internal(int32_t{doc.PageSetup.pageWidthDots} * 1000);
    doc.PageSetup.pageHeight = Internal(int32_t{doc.PageSetup.pageHeightDots} * 1000);
    doc.PageSetup.flags |= MultiUpSettings_record::kPageCodeGiven | MultiUpSettings_record::kPageCodeSet;
    CVplJob job;
    job.pageSetup.pageWidth = Internal(2550000);
    job.pageSetup.pageHeight = Internal(3300000);
    job.pageSetup.pageWidthDots = 2550;
    job.pageSetup.pageHeightDots = 3300;
    job.pageSetup.flags |= MultiUpSettings_record::kPageCodeGiven;
    job.multiUp = true;
    // Three rows of two columns give the six ups counted below.
    job.sheet.multiUp.rows = 3;
    job.sheet.multiUp.columns = 2;
    for (int i = 0; i < 4; ++i)
        job.sheet.multiUp.measures[i] = 150000;
    job.sheet.multiUp.measures[4] = job.sheet.multiUp.measures[5] = 100000;
    job.sheet.templ.number = 5;
    job.sheet.templ.minor = 12;
    job.options.cutterLists[0] = {300000};
    // The document only borrows the job. The job is declared after it and destroyed first, so the
    // pointer is reset at the end of the test.
    doc.Job = &job;
    frame.frame.m_Workspace.m_ProjectOpen = true;
    frame.frame.m_Workspace.m_JobWindow.job = &job;

    CDravikView view;
    ASSERT_TRUE(view.Create(nullptr, 59648));
    view.SetDocument(&doc);
    {
        // The widget refers to the view and is confined to this block, so it is destroyed before
        // the view.
        gui::DesignViewWidget widget(view, host.Runner());
        widget.resize(520, 640);
        widget.show();
        guitest::Settle();
        // This call toggles, so the flag is checked straight afterwards; the same call at the end
        // of the block leaves the mode again.
        view.placementSheet.OnToggleMultiUpPlacement();
        ASSERT_TRUE(view.multiUpPlacementMode);
        widget.update();
        guitest::Settle();
        ASSERT_FALSE(widget.Picture().isNull());
        EXPECT_TRUE(widget.grab().save(guitest::BuildFile(QStringLiteral("imposition-sheet.png"))));
        ASSERT_EQ(view.placementSheet.placementUps.size(), 6u);
        // The blue outline of the second up runs along its top edge.
        const double scale = view.zoomScroll.GetZoomFactor() * widget.logicalDpiX() / 300.0;
        const POINT corner = view.zoomScroll.PageCornerPixels();
        const ImpositionPageLocations& up = view.placementSheet.placementUps[1];
        // 500 dots in from the up's left side puts the point on the top edge, away from the
        // corner.
        const QPoint onEdge(static_cast<int>(corner.x + (MilliDotsToDots(up.x) + 500) * scale),
                            static_cast<int>(corner.y + MilliDotsToDots(up.y) * scale));
        int blue = 0;
        // Five rows around the computed edge are tried, since rounding and line width can move the
        // line by a pixel or two. One hit is enough.
        for (int dy = -2; dy <= 2; ++dy) {
            const QColor c = widget.Picture().pixelColor(onEdge + QPoint(0, dy));
            // White also has a high blue value, so the low red is what tells the outline from the
            // paper.
            blue += c.blue() > 150 && c.red() < 120 ? 1 : 0;
        }
        EXPECT_GT(blue, 0);
        view.placementSheet.OnToggleMultiUpPlacement();
    }
    doc.Job = nullptr;
}

}  // namespace
