// Every symbology prints what the user set: a barcode placed from Insert
// Barcode's menu, its data typed in place and its scale set in the 2-D
// Barcodes dialog, reads back from the job's PDF (rendered by poppler, read
// by zxing-cpp or the postal reader) as the data typed, at the size set.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#ifdef TORVANIS_HAVE_ZXING
#define ZX_USE_UTF8 1
#include <ZXing/ReadBarcode.h>
#endif

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "../platform/barcode/PostalBarDecoders.h"
#include "app/CMainFrame.h"
#include "gui/DesignViewWidget.h"
#include "gui/MainWindow.h"
#include "gui/RichTextEditWidget.h"
#include "media/ui/CDataGlyphPage.h"
#include "model/CDravikDoc.h"
#include "model/CFormBox.h"
#include "model/CFormText.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::CommandScenarioTest;

// What a row checks of the printed symbol, in dots of 1/300 inch.
enum class PrintedSize {
    ModuleDots,  // its narrowest module
    SideDots,    // the side of its square
    BarCount,    // the number of its bars (the postal symbol)
};

struct BarcodePrintRow {
    const char* name;
    const char* menuItem;  // Insert Barcode's menu
    const char* typed;
    const char* format;    // zxing's name; "" for the postal reader
    bool dialog;           // the 2-D Barcodes dialog opens when it is placed
    UINT setting;          // the dialog's control the row sets; 0 none
    const char* value;
    PrintedSize measure;
    int expected;
    int tolerance;
    // The size of the barcode font in hundredths of a point, as the
    // preferences' barcode font size sets it; 0 the example user's.
    int fontSize = 0;
};

void PrintTo(const BarcodePrintRow& row, std::ostream* out) { *out << row.name; }

// A page rendered at 300 dpi without smoothing: one pixel a dot. The
// sheet's crop marks lie in its outer strips (above and below the cards, and
// beside them); they are whitened, so the cards' marks are all it shows.
std::optional<postal::GreyImage> RenderFirstPage(const std::filesystem::path& pdf, const std::filesystem::path& base)
{
    const std::string command = "pdftoppm -r 300 -gray -aa no -aaVector no -singlefile -f 1 -l 1 '" + pdf.string() +
                                "' '" + base.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        return std::nullopt;
    auto page = postal::ReadPgm(base.string() + ".pgm");
    if (!page)
        return std::nullopt;
    constexpr int kCropMarkStrip = 150;
    constexpr int kSideCropMarkStrip = 210;
    for (int y = 0; y < page->height; ++y)
        for (int x = 0; x < page->width; ++x)
            if (y < kCropMarkStrip || y >= page->height - kCropMarkStrip || x < kSideCropMarkStrip ||
                x >= page->width - kSideCropMarkStrip)
                page->pixels[static_cast<size_t>(y) * page->width + x] = 255;
    return page;
}

struct ReadSymbol {
    std::string text;
    QRect area;  // where the reader found it, pixels
};

// The symbol is the only mark on the card.
std::optional<ReadSymbol> ReadPrintedSymbol(const postal::GreyImage& page, const char* format)
{
#ifdef TORVANIS_HAVE_ZXING
    constexpr int kQuiet = 40;
    QRect dark;
    for (int y = 0; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x)
            if (page.Dark(x, y))
                dark |= QRect(x, y, 1, 1);
    if (dark.isEmpty())
        return std::nullopt;
    const QRect area = dark.adjusted(-kQuiet, -kQuiet, kQuiet, kQuiet);
    std::vector<std::uint8_t> symbol(static_cast<size_t>(area.width()) * area.height(), 255);
    for (int y = dark.top(); y <= dark.bottom(); ++y)
        for (int x = dark.left(); x <= dark.right(); ++x)
            symbol[static_cast<size_t>(y - area.top()) * area.width() + (x - area.left())] =
                page.pixels[static_cast<size_t>(y) * page.width + x];
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormatFromString(format));
    hints.setTryHarder(true);
    hints.setIsPure(std::string(format) == "MaxiCode");
    hints.setTryCode39ExtendedMode(std::string(format) == "Code39");
    hints.setReturnCodabarStartEnd(std::string(format) == "Codabar");
    const auto result = ZXing::ReadBarcode({symbol.data(), area.width(), area.height(), ZXing::ImageFormat::Lum}, hints);
    if (!result.isValid())
        return std::nullopt;
    QRect found;
    for (const auto& p : result.position())
        found |= QRect(area.left() + p.x, area.top() + p.y, 1, 1);
    // A symbol read as the whole image (MaxiCode) has no corners of its own.
    if (found.width() < kQuiet || found.height() < kQuiet)
        found = dark;
    return ReadSymbol{result.text(), found};
