// The Change Font dialog of the Font command shown by the Qt host; a face
// picked in its list comes back to the command. A screenshot is kept.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "GuiTestSupport.h"
#include "fonts/SystemFontNames.h"
#include "fonts/ui/CFormatFont.h"
#include "gui/QtUiHost.h"
#include "platform/text/FixedField.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"
#include "GuiBuildFile.h"

namespace {

// Fills an entry for one face; the name is copied into the entry's fixed-size field.
SystemFontNames QtChangeFontFace(const char16_t* face)
{
    SystemFontNames entry;
    platform::CopyToField(entry.faceName, face);
    entry.fontType = 4;
    entry.pitchAndFamily = 2;
    return entry;
}

TEST(QtChangeFontDialog, ShowsTheFacesAndTakesThePickedOne)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    const std::vector<SystemFontNames> faces{QtChangeFontFace(u"Arial"), QtChangeFontFace(u"Times New Roman")};
    CFormatFont dialog;
    // The dialog is given a pointer to the list, so the faces must stay alive until DoModal has
    // returned.
    dialog.m_SystemFonts = &faces;
    dialog.m_FontName = u"Arial";
    dialog.m_Size = u"12";
    dialog.m_Style = u"Regular";
    guitest::WhenShown(QStringLiteral("dialog-%1").arg(CFormatFont::IDD), [](QWidget& w) {
        guitest::Settle();
        // If the list or the face is missing, the pick is skipped but OK is still clicked. The
        // dialog then closes and the test fails on the font name instead of waiting for ever.
        if (auto* list = guitest::ChildAs<QListWidget>(w, guitest::ControlName(CFormatFont::kFontList))) {
            const auto found = list->findItems(QStringLiteral("Times New Roman"), Qt::MatchExactly);
            if (!found.isEmpty())
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
        }
        guitest::Settle();
        w.grab().save(guitest::BuildFile(QStringLiteral("change-font-dialog.png")));
        guitest::ClickOn(w, guitest::ControlName(IDOK));
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The dialog started with Arial, so this name can only come from the click in the list.
    EXPECT_EQ(dialog.m_FontName, u"Times New Roman");
}

}  // namespace
