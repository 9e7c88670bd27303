// The missing-resources dialogs and the save-template dialog shown by the Qt
// host from their templates, with their rows; screenshots are artefacts.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <QAbstractItemView>
#include <QLineEdit>

#include "GuiTestSupport.h"
#include "app/CDeletePages.h"
#include "app/CMainFrame.h"
#include "app/CModifiedPages.h"
#include "app/CRenameFile.h"
#include "app/CRenameResource.h"
#include "fonts/ui/CAssignFont.h"
#include "files/ui/CMissingResources.h"
#include "gui/QtUiHost.h"
#include "imposition/ui/CSaveAsTemplate.h"
#include "model/CDravikDoc.h"
#include "platform/files/Path.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

struct QtMissingResourcesFrame {
    // Members are constructed before this body runs, so the registered pointer refers to a
    // complete frame.
    QtMissingResourcesFrame() { SetMainFrame(&frame); }
    // The body runs before the member is destroyed, so the main frame pointer is cleared while the
    // frame still exists.
    ~QtMissingResourcesFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

// What one dialog showed, copied out as plain values so that the checks can run after its widgets
// are gone.
struct QtMissingResourcesShown {
    QString title;
    // Stays -1 when the dialog has no such list, which keeps a missing list apart from an empty
    // one with 0 rows.
    int fontRows = -1;
    int imageRows = -1;
    QString dataFile;
    bool listsClearImportRows = true;
};

// A list that reaches into the Import row below it hides that row's top.
bool QtMissingResourcesClear(QWidget& w, UINT listId, UINT importId)
{
    auto* list = w.findChild<QWidget*>(ControlName(listId));
    auto* import = w.findChild<QWidget*>(ControlName(importId));
    // A dialog without this section has nothing that could overlap, so it counts as clear.
    if (!list || !import)
        return true;
    // Both positions are mapped to the dialog's coordinates, so they compare correctly even if the
    // two controls have different parents. Touching is allowed: a list at y 40 with height 100
    // ends at 140, which passes for an Import row at 140 and fails for one at 139.
    return list->mapTo(&w, QPoint(0, list->height())).y() <= import->mapTo(&w, QPoint(0, 0)).y();
}

// Shows the dialog, reads what it shows, saves its picture and cancels it.
QtMissingResourcesShown QtMissingResourcesRun(CMissingResources& dialog, unsigned idd, const char* file)
{
    QtMissingResourcesShown shown;
    // Registered before DoModal, which does not return until the dialog ends. The handler writes
    // into the local result by reference, which is valid because the dialog runs and closes within
    // this function.
    WhenShown(QStringLiteral("dialog-%1").arg(idd), [&shown, file](QWidget& w) {
        guitest::Settle();
        shown.title = w.windowTitle();
        // A single-section dialog has only its own section's controls.
        if (auto* list = w.findChild<QAbstractItemView*>(ControlName(CMissingResources::kFontList)))
            shown.fontRows = list->model()->rowCount();
        if (auto* list = w.findChild<QAbstractItemView*>(ControlName(CMissingResources::kImageList)))
            shown.imageRows = list->model()->rowCount();
        if (auto* data = w.findChild<QLineEdit*>(ControlName(CMissingResources::kDataFile)))
            shown.dataFile = data->text();
        // Both sections must be clear; the pair that a single-section dialog lacks counts as
        // clear.
        shown.listsClearImportRows = QtMissingResourcesClear(w, CMissingResources::kFontList, CMissingResources::kFontImport)
            && QtMissingResourcesClear(w, CMissingResources::kImageList, CMissingResources::kImageImport);
        // The picture is taken before the Cancel click, while the dialog is still shown.
        w.grab().save(guitest::BuildFile(QString::fromUtf8(file)));
        ClickOn(w, ControlName(IDCANCEL));
    });
    // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    return shown;
}

// Gives the full dialog and the single-section ones the same data, so each section's expected rows
// are the same wherever it appears. The dialog keeps a pointer to the document, which must
// therefore outlive it.
void QtMissingResourcesFill(CMissingResources& dialog, CDravikDoc& doc)
{
    dialog.m_doc = &doc;
    dialog.m_designName = u"cards.dtd";
    dialog.m_resourceSetName = u"DEFAULT";
    dialog.m_fontNames = {u"Arial", u"Courier"};
    dialog.m_logoNames = {u"LOGO1"};
    dialog.m_imageNames = {u"seal.png", u"stamp.png"};
    // One kind for each entry of the image names, so the two lists must keep the same length.
    dialog.m_imageKinds = {19, 19};
    dialog.m_dataNames = {u"people.csv"};
    dialog.m_imageSubstitutes = {u"Crest"};
}

// Runs the full dialog first and then one dialog per section. Each dialog has its own scope and is
// destroyed before the next is built, while the host, session, frame and document are shared.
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
        // The caption is put together from the design name and the resource set name filled in
        // above.
        EXPECT_EQ(shown.title, QStringLiteral("Assign Missing Resources - [cards.dtd/DEFAULT]"));
        EXPECT_EQ(shown.fontRows, 2);
        // Logos and images share one list: LOGO1 plus seal.png and stamp.png makes three rows.
        EXPECT_EQ(shown.imageRows, 3);
        EXPECT_EQ(shown.dataFile, QStringLiteral("people.csv"));
        EXPECT_TRUE(shown.listsClearImportRows);
    }
    {
        CMissingResourcesFonts dialog;
        QtMissingResourcesFill(dialog, doc);
        // Only the section that this dialog has is checked; the fields of the others keep their
        // initial values.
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

TEST(QtMissingResources, SaveTemplateShows)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    QtMissingResourcesFrame frame;
    // The template file of the type is read when the dialog opens.
    const std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("torvanis-qt-templates-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    std::filesystem::create_directories(folder);
    // The temporary stream creates an empty file and closes it at the end of the statement, so the
    // file is complete before the dialog opens.
    std::ofstream(folder / "Cards.tpl") << "";
    // The trailing slash is added here because a path's string form does not end in one.
    frame.frame.m_Workspace.UserFolder = platform::FromOsPath(folder.string() + "/");
    // Both folders point to the temporary one, so the dialog does not depend on an installed
    // program folder.
    frame.frame.m_Workspace.ProgramFileFolder = frame.frame.m_Workspace.UserFolder;
    CDravikDoc doc;
    CSaveAsTemplate dialog(doc);
    dialog.Type = kTemplateCards;
    dialog.TypeText = u"Cards";
    WhenShown(QStringLiteral("dialog-%1").arg(CSaveAsTemplate::IDD), [](QWidget& w) {
        guitest::Settle();
        w.grab().save(guitest::BuildFile(QStringLiteral("save-template-dialog.png")));
        ClickOn(w, ControlName(IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // With an error code remove_all reports a failure instead of throwing, so a failed clean-up
    // does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// Shows a dialog, saves its picture and cancels it; the caption it showed.
QString QtMissingResourcesCancel(CDialog& dialog, unsigned idd, const char* file)
{
    QString title;
    WhenShown(QStringLiteral("dialog-%1").arg(idd), [&title, file](QWidget& w) {
        guitest::Settle();
        title = w.windowTitle();
        w.grab().save(guitest::BuildFile(QString::fromUtf8(file)));
        ClickOn(w, ControlName(IDCANCEL));
    });
    // The file name is added to the failure message because several dialogs go through this helper
    // in one test and would otherwise look alike.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL) << file;
    return title;
}

// Checks that each dialog opens with a caption and can be cancelled. The fields are set directly
// before each run, so that the lists and edit fields in the screenshots have content.
TEST(QtMissingResources, TheFontAndDesignFileListDialogsShow)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    QtMissingResourcesFrame frame;
    CDravikDoc doc;

    CAssignFont font;
    font.m_Document = &doc;
    font.m_FontName = u"Helvetica";
    font.m_Substitute = u"Arial";
    EXPECT_FALSE(QtMissingResourcesCancel(font, CAssignFont::IDD, "assign-font-dialog.png").isEmpty());

    CDeletePages pages;
    pages.m_Files = {u"Job1.hvj", u"Job1.BAK", u"Job1.PDF"};
    EXPECT_FALSE(QtMissingResourcesCancel(pages, CDeletePages::IDD, "delete-pages-dialog.png").isEmpty());

    CModifiedPages modified;
    modified.m_PageNames = {u"Front.dtd", u"Back.dtd"};
    // One flag per page name; both are set, which agrees with the total and checked counts of 2
    // below.
    modified.m_SaveFlags = {1, 1};
    modified.m_TotalCount = 2;
    modified.m_CheckedCount = 2;
    EXPECT_FALSE(QtMissingResourcesCancel(modified, CModifiedPages::IDD, "modified-pages-dialog.png").isEmpty());

    CRenameFile rename;
    rename.m_OldName = u"Job1.hvj";
    rename.m_NewName = u"Job2.hvj";
    rename.m_IsJob = true;
    // The document is passed by pointer, as for the font dialog, and is declared before both so
    // that it outlives them.
    rename.m_Document = &doc;
    EXPECT_FALSE(QtMissingResourcesCancel(rename, CRenameFile::IDD, "rename-file-dialog.png").isEmpty());

    CRenameResource resource;
    resource.m_Name = u"SEAL";
    EXPECT_FALSE(QtMissingResourcesCancel(resource, CRenameResource::IDD, "rename-resource-dialog.png").isEmpty());
}

}  // namespace
