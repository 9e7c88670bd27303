// The "Exchange Font" dialog shown by the Qt host with the document's fonts,
// kept as a screenshot under the build folder.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "fonts/ui/CSetFont.h"
#include "gui/QtUiHost.h"
#include "model/OrvexDoc_struct.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

struct SetFontTestFrame {
    SetFontTestFrame() { SetMainFrame(&frame); }
    ~SetFontTestFrame() { SetMainFrame(nullptr); }
    CMainFrame frame;
};

TEST(QtSetFont, ShowsItsListsAndTheTitleOfASelection)
{
    SetFontTestFrame frame;
    gui::QtUiHost host;
    platform::UiSession session(host);
    OrvexDoc_struct doc;
    CSetFont dialog;
    dialog.m_Document = &doc;
    dialog.m_Scope = 0;
    dialog.m_FontName = u"Helvetica";
    dialog.m_Size = u"12";
    dialog.m_Style = u"Regular";
    dialog.m_Orientation = u"Portrait";
    QString title;
    int orientations = 0;
    WhenShown("dialog-560", [&](QWidget& w) {
        title = w.windowTitle();
        // A face the document does not know offers no styles or sizes.
        if (auto* list = guitest::ChildAs<QListWidget>(w, ControlName(CSetFont::kOrientationList)))
            orientations = list->count();
        guitest::Settle();
        // Kept as a test artefact, not compared.
        w.grab().save(guitest::BuildFile(QStringLiteral("exchange-font.png")));
        ClickOn(w, ControlName(IDCANCEL));
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(title, QStringLiteral("Exchange Font - Selected Items Only"));
    EXPECT_EQ(orientations, 4);
}

}  // namespace