#else
    (void)page;
    (void)format;
    return std::nullopt;
#endif
}

// The dark pixels' bounds within `area` grown by `margin`.
QRect DarkBounds(const postal::GreyImage& page, QRect area, int margin)
{
    area = area.adjusted(-margin, -margin, margin, margin).intersected(QRect(0, 0, page.width, page.height));
    QRect dark;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (page.Dark(x, y))
                dark |= QRect(x, y, 1, 1);
    return dark;
}

// The narrowest dark run across the rows of `area` that turns up at least
// a few times: one module (a smaller one is an edge's stray pixel).
int NarrowestModule(const postal::GreyImage& page, const QRect& area)
{
    std::map<int, int> runs;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right() + 1; ++x) {
            if (x <= area.right() && page.Dark(x, y)) {
                ++run;
            } else if (run > 0) {
                ++runs[run];
                run = 0;
            }
        }
    }
    int most = 0;
    for (const auto& [length, count] : runs)
        most = std::max(most, count);
    for (const auto& [length, count] : runs)
        if (count * 10 >= most)
            return length;
    return 0;
}

class ScenarioBarcodePrint : public CommandScenarioTest {
protected:
    // The item of Insert Barcode's menu picked as the user picks it.
    bool ChooseSymbology(const QString& item)
    {
        auto* button = qobject_cast<QToolButton*>(Window().RibbonButton(ID_INSERT_BARCODE));
        if (!button || !button->menu() || !PressRibbon(ID_DRAWING_SELECT))
            return false;
        QMenu& menu = *button->menu();
        menu.popup(button->mapToGlobal(QPoint(0, button->height())));
        guitest::Settle();
        QAction* action = guitest::MenuAction(menu, item);
        if (!action || !action->isEnabled()) {
            menu.hide();
            return false;
        }
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(action).center());
        guitest::Settle();
        return true;
    }

    // The example card emptied, with one record to print.
    bool StartOnEmptyCard()
    {
        recordCount_ = 1;
        guitest::MessageBoxAnswers answers(
            [](const QString& text) { return text.contains("off of drawing area") ? QString("No") : QString(); });
        if (!StartWithExampleJob())
            return false;
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        guitest::Settle(100);
        return true;
    }

    // A barcode of `row` clicked onto the card at `at` (dots), its data typed
    // in place and its setting made in the 2-D Barcodes dialog when it opens.
    CFormText* PlaceBarcode(const BarcodePrintRow& row, QPoint at)
    {
        CDravikDoc& doc = *Document();
        if (!ChooseSymbology(row.menuItem))
            return nullptr;
        const QRect page = guitest::ViewPixels(*View(), 0, 0, doc.PageWidthDots, doc.PageHeightDots);
        const QPoint click = page.topLeft() + QPoint(page.width() * at.x() / doc.PageWidthDots,
                                                     page.height() * at.y() / doc.PageHeightDots);
        QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, click);
        guitest::Settle();
        auto* editor = ViewWidget()->findChild<RichTextEditWidget*>("in-place-editor");
        if (!editor || !editor->isVisible())
            return nullptr;
        QTest::keyClicks(editor, row.typed);
        const QString dialogName = QStringLiteral("dialog-%1").arg(CDataGlyphPage::IDD);
        const UINT setting = row.setting;
        const QString value = row.value;
        if (row.dialog)
            guitest::WhenShown(dialogName, [setting, value](QWidget& dialog) {
                if (setting != 0)
                    guitest::TypeInto(dialog, guitest::ControlName(setting), value);
                guitest::ClickOn(dialog, guitest::ControlName(IDOK));
            });
        QTest::keyClick(editor, Qt::Key_Escape);
        guitest::Settle(200);
        PressKey(Qt::Key_Escape);
        return doc.ListOf<CFormText>().GetCount() > 0 ? doc.ListOf<CFormText>().GetTail() : nullptr;
    }
};

class ScenarioBarcodeInABox : public ScenarioBarcodePrint, public ::testing::WithParamInterface<BarcodePrintRow> {};

