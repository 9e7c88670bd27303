/*
 * Seven folder fields share one checking path: a change marks its field pending and starts that
 * field's timer, and the timer, the loss of focus or leaving the page leads to CheckField. That
 * method may create the folder, asks about system folders, offers to move the other locations
 * along, and only then stores the text in m_Folders. A refused text is replaced by the stored one,
 * so m_Folders holds the accepted values while the edits may be ahead of them. While m_Ready is 0,
 * changes to the edits are not recorded as typing.
 */
#include "app/CLocationPreferences.h"

#include "model/ProjectFolders.h"
#include "model/FolderCreation.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Path.h"
#include "platform/text/Format.h"
#include "platform/text/StringCompare.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using platform::ControlKind;
using LocationsPage = CLocationPreferences;

// The first of seven consecutive timer ids, one for each field: field 0 uses 19 and field 6 uses
// 25.
constexpr UINT_PTR kFirstLocationTimer = 19;
constexpr UINT kLocationCheckDelay = 3000;
// The standard sub-folder of each field (none for the user and archive folders).
constexpr std::u16string_view kLocationSubFolders[LocationsPage::kFieldCount] = {
    u"", u"FORMS", u"FONTS", u"IMAGES", u"DATA", u"OUTPUT", u""};
// Folders whose files need administrator rights, compared with every leading
// part of a typed path that ends before a separator.
constexpr std::u16string_view kLocationSystemFolders[] = {
    u"c:\\program files", u"c:\\program files (x86)", u"c:\\windows"};
// What the Output and Archive folders carry past their parent: "\OUTPUT\", "\ARCHIVE\".
constexpr size_t kLocationOutputTail = 8;
// Used only as a length to cut off. The archive has no entry among the sub-folder names above, so
// its folder name is not compared with anything.
constexpr size_t kLocationArchiveTail = 9;

// Either separator compares as a backslash.
CString LocationComparable(CString path)
{
    for (char16_t& c : path)
        if (platform::IsPathSeparator(c))
            c = u'\\';
    return path;
}

// An empty path becomes a single separator; the empty test also keeps back() from being called on
// an empty string.
CString LocationWithSeparator(CString path)
{
    if (path.empty() || !platform::IsPathSeparator(path.back()))
        path.push_back(platform::kPathSeparator);
    return path;
}

// The length test comes first because the subtraction is unsigned and would wrap for a path
// shorter than the tail. Case and the kind of separator do not matter.
bool LocationEndsWith(const CString& path, const CString& tail)
{
    return path.size() >= tail.size()
        && platform::EqualsNoCase(LocationComparable(path.substr(path.size() - tail.size())), LocationComparable(tail));
}

constexpr const char16_t* kLocationLabels[LocationsPage::kFieldCount] = {
    u"User folder:", u"Forms folder:", u"Fonts folder:", u"Images folder:",
    u"Data folder:", u"Output folder:", u"Archive folder:"};

