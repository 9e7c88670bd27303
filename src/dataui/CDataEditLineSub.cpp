/*
 * Runs the page that edits the three-digit page-break code, tab expansion and overprint of
 * line-mode data. The code is held in m_digits and shown twice, as three lists and as one typed
 * number. OnChooseList carries a list choice over to the number and OnTypeCode carries typing over
 * to the lists, while showing_ keeps the page's own updates from being taken for the user's.
 * FillLineModePageOptions sets the members before the sheet opens and StoreLineModePageOptions
 * reads them back afterwards. When the page is activated it takes the record-break type from the
 * other page and greys the break controls if no line is searched.
 */
#include "dataui/CDataEditLineSub.h"

#include <algorithm>

#include "core/NumberTexts.h"
#include "dataui/CDataEditPropSheet.h"
#include "platform/text/Format.h"
#include "platform/ui/CComboBox.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using PageOptions = CDataEditLineSub;

// Put into the spacing edit when tabs are switched on while it reads 0, because a stored spacing
// of 0 means that tab processing is off.
constexpr int kPageOptionsDefaultTabSpacing = 8;

const platform::DialogTemplate& PageOptionsTemplate()
{
    // AutoBuddy ties a spin to the control created just before it, so a Spin entry has to stay
    // directly behind its Edit. The two job labels carry ids, unlike the other texts with id 0, so
    // that they can be found and hidden.
    static const platform::DialogTemplate kPageOptionsTemplate{PageOptions::IDD, u"Page Options", {0, 0, 320, 246}, {
        {ControlKind::Static, 0, u"These settings control when the record break is defined to search for one or more "
                                 u"characters.  Allows the next search to use last data line where break found.",
         {7, 7, 293, 27}},
        {ControlKind::Static, 0, u"Page &break is on:", {7, 34, 110, 44}},
        {ControlKind::ComboBox, PageOptions::kBreakLineCombo, u"", {112, 32, 220, 90}, ctl::DropList},
        {ControlKind::Static, 0, u"&Print portion of line:", {7, 50, 110, 60}},
        {ControlKind::ComboBox, PageOptions::kPortionCombo, u"", {112, 48, 220, 110}, ctl::DropList},
        {ControlKind::Static, 0, u"&Multiple Breaks Per Line:", {7, 66, 110, 76}},
        {ControlKind::ComboBox, PageOptions::kSeveralBreaksCombo, u"", {112, 64, 220, 110}, ctl::DropList},
        {ControlKind::Static, 0, u"Page Break &Code:", {7, 84, 110, 94}},
        {ControlKind::Edit, PageOptions::kBreakCodeEdit, u"", {112, 82, 150, 96}, ctl::Number},
        {ControlKind::Static, 0, u"Note: edit or use above 3 drop-downs to define this 3 digit code.", {155, 84, 293, 104}},
        {ControlKind::CheckBox, PageOptions::kTabCheck, u"&Tab Processing", {7, 112, 90, 122}},
        {ControlKind::Static, 0, u"S&pacing:", {95, 112, 130, 122}},
        {ControlKind::Edit, PageOptions::kTabSpacingEdit, u"", {132, 110, 162, 124}, ctl::Number},
        {ControlKind::Spin, PageOptions::kTabSpacingSpin, u"", {162, 110, 172, 124}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::Static, 0, u"bytes", {176, 112, 200, 122}},
        {ControlKind::CheckBox, PageOptions::kOverprintCheck, u"&Allow Data Overprint", {7, 130, 120, 140}},
        {ControlKind::GroupBox, PageOptions::kJobGroup, u"Job Properties", {7, 150, 220, 190}},
        {ControlKind::Static, PageOptions::kJobGroup + 10, u"Start Record:", {14, 164, 70, 174}},
        {ControlKind::Edit, PageOptions::kStartRecordEdit, u"0", {72, 162, 102, 176}, ctl::Number},
        {ControlKind::Spin, PageOptions::kStartRecordSpin, u"", {102, 162, 112, 176}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::Static, PageOptions::kJobGroup + 11, u"Record Interval:", {118, 164, 170, 174}},
        {ControlKind::Edit, PageOptions::kRecordIntervalEdit, u"0", {172, 162, 202, 176}, ctl::Number},
        {ControlKind::Spin, PageOptions::kRecordIntervalSpin, u"", {202, 162, 212, 176}, ctl::AutoBuddy | ctl::SetBuddyInt},
        {ControlKind::PushButton, PageOptions::kRemoveDataButton, u"Remove Data...", {7, 228, 67, 242}},
        {ControlKind::PushButton, PageOptions::kFileInfoButton, u"File Info...", {70, 228, 125, 242}},
    }};
    return kPageOptionsTemplate;
}

// A control added to the job group in the template must be listed here too, or it stays visible
// when the rest of the group is hidden.
constexpr UINT kPageOptionsJobControls[] = {PageOptions::kJobGroup,         PageOptions::kJobGroup + 10,
                                            PageOptions::kStartRecordEdit,  PageOptions::kStartRecordSpin,
                                            PageOptions::kJobGroup + 11,    PageOptions::kRecordIntervalEdit,
                                            PageOptions::kRecordIntervalSpin};

}  // namespace

