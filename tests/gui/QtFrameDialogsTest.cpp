// The page dialogs of the frame's margin and paper-size commands shown by
// the Qt host: each opens with its texts, takes typed input and is kept as a
// screenshot under the build folder.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "gui/QtUiHost.h"
#include "imposition/ui/CMarginSettings.h"
#include "imposition/ui/CMorePaperSizes.h"
#include "model/OrvexDoc_struct.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

// The name becomes the file name, so "page-margins" is saved as page-margins.png.
void KeepFrameDialog(QWidget& w, const char* name)
{
    guitest::Settle();
    // Kept as a test artefact, not compared.
    w.grab().save(guitest::BuildFile(QStringLiteral("%1.png").arg(QString::fromUtf8(name))));
}

TEST(QtFrameDialogs, PageMarginsAndPageSizeShowAndTakeInput)
{
    CMainFrame frame;
    SetMainFrame(&frame);
    {
        // The host, the session and both dialogs live in this inner block, so they are gone before
        // the global main frame pointer is cleared below.
        gui::QtUiHost host;
        platform::UiSession session(host);

        CMarginSettings margins;
        // Every margin starts at "1", so the "0.5" found in Left afterwards can only come from the
        // typing in the callback.
        margins.Top = margins.Bottom = margins.Left = margins.Right = u"1";
        margins.Bleed = u"0.125";
        QString bleedShown;
        WhenShown(QStringLiteral("dialog-%1").arg(CMarginSettings::IDD), [&](QWidget& w) {
            // The edits can be read only while the dialog is open, so the shown text is copied out
            // here. Bleed is left untouched and must appear exactly as it was set, "0.125".
            bleedShown = guitest::ChildAs<QLineEdit>(w, ControlName(CMarginSettings::kBleed))->text();
            guitest::TypeInto(w, ControlName(CMarginSettings::kLeft), "0.5");
            KeepFrameDialog(w, "page-margins");
            ClickOn(w, ControlName(IDOK));
        });
        EXPECT_EQ(margins.DoModal(), IDOK);
        EXPECT_EQ(bleedShown, QStringLiteral("0.125"));
        EXPECT_EQ(margins.Left, u"0.5");

        OrvexDoc_struct doc;
        CMorePaperSizes sizes(doc);
        sizes.WidthText = u"11";
        sizes.HeightText = u"8.5";
        QString widthShown;
        // This dialog is cancelled, so the test covers only what it shows on opening: the width
        // text "11" must reach its edit unchanged.
        WhenShown(QStringLiteral("dialog-%1").arg(CMorePaperSizes::IDD), [&](QWidget& w) {
            widthShown = guitest::ChildAs<QLineEdit>(w, ControlName(CMorePaperSizes::kWidth))->text();
            KeepFrameDialog(w, "page-size");
            ClickOn(w, ControlName(IDCANCEL));
        });
        EXPECT_EQ(sizes.DoModal(), IDCANCEL);
        EXPECT_EQ(widthShown, QStringLiteral("11"));
    }
    SetMainFrame(nullptr);
}

}  // namespace
