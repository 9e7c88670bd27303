// A text turned in the window takes the font of its new orientation, on a
// portrait form as on a landscape one: turned a quarter, a portrait text's
// font becomes a landscape one. Its frame turns with it: the frame covers
// the turned letters, and a drag of the turned text leaves nothing behind.

#include <QApplication>
#include <QTest>

#include "GuiTestSupport.h"
#include "ScenarioChecks.h"
#include "ScenarioCommands.h"
#include "ScenarioRepaint.h"
#include "app/CMainFrame.h"
#include "app/FrameCommandIds.h"
#include "model/FontLookup.h"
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

using TurnedTextScenario = guitest::RepaintScenarioTest;

std::string TurnedTextFontName(CDravikDoc& doc, const CFormText& text)
{
    FontNameOfNumber font;
    if (text.runs.GetSize() == 0 || !GetFontNameByIndex(doc, text.runs[0].fontNumber, font, false, false))
        return "none";
    return platform::Utf16ToUtf8(font.name);
}

// The dark pixels of the view around a text's frame: inside the frame and
// within `reach` pixels outside it.
struct FrameInk {
    int inside = 0;
    int outside = 0;
};

FrameInk InkAroundFrame(const QImage& shown, const QRect& frame, int reach)
{
    // The selection's handles stand half outside the frame.
    constexpr int kHandleSlack = 6;
    const QRect framed = frame.adjusted(-kHandleSlack, -kHandleSlack, kHandleSlack, kHandleSlack);
    const QRect around = framed.adjusted(-reach, -reach, reach, reach);
    const int inside = guitest::DarkPixels(shown, frame);
    return {inside, guitest::DarkPixels(shown, around) - guitest::DarkPixels(shown, framed)};
}

TEST_F(TurnedTextScenario, ATextTurnedOnAPortraitFormTakesTheFontOfItsNewOrientationAndItsFrameTurnsWithIt)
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
    ASSERT_EQ(doc.ListOf<CFormText>().GetCount(), 1);
    CFormText& text = *doc.ListOf<CFormText>().GetHead();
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
    // The frame stands the text's way (tall when turned a quarter) and holds
    // every letter: no ink in a band as deep as the text is long around it.
    const RECT standing = text.displayRect;
    const QRect unturned = guitest::ViewPixels(*View(), standing.left, standing.top, standing.right, standing.bottom);
    const int reach = std::max(unturned.width(), unturned.height());
    for (const Turn& turn : {Turn{ID_ROTATE_90, 1, "-J"}, Turn{ID_ROTATE_0, 0, "-P"}, Turn{ID_ROTATE_270, 3, "-L"},
                             Turn{ID_ROTATE_0, 0, "-P"}, Turn{ID_ROTATE_180, 2, "-I"}}) {
        SCOPED_TRACE(turn.letter);
        const QImage before = GrabView();
        Command(turn.id);
        ExpectSettled(turn.letter, before);
        const std::string name = TurnedTextFontName(doc, text);
        EXPECT_EQ(name.substr(name.size() - 2), turn.letter) << name;
        EXPECT_EQ(text.rotation, turn.rotation);
        const RECT at = text.displayRect;
        EXPECT_EQ((at.bottom - at.top) > (at.right - at.left), turn.rotation % 2 == 1)
            << at.left << "," << at.top << " " << at.right << "," << at.bottom;
        const QRect frame = guitest::ViewPixels(*View(), at.left, at.top, at.right, at.bottom);
        const FrameInk ink = InkAroundFrame(GrabView(), frame, reach / 2);
        EXPECT_GT(ink.inside, 20) << "the turned text is not drawn in its frame";
        EXPECT_EQ(ink.outside, 0) << "the turned text runs out of its frame";

        // A drag of the turned text leaves no trace of it behind.
        const QImage still = GrabView();
        Drag(Centre(at), Centre(at) + QPoint(15, 20));
        EXPECT_NE(text.displayRect.top, at.top);
        ExpectSettled("drag", still);
    }
    EXPECT_TRUE(answers.Texts().isEmpty()) << answers.Texts().join(" | ").toStdString();
    ExpectSavedDocumentReopensAsMade();
}

}  // namespace
