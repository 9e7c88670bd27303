/*
 * Runs a property sheet of two small pages in the Qt host, once with tabs and once as a wizard.
 * The pages move their control values through DoDataExchange and set the wizard buttons when they
 * become active; the first also does so whenever its name changes. Each test registers a handler
 * that plays the user, then calls DoModal, and reads the page members only after the sheet has
 * closed.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabBar>
#include <QTest>

#include "GuiTestSupport.h"
#include "gui/ControlPanel.h"
#include "gui/QtUiHost.h"
#include "gui/SheetWidget.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiSession.h"

namespace {

using guitest::ClickOn;
using guitest::ControlName;
using guitest::TypeInto;
using guitest::WhenShown;

constexpr UINT kNameEdit = 3001;
constexpr UINT kLargeCheck = 3002;

// A page with one edit field. A change in the field arrives through the message map at
// OnChangeName, which marks the page as modified and updates the wizard's Next button.
class CNamePage : public CPropertyPage {
public:
    CNamePage()
        : CPropertyPage({504, u"&General", {0, 0, 160, 60}, {
              {platform::ControlKind::Static, 0, u"Job name:", {7, 9, 50, 19}},
              {platform::ControlKind::Edit, kNameEdit, u"", {55, 7, 150, 21}},
          }})
    {
    }
    CString m_name = u"First";
    static const MessageMap& ClassMessageMap()
    {
        // Built once, on the first call, and chained to the base class's map so that messages not
        // listed here are still looked up there.
        static const MessageMap map = MessageMapOf<CNamePage>(CPropertyPage::ClassMessageMap())
            .Control(kNameEdit, EN_CHANGE, &CNamePage::OnChangeName);
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // A wizard page: Next only once a name is given.
    bool OnSetActive() override
    {
        CPropertyPage::OnSetActive();
        // Raised only after the base call, so change notices sent before this point are ignored by
        // OnChangeName. The button state is then set once by the call below.
        ready_ = true;
        UpdateButtons();
        return true;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, kNameEdit, m_name); }

private:
    void OnChangeName()
    {
        if (!ready_)
            return;  // the page's own filling
        // This is what enables Apply: the first test finds the button disabled before typing and
        // enabled afterwards.
        SetModified();
        UpdateButtons();
    }
    void UpdateButtons()
    {
        // In a tabbed sheet there are no wizard buttons to set, so nothing is done. In a wizard an
        // empty name passes 0, which leaves Next disabled, and any text passes PSWIZB_NEXT.
        if (GetSheet() && GetSheet()->IsWizard())
            GetSheet()->SetWizardButtons(GetDlgItemText(kNameEdit).empty() ? 0 : PSWIZB_NEXT);
    }

    bool ready_ = false;
};

class CSizePage : public CPropertyPage {
public:
    CSizePage()
        : CPropertyPage({164, u"&Size", {0, 0, 160, 60}, {
              {platform::ControlKind::CheckBox, kLargeCheck, u"&Large", {7, 7, 100, 17}},
          }})
    {
    }
    int m_large = 0;
    bool OnSetActive() override
    {
        CPropertyPage::OnSetActive();
        // As the last page it offers Back and Finish but not Next; the second test relies on Next
        // being hidden here.
        if (GetSheet()->IsWizard())
            GetSheet()->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
        return true;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, kLargeCheck, m_large); }
};

TEST(QtSheetHost, TabsShowPagesAndOkTakesEveryShownPage)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    bool applyEnabledAfterTyping = false;
    bool applyEnabledBefore = true;
    WhenShown("sheet", [&](QWidget& w) {
        auto& sheet = static_cast<gui::SheetWidget&>(w);
        applyEnabledBefore = sheet.Button(ID_APPLY_NOW)->isEnabled();
        TypeInto(*sheet.ActivePanel(), ControlName(kNameEdit), "Second");
        applyEnabledAfterTyping = sheet.Button(ID_APPLY_NOW)->isEnabled();
        QTabBar& tabs = sheet.Tabs();
        // Tab 1 is the second page, as tabs count from 0 in the order of the AddPage calls.
        QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
        // The active panel is fetched again because the click on the tab has changed it.
        ClickOn(*sheet.ActivePanel(), ControlName(kLargeCheck));
        ClickOn(sheet, "sheet-button-1");
    });
    // The sheet takes pointers to the pages, so they are declared first and outlive it.
    CNamePage name;
    CSizePage size;
    CPropertySheet sheet(u"Options");
    sheet.AddPage(&name);
    sheet.AddPage(&size);
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(applyEnabledBefore);
    EXPECT_TRUE(applyEnabledAfterTyping);
    // The name page is no longer in front when OK is clicked, so this shows that its value is
    // taken as well.
    EXPECT_EQ(name.m_name, u"Second");
    EXPECT_EQ(size.m_large, 1);
}

TEST(QtSheetHost, WizardButtonsFollowThePagesAndFinishEndsIt)
{
    gui::QtUiHost host;
    platform::UiSession session(host);
    struct Seen {
        // Each flag starts at the opposite of what is expected, so a handler that never runs makes
        // the checks fail.
        bool nextEnabledEmpty = true;
        bool nextEnabledTyped = false;
        bool finishShownOnLast = false;
        bool tabsHidden = false;
    } seen;
    WhenShown("sheet", [&](QWidget& w) {
        auto& sheet = static_cast<gui::SheetWidget&>(w);
        seen.tabsHidden = sheet.Tabs().isHidden();
        TypeInto(*sheet.ActivePanel(), ControlName(kNameEdit), "");
        // The field opens with "First". Backspace makes sure that it ends up empty, the state in
        // which Next must be disabled.
        QTest::keyClick(guitest::Child(*sheet.ActivePanel(), ControlName(kNameEdit)), Qt::Key_Backspace);
        seen.nextEnabledEmpty = sheet.Button(ID_WIZNEXT)->isEnabled();
        TypeInto(*sheet.ActivePanel(), ControlName(kNameEdit), "Cards");
        seen.nextEnabledTyped = sheet.Button(ID_WIZNEXT)->isEnabled();
        ClickOn(sheet, QStringLiteral("sheet-button-%1").arg(ID_WIZNEXT));
        seen.finishShownOnLast = !sheet.Button(ID_WIZFINISH)->isHidden() && sheet.Button(ID_WIZNEXT)->isHidden();
        // Return goes to the sheet itself and not to a button; the result checked below shows that
        // it acts as Finish.
        QTest::keyClick(&sheet, Qt::Key_Return);
    });
    CNamePage name;
    CSizePage size;
    CPropertySheet wizard(u"New Job");
    wizard.SetWizardMode();
    wizard.AddPage(&name);
    wizard.AddPage(&size);
    // A finished wizard returns the Finish command's number, not IDOK as the tabbed sheet does.
    EXPECT_EQ(wizard.DoModal(), ID_WIZFINISH);
    EXPECT_TRUE(seen.tabsHidden);
    EXPECT_FALSE(seen.nextEnabledEmpty);
    EXPECT_TRUE(seen.nextEnabledTyped);
    EXPECT_TRUE(seen.finishShownOnLast);
    EXPECT_EQ(name.m_name, u"Cards");
}

}  // namespace
