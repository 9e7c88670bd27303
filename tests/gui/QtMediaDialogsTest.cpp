// The image and barcode dialogs shown by the Qt host from their templates.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "gui/QtUiHost.h"
#include "media/ui/CImportDataImage.h"
#include "media/ui/CQRCodeTemplate.h"
#include "model/CDravikDoc.h"
#include "platform/imaging/ImageFixtures.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;
using T = CQRCodeTemplate;

TEST(QtMediaDialogs, QRCodeTemplatesShowTheChosenTemplateAndTakeItsFields)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    bool webHiddenAtFirst = false;
    bool webShownAfterChoice = false;
    WhenShown("dialog-904", [&](QWidget& w) {
        QWidget* web = guitest::Child(w, ControlName(T::kWeb));
        // The null check makes a missing control count as a failure, not as a hidden one.
        webHiddenAtFirst = web && !web->isVisible();
        auto* type = guitest::ChildAs<QComboBox>(w, ControlName(T::kType));
        ASSERT_TRUE(type);
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Down);  // "Web Site"
        guitest::Settle();
        webShownAfterChoice = web && web->isVisible();
        // The edit is looked up as a child of the web control, so the control found by id is its
        // container. It is cleared first so that the record must hold exactly the typed text.
        if (auto* edit = web ? web->findChild<QLineEdit*>() : nullptr) {
            edit->clear();
            QTest::keyClicks(edit, "example.org");
        }
        // Kept as a test artefact, not compared.
        w.grab().save(guitest::BuildFile(QStringLiteral("qrcode-templates.png")));
        ClickOn(w, ControlName(IDOK));
    });
    BarcodeContentRecord record;
    T dialog;
    // The dialog works on the caller's record through this pointer, so the record is declared
    // first and outlives it. After OK the results are read from the record.
    dialog.record = &record;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(webHiddenAtFirst);
    EXPECT_TRUE(webShownAfterChoice);
    EXPECT_EQ(record.kind, kContentWebSite);
    EXPECT_EQ(record.url, u"example.org");
}

}  // namespace

#include <QCheckBox>

#include "media/ui/CDataGlyphPage.h"
#include "model/CFormText.h"
#include "model/Symbology.h"
#include "GuiBuildFile.h"

namespace {

TEST(QtMediaDialogs, TwoDBarcodesPageShowsTheOptionsOfTheChosenSymbology)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    bool qrOptionsShown = false;
    bool aztecOptionsHidden = false;
    WhenShown("dialog-30084", [&](QWidget& w) {
        guitest::Settle();
        QWidget* scale = guitest::Child(w, ControlName(CDataGlyphPage::kQrScale));
        // The id comes from the symbology table: the last setting of Aztec stands in for that
        // symbology's options. The lookup result is used unchecked, so Aztec has to be in the
        // table.
        QWidget* binary = guitest::Child(w, ControlName(FindSymbology(SymbologyId::Aztec)->settings.back().id));
        qrOptionsShown = scale && scale->isVisible();
        // The control must exist and be hidden; a missing one leaves the flag false and fails the
        // test.
        aztecOptionsHidden = binary && !binary->isVisible();
        w.grab().save(guitest::BuildFile(QStringLiteral("two-d-barcodes.png")));
        ClickOn(w, ControlName(IDOK));
    });
    CFormText object;
    text_data_record run;
    run.text = u"https://example.org";
    run.flags = text_data_record::kHardLineEnd;
    object.runs.Add(run);
    CDataGlyphPage page;
    // Index 5 has to select the symbology whose options include the QR scale, because the test
    // expects that control to be visible and the Aztec one hidden.
    page.symbologyIndex = 5;
    // Passed by pointer, so the text object with its single run has to outlive the page.
    page.barcodeObject = &object;
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_TRUE(qrOptionsShown);
    EXPECT_TRUE(aztecOptionsHidden);
}

// The page preview the program paints shows in the Qt host: the top-left
// of the square test page is green.
TEST(QtMediaDialogs, ImportDataImageShowsThePaintedPagePreview)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CMainFrame frame;
    SetMainFrame(&frame);
    CDravikDoc doc;
    const auto folder = std::filesystem::temp_directory_path() / "torvanis-qt-import-preview";
    std::filesystem::create_directories(folder);
    const auto path = folder / "shown.pdf";
    const auto bytes = imaging_test::MakeOnePagePdf();
    // The temporary stream is closed at the end of this statement, so the whole PDF is on disk
    // before the dialog opens it. Binary mode keeps the bytes unchanged.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    QImage shown;
    // The image is copied out while the dialog is open, because the label can be looked up only
    // then.
    WhenShown("dialog-1096", [&](QWidget& w) {
        auto* preview = guitest::ChildAs<QLabel>(w, ControlName(CImportDataImage::kPreview));
        if (preview)
            shown = preview->pixmap().toImage();
        // Kept as a test artefact, not compared.
        w.grab().save(guitest::BuildFile(QStringLiteral("import-data-image.png")));
        ClickOn(w, ControlName(IDOK));
    });
    CImportDataImage dialog(&doc);
    dialog.filePath = platform::Utf8ToUtf16(path.string());
    // Equal width and height match the square test page.
    dialog.pageWidthDots = 300;
    dialog.pageHeightDots = 300;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The global pointer and the folder are dealt with before the first ASSERT, which would leave
    // the function early and skip them.
    SetMainFrame(nullptr);
    std::filesystem::remove_all(folder);
    ASSERT_FALSE(shown.isNull());
    ASSERT_TRUE(dialog.Preview());
    // Equal widths show that the label got the painted preview unscaled.
    EXPECT_EQ(shown.width(), dialog.Preview()->Width());
    const QColor corner = shown.pixelColor(2, 2);
    // The limits allow for small colour shifts in rendering, yet a white corner would still fail
    // because its red is 255.
    EXPECT_GT(corner.green(), 150);
    EXPECT_LT(corner.red(), 100);
}

}  // namespace