// A symbol tied into a box and put in its centre prints there, at its scale.
TEST_P(ScenarioBarcodeInABox, PrintsInTheBoxsCentre)
{
    const BarcodePrintRow& symbolRow = GetParam();
    ASSERT_TRUE(StartOnEmptyCard());
    guitest::MessageBoxAnswers answers;
    CDravikDoc& doc = *Document();
    const auto pixel = [&](QPoint dots) {
        const QRect page = guitest::ViewPixels(*View(), 0, 0, doc.PageWidthDots, doc.PageHeightDots);
        return page.topLeft() +
               QPoint(page.width() * dots.x() / doc.PageWidthDots, page.height() * dots.y() / doc.PageHeightDots);
    };
    ASSERT_TRUE(PressRibbon(ID_BOXDRAW));
    const QPoint from = pixel(QPoint(100, 150)), to = pixel(QPoint(700, 550));
    QTest::mousePress(ViewWidget(), Qt::LeftButton, {}, from);
    for (int i = 1; i <= 6; ++i) {
        const QPoint at = from + (to - from) * i / 6;
        QMouseEvent move(QEvent::MouseMove, at, ViewWidget()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(ViewWidget(), &move);
        guitest::Settle(10);
    }
    QTest::mouseRelease(ViewWidget(), Qt::LeftButton, {}, to);
    guitest::Settle();
    ASSERT_EQ(doc.ListOf<CFormBox>().GetCount(), 1);
    const BarcodePrintRow& qr = symbolRow;
    CFormText* text = PlaceBarcode(qr, QPoint(150, 200));
    ASSERT_TRUE(text) << answers.Texts().join(" | ").toStdString();
    // Selected by a click on it, tied to the box it lies in, put in its centre.
    ASSERT_TRUE(PressRibbon(ID_DRAWING_SELECT));
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, pixel(QPoint(150 + 40, 200 + 40)));
    guitest::Settle();
    ASSERT_EQ(View()->selectedObject, text);
    Host().RunUserAction([&] { Frame().SendMessage(WM_COMMAND, ID_FORMAT_TIEOBJECT, 0); });
    Host().RunUserAction([&] { Frame().SendMessage(WM_COMMAND, ID_POSITION_CENTER, 0); });
    guitest::Settle();
    ASSERT_NE(text->attachment.kind, 0) << "the symbol is tied to the box";

    const std::filesystem::path pdf = Root() / "tied.pdf";
    ASSERT_TRUE(CreatePdfFromRibbon(pdf));
    const auto page = RenderFirstPage(pdf, Root() / "tied-page");
    ASSERT_TRUE(page);
    const auto symbol = ReadPrintedSymbol(*page, qr.format);
    ASSERT_TRUE(symbol) << "the symbol reads back";
    EXPECT_EQ(symbol->text, qr.typed);
    const QRect dark = DarkBounds(*page, symbol->area, 12);
    EXPECT_NEAR(std::max(dark.width(), dark.height()), qr.expected, qr.tolerance);
    // The box's frame: the first dark pixels out from the symbol's centre
    // along its row and its column.
    const QPoint centre = dark.center();
    const auto frameSide = [&](int dx, int dy) {
        QPoint at = centre + QPoint(dx, dy) * (dark.width() / 2 + 4);
        while (at.x() > 0 && at.y() > 0 && at.x() < page->width - 1 && at.y() < page->height - 1 &&
               !page->Dark(at.x(), at.y()))
            at += QPoint(dx, dy);
        return at;
    };
    const QRect frame(QPoint(frameSide(-1, 0).x(), frameSide(0, -1).y()),
                      QPoint(frameSide(1, 0).x(), frameSide(0, 1).y()));
    EXPECT_NEAR(frame.width(), 600, 8);
    EXPECT_NEAR(frame.height(), 400, 8);
    EXPECT_NEAR(centre.x(), frame.center().x(), 4);
    EXPECT_NEAR(centre.y(), frame.center().y(), 4);
}

const BarcodePrintRow kBarcodeInABoxRows[] = {
    {"QRCode", "QRCode", "TIED 42", "QRCode", true, CDataGlyphPage::kQrScale, "120", PrintedSize::SideDots, 180, 4},
    {"Aztec", "Aztec", "TIED 42", "Aztec", true, 3321, "200", PrintedSize::SideDots, 120, 4},
};

INSTANTIATE_TEST_SUITE_P(Symbologies, ScenarioBarcodeInABox, ::testing::ValuesIn(kBarcodeInABoxRows),
                         [](const auto& info) { return std::string(info.param.name); });

class ScenarioBarcodePrintRow : public ScenarioBarcodePrint,
                                public ::testing::WithParamInterface<BarcodePrintRow> {};

