// Controls with a font of their own: the font descriptions map to installed
// faces (a missing fixed-pitch face still gives a fixed-pitch font), and the
// Contents edit of Define Variable shows in a fixed-pitch 8-point face while
// the other edits keep the dialog's font.

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "GuiTestSupport.h"
#include "conditions/ui/CDataVarField.h"
#include "gui/QtFont.h"
#include "gui/QtUiHost.h"
#include "platform/gdi/CFont.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

LOGFONTW ControlFontSpec(const char16_t* face, int height, int weight, unsigned char pitchAndFamily,
                         unsigned char italic = 0)
{
    LOGFONTW font;
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfItalic = italic;
    font.lfPitchAndFamily = pitchAndFamily;
    SetFaceName(font, face);
    return font;
}

TEST(QtControlFont, DescriptionsMapToInstalledFaces)
{
    struct Case {
        const char16_t* face;
        int height;
        int weight;
        unsigned char pitchAndFamily;
        unsigned char italic;
        bool fixed;
        bool bold;
    };
    const Case cases[] = {
        {u"Courier New", -11, FW_NORMAL, FIXED_PITCH | FF_MODERN, 0, true, false},
        {u"No Such Face Qq", -12, FW_BOLD, FIXED_PITCH, 0, true, true},  // falls back, keeps the rest
        {u"No Such Face Qq", -12, FW_NORMAL, FF_MODERN, 1, true, false},
        {u"Arial", -13, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, 1, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.face));
        const QFont font = gui::ToQFont(ControlFontSpec(c.face, c.height, c.weight, c.pitchAndFamily, c.italic));
        const QFontInfo shown(font);
        EXPECT_EQ(shown.fixedPitch(), c.fixed) << shown.family().toStdString();
        EXPECT_EQ(shown.pixelSize(), -c.height);
        EXPECT_EQ(shown.bold(), c.bold);
        EXPECT_EQ(shown.italic(), c.italic != 0);
    }
    // A cell height is the whole line: the characters come out smaller.
    const QFont cell = gui::ToQFont(ControlFontSpec(u"Courier New", 20, FW_NORMAL, FIXED_PITCH | FF_MODERN));
    EXPECT_LT(cell.pixelSize(), 20);
    EXPECT_GT(cell.pixelSize(), 10);
}

TEST(QtControlFont, DefineVariableShowsItsContentsInAFixedPitchFace)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    CDataVarField dialog;
    dialog.m_kind = 0;
    bool contentsFixed = false;
    bool nameFixed = true;
    int contentsSize = 0;
    WhenShown(QStringLiteral("dialog-%1").arg(CDataVarField::IDD), [&](QWidget& w) {
        QWidget* contents = guitest::Child(w, ControlName(CDataVarField::kContentsEdit));
        QWidget* name = guitest::Child(w, ControlName(CDataVarField::kNameEdit));
        if (contents && name) {
            contentsFixed = QFontInfo(contents->font()).fixedPitch();
            contentsSize = QFontInfo(contents->font()).pixelSize();
            nameFixed = QFontInfo(name->font()).fixedPitch();
        }
        ClickOn(w, ControlName(IDCANCEL));
    });
    dialog.DoModal();
    EXPECT_TRUE(contentsFixed);
    EXPECT_EQ(contentsSize, 10) << "8 points on a 96-dpi screen";
    EXPECT_FALSE(nameFixed);
}

}  // namespace
