/*
 * Drives message boxes from request to answer with Qt input events. Each test builds a host and a
 * session on it, then calls ShowMessageBox, which returns once the box is answered or has closed
 * by itself. Where input is needed, WhenShown registers the handler before that call, because the
 * handler has to run while the box is open.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QMessageBox>
#include <QTest>

#include "GuiTestSupport.h"
#include "gui/QtUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using guitest::ClickOn;
using guitest::WhenShown;

platform::MessageBoxRequest CopyQuestion()
{
    platform::MessageBoxRequest request;
    request.text = u"Replace 'card.hvj'?";
    request.caption = u"Question";
    request.icon = platform::MessageIcon::Stop;
    request.buttons = {{u"&Yes", IDYES}, {u"Yes to &All", 100}, {u"&No", IDNO}};
    // Counts from zero through the buttons above: 0 is Yes, 1 is Yes to All, 2 is No, so the
    // default answer is IDNO.
    request.defaultButton = 2;
    request.checkBoxText = u"Don't ask me again";
    return request;
}

TEST(QtMessageBoxHost, CustomButtonAndCheckBoxComeBack)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    QStringList shown;
    WhenShown("message-box", [&](QWidget& w) {
        auto& box = static_cast<QMessageBox&>(w);
        shown << box.windowTitle() << box.text();
        for (QAbstractButton* button : box.buttons())
            shown << button->text();
        QTest::mouseClick(box.checkBox(), Qt::LeftButton);
        // The button is found by the id given in the request, and that id, not its position, comes
        // back as the answer.
        ClickOn(box, "box-button-100");
    });
    const platform::MessageBoxAnswer answer = platform::ShowMessageBox(CopyQuestion());
    EXPECT_EQ(answer.button, 100);
    EXPECT_TRUE(answer.checked);
    EXPECT_FALSE(answer.timedOut);
    EXPECT_EQ(shown, (QStringList{"Question", "Replace 'card.hvj'?", "&Yes", "Yes to &All", "&No"}));
}

TEST(QtMessageBoxHost, EnterAnswersTheDefaultButtonAndEscapeCancel)
{
    struct Case {
        UINT style;
        Qt::Key key;
        int expected;
    };
    // MB_DEFBUTTON2 moves the default from Yes to No, so Return gives IDNO. A box with only OK has
    // no cancel button, and Escape then answers IDOK.
    const Case cases[] = {
        {MB_YESNO | MB_DEFBUTTON2, Qt::Key_Return, IDNO},
        {MB_OKCANCEL, Qt::Key_Escape, IDCANCEL},
        {MB_OK, Qt::Key_Escape, IDOK},
    };
    for (const Case& c : cases) {
        gui::QtUiHost host;
        platform::UiSession session(host);
        WhenShown("message-box", [&](QWidget& w) { QTest::keyClick(&w, c.key); });
        EXPECT_EQ(platform::ShowMessageBox(u"Text", u"Caption", c.style), c.expected) << c.style;
    }
}

TEST(QtMessageBoxHost, BoxThatClosesByItselfAnswersItsDefault)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    platform::MessageBoxRequest request = CopyQuestion();
    // No handler is registered here, so only this timeout ends the box.
    request.autoCloseMilliseconds = 50;
    request.checkBoxInitiallyChecked = true;
    const platform::MessageBoxAnswer answer = platform::ShowMessageBox(request);
    EXPECT_EQ(answer.button, IDNO);
    EXPECT_TRUE(answer.timedOut);
    EXPECT_TRUE(answer.checked);
}

}  // namespace