TEST_P(ScenarioBarcodePrintRow, PrintsTheDataTypedAtTheSizeSet)
{
    const BarcodePrintRow& row = GetParam();
    ASSERT_TRUE(StartOnEmptyCard());
    if (row.fontSize != 0)
        Frame().m_Workspace.m_Preferences.QuickkeyBarcodeFontSize = static_cast<uint16_t>(row.fontSize);
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(PlaceBarcode(row, QPoint(120, 200))) << answers.Texts().join(" | ").toStdString();
    const std::filesystem::path pdf = Root() / "barcode.pdf";
    ASSERT_TRUE(CreatePdfFromRibbon(pdf));
    const auto page = RenderFirstPage(pdf, Root() / "barcode-page");
    ASSERT_TRUE(page) << "poppler renders the PDF";
    const QStringList reported = answers.Texts().filter(QRegularExpression("^(?!Click and release|PDF ')"));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(" | ").toStdString();
    if (std::string(row.format).empty()) {
        // The postal symbol: its bars read back as the tracking and routing codes typed.
        const std::vector<postal::Bar> bars = postal::FindBars(*page);
        EXPECT_EQ(static_cast<int>(bars.size()), row.expected);
        const auto codes = postal::DecodeIntelligentMail(postal::IntelligentMailLetters(bars));
        ASSERT_TRUE(codes) << "the bars decode";
        EXPECT_EQ(codes->tracking + codes->routing, row.typed);
        return;
    }
#ifndef TORVANIS_HAVE_ZXING
    GTEST_SKIP() << "zxing-cpp is not installed";
#endif
    const auto symbol = ReadPrintedSymbol(*page, row.format);
    ASSERT_TRUE(symbol) << "the symbol reads back";
    EXPECT_EQ(symbol->text, row.typed);
    const QRect dark = DarkBounds(*page, symbol->area, 12);
    const int measured = row.measure == PrintedSize::SideDots ? std::max(dark.width(), dark.height())
                                                              : NarrowestModule(*page, dark);
    EXPECT_NEAR(measured, row.expected, row.tolerance) << "printed " << dark.width() << " x " << dark.height();
}

// Scales: QR Code a side of 150 dots at 100 %; Aztec 4 dots a module at 100 %,
// DataMatrix 5; MaxiCode its standard inch.
const BarcodePrintRow kBarcodePrintRows[] = {
    {"QRCodeAtItsScale", "QRCode", "TORVANIS 42", "QRCode", true, CDataGlyphPage::kQrScale, "200", PrintedSize::SideDots,
     300, 4},
    {"AztecAtItsScale", "Aztec", "Aztec 12345", "Aztec", true, 3321, "200", PrintedSize::ModuleDots, 8, 0},
    {"DataMatrixAtItsScale", "DataMatrix", "DataMatrix 42", "DataMatrix", true, CDataGlyphPage::kDataMatrixScale, "200",
     PrintedSize::ModuleDots, 10, 1},
    {"PDF417", "PDF417", "PDF417 data 42", "PDF417", true, 0, "", PrintedSize::ModuleDots, 2, 1},
    {"MaxiCode", "MaxiCode", "MAXICODE 12345", "MaxiCode", true, 0, "", PrintedSize::SideDots, 300, 20},
    {"IntelligentMail", "Intelligent Mail Barcode", "0123456709498765432101234567891", "", true, 0, "",
     PrintedSize::BarCount, 65, 0},
    {"Code39FullAsciiPunctuation", "Code39 (Full ASCII)", "Order #a-12", "Code39", false, 0, "", PrintedSize::ModuleDots, 3, 1, 1200},
    {"Code39FullAsciiLowerCase", "Code39 (Full ASCII)", "lower case", "Code39", false, 0, "", PrintedSize::ModuleDots, 3, 1, 1200},
    {"Code39FullAsciiMixed", "Code39 (Full ASCII)", "Mixed+Case", "Code39", false, 0, "", PrintedSize::ModuleDots, 3, 1, 1200},
    {"Code39Standard", "Code39 (Standard)", "CODE 39-42", "Code39", false, 0, "", PrintedSize::ModuleDots, 5, 1},
    {"Code128", "Code128 (compressed)", "Code 128 x", "Code128", false, 0, "", PrintedSize::ModuleDots, 3, 1},
    {"Ean13", "EAN13", "5901234123457", "EAN13", false, 0, "", PrintedSize::ModuleDots, 5, 1},
    {"Interleaved2Of5", "2 Of 5", "12345678", "ITF", false, 0, "", PrintedSize::ModuleDots, 5, 1},
    {"Codabar", "2 Of 7 / Codabar", "A123456B", "Codabar", false, 0, "", PrintedSize::ModuleDots, 5, 1},
};

INSTANTIATE_TEST_SUITE_P(Symbologies, ScenarioBarcodePrintRow, ::testing::ValuesIn(kBarcodePrintRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
