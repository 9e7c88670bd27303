/*
 * Runs sample dialogs in the Qt host with simulated mouse and keyboard input and checks what the
 * program gets back. Modal tests register a handler with WhenShown first, because DoModal blocks
 * until that handler closes the dialog. One order is also played through the headless host, and
 * both runs are reduced to an Outcome and compared. The modeless tests instead pump events
 * themselves and watch the host's list of dialogs as windows come and go.
 */
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>

#include "GuiTestSupport.h"
#include "OrderCardsDialog.h"
#include "gui/DialogWidget.h"
#include "gui/QtUiHost.h"
#include "platform/ui/CProgressCtrl.h"
#include "platform/ui/DialogDriver.h"
#include "platform/ui/HeadlessUiHost.h"
#include "platform/ui/UiSession.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::COrderCards;
using guitest::TypeInto;
using guitest::WhenShown;

// Holds what one run leaves behind, in plain values that outlive the dialog and its host, so that
// two runs can be compared as a whole.
struct Outcome {
    int result = 0;
    CString name;
    int copies = 0;
    int paper = 0;
    int round = 0;
    int kind = 0;
    std::size_t boxes = 0;

    // The defaulted comparison covers each field, so a field added later is compared too;
    // OutcomeOf and PrintTo have to be extended by hand.
    bool operator==(const Outcome&) const = default;
};

Outcome OutcomeOf(int result, const COrderCards& dialog, std::size_t boxes)
{
    return {result, dialog.m_name, dialog.m_copies, dialog.m_paper, dialog.m_round, dialog.m_kind, boxes};
}

// GoogleTest finds this by argument type and uses it to describe a failed comparison. The name
// appears only by its length, as it is a UTF-16 string that the stream would not print as text.
void PrintTo(const Outcome& o, std::ostream* os)
{
    *os << "result " << o.result << " copies " << o.copies << " paper " << o.paper << " round " << o.round
        << " kind " << o.kind << " boxes " << o.boxes << " name length " << o.name.size();
}

// The same user session, once through the headless script and once through
// widgets: a refused OK (too many copies) with its message box, then a
// valid order.
TEST(QtDialogHost, SampleDialogFilledByInputEndsAsItsHeadlessScript)
{
    Outcome headless;
    {
        platform::HeadlessUiHost host;
        platform::UiSession session(host);
        host.OnDialog(COrderCards::IDD, [](platform::DialogDriver& d) {
            d.Type(COrderCards::kName, u"Bob").Type(COrderCards::kCopies, u"900").Click(IDOK);
            // Only the copies are typed again, so the name must survive the refused OK. One step
            // up from 250 gives the 300 checked below.
            d.Type(COrderCards::kCopies, u"250").Step(COrderCards::kCopiesSpin, +1);
            d.Click(COrderCards::kGloss).Select(COrderCards::kKind, 1).Click(COrderCards::kRound).Click(IDOK);
        });
        // The answer is queued before DoModal, since the message box comes up while the script is
        // running.
        host.AnswerMessageBox(IDOK);
        COrderCards dialog;
        const int result = dialog.DoModal();
        headless = OutcomeOf(result, dialog, host.MessageBoxes().size());
    }

    Outcome shown;
    {
        gui::QtUiHost host;
        platform::UiSession session(host);
        std::size_t boxes = 0;
        bool comboDisabledAtOnce = false;
        QString summary;
        WhenShown("dialog-4100", [&](QWidget& w) {
            TypeInto(w, ControlName(COrderCards::kName), "Bob");
            TypeInto(w, ControlName(COrderCards::kCopies), "900");
            // The box needs its handler before OK is clicked: the click returns only after the box
            // has been closed, so code placed after it would come too late. Button 1 is IDOK.
            WhenShown("message-box", [&](QWidget& box) {
                ++boxes;
                ClickOn(box, "box-button-1");
            });
            ClickOn(w, ControlName(IDOK));
            TypeInto(w, ControlName(COrderCards::kCopies), "250");
            if (QWidget* spin = guitest::Child(w, ControlName(COrderCards::kCopiesSpin)))
                ClickOn(*spin, "up");
            ClickOn(w, ControlName(COrderCards::kGloss));
            // One press of Down moves the combo box to index 1, matching Select in the script. It
            // must come before the click on Round, which disables the combo box.
            if (QWidget* kind = guitest::Child(w, ControlName(COrderCards::kKind)))
                QTest::keyClick(kind, Qt::Key_Down);
            ClickOn(w, ControlName(COrderCards::kRound));
            // This is read straight after the click, with no settling in between, so the click
            // itself must have disabled the combo box.
            comboDisabledAtOnce = !guitest::Child(w, ControlName(COrderCards::kKind))->isEnabled();
            summary = guitest::ChildAs<QLabel>(w, ControlName(COrderCards::kSummary))->text();
            ClickOn(w, ControlName(IDOK));
        });
        COrderCards dialog;
        const int result = dialog.DoModal();
        shown = OutcomeOf(result, dialog, boxes);
        EXPECT_TRUE(comboDisabledAtOnce);
        EXPECT_EQ(summary, "Cards for Bob");
    }
    // Checking the headless run against fixed values first keeps two equally wrong runs from
    // passing. Kind stays 1 although its combo box ended up disabled.
    EXPECT_EQ(headless, (Outcome{IDOK, u"Bob", 300, 1, 1, 1, 1}));
    EXPECT_EQ(shown, headless);
}

