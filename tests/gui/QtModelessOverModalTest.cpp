// A modeless window opened from a modal dialog (the CMYK colour dialog of
// Set Variable's colour well) takes input while the modal dialog is open,
// and outlives it when the modal dialog ends first.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include "GuiTestSupport.h"
#include "app/CMainFrame.h"
#include "colours/ui/CFOColorDialog.h"
#include "conditions/ui/CDataAssignVar.h"
#include "gui/DialogWidget.h"
#include "gui/QtUiHost.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::WhenShown;

constexpr uint32_t kModelessCmykWellSelector = 1u << 19;  // option word 1

// A click delivered as the window system delivers it: a window that a modal
// one blocks drops it (a click sent to the widget itself would not be).
void ClickThroughWindow(QWidget& top, const QString& name)
{
    QWidget* child = guitest::Child(top, name);
    if (!child || !top.windowHandle())
        return;
    QTest::mouseClick(top.windowHandle(), Qt::LeftButton, {}, child->mapTo(&top, child->rect().center()));
}

class QtModelessOverModal : public ::testing::Test {
protected:
    QtModelessOverModal()
    {
        SetMainFrame(&frame_);
        frame_.m_Workspace.m_Preferences.OptionWords[1] |= kModelessCmykWellSelector;
        dialog_.bookmarkColor = 0x0000FF;
        dialog_.defineBookmark = 1;
    }
    ~QtModelessOverModal() override { SetMainFrame(nullptr); }

    // Presses the colour button of the shown Set Variable dialog; the colour dialog then shown.
    gui::DialogWidget* OpenColourDialog(QWidget& setVariable)
    {
        ClickOn(setVariable, ControlName(CDataAssignVar::kColorButton));
        guitest::SettleUntil([&] { return host_.ModelessDialogs().size() == 1u; });
        const auto shown = host_.ModelessDialogs();
        return shown.size() == 1 ? shown.front() : nullptr;
    }

    gui::QtUiHost host_;
    platform::UiSession session_{host_};
    CMainFrame frame_;
    CDataAssignVar dialog_;
};

TEST_F(QtModelessOverModal, ColourDialogTakesClicksWhileSetVariableIsOpen)
{
    bool modalSeen = false;
    bool colourVisible = false;
    bool closedByClick = false;
    WhenShown(QStringLiteral("dialog-%1").arg(CDataAssignVar::IDD), [&](QWidget& setVariable) {
        gui::DialogWidget* colour = OpenColourDialog(setVariable);
        modalSeen = QApplication::activeModalWidget() == &setVariable;
        if (colour) {
            colourVisible = colour->isVisible() && colour->isEnabled();
            ClickThroughWindow(*colour, ControlName(IDOK));
            guitest::Settle();
            closedByClick = frame_.m_OpenColorDialog == nullptr;
        }
        ClickOn(setVariable, ControlName(IDCANCEL));
    });
    dialog_.DoModal();
    EXPECT_TRUE(modalSeen);
    EXPECT_TRUE(colourVisible);
    EXPECT_TRUE(closedByClick);
}

TEST_F(QtModelessOverModal, ColourDialogOutlivesTheDialogThatOpenedIt)
{
    WhenShown(QStringLiteral("dialog-%1").arg(CDataAssignVar::IDD), [&](QWidget& setVariable) {
        OpenColourDialog(setVariable);
        ClickOn(setVariable, ControlName(IDCANCEL));
    });
    dialog_.DoModal();
    ASSERT_TRUE(guitest::SettleUntil([&] { return host_.ModelessDialogs().size() == 1u; }));
    ASSERT_NE(frame_.m_OpenColorDialog, nullptr);
    gui::DialogWidget* colour = host_.ModelessDialogs().front();
    EXPECT_TRUE(colour->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ClickThroughWindow(*colour, ControlName(IDOK));
    EXPECT_TRUE(guitest::SettleUntil([&] { return host_.ModelessDialogs().empty(); }));
    EXPECT_EQ(frame_.m_OpenColorDialog, nullptr);
}

}  // namespace
