/*
 * Lists job files and runs commands on the selected rows. Refresh reads the folder through
 * ListFiles, AddFileItem turns each file that passes the filter into an owned record and a row,
 * and ApplySort restores the last column order. Rows hold raw pointers to the records in items_,
 * so both must be cleared together. The commands that start work set m_Busy and hide the menu;
 * ShowMenu later carries out the refresh and reselection they left in m_RefreshWhenShown,
 * m_PendingName and m_Reselect.
 */
#include "app/CStartupMenu.h"

#include <algorithm>
#include <array>
#include <new>

#include "app/AppCommands.h"
#include "app/CDravikApp.h"
#include "app/CMainFrame.h"
#include "app/CToolTipButton.h"
#include "app/DesignFileListCtrl.h"
#include "app/PdfBatch.h"
#include "core/MessageBoxes.h"
#include "model/ProjectFolders.h"
#include "model/CDravikDoc.h"
#include "model/DocumentServices.h"
#include "platform/files/FileSystem.h"
#include "platform/strings/StringTable.h"
#include "platform/text/StringCompare.h"
#include "platform/text/Utf.h"
#include "platform/ui/CButton.h"
#include "platform/ui/CListCtrl.h"
#include "platform/ui/CWaitCursor.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Notifications.h"
#include "workspace/Preferences.h"
#include "workspace/SettingsSection.h"

namespace {

using platform::ControlKind;
namespace ctl = platform::ctl;

const platform::DialogTemplate& StartupMenuTemplate()
{
    static const platform::DialogTemplate kStartupMenuTemplate{CStartupMenu::IDD, u"Welcome Menu", {0, 0, 369, 311}, {
        {ControlKind::PushButton, CStartupMenu::kOpen, u"Open", {7, 7, 57, 37}},
        {ControlKind::Static, 0, u"Open", {7, 39, 57, 47}},
        {ControlKind::PushButton, CStartupMenu::kTemplate, u"Template", {64, 7, 114, 37}},
        {ControlKind::Static, 0, u"New Job", {64, 39, 114, 47}},
        {ControlKind::PushButton, CStartupMenu::kCreatePdf, u"Create PDF", {121, 7, 181, 37}},
        {ControlKind::PushButton, CStartupMenu::kVoruvod, u"Voruvod", {190, 7, 240, 37}, ctl::Hidden},
        {ControlKind::Static, CStartupMenu::kRemoteController, u"Remote PC Controller", {190, 39, 260, 47}, ctl::Hidden},
        {ControlKind::Static, 0, u"Find:", {250, 20, 270, 30}},
        {ControlKind::Edit, CStartupMenu::kFilter, u"", {272, 18, 362, 32}},
        {ControlKind::ListView, CStartupMenu::kList, u"", {7, 54, 362, 270}, ctl::ExtendedSel},
        {ControlKind::CheckBox, CStartupMenu::kShowAtStartup, u"Show this Welcome menu at startup", {7, 284, 170, 296}},
        {ControlKind::PushButton, CStartupMenu::kRefresh, u"Refresh", {240, 280, 296, 300}},
        {ControlKind::PushButton, IDCANCEL, u"Close", {306, 280, 362, 300}},
    }};
    return kStartupMenuTemplate;
}

struct StartupTooltip {
    UINT id;
    std::u16string_view text;
};
// TooltipText and OnInitDialog both read this table. An id added here is also subclassed as a
// CToolTipButton, so it must name a button.
constexpr std::array<StartupTooltip, 5> kStartupTooltips{{
    {CStartupMenu::kOpen, u"Open selected project"},
    {CStartupMenu::kTemplate, u"Create new project using template wizard"},
    {CStartupMenu::kCreatePdf, u"Process project to create PDF output"},
    {IDCANCEL, u"Hide Welcome menu"},
    {CStartupMenu::kRefresh, u"Reload contents of Forms folder"},
}};

// The width the list's columns are measured in (the dialog font's average).
constexpr int kStartupCharWidth = 5;
constexpr uint32_t kStartupRefreshBit = 1u << 24;  // option word 1, while the list fills

// The fallback replaces an empty string-table result, so a column or message box does not end up
// without text.
CString StartupText(uint32_t id, std::u16string_view fallback)
{
    CString text = platform::LoadString(id);
    return text.empty() ? CString(fallback) : text;
}

CString StartupTimeText(int64_t seconds)
{
    const std::optional<std::tm> local = platform::ToLocalTime(seconds);
    if (!local)
        return {};
    char buffer[129] = {};
    // A result that does not fit the 129 bytes, final zero included, makes strftime return 0, so
    // the cell is blank rather than cut off.
    const size_t length = std::strftime(buffer, sizeof buffer, "%c", &*local);
    return platform::Utf8ToUtf16(std::string_view(buffer, length));
}

}  // namespace

