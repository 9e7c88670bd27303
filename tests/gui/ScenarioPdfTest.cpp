// The example card in the design view against the same card in the job's
// PDF, made from the opened job as its Create PDF makes it.

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include <QImage>

#include "GuiBuildFile.h"
#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "ScenarioFixture.h"
#include "app/CMainFrame.h"
#include "gui/QtUiHost.h"
#include "pdf/run/CreatePDF.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

namespace {

using guitest::ScenarioTest;

constexpr UINT kZoom200 = 33534;

std::string RunCommand(const std::string& command)
{
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    char buffer[4096];
    while (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get()))
        output.append(buffer, n);
    return output;
}

std::string Quoted(const std::string& text)
{
    return "'" + text + "'";
}

bool Dark(const QImage& image, int x, int y)
{
    return image.rect().contains(x, y) && qGray(image.pixel(x, y)) < 80;
}

// The top-left corner of the first frame of at least `width` by `height`
// pixels: the leftmost column and the topmost row holding a dark run that long.
QPoint FrameCorner(const QImage& image, int width, int height)
{
    const auto longestRun = [&](bool across, int line) {
        int best = 0, run = 0;
        const int length = across ? image.width() : image.height();
        for (int i = 0; i < length; ++i) {
            run = (across ? Dark(image, i, line) : Dark(image, line, i)) ? run + 1 : 0;
            best = std::max(best, run);
        }
        return best;
    };
    QPoint corner(-1, -1);
    for (int x = 0; x < image.width() && corner.x() < 0; ++x)
        if (longestRun(false, x) >= height * 9 / 10)
            corner.setX(x);
    for (int y = 0; y < image.height() && corner.y() < 0; ++y)
        if (longestRun(true, y) >= width * 9 / 10)
            corner.setY(y);
    return corner;
}

// The share of the dark pixels of `a` that have a dark pixel of `b` within a pixel.
double Matched(const QImage& a, const QImage& b)
{
    int dark = 0, matched = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!Dark(a, x, y))
                continue;
            ++dark;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = Dark(b, x + dx, y + dy);
            matched += near ? 1 : 0;
        }
    return dark > 0 ? matched / double(dark) : 0;
}

TEST_F(ScenarioTest, TheCardInTheViewIsTheCardOfTheJobsPdf)
{
    recordCount_ = 20;
    // The run's closing message is answered as the user would.
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartProgram({ExampleJob()}));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr; }));
    ExpectExampleCardShown();
    CMainFrame& frame = Frame();
    Host().RunUserAction([&] { frame.SendMessage(WM_COMMAND, kZoom200, 0); });
    ASSERT_TRUE(guitest::SettleUntil([&] { return std::abs(View()->zoomScroll.GetZoomFactor() - 2.0) < 1e-9; }));
    guitest::Settle(100);
    const QImage shown = GrabView();
    shown.save(guitest::BuildFile(QStringLiteral("scenario-card-view.png")));

    // The job's PDF: every record on its card, ten cards a sheet.
    int again = 0;
    {
        // The closing message, shown when the run took a second or more.
        guitest::MessageBoxAnswers answers;
        Host().RunUserAction([&] { again = CreatePDFWithSavedSettings(*View()); });
    }
    const std::string pdf = platform::Utf16ToUtf8(frame.m_Workspace.LastPDFPath);
    ASSERT_FALSE(pdf.empty());
    const std::string first = RunCommand("pdftotext -f 1 -l 1 " + Quoted(pdf) + " -");
    const std::string second = RunCommand("pdftotext -f 2 -l 2 " + Quoted(pdf) + " -");
    for (int record : {1, 2, 10})
        EXPECT_NE(first.find(RecordFields(record)[0].toStdString()), std::string::npos) << record << first;
    EXPECT_NE(second.find(RecordFields(11)[0].toStdString()), std::string::npos) << second;

    // Its first sheet at the view's scale.
    const double scale = View()->zoomScroll.GetZoomFactor() * View()->screenDpi;
    const std::string prefix = (Root() / "sheet").string();
    RunCommand("pdftoppm -r " + std::to_string(scale) + " -f 1 -l 1 -singlefile -png " + Quoted(pdf) + " " + Quoted(prefix));
    const QImage sheet(QString::fromStdString(prefix + ".png"));
    ASSERT_FALSE(sheet.isNull());

    // Both aligned on the card's frame, the card's dark pixels compared.
    const QRect frameInView = guitest::ViewPixels(*View(), 30, 30, 1020, 570);
    const QPoint viewCorner = FrameCorner(shown, frameInView.width(), frameInView.height());
    const QPoint sheetCorner = FrameCorner(sheet, frameInView.width(), frameInView.height());
    ASSERT_GE(viewCorner.x(), 0);
    ASSERT_GE(sheetCorner.x(), 0);
    EXPECT_LE((viewCorner - frameInView.topLeft()).manhattanLength(), 2);
    const QSize card = frameInView.size();
    const QImage fromView = shown.copy(QRect(viewCorner, card));
    const QImage fromPdf = sheet.copy(QRect(sheetCorner, card));
    fromPdf.save(guitest::BuildFile(QStringLiteral("scenario-card-pdf.png")));
    // Both ways: the view draws nothing the PDF leaves out (the QR Code at
    // the PDF's size among it).
    EXPECT_GE(Matched(fromView, fromPdf), 0.8);
    EXPECT_GE(Matched(fromPdf, fromView), 0.8);
    // The QR Code's corner alone: the same symbol at the same size.
    const QRect codePart(card.width() * 2 / 3, 0, card.width() - card.width() * 2 / 3, card.height());
    EXPECT_GE(Matched(fromPdf.copy(codePart), fromView.copy(codePart)), 0.8);
    EXPECT_GE(Matched(fromView.copy(codePart), fromPdf.copy(codePart)), 0.8);
}

}  // namespace
