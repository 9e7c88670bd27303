// The job's page-number stamp on the printed page: the design view printed
// through Qt PrintSupport into a PDF file and rendered by an independent
// reader: the stamp's ink lies at the job's place, in its size and colour.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "app/CMainFrame.h"
#include "model/PaperSizes.h"
#include "gui/QtPagePrinter.h"
#include "data/CVplJob.h"
#include "job/JobValueStatements.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "view/CDravikView.h"
#include "view/FixtureForm.h"

namespace {

struct PageNumberPrintFrame {
    PageNumberPrintFrame()
    {
        root = std::filesystem::temp_directory_path() / ("torvanis-gui-page-number-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Images");
        frame.m_Workspace.UserFolder = platform::FromOsPath(root.string() + "/");
        SetMainFrame(&frame);
    }
    ~PageNumberPrintFrame()
    {
        SetMainFrame(nullptr);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    CMainFrame frame;
};

TEST(QtPrintPageNumber, TheStampHasTheJobsPlaceFontSizeAndColour)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "poppler-utils are not installed";
    PageNumberPrintFrame frame;
    CDravikDoc doc;
    fixture_form::BuildFixtureForm(doc, platform::FromOsPath((frame.root / "Images" / "picture.png").string()));
    doc.PageSetup.flags = MultiUpSettings_record::kPageCodeGiven;
    SetPaperSizeCode(doc.PageSetup, false, 7);
    // Bottom right, "No. ###" from 4, Liberation Serif, size 200, blue.
    CVplJob job;
    ParsePageNumberStatement(u"PAGENUMBER=1,'No. ###',4,'Liberation Serif',200,16711680", job.options.pageNumber);
    doc.Job = &job;
    CDravikView view;
    view.SetDocument(&doc);
    const std::filesystem::path pdf = frame.root / "printed.pdf";
    gui::QtPagePrinter printer(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(view.printing.PrintDirect(printer));
    doc.Job = nullptr;

    // The printed page at one pixel per dot: the stamp's blue ink.
    const std::filesystem::path stem = frame.root / "printed";
    ASSERT_EQ(std::system(("pdftoppm -r 300 -png -singlefile '" + pdf.string() + "' '" + stem.string() + "'").c_str()),
              0);
    const QImage printed(QString::fromStdString(stem.string() + ".png"));
    ASSERT_FALSE(printed.isNull());
    int left = printed.width(), right = -1, top = printed.height(), bottom = -1;
    for (int y = 0; y < printed.height(); ++y)
        for (int x = 0; x < printed.width(); ++x) {
            const QColor c = printed.pixelColor(x, y);
            if (c.blue() > 220 && c.red() < 40 && c.green() < 40) {  // not the form's own blue
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        }
    ASSERT_GE(right, 0) << "no blue ink";
    // Bottom right: 50 dots from the right edge, in the cell that starts
    // 200 - 25 dots above the bottom and is 200 x 300 / 620 = 96 dots high.
    EXPECT_NEAR(right, 1050 - 50, 4);
    EXPECT_GE(top, 600 - 200 + 25 - 2);
    EXPECT_LE(bottom, 600 - 200 + 25 + 96 + 2);
    EXPECT_GT(bottom - top, 50) << "the size's glyphs";
    // "No. 004" in a serif face of that size is several times wider than high.
    EXPECT_GT(right - left, 3 * (bottom - top));
}

}  // namespace