CStartupMenu::CStartupMenu(CMainFrame& frame, CDravikDoc* document, CVplJob* job, bool showAtStartup,
                           bool showDesignFiles)
    : CDialog(StartupMenuTemplate(), &frame), m_ShowAtStartup(showAtStartup ? 1 : 0),
      m_ShowDesignFiles(showDesignFiles), m_Document(document), m_Job(job), frame_(frame)
{
}

// Defined here because the header only forward-declares CListCtrlContextDesign and CToolTipButton,
// and unique_ptr needs the full types to delete them.
CStartupMenu::~CStartupMenu() = default;

const MessageMap& CStartupMenu::ClassMessageMap()
{
    static const MessageMap map = MessageMapOf<CStartupMenu>(CDialog::ClassMessageMap())
        .Control(kOpen, BN_CLICKED, &CStartupMenu::OnOpen)
        .Control(kTemplate, BN_CLICKED, &CStartupMenu::OnNewJob)
        .Control(kCreatePdf, BN_CLICKED, &CStartupMenu::OnCreatePdf)
        .Control(kRefresh, BN_CLICKED, &CStartupMenu::OnRefreshButton)
        .Control(kShowAtStartup, BN_CLICKED, &CStartupMenu::OnShowAtStartup)
        .Control(kFilter, EN_CHANGE, &CStartupMenu::OnFilterChange)
        .Notify(kList, NM_CLICK, &CStartupMenu::OnListClick)
        .Notify(kList, NM_DBLCLK, &CStartupMenu::OnListDoubleClick)
        .Notify(kList, LVN_COLUMNCLICK, &CStartupMenu::OnColumnClick);
    return map;
}

CString CStartupMenu::TooltipText(UINT id)
{
    for (const StartupTooltip& tip : kStartupTooltips) {
        if (tip.id == id)
            return CString(tip.text);
    }
    return {};
}

void CStartupMenu::DoDataExchange(CDataExchange* pDX)
{
    // Only the check box is exchanged; the filter text is read straight from its control in
    // OnFilterChange.
    DDX_Check(pDX, kShowAtStartup, m_ShowAtStartup);
}

bool CStartupMenu::OnInitDialog()
{
    CDialog::OnInitDialog();
    list_ = std::make_unique<CListCtrlContextDesign>();
    list_->SubclassDlgItem(kList, this);
    list_->m_Menu = this;
    list_->m_Frame = &frame_;
    list_->m_Document = m_Document;
    for (const StartupTooltip& tip : kStartupTooltips) {
        auto button = std::make_unique<CToolTipButton>();
        // A button that cannot be subclassed stays a plain one without a tooltip, and the object
        // made for it is dropped.
        if (!button->SubclassDlgItem(tip.id, this))
            continue;
        const CString text(tip.text);
        // The button copies the text, so the local string may end with this pass of the loop.
        button->SetTooltipText(&text);
        buttons_.push_back(std::move(button));
    }
    // Read before the first Refresh, because the flag goes to ListStartupFiles and the date
    // caption must agree with it. Without an app it is false.
    m_ByLastAccess = frame_.App() && frame_.App()->Profile().GetProfileInt(g_SettingsSection, u"ShowAccessed", 0) != 0;
    dateCaption_ = m_ByLastAccess ? StartupText(25938, u"Date Last Accessed") : StartupText(25690, u"Date Last Modified");
    if (CListCtrl* list = List()) {
        // Widths scale with the character width and are cut to whole numbers: 500 * 5 / 7 gives
        // 357, and 188 * 5 / 7 gives 134.
        list->InsertColumn(0, StartupText(15445, u"Design Files"), LVCFMT_LEFT, 500 * kStartupCharWidth / 7);
        list->InsertColumn(1, dateCaption_, LVCFMT_LEFT, 188 * kStartupCharWidth / 7);
        list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    }
    Refresh();
    m_Shown = true;  // the frame shows the window once it is made
    if (CWnd* filter = GetDlgItem(kFilter))
        filter->SetFocus();
    // False tells the dialog manager to leave the focus where it was just put, in the filter box.
    return false;
}

CListCtrl* CStartupMenu::List() const
{
    return GetDlgItemAs<CListCtrl>(kList);
}

