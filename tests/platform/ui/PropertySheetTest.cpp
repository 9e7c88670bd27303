/*
 * Drives property sheets and wizards through a scripted host, from the first page shown to the
 * values left in the page objects. A callback registered on the host runs inside DoModal and
 * presses buttons, picks tabs and types as a user would. Moving off a page exchanges its data
 * first, and the page can refuse to be left. Message boxes raised on the way take queued answers,
 * so the number queued must match the refusals and questions. The pages are members that the sheet
 * only points to, so their values can be read after the windows are gone.
 */
#include "UiTestSession.h"
#include "platform/ui/CPropertyPage.h"
#include "platform/ui/CPropertySheet.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UiScriptError.h"

namespace platform {
namespace {

constexpr UINT IDD_NAME_PAGE = 9101;
constexpr UINT IDD_OPTIONS_PAGE = 9102;
constexpr UINT IDC_NAME = 1001;
constexpr UINT IDC_AGREE = 1002;
constexpr UINT IDC_WIDTH = 1003;

// Each test page needs just one control, so only its id, caption and control vary.
DialogTemplate PageTemplate(UINT id, const CString& caption, ControlTemplate control)
{
    return DialogTemplate{id, caption, {0, 0, 200, 100}, {std::move(control)}};
}

// Page 1 of the wizard: a name that must be given before Next.
class CNamePage : public CPropertyPage {
public:
    CNamePage() : CPropertyPage(PageTemplate(IDD_NAME_PAGE, u"Name", {ControlKind::Edit, IDC_NAME, u"", {7, 7, 107, 21}})) {}
    CString m_name;
    int activations = 0;

    // The buttons belong to the sheet and are shared by its pages, so each page sets them whenever
    // it is shown. Here only Next is given, which leaves Back disabled.
    bool OnSetActive() override
    {
        ++activations;
        GetSheet()->SetWizardButtons(PSWIZB_NEXT);
        return CPropertyPage::OnSetActive();
    }
    // Returning -1 keeps the page and 0 lets the wizard move on. The text is read from the control
    // itself, so the check doesn't depend on m_name having been filled already.
    LRESULT OnWizardNext() override
    {
        if (GetDlgItemText(IDC_NAME).empty()) {
            MessageBox(u"Name must be defined", u"Error", MB_OK | MB_ICONERROR);
            return -1;
        }
        return 0;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Text(pDX, IDC_NAME, m_name); }
};

// Page 2: Finish is enabled only while the box is ticked.
class COptionsPage : public CPropertyPage {
public:
    COptionsPage()
        : CPropertyPage(PageTemplate(IDD_OPTIONS_PAGE, u"Options", {ControlKind::CheckBox, IDC_AGREE, u"&Agree", {7, 7, 67, 17}}))
    {
    }
    int m_agree = 0;
    bool finished = false;

