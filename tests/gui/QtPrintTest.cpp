// The design view printed through Qt PrintSupport into a PDF file: the
// page, rendered by an independent reader, looks like the view's own
// drawing of the same page.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "app/CMainFrame.h"
#include "model/PaperSizes.h"
#include "gui/QtPagePrinter.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/PainterSurface.h"
#include "platform/gdi/PixelImage.h"
#include "view/CDravikView.h"
#include "view/FixtureForm.h"

namespace {

struct QtPrintFrame {
    QtPrintFrame()
    {
        root = std::filesystem::temp_directory_path() / ("torvanis-gui-print-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Images");
        frame.m_Workspace.UserFolder = platform::FromOsPath(root.string() + "/");
        frame.m_Workspace.m_Preferences.OptionWords[2] |= Preferences_record::kShowImages;
        SetMainFrame(&frame);
    }
    ~QtPrintFrame()
    {
        SetMainFrame(nullptr);
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
    CMainFrame frame;
};

bool QtPrintSameColour(const QColor& p, const QColor& q)
{
    return std::abs(p.red() - q.red()) <= 48 && std::abs(p.green() - q.green()) <= 48 &&
           std::abs(p.blue() - q.blue()) <= 48;
}

// The share of pixels of `a` (within the common area) that have no pixel of
// nearly their colour in `b` one pixel around them: resampling may shift an
// edge by a pixel.
double QtPrintDifference(const QImage& a, const QImage& b)
{
    const int width = std::min(a.width(), b.width());
    const int height = std::min(a.height(), b.height());
    long differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QColor p = a.pixelColor(x, y);
            bool matched = false;
            for (int dy = -1; dy <= 1 && !matched; ++dy)
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const int qx = x + dx, qy = y + dy;
                    matched = qx >= 0 && qy >= 0 && qx < width && qy < height &&
                              QtPrintSameColour(p, b.pixelColor(qx, qy));
                }
            if (!matched)
                ++differing;
        }
    }
    return width > 0 && height > 0 ? static_cast<double>(differing) / (static_cast<double>(width) * height) : 1.0;
}

TEST(QtPrint, ThePrintedPdfPageMatchesTheDesignViewsDrawing)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm is not installed";
    QtPrintFrame frame;
    CDravikDoc doc;
    fixture_form::BuildFixtureForm(doc, platform::FromOsPath((frame.root / "Images" / "picture.png").string()));
    // The card's own paper: 3.5 x 2 inches, landscape.
    doc.PageSetup.flags = MultiUpSettings_record::kPageCodeGiven;
    SetPaperSizeCode(doc.PageSetup, false, 7);
    CDravikView view;
    view.SetDocument(&doc);

    const std::filesystem::path pdf = frame.root / "printed.pdf";
    gui::QtPagePrinter printer(QString::fromStdString(pdf.string()));
    ASSERT_TRUE(view.printing.PrintDirect(printer));
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(doc.Printing, 0);

    // The printed page at the print resolution, one pixel per dot.
    const std::filesystem::path stem = frame.root / "printed";
    const std::string command = "pdftoppm -r 300 -png -singlefile '" + pdf.string() + "' '" + stem.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    QImage printed(QString::fromStdString(stem.string() + ".png"));
    ASSERT_FALSE(printed.isNull());
    EXPECT_NEAR(printed.width(), 1050, 2);
    EXPECT_NEAR(printed.height(), 600, 2);

    // The view's drawing of the same page, as it prints.
    auto pixels = std::make_shared<platform::PixelImage>(1050, 600, RGB(255, 255, 255));
    {
        CDC dc(std::make_shared<platform::PainterSurface>(pixels, 300, 300));
        view.printing.OnBeginPrinting();
        view.OnPrepareDC(dc);
        view.OnDraw(dc);
        view.printing.OnEndPrinting();
    }
    const QImage drawn = QImage(reinterpret_cast<const uchar*>(pixels->Bits()), pixels->Width(), pixels->Height(),
                                pixels->BytesPerLine(), QImage::Format_RGB32)
                             .copy();
    // Something was drawn, and the two agree but for edges a pixel apart.
    QImage blank(drawn.size(), QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_GT(QtPrintDifference(drawn, blank), 0.05);
    // Averaged over blocks of 5 x 5 dots, so that the reader's smoothing of
    // the placed page does not count.
    const QSize blocks(210, 120);
    const QImage printedBlocks = printed.convertToFormat(QImage::Format_RGB32)
                                     .copy(0, 0, 1050, 600)
                                     .scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage drawnBlocks = drawn.scaled(blocks, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    EXPECT_LT(QtPrintDifference(printedBlocks, drawnBlocks), 0.005);
    EXPECT_LT(QtPrintDifference(drawnBlocks, printedBlocks), 0.005);
}

}  // namespace