const StartupFileItem* CStartupMenu::Item(int row) const
{
    const CListCtrl* list = List();
    if (!list || row < 0 || row >= list->GetItemCount())
        return nullptr;
    // The item data is the pointer AddFileItem stored. It moves with its row when the list is
    // sorted, whereas a row number is no index into items_. The pointer is good only while its
    // record stays in items_.
    return reinterpret_cast<const StartupFileItem*>(list->GetItemData(row));
}

CString CStartupMenu::FormsFolder() const
{
    // Without a document the path is empty, and ListFiles then adds nothing.
    return m_Document ? GetFormsFolder(*m_Document, false) : CString();
}

void CStartupMenu::ClearItems()
{
    // Rows go first: their item data points at the records freed next, so no row is left with a
    // dangling pointer.
    if (CListCtrl* list = List())
        list->DeleteAllItems();
    items_.clear();
}

// Drops the selection and disables the buttons that need one. A caller that wants to keep the
// selection must remember the name first, as OnFilterChange does.
int CStartupMenu::Refresh()
{
    CWaitCursor wait;
    uint32_t& word = frame_.m_Workspace.m_Preferences.OptionWords[1];
    const uint32_t saved = word & kStartupRefreshBit;
    word |= kStartupRefreshBit;
    ClearItems();
    int count = 0;
    ListFiles(FormsFolder(), u"*.hvj", count);
    ApplySort();
    if (CListCtrl* list = List()) {
        // Row -1 addresses all rows, so selection and focus are cleared in one call.
        list->SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
        list->InvalidateRect(nullptr);
    }
    m_Selected = -1;
    EnableSelectionButtons(false);
    // Only this one bit is put back. If it was set on entry it stays set, and other option bits
    // changed while the list filled keep their new values.
    word = (word & ~kStartupRefreshBit) | saved;
    return count;
}

void CStartupMenu::ListFiles(std::u16string_view folder, std::u16string_view pattern, int& count)
{
    if (folder.empty())
        return;
    std::vector<StartupFileItem> files = ListStartupFiles(folder, pattern, m_ByLastAccess);
    // Counted before AddFileItem applies the filter: with ten files of which two match, Refresh
    // returns 10 while two rows show.
    count += static_cast<int>(files.size());
    for (StartupFileItem& file : files)
        AddFileItem(std::move(file));
}

void CStartupMenu::AddFileItem(StartupFileItem item)
{
    if (!m_Filter.empty() && !MatchesFilter(m_Filter, item.name))
        return;
    CListCtrl* list = List();
    if (!list)
        return;
    try {
        // The record is stored before its row is made, because the row keeps a raw pointer to it.
        // The vector holds unique_ptrs, so its growth does not move the records and the pointers
        // in earlier rows stay valid.
        items_.push_back(std::make_unique<StartupFileItem>(std::move(item)));
    } catch (const std::bad_alloc&) {
        // Only this file is left out; ListFiles carries on with the next.
        ReportOutOfMemory(u"Add design file to list box");
        return;
    }
    const StartupFileItem& record = *items_.back();
    const int row = list->InsertItem(list->GetItemCount(), record.name);
    list->SetItemData(row, reinterpret_cast<DWORD_PTR>(&record));
    list->SetItemText(row, 1, StartupTimeText(record.time));
}

// Applies the last clicked order without flipping its direction, unlike OnColumnClick, so a
// refresh or filter change keeps the order the user chose.
void CStartupMenu::ApplySort()
{
    CListCtrl* list = List();
    if (!list)
        return;
    // Until a column was clicked the list keeps the folder's order, newest first.
    if (lastSortMode_ < 0)
        return;
    const int mode = lastSortMode_;
    list->SortItems([mode](LPARAM a, LPARAM b) {
        return CompareItems(reinterpret_cast<const StartupFileItem*>(a),
                                   reinterpret_cast<const StartupFileItem*>(b), mode);
    });
}

void CStartupMenu::EnableSelectionButtons(bool enable)
{
    // Only these two commands need a row, so New Job, Refresh and Close are left alone.
    for (UINT id : {kOpen, kCreatePdf}) {
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enable);
    }
}

int CStartupMenu::SelectedRow() const
{
    const CListCtrl* list = List();
    // Starting from -1 includes row 0 in the search. With rows 2 and 5 selected the result is 2;
    // with no selection it is -1.
    return list ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

CString CStartupMenu::SelectedName() const
{
    const CListCtrl* list = List();
    const int row = SelectedRow();
    return list && row >= 0 ? list->GetItemText(row, 0) : CString();
}

// Case is ignored either way. With exact false the name need only be the start of the row's text,
// so "plan" finds "Plan A.hvj". The first match from the top wins, and an empty name gives -1
// rather than matching the first row.
int CStartupMenu::FindRowByName(std::u16string_view name, bool exact) const
{
    const CListCtrl* list = List();
    if (!list || name.empty())
        return -1;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const CString text = list->GetItemText(row, 0);
        const bool match = exact ? platform::CompareNoCase(text, name) == 0
                                 : platform::CompareNoCase(std::u16string_view(text).substr(0, name.size()), name) == 0;
        if (match)
            return row;
    }
    return -1;
}

