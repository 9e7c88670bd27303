// The pictures dialogs show by resource id, as a user opens them: the About
// box's program icon, and the field mapping example of an import whose field
// names differ from the form's.

#include <filesystem>
#include <fstream>
#include <set>

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include "GuiBuildFile.h"
#include "GuiTestSupport.h"
#include "ScenarioCommands.h"
#include "app/CAboutDlg.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "dataui/CDataFieldMapping.h"
#include "dataui/CDataFieldsMappingExample.h"
#include "platform/ui/Messages.h"
#include "view/ViewCommandIds.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

// The picture a dialog's picture control shows: what the user sees.
QImage DialogPicturesShown(QWidget& dialog, unsigned id)
{
    auto* label = guitest::ChildAs<QLabel>(dialog, ControlName(id));
    // A missing control gives a null image, and so does a label without a pixmap; both end at the
    // caller's isNull check instead of in a crash here.
    if (!label)
        return {};
    return label->pixmap().toImage();
}

// Colours in the picture besides its background: a drawing, not an empty frame.
int DialogPicturesColourCount(const QImage& picture)
{
    // The background's colour is in the set too: a plain frame gives 1, a null image with width
    // and height 0 gives 0, and the callers' "more than 3" needs at least three colours besides
    // the background.
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y));
    return static_cast<int>(colours.size());
}

using DialogPicturesTest = guitest::CommandScenarioTest;

TEST_F(DialogPicturesTest, AboutShowsTheProgramsIcon)
{
    ASSERT_TRUE(StartProgram());
    QImage icon;
    bool shown = false;
    // The handler has to be in place before the ribbon button is pressed, because it is what
    // closes the dialog.
    WhenShown(QStringLiteral("dialog-%1").arg(CAboutDlg::IDD), [&](QWidget& dialog) {
        guitest::Settle();
        shown = true;
        // The picture is copied out while the dialog is still open; the checks run after OK has
        // been clicked.
        icon = DialogPicturesShown(dialog, CAboutDlg::kIconPicture);
        dialog.grab().save(guitest::BuildFile(QStringLiteral("about-box.png")));
        ClickOn(dialog, ControlName(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_APP_ABOUT));
    ASSERT_TRUE(guitest::SettleUntil([&] { return shown; }));
    ASSERT_FALSE(icon.isNull());
    EXPECT_GE(icon.width(), 16);
    EXPECT_GT(DialogPicturesColourCount(icon), 3);
}

TEST_F(DialogPicturesTest, FieldMappingExampleShowsTheMappingBeforeAndAfter)
{
    guitest::MessageBoxAnswers answers;
    ASSERT_TRUE(StartWithExampleJob());
    const std::filesystem::path renamed = UserFolder() / "Data" / "Renamed.csv";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the import reads it.
    std::ofstream(renamed) << "FULL NAME,ROLE,MAIL\nAda Abbott,Engineer,ada@example.com\n";

    QImage before;
    QImage after;
    bool exampleShown = false;
    WhenShown(QStringLiteral("dialog-%1").arg(CDataFieldsMappingExample::IDD), [&](QWidget& example) {
        guitest::Settle();
        exampleShown = true;
        before = DialogPicturesShown(example, CDataFieldsMappingExample::kBeforePicture);
        after = DialogPicturesShown(example, CDataFieldsMappingExample::kAfterPicture);
        example.grab().save(guitest::BuildFile(QStringLiteral("mapping-example.png")));
        ClickOn(example, ControlName(IDCANCEL));
    });
    bool mappingShown = false;
    WhenShown(QStringLiteral("dialog-%1").arg(CDataFieldMapping::IDD), [&](QWidget& mapping) {
        guitest::Settle();
        mappingShown = true;
        ClickOn(mapping, ControlName(CDataFieldMapping::kExampleButton));
        // OK on the mapping must wait until the example has been seen. A timeout is not reported
        // here; the assertion on exampleShown after the import catches it.
        guitest::SettleUntil([&] { return exampleShown; });
        ClickOn(mapping, ControlName(IDOK));
    });
    guitest::AnswerFileDialog(renamed);
    WhenShown("sheet", [&](QWidget& sheet) {
        guitest::Settle();
        // Next is looked up again on each page, and the walk ends where it is missing, hidden or
        // disabled. The limit of 8 keeps a wizard that never gets there from looping forever.
        for (int page = 0; page < 8; ++page) {
            QWidget* next = guitest::Child(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
            if (!next || !next->isVisible() || !next->isEnabled())
                break;
            ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
            guitest::Settle();
        }
        ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZFINISH));
    });
    ASSERT_TRUE(PressRibbon(ID_IMPORT_DATA));
    ASSERT_TRUE(guitest::SettleUntil([&] { return mappingShown; })) << guitest::ShownWindows().toStdString();
    ASSERT_TRUE(exampleShown);
    ASSERT_FALSE(before.isNull());
    ASSERT_FALSE(after.isNull());
    EXPECT_GT(DialogPicturesColourCount(before), 3);
    // QImage compares contents, so the same picture loaded into both controls fails here.
    EXPECT_NE(before, after);  // the names lined up
    CloseProgram();
}

}  // namespace
