// The Import Data wizard and the Conditions dialog shown by the Qt host
// from their templates; screenshots are kept as test artefacts.

#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTreeWidget>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "conditions/ui/CDataCondVarDlg.h"
#include "dataui/CDataInputPropSheet.h"
#include "gui/QtUiHost.h"
#include "gui/SheetWidget.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

// The sample has semicolons between its fields. The test goes from the first page to the next with
// Next, reads the delimiter named there and finishes, so the separator must have been found
// without the user choosing it.
TEST(QtDataDialogs, ImportWizardShowsTheSampleAndTheSummary)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CMainFrame frame;
    // The global pointer refers to a local frame, so it is set back to null before the test ends
    // and the frame is destroyed.
    SetMainFrame(&frame);
    CDravikDoc doc;
    CDataInputPropSheet wizard(doc, {u"Name;City;Zip\nAnn;Oslo;0150\nBob;Rome;00100\n", 0});
    wizard.m_typePage.m_fileName = u"people.csv";
    QString delimiter;
    WhenShown("sheet", [&](QWidget& w) {
        auto& sheet = static_cast<gui::SheetWidget&>(w);
        guitest::Settle();
        sheet.grab().save(guitest::BuildFile(QStringLiteral("import-data-type.png")));
        ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
        guitest::Settle();
        // The field is looked up on the active panel after Next, since the sheet shows a different
        // page by then. If it is missing, the string stays empty and the check below fails.
        if (auto* field = guitest::ChildAs<QLabel>(*sheet.ActivePanel(), ControlName(CDataImportFinish::kDelimiterField)))
            delimiter = field->text();
        sheet.grab().save(guitest::BuildFile(QStringLiteral("import-summary.png")));
        ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZFINISH));
    });
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    SetMainFrame(nullptr);
    EXPECT_EQ(delimiter, QStringLiteral("Semi-Colon"));
    // The same separator must also be stored on the delimiter page, as the character itself and
    // not by its name.
    EXPECT_EQ(wizard.m_delimPage.m_otherText, u";");
}

TEST(QtDataDialogs, ConditionsDialogShowsTheTree)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CMainFrame frame;
    SetMainFrame(&frame);
    CDravikDoc doc;
    CDataCondVarDlg dialog;
    dialog.document = &doc;
    // The first text has a test on CITY between its braces and the second has empty braces. Each
    // must give one item at the top level of the tree.
    dialog.conditionTexts = {u"{CITY,=,'Oslo',T}(GREETING,'Hei')..", u"{}(GREETING,'Hello').."};
    int shownItems = 0;
    WhenShown(QStringLiteral("dialog-%1").arg(CDataCondVarDlg::IDD), [&](QWidget& w) {
        guitest::Settle();
        if (auto* tree = guitest::ChildAs<QTreeWidget>(w, ControlName(CDataCondVarDlg::kTree))) {
            // Expanding shows the nested rows in the screenshot. It does not affect the count,
            // which covers top-level items only.
            tree->expandAll();
            shownItems = tree->topLevelItemCount();
        }
        guitest::Settle();
        w.grab().save(guitest::BuildFile(QStringLiteral("conditions-dialog.png")));
        ClickOn(w, ControlName(IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    SetMainFrame(nullptr);
    EXPECT_EQ(shownItems, 2);
}

}  // namespace