// Adds the row to the selection without clearing others, and returns the result of the scrolling,
// not of the selecting. It touches neither m_Selected nor the buttons, so callers that need those
// in step set them afterwards.
bool CStartupMenu::SelectItem(int index)
{
    CListCtrl* list = List();
    if (!list)
        return false;
    const bool visible = list->EnsureVisible(index, false);
    list->SetFocus();
    list->SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return visible;
}

void CStartupMenu::HideMenu()
{
    if (!m_Shown)
        return;
    ShowWindow(SW_HIDE);
    m_Shown = false;
}

void CStartupMenu::ShowMenu()
{
    // Both must hold: m_Shown is the menu's own record and IsShown the window's state. If they
    // disagree, the menu is shown again.
    if (m_Shown && IsShown())
        return;
    if (m_RefreshWhenShown) {
        // The refresh must come before the lookup below, since it rebuilds the rows and resets
        // m_Selected and the buttons.
        m_RefreshWhenShown = false;
        Refresh();
    }
    ShowWindow(SW_SHOW);
    m_Shown = true;
    CListCtrl* list = List();
    if (m_Reselect >= 0 && list)
        list->SetFocus();
    // The name wins over the row number, because a refresh can move the file: opened from row 4
    // and now found at row 0, it is reselected at 0. If the name is no longer listed, the old
    // number stays in m_Reselect.
    if (!m_PendingName.empty()) {
        const int row = FindRowByName(m_PendingName, true);
        if (row >= 0)
            m_Reselect = row;
        m_PendingName.clear();
    }
    // An old number can lie past the end of a list that got shorter; then no row is selected.
    if (m_Reselect >= 0 && list && m_Reselect < list->GetItemCount()) {
        SelectItem(m_Reselect);
        m_Selected = m_Reselect;
        EnableSelectionButtons(true);
    }
    // The request is used up, so the next showing does not select this row again unless a command
    // asks for it.
    m_Reselect = -1;
}

void CStartupMenu::OnListClick(NMHDR& header, LRESULT&)
{
    const auto& click = static_cast<const NMITEMACTIVATE&>(header);
    // A click on empty space below the rows gives -1, which disables Open and Create PDF.
    m_Selected = click.iItem;
    EnableSelectionButtons(m_Selected >= 0);
}

void CStartupMenu::OnListDoubleClick(NMHDR& header, LRESULT& result)
{
    // Runs the click step first so that m_Selected belongs to this double click. On empty space it
    // is -1, and OnOpen with its message box is not reached.
    OnListClick(header, result);
    if (m_Selected >= 0)
        OnOpen();
}

void CStartupMenu::OnColumnClick(NMHDR& header, LRESULT&)
{
    const auto& click = static_cast<const NMLISTVIEW&>(header);
    const CString remembered = SelectedName();
    const bool byName = click.iSubItem == 0;
    bool& toggle = byName ? nameAscending_ : dateAscending_;
    // Names use modes 0 and 3, dates 2 and 5; the 3 is added while the column's toggle is true.
    // From the start, two clicks on the name column give 3 then 0, and two on the date column give
    // 5 then 2. Each column keeps its own toggle.
    lastSortMode_ = (byName ? 0 : 2) + (toggle ? 3 : 0);
    toggle = !toggle;
    CListCtrl* list = List();
    if (list) {
        const int mode = lastSortMode_;
        list->SortItems([mode](LPARAM a, LPARAM b) {
            return CompareItems(reinterpret_cast<const StartupFileItem*>(a),
                                       reinterpret_cast<const StartupFileItem*>(b), mode);
        });
    }
    // Sorting moves the rows, so the first selected one is found again by its text and scrolled
    // into view.
    const int row = FindRowByName(remembered, false);
    if (row >= 0 && list)
        list->EnsureVisible(row, false);
}