TEST(QtDialogHost, EnterPressesTheDefaultButtonAndEscapeCancels)
{
    struct Case {
        Qt::Key key;
        int result;
        CString name;
    };
    // Return must carry the typed "Cy" into the member, while Escape must leave "Ann" there
    // although the edit already showed "Cy".
    for (const Case& c : {Case{Qt::Key_Return, IDOK, u"Cy"}, Case{Qt::Key_Escape, IDCANCEL, u"Ann"}}) {
        gui::QtUiHost host;
        platform::UiSession session(host);
        WhenShown("dialog-4100", [&](QWidget& w) {
            TypeInto(w, ControlName(COrderCards::kName), "Cy");
            // The key goes to the edit and not to a button, so the dialog has to act on it while
            // the focus is in a text field.
            QTest::keyClick(guitest::Child(w, ControlName(COrderCards::kName)), c.key);
        });
        COrderCards dialog;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_name, c.name);
    }
}

TEST(QtDialogHost, FormLayoutKeepsGroupBoxesAndRadioGroupsTogether)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    WhenShown("dialog-4100", [&](QWidget& w) {
        auto* matte = guitest::ChildAs<QRadioButton>(w, ControlName(COrderCards::kMatte));
        auto* linen = guitest::ChildAs<QRadioButton>(w, ControlName(COrderCards::kLinen));
        auto* group = w.findChild<QGroupBox*>();
        // The pointers are checked before use, because the position checks below dereference them.
        ASSERT_TRUE(matte && linen && group);
        // Qt makes radio buttons exclusive among those with the same parent, so a shared parent is
        // what makes them one group.
        EXPECT_EQ(matte->parentWidget(), linen->parentWidget());
        EXPECT_TRUE(group->isAncestorOf(matte));
        EXPECT_LT(matte->mapTo(&w, QPoint()).y(), linen->mapTo(&w, QPoint()).y());
        // Label and edit of one template row stand side by side; the closing buttons below everything.
        QWidget* name = guitest::Child(w, ControlName(COrderCards::kName));
        QWidget* ok = guitest::Child(w, ControlName(IDOK));
        QWidget* cancel = guitest::Child(w, ControlName(IDCANCEL));
        // Positions are mapped to the dialog because the widgets may have different parents. A
        // group at 40 with a height of 100 ends on row 139, so OK must start at 140 or lower down.
        EXPECT_GT(ok->mapTo(&w, QPoint()).y(), group->mapTo(&w, QPoint()).y() + group->height() - 1);
        EXPECT_EQ(ok->mapTo(&w, QPoint()).y(), cancel->mapTo(&w, QPoint()).y());
        EXPECT_LT(ok->mapTo(&w, QPoint()).x(), cancel->mapTo(&w, QPoint()).x());
        EXPECT_LT(name->mapTo(&w, QPoint()).y(), group->mapTo(&w, QPoint()).y());
        QTest::keyClick(&w, Qt::Key_Escape);
    });
    COrderCards dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

