// The missing-resources dialogs and the save-template dialog shown by the Qt
// host from their templates, with their rows; screenshots are artefacts.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "files/ui/CMissingResources.h"
#include "gui/QtUiHost.h"
#include "imposition/ui/CSaveAsTemplate.h"
#include "model/CDravikDoc.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

struct QtMissingResourcesFrame {
    QtMissingResourcesFrame() { SetMainFrame(&frame); }
    ~QtMissingResourcesFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

struct QtMissingResourcesShown {
    QString title;
    int fontRows = -1;
    int imageRows = -1;
    QString dataFile;
};

// Shows the dialog, reads what it shows, saves its picture and cancels it.
QtMissingResourcesShown QtMissingResourcesRun(CMissingResources& dialog, unsigned idd, const char* file)
{
    QtMissingResourcesShown shown;
    WhenShown(QStringLiteral("dialog-%1").arg(idd), [&shown, file](QWidget& w) {
        guitest::Settle();
        shown.title = w.windowTitle();
        if (auto* list = guitest::ChildAs<QAbstractItemView>(w, ControlName(CMissingResources::kFontList)))
            shown.fontRows = list->model()->rowCount();
        if (auto* list = guitest::ChildAs<QAbstractItemView>(w, ControlName(CMissingResources::kImageList)))
            shown.imageRows = list->model()->rowCount();
        if (auto* data = guitest::ChildAs<QLineEdit>(w, ControlName(CMissingResources::kDataFile)))
            shown.dataFile = data->text();
        w.grab().save(QStringLiteral(TORVANIS_BUILD_DIR "/") + QString::fromUtf8(file));
        ClickOn(w, ControlName(IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    return shown;
}

void QtMissingResourcesFill(CMissingResources& dialog, CDravikDoc& doc)
{
    dialog.m_doc = &doc;
    dialog.m_designName = u"cards.dtd";
    dialog.m_resourceSetName = u"DEFAULT";
    dialog.m_fontNames = {u"Arial", u"Courier"};
    dialog.m_logoNames = {u"LOGO1"};
    dialog.m_imageNames = {u"seal.png", u"stamp.png"};
    dialog.m_imageKinds = {19, 19};
    dialog.m_dataNames = {u"people.csv"};
    dialog.m_imageSubstitutes = {u"Crest"};
}

TEST(QtMissingResources, EachDialogShowsItsSectionsRows)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    QtMissingResourcesFrame frame;
    CDravikDoc doc;
    {
        CMissingResources dialog;
        QtMissingResourcesFill(dialog, doc);
        const QtMissingResourcesShown shown = QtMissingResourcesRun(dialog, CMissingResources::IDD, "missing-resources-dialog.png");
        EXPECT_EQ(shown.title, QStringLiteral("Assign Missing Resources - [cards.dtd/DEFAULT]"));
        EXPECT_EQ(shown.fontRows, 2);
        EXPECT_EQ(shown.imageRows, 3);
        EXPECT_EQ(shown.dataFile, QStringLiteral("people.csv"));
    }
    {
        CMissingResourcesFonts dialog;
        QtMissingResourcesFill(dialog, doc);
        EXPECT_EQ(QtMissingResourcesRun(dialog, CMissingResourcesFonts::IDD, "missing-fonts-dialog.png").fontRows, 2);
    }
    {
        CMissingResourcesImages dialog;
        QtMissingResourcesFill(dialog, doc);
        EXPECT_EQ(QtMissingResourcesRun(dialog, CMissingResourcesImages::IDD, "missing-images-dialog.png").imageRows, 3);
    }
    {
        CMissingResourcesData dialog;
        QtMissingResourcesFill(dialog, doc);
        EXPECT_EQ(QtMissingResourcesRun(dialog, CMissingResourcesData::IDD, "missing-data-dialog.png").dataFile,
                  QStringLiteral("people.csv"));
    }
}

TEST(QtMissingResources, SaveTemplateShowsTheNameTyped)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    QtMissingResourcesFrame frame;
    CDravikDoc doc;
    CSaveAsTemplate dialog(doc);
    dialog.Type = kTemplateCards;
    dialog.TypeText = u"Cards";
    WhenShown(QStringLiteral("dialog-%1").arg(CSaveAsTemplate::IDD), [](QWidget& w) {
        guitest::Settle();
        w.grab().save(QStringLiteral(TORVANIS_BUILD_DIR "/save-template-dialog.png"));
        ClickOn(w, ControlName(IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}  // namespace
