/*
 * Edits the general preferences: backup, auto-save, elapsed time, units and the length of the
 * recent list. The data exchange fills the controls from the members; later clicks flip the member
 * beside the box, and typing is handled through EN_CHANGE. Auto-save shows both as a tick and as a
 * number of minutes, where 0 or an empty edit means off, and OnAutoSave and OnChangeMinutes keep
 * the two in step. The edit handlers do nothing until m_Ready is set.
 */
#include "app/CPreferencePage.h"

#include "app/CPreferencePropSheet.h"
#include "core/NumberTexts.h"
#include "platform/ui/CButton.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;
using SystemPage = CPreferencePage;

const platform::DialogTemplate& PreferencePageTemplate()
{
    static const platform::DialogTemplate kPreferencePageTemplate{SystemPage::IDD, u"System", {0, 0, 300, 200}, {
        {ControlKind::GroupBox, 0, u"General Preferences", {7, 7, 293, 150}},
        {ControlKind::CheckBox, SystemPage::kCreateBackup, u"&Create backup file (.BAK) when updating project and form files",
         {14, 20, 286, 30}},
        {ControlKind::CheckBox, SystemPage::kAutoSave, u"&Auto-Save", {14, 36, 70, 46}},
        {ControlKind::Edit, SystemPage::kMinutes, u"", {72, 34, 102, 48}, ctl::Number},
        {ControlKind::Spin, SystemPage::kMinutesSpin, u"", {102, 34, 112, 48}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"Minutes", {116, 36, 160, 46}},
        {ControlKind::CheckBox, SystemPage::kElapsed, u"Display &Elapsed Time", {14, 54, 160, 64}},
        {ControlKind::CheckBox, SystemPage::kMetric, u"Metric Measurements", {14, 70, 160, 80}},
        {ControlKind::Static, 0, u"&Recent Document List:", {14, 88, 100, 98}},
        {ControlKind::Edit, SystemPage::kRecent, u"", {102, 86, 132, 100}, ctl::Number},
        {ControlKind::Spin, SystemPage::kRecentSpin, u"", {132, 86, 142, 100}, ctl::AutoBuddy},
        {ControlKind::Static, 0, u"Entries", {146, 88, 190, 98}},
        {ControlKind::CheckBox, SystemPage::kAbbreviate, u"A&bbreviate Output", {14, 104, 160, 114}, ctl::Hidden},
        {ControlKind::CheckBox, SystemPage::kNoTrueType, u"Re&strict TrueType Fonts", {14, 116, 160, 126}, ctl::Hidden},
        {ControlKind::CheckBox, SystemPage::kUpdateService, u"E&nable Internet Based Software Updating", {14, 128, 200, 138},
         ctl::Hidden},
        {ControlKind::CheckBox, SystemPage::kBleedTemplates, u"Default Bleed when creating template", {14, 140, 200, 150},
         ctl::Hidden},
    }};
    return kPreferencePageTemplate;
}

}  // namespace

CPreferencePage::CPreferencePage() : COptionsPage(PreferencePageTemplate(), false) {}

const MessageMap& CPreferencePage::ClassMessageMap()
{
    // The ranges of a single id are there because OnCheck takes the id as its argument, which a
    // plain command handler does not get.
    static const MessageMap map = MessageMapOf<CPreferencePage>(COptionsPage::ClassMessageMap())
        .Command(kAutoSave, &CPreferencePage::OnAutoSave)
        .Command(kMetric, &CPreferencePage::OnMetric)
        .CommandRange(kCreateBackup, kCreateBackup, &CPreferencePage::OnCheck)
        .CommandRange(kElapsed, kElapsed, &CPreferencePage::OnCheck)
        .Control(kMinutes, EN_CHANGE, &CPreferencePage::OnChangeMinutes)
        .Control(kRecent, EN_CHANGE, &CPreferencePage::OnChangeRecent)
        .Notify(kMinutesSpin, UDN_DELTAPOS, &CPreferencePage::OnSpinMinutes)
        .Notify(kRecentSpin, UDN_DELTAPOS, &CPreferencePage::OnSpinRecent);
    return map;
}

