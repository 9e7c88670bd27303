// The data settings dialogs and Edit Variables shown by the Qt host from
// their templates; screenshots are kept as test artefacts.

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "conditions/ui/CEditFieldVariables.h"
#include "dataui/CDataFieldsMappingExample.h"
#include "dataui/CDataEditImage.h"
#include "dataui/CDataEditPropSheet.h"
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

// The handler visits the second tab and presses the remove button there. That button must close
// the sheet with a result of its own, which is why neither OK nor Cancel is clicked.
TEST(QtDataSettings, LineModeSheetShowsBothPagesAndRemovesData)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CMainFrame frame;
    SetMainFrame(&frame);
    CDravikDoc doc;
    doc.DataState.dataFileName = u"statement.txt";
    DataDefinition definition;
    definition.isLineData = 1;
    definition.breakMode = kBreakText;
    definition.breakText = u"PAGE";
    definition.lineLength = 132;
    definition.linesPerPage = 66;
    bool removeShownOnOptions = false;
    WhenShown("sheet", [&](QWidget& w) {
        auto& sheet = static_cast<gui::SheetWidget&>(w);
        guitest::Settle();
        sheet.grab().save(guitest::BuildFile(QStringLiteral("line-data-parameters.png")));
        QTabBar& tabs = sheet.Tabs();
        // Tab indexes start at 0, so this picks the second page. The click goes to the tab bar, as
        // a user's would, and not through a call that switches pages.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
        guitest::Settle();
        sheet.grab().save(guitest::BuildFile(QStringLiteral("line-mode-page-options.png")));
        // ActivePanel is asked again after the tab change, so the button is looked for on the page
        // now in front. Visibility is recorded before the click, because the click closes the
        // sheet.
        auto* remove = guitest::ChildAs<QPushButton>(*sheet.ActivePanel(),
                                                      ControlName(CDataEditLineSub::kRemoveDataButton));
        removeShownOnOptions = remove && remove->isVisible();
        ClickOn(*sheet.ActivePanel(), ControlName(CDataEditLineSub::kRemoveDataButton));
    });
    CDataEditPropSheet sheet;
    // The sheet is filled from the definition and the document before it is shown; the handler
    // registered above runs only inside DoModal.
    FillLineModeSettings(sheet, definition, doc.DataState.dataFileName, doc);
    EXPECT_EQ(sheet.DoModal(), CDataEditPropSheet::kRemoveDataResult);
    EXPECT_TRUE(sheet.m_removeData);
    EXPECT_TRUE(removeShownOnOptions);
    SetMainFrame(nullptr);
}

TEST(QtDataSettings, ImageDataSettingsShowsTheSourceAgainstTheForm)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CMainFrame frame;
    SetMainFrame(&frame);
    CDravikDoc doc;
    doc.DataState.pdfSourceName = u"pages.pdf";
    // The document holds a thousand units for each unit of the image page below: 1050 * 1000
    // stands against a page width of 1050, so form and source have the same size.
    doc.PageWidth = 1050 * 1000;
    doc.PageHeight = 600 * 1000;
    QString width;
    WhenShown(QStringLiteral("dialog-%1").arg(CDataEditImage::IDD), [&](QWidget& w) {
        guitest::Settle();
        w.grab().save(guitest::BuildFile(QStringLiteral("image-data-settings.png")));
        // The text is read through the Qt property, so the test does not depend on which widget
        // class shows the number. A widget without that property would give an empty string.
        if (auto* edit = guitest::ChildAs<QWidget>(w, ControlName(CDataEditImage::kImageWidthEdit)))
            width = edit->property("text").toString();
        ClickOn(w, ControlName(IDCANCEL));
    });
    CDataEditImage dialog;
    FillImageDataSettings(dialog, doc, nullptr, 0, 2);
    // The loader is replaced before DoModal, so the dialog gets a page of fixed size and no PDF
    // file has to exist. Its width of 1050 is what the edit must show.
    dialog.m_loadPage = [](const CString&, int) { return ImageDataPage{1050, 600, 3}; };
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(width, QStringLiteral("1050"));
    SetMainFrame(nullptr);
}

TEST(QtDataSettings, EditVariablesAndTheMappingExampleShowTheirControls)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CMainFrame frame;
    SetMainFrame(&frame);
    CDravikDoc doc;
    // Both rows are marked as variables before the dialog opens on the document.
    for (const char* name : {"ACCOUNT", "TOTAL"}) {
        dataTable row;
        SetRowName(row, name);
        row.isVariable = 1;
        doc.DataState.fields.rows.Add(row);
    }
    // Three values tell the outcomes apart: -1 means the handler never ran, 0 that the dialog came
    // without the list, and 1 that the list was found.
    int listed = -1;
    WhenShown(QStringLiteral("dialog-%1").arg(CEditFieldVariables::IDD), [&](QWidget& w) {
        guitest::Settle();
        w.grab().save(guitest::BuildFile(QStringLiteral("edit-variables.png")));
        listed = guitest::ChildAs<QWidget>(w, ControlName(CEditFieldVariables::kEntryList)) ? 1 : 0;
        ClickOn(w, ControlName(IDCANCEL));
    });
    CEditFieldVariables variables;
    variables.m_document = &doc;
    EXPECT_EQ(variables.DoModal(), IDCANCEL);
    EXPECT_EQ(listed, 1);

    // The second handler is registered after the first dialog has closed; each waits for its own
    // dialog by name.
    WhenShown(QStringLiteral("dialog-%1").arg(CDataFieldsMappingExample::IDD), [](QWidget& w) {
        guitest::Settle();
        w.grab().save(guitest::BuildFile(QStringLiteral("field-mapping-example.png")));
        ClickOn(w, ControlName(IDCANCEL));
    });
    CDataFieldsMappingExample example;
    EXPECT_EQ(example.DoModal(), IDCANCEL);
    SetMainFrame(nullptr);
}

}  // namespace