class CThrowingDialog : public COrderCards {
public:
    // The exception starts inside a button click, deep in the event handling, and not in code that
    // DoModal calls directly.
    void OnOK() override { throw std::runtime_error("handler failed"); }
};

TEST(QtDialogHost, WhatAHandlerThrowsLeavesDoModal)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    WhenShown("dialog-4100", [](QWidget& w) { ClickOn(w, ControlName(IDOK)); });
    CThrowingDialog dialog;
    EXPECT_THROW(dialog.DoModal(), std::runtime_error);
    // The window must be gone after the failure too, not only after a normal close.
    EXPECT_FALSE(dialog.IsWindow());
}

// A modeless progress window: shown while its window exists, its bar
// following the program's timer steps, gone once the program destroys it.
class CStepper : public CDialog {
public:
    static constexpr UINT kBar = 2001;
    CStepper()
        : CDialog({2051, u"Working", {0, 0, 120, 40},
              {{platform::ControlKind::Progress, kBar, u"", {7, 7, 113, 17}}}})
    {
    }
    int ticks = 0;

protected:
    void OnTimer(UINT_PTR) override
    {
        // The bar goes to 10, 20 and 30 over the three ticks.
        GetDlgItemAs<CProgressCtrl>(kBar)->SetPos(++ticks * 10);
        if (ticks == 3) {
            // The timer is stopped while its window still exists; destroying the window is the
            // last step of the handler.
            KillTimer(1);
            DestroyWindow();
        }
    }
};

TEST(QtDialogHost, ModelessDialogShowsWhileItsWindowExists)
{
    gui::QtUiHost host(5);
    platform::UiSession session(host, platform::ClockMode::Steady);
    CStepper stepper;
    ASSERT_TRUE(stepper.Create());
    // The widget may appear only once events have run, so the test waits for it before taking the
    // pointer.
    ASSERT_TRUE(guitest::SettleUntil([&] { return host.ModelessDialogs().size() == 1u; }));
    gui::DialogWidget* widget = host.ModelessDialogs().front();
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->windowTitle(), "Working");
    int barSeen = -1;
    stepper.SetTimer(1, 20);
    // The loop ends as soon as the window is gone. The limit of 200 passes keeps a timer that
    // never fires from hanging the test.
    for (int i = 0; i < 200 && stepper.IsWindow(); ++i) {
        guitest::LetTimePass(5);
        // The widget pointer is used only while the host still lists a dialog, as the widget may
        // be deleted once its window is destroyed.
        if (!host.ModelessDialogs().empty())
            barSeen = std::max(barSeen, guitest::ChildAs<QProgressBar>(*widget, ControlName(CStepper::kBar))->value());
    }
    EXPECT_EQ(stepper.ticks, 3);
    // The bound is 10 and not 30 because the third tick destroys the window right after setting
    // 30, so the loop may never see that value.
    EXPECT_GE(barSeen, 10);
    EXPECT_TRUE(guitest::SettleUntil([&] { return host.ModelessDialogs().empty(); }));
}

// The main window closing takes the modeless windows over it along; the host
// must not keep or delete them a second time.
TEST(QtDialogHost, ModelessDialogGoesWithTheWindowUnderIt)
{
    gui::QtUiHost host(5);
    platform::UiSession session(host, platform::ClockMode::Steady);
    auto main = std::make_unique<QWidget>();
    host.SetMainWidget(main.get());
    CStepper stepper;
    ASSERT_TRUE(stepper.Create());
    ASSERT_TRUE(guitest::SettleUntil([&] { return host.ModelessDialogs().size() == 1u; }));
    // This parent link is what the test rests on: Qt deletes child widgets together with their
    // parent.
    EXPECT_EQ(host.ModelessDialogs().front()->parentWidget(), main.get());
    main.reset();
    // No events are processed in between, so the host must drop the entry while the widget is
    // being deleted.
    EXPECT_TRUE(host.ModelessDialogs().empty());
    // The program's side of the dialog is closed last, when its widget no longer exists; the call
    // must cope with that.
    stepper.DestroyWindow();
}

}  // namespace