void CStartupMenu::OnFilterChange()
{
    // Taken before Refresh clears the selection. With several rows selected, only the first is
    // remembered.
    const CString remembered = SelectedName();
    m_Filter = GetDlgItemText(kFilter);
    Refresh();
    if (!remembered.empty()) {
        const int row = FindRowByName(remembered, true);
        // A row of -1 means the new filter hides the file; the buttons then stay disabled, as
        // Refresh left them.
        if (row >= 0) {
            SelectItem(row);
            m_Selected = row;
            EnableSelectionButtons(true);
        }
    }
}

void CStartupMenu::OnOpen()
{
    CListCtrl* list = List();
    const int row = SelectedRow();
    if (row < 0) {
        ShowOkBox(StartupText(15444, u"Select a Recent Design File to open"), CString(),
                  platform::MessageIcon::Information);
        return;
    }
    // A command that arrives while another one runs is dropped, not queued.
    if (m_Busy || !list || row >= list->GetItemCount())
        return;
    m_Busy = true;
    m_PendingName = list->GetItemText(row, 0);
    HideMenu();
    if (!m_PendingName.empty()) {
        list->SetItemState(row, 0, LVIS_SELECTED);
        OpenJob(frame_.App(), frame_, FormsFolder() + m_PendingName, false);
        // Set once OpenJob has returned. The next ShowMenu then reads the folder again, looks for
        // m_PendingName and falls back to this row number.
        m_RefreshWhenShown = true;
        m_Reselect = row;
    }
    // Puts back the selection that was removed before OpenJob ran.
    SelectItem(row);
    m_Busy = false;
}

void CStartupMenu::OnNewJob()
{
    // Set before the wizard runs, so a menu shown during or after it reads the folder again and
    // can list a new job.
    m_RefreshWhenShown = true;
    m_Busy = true;
    HideMenu();
    if (CDravikApp* app = frame_.App())
        app->OnTemplateWizard();
    // OnCancel clears the same flag, but here the window is only hidden and its rows are kept.
    if (!m_ShowAtStartup)
        frame_.m_WelcomeMenu = false;
    m_Busy = false;
}

void CStartupMenu::OnCreatePdf()
{
    CListCtrl* list = List();
    const int first = SelectedRow();
    if (first < 0) {
        ShowOkBox(StartupText(15444, u"Select a Recent Design File to open"), CString(),
                  platform::MessageIcon::Information);
        return;
    }
    if (m_Busy || !list || first >= list->GetItemCount())
        return;
    m_Busy = true;
    // The object lasts to the end of the method, so it also spans ShowMenu and the reset of
    // m_Busy.
    const DeferredTimerPause pause(&frame_);
    HideMenu();
    // The rows are taken before the runs: each run deselects its row.
    std::vector<int> rows;
    // Each search starts after the row given: with 1, 4 and 6 selected, rows becomes {1, 4, 6} and
    // the loop ends on -1.
    for (int row = first; row >= 0; row = list->GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    int remembered = -1;
    for (const int row : rows) {
        const CString name = list->GetItemText(row, 0);
        // An empty name would pass the bare folder as the file to process.
        if (name.empty())
            continue;
        list->SetItemState(row, 0, LVIS_SELECTED);
        CreatePdfOfFile(frame_, FormsFolder() + name);
        remembered = row;
    }
    // After runs on rows 1, 4 and 6, row 6 is reselected; -1 means no row had a name. This command
    // asks for no refresh, so ShowMenu can go by the row number.
    m_Reselect = remembered;
    ShowMenu();
    m_Busy = false;
}

// Zero means that no job file was found. A filter that hides them all does not cause another
// reading, since Refresh counts before filtering.
void CStartupMenu::OnRefreshButton()
{
    // An empty list is read again, twice at most, unless design files are shown.
    if (Refresh() == 0 && !m_ShowDesignFiles && Refresh() == 0)
        Refresh();
}

void CStartupMenu::OnShowAtStartup()
{
    // The member leads and the control follows: the value is flipped here, written to the check
    // box and then copied to the preferences bit, so the three agree.
    m_ShowAtStartup = m_ShowAtStartup ? 0 : 1;
    if (CButton* check = GetDlgItemAs<CButton>(kShowAtStartup))
        check->SetCheck(m_ShowAtStartup);
    uint32_t& word = frame_.m_Workspace.m_Preferences.OptionWords[2];
    if (m_ShowAtStartup)
        word |= Preferences_record::kShowStartupScreen;
    else
        word &= ~Preferences_record::kShowStartupScreen;
}

void CStartupMenu::OnCancel()
{
    frame_.m_WelcomeMenu = false;
    // Needs the list control, so it must run before DestroyWindow. The dialog is modeless, so it
    // is destroyed rather than ended with a result.
    ClearItems();
    DestroyWindow();
}