    static const MessageMap& ClassMessageMap()
    {
        // A click on the check box goes straight to UpdateButtons, so Finish follows the box
        // without leaving the page.
        static const MessageMap map = MessageMapOf<COptionsPage>(CPropertyPage::ClassMessageMap())
            .Command(IDC_AGREE, &COptionsPage::UpdateButtons);
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

    // The box is read after the base class has activated the page, so coming back with it ticked
    // offers Finish at once.
    bool OnSetActive() override
    {
        const bool result = CPropertyPage::OnSetActive();
        UpdateButtons();
        return result;
    }
    bool OnWizardFinish() override
    {
        finished = true;
        return true;
    }
    // Only Yes lets the cancel go through; with No the wizard stays open.
    bool OnQueryCancel() override
    {
        return ShowMessageBox(u"Do you wish to exit from this wizard?", u"Question", MB_YESNO | MB_ICONQUESTION)
            == IDYES;
    }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Check(pDX, IDC_AGREE, m_agree); }

private:
    // Back is offered in both cases. An unticked box still shows Finish, but disabled, so the
    // button doesn't come and go.
    void UpdateButtons()
    {
        GetSheet()->SetWizardButtons(
            PSWIZB_BACK | (IsDlgButtonChecked(IDC_AGREE) ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH));
    }
};

class Wizard : public UiTest {
protected:
    // The order of the AddPage calls is the order of the wizard's steps. The pages are declared
    // before the sheet and so outlive it.
    Wizard()
    {
        sheet.AddPage(&namePage);
        sheet.AddPage(&optionsPage);
        sheet.SetWizardMode();
    }
    CNamePage namePage;
    COptionsPage optionsPage;
    CPropertySheet sheet{u"Template Input"};
};

TEST_F(Wizard, BackNextAndFinishWalkThePagesAndHandBackTheirValues)
{
    host.OnSheetTitled(u"Template Input", [&](SheetDriver& s) {
        EXPECT_FALSE(s.Sheet().IsButtonEnabled(ID_WIZBACK));
        // The empty name brings up the error box, which uses the one queued answer, and the wizard
        // stays on page 0.
        s.Next();  // refused: no name yet
        EXPECT_EQ(s.ActivePage(), 0);
        s.Page().Type(IDC_NAME, u"Cards");
        s.Next();
        EXPECT_EQ(s.ActivePage(), 1);
        EXPECT_EQ(namePage.m_name, u"Cards") << "leaving a page exchanges its data";
        EXPECT_TRUE(s.Sheet().HasButton(ID_WIZFINISH));
        EXPECT_FALSE(s.Sheet().IsButtonEnabled(ID_WIZFINISH));
        s.Page().Click(IDC_AGREE);
        s.Back();
        EXPECT_EQ(s.Page().Text(IDC_NAME), u"Cards");
        // The tick was made before going back, so Finish is enabled on return without another
        // click.
        s.Next().Finish();
    });
    host.AnswerMessageBox(IDOK);
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
    EXPECT_EQ(namePage.m_name, u"Cards");
    EXPECT_EQ(optionsPage.m_agree, 1);
    EXPECT_TRUE(optionsPage.finished);
    // Shown once at the start and once through Back; the refused Next doesn't count as a new
    // activation.
    EXPECT_EQ(namePage.activations, 2);
    EXPECT_EQ(host.MessageBoxes().at(0).request.text, u"Name must be defined");
    // DoModal has destroyed the windows by now; only the members of the page objects keep the
    // results.
    EXPECT_FALSE(namePage.IsWindow());
    EXPECT_FALSE(sheet.IsWindow());
}

TEST_F(Wizard, DisabledFinishCannotBePressedAndCancelAsksFirst)
{
    host.OnSheet([&](SheetDriver& s) {
        s.Page().Type(IDC_NAME, u"x");
        s.Next();
        // The box was never ticked, so Finish is visible but disabled, and pressing it counts as a
        // mistake in the script.
        EXPECT_THROW(s.Finish(), UiScriptError);
        EXPECT_THROW(s.Ok(), UiScriptError) << "a wizard has no OK button";
        s.Cancel();  // answered No: stays
        EXPECT_FALSE(s.Sheet().IsEnded());
        s.Cancel();
    });
    // The first Cancel is answered No and leaves the wizard running; the second is answered Yes
    // and ends it.
    host.AnswerMessageBox(IDNO).AnswerMessageBox(IDYES);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(optionsPage.finished);
}

TEST_F(Wizard, PagesCanBeRemovedAndAddedWhileItRuns)
{
    host.OnSheet([&](SheetDriver& s) {
        // The name is needed for the later Next calls; without it each would raise a box that has
        // no queued answer.
        s.Page().Type(IDC_NAME, u"x");
        s.Sheet().RemovePage(&optionsPage);
        s.Next();  // no page after the first any more
        EXPECT_EQ(s.ActivePage(), 0);
        // Adding the page again gives Next somewhere to go, with no need to reopen the wizard.
        s.Sheet().AddPage(&optionsPage);
        s.Next().Page().Click(IDC_AGREE);
        s.Finish();
    });
    EXPECT_EQ(sheet.DoModal(), ID_WIZFINISH);
}

// A page whose value must lie in 1..100 before the page may be left.
class CWidthPage : public CPropertyPage {
public:
    // The id is a parameter because one sheet holds several of these pages, each with its own
    // template.
    explicit CWidthPage(UINT id)
        : CPropertyPage(PageTemplate(id, u"Width", {ControlKind::Edit, IDC_WIDTH, u"", {7, 7, 47, 21}, ctl::Number}))
    {
    }
    int m_width = 50;
    int applied = 0;
    int reset = 0;