const platform::DialogTemplate& LocationTemplate()
{
    static const platform::DialogTemplate kLocationTemplate = [] {
        platform::DialogTemplate t{LocationsPage::IDD, u"Locations", {0, 0, 300, 170}, {
            {ControlKind::Static, 0, u"Default folder locations to keep separate common files used.", {7, 7, 293, 17}},
        }};
        // Rows are 18 units apart, so the last one, row 6, has its edit from 130 to 144, inside
        // the page height of 170.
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
        // The field ids are not consecutive, so each one gets a range of just itself; the range
        // form hands the id to the shared handlers.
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

// Only fields 1 to 5 are created here; the user folder and the archive folder are left alone. A
// failed creation is ignored, and the page opens anyway.
bool CLocationPreferences::OnInitDialog()
{
    COptionsPage::OnInitDialog();
    // The folders shown are the ones the program already uses: a missing one
    // is made without a question (a folder the user types is still asked about).
    for (int i = 1; i <= 5; ++i) {
        const CString& folder = m_Folders[static_cast<size_t>(i)];
        if (!folder.empty() && !platform::IsExistingFolder(folder))
            CreateFolderPath(folder, false);
    }
    m_Ready = 1;
    return true;
}

void CLocationPreferences::OnChange(UINT id)
{
    const int field = FieldOf(id);
    if (!m_Ready || field < 0)
        return;
    // Setting a timer that already runs restarts it, so the check waits for a pause of three
    // seconds in the typing.
    m_Pending[static_cast<size_t>(field)] = 1;
    SetTimer(kFirstLocationTimer + static_cast<UINT_PTR>(field), kLocationCheckDelay);
}

// Runs even when nothing is pending, since CheckField returns at once for an unchanged text. A
// timer still running then finds the pending mark cleared.
void CLocationPreferences::OnLeave(UINT id)
{
    if (const int field = FieldOf(id); field >= 0)
        CheckField(field);
}

void CLocationPreferences::OnTimer(UINT_PTR id)
{
    if (id < kFirstLocationTimer || id >= kFirstLocationTimer + kFieldCount)
        return COptionsPage::OnTimer(id);
    // Windows timers repeat, so this one is stopped first; otherwise it could fire again while a
    // question box of the check is open.
    KillTimer(id);
    const int field = static_cast<int>(id - kFirstLocationTimer);
    if (m_Pending[static_cast<size_t>(field)])
        CheckField(field);
}

// Checks what the timers have not reached yet. A refused folder does not hold the user on the
// page; the base class alone decides the result.
bool CLocationPreferences::OnKillActive()
{
    for (int i = 0; i < kFieldCount; ++i)
        if (m_Pending[static_cast<size_t>(i)])
            CheckField(i);
    return COptionsPage::OnKillActive();
}

// Settles one field, either by storing the typed text or by putting the stored one back. Both ways
// out after the comparison must set m_Ready to 1 again, or later typing would go unnoticed.
void CLocationPreferences::CheckField(int field)
{
    const size_t slot = static_cast<size_t>(field);
    const CString typed = GetDlgItemText(kFieldIds[slot]);
    // Cleared before any question is shown, so that the field's timer does not start a second
    // check of the same text.
    m_Pending[slot] = 0;
    // The comparison ignores case, so a text that differs only in case is not stored.
    if (platform::EqualsNoCase(typed, m_Folders[slot]))
        return;
    // Keeps OnChange from treating the texts written here and in OfferRebase as typing.
    m_Ready = 0;
    bool accepted = true;
    // Answering No leaves accepted true: the missing path is still stored, and only a failed
    // creation refuses it. An empty text skips the question and is stored as empty.
    if (!typed.empty() && !platform::IsExistingFolder(typed)) {
        const CString question = platform::Format(u"Path '%s' is not found; should this be created?", typed);
        if (platform::ShowMessageBox(question, u"", MB_YESNO | MB_ICONQUESTION) == IDYES)
            accepted = CreateFolderPath(typed, true);
    }
    if (accepted)
        accepted = ConfirmSystemFolders(typed);
    if (!accepted) {
        // A folder that could not be made, or one under a system folder the
        // user did not agree to, is not stored: later writes there would
        // fail. The field shows the folder it keeps.
        SetDlgItemText(kFieldIds[slot], m_Folders[slot]);
        m_Ready = 1;
        return;
    }
    // A re-basing the user accepts marks the page changed; the field keeps
    // what was typed either way.
    if (platform::IsExistingFolder(typed) && OfferRebase(field, typed))
        m_Changed = 1;
    // Stored after the offer, because OfferRebase compares the typed folder with the previous one
    // in this slot.
    m_Folders[slot] = typed;
    m_Ready = 1;
}

// Compares the part before each separator with the system folders. For "C:\Windows\Fonts" the
// separator after the drive colon is skipped, and the one at index 10 gives "C:\Windows", which
// matches. "C:\Windows2\Fonts" does not match, and neither does "C:\Windows" without a separator
// after it.
bool CLocationPreferences::ConfirmSystemFolders(const CString& path)
{
    for (size_t i = 0; i < path.size(); ++i) {
        if (!platform::IsPathSeparator(path[i]) || (i > 0 && path[i - 1] == u':'))
            continue;
        const CString before = LocationComparable(path.substr(0, i));
        for (const std::u16string_view system : kLocationSystemFolders) {
            if (!platform::EqualsNoCase(before, system))
                continue;
            const CString question = platform::Format(
                u"Folder '%s' requires Administrator rights to place files into. Is this alright?", path);
            if (platform::ShowMessageBox(question, u"", MB_YESNO | MB_ICONQUESTION) == IDNO)
                return false;
        }
    }
    return true;
}

// Works out the new parent in two forms, base with its final separator and parent without it.
// Typing "D:\Jobs\FORMS" in the Forms field gives the parent "D:\Jobs" and the base "D:\Jobs\".
// The archive field never starts a move.
bool CLocationPreferences::OfferRebase(int field, const CString& typed)
{
    const size_t slot = static_cast<size_t>(field);
    if (field == kArchiveField)
        return false;
    CString parent;
    CString base;
    if (field == 0) {
        base = LocationWithSeparator(typed);
        parent = base.substr(0, base.size() - 1);
    } else {
        const CString tail = CString(1, platform::kPathSeparator) + CString(kLocationSubFolders[slot]) + CString(1, platform::kPathSeparator);
        const CString stored = LocationWithSeparator(m_Folders[slot]);
        const CString given = LocationWithSeparator(typed);
        // A sub-folder counts as moved only if the old and the new path both end in its standard
        // name and differ. Otherwise no common parent can be derived from it.
        if (!LocationEndsWith(stored, tail) || !LocationEndsWith(given, tail) || platform::EqualsNoCase(stored, given))
            return false;
        parent = given.substr(0, given.size() - tail.size());
        base = given.substr(0, given.size() - tail.size() + 1);
    }
    // Cuts a fixed number of characters, final separator included: "D:\Old\OUTPUT\" less 8 leaves
    // "D:\Old". A text shorter than the cut gives an empty parent.
    const auto parentOf = [](const CString& folder, size_t cut) {
        return folder.size() >= cut ? folder.substr(0, folder.size() - cut) : CString();
    };
    // The output and archive folders stand for all the locations: if both already lie under the
    // new parent, nothing is asked. When the output field itself was edited its stored folder is
    // still the old one, so only the archive is compared.
    const bool outputElsewhere = field != kOutputField
        && !platform::EqualsNoCase(parent, parentOf(m_Folders[kOutputField], kLocationOutputTail));
    const bool archiveElsewhere = !platform::EqualsNoCase(parent, parentOf(m_Folders[kArchiveField], kLocationArchiveTail));
    if (!outputElsewhere && !archiveElsewhere)
        return false;
    const CString question = platform::Format(u"Would you like to update all locations to use sub-path\n'%s'?", parent);
    if (platform::ShowMessageBox(question, u"", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // Each folder keeps its own last name and only its parent changes: "E:\Old\Images\" becomes
    // "D:\Jobs\Images\". The user folder, field 0, is not moved, and empty folders or those
    // already under base are skipped.
    for (int other = 1; other < kFieldCount; ++other) {
        CString& folder = m_Folders[static_cast<size_t>(other)];
        CString trimmed = folder;
        if (!trimmed.empty() && platform::IsPathSeparator(trimmed.back()))
            trimmed.pop_back();
        // Without a separator the whole text is the folder name and its parent is empty.
        const size_t cut = trimmed.find_last_of(u"/\\");
        const CString component = cut == CString::npos ? trimmed : trimmed.substr(cut + 1);
        const CString folderParent = cut == CString::npos ? CString() : trimmed.substr(0, cut + 1);
        if (component.empty() || platform::EqualsNoCase(folderParent, base))
            continue;
        // folder refers into m_Folders, so the stored value and the edit change together. The new
        // folder is not created here.
        folder = base + component + CString(1, platform::kPathSeparator);
        SetDlgItemText(kFieldIds[static_cast<size_t>(other)], folder);
    }
    return true;
}
