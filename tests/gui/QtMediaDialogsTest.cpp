// The image and barcode dialogs shown by the Qt host from their templates.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "GuiTestSupport.h"
#include "gui/QtUiHost.h"
#include "media/ui/CQRCodeTemplate.h"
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
        webHiddenAtFirst = web && !web->isVisible();
        auto* type = guitest::ChildAs<QComboBox>(w, ControlName(T::kType));
        ASSERT_TRUE(type);
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Down);  // "Web Site"
        guitest::Settle();
        webShownAfterChoice = web && web->isVisible();
        if (auto* edit = web ? web->findChild<QLineEdit*>() : nullptr) {
            edit->clear();
            QTest::keyClicks(edit, "example.org");
        }
        // Kept as a test artefact, not compared.
        w.grab().save(QStringLiteral(TORVANIS_BUILD_DIR "/qrcode-templates.png"));
        ClickOn(w, ControlName(IDOK));
    });
    BarcodeContentRecord record;
    T dialog;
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
        QWidget* binary = guitest::Child(w, ControlName(CDataGlyphPage::kAztecBinary));
        qrOptionsShown = scale && scale->isVisible();
        aztecOptionsHidden = binary && !binary->isVisible();
        w.grab().save(QStringLiteral(TORVANIS_BUILD_DIR "/two-d-barcodes.png"));
        ClickOn(w, ControlName(IDOK));
    });
    CFormText object;
    text_data_record run;
    run.text = u"https://example.org";
    run.flags = text_data_record::kHardLineEnd;
    object.runs.Add(run);
    CDataGlyphPage page;
    page.symbologyIndex = 5;
    page.barcodeObject = &object;
    EXPECT_EQ(page.DoModal(), IDOK);
    EXPECT_TRUE(qrOptionsShown);
    EXPECT_TRUE(aztecOptionsHidden);
}

}  // namespace
