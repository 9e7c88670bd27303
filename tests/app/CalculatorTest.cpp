/*
 * Opens the calculator through the view's command and follows the pointer the view keeps to it.
 * The pointer is set by the command, stays the same when the command is repeated and is null once
 * the window is closed, so that a new one can be opened.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "app/CCalculator.h"
#include "app/FrameCommandIds.h"
#include "model/CDravikDoc.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CCmdUI.h"
#include "platform/ui/Messages.h"
#include "view/CDravikView.h"

namespace {

class Calculator : public AppFixture {};

TEST_F(Calculator, TheViewOpensOneCalculatorAndForgetsItWhenClosed)
{
    ASSERT_TRUE(StartApp());
    CMainFrame& frame = *app_.MainFrame();
    CDravikDoc* document = frame.CreateNewFormDocument();
    ASSERT_NE(document, nullptr);
    auto* view = dynamic_cast<CDravikView*>(document->GetFirstView());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(frame.UpdateCommand(ID_EDIT_CALCULATOR).IsEnabled());

    view->OnCmdMsg(ID_EDIT_CALCULATOR, 0, nullptr);
    CCalculator* calculator = view->appCommands.calculatorWindow;
    ASSERT_NE(calculator, nullptr);
    EXPECT_TRUE(calculator->IsWindow());
    EXPECT_EQ(calculator->GetWindowText(), u"Calculator");
    auto* control = calculator->GetDlgItemAs<CCalculatorCtrl>(CCalculator::kCalculatorId);
    ASSERT_NE(control, nullptr);
    // The keys go to the control one by one, as typed, and the result appears on the equals sign.
    for (const char16_t key : std::u16string(u"6*7="))
        control->PressKey(key);
    EXPECT_EQ(control->GetDisplay(), u"42");
    // A second command only brings the open one forward.
    view->OnCmdMsg(ID_EDIT_CALCULATOR, 0, nullptr);
    EXPECT_EQ(view->appCommands.calculatorWindow, calculator);

    // Closing must clear the view's pointer, or the next command would try to bring forward a
    // window that is gone.
    calculator->GetDlgItemAs<CButton>(IDCANCEL)->UserClick();
    EXPECT_EQ(view->appCommands.calculatorWindow, nullptr);
    view->OnCmdMsg(ID_EDIT_CALCULATOR, 0, nullptr);
    ASSERT_NE(view->appCommands.calculatorWindow, nullptr);
    // Closing the form with the calculator open leaves nothing behind.
    EXPECT_TRUE(frame.CloseFormWindow(document));
}

}  // namespace
