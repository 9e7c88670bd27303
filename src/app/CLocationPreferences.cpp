#include "app/CLocationPreferences.h"

#include "core/ProjectFolders.h"
#include "files/FolderCreation.h"
#include "platform/files/FileSystem.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
using LocationsPage = CLocationPreferences;

constexpr UINT_PTR kFirstLocationTimer = 19;
constexpr UINT kLocationCheckDelay = 3000;
constexpr const char16_t* kLocationLabels[LocationsPage::kFieldCount] = {
    u"User folder:", u"Forms folder:", u"Fonts folder:", u"Images folder:",
    u"Data folder:", u"Output folder:", u"Archive folder:"};

const platform::DialogTemplate& LocationTemplate()
{
    static const platform::DialogTemplate kLocationTemplate = [] {
        platform::DialogTemplate t{LocationsPage::IDD, u"Locations", {0, 0, 300, 170}, {
            {ControlKind::Static, 0, u"Default folder locations to keep separate common files used.", {7, 7, 293, 17}},
        }};
        for (int i = 0; i < LocationsPage::kFieldCount; ++i) {
            t.controls.push_back({ControlKind::Static, 0, kLocationLabels[i], {7, 24 + i * 18, 70, 34 + i * 18}});
            t.controls.push_back({ControlKind::Edit, LocationsPage::kFieldIds[static_cast<size_t>(i)], u"",
                                  {72, 22 + i * 18, 293, 36 + i * 18}});
        }
        return t;
    }();
    return kLocationTemplate;
}

}  // namespace

CLocationPreferences::CLocationPreferences() : COptionsPage(LocationTemplate(), true) {}

const MessageMap& CLocationPreferences::ClassMessageMap()
{
    static const MessageMap map = [] {
        MessageMapOf<CLocationPreferences> m(COptionsPage::ClassMessageMap());
        for (const UINT id : kFieldIds) {
            m.ControlRange(id, id, EN_CHANGE, &CLocationPreferences::OnChange);
            m.ControlRange(id, id, EN_KILLFOCUS, &CLocationPreferences::OnLeave);
        }
        return MessageMap(m);
    }();
    return map;
}

void CLocationPreferences::DoDataExchange(CDataExchange* pDX)
{
    COptionsPage::DoDataExchange(pDX);
    // The fields keep their own texts: a field stores what the check accepted.
    if (!pDX->m_bSaveAndValidate)
        for (int i = 0; i < kFieldCount; ++i)
            DDX_Text(pDX, kFieldIds[static_cast<size_t>(i)], m_Folders[static_cast<size_t>(i)]);
}

int CLocationPreferences::FieldOf(UINT id)
{
    for (int i = 0; i < kFieldCount; ++i)
        if (kFieldIds[static_cast<size_t>(i)] == id)
            return i;
    return -1;
}

bool CLocationPreferences::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    for (int i = 1; i <= 5; ++i) {
        const CString& folder = m_Folders[static_cast<size_t>(i)];
        if (!folder.empty() && !platform::IsExistingFolder(folder))
            OfferToCreateFolder(folder);
    }
    m_Ready = 1;
    return true;
}

void CLocationPreferences::OnChange(UINT id)
{
    const int field = FieldOf(id);
    if (!m_Ready || field < 0)
        return;
    m_Pending[static_cast<size_t>(field)] = 1;
    SetTimer(kFirstLocationTimer + static_cast<UINT_PTR>(field), kLocationCheckDelay);
}

void CLocationPreferences::OnLeave(UINT id)
{
    if (const int field = FieldOf(id); field >= 0)
        CheckField(field);
}

void CLocationPreferences::OnTimer(UINT_PTR id)
{
    if (id < kFirstLocationTimer || id >= kFirstLocationTimer + kFieldCount)
        return COptionsPage::OnTimer(id);
    KillTimer(id);
    const int field = static_cast<int>(id - kFirstLocationTimer);
    if (m_Pending[static_cast<size_t>(field)])
        CheckField(field);
}

bool CLocationPreferences::OnKillActive()
{
    for (int i = 0; i < kFieldCount; ++i)
        if (m_Pending[static_cast<size_t>(i)])
            CheckField(i);
    return COptionsPage::OnKillActive();
}

void CLocationPreferences::CheckField(int field)
{
    const size_t slot = static_cast<size_t>(field);
    const CString typed = GetDlgItemText(kFieldIds[slot]);
    m_Pending[slot] = 0;
    if (platform::EqualsNoCase(typed, m_Folders[slot]))
        return;
    m_Ready = 0;
    if (!typed.empty() && !platform::IsExistingFolder(typed)) {
        const CString question = platform::Format(u"Path '%s' is not found; should this be created?", typed);
        if (platform::ShowMessageBox(question, u"", MB_YESNO | MB_ICONQUESTION) == IDYES)
            CreateFolderPath(typed, true);
    }
    // TODO(app): the question for folders that need administrator rights and
    // the offer to move every location under a new parent folder.
    m_Folders[slot] = typed;
    m_Ready = 1;
}
