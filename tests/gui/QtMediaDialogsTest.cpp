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
