// A text turned in the window takes the font of its new orientation, on a
// portrait form as on a landscape one: turned a quarter, a portrait text's
// font becomes a landscape one.

#include <QApplication>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "fonts/FontLookup.h"
#include "gui/DesignViewWidget.h"
#include "gui/QtUiHost.h"
#include "model/CDravikDoc.h"
#include "model/CFormText.h"
#include "platform/text/Utf.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"
#include "view/ViewCommandIds.h"
#include "wizard/CIdentifyProject.h"

namespace {

using guitest::CommandScenarioTest;

std::string TurnedTextFontName(CDravikDoc& doc, const CFormText& text)
{
    FontNameOfNumber font;
    if (text.runs.GetSize() == 0 || !GetFontNameByIndex(doc, text.runs[0].fontNumber, font, false, false))
        return "none";
    return platform::Utf16ToUtf8(font.name);
}

TEST_F(CommandScenarioTest, ATextTurnedOnAPortraitFormTakesTheFontOfItsNewOrientation)
{
    ASSERT_TRUE(StartProgram());
    guitest::MessageBoxAnswers answers;
    // A new job whose card stands upright.
    guitest::WhenShown(QString("dialog-%1").arg(CIdentifyProject::IDD), [](QWidget& dialog) {
        guitest::TypeInto(dialog, guitest::ControlName(CIdentifyProject::kWidth), "2");
        guitest::TypeInto(dialog, guitest::ControlName(CIdentifyProject::kHeight), "3.5");
        guitest::ClickOn(dialog, guitest::ControlName(IDOK));
    });
    ASSERT_TRUE(PressRibbon(ID_CREATE_NEW_JOB));
    ASSERT_TRUE(guitest::SettleUntil([&] { return ViewWidget() != nullptr && Document() != nullptr; }));
    ASSERT_TRUE(PressRibbon(ID_TEXTDRAW));
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, ViewWidget()->rect().center() - QPoint(40, 60));
    guitest::Settle();
    QTest::keyClicks(QApplication::focusWidget(), "Mary Jones");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    guitest::Settle(100);
    CDravikDoc& doc = *Document();
    ASSERT_EQ(doc.Texts.GetCount(), 1);
    CFormText& text = *doc.Texts.GetHead();
    const RECT r = text.displayRect;
    QTest::mouseClick(ViewWidget(), Qt::LeftButton, {}, guitest::ViewPixels(*View(), r.left, r.top, r.right, r.bottom).center());
    guitest::Settle();
    ASSERT_EQ(View()->selectedObject, &text);
    const std::string upright = TurnedTextFontName(doc, text);
    ASSERT_EQ(upright.substr(upright.size() - 2), "-P") << upright << ": a portrait form's text";

    // Each direction of the Direction menu: the text's quarter turns and the
    // orientation letter of its font's name.
    struct Turn {
        UINT id;
        int rotation;
        const char* letter;
    };
    for (const Turn& turn : {Turn{ID_ROTATE_90, 1, "-J"}, Turn{ID_ROTATE_0, 0, "-P"}, Turn{ID_ROTATE_270, 3, "-L"}}) {
        SCOPED_TRACE(turn.letter);
        CMainFrame& frame = Frame();
        Host().RunUserAction([&] { frame.SendMessage(WM_COMMAND, turn.id, 0); });
        guitest::Settle();
        const std::string name = TurnedTextFontName(doc, text);
        EXPECT_EQ(name.substr(name.size() - 2), turn.letter) << name;
        EXPECT_EQ(text.rotation, turn.rotation);
    }
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join(" | ").toStdString();
    CloseProgram();
}

}  // namespace