CDataEditLineSub::CDataEditLineSub() : CPropertyPage(PageOptionsTemplate()) {}

const MessageMap& CDataEditLineSub::ClassMessageMap()
{
    // Built once, on first use, and chained to the base class's map, so messages without an entry
    // here are still looked up there.
    static const MessageMap map = MessageMapOf<PageOptions>(CPropertyPage::ClassMessageMap())
                                      .Control(kBreakLineCombo, CBN_SELCHANGE, &PageOptions::OnChooseList)
                                      .Control(kPortionCombo, CBN_SELCHANGE, &PageOptions::OnChooseList)
                                      .Control(kSeveralBreaksCombo, CBN_SELCHANGE, &PageOptions::OnChooseList)
                                      .Control(kBreakCodeEdit, EN_CHANGE, &PageOptions::OnTypeCode)
                                      .Command(kTabCheck, &PageOptions::OnTabProcessing)
                                      .Command(kOverprintCheck, &PageOptions::OnOverprint)
                                      .Command(kRemoveDataButton, &PageOptions::OnRemoveData)
                                      .Command(kFileInfoButton, &PageOptions::OnFileInfo);
    return map;
}

bool CDataEditLineSub::OnInitDialog()
{
    const bool result = CPropertyPage::OnInitDialog();
    const auto fill = [this](UINT id, std::initializer_list<const char16_t*> entries) {
        if (auto* combo = GetDlgItemAs<CComboBox>(id))
            for (const char16_t* entry : entries)
                combo->AddString(entry);
    };
    // The order of the entries is the code itself: the index of an entry is its digit. Code 021
    // therefore reads "Last line", "Right" and "No". Reordering or inserting an entry would change
    // the meaning of stored codes.
    fill(kBreakLineCombo, {u"Last line", u"First line"});
    fill(kPortionCombo, {u"Left if not empty", u"Left", u"Right", u"Entire line", u"None"});
    fill(kSeveralBreaksCombo, {u"Yes", u"No"});
    // A decoded digit can lie outside its list, so it is brought to a valid index before
    // ShowDigits selects by it. A portion of 7 becomes 4, "None", and a first or last digit of 5
    // becomes 1.
    m_digits.breakLine = m_digits.breakLine ? 1 : 0;
    m_digits.portion = std::min(m_digits.portion, 4u);
    m_digits.loop = m_digits.loop ? 1 : 0;
    ShowDigits();
    CheckDlgButton(kTabCheck, m_tabProcessing ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(kTabSpacingEdit)->EnableWindow(m_tabProcessing);
    CheckDlgButton(kOverprintCheck, m_overprint ? BST_CHECKED : BST_UNCHECKED);
    // The page is shared by forms and jobs, and m_workingOnJob has to be set before the page is
    // created, since it is read only here.
    if (m_workingOnJob) {
        for (const UINT id : kPageOptionsJobControls)
            GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    return result;
}

void CDataEditLineSub::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // Only the spacing passes through the exchange. The digits and both check boxes are written to
    // their members by the handlers as soon as they change.
    DDX_Text(pDX, kTabSpacingEdit, m_tabSpacing);
}

bool CDataEditLineSub::OnSetActive()
{
    // The type may have been changed on the other page since the last visit, so it is read again
    // at each activation. Without the pointer the type set by FillLineModePageOptions stays in
    // use.
    if (m_otherPageBreakType)
        m_breakType = *m_otherPageBreakType;
    // Fixed-length and PCC records break without searching a line.
    const bool searching = m_breakType != kBreakFixed && m_breakType != 3;
    // Disabling leaves the digits as they are, so the code is still stored and is there again when
    // the user returns to a searching type.
    for (UINT id : {kBreakCodeEdit, kBreakLineCombo, kPortionCombo, kSeveralBreaksCombo})
        GetDlgItem(id)->EnableWindow(searching);
    // From here on a list choice counts as a change made by the user; OnChooseList leaves
    // m_changed alone before the first activation.
    active_ = true;
    return CPropertyPage::OnSetActive();
}

void CDataEditLineSub::ShowDigits()
{
    // Setting the edit's text raises EN_CHANGE, which would reach OnTypeCode and mark the page as
    // changed. The flag must therefore enclose the updates and be cleared after them.
    showing_ = true;
    GetDlgItemAs<CComboBox>(kBreakLineCombo)->SetCurSel(static_cast<int>(m_digits.breakLine));
    GetDlgItemAs<CComboBox>(kPortionCombo)->SetCurSel(static_cast<int>(m_digits.portion));
    GetDlgItemAs<CComboBox>(kSeveralBreaksCombo)->SetCurSel(static_cast<int>(m_digits.loop));
    SetDlgItemText(kBreakCodeEdit, platform::Format(u"%u%u%u", m_digits.breakLine, m_digits.portion, m_digits.loop));
    showing_ = false;
}

// Serves all three lists and reads all of them again, whichever one sent the message, then
// rewrites the number from the result.
void CDataEditLineSub::OnChooseList()
{
    if (showing_)
        return;
    m_digits.breakLine = GetDlgItemAs<CComboBox>(kBreakLineCombo)->GetCurSel() == 1 ? 1 : 0;
    // GetCurSel returns -1 when nothing is selected; max turns that into 0 before the cast to
    // unsigned, which would otherwise make it a huge digit.
    m_digits.portion = static_cast<unsigned>(std::max(0, GetDlgItemAs<CComboBox>(kPortionCombo)->GetCurSel()));
    m_digits.loop = GetDlgItemAs<CComboBox>(kSeveralBreaksCombo)->GetCurSel() == 1 ? 1 : 0;
    ShowDigits();
    if (active_)
        m_changed = true;
}

void CDataEditLineSub::OnTypeCode()
{
    if (showing_)
        return;
    CString code = GetDlgItemText(kBreakCodeEdit);
    // Extra characters are cut off at the end, so "1203" becomes "120". Writing the text back
    // raises EN_CHANGE again, hence the flag around it.
    if (code.size() > 3) {
        code.resize(3);
        showing_ = true;
        SetDlgItemText(kBreakCodeEdit, code);
        showing_ = false;
    }
    const auto digit = [&](size_t i) { return static_cast<unsigned>(code[i] - u'0'); };
    // Each digit is taken only if it has been typed, so a half-typed code leaves the later digits
    // unchanged. Out-of-range digits are mapped rather than refused: "275" gives 1, 4 and 1. The
    // edit keeps the typed text, and only the lists are updated below.
    if (code.size() > 0)
        m_digits.breakLine = code[0] == u'0' ? 0 : 1;
    if (code.size() > 1)
        m_digits.portion = code[1] >= u'0' && code[1] <= u'3' ? digit(1) : 4;
    if (code.size() > 2)
        m_digits.loop = code[2] == u'0' ? 0 : 1;
    showing_ = true;
    GetDlgItemAs<CComboBox>(kBreakLineCombo)->SetCurSel(static_cast<int>(m_digits.breakLine));
    GetDlgItemAs<CComboBox>(kPortionCombo)->SetCurSel(static_cast<int>(m_digits.portion));
    GetDlgItemAs<CComboBox>(kSeveralBreaksCombo)->SetCurSel(static_cast<int>(m_digits.loop));
    showing_ = false;
    m_changed = true;
}

void CDataEditLineSub::OnTabProcessing()
{
    m_tabProcessing = IsDlgButtonChecked(kTabCheck) == BST_CHECKED;
    GetDlgItem(kTabSpacingEdit)->EnableWindow(m_tabProcessing);
    // A ticked box with a spacing of 0 would be stored as tabs off, so the default is filled in. A
    // spacing other than 0 is kept, also when the box is unticked and ticked again.
    if (m_tabProcessing && TextToInt(GetDlgItemText(kTabSpacingEdit)) == 0)
        SetDlgItemText(kTabSpacingEdit, platform::Format(u"%d", kPageOptionsDefaultTabSpacing));
    m_changed = true;
}

void CDataEditLineSub::OnOverprint()
{
    m_overprint = IsDlgButtonChecked(kOverprintCheck) == BST_CHECKED;
    m_changed = true;
}

// Returning false keeps the sheet open. The question is left to the sheet because it covers the
// changes of both pages; a page outside such a sheet cancels without asking.
bool CDataEditLineSub::OnQueryCancel()
{
    auto* sheet = dynamic_cast<CDataEditPropSheet*>(GetSheet());
    return !sheet || sheet->QueryDiscardChanges();
}

// The button sits on the page, but the removal ends the whole sheet, so the request is passed on.
// In any other sheet the click does nothing.
void CDataEditLineSub::OnRemoveData()
{
    if (auto* sheet = dynamic_cast<CDataEditPropSheet*>(GetSheet()))
        sheet->RemoveData();
}

void CDataEditLineSub::OnFileInfo()
{
    if (auto* sheet = dynamic_cast<CDataEditPropSheet*>(GetSheet()))
        sheet->ShowFileInfo();
}

void FillLineModePageOptions(CDataEditLineSub& page, const DataDefinition& definition)
{
    page.m_digits = DecodeBreakCode(definition.breakCode);
    // The definition has no separate switch for tabs, so the check box is derived from the
    // spacing.
    page.m_tabProcessing = definition.tabSpacing > 0;
    page.m_tabSpacing = definition.tabSpacing;
    page.m_overprint = definition.overprint != 0;
    page.m_breakType = definition.breakMode;
}

// The break type is not written here, since this page only holds a copy of it;
// StoreLineModeSettings takes it from the line page.
void StoreLineModePageOptions(DataDefinition& definition, const CDataEditLineSub& page)
{
    definition.breakCode = EncodeBreakCode(page.m_digits);
    // The clamp comes before the narrowing to 16 bits, so 40000 is stored as 32767 instead of
    // wrapping to a negative number. With the box unticked, 0 is stored whatever the edit holds.
    definition.tabSpacing = static_cast<int16_t>(page.m_tabProcessing ? std::clamp(page.m_tabSpacing, 0, 32767) : 0);
    definition.overprint = page.m_overprint ? 1 : 0;
}