void CPreferencePage::DoDataExchange(CDataExchange* pDX)
{
    COptionsPage::DoDataExchange(pDX);
    DDX_Check(pDX, kCreateBackup, m_CreateBackup);
    DDX_Check(pDX, kAutoSave, m_AutoSave);
    DDX_Text(pDX, kMinutes, m_AutoSaveMinutes);
    DDX_Check(pDX, kElapsed, m_ShowElapsed);
    DDX_Check(pDX, kMetric, m_Metric);
    DDX_Text(pDX, kRecent, m_RecentListSize);
    // These last four boxes are hidden in the template and have no handler in the map; the
    // exchange merely carries their values through.
    DDX_Check(pDX, kAbbreviate, m_AbbreviateOutput);
    DDX_Check(pDX, kNoTrueType, m_NoTrueType);
    DDX_Check(pDX, kUpdateService, m_UpdateService);
    DDX_Check(pDX, kBleedTemplates, m_BleedForTemplates);
}

bool CPreferencePage::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    // Set only after the base call has filled the edits, or the EN_CHANGE messages from that
    // filling would mark the page as changed.
    m_Ready = 1;
    return true;
}

void CPreferencePage::OnCheck(UINT id)
{
    // Any id other than kCreateBackup flips m_ShowElapsed, so another box sent here needs its own
    // case.
    int& flag = id == kCreateBackup ? m_CreateBackup : m_ShowElapsed;
    flag = flag ? 0 : 1;
    m_Changed = 1;
}

void CPreferencePage::OnAutoSave()
{
    m_AutoSave = m_AutoSave ? 0 : 1;
    // Ticking proposes 30 minutes and unticking writes 0. WriteEdit keeps OnChangeMinutes from
    // answering this write; m_AutoSaveMinutes itself follows at the next data exchange from the
    // controls.
    WriteEdit(kMinutes, m_AutoSave ? u"30" : u"0");
    m_Changed = 1;
}

void CPreferencePage::OnChangeMinutes()
{
    if (!m_Ready)
        return;
    const CString text = GetDlgItemText(kMinutes);
    // Typing "15" turns auto-save on; clearing the edit or typing "0" turns it off.
    const bool on = !text.empty() && text != u"0";
    m_AutoSave = on ? 1 : 0;
    // Setting the tick from code sends no click, so OnAutoSave does not run and overwrite the
    // number being typed.
    CheckDlgButton(kAutoSave, m_AutoSave);
    if (on) {
        // An empty edit never gets this far, so the user can clear it to type a new number without
        // an error report.
        CheckNumberEdit(kMinutes);
        m_Changed = 1;
    }
}

void CPreferencePage::OnChangeRecent()
{
    if (!m_Ready)
        return;
    CheckNumberEdit(kRecent);
    // Read again after the check, which may have replaced the text in the edit.
    m_RecentListSize = TextToInt(GetDlgItemText(kRecent));
    m_Changed = 1;
}

void CPreferencePage::OnMetric()
{
    // Flipped before the sheet is told, so MetricChanged receives the new state.
    m_Metric = m_Metric ? 0 : 1;
    if (CPreferencePropSheet* sheet = OptionsSheet())
        sheet->MetricChanged(m_Metric != 0);
    m_Changed = 1;
}

void CPreferencePage::OnSpinMinutes(NMHDR& header, LRESULT& result)
{
    // StepEdit clears m_Ready while it writes, so the edit's own notification is ignored and the
    // change handler has to be called by hand afterwards.
    StepEdit(kMinutes, static_cast<NMUPDOWN&>(header).iDelta, 0);
    OnChangeMinutes();
    // A nonzero result stops the spin control from moving its own position; the edit has already
    // been stepped here.
    result = 1;
}

void CPreferencePage::OnSpinRecent(NMHDR& header, LRESULT& result)
{
    // Works as in OnSpinMinutes: step silently, run the change handler once, then refuse the
    // control's own move.
    StepEdit(kRecent, static_cast<NMUPDOWN&>(header).iDelta, 0);
    OnChangeRecent();
    result = 1;
}