    bool OnApply() override
    {
        ++applied;
        return CPropertyPage::OnApply();
    }
    void OnReset() override { ++reset; }

protected:
    // The range check follows the transfer of the same control, since it tests the value just
    // read. A value outside 1 to 100 makes the exchange fail, and the page then stays active.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_WIDTH, m_width);
        DDV_MinMaxInt(pDX, m_width, 1, 100);
    }
};

class PropertySheet : public UiTest {
protected:
    PropertySheet()
    {
        sheet.AddPage(&first);
        sheet.AddPage(&second);
        sheet.AddPage(&third);
    }
    CWidthPage first{9201};
    CWidthPage second{9202};
    CWidthPage third{9203};
    CPropertySheet sheet{u"Options"};
};

TEST_F(PropertySheet, OkAppliesOnlyThePagesThatWereShown)
{
    // Set before DoModal, so the sheet opens on the second page and the first is shown only when
    // its tab is picked.
    sheet.SetActivePage(1);
    host.OnSheet([&](SheetDriver& s) {
        EXPECT_EQ(s.ActivePage(), 1);
        s.Page().Type(IDC_WIDTH, u"70");
        s.SelectTab(0).Page().Type(IDC_WIDTH, u"20");
        s.Ok();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(first.m_width, 20);
    EXPECT_EQ(second.m_width, 70);
    EXPECT_EQ(first.applied, 1);
    EXPECT_EQ(second.applied, 1);
    // The third tab was never opened, so it is not applied and keeps its initial 50.
    EXPECT_EQ(third.applied, 0);
    EXPECT_EQ(third.m_width, 50);
}

TEST_F(PropertySheet, AnInvalidPageKeepsItsTab)
{
    host.OnSheet([&](SheetDriver& s) {
        s.Page().Type(IDC_WIDTH, u"500");
        // 500 is above 100, so the change of tab is refused with a box. Ok is refused in the same
        // way, which accounts for the two queued answers.
        s.SelectTab(2);
        EXPECT_EQ(s.ActivePage(), 0);
        s.Ok();
        EXPECT_FALSE(s.Sheet().IsEnded());
        s.Page().Type(IDC_WIDTH, u"5");
        s.SelectTab(2).Cancel();
    });
    host.AnswerMessageBox(IDOK).AnswerMessageBox(IDOK);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Cancel doesn't undo the exchange made on leaving the page, so m_width stays at 5.
    EXPECT_EQ(first.m_width, 5) << "leaving the page took its value";
    EXPECT_EQ(first.reset, 1);
    // Only pages that were shown are reset: the first and third were, the second was not.
    EXPECT_EQ(second.reset, 0);
    EXPECT_EQ(third.reset, 1);
}

TEST_F(PropertySheet, ApplyWorksOnlyAfterAChangeAndCanBeRemoved)
{
    host.OnSheet([&](SheetDriver& s) {
        EXPECT_FALSE(s.Sheet().IsButtonEnabled(ID_APPLY_NOW));
        // Marking a page as changed is what enables Apply. Applying clears the mark and leaves the
        // sheet open.
        first.SetModified();
        s.Apply();
        EXPECT_EQ(first.applied, 1);
        EXPECT_FALSE(s.Sheet().IsEnded());
        EXPECT_FALSE(s.Sheet().IsButtonEnabled(ID_APPLY_NOW));
        s.Sheet().ShowApplyButton(false);
        s.Sheet().ShowHelpButton(false);
        EXPECT_FALSE(s.Sheet().HasButton(ID_APPLY_NOW));
        EXPECT_FALSE(s.Sheet().HasButton(IDHELP));
        // A program may press a button by posting its command to the sheet.
        s.Sheet().PostMessage(WM_COMMAND, MAKEWPARAM(IDOK, 0));
        // A posted command waits in the queue, so the loop must be pumped before the sheet treats
        // it as a press of OK.
        UiSession::Current().Loop().PumpMessages();
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
}

}  // namespace
}  // namespace platform
